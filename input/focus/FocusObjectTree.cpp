/*
 * Registers builders for buttons and scroll views with the object tree loader, and links scroll
 * views to their content in a second pass. During the build each scroll view only queues its names
 * in a static list, since the objects they name may not exist yet. FinishFocusObjectTree must
 * therefore run after the build; it takes the list over, searches below each scroll view and
 * throws on a missing name.
 */
#include "input/focus/FocusObjectTree.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/ObjectTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "json/Json.h"

namespace Game {

using namespace Engine::UI;

namespace {

struct PendingScroll {
  Engine::Handle<ScrollRect> scroll;
  std::string content, viewport;
};

std::vector<PendingScroll>& Pending() {
  static std::vector<PendingScroll> pending;
  return pending;
}

bool Flag(const Json::Node& c, std::string_view member, bool fallback) {
  auto v = c.BoolIf(member);
  return v ? *v : fallback;
}

// An object that exists but has no RectTransform is reported with the same message as a missing
// one.
RectTransform& Named(ScrollRect& scroll, const std::string& name, const char* role) {
  Engine::SceneObject* found = FindBelow(scroll.sceneObject(), name);
  RectTransform* rt = found ? RectTransform::Of(*found) : nullptr;
  if (!rt) {
    throw std::invalid_argument("scroll view \"" + scroll.sceneObject().Name() + "\": no " + role + " \"" + name +
                                "\" below it");
  }
  return *rt;
}

}  // namespace

// A child's whole subtree is searched before its next sibling, so a nested match can win over a
// later direct child. The top object itself is not compared.
Engine::SceneObject* FindBelow(Engine::SceneObject& top, std::string_view name) {
  for (int i = 0; i < top.ChildCount(); ++i) {
    Engine::SceneObject& child = top.Child(i);
    if (child.Name() == name) return &child;
    if (Engine::SceneObject* found = FindBelow(child, name)) return found;
  }
  return nullptr;
}

void RegisterFocusObjectTree() {
  RegisterObjectTreeComponent("Button", [](Engine::SceneObject& o, const Json::Node& c) {
    o.AddComponent<Button>().SetInteractable(Flag(c, "interactable", true));
  });
  RegisterObjectTreeComponent("ScrollRect", [](Engine::SceneObject& o, const Json::Node& c) {
    std::string content(c.RequireString("content"));
    std::string viewport(c.StringOr("viewport", ""));
    auto& scroll = o.AddComponent<ScrollRect>();
    scroll.horizontal = Flag(c, "horizontal", true);
    scroll.vertical = Flag(c, "vertical", true);
    if (auto type = c.StringIf("movementType")) {
      if (*type == "Unrestricted") scroll.movementType = ScrollRect::MovementType::Unrestricted;
      else if (*type == "Elastic") scroll.movementType = ScrollRect::MovementType::Elastic;
      else if (*type == "Clamped") scroll.movementType = ScrollRect::MovementType::Clamped;
      else c.FailMember("movementType", "unknown value \"" + std::string(*type) + "\"");
    }
    Pending().push_back({scroll, std::move(content), std::move(viewport)});
  });
}

void FinishFocusObjectTree() {
  // Taken out before linking, so a name that throws below leaves no entries for the next call; the
  // scroll views after it stay unlinked.
  std::vector<PendingScroll> pending = std::move(Pending());
  Pending().clear();
  for (const PendingScroll& p : pending) {
    ScrollRect* scroll = p.scroll.Get();
    if (!scroll) continue;  // its tree failed to build
    scroll->content = Named(*scroll, p.content, "content");
    if (!p.viewport.empty()) scroll->viewport = Named(*scroll, p.viewport, "viewport");
  }
}

}  // namespace Game
