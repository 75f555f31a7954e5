/*
 * Measures latency with a chain of requests in which each answer triggers the next, so one ping is
 * under way at a time. Ping sets up a new client and its state listener; the CONNECTED state sends
 * the entry request, whose answer starts SendPing. OnPingAnswer stores the time since lastPingTime
 * and either sends again or hands the average to the callback.
 */
#include "net/client/KcpPing.h"

#include "app/QVNativeCallLua.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "net/client/NetConfig.h"

namespace Networks {

void KcpPing::Ping(const std::string& strIp, int port, std::uint32_t userId, std::function<void(double)> callBack) {
  _ip = strIp;
  _udpPort = port;
  _kcpConv = _userId = userId;
  pingCompleteCBK = std::move(callBack);
  nPingTimes = 0;
  pingData = std::make_unique<PingData>(strIp, strIp);
  if (client) client->SelfDisconnect();
  client = std::make_unique<VellocClientKcp>(_kcpConv, _userId);
  // Registered before initClient, because NetWorkChanged queues a state only while a listener
  // exists: an ERROR from a failed name lookup would otherwise go unreported.
  client->AddNetWorkStateChanged([this](NetWorkState state) { OnState(state); });
  client->initClient(_ip, _udpPort, false, ActionCallback());
}

void KcpPing::OnState(NetWorkState state) {
  if (state == NetWorkState::CONNECTED) {
    Json::Document body(rapidjson::kObjectType);
    body.AddMember("userId", _userId, body.GetAllocator());
    client->request(NetConfig::instance().GetInterface("pingEntry"), body, [this](const Json::Value&) { SendPing(); });
  } else if (state == NetWorkState::DISCONNECTED || state == NetWorkState::TIMEOUT || state == NetWorkState::ERROR) {
    // DISCONNECTED_BYSELF and DISCONNECTED_BY_KICK do not come here, so a SelfDisconnect by the
    // owner raises no notice.
    App::QVNativeCallLua& lua = App::QVNativeCallLua::instance();
    if (lua.isInit && lua.NetDisconnect) lua.NetDisconnect(false);
  }
}

void KcpPing::SendPing() {
  lastPingTime = std::chrono::steady_clock::now();  // monotonic: a clock change does not bend the round trip
  bool carrier = Engine::Runtime::Exists() &&
                 Engine::Runtime::Current().application().InternetReachability() == Engine::Reachability::Carrier;
  Json::Document body(rapidjson::kObjectType);
  body.AddMember("ping", 33, body.GetAllocator());
  body.AddMember("netType", carrier ? 1 : 2, body.GetAllocator());
  client->request(NetConfig::instance().GetInterface("ping"), body, [this](const Json::Value&) { OnPingAnswer(); });
}

void KcpPing::OnPingAnswer() {
  // Cut to whole milliseconds: 20.9 ms becomes a sample of 20.
  delay = int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lastPingTime).count());
  pingData->updateValue(delay);
  nPingTimes += 1;
  if (nPingTimes < PING_TIMES) {
    SendPing();
    return;
  }
  pingData->initSendData(false);
  if (pingCompleteCBK) pingCompleteCBK(pingData->nPing);
}

}  // namespace Networks
