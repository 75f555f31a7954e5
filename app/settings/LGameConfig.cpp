#include "app/settings/LGameConfig.h"

#include <pugixml.hpp>

#include <cctype>
#include <memory>

#include "app/AppHooks.h"
#include "app/format/Format.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace App {
namespace {

std::unique_ptr<LGameConfig>& Instance() {
  static std::unique_ptr<LGameConfig> instance;
  return instance;
}

std::string WithSeparator(const std::filesystem::path& folder) {
  std::string text = folder.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

}  // namespace

LGameConfig::LGameConfig() {
  if (std::optional<std::string> xml = Hooks().loadResource(kConfigAssetName)) Read(*xml);
}

LGameConfig& LGameConfig::GetInstance() {
  if (!Instance()) Instance().reset(new LGameConfig());
  return *Instance();
}

void LGameConfig::Finalize() { Instance().reset(); }

void LGameConfig::Read(std::string_view xml) {
  pugi::xml_document document;
  pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
  if (!result) {
    Engine::Log::Error(std::string("the build configuration \"config\" is not well-formed XML: ") + result.description());
    return;
  }
  pugi::xml_node root = document.document_element();
  auto text = [&](const char* tag) -> std::optional<std::string> {
    pugi::xml_node found = root.find_node([&](pugi::xml_node n) {
      return n.type() == pugi::node_element && std::string_view(n.name()) == tag;
    });
    if (!found) return std::nullopt;
    return std::string(found.child_value());
  };
  auto flag = [&](const char* tag, bool& field) {
    if (auto t = text(tag)) field = *t == "1";
  };
  auto value = [&](const char* tag, std::string& field) {
    if (auto t = text(tag)) field = *t;
  };
  flag("Debug", isDebug);
  value("ResUrl", SERVER_RES_URL);
  flag("HotFix", isHotFix);
  flag("ShowFps", isShowFps);
  flag("Encrypt", isEncrypt);
  value("Ip", SERVER_ADDRESS_IP);
  value("Port", SERVER_ADDRESS_PORT);
}

const std::string& LGameConfig::PersistentAssetsPath() {
  if (persistent_.empty()) persistent_ = WithSeparator(Engine::Runtime::Current().application().PersistentDataPath());
  return persistent_;
}

const std::string& LGameConfig::StreamingAssetsPath() {
  if (streaming_.empty()) streaming_ = WithSeparator(Engine::Runtime::Current().application().StreamingAssetsPath());
  return streaming_;
}

const std::string& LGameConfig::CachingAssetsPath() {
  if (caching_.empty()) caching_ = WithSeparator(Engine::Runtime::Current().application().TemporaryCachePath());
  return caching_;
}

std::string LGameConfig::GetLoadUrl(std::string_view name) {
  std::string persistent = PersistentAssetsPath() + std::string(name);
  std::error_code ec;
  if (std::filesystem::is_regular_file(persistent, ec) && !isDebug) return persistent;
  return Engine::Runtime::Current().application().DataPath().string() + "/Game/" + std::string(name);
}

std::string LGameConfig::GetLoadUrlForDir(std::string_view name) {
  std::string persistent = PersistentAssetsPath() + std::string(name);
  std::error_code ec;
  if (std::filesystem::is_directory(persistent, ec)) return persistent;
  return StreamingAssetsPath() + std::string(name);
}

std::string LGameConfig::GetABNameWithAtlasPath(std::string_view path) {
  std::string name(path);
  for (char& c : name) {
    if (c == '/') c = '-';
    else if (c == '.') c = '_';
    else c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return Format("{0}{1}", name, kABExtension);
}

}  // namespace App
