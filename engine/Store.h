#pragma once
// The persistent key-value store: int, float and text values by key, in an SQLite file.
//
// Reads and writes work on memory; Save writes every change since the last save in one
// transaction and returns true only once it is on disk (write-ahead log, full sync), so a value
// whose Save returned true survives the process being killed, or the machine losing power, right
// after. A value read with another type than it was stored with reads as the default.
//
// A file that cannot be read as a store (not a database, damaged, of another layout) is moved
// aside, kept under "<file>.damaged-<time>", and a fresh, empty store starts in its place, with an
// error in the log. When not even a fresh file can be made the store lives in memory and Save
// returns false. A file that another process holds locked is waited for a few milliseconds at
// the most: opening or saving fails then, the values stay in memory, and the next Save tries
// again. Main thread only.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace Engine {

class Store {
 public:
  explicit Store(std::filesystem::path file);
  ~Store();  // saves
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // True once every change so far is durable; false (with the error logged) when the write
  // failed, in which case the changes stay pending for the next Save.
  bool Save();

  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  template <class T>
  const T* Typed(std::string_view key) const;  // the value of the key when it is a T, else null
  void Set(std::string_view key, Value value);
  bool Open();
  bool Load(std::string& error, bool& damaged);
  void MoveAside(const std::string& why);
  bool Write(std::string& error, bool& damaged);
  void Close();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> changed_;  // keys set or deleted since the last save
  bool cleared_ = false;                         // DeleteAll since the last save
};

}  // namespace Engine
