#include "app/settings/ServiceConfig.h"

#include <exception>
#include <optional>

#include "app/AppHooks.h"
#include "engine/Log.h"
#include "json/Json.h"

namespace App {
namespace {

std::optional<ServiceConfig>& Loaded() {
  static std::optional<ServiceConfig> config;
  return config;
}

}  // namespace

ServiceConfig ServiceConfig::Parse(std::string_view text) {
  constexpr std::string_view kSource = "Config/ServiceConfig";
  Json::Document document = Json::Parse(text, kSource);
  Json::Node root(document, kSource);
  if (!root.IsObject()) root.Fail("expected an object");
  ServiceConfig config;
  auto text_of = [&](const Json::Node& node, std::string_view name) { return std::string(node.StringOr(name, "")); };
  config.androidPackageId = text_of(root, "androidPackageId");
  config.userHeadBucket = text_of(root, "userHeadBucket");
  config.testHeadImageUrl = text_of(root, "testHeadImageUrl");
  config.testHeadImageObject = text_of(root, "testHeadImageObject");
  config.awaysUpdateUrl = text_of(root, "awaysUpdateUrl");
  config.tapTapBundleId = text_of(root, "tapTapBundleId");
  config.videoPlayerUrl = text_of(root, "videoPlayerUrl");
  if (auto list = root.Get("funcCallAllowList")) {
    if (!list->IsArray()) list->Fail("expected an array");
    for (const auto& item : list->value().GetArray()) {
      if (!item.IsString()) list->Fail("expected texts");
      config.funcCallAllowList.emplace_back(item.GetString(), item.GetStringLength());
    }
  }
  if (auto storage = root.Get("objectStorage")) {
    if (!storage->IsObject()) storage->Fail("expected an object");
    config.objectStorage.endpoint = text_of(*storage, "endpoint");
    config.objectStorage.accessKeyId = text_of(*storage, "accessKeyId");
    config.objectStorage.accessKeySecret = text_of(*storage, "accessKeySecret");
  }
  return config;
}

const ServiceConfig& ServiceConfig::Instance() {
  auto& loaded = Loaded();
  if (!loaded) {
    loaded.emplace();
    if (auto text = Hooks().loadResource("Config/ServiceConfig")) {
      try {
        *loaded = Parse(*text);
      } catch (const std::exception& e) {
        Engine::Log::Error(e.what());  // the text of a JSON error names the member, never a value
      }
    }
  }
  return *loaded;
}

void ServiceConfig::Set(ServiceConfig config) { Loaded() = std::move(config); }
void ServiceConfig::Unload() { Loaded().reset(); }

}  // namespace App
