#pragma once
// The scripts' latency measurements (a scene singleton): engine pings to a list of named
// addresses, answered as a JSON array of statistics, and one KCP measurement at a time against a
// battle server. Targets are kept by name for the process, so their statistics accumulate over
// calls. Every frame it advances the KCP measurement's client. Main thread.
#include "engine/SceneSingleton.h"
#include "net/client/KcpPing.h"
#include "net/client/PingData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Networks {

struct PingItemData {
  std::string name, ip;
  int port = 0;
};

struct PingResultItemData {
  std::string name;
  double ping = 0, jitter = 0;
  int total = 0, lose = 0;
};

class PingManager : public Engine::SceneSingleton<PingManager> {
 public:
  // strJson: a JSON array of {"name", "ip"}; each target is pinged nPingTimes times, one ping
  // after another; callBack gets [{"name","ping","jitter","total","lose"}...] in input order. A
  // text that is no such array is recorded as an error and callBack is not called.
  void Ping(const std::string* strJson, std::function<void(std::string)> callBack, int nPingTimes = 1);
  Engine::Routine StartPing();
  // Ends a measurement still running (its client disconnects by itself), then starts a new one.
  void KcpPing(const std::string& strIp, int port, std::uint32_t userId, std::function<void(double)> callBack);
  void CallBack(double delay);
  // 0 without a measurement; else its average so far, truncated.
  int GetKcpPing();
  void OnFrame() override;

  std::function<void(std::string)> _callBack;
  std::string _strJson;
  int _pingTimes = 1;
  std::vector<PingResultItemData> pingResultList;
  std::map<std::string, std::unique_ptr<PingData>> pingObjects;
  std::unique_ptr<Networks::KcpPing> ping;
  std::function<void(double)> kcpCallBack;

 private:
  std::vector<std::unique_ptr<Networks::KcpPing>> finished;  // ended inside their own update
};

}  // namespace Networks
