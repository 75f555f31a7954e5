/*
 * Bridges other threads and the engine's frame cycle to Logger. Lines wait in a static list under
 * Lock(), and OnFrame drains them on the main thread before the late frame flushes the store.
 */
#include "app/log/LoggerHelper.h"

#include "app/ErrorRecord.h"
#include "app/log/Logger.h"

namespace App {

std::mutex& LoggerHelper::Lock() {
  static std::mutex lock;
  return lock;
}

std::vector<LoggerHelper::log_info>& LoggerHelper::logList() {
  static std::vector<log_info> list = [] {
    std::vector<log_info> l;
    l.reserve(100);
    return l;
  }();
  return list;
}

void LoggerHelper::LogToMainThread(LogKind type, std::string_view msg) {
  std::lock_guard guard(Lock());
  logList().push_back({type, std::string(msg)});
}

std::size_t LoggerHelper::Waiting() {
  std::lock_guard guard(Lock());
  return logList().size();
}

void LoggerHelper::Init() {
  tmpLogList.reserve(100);
  Logger::InitLog();
  // The cast carries the number over unchanged, so ErrorType and Logger::LogType must keep equal
  // values.
  SetErrorRecordHook([](ErrorType type, bool withStack, std::string_view text) {
    Logger::LogError(static_cast<Logger::LogType>(type), withStack, text);
  });
  InvokeRepeating("CheckReportError", 1, 1, [] { Logger::CheckReportError(); });
}

void LoggerHelper::OnFrame() {
  {
    std::lock_guard guard(Lock());
    if (!logList().empty()) {
      tmpLogList.clear();
      // Swapping hands the emptied buffer back to logList, so both keep their capacity.
      tmpLogList.swap(logList());
    }
  }
  // Runs unlocked: a log subscriber calling LogToMainThread here would otherwise block on the
  // non-recursive mutex.
  for (const auto& entry : tmpLogList)
    if (entry.type == LogKind::LOG_ERR) Logger::LogError(Logger::LogType::OtherError, true, entry.msg);
  tmpLogList.clear();
  Logger::TakeRecordsFromThreads();
}

void LoggerHelper::OnLateFrame() { Logger::FlushStore(); }

void LoggerHelper::OnDestroy() {
  Logger::FlushStore();
  SetErrorRecordHook({});
}

void LoggerHelper::Dispose() {
  std::lock_guard guard(Lock());
  logList().clear();
  tmpLogList.clear();
}

}  // namespace App
