/*
 * Keeps typed values in memory and mirrors them to one SQLite table. Getters and setters work on
 * values_ alone; changed_ and cleared_ record what the file has yet to learn, and Save writes that
 * in one transaction. A damaged file is renamed and a fresh one started. When no file can be
 * opened the store goes on in memory, and a later Save tries to open it again.
 */
#include "engine/Store.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/Log.h"

namespace Engine {

namespace {

// These numbers are written to the kind column, so changing one would make existing files read
// wrongly.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };
// SQLite keeps no NaN (it binds one as NULL), so a float that is not a number is written as this text.
constexpr const char* kNotANumber = "NaN";

// The store is used on the main thread, so a file that another process holds locked is waited
// for only this long; the values stay in memory and the next Save tries again.
constexpr int kBusyWaitMs = 5;

// The value column has no declared type, so SQLite stores what is bound without converting it;
// Load relies on that when it compares the stored type with kind.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)";

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT. Other failures, such as a locked file, are not damage, so the file
// stays where it is.
bool IsDamage(int code) {
  code &= 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Owns one prepared statement and finalizes it at the end of its scope. If the SQL cannot be
// prepared the pointer stays null, which callers test through operator bool; finalizing null does
// nothing.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }
  explicit operator bool() const { return statement_ != nullptr; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// Runs SQL without results; on failure fills the error and tells damage from other failures.
bool Exec(sqlite3* db, const char* sql, std::string& error, bool& damaged) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  // Read at once, because the next call on the connection may replace the message.
  error = sqlite3_errmsg(db);
  damaged = damaged || IsDamage(sqlite3_extended_errcode(db));
  return false;
}

std::string TimeStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

Store::Store(std::filesystem::path file) : file_(std::move(file)) { Open(); }

// Pending changes get one last try. If that Save fails they are lost with the object, and only the
// log tells of it.
Store::~Store() {
  if (cleared_ || !changed_.empty()) Save();
  Close();
}

void Store::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// ---- Values ----

template <class T>
const T* Store::Typed(std::string_view key) const {
  // get_if gives null when the key holds another type, so GetInt on a key written by SetFloat
  // returns the fallback, just as for a missing key.
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Store::GetInt(std::string_view key, int fallback) const {
  const int* value = Typed<int>(key);
  return value ? *value : fallback;
}

float Store::GetFloat(std::string_view key, float fallback) const {
  const float* value = Typed<float>(key);
  return value ? *value : fallback;
}

std::string Store::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = Typed<std::string>(key);
  return value ? *value : std::string(fallback);
}

void Store::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  // Only the key is recorded; Write looks up its value when saving, so several sets between two
  // saves cost one row write.
  if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void Store::SetInt(std::string_view key, int value) { Set(key, value); }
void Store::SetFloat(std::string_view key, float value) { Set(key, value); }
void Store::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Store::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Store::DeleteKey(std::string_view key) {
  // Recorded even when absent: the file, not read yet, may hold it.
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  // A key in changed_ with no entry in values_ is what tells Write to delete the row.
  if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

// Clearing the table covers the keys recorded so far, so changed_ can start empty. Keys set
// afterwards are recorded again and written after the table is emptied.
void Store::DeleteAll() {
  values_.clear();
  changed_.clear();
  cleared_ = true;
}

// ---- The file ----

bool Store::Open() {
  // A failure here needs no report of its own, since opening the file then fails and is logged
  // below.
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  std::string error;
  bool damaged = false;
  if (Load(error, damaged)) return true;
  if (damaged) {
    // Only damage leads to a second try, and only to one, on the fresh file that Load creates
    // after the move.
    MoveAside(error);
    damaged = false;
    if (Load(error, damaged)) return true;
  }
  // Load can fail with the connection still open. Save takes a null db_ as the sign to try opening
  // again.
  Close();
  Log::Error("the persistent store " + file_.string() + " cannot be opened (" + error +
             "): values are kept in memory only");
  return false;
}

bool Store::Load(std::string& error, bool& damaged) {
  Close();
  int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; it carries the message and still
    // has to be closed. It is null when there was no memory for one.
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    damaged = IsDamage(code);
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyWaitMs);
  // Look before writing anything, so that a damaged file is moved aside as it was found.
  {
    // This block and the next end their statements before the journal mode is changed, as a read
    // still in progress would get in the way.
    Statement check(db_, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
      error = sqlite3_errmsg(db_);
      damaged = damaged || IsDamage(sqlite3_extended_errcode(db_));
      return false;
    }
    auto verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
      error = verdict ? verdict : "integrity check failed";
      damaged = true;
      return false;
    }
  }
  {
    Statement table(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'store'");
    // The table exists, yet the columns used here cannot be selected. CREATE TABLE IF NOT EXISTS
    // would accept such a table silently, so it is caught before that runs.
    if (table && sqlite3_step(table.get()) == SQLITE_ROW && !Statement(db_, "SELECT key, kind, value FROM store")) {
      error = std::string("a store table of another layout: ") + sqlite3_errmsg(db_);
      damaged = true;
      return false;
    }
  }
  if (!Exec(db_, "PRAGMA journal_mode=WAL", error, damaged) || !Exec(db_, "PRAGMA synchronous=FULL", error, damaged) ||
      !Exec(db_, kSchema, error, damaged))
    return false;

  Statement rows(db_, "SELECT key, kind, value FROM store");
  if (!rows) {
    error = sqlite3_errmsg(db_);
    damaged = true;  // a table of another layout
    return false;
  }
  // Rows gather here and reach values_ only after the last one was read, so a failure halfway
  // leaves the values in memory as they were.
  std::map<std::string, Value, std::less<>> loaded;
  int step;
  while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // The byte count is asked for after the text, because fetching the text may convert the value.
    // Using it keeps keys that contain a zero byte whole.
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    int kind = sqlite3_column_int(row, 1);
    int type = sqlite3_column_type(row, 2);
    if (kind == kInt && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(row, 2);
      // A number outside int, such as 3000000000, falls through to the warning instead of being
      // cut down. The key is moved only on paths that continue, so the warning can still name it.
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        loaded.emplace(std::move(key), static_cast<int>(v));
        continue;
      }
    } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      loaded.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
      continue;
    } else if (kind == kFloat && type == SQLITE_TEXT) {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      if (text && std::string_view(text) == kNotANumber) {
        loaded.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
        continue;
      }
    } else if (kind == kText && type == SQLITE_TEXT) {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      loaded.emplace(std::move(key), std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
      continue;
    }
    Log::Warning("the persistent store " + file_.string() + " holds an unreadable value under '" + key +
                 "': it is left out");
  }
  if (step != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    damaged = damaged || IsDamage(sqlite3_extended_errcode(db_));
    return false;
  }
  // What was set, deleted or cleared before the file could be read wins over what it holds.
  if (!cleared_) {
    for (auto& [key, value] : loaded) {
      // emplace never replaces an entry, so a value already in memory also stays.
      if (changed_.find(key) == changed_.end()) values_.emplace(key, std::move(value));
    }
  }
  return true;
}

void Store::MoveAside(const std::string& why) {
  // The connection must be closed before its file is renamed.
  Close();
  std::string stem = file_.string() + ".damaged-" + TimeStamp();
  std::string aside = stem;
  // Two moves within the same second share a time stamp, so the later one gets "-1", then "-2",
  // until the name is free.
  for (int n = 1; std::filesystem::exists(aside); ++n) aside = stem + "-" + std::to_string(n);
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  if (error) {
    Log::Error("the persistent store " + file_.string() + " is damaged (" + why + ") and cannot be moved aside: " +
               error.message());
    return;
  }
  // The write-ahead log may hold committed data, and SQLite finds it by the database's name plus
  // the suffix. It therefore moves under the matching new name, and does not stay beside the fresh
  // file.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = file_.string() + suffix;
    std::error_code ignored;
    if (std::filesystem::exists(companion, ignored)) std::filesystem::rename(companion, aside + suffix, ignored);
  }
  Log::Error("the persistent store " + file_.string() + " is damaged (" + why + "): it was kept as " + aside +
             " and a fresh store started");
}

bool Store::Write(std::string& error, bool& damaged) {
  // IMMEDIATE takes the write lock now, so a file locked by another process fails here, before any
  // row is touched.
  if (!Exec(db_, "BEGIN IMMEDIATE", error, damaged)) return false;
  // Emptying the table is part of the same transaction, so if a later step fails the old rows come
  // back.
  bool ok = !cleared_ || Exec(db_, "DELETE FROM store", error, damaged);
  if (ok) {
    Statement put(db_, "INSERT OR REPLACE INTO store(key, kind, value) VALUES(?1, ?2, ?3)");
    Statement remove(db_, "DELETE FROM store WHERE key = ?1");
    ok = put && remove;
    for (auto it = changed_.begin(); ok && it != changed_.end(); ++it) {
      const std::string& key = *it;
      auto value = values_.find(key);
      sqlite3_stmt* s = value == values_.end() ? remove.get() : put.get();
      // A statement that has been stepped must be reset before it can be bound again.
      sqlite3_reset(s);
      // SQLITE_STATIC makes SQLite use the bytes in place. They belong to changed_ and values_,
      // which do not change during this loop.
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (value != values_.end()) {
        if (const int* i = std::get_if<int>(&value->second)) {
          sqlite3_bind_int(s, 2, kInt);
          sqlite3_bind_int(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&value->second)) {
          sqlite3_bind_int(s, 2, kFloat);
          if (std::isnan(*f)) {
            sqlite3_bind_text(s, 3, kNotANumber, -1, SQLITE_STATIC);  // SQLite would bind NULL
          } else {
            sqlite3_bind_double(s, 3, *f);
          }
        } else {
          const auto& text = std::get<std::string>(value->second);
          sqlite3_bind_int(s, 2, kText);
          sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
      }
      ok = sqlite3_step(s) == SQLITE_DONE;
    }
    if (!ok && error.empty()) {
      error = sqlite3_errmsg(db_);
      damaged = damaged || IsDamage(sqlite3_extended_errcode(db_));
    }
  }
  if (ok && Exec(db_, "COMMIT", error, damaged)) return true;
  // Ends the transaction so that the next Save can begin one. changed_ and cleared_ are untouched,
  // so that Save writes the same changes again.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool Store::Save() {
  if (!db_ && !Open()) return false;
  // With nothing pending, an open store reports success without touching the file.
  if (!cleared_ && changed_.empty()) return true;
  std::string error;
  bool damaged = false;
  bool saved = Write(error, damaged);
  if (!saved && damaged) {
    // Start a fresh file and write everything held, not only the changes.
    MoveAside(error);
    std::string openError;
    bool stillDamaged = false;
    if (Load(openError, stillDamaged)) {
      // Makes Write empty the table first, while the loop below marks every held key, so the new
      // file receives the complete set.
      cleared_ = true;
      for (const auto& entry : values_) changed_.insert(entry.first);
      error.clear();
      saved = Write(error, damaged);
    } else {
      error = openError;
      Close();
    }
  }
  if (!saved) {
    Log::Error("saving the persistent store " + file_.string() + " failed: " + error);
    return false;
  }
  // Forgotten only after the commit succeeded; doing it earlier would drop the changes of a failed
  // save.
  changed_.clear();
  cleared_ = false;
  return true;
}

}  // namespace Engine
