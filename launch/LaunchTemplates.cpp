/*
 * Maps the component type names found in launch templates to functions that add the matching
 * component to a scene object and fill in its fields. Registration has to come before a launch
 * template is instantiated, and the second function takes the same names out again.
 */
#include "launch/LaunchTemplates.h"

#include "engine/SceneObject.h"
#include "engine/packs/TemplateAsset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace Launch {
namespace {

// The launch screen template's root marker: no behaviour of its own.
class UILaunch : public Engine::Component {};

// Must list the same names as the Register calls below, or a type left out would stay registered
// after the clean-up.
constexpr const char* kTypes[] = {"Text", "Button", "Slider", "Image", "UILaunch"};

}  // namespace

void RegisterLaunchTemplateComponents() {
  using Engine::Packs::ComponentRegistry;
  ComponentRegistry::Register("Text", [](Engine::SceneObject& o, const Json::Node& fields) {
    // A label without a "text" field starts empty.
    o.AddComponent<Engine::UI::Text>().SetText(std::string(fields.StringOr("text", "")));
  });
  ComponentRegistry::Register("Button", [](Engine::SceneObject& o, const Json::Node&) {
    o.AddComponent<Engine::UI::Button>();
  });
  ComponentRegistry::Register("Slider", [](Engine::SceneObject& o, const Json::Node& fields) {
    auto& slider = o.AddComponent<Engine::UI::Slider>();
    // Set without notification, so building the screen does not count as a slider change. Without
    // a "value" the slider keeps its own default.
    if (auto v = fields.NumberIf("value")) slider.SetValueWithoutNotify(float(*v));
  });
  ComponentRegistry::Register("Image", [](Engine::SceneObject& o, const Json::Node&) {
    o.AddComponent<Engine::UI::Image>();
  });
  ComponentRegistry::Register("UILaunch", [](Engine::SceneObject& o, const Json::Node&) { o.AddComponent<UILaunch>(); });
}

void UnregisterLaunchTemplateComponents() {
  for (const char* type : kTypes) Engine::Packs::ComponentRegistry::Unregister(type);
}

}  // namespace Launch
