/*
 * Turns typed errors into records, limits repeats and uploads them in batches, with the store as
 * the copy that outlives the process. The typed LogError, LogMsg and Assert end in Record, which
 * passes the record to AddError on the main thread or parks it in State::handed for
 * TakeRecordsFromThreads. AddError updates the lists in memory and sets dirty flags, and
 * FlushStore writes them out. CheckReportError moves errorList to sendList and posts it;
 * HttpSendCallBack ends the upload and reloads through InitLog. Apart from handed and mainThread,
 * State is unguarded and belongs to the main thread.
 */
#include "app/log/Logger.h"

#include <malloc.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "app/ErrorRecord.h"
#include "app/NetHooks.h"
#include "app/hash/HashHelper.h"
#include "app/log/LoggerHelper.h"
#include "app/native/PlatformHelper.h"
#include "app/settings/Setting.h"
#include "app/utils/QVUtils.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/web/WebForm.h"
#include "json/Json.h"

namespace App {

namespace {

constexpr const char* kAppVerKey = "APPLICATION_VER";
constexpr const char* kCountKey = "LOGINFOCOUNT";
constexpr const char* kPendingKey = "NOSENDERRORLOG";
constexpr const char* kSentKey = "SENDERRORLOG";

// A record made on another thread, waiting for the main thread.
struct Handed {
  Logger::LogInfo record;
  bool asError;
};

struct State {
  // Atomic because Record reads it on any thread while InitLog may store it. Until InitLog runs,
  // the first thread to reach S() counts as the main one.
  std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};

  // Main thread only.
  bool countsLoaded = false;
  std::unordered_map<std::string, int> counts;
  std::vector<Logger::LogInfo> errorList, sendList;
  // They let AddError find a repeat by lookup instead of a scan. Code that fills or clears a list
  // must do the same to its set.
  std::unordered_set<std::string> pendingSet, sendSet;  // identities of the records in the two lists
  // False from the start of an upload until HttpSendCallBack; meanwhile the ticks still count but
  // start nothing.
  bool canTakeError = true;
  int counter = 0;
  bool countsDirty = false, pendingDirty = false;

  // Any thread.
  std::mutex handedLock;
  std::vector<Handed> handed;
};

State& S() {
  static State state;
  return state;
}

bool OnMainThread() { return std::this_thread::get_id() == S().mainThread.load(); }

// The stack is left out, so two records that differ only in their stacks have the same identity.
std::string Identity(const Logger::LogInfo& record) {
  std::string id = std::to_string(static_cast<int>(record.logType));
  id += '\0';
  id += record.log;
  return id;
}

// Without args the format is not parsed, so a finished text with braces in it, such as JSON or
// "{0}", passes through unchanged.
std::string Fill(std::string_view format, const Logger::Args& args) {
  return args.empty() ? std::string(format) : FormatArgs(format, args);
}

// withType is true for the stored lists, which ReadList turns back into typed records, and false
// in ToJson. The member names must stay the ones ReadList looks for.
template <class Writer>
void WriteRecord(Writer& writer, const Logger::LogInfo& record, bool withType) {
  writer.StartObject();
  if (withType) {
    writer.Key("logType");
    writer.Int(static_cast<int>(record.logType));
  }
  writer.Key("log");
  // The explicit length keeps a text with a NUL inside whole.
  writer.String(record.log.data(), static_cast<rapidjson::SizeType>(record.log.size()));
  if (record.stack) {
    writer.Key("stack");
    writer.StartArray();
    for (const auto& frame : *record.stack) writer.String(frame.data(), static_cast<rapidjson::SizeType>(frame.size()));
    writer.EndArray();
  }
  writer.EndObject();
}

std::string ListJson(const std::vector<Logger::LogInfo>& list) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  for (const auto& record : list) WriteRecord(writer, record, true);
  writer.EndArray();
  return {buffer.GetString(), buffer.GetSize()};
}

std::string CountsJson(const std::unordered_map<std::string, int>& counts) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  for (const auto& [key, count] : counts) {
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    writer.Int(count);
  }
  writer.EndObject();
  return {buffer.GetString(), buffer.GetSize()};
}

// The records of a stored list; what cannot be read is left out with a console error, so a damaged
// store never stops the logger.
void ReadList(std::string_view text, std::string_view key, std::vector<Logger::LogInfo>& into) {
  try {
    Json::Document document = Json::Parse(text, key);
    if (!document.IsArray()) throw Json::Error(std::string(key) + ": expected an array");
    for (const auto& item : document.GetArray()) {
      // An entry without a text is skipped alone; the rest of the list is still read.
      if (!item.IsObject() || !item.HasMember("log") || !item["log"].IsString()) continue;
      Logger::LogInfo record;
      int type = item.HasMember("logType") && item["logType"].IsInt() ? item["logType"].GetInt() : 4;
      // A number outside 1 to 4 names no LogType: 7 becomes OtherError, as does a missing or
      // non-integer type.
      record.logType = type >= 1 && type <= 4 ? static_cast<Logger::LogType>(type) : Logger::LogType::OtherError;
      record.log.assign(item["log"].GetString(), item["log"].GetStringLength());
      if (item.HasMember("stack")) {
        // Set before the type check, so a "stack" that is not an array still gives an empty stack
        // rather than none.
        record.stack.emplace();
        if (item["stack"].IsArray()) {
          for (const auto& frame : item["stack"].GetArray())
            if (frame.IsString()) record.stack->emplace_back(frame.GetString(), frame.GetStringLength());
        }
      }
      into.push_back(std::move(record));
    }
  } catch (const std::exception& e) {
    // A plain console line, not a typed record: a record made here would go into the very list
    // that is being filled.
    Engine::Log::Error(std::string("stored error records could not be read: ") + e.what());
  }
}

Engine::Store& TheStore() { return Engine::Runtime::Current().store(); }

std::vector<std::string> CurrentStack(int skip) {
  std::vector<std::string> frames;
  // One more than asked for, to leave out this function's own frame.
  std::string text = Engine::CallStack(skip + 1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Blank lines give no frame: "a\n\nb" becomes "a" and "b".
    if (end > start) frames.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return frames;
}

std::string LocalNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // The _r form fills the caller's own struct; localtime shares one static result, which console
  // lines from several threads could overwrite.
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return text;
}

}  // namespace

// These names are hashed into the keys of the stored counts (MessageKey), so renaming one makes
// its messages start again from zero.
std::string_view Logger::TypeName(LogType type) {
  switch (type) {
    case LogType::NetError: return "NetError";
    case LogType::LuaError: return "LuaError";
    case LogType::AssetsError: return "AssetsError";
    case LogType::OtherError: return "OtherError";
  }
  return "OtherError";
}

std::string Logger::ToJson(const LogInfo& record, bool indented) {
  rapidjson::StringBuffer buffer;
  if (indented) {
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    WriteRecord(writer, record, false);
  } else {
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    WriteRecord(writer, record, false);
  }
  return {buffer.GetString(), buffer.GetSize()};
}

// A NetError with the text "timeout" hashes "NetErrortimeout". The stack plays no part, so the
// same message from different places shares one count.
std::string Logger::MessageKey(const LogInfo& record) {
  std::string text(TypeName(record.logType));
  text += record.log;
  return HashHelper::StringToMD5(text);
}

void Logger::Log(std::string_view format, const Args& args) { Engine::Log::Info(LocalNow() + " -- " + Fill(format, args)); }

void Logger::LogObject(std::string_view text) {
  if (IsCanLog) Engine::Log::Info(text);
}

void Logger::LogError(std::string_view format, const Args& args) { Engine::Log::Write(Engine::LogLevel::Error, Fill(format, args), {}); }

void Logger::LogError(LogType logType, bool isStack, std::string_view format, const Args& args) {
  Record(logType, isStack, format, args, true);
}

void Logger::LogMsg(LogType logType, bool isStack, std::string_view format, const Args& args) {
  Record(logType, isStack, format, args, false);
}

void Logger::Assert(bool condition, std::string_view format, const Args& args) {
  if (!condition) LogError(LogType::OtherError, true, "Assert failed! Message:\n" + std::string(format), args);
}

void Logger::LogStackTrace(std::string_view text) {
  std::string all(text);
  all += "\r\n";
  for (const auto& frame : CurrentStack(1)) all += " " + frame + "\r\n";  // no file: "{0}" is empty
  // No stack is requested because the frames are already in the text. They thereby become part of
  // the identity and the message key: one text logged from two places counts as two messages.
  LogError(LogType::OtherError, false, all);
}

void Logger::LogIOS(std::string_view text) { Engine::Log::Info(text); }

void Logger::LogToMainThread(std::string_view format, const Args& args) {
  LoggerHelper::LogToMainThread(LoggerHelper::LogKind::LOG, Fill(format, args));
}

void Logger::LogErrorToMainThread(std::string_view format, const Args& args) {
  LoggerHelper::LogToMainThread(LoggerHelper::LogKind::LOG_ERR, Fill(format, args));
}

void Logger::Record(LogType logType, bool isStack, std::string_view format, const Args& args, bool asError) {
  LogInfo record{logType, Fill(format, args), std::nullopt};
  if (isStack) record.stack = CurrentStack(2);  // without Record and LogError/LogMsg
  // Built before the record is moved away below. The console line is written even when AddError
  // then drops the record as a repeat.
  std::string json = ToJson(record, true);
  if (OnMainThread()) {
    AddError(std::move(record));
  } else {
    std::lock_guard guard(S().handedLock);
    S().handed.push_back({std::move(record), asError});
  }
  Engine::Log::Write(asError ? Engine::LogLevel::Error : Engine::LogLevel::Info, json, {});
}

void Logger::TakeRecordsFromThreads() {
  std::vector<Handed> taken;
  {
    std::lock_guard guard(S().handedLock);
    // The swap keeps the lock short: hashing and a possible load from the store in AddError run
    // without holding up the threads that hand records over.
    taken.swap(S().handed);
  }
  for (auto& handed : taken) AddError(std::move(handed.record));
}

void Logger::AddError(LogInfo record) {
  State& s = S();
  std::string id = Identity(record);
  // A repeat of a waiting or travelling record ends here, before the MD5 is computed, and uses up
  // none of the message's allowance.
  if (s.pendingSet.contains(id) || s.sendSet.contains(id)) return;
  if (!s.countsLoaded) InitLog();
  // An unseen key starts at 0. With kMaxPerMessage at 10, a count of 9 passes and becomes 10, and
  // a count of 10 stops at the next line.
  int& count = s.counts[MessageKey(record)];
  if (count > kMaxPerMessage - 1) return;
  ++count;
  s.countsDirty = true;
  s.pendingSet.insert(std::move(id));
  s.errorList.push_back(std::move(record));
  s.pendingDirty = true;
}

// Many records queued in one frame cost one write of each value, since AddError only sets the
// flags.
void Logger::FlushStore() {
  State& s = S();
  if (!s.countsDirty && !s.pendingDirty) return;
  Engine::Store& store = TheStore();
  if (s.countsDirty) store.SetString(kCountKey, CountsJson(s.counts));
  if (s.pendingDirty) store.SetString(kPendingKey, ListJson(s.errorList));
  // Cleared after both writes, so if one of them throws, the next flush tries again.
  s.countsDirty = s.pendingDirty = false;
}

// The counts are loaded once and then live in memory; the pending list is rebuilt from the store
// on every call. Call it on the main thread only, as the caller's thread is stored as such.
void Logger::InitLog() {
  State& s = S();
  s.mainThread.store(std::this_thread::get_id());
  // A repeated call is about to replace errorList with what the store holds, so records added
  // since the last flush must be written first or they would be lost.
  if (s.countsLoaded) FlushStore();
  Engine::Store& store = TheStore();
  if (!s.countsLoaded) {
    int current = Setting::APPLICATION_VER();
    // Stored version 3 and current version 4 empty the counts; an equal or lower current version
    // keeps them. The two record lists are not touched by this.
    if (store.GetInt(kAppVerKey, 0) < current) {
      store.SetInt(kAppVerKey, current);
      store.SetString(kCountKey, "");
    }
    s.counts.clear();
    std::string text = store.GetString(kCountKey);
    if (!text.empty()) {
      try {
        Json::Document document = Json::Parse(text, kCountKey);
        const Json::Value& counts = document;
        if (counts.IsObject()) {
          for (auto it = counts.MemberBegin(); it != counts.MemberEnd(); ++it)
            if (it->value.IsInt())
              s.counts[std::string(it->name.GetString(), it->name.GetStringLength())] = it->value.GetInt();
        }
      } catch (const std::exception& e) {
        Engine::Log::Error(std::string("stored error counts could not be read: ") + e.what());
      }
    }
    s.countsLoaded = true;
  }
  s.errorList.clear();
  // A batch still stored as sent had no confirmed upload, so it goes ahead of the newer pending
  // records. Reloaded records bypass AddError and do not raise their counts.
  if (std::string sent = store.GetString(kSentKey); !sent.empty()) ReadList(sent, kSentKey, s.errorList);
  if (std::string pending = store.GetString(kPendingKey); !pending.empty()) ReadList(pending, kPendingKey, s.errorList);
  s.pendingSet.clear();
  for (const auto& record : s.errorList) s.pendingSet.insert(Identity(record));
  s.pendingDirty = false;
}

void Logger::CheckReportError() {
  State& s = S();
  ++s.counter;
  // An upload sets the counter back to 0, so the next one can start five ticks later at the
  // earliest.
  if (s.counter % 5 != 0 || !s.canTakeError) return;
  // DealWithReportError
  if (!s.errorList.empty()) {
    s.canTakeError = false;
    s.counter = 0;
    std::string batch = "[";
    for (std::size_t i = 0; i < s.errorList.size(); ++i) {
      if (i) batch += ",";
      // The record's JSON is spliced in as an object, not as a quoted string: a LuaError with the
      // text "x" and no stack becomes {"errType":2,"log":{"log":"x"}}.
      batch += "{\"errType\":" + std::to_string(static_cast<int>(s.errorList[i].logType)) + ",\"log\":" +
               ToJson(s.errorList[i], false) + "}";
    }
    batch += "]";
    FlushStore();  // the counts; the lists are written here
    Engine::Store& store = TheStore();
    store.SetString(kPendingKey, "");
    store.SetString(kSentKey, ListJson(s.errorList));
    for (auto& record : s.errorList) {
      // The identity is taken before the next line moves the text out of the record.
      s.sendSet.insert(Identity(record));
      s.sendList.push_back(std::move(record));
    }
    s.errorList.clear();
    s.pendingSet.clear();
    s.pendingDirty = false;
    // Comes last, when lists, sets, store and canTakeError are all settled, so the callback finds
    // a complete state however early it runs.
    SendToHttpSvr(batch, "POST");
  }
  // Reached only on multiples of five: 1000 is not above the limit and 1001 to 1004 return
  // earlier, so an idle counter wraps at 1005.
  if (s.counter > 1000) s.counter = 0;
}

void Logger::SendToHttpSvr(std::string_view text, std::string_view method) {
  if (text.empty()) return;
  std::string server = Setting::LOGIN_URL.value_or("");
  if (method == "POST") {
    Engine::WebForm form;
    form.AddField("logArr", std::string(text));
    form.AddField("deviceId", PlatformHelper::getDeviceID());
    SendPost(server + "/errorLog", std::move(form), HttpSendCallBack, 10, false);
  } else if (method == "GET") {
    // The values are escaped as query components: a "&" or "#" in a record would cut the query.
    SendGet(server + "/errorLog?deviceId=" + Engine::EscapeFormText(PlatformHelper::getDeviceID()) +
                "&logArr=" + Engine::EscapeFormText(text),
            HttpSendCallBack, 10, false);
  }
}

// The one place that sets canTakeError again after an upload, so each batch sent must end here for
// uploads to go on.
void Logger::HttpSendCallBack(const Engine::WebRequest* request) {
  State& s = S();
  // Only success removes the stored batch. After a failure it stays, and InitLog below reads it
  // back into errorList.
  if (!QVUtils::IsHttpError(request, false)) TheStore().SetString(kSentKey, "");
  s.sendList.clear();
  s.sendSet.clear();
  s.canTakeError = true;
  InitLog();
}

std::string Logger::useMemory() {
  struct mallinfo2 info = mallinfo2();
  // Integer division rounds down: 5767168 bytes in use (5.5 MiB) give "5 mb".
  return std::to_string(info.uordblks / 1048576) + " mb";
}

std::vector<Logger::LogInfo> Logger::PendingRecords() { return S().errorList; }
std::vector<Logger::LogInfo> Logger::RecordsInFlight() { return S().sendList; }
int Logger::Counter() { return S().counter; }
bool Logger::CanTakeError() { return S().canTakeError; }

int Logger::CountOf(const LogInfo& record) {
  // find rather than [], so that asking about an unknown message adds no zero entry to the stored
  // counts.
  auto found = S().counts.find(MessageKey(record));
  return found == S().counts.end() ? 0 : found->second;
}

void Logger::ResetForTests() {
  State& s = S();
  s.mainThread.store(std::this_thread::get_id());
  // Makes the next AddError or InitLog load from the store again.
  s.countsLoaded = false;
  s.counts.clear();
  s.errorList.clear();
  s.sendList.clear();
  s.pendingSet.clear();
  s.sendSet.clear();
  s.canTakeError = true;
  s.counter = 0;
  s.countsDirty = s.pendingDirty = false;
  std::lock_guard guard(s.handedLock);
  s.handed.clear();
}

}  // namespace App
