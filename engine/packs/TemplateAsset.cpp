/*
 * Parses template JSON into a tree of plain nodes and, separately, builds scene objects from such
 * a tree. TemplateAsset::Parse runs ReadNode over the document; Runtime::Instantiate makes the
 * root object and lets Build fill it, looking up a factory for each component. Component types are
 * thus resolved at instantiation, so factories must be registered before Instantiate but not
 * before Parse.
 */
#include "engine/packs/TemplateAsset.h"

#include <map>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/packs/PackFormat.h"

namespace Engine::Packs {

namespace {

// A function-local static exists from its first use, so types can be registered even during static
// initialisation. std::less<> allows lookups by string_view without making a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
  return factories;
}

// count is shared by the whole recursion, so the limit covers the entire tree and not one branch.
TemplateAsset::Node ReadNode(const Json::Node& json, std::size_t& count) {
  if (++count > TemplateAsset::kMaxNodes) json.Fail("more than " + std::to_string(TemplateAsset::kMaxNodes) + " objects");
  TemplateAsset::Node node;
  node.name = std::string(json.RequireString("name"));
  node.tag = std::string(json.StringOr("tag", "Untagged"));
  node.layer = json.IntOr("layer", 0);
  if (node.layer < 0 || node.layer > 31) json.FailMember("layer", "expected a layer from 0 to 31");
  if (auto active = json.Get("active")) node.active = active->Bool();
  if (auto components = json.Get("components")) {
    components->ForEachElement([&](std::size_t, const Json::Node& c) {
      TemplateAsset::ComponentData data;
      data.type = std::string(c.RequireString("type"));
      if (auto fields = c.Get("fields")) {
        if (!fields->IsObject()) c.FailMember("fields", "expected an object");
        // Kept as text, so the node does not depend on the parsed document, which is gone when
        // Parse returns. Build parses it again for each object it makes.
        data.fields = Json::Write(fields->value());
      } else {
        data.fields = "{}";
      }
      node.components.push_back(std::move(data));
    });
  }
  if (auto children = json.Get("children")) {
    children->ForEachElement([&](std::size_t, const Json::Node& c) { node.children.push_back(ReadNode(c, count)); });
  }
  return node;
}

// Expects object to be created and inactive already; the caller sets its active state afterwards.
// An object's own components are added before its children are made.
void Build(Runtime& runtime, const TemplateAsset::Node& node, SceneObject& object, const std::string& templateName) {
  object.SetTag(node.tag);
  object.SetLayer(node.layer);
  for (const auto& c : node.components) {
    const ComponentRegistry::Factory* factory = ComponentRegistry::Find(c.type);
    if (!factory) {
      Log::Warning("template " + templateName + ": no component type \"" + c.type + "\" is registered; skipped");
      continue;
    }
    const auto doc = Json::Parse(c.fields, templateName);
    (*factory)(object, Json::Node(doc, templateName));
  }
  for (const auto& child : node.children) {
    SceneObject& made = runtime.CreateObject(child.name);
    // Switched off before it joins the tree and given its own flag only after its subtree is
    // built. The root is still inactive at that point, since Instantiate sets its flag last.
    made.SetActive(false);
    made.SetParent(&object, false);
    Build(runtime, child, made, templateName);
    made.SetActive(child.active);
  }
}

}  // namespace

// An empty path gives the root, and "a/" the same node as "a". The walk never backs up: if the
// first "a" has no child "b", "a/b" gives null even when a second "a" has one. The result points
// into root_, so it lives no longer than the asset.
const TemplateAsset::Node* TemplateAsset::FindNode(std::string_view path) const {
  const Node* node = &root_;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& c : node->children) {
      if (c.name == part) {
        next = &c;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node;
}

std::shared_ptr<TemplateAsset> TemplateAsset::Parse(std::string name, std::string_view json) {
  try {
    const auto doc = Json::Parse(json, name);
    // Starts at 0 because ReadNode counts the root as well.
    std::size_t count = 0;
    Node root = ReadNode(Json::Node(doc, name), count);
    return std::make_shared<TemplateAsset>(std::move(name), std::move(root));
  } catch (const Json::Error& e) {
    // JSON errors are turned into PackError here, so bad template text reaches callers as the same
    // type as other bad pack content.
    throw PackError(e.what());
  }
}

void ComponentRegistry::Register(std::string typeName, Factory factory) {
  Factories()[std::move(typeName)] = std::move(factory);
}

void ComponentRegistry::Unregister(std::string_view typeName) {
  auto& f = Factories();
  if (auto it = f.find(typeName); it != f.end()) f.erase(it);
}

// The pointer leads into the map. Registering other types leaves it valid, since map nodes do not
// move; registering the same name again changes the factory behind it, and unregistering that name
// leaves it dangling.
const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) {
  auto& f = Factories();
  auto it = f.find(typeName);
  return it == f.end() ? nullptr : &it->second;
}

}  // namespace Engine::Packs

namespace Engine {

// Built inactive, so that every component gets its hooks once the whole tree is made, in tree order.
SceneObject& Runtime::Instantiate(const Packs::TemplateAsset& original, SceneObject* parent) {
  const auto& node = original.root();
  // The name comes from the root node and not from the asset, and only the root gets the suffix: a
  // root "uilaunch" becomes "uilaunch(Clone)" while its children keep their names.
  SceneObject& root = CreateObject(node.name + "(Clone)");
  root.SetActive(false);
  if (parent) root.SetParent(parent, false);
  Packs::Build(*this, node, root, original.name());
  root.SetActive(node.active);
  return root;
}

}  // namespace Engine
