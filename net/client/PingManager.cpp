/*
 * Runs two kinds of measurement for callers and hands each result to a stored callback. Ping
 * starts a routine that reads the JSON list, pings the targets in turn and answers with one JSON
 * text. KcpPing owns a single measurement that OnFrame drives; when it completes, CallBack moves
 * it to the finished list, and the next OnFrame destroys it.
 */
#include "net/client/PingManager.h"

#include "app/ErrorRecord.h"
#include "engine/Runtime.h"

#include <stdexcept>

namespace Networks {

void PingManager::Ping(const std::string* strJson, std::function<void(std::string)> callBack, int nPingTimes) {
  // A null text is ignored without an error record or a callback.
  if (!strJson) return;
  // Copied into the object, because the routine goes on over later frames when the caller's string
  // may be gone.
  _strJson = *strJson;
  _callBack = std::move(callBack);
  _pingTimes = nPingTimes;
  StartRoutine(StartPing());
}

Engine::Routine PingManager::StartPing() {
  std::vector<PingItemData> items;
  try {
    // The whole list is checked before the first ping, so one bad entry stops the call with no
    // target touched.
    Json::Document list = Json::Parse(_strJson, "ping list");
    if (!list.IsArray()) throw std::runtime_error("the ping list is not a JSON array");
    for (const Json::Value& entry : list.GetArray()) {
      if (!entry.IsObject() || !entry.HasMember("name") || !entry.HasMember("ip") || !entry["name"].IsString() ||
          !entry["ip"].IsString())
        throw std::runtime_error("a ping list entry lacks its \"name\" or \"ip\" text");
      items.push_back({entry["name"].GetString(), entry["ip"].GetString(), 0});
    }
  } catch (const std::exception& e) {
    App::RecordError(App::ErrorType::Network, false, e.what());
    co_return;
  }
  for (const PingItemData& item : items) {
    std::unique_ptr<PingData>& slot = pingObjects[item.name];
    // A name seen before keeps its target, with the address it was first built with and the counts
    // gathered so far.
    if (!slot) slot = std::make_unique<PingData>(item.ip, item.name);
    PingData& target = *slot;
    for (int i = 0; i < _pingTimes; ++i) co_await target.Ping();
    PingResultItemData result;
    result.name = target.strType;
    result.jitter = PingData::GetSTJitter(target.szPingValue);
    result.total = target.nTimes;
    result.lose = target.nPingLose;
    // Called twice on purpose: the first call only computes the average, while the second clears
    // nPing and the counts once 60 pings are reached. With 60 samples stored, the 10 newest
    // remain.
    target.initSendData(false);
    result.ping = target.nPing;  // the average before a window reset
    target.initSendData(true);
    pingResultList.push_back(result);
  }
  Json::Document answer(rapidjson::kArrayType);
  auto& alloc = answer.GetAllocator();
  for (const PingResultItemData& r : pingResultList) {
    Json::Value line(rapidjson::kObjectType);
    line.AddMember("name", Json::Value(r.name.c_str(), alloc), alloc);
    line.AddMember("ping", r.ping, alloc);
    line.AddMember("jitter", r.jitter, alloc);
    line.AddMember("total", r.total, alloc);
    line.AddMember("lose", r.lose, alloc);
    answer.PushBack(line, alloc);
  }
  // Taken out and cleared before the call, so the callback may itself start a new Ping without its
  // stored callback being wiped afterwards.
  std::function<void(std::string)> callBack = std::move(_callBack);
  _callBack = nullptr;
  pingResultList.clear();
  if (callBack) callBack(Json::Write(answer));
}

void PingManager::KcpPing(const std::string& strIp, int port, std::uint32_t userId, std::function<void(double)> callBack) {
  kcpCallBack = std::move(callBack);
  if (ping && ping->client) ping->client->SelfDisconnect();
  ping = std::make_unique<Networks::KcpPing>();
  ping->Ping(strIp, port, userId, [this](double delay) { CallBack(delay); });
}

void PingManager::CallBack(double delay) {
  // Called from inside the measurement's client update: the measurement is dropped after it.
  std::unique_ptr<Networks::KcpPing> done = std::move(ping);
  if (done && done->client) done->client->SelfDisconnect();
  // Destroying the measurement here would free the client and the callback that are still running
  // further up the call stack.
  finished.push_back(std::move(done));
  std::function<void(double)> callBack = std::move(kcpCallBack);
  kcpCallBack = nullptr;
  if (callBack) callBack(delay);
}

int PingManager::GetKcpPing() {
  if (!ping || !ping->pingData) return 0;
  ping->Statistics();
  return int(ping->pingData->nPing);
}

void PingManager::OnFrame() {
  // At the start of a frame no update of a finished measurement is running, so they can be
  // destroyed.
  finished.clear();
  if (ping && ping->client) ping->client->update(float(runtime().time().DeltaTime()));
}

}  // namespace Networks
