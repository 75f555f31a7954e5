#pragma once
// The receiver of the Android side's messages (the scene object "NativeMessagesUtils").
//
//   OnTessalyLoginCBK, OnPlatformLoginCbk, OnPlatformLoginFailedCbk, OnLoginOutCbk:
//       the text goes to the console and, when the script functions are bound and this is the
//       main thread, to the script function Log; then the record {event, text} is queued under
//       the lock ("Tessaly_Login_CBK", or the message's own name for the other three).
//   OnShowAdCbk: posts "OnShowAdCbk" with the text at once (when the scripts are bound).
//   OnQuit: Log (when bound), then the app quits.
//   OnTakePhotoCBK: keeps the photo's path; the next frame uploads it as the player's head image.
//   OnRequstePermission: keeps the answer in permissionResult.
//   RequstePermission: (Android) a routine that asks, then waits for OnRequstePermission.
//
// Every frame the queue is taken out under the lock and posted to the scripts (PostEvent) outside
// it, in arrival order. Each record is posted once: when a script handler throws, the records not
// yet posted go back to the head of the queue for the next frame and the error leaves the frame
// (the engine logs it). Then a waiting photo is uploaded ("userhead/" + its file name, into the
// head-image bucket of the settings; a blocking call) and the outcome is posted
// ("ON_USER_UPLOAD_ICON_SCUESS" with the file name) or toasted ("头像上传失败").
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/native/PostCallBackData.h"
#include "engine/SceneSingleton.h"

namespace App {

class NativeMessagesUtils : public Engine::SceneSingleton<NativeMessagesUtils> {
 public:
  static constexpr const char* PERMISSION_GRANTED = "PERMISSION_GRANTED";
  static constexpr const char* PERMISSION_CANREQUEST = "PERMISSION_CANREQUEST";
  static constexpr const char* PERMISSION_DONTREQUEST = "PERMISSION_DONTREQUEST";

  void init() {}

  void OnTessalyLoginCBK(std::string_view text) { Queue("Tessaly_Login_CBK", text); }
  void OnPlatformLoginCbk(std::string_view text) { Queue("OnPlatformLoginCbk", text); }
  void OnPlatformLoginFailedCbk(std::string_view text) { Queue("OnPlatformLoginFailedCbk", text); }
  void OnLoginOutCbk(std::string_view text) { Queue("OnLoginOutCbk", text); }
  void OnShowAdCbk(std::string_view text);
  void OnQuit(std::string_view text);
  using Engine::Component::OnQuit;  // the application's quit hook stays the engine's
  void OnTakePhotoCBK(std::string_view path);
  void OnRequstePermission(std::string_view result);
  void RequstePermission(std::string_view permission);

  void OnFrame() override;

  std::vector<PostCallBackData> Queued() const;
  std::string permissionResult;

 protected:
  void Init() override;

 private:
  void Queue(const char* event, std::string_view text);

  mutable std::mutex _lock;
  std::vector<PostCallBackData> listMessage;
  bool _isTakePhotoComplete = false;
  std::string _strPhotoPath;
};

}  // namespace App
