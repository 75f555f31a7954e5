/*
 * Receives text messages from the platform side and passes them to the scripts. Queue stores
 * messages in listMessage, and OnFrame posts them once the scripts are bound; OnShowAdCbk and
 * OnQuit act at once. A finished photo travels separately as a path and a flag, which OnFrame
 * takes up and uploads. _lock guards the list, the path and the flag.
 */
#include "app/native/NativeMessagesUtils.h"

#include "app/NetHooks.h"
#include "app/QVNativeCallLua.h"
#include "app/native/AndroidBridgeUtil.h"
#include "app/settings/ServiceConfig.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/AndroidBridge.h"

namespace App {

namespace {

QVNativeCallLua& Lua() { return QVNativeCallLua::instance(); }

Engine::Routine WaitForPermission(NativeMessagesUtils& self, std::string permission) {
  AndroidBridgeUtil::Bridge().CallStaticBool(AndroidBridgeUtil::AndroidUtil(), "GetAndroidMainfestMeta", {permission});
  // An answer left from an earlier request would end the wait below at once.
  self.permissionResult.clear();
  co_await Engine::WaitUntil([&self] { return !self.permissionResult.empty(); });
}

}  // namespace

void NativeMessagesUtils::Init() {
  // Adapts a member function to the std::string receiver; the string_view it gets is valid only
  // during the call, so handlers copy what they keep.
  auto on = [this](const char* name, void (NativeMessagesUtils::*method)(std::string_view)) {
    ReceiveMessage<std::string>(name, [this, method](const std::string& text) { (this->*method)(text); });
  };
  on("OnTessalyLoginCBK", &NativeMessagesUtils::OnTessalyLoginCBK);
  on("OnPlatformLoginCbk", &NativeMessagesUtils::OnPlatformLoginCbk);
  on("OnPlatformLoginFailedCbk", &NativeMessagesUtils::OnPlatformLoginFailedCbk);
  on("OnLoginOutCbk", &NativeMessagesUtils::OnLoginOutCbk);
  on("OnShowAdCbk", &NativeMessagesUtils::OnShowAdCbk);
  on("OnQuit", &NativeMessagesUtils::OnQuit);
  on("OnTakePhotoCBK", &NativeMessagesUtils::OnTakePhotoCBK);
  on("OnRequstePermission", &NativeMessagesUtils::OnRequstePermission);
  on("RequstePermission", &NativeMessagesUtils::RequstePermission);
}

void NativeMessagesUtils::Queue(const char* event, std::string_view text) {
  // Only the main thread may call into the scripts.
  if (Engine::Runtime::Exists() && Engine::Runtime::Current().IsMainThread() && Lua().isInit && Lua().Log)
    Lua().Log(std::string(text));
  Engine::Log::Info(text);
  std::lock_guard guard(_lock);
  listMessage.push_back({event, std::string(text)});
}

void NativeMessagesUtils::OnShowAdCbk(std::string_view text) {
  if (Lua().isInit && Lua().PostEvent)
    Lua().PostEvent("OnShowAdCbk", std::string(text));
  else
    Engine::Log::Warning("OnShowAdCbk before the scripts are bound: dropped");
}

void NativeMessagesUtils::OnQuit(std::string_view text) {
  if (Lua().isInit && Lua().Log) Lua().Log(std::string(text));
  runtime().Quit();
}

void NativeMessagesUtils::OnTakePhotoCBK(std::string_view path) {
  std::lock_guard guard(_lock);
  // There is room for one photo: a second one finished before the next frame replaces the first.
  _strPhotoPath = path;
  _isTakePhotoComplete = true;
}

void NativeMessagesUtils::OnRequstePermission(std::string_view result) { permissionResult = result; }

void NativeMessagesUtils::RequstePermission(std::string_view permission) {
  if (runtime().application().GetPlatform() == Engine::Platform::Android)
    StartRoutine(WaitForPermission(*this, std::string(permission)));
}

std::vector<PostCallBackData> NativeMessagesUtils::Queued() const {
  std::lock_guard guard(_lock);
  return listMessage;
}

void NativeMessagesUtils::OnFrame() {
  std::vector<PostCallBackData> taken;
  std::string photo;
  {
    std::lock_guard guard(_lock);
    if (Lua().isInit) taken.swap(listMessage);  // before the scripts are bound the records wait
    if (_isTakePhotoComplete) {
      // Cleared under the same lock as the path is copied, so a photo finishing later sets it
      // again and is not missed.
      _isTakePhotoComplete = false;
      photo = _strPhotoPath;
    }
  }
  for (std::size_t i = 0; i < taken.size(); ++i) {
    try {
      // Called without the lock, so a script handler that leads back to Queue finds it free.
      Lua().PostEvent(taken[i].MessageName, taken[i].MessageContent);
    } catch (...) {
      // This one was handed over; the ones after it wait for the next frame, ahead of new ones.
      std::lock_guard guard(_lock);
      // If the second of three posts throws, i is 1 and only the third goes back, to the front of
      // the list. The one that threw is not posted again.
      listMessage.insert(listMessage.begin(), std::make_move_iterator(taken.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                         std::make_move_iterator(taken.end()));
      if (!photo.empty()) _isTakePhotoComplete = true;  // the photo was not taken up yet either
      throw;
    }
  }
  if (photo.empty()) return;
  std::size_t slash = photo.rfind('/');
  // "/a/b/head.png" gives "head.png", stored as "userhead/head.png"; a path without a slash is
  // used whole.
  std::string fileName = slash == std::string::npos ? photo : photo.substr(slash + 1);
  if (PutObject(ServiceConfig::Instance().userHeadBucket, "userhead/" + fileName, photo)) {
    if (Lua().isInit) Lua().PostEvent("ON_USER_UPLOAD_ICON_SCUESS", fileName);
  } else if (Lua().isInit) {
    Lua().Toast("头像上传失败");
  }
}

}  // namespace App
