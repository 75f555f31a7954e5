#include "app/files/XMLManager.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/utils/NumberParse.h"
#include "engine/Log.h"

namespace App {
namespace {

std::map<std::string, std::unique_ptr<XMLManager>>& Cache() {
  static std::map<std::string, std::unique_ptr<XMLManager>> cache;
  return cache;
}

// XML 1.0 names, ASCII letters, digits, "_", "-", "." and every non-ASCII byte (the UTF-8 of
// letters); the first character no digit, "-" or ".".
bool IsElementName(std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    bool letter = std::isalpha(c) || c == '_' || c >= 0x80;
    bool other = std::isdigit(c) || c == '-' || c == '.';
    if (i == 0 ? !letter : !(letter || other)) return false;
  }
  return true;
}

}  // namespace

XMLManager::XMLManager(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  if (std::filesystem::exists(path_, ec)) {
    pugi::xml_parse_result result = document_.load_file(path_.c_str());
    if (!result)
      throw Error(path_ + ": " + result.description() + " at offset " + std::to_string(result.offset));
    root_ = document_.document_element();
    if (!root_) throw Error(path_ + ": no root element");
  } else {
    root_ = document_.append_child("xml");
  }
}

XMLManager& XMLManager::Load(const std::string& path, bool isReload) {
  auto& cache = Cache();
  if (isReload) cache.erase(path);
  auto it = cache.find(path);
  if (it == cache.end()) it = cache.emplace(path, std::unique_ptr<XMLManager>(new XMLManager(path))).first;
  return *it->second;
}

void XMLManager::ClearCacheForTests() { Cache().clear(); }

std::string XMLManager::ElementName(std::string_view key) {
  std::string name(key);
  for (char& c : name)
    if (c == '/') c = '_';
  if (!IsElementName(name)) throw std::invalid_argument("not a valid XML element name: \"" + name + "\"");
  return name;
}

pugi::xml_node XMLManager::Find(const std::string& name) const { return root_.child(name.c_str()); }

void XMLManager::Set(std::string_view key, const std::string& text, bool isBool, bool isSave) {
  std::string name = ElementName(key);
  pugi::xml_node element = Find(name);
  if (!element) element = root_.append_child(name.c_str());
  std::string current = element.text().get();
  if (current != text) {
    if (!(isBool && current.empty())) isChange_ = true;
    element.text().set(text.c_str());
  }
  if (isSave) Save();
}

void XMLManager::SetInt(std::string_view key, int value, bool isSave) { Set(key, std::to_string(value), false, isSave); }
void XMLManager::SetString(std::string_view key, std::string_view value, bool isSave) {
  Set(key, std::string(value), false, isSave);
}
void XMLManager::SetBool(std::string_view key, bool value, bool isSave) {
  Set(key, value ? "True" : "False", true, isSave);
}

int XMLManager::GetInt(std::string_view key, int fallback) const {
  pugi::xml_node element = Find(ElementName(key));
  return element ? ParseInt32(element.text().get()) : fallback;
}

std::string XMLManager::GetString(std::string_view key, std::string_view fallback) const {
  pugi::xml_node element = Find(ElementName(key));
  return element ? std::string(element.text().get()) : std::string(fallback);
}

bool XMLManager::GetBool(std::string_view key, bool fallback) const {
  pugi::xml_node element = Find(ElementName(key));
  std::string text = element ? element.text().get() : "";
  if (text.empty()) text = fallback ? "True" : "False";
  return text == "True";
}

int XMLManager::GetIntSum() const {
  int sum = 0;
  for (pugi::xml_node child : root_.children())
    if (child.type() == pugi::node_element) sum += ParseInt32(child.text().get());
  return sum;
}

void XMLManager::Remove(std::string_view key, bool isSave) {
  if (pugi::xml_node element = Find(ElementName(key))) {
    root_.remove_child(element);
    isChange_ = true;
  }
  if (isSave) Save();
}

void XMLManager::Clear() {
  while (root_.first_child()) root_.remove_child(root_.first_child());
  while (root_.first_attribute()) root_.remove_attribute(root_.first_attribute());
  isChange_ = true;
}

void XMLManager::Foreach(const std::function<void(const std::string&, const std::string&)>& callback) const {
  for (pugi::xml_node child : root_.children())
    if (child.type() == pugi::node_element) callback(child.name(), child.text().get());
}

bool XMLManager::Save() {
  if (!isChange_) return true;
  std::filesystem::path file(path_);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temporary = file;
  temporary += ".tmp" + std::to_string(::getpid());
  bool written = document_.save_file(temporary.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
  if (written) {
    std::filesystem::rename(temporary, file, ec);
    written = !ec;
  }
  if (!written) {
    std::filesystem::remove(temporary, ec);
    Engine::Log::Error("cannot write " + path_);
    return false;
  }
  isChange_ = false;
  return true;
}

}  // namespace App
