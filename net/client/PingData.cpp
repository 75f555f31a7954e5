/*
 * Collects ping samples for one target and turns them into an average, a jitter and a query text.
 * The constructors fix the target's address and the statistics address; the routines Ping and
 * PingNet both measure through PingOnce and feed updateValue. initSendData then computes the
 * figures from the stored samples and may start a new window. The statistics host is shared by all
 * targets and guarded by a lock.
 */
#include "net/client/PingData.h"

#include "engine/Application.h"
#include "engine/Ping.h"
#include "engine/Runtime.h"
#include "net/client/VellocClient.h"
#include "net/transport/Socket.h"

#include <sys/socket.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <numeric>
#include <cstdio>
#include <cstdlib>

namespace Networks {
namespace {

// A static inside a function is built on first use, so the lock and the host are ready even for a
// call made during static initialisation.
std::mutex& HostLock() {
  static std::mutex lock;
  return lock;
}
std::string& Host() {
  static std::string host = "127.0.0.1";
  return host;
}

std::string ResolveTarget(const std::string& sIP) {
  if (auto literal = EndPoint::Parse(sIP, 0)) {
    std::string text = literal->ToString();  // canonical: "ADDR:0" or "[ADDR]:0"
    // Cuts at the last colon, as an IPv6 address has colons of its own: "[::1]:0" becomes "[::1]"
    // and then, without brackets, "::1".
    text.erase(text.rfind(':'));
    if (!text.empty() && text.front() == '[') text = text.substr(1, text.size() - 2);
    return text;
  }
  std::string v6;
  for (const std::string& address : ResolveHost(sIP)) {
    auto end = EndPoint::Parse(address, 0);
    // IPv4 wins wherever it stands in the answer; an IPv6 address is only remembered, and a later
    // one replaces it.
    if (end && end->family() == AF_INET) return address;
    if (end) v6 = address;
  }
  return v6.empty() ? sIP : v6;
}

std::string Number(double value) {
  // A value of at most 4 decimals without trailing zeros ("20", "8.165").
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    // "20.0000" is cut to "20." and then to "20"; "8.1650" becomes "8.165". The search for the
    // point keeps zeros of a whole number from being cut.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace

double Round4(double x) { return std::nearbyint(x * 10000.0) / 10000.0; }

void PingData::SetStatisticsHost(std::string host) {
  std::lock_guard hold(HostLock());
  Host() = std::move(host);
}

// Each target copies this text when it is built, so a later SetStatisticsHost changes only targets
// built after it.
std::string PingData::StatisticsUrl() {
  std::lock_guard hold(HostLock());
  return "http://" + Host() + ":4000/netStat";
}

PingData::PingData(const std::string& sIP, const std::string& sName)
    : strURL(StatisticsUrl()), strType(sName), strIP(ResolveTarget(sIP)) {}

PingData::PingData(const std::string& sIP, int nServerType)
    : strURL(StatisticsUrl()), nType(SERVER_TYPE(nServerType)), strIP(ResolveTarget(sIP)) {
  strType = nServerType == 1 ? "阿里" : nServerType == 2 ? "腾讯" : nServerType == 3 ? "百度" : "";
}

void PingData::updateValue(std::int64_t v) {
  szPingValue.push_back(v);
  // 0 means that no limit is set yet, so the first sample sets both: 20 and then 35 give a minimum
  // of 20 and a maximum of 35.
  if (nMinPing == 0 || v < nMinPing) nMinPing = v;
  if (nMaxPing == 0 || v > nMaxPing) nMaxPing = v;
}

// For 10, 20 and 30 the mean is 20, the squares add up to 200, and the root of 200 / 3 rounds to
// 8.165. An empty list gives 0 and avoids a division by zero.
double PingData::GetSTJitter(const std::vector<std::int64_t>& values) {
  if (values.empty()) return 0;
  double sum = double(std::accumulate(values.begin(), values.end(), std::int64_t(0)));
  double mean = Round4(sum / double(values.size()));
  double squares = 0;
  for (std::int64_t v : values) squares += (double(v) - mean) * (double(v) - mean);
  return Round4(std::sqrt(squares / double(values.size())));
}

void PingData::initSendData(bool isSend) {
  nPing = szPingValue.empty()
              ? 0
              : Round4(double(std::accumulate(szPingValue.begin(), szPingValue.end(), std::int64_t(0))) /
                       double(szPingValue.size()));
  // Without a runtime, or with a reachability other than these two, nNetType keeps its earlier
  // value.
  if (Engine::Runtime::Exists()) {
    Engine::Reachability reach = Engine::Runtime::Current().application().InternetReachability();
    if (reach == Engine::Reachability::LocalAreaNetwork) nNetType = NET_TYPE::NET_TYPE_WIFI;
    if (reach == Engine::Reachability::Carrier) nNetType = NET_TYPE::NET_TYPE_4G;
  }
  auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  strSendValue = FormatNetText("{0}?ping={1}&minPing={2}&maxPing={3}&lose={4}&total={5}&timestamp={6}&type={7}&jitter={8}&net={9}",
                               {strURL, Number(nPing), std::to_string(nMinPing), std::to_string(nMaxPing),
                                std::to_string(nPingLose), std::to_string(nTimes), std::to_string(now),
                                std::to_string(int(nType)), Number(GetSTJitter(szPingValue)),
                                std::to_string(int(nNetType))});
  // The query text is already built, so clearing the figures does not touch it, but nPing must be
  // read before such a call.
  if (isSend && nTimes >= COUNT_TIMES) {
    // PingNet stores no sample for a lost ping, so a full window can hold fewer than 50; the
    // smaller number keeps the erase within the list.
    szPingValue.erase(szPingValue.begin(), szPingValue.begin() + std::min<std::ptrdiff_t>(50, std::ptrdiff_t(szPingValue.size())));
    nTimes = 0;
    nTimeOut = 0;
    nPing = 0;
    nMinPing = nMaxPing = 0;
    nPingLose = 0;
  }
}

void PingData::resetData() {
  nTimes = 0;
  nTimeOut = 0;
  nPing = 0;
  nMinPing = nMaxPing = 0;
  nPingLose = 0;
  szPingValue.clear();
}

// The results go out through references, so the caller must keep both variables alive until the
// routine ends; Ping and PingNet do so by awaiting it.
Engine::Routine PingData::PingOnce(int looks, bool& answered, int& time) {
  Engine::Ping ping(strIP);
  answered = false;
  for (int look = 0;; ++look) {
    if (ping.isDone()) {
      answered = true;
      time = ping.time();
      co_return;
    }
    // Tested after the look, so a limit of 101 means 101 waits and one last look after them.
    if (look >= looks) co_return;
    co_await Engine::WaitSeconds(0.01);
  }
}

Engine::Routine PingData::Ping() {
  bool answered = false;
  int time = 0;
  co_await PingOnce(101, answered, time);
  if (!answered) nPingLose += 1;
  // A loss weighs on the average here: one answer of 21 ms and one loss give (21 + 999) / 2 = 510.
  updateValue(answered ? time : 999);
  nTimes += 1;
  nTimeOut = 0;
  isPinging = false;
}

Engine::Routine PingData::PingNet() {
  for (;;) {  // a loop, not a routine that starts itself again: its depth stays one
    co_await Engine::WaitSeconds(1);
    bool answered = false;
    int time = 0;
    co_await PingOnce(201, answered, time);
    if (answered) {
      updateValue(time);
    } else {
      nPingLose += 1;
    }
    nTimes += 1;
    // PingTest counts this up every frame; setting it to 0 after each ping shows that the routine
    // is still moving.
    nTimeOut = 0;
    if (nTimes >= COUNT_TIMES) {
      initSendData(true);
      resetData();
    }
  }
}

}  // namespace Networks
