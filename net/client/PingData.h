#pragma once
// One ping target: its samples and statistics, a statistics query text, and the two measuring
// routines (one engine ping; the endless measurement). Main thread; the routines run on the
// component that starts them.
#include "engine/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Networks {

enum class NET_TYPE : std::int32_t { NET_TYPE_EDITOR = 0, NET_TYPE_4G = 1, NET_TYPE_WIFI = 2 };
enum class SERVER_TYPE : std::int32_t { SERVER_TYPE_ALI = 1, SERVER_TYPE_TENCENT = 2, SERVER_TYPE_BAIDU = 3 };

class PingData {
 public:
  // The statistics server (a setting): its host; the address is "http://HOST:4000/netStat".
  static void SetStatisticsHost(std::string host);
  static std::string StatisticsUrl();

  // sIP as a literal address, else its DNS answer's first IPv4 address (then the last IPv6 one,
  // then sIP itself). The second form names a provider target.
  PingData(const std::string& sIP, const std::string& sName);
  PingData(const std::string& sIP, int nServerType);

  // One engine ping: up to 101 looks 0.01 s apart; a lost ping counts in nPingLose and as 999 ms.
  Engine::Routine Ping();
  // Pings once a second for ever: a ping unanswered after 201 looks counts as lost, with no
  // sample; a window of COUNT_TIMES pings builds the query text and starts afresh.
  Engine::Routine PingNet();

  void updateValue(std::int64_t nValue);
  // The average (nPing), the network type and the query text; with isSend and a full window, the
  // 50 oldest samples go and the counts restart.
  void initSendData(bool isSend);
  // Population standard deviation around the mean, both rounded to 4 decimals (halves to even).
  static double GetSTJitter(const std::vector<std::int64_t>& values);
  void resetData();
  void sendData() {}

  int COUNT_TIMES = 60;
  int SEND_DISTANCE = 1000;
  bool isPinging = false;
  std::string strURL;
  int nTimes = 0;
  double nPing = 0;
  std::int64_t nMinPing = 0, nMaxPing = 0;
  int nPingLose = 0;
  std::int64_t nTimeOut = 0;
  NET_TYPE nNetType = NET_TYPE::NET_TYPE_WIFI;
  SERVER_TYPE nType{};
  std::vector<std::int64_t> szPingValue;
  std::string strSendValue = "0";
  std::string strType;
  std::string strIP;
  bool isSendData = false;

 private:
  // One engine ping with looks (0.01 s apart) up to the limit; true with the time when answered.
  Engine::Routine PingOnce(int looks, bool& answered, int& time);
};

// x rounded to 4 decimals, halves to the even neighbour.
double Round4(double x);

}  // namespace Networks
