#include "ui/list/LExpandListView.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Pax {

using Engine::SceneObject;
using Engine::UI::RectOf;

// ---- LExpandNode ----

void LExpandNode::prepare(int itemNums) {
  removeAllItemNodes();
  SceneObject* t = tpl.Get();
  if (!t) {
    if (itemNums > 0) Engine::Log::Warning("LExpandNode " + Name() + ": no sub-item template");
    return;
  }
  for (int i = 0; i < itemNums; ++i) {
    SceneObject& item = runtime().Instantiate(*t);
    RectOf(item).SetParent(sceneObject().Parent(), true);
    items_.push_back(item);
  }
}

void LExpandNode::insertItemNodeAtLast(SceneObject* obj) {
  if (!obj) {
    Engine::Log::Warning("insert obj is null");
    return;
  }
  items_.push_back(*obj);
}

void LExpandNode::insertItemNodeAtFront(SceneObject* obj) {
  if (!obj) {
    Engine::Log::Warning("insert obj is null");
    return;
  }
  items_.insert(items_.begin(), *obj);
}

void LExpandNode::removeItemNode(SceneObject* obj) {
  if (!obj) {
    Engine::Log::Warning("remove obj is null");
    return;
  }
  if (items_.empty()) return;
  std::erase_if(items_, [obj](const Engine::Handle<SceneObject>& h) { return h.Get() == obj; });
  runtime().Destroy(*obj);
}

void LExpandNode::removeItemNodeAtIndex(int idx) {
  if (items_.empty()) return;
  if (idx < 0 || static_cast<std::size_t>(idx) >= items_.size()) {
    Engine::Log::Warning("LExpandNode " + Name() + ": removeItemNodeAtIndex " + std::to_string(idx) +
                         " is outside the " + std::to_string(items_.size()) + " items");
    return;
  }
  SceneObject* o = items_[static_cast<std::size_t>(idx)].Get();
  items_.erase(items_.begin() + idx);
  if (o) runtime().Destroy(*o);
}

SceneObject* LExpandNode::getItemNodeAtIndex(int idx) const {
  if (idx < 0 || static_cast<std::size_t>(idx) >= items_.size()) return nullptr;
  return items_[static_cast<std::size_t>(idx)].Get();
}

void LExpandNode::removeAllItemNodes() {
  for (auto& h : items_) {
    if (SceneObject* o = h.Get()) runtime().Destroy(*o);
  }
  items_.clear();
}

std::vector<SceneObject*> LExpandNode::getExpandableNodeItemList() const {
  std::vector<SceneObject*> list;
  for (const auto& h : items_) {
    if (SceneObject* o = h.Get()) list.push_back(o);
  }
  return list;
}

// ---- LExpandListView ----

void LExpandListView::prepare() {
  if (nodeNum <= 0) return;
  SceneObject* head = cell_tpl.Get();
  if (!head) head = sceneObject().FindChild("container/cell_tpl");
  SceneObject* sub = cell_sub_tpl.Get();
  if (!sub) sub = sceneObject().FindChild("container/cell_sub_tpl");
  if (!head) {
    Engine::Log::Warning("LExpandListView " + sceneObject().Name() + ": no header template");
    return;
  }
  head->SetActive(false);
  if (sub) sub->SetActive(false);
  SceneObject* container = Container();
  for (int i = 0; i < nodeNum; ++i) {
    SceneObject& copy = runtime().Instantiate(*head);
    copy.SetActive(true);
    RectOf(copy).SetParent(container, true);
    auto& node = copy.AddComponent<LExpandNode>();
    node.tpl = sub;
    node.prepare(nodeItemNum);
    insertExpandableNodeAtLast(&node);
  }
}

bool LExpandListView::InRange(int idx, const char* what) const {
  if (idx >= 0 && static_cast<std::size_t>(idx) < nodes_.size() && nodes_[static_cast<std::size_t>(idx)]) return true;
  Engine::Log::Warning("LExpandListView " + sceneObject().Name() + ": " + what + " " + std::to_string(idx) +
                       " is outside the " + std::to_string(nodes_.size()) + " nodes");
  return false;
}

void LExpandListView::expand(int idx) {
  if (InRange(idx, "expand")) nodes_[static_cast<std::size_t>(idx)]->setExpanded(true);
}

void LExpandListView::collapse(int idx) {
  if (InRange(idx, "collapse")) nodes_[static_cast<std::size_t>(idx)]->setExpanded(false);
}

void LExpandListView::insertExpandableNodeAtLast(LExpandNode* node) {
  if (!node) {
    Engine::Log::Warning("insert node is null");
    return;
  }
  nodes_.push_back(*node);
  RectOf(node->sceneObject()).SetParent(Container(), true);
}

void LExpandListView::insertExpandableNodeAtFront(LExpandNode* node) {
  if (!node) {
    Engine::Log::Warning("insert node is null");
    return;
  }
  nodes_.insert(nodes_.begin(), *node);
  RectOf(node->sceneObject()).SetParent(Container(), true);
}

void LExpandListView::removeExpandNode(LExpandNode* node) {
  if (!node) {
    Engine::Log::Warning("remove node is null");
    return;
  }
  std::erase_if(nodes_, [node](const Engine::Handle<LExpandNode>& h) { return h.Get() == node; });
}

void LExpandListView::removeExpandNodeAtIndex(int idx) {
  if (nodes_.empty()) return;
  if (!InRange(idx, "removeExpandNodeAtIndex")) return;
  LExpandNode* node = nodes_[static_cast<std::size_t>(idx)].Get();
  nodes_.erase(nodes_.begin() + idx);
  if (node) runtime().Destroy(node->sceneObject());
}

void LExpandListView::removeLastExpandNode() {
  if (!nodes_.empty()) removeExpandNodeAtIndex(static_cast<int>(nodes_.size()) - 1);
}

void LExpandListView::removeFrontExpandNode() {
  if (!nodes_.empty()) removeExpandNodeAtIndex(0);
}

void LExpandListView::removeAllExpandNodes() {
  for (auto& h : nodes_) {
    if (LExpandNode* n = h.Get()) runtime().Destroy(n->sceneObject());
  }
  nodes_.clear();
}

std::vector<LExpandNode*> LExpandListView::getExpandableNodes() const {
  std::vector<LExpandNode*> list;
  for (const auto& h : nodes_) {
    if (LExpandNode* n = h.Get()) list.push_back(n);
  }
  return list;
}

LExpandNode* LExpandListView::getExpandableNodeAtIndex(int idx) const {
  if (idx < 0 || static_cast<std::size_t>(idx) >= nodes_.size()) {
    Engine::Log::Warning("LExpandListView " + sceneObject().Name() + ": getExpandableNodeAtIndex " +
                         std::to_string(idx) + " is outside the nodes");
    return nullptr;
  }
  return nodes_[static_cast<std::size_t>(idx)].Get();
}

void LExpandListView::updateNodesPosition() {
  std::vector<LExpandNode*> nodes = getExpandableNodes();
  if (nodes.empty()) return;
  SceneObject* container = Container();
  if (!container) return;
  float total = 0;
  for (LExpandNode* node : nodes) {
    total += RectOf(node->sceneObject()).Size().y;
    for (SceneObject* item : node->getExpandableNodeItemList()) {
      item->SetActive(node->isExpanded());
      if (node->isExpanded()) total += RectOf(*item).Size().y;
    }
  }
  float a = std::max(total, ViewSize().y);
  setContainerSize({ViewSize().x, a});
  auto place = [&](SceneObject& o) {
    Engine::UI::RectTransform& rt = RectOf(o);
    rt.SetPivot({0, 0});
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetParent(container, true);
    a -= rt.Size().y;
    o.SetLocalPosition({0, a, 0});
    o.SetLocalScale({1, 1, 1});
  };
  for (LExpandNode* node : nodes) {
    place(node->sceneObject());
    if (!node->isExpanded()) continue;
    for (SceneObject* item : node->getExpandableNodeItemList()) place(*item);
  }
}

void LExpandListView::reloadData() {
  if (direction != ScrollDirection::VERTICAL) {
    Engine::Log::Warning("LExpandListView should be Vertical");
    return;
  }
  float before = ContainerSize().y;
  updateNodesPosition();
  float growth = ContainerSize().y - before;
  setContentOffset(getContentOffset() - Vector2{0, growth});
  relocateContainer();
}

}  // namespace Pax
