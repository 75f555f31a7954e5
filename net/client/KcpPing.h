#pragma once
// One latency measurement against a battle server: a short-lived KCP game-server client sends
// 100 ping requests one after another and answers their average round trip. Main thread; the
// owner runs the client's per-frame update.
#include "net/client/PingData.h"
#include "net/client/VellocClientKcp.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Networks {

class KcpPing {
 public:
  static constexpr int PING_TIMES = 100;
  // The LAN test server (a setting) until Ping replaces it.
  static inline std::string DefaultIp = "127.0.0.1";

  // Connects to the server (conversation and user id: userId), asks the route "pingEntry" with
  // {"userId": userId}, then pings; callBack gets the average after the 100th answer. A connection
  // failure calls the scripts' network-disconnect notice with false (when they are bound).
  void Ping(const std::string& strIp, int port, std::uint32_t userId, std::function<void(double)> callBack);
  // Recomputes the statistics of the answers so far (no window reset).
  void Statistics() { pingData->initSendData(false); }

  std::string _ip = DefaultIp;
  int _udpPort = 3012;
  int _roomId = -1;
  std::uint32_t _heroId = 1;
  std::uint32_t _kcpConv = 123123;
  std::uint32_t _userId = 0;
  std::unique_ptr<VellocClientKcp> client;
  int nPingTimes = 0;
  std::unique_ptr<PingData> pingData;
  int delay = 0;
  std::function<void(double)> pingCompleteCBK;

 private:
  void OnState(NetWorkState state);
  void SendPing();
  void OnPingAnswer();

  std::chrono::steady_clock::time_point lastPingTime;
};

}  // namespace Networks
