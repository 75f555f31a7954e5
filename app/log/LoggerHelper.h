#pragma once
// The scene service that drives the error upload and carries log lines from other threads to the
// main thread. At creation: Logger::InitLog, the logger installed as the app's error-record hook,
// and a repeating 1-second call of Logger::CheckReportError. Every frame it moves the lines handed
// over (LogToMainThread, any thread) out under the lock and, outside it, makes an OtherError
// record with a stack of each LOG_ERR line (LOG lines are dropped); it also queues the records
// other threads made, and writes the logger's changes to the store at the end of the frame.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneSingleton.h"

namespace App {

class LoggerHelper : public Engine::SceneSingleton<LoggerHelper> {
 public:
  enum class LogKind { LOG = 0, LOG_ERR = 1 };
  struct log_info {
    LogKind type;
    std::string msg;
  };

  // Any thread.
  static void LogToMainThread(LogKind type, std::string_view msg);
  static std::size_t Waiting();

  void OnFrame() override;
  void OnLateFrame() override;
  void OnDestroy() override;

 protected:
  void Init() override;
  void Dispose() override;

 private:
  static std::mutex& Lock();
  static std::vector<log_info>& logList();
  std::vector<log_info> tmpLogList;
};

}  // namespace App
