// The launch queries of GameLaunchBase: channel ids, region list, passport, retry dialog, hand-over.
#include <charconv>
#include <memory>

#include "app/localization/LocalizationManager.h"
#include "app/settings/ServiceConfig.h"
#include "app/settings/Setting.h"
#include "app/utils/QVUtils.h"
#include "app/QVNativeCallLua.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Store.h"
#include "engine/web/WebRequest.h"
#include "json/Json.h"
#include "launch/AssetbundleUpdater.h"
#include "launch/GameLaunchBase.h"
#include "launch/UINoticeTip.h"
#include "net/http/SimpleHttp.h"
#include "platform/channel/ChannelManager.h"

namespace Launch {
namespace {

using App::Setting;

// What a request's callback leaves for the routine that waits on it.
struct Reply {
  // Set after text, because the waiting routine reads text as soon as this is true.
  bool done = false;
  std::string text = "0";  // "0": no answer
};

// 0 means that no choice is stored, and HallList then asks for the region list.
int StoredPlatform() { return Engine::Runtime::Current().store().GetInt("Setting.DEFAULT_SERVER_PLAT_TYPE", 0); }

std::string Text(std::string_view key) { return GameLaunchBase::Localized(key); }

// A JSON boolean, a number (non-zero: true) or the text "true"/"false"; none otherwise.
std::optional<bool> ReviewFlag(const Json::Value& v) {
  if (v.IsBool()) return v.GetBool();
  if (v.IsNumber()) return v.GetDouble() != 0;
  if (v.IsString()) {
    // The match is exact: the texts "True" and "1" give none, and the caller then leaves the
    // review setting unchanged.
    const std::string_view s(v.GetString(), v.GetStringLength());
    if (s == "true") return true;
    if (s == "false") return false;
  }
  return std::nullopt;
}

// A string gives its bare characters and another value its JSON text, so 12 and "12" both come out
// as 12.
std::string TextOf(const Json::Value& v) {
  if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());
  return Json::Write(v);
}

}  // namespace

std::string GameLaunchBase::Localized(std::string_view key) {
  // Caught here so that an unreadable table costs only the translation and does not end the
  // routine that wanted the text.
  try {
    return App::LocalizationManager::Instance().GetString(key, "0");
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("the language table: ") + e.what());
    return std::string(key);
  }
}

std::string GameLaunchBase::LoginUrlOf(std::string authUrl) {
  // The servers send bare host names and rely on this prefix.
  if (!authUrl.starts_with("http")) authUrl = "http://" + authUrl;
  return authUrl;
}

GameLaunchBase::QueryGuard::QueryGuard(GameLaunchBase& owner) : owner_(owner) { ++owner.queriesRunning_; }
GameLaunchBase::QueryGuard::~QueryGuard() {
  // A routine's frame can go after its component; the handle is then empty and there is no count
  // left to lower.
  if (auto* owner = owner_.Get()) --owner->queriesRunning_;
}

// Looks up the id by channel name, only while it is unknown (-1). A failure leaves the id as it
// was and is not tried again, so the launch does not depend on this answer.
Engine::Routine GameLaunchBase::InitChanelIds() {
  if (App::QVUtils::getChannelID() != -1) co_return;
  std::string endpoint = channelIdEndpoint.empty() ? App::ServiceConfig::Instance().objectStorage.endpoint : channelIdEndpoint;
  if (endpoint.empty()) {
    Engine::Log::Warning("InitChanelIds: no object-storage endpoint is set; the channel id stays unknown");
    co_return;
  }
  // The default scheme here is https, whereas LoginUrlOf puts http in front.
  if (!endpoint.starts_with("http://") && !endpoint.starts_with("https://")) endpoint = "https://" + endpoint;
  auto request = Engine::WebRequest::Get(endpoint + "/channelsid/channels_id.json");
  request->Send();
  co_await *request;
  if (request->IsNetworkError() || request->IsHttpError() || request->Text().empty()) co_return;
  try {
    const auto doc = Json::Parse(request->Text(), "channels_id.json");
    const std::string name = App::QVUtils::GetChannelName();
    if (doc.IsObject() && doc.HasMember(name.c_str())) {
      const std::string id = TextOf(doc[name.c_str()]);
      std::int64_t value = 0;
      const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
      // The whole text must be an integer that fits 64 bits: "205" is taken, while "205a" stops at
      // the letter and is dropped.
      if (error == std::errc() && end == id.data() + id.size()) GameChannel::ChannelManager::instance().channelId = value;
    }
  } catch (const std::exception& e) {
    Engine::Log::Warning(std::string("InitChanelIds: ") + e.what());
  }
}

// Takes the platform from the fixed default, then from the stored choice, and asks the player only
// when both are 0. The guard covers the nested attempts too, so a retry press cannot start a
// second chain meanwhile.
Engine::Routine GameLaunchBase::HallList() {
  QueryGuard guard(*this);
  if (Setting::DEFAULT_SERVER_PLAT_TYPE() != 0) {
    Setting::SERVER_PLAT_TYPE = Setting::DEFAULT_SERVER_PLAT_TYPE();
  } else {
    Setting::SERVER_PLAT_TYPE = StoredPlatform();
    if (Setting::SERVER_PLAT_TYPE == 0) {
      // GetHallList goes on to the passport and the hand-over itself, so this path returns instead
      // of running them twice.
      co_await GetHallList();
      co_return;
    }
  }
  co_await GetServerUrl();
  HandOver();
}

// The chains return no result, so a non-empty LOGIN_URL is taken as the sign of success. It is
// therefore called after failed chains as well and then does nothing.
void GameLaunchBase::HandOver() {
  AssetbundleUpdater* component = updater.Get();
  if (component && !Setting::LOGIN_URL.value_or("").empty()) component->StartCheckUpdate();
}

Engine::Routine GameLaunchBase::GetHallList() {
  // Shared with the callback, so that a late answer still has a place to write if this frame is
  // gone.
  auto reply = std::make_shared<Reply>();
  ++nGetHallListTimes;
  Net::SimpleHttp::send(Setting::PASSPORT_URL() + "region", [reply](const Engine::WebRequest* request) {
    if (request && !App::QVUtils::IsHttpError(request, true)) reply->text = std::string(request->Text());
    reply->done = true;
  });
  // A plain pointer in the wait (the reply lives on in this frame): this compiler may destroy a
  // temporary inside a co_await expression twice, which a captured shared_ptr does not survive.
  const Reply* replied = reply.get();
  co_await Engine::WaitUntil([replied] { return replied->done; });
  if (reply->text == "0") {
    // The count rises before each request: failures at 1, 2 and 3 call the routine again, and the
    // failure at 4 goes on to the dialog.
    if (nGetHallListTimes < kAttempts) {
      co_await GetHallList();
      co_return;
    }
    // Without the hot-update component there is no dialog; the text "0" goes to ShowHallList and
    // the wait below follows.
    if (updater.Get()) {
      const std::function<void()> retry = [this] { OnReGetHallList(); };
      co_await EnterSingleMode(retry);
      co_return;
    }
  }
  auto& native = App::QVNativeCallLua::instance();
  if (native.isInit && native.ShowHallList) {
    try {
      native.ShowHallList(reply->text);
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("ShowHallList: ") + e.what());
    }
  }
  // The player's choice: the scripts set the platform (and store it, so later starts skip this).
  co_await Engine::WaitUntil([] { return Setting::SERVER_PLAT_TYPE != 0; });
  co_await GetServerUrl();
  HandOver();
}

// Makes one passport attempt and calls itself for the next. No answer, an answer that is not a
// JSON object and an object without "authUrl" all count as failures. It leaves the hand-over to
// the caller, which runs it once after the nested attempts have returned.
Engine::Routine GameLaunchBase::GetServerUrl() {
  if (!probeUrl.empty()) {
    Engine::Log::Info("probe : " + probeUrl);
    // The probe's outcome is only logged; the passport request goes out after the short wait
    // whatever it says.
    Net::SimpleHttp::send(probeUrl, [](const Engine::WebRequest* request) {
      if (request && !App::QVUtils::IsHttpError(request) && !request->Text().empty()) Engine::Log::Info("probe answered");
    });
  }
  co_await Engine::WaitSeconds(0.1);
  const std::string url = Setting::PASSPORT_URL() + "?plat=" + std::to_string(Setting::SERVER_PLAT_TYPE) +
                          "&ver=" + std::to_string(Setting::APPLICATION_VER()) +
                          "&channelId=" + std::to_string(Setting::ChannelID());
  Engine::Log::Info("GetPassport====:" + url);
  auto reply = std::make_shared<Reply>();
  ++nGetPassportTimes;
  Net::SimpleHttp::send(url, [reply](const Engine::WebRequest* request) {
    // An empty body counts as no answer, so text keeps its "0".
    if (request && !request->Text().empty() && request->Error().empty() && !request->IsHttpError())
      reply->text = std::string(request->Text());
    reply->done = true;
  });
  // A plain pointer in the wait (the reply lives on in this frame): this compiler may destroy a
  // temporary inside a co_await expression twice, which a captured shared_ptr does not survive.
  const Reply* replied = reply.get();
  co_await Engine::WaitUntil([replied] { return replied->done; });
  const std::function<void()> retry = [this] { OnReGet(); };
  if (reply->text == "0") {
    if (nGetPassportTimes < kAttempts) {
      co_await GetServerUrl();
    } else if (updater.Get()) {
      co_await EnterSingleMode(retry);
    }
    co_return;
  }
  Engine::Log::Info("Recv Passport:" + reply->text);
  std::optional<Json::Document> doc;
  try {
    // A parse error leaves doc empty, which the next test treats like an answer that is not an
    // object.
    doc.emplace(Json::Parse(reply->text, "passport"));
  } catch (const Json::Error&) {
  }
  if (!doc || !doc->IsObject()) {
    if (nGetPassportTimes <= kAttempts - 1) {
      co_await GetServerUrl();
    } else if (updater.Get()) {
      co_await EnterSingleMode(retry);
    }
    co_return;
  }
  if (doc->HasMember("isReview")) {
    // Applied before "authUrl" is looked at, so the flag takes effect even when this attempt is
    // then repeated.
    if (const auto review = ReviewFlag((*doc)["isReview"])) Setting::IS_REVIEW_SERVER = *review;
  }
  if (doc->HasMember("authUrl")) {
    Setting::LOGIN_URL = LoginUrlOf(TextOf((*doc)["authUrl"]));
    co_return;
  }
  // The same limit as in the two tests above, written the other way round: counts 1 to 3 ask
  // again, 4 opens the dialog.
  if (nGetPassportTimes > kAttempts - 1) {
    if (updater.Get()) co_await EnterSingleMode(retry);
  } else {
    co_await GetServerUrl();
  }
}

// The retry's own entry. It needs a new guard because the chain that opened the dialog has ended
// and released its own.
Engine::Routine GameLaunchBase::ReGetServerUrl() {
  QueryGuard guard(*this);
  co_await GetServerUrl();
  HandOver();
}

// The guard sits here rather than in GetHallList, which calls itself and also runs under
// HallList's guard. GetHallList does the hand-over.
Engine::Routine GameLaunchBase::GetHallListChain() {
  QueryGuard guard(*this);
  co_await GetHallList();
}

// Shows the dialog in its first step and does not wait for the press. The chain can then return
// and release its guard; if it waited here, QueryRunning would stay true and the retry press would
// be ignored.
Engine::Routine GameLaunchBase::EnterSingleMode(const std::function<void()>& callBack) {
  UINoticeTip::Instance().ShowOneButtonTip(Text("网络连接失败"), Text("网络连接失败，请检查网络后重试！"), Text("重试"), callBack,
                                           false);
  co_await Engine::NextFrame{};
}

void GameLaunchBase::OnReGetHallList() {
  if (QueryRunning()) {
    Engine::Log::Warning("retry ignored: a query is still running");
    return;
  }
  // Gives the new chain its full four attempts. It is started as a separate routine because a
  // button's callback cannot wait.
  nGetHallListTimes = 0;
  StartRoutine(GetHallListChain());
}

void GameLaunchBase::OnReGet() {
  if (QueryRunning()) {
    Engine::Log::Warning("retry ignored: a query is still running");
    return;
  }
  // Only the passport is asked again; the platform is already chosen by the time this dialog can
  // appear.
  nGetPassportTimes = 0;
  StartRoutine(ReGetServerUrl());
}

}  // namespace Launch
