#pragma once
// A key-value file in XML: the root element "xml" holds one child a key, named after the key with
// every "/" replaced by "_", whose text is the value (ints in decimal, bools "True"/"False").
//
// One object a path, cached. Values are held in memory; Save writes the file only when something
// changed, through a temporary file beside it and a rename, so a crash mid-write leaves the old
// file whole. Setting a bool on a new or empty key holds it without marking a change; ints and
// texts always mark one when their text differs. Main thread only (the cache is not locked).
//
// Errors: a key that is no valid element name raises std::invalid_argument; a value that is not a
// decimal int raises ParseError from GetInt and GetIntSum; a file that is not well-formed XML makes
// Load raise XMLManager::Error with the parser's message.
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace App {

class XMLManager {
 public:
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // The cached object of the path (isReload drops it first); a missing one is made, from the file
  // when it exists, else as an empty document (not written yet).
  static XMLManager& Load(const std::string& path, bool isReload = false);
  static void ClearCacheForTests();

  void SetInt(std::string_view key, int value, bool isSave = false);
  void SetString(std::string_view key, std::string_view value, bool isSave = false);
  void SetBool(std::string_view key, bool value, bool isSave = false);
  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  int GetIntSum() const;
  void Remove(std::string_view key, bool isSave = false);
  void Clear();  // every child and attribute of the root; marks a change, does not write
  void Foreach(const std::function<void(const std::string& name, const std::string& text)>& callback) const;
  // Writes when there are changes; the change mark is cleared once the write succeeded. False
  // (with an error in the log) when it failed: the changes stay for the next Save.
  bool Save();

  const std::string& path() const { return path_; }
  bool isChange() const { return isChange_; }

 private:
  explicit XMLManager(std::string path);
  static std::string ElementName(std::string_view key);  // "/" -> "_", checked
  pugi::xml_node Find(const std::string& name) const;
  void Set(std::string_view key, const std::string& text, bool isBool, bool isSave);

  std::string path_;
  pugi::xml_document document_;
  pugi::xml_node root_;
  bool isChange_ = false;
};

}  // namespace App
