#include "app/native/RoutineUtils.h"

#include <cstdint>
#include <vector>

#include "app/settings/ServiceConfig.h"
#include "engine/Log.h"
#include "engine/web/WebRequest.h"

namespace App {

namespace {

Engine::Routine FetchHeadImage(Engine::Runtime& runtime, std::string url, std::string target) {
  auto request = Engine::WebRequest::Get(url);
  request->Send();
  co_await *request;
  if (request->IsNetworkError() || request->IsHttpError()) {
    Engine::Log::Warning("the test head image could not be fetched: " + request->Error());
    co_return;
  }
  Engine::SceneObject* object = runtime.Find(target);
  if (!object) {
    Engine::Log::Warning("the test head image has no object '" + target + "'");
    co_return;
  }
  std::vector<std::uint8_t> bytes(request->Data().begin(), request->Data().end());
  object->SendMessage("SetImageBytes", bytes);
}

}  // namespace

void RoutineUtils::OpenCamera() {
  const ServiceConfig& config = ServiceConfig::Instance();
  if (config.testHeadImageUrl.empty() || config.testHeadImageObject.empty()) {
    Engine::Log::Warning("RoutineUtils.OpenCamera: no test head image is set");
    return;
  }
  StartRoutine(FetchHeadImage(runtime(), config.testHeadImageUrl, config.testHeadImageObject));
}

}  // namespace App
