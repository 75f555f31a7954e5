#include "platform/sdk/SDKDefine.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/AppHooks.h"
#include "app/files/XMLManager.h"
#include "engine/Log.h"
#include "json/Json.h"

namespace GameChannel {

namespace {

std::unique_ptr<SDKDefine>& Loaded() {
  static std::unique_ptr<SDKDefine> instance;
  return instance;
}

std::optional<std::string> projectPath, sdkPath, sdkResPath;

void FillPaths() {
  std::string project = std::filesystem::current_path().string();
  for (char& c : project)
    if (c == '\\') c = '/';
  projectPath = project;
  sdkPath = project + "/Utils/SDK";
  sdkResPath = project + "/Assets/Editor/EditorResources/SDKRes";
}

void Split(const std::string& text, std::vector<std::string>& into) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma > start) into.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

}  // namespace

SDKDefine* SDKDefine::Instance() {
  if (!Loaded()) {
    auto text = App::Hooks().loadResource("Config/SDKDefine");
    if (!text) return nullptr;
    auto loaded = std::make_unique<SDKDefine>();
    try {
      Json::Document document = Json::Parse(*text, "Config/SDKDefine");
      Json::Node root(document, "Config/SDKDefine");
      if (auto name = root.StringIf("buildChannelSDKName")) loaded->buildChannelSDKName = std::string(*name);
      if (auto list = root.ArrayIf("define"))
        list->ForEachElement([&](std::size_t, const Json::Node& item) { loaded->define.emplace_back(item.String()); });
    } catch (const std::exception& e) {
      Engine::Log::Error(e.what());
      return nullptr;
    }
    Loaded() = std::move(loaded);
  }
  return Loaded().get();
}

void SDKDefine::Clear() {
  buildChannelSDKName = "Default";
  define.clear();
}

void SDKDefine::ResetForTests() { Loaded().reset(); }

const std::string& SDKDataManager::ProjectPath() {
  if (!projectPath) FillPaths();
  return *projectPath;
}
const std::string& SDKDataManager::SdkPath() {
  if (!sdkPath) FillPaths();
  return *sdkPath;
}
const std::string& SDKDataManager::SdkResPath() {
  if (!sdkResPath) FillPaths();
  return *sdkResPath;
}
void SDKDataManager::SetProjectPath(std::string path) { projectPath = std::move(path); }
void SDKDataManager::SetSdkPath(std::string path) { sdkPath = std::move(path); }
void SDKDataManager::SetSdkResPath(std::string path) { sdkResPath = std::move(path); }

void SDKDataManager::LoadSDKData() {
  SDKNameList.clear();
  ChannelSDKNameList.clear();
  const std::shared_ptr<App::XMLManager> prefs = App::XMLManager::Load(SdkPath() + "/Data/EditorPrefs.xml");
  Split(prefs->GetString("SDKName", ""), SDKNameList);
  Split(prefs->GetString("ChannelSDKName", ""), ChannelSDKNameList);
}

void SDKDataManager::ResetForTests() {
  projectPath.reset();
  sdkPath.reset();
  sdkResPath.reset();
  SDKNameList.clear();
  ChannelSDKNameList.clear();
}

}  // namespace GameChannel
