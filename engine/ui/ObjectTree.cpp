/*
 * Turns a JSON description into live scene objects, depth first: an object is created, parented
 * and placed, its components are added, its children are built the same way, and its active flag
 * is set last. Small readers fetch one member each and return a fallback when it is missing, while
 * a malformed member raises an error that unwinds through Build, which destroys the objects made
 * so far. Component types not handled here come from a process-wide table, so they must be
 * registered before a tree that names them is built.
 */
#include "engine/ui/ObjectTree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "json/Json.h"

namespace Engine::UI {

namespace {

// A function-local static is built on first use, so registering from another file's static
// initializer works. std::less<> lets find take a string_view without making a std::string.
std::map<std::string, ObjectTreeComponent, std::less<>>& Registered() {
  static std::map<std::string, ObjectTreeComponent, std::less<>> types;
  return types;
}

// A JSON number as a float; what a float cannot hold (or NaN) is `fallback`.
float ToFloat(double d, float fallback = 0) {
  // The range is tested before the cast because converting a double beyond the float range is
  // undefined: 1e39 gives the fallback.
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : fallback;
}

// The by-value fallback doubles as the result buffer. An element that does not fit a float becomes
// 0, not its fallback: [1e39, 50] reads as {0, 50}. A wrong element count is an error, never
// padded or cut.
template <std::size_t N>
std::array<float, N> Floats(const Json::Node& node, std::string_view name, std::array<float, N> fallback) {
  auto array = node.Get(name);
  if (!array) return fallback;
  if (!array->IsArray() || array->Size() != N) node.FailMember(name, "expected an array of " + std::to_string(N) + " numbers");
  array->ForEachElement([&](std::size_t i, const Json::Node& v) { fallback[i] = ToFloat(v.Number()); });
  return fallback;
}

Vector2 Vec(const Json::Node& node, std::string_view name, Vector2 fallback) {
  auto a = Floats<2>(node, name, {fallback.x, fallback.y});
  return {a[0], a[1]};
}

// Unlike in Floats, a number that does not fit a float gives the caller's fallback here, the same
// as a missing member.
float Num(const Json::Node& node, std::string_view name, float fallback) {
  auto v = node.Get(name);
  return v ? ToFloat(v->Number(), fallback) : fallback;
}

bool Flag(const Json::Node& node, std::string_view name, bool fallback) {
  auto v = node.Get(name);
  return v ? v->Bool() : fallback;
}

// The position in `names` is cast to E, so the list must follow the enumerators in order, starting
// from 0 without gaps. "LowerLeft" as a start corner is at index 2, which is Corner::LowerLeft.
// The match is exact, including case.
template <class E>
E Named(const Json::Node& node, std::string_view name, std::initializer_list<std::string_view> names, E fallback) {
  auto v = node.Get(name);
  if (!v) return fallback;
  std::string_view text = v->String();
  int i = 0;
  for (std::string_view n : names) {
    if (n == text) return static_cast<E>(i);
    ++i;
  }
  node.FailMember(name, "unknown value \"" + std::string(text) + "\"");
}

TextAnchor Anchor(const Json::Node& node, std::string_view name) {
  return Named(node, name,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                "LowerCenter", "LowerRight"},
               TextAnchor::UpperLeft);
}

Color ColorOf(const Json::Node& node) {
  auto c = Floats<4>(node, "color", {1, 1, 1, 1});
  return {c[0], c[1], c[2], c[3]};
}

void HorizontalOrVertical(HorizontalOrVerticalLayoutGroup& g, const Json::Node& c) {
  g.spacing = Num(c, "spacing", 0);
  g.childControlWidth = Flag(c, "controlWidth", true);
  g.childControlHeight = Flag(c, "controlHeight", true);
  g.childForceExpandWidth = Flag(c, "expandWidth", true);
  g.childForceExpandHeight = Flag(c, "expandHeight", true);
}

void AddComponent(SceneObject& o, const Json::Node& c) {
  std::string_view type = c.RequireString("type");
  auto group = [&](LayoutGroup& g) {
    // The order is that of RectOffset's fields: left, right, top, bottom. [1, 2, 3, 4] gives a top
    // of 3.
    auto p = Floats<4>(c, "padding", {0, 0, 0, 0});
    g.padding = {p[0], p[1], p[2], p[3]};
    g.childAlignment = Anchor(c, "childAlignment");
  };
  if (type == "Image") {
    o.AddComponent<Image>().color = ColorOf(c);
  } else if (type == "Text") {
    Text& t = o.AddComponent<Text>();
    t.color = ColorOf(c);
    // Clamped as a float first, so the cast to int cannot overflow; the fraction is then dropped,
    // so 14.9 becomes 14 and -5 becomes 0.
    t.fontSize = static_cast<int>(std::clamp(Num(c, "fontSize", 14), 0.0f, 1000.0f));
    t.alignment = Anchor(c, "alignment");
    t.fontStyle = Named(c, "style", {"Normal", "Bold", "Italic", "BoldAndItalic"}, FontStyle::Normal);
    t.raycastTarget = Flag(c, "raycastTarget", true);
    if (auto text = c.Get("text")) t.SetText(std::string(text->String()));
  } else if (type == "HorizontalLayoutGroup") {
    auto& g = o.AddComponent<HorizontalLayoutGroup>();
    group(g);
    HorizontalOrVertical(g, c);
  } else if (type == "VerticalLayoutGroup") {
    auto& g = o.AddComponent<VerticalLayoutGroup>();
    group(g);
    HorizontalOrVertical(g, c);
  } else if (type == "GridLayoutGroup") {
    auto& g = o.AddComponent<GridLayoutGroup>();
    group(g);
    // The fallbacks from here to the constraint are the new component's own values, so a missing
    // member leaves the class default, such as cells of 100 by 100.
    g.cellSize = Vec(c, "cellSize", g.cellSize);
    g.spacing = Vec(c, "spacing", g.spacing);
    g.startCorner = Named(c, "startCorner", {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}, g.startCorner);
    g.startAxis = Named(c, "startAxis", {"Horizontal", "Vertical"}, g.startAxis);
    g.constraint = Named(c, "constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"}, g.constraint);
    g.constraintCount = static_cast<int>(std::clamp(Num(c, "constraintCount", 2), 1.0f, 100000.0f));
  } else if (type == "ContentSizeFitter") {
    auto& f = o.AddComponent<ContentSizeFitter>();
    using Fit = ContentSizeFitter::FitMode;
    f.horizontalFit = Named(c, "horizontal", {"Unconstrained", "MinSize", "PreferredSize"}, Fit::Unconstrained);
    f.verticalFit = Named(c, "vertical", {"Unconstrained", "MinSize", "PreferredSize"}, Fit::Unconstrained);
  } else if (type == "LayoutElement") {
    auto& e = o.AddComponent<LayoutElement>();
    e.ignoreLayout = Flag(c, "ignoreLayout", false);
    // A missing member is stored as -1, which stays distinct from an explicit 0.
    e.minWidthValue = Num(c, "minWidth", -1);
    e.minHeightValue = Num(c, "minHeight", -1);
    e.preferredWidthValue = Num(c, "preferredWidth", -1);
    e.preferredHeightValue = Num(c, "preferredHeight", -1);
    e.flexibleWidthValue = Num(c, "flexibleWidth", -1);
    e.flexibleHeightValue = Num(c, "flexibleHeight", -1);
  } else if (type == "RectMask2D") {
    o.AddComponent<RectMask2D>();
  } else if (type == "CanvasGroup") {
    auto& g = o.AddComponent<CanvasGroup>();
    g.alpha = std::clamp(Num(c, "alpha", 1), 0.0f, 1.0f);
    g.blocksRaycasts = Flag(c, "blocksRaycasts", true);
  } else if (auto it = Registered().find(type); it != Registered().end()) {
    // Reached only when no built-in name matched, so a builder registered as "Image" is never
    // called.
    it->second(o, c);
  } else {
    c.FailMember("type", "unknown component type \"" + std::string(type) + "\"");
  }
}

// Recurses once per level of nesting. The shape of the node is checked before anything is created,
// so that failure has nothing to undo.
SceneObject& Build(Runtime& runtime, const Json::Node& node, SceneObject& parent) {
  if (!node.IsObject()) node.Fail("expected an object");
  std::string name(node.StringOr("name", "Object"));
  SceneObject& o = runtime.CreateObject(name);
  try {
    RectTransform& rt = RectOf(o);
    rt.SetParent(&parent, false);
    rt.SetAnchors(Vec(node, "anchorMin", {0.5f, 0.5f}), Vec(node, "anchorMax", {0.5f, 0.5f}));
    rt.SetPivot(Vec(node, "pivot", {0.5f, 0.5f}));
    rt.SetSizeDelta(Vec(node, "size", {100, 100}));
    rt.SetAnchoredPosition(Vec(node, "position", {0, 0}));
    if (auto components = node.Get("components")) {
      components->ForEachElement([&](std::size_t, const Json::Node& c) { AddComponent(o, c); });
    }
    if (auto children = node.Get("children")) {
      children->ForEachElement([&](std::size_t, const Json::Node& c) { Build(runtime, c, o); });
    }
    // Set last, so components and children are added before "active": false takes effect.
    o.SetActive(Flag(node, "active", true));
  } catch (...) {
    // A failing child destroys its own object and rethrows; each enclosing Build then does the
    // same up to the root, and the caller gets the original error.
    runtime.DestroyNow(o);
    throw;
  }
  return o;
}

}  // namespace

void RegisterObjectTreeComponent(std::string type, ObjectTreeComponent build) {
  Registered()[std::move(type)] = std::move(build);
}

// Parsing ends before the first object is created, so text that is not JSON leaves the scene
// untouched. The document is a named local because it has to outlive the build that reads it.
SceneObject& BuildObjectTree(Runtime& runtime, std::string_view json, std::string_view source, SceneObject& parent) {
  Json::Document document = Json::Parse(json, source);
  return Build(runtime, Json::Node(document, source), parent);
}

}  // namespace Engine::UI
