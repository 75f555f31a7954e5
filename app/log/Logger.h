#pragma once
// The logging service of the core and the scripts: timestamped console lines, plain console
// errors, and typed error records kept in the persistent store and uploaded in batches to the
// login server ("<LOGIN_URL>/errorLog", form fields "logArr" and "deviceId").
//
// A record goes: pending ("NOSENDERRORLOG") -> in flight ("SENDERRORLOG") -> confirmed (gone),
// or back to the head of the pending list when the upload failed. Each message (keyed by the MD5
// of its type's name followed by its text) is queued at most 10 times per app version
// ("LOGINFOCOUNT", reset when "APPLICATION_VER" grows), and never while an equal record is pending
// or in flight.
//
// Threads: the records, counts and the tick live on the main thread. A typed record made on
// another thread (the network client's pool thread) is handed to the main thread and queued there
// at its next frame (LoggerHelper), with the stack of the thread that made it; console lines are
// written at once from any thread.
//
// Cost: queueing a record is a few hash lookups, whatever the number of pending records and keys;
// the counts map and the pending list are written to the store once a frame when they changed
// (FlushStore, by LoggerHelper), and always before they are read back or an upload starts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/format/Format.h"

namespace Engine {
class WebRequest;
}

namespace App {

class Logger {
 public:
  enum class LogType { NetError = 1, LuaError = 2, AssetsError = 3, OtherError = 4 };
  static std::string_view TypeName(LogType type);

  // A record; with a stack it is what the system calls a LogStackInfo. Equal when type and text are.
  struct LogInfo {
    LogType logType = LogType::OtherError;
    std::string log;
    std::optional<std::vector<std::string>> stack;  // one text a frame, innermost first
  };

  using Args = std::vector<FormatArg>;

  // Console line "<local date and time> -- <text>"; the text is the format filled with the args,
  // or the format unchanged without args.
  static void Log(std::string_view format, const Args& args = {});
  // Written only when IsCanLog is set.
  static void LogObject(std::string_view text);
  // Console error line only.
  static void LogError(std::string_view format, const Args& args = {});
  // A typed record, and a console error line of its JSON, indented.
  static void LogError(LogType logType, bool isStack, std::string_view format, const Args& args = {});
  // The same record, with an info line.
  static void LogMsg(LogType logType, bool isStack, std::string_view format, const Args& args = {});
  static void Assert(bool condition, std::string_view format, const Args& args = {});
  // The text, "\r\n", then " <frame>\r\n" for each frame of the current stack, as an OtherError
  // record without a stack of its own.
  static void LogStackTrace(std::string_view text);
  static void LogIOS(std::string_view text);
  static void LogToMainThread(std::string_view format, const Args& args = {});
  static void LogErrorToMainThread(std::string_view format, const Args& args = {});

  // (Re)loads the counts (once) and the pending list from the store. The calling thread becomes
  // the main thread.
  static void InitLog();
  // The 1-second tick: every fifth one starts an upload of the pending records, unless one is in
  // flight.
  static void CheckReportError();
  // Sends a batch: "POST" (a form) or "GET" (a query); anything else, or an empty text, nothing.
  static void SendToHttpSvr(std::string_view text, std::string_view method);
  static void HttpSendCallBack(const Engine::WebRequest* request);

  // Writes the counts and the pending list when they changed since the last write. Main thread.
  static void FlushStore();
  // Queues the records handed over by other threads. Main thread (LoggerHelper, every frame).
  static void TakeRecordsFromThreads();

  // "<used heap in MiB> mb".
  static std::string useMemory();
  static int useTime() { return 0; }
  static void Watch() {}

  // The record's JSON: {"log": text} or {"log": text, "stack": [...]}; indented for the console.
  static std::string ToJson(const LogInfo& record, bool indented);
  // The message key: lower-case hex MD5 of the type's name followed by the text.
  static std::string MessageKey(const LogInfo& record);

  // State, for the scripts and the tests.
  static std::vector<LogInfo> PendingRecords();
  static std::vector<LogInfo> RecordsInFlight();
  static int Counter();
  static bool CanTakeError();
  static int CountOf(const LogInfo& record);
  // Everything back to the start, nothing loaded (the store is left alone).
  static void ResetForTests();

  // Descriptive texts that go into no record.
  static inline std::string clientVerstion, loginUid, localIP, platName;
  static inline std::string sceneName = "Launch";
  static inline std::string DEBUG_BUILD_VER = "VRN_ALPHA_1";
  static inline std::string platChannel = "outnet";
  static inline bool IsCanLog = false;

  static constexpr int kMaxPerMessage = 10;

 private:
  static void Record(LogType logType, bool isStack, std::string_view format, const Args& args, bool asError);
  static void AddError(LogInfo record);
};

}  // namespace App
