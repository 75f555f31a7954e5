#pragma once
// A template: an object tree kept as data, made into scene objects by Runtime::Instantiate.
//
//   {"name": "uilaunch", "active": true, "tag": "Untagged", "layer": 5,
//    "components": [{"type": "Label", "fields": {"text": "..."}}],
//    "children": [{"name": "ContentRoot", "children": [...]}]}
//
// Components are named by their registered type name (ComponentRegistry); a component's fields
// are handed, as JSON, to the function registered for its type, which adds the component and sets
// them. A type nobody registered is skipped with a warning when the template is instantiated.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/packs/Asset.h"
#include "json/Json.h"

namespace Engine {
class SceneObject;
}

namespace Engine::Packs {

class TemplateAsset final : public Asset {
 public:
  struct ComponentData {
    std::string type;
    std::string fields;  // a JSON object
  };
  struct Node {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    std::vector<ComponentData> components;
    std::vector<Node> children;
  };

  TemplateAsset(std::string name, Node root) : Asset(std::move(name), AssetType::Template), root_(std::move(root)) {}
  const Node& root() const { return root_; }
  // The node at "a/b" below the root (first of each name), or null.
  const Node* FindNode(std::string_view path) const;

  // PackError for malformed JSON, a node without a name, a layer outside 0 to 31, or more than
  // kMaxNodes objects.
  static constexpr std::size_t kMaxNodes = 100000;
  static std::shared_ptr<TemplateAsset> Parse(std::string name, std::string_view json);

 private:
  Node root_;
};

class ComponentRegistry {
 public:
  using Factory = std::function<void(SceneObject& object, const Json::Node& fields)>;
  // Replaces an earlier registration of the same name.
  static void Register(std::string typeName, Factory factory);
  static void Unregister(std::string_view typeName);
  static const Factory* Find(std::string_view typeName);
};

}  // namespace Engine::Packs
