/*
 * Keeps an ordered list of nodes, stacks them inside the scrolled container and recycles those
 * that leave. A script takes a node from dequeueItem, passes it to an insert method and then calls
 * reloadData; inserting alone neither parents nor positions it. limitNum steers both ends: above
 * 0, leaving nodes wait hidden in freeDic and dequeueItem looks there first; otherwise they are
 * destroyed and dequeueItem makes a new copy. Nodes are held by handle, so layout and scrolling
 * pass over entries whose object is gone.
 */
#include "ui/list/LListView.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Pax {

using Engine::SceneObject;
using Engine::UI::RectOf;

namespace {
std::string TemplatePath(int id) { return "container/cell_tpl" + std::to_string(id); }
}  // namespace

// The template id is the pool key, so a pooled node comes back only for a request with the same
// id.
void LListView::pushFreePool(const LListNode& node) {
  freeDic[node.tpl_id].push_back(node);
  if (SceneObject* o = node.obj.Get()) o->SetActive(false);
}

LListNode LListView::popFreePool(int id) {
  auto it = freeDic.find(id);
  // Takes the node that has waited longest. An entry whose object no longer exists is discarded
  // and the next one tried; an exhausted pool gives an empty node, which dequeueItem answers with
  // a fresh copy.
  while (it != freeDic.end() && !it->second.empty()) {
    LListNode node = it->second.front();
    it->second.erase(it->second.begin());
    if (SceneObject* o = node.obj.Get()) {
      o->SetActive(true);
      return node;
    }
  }
  return {};
}

void LListView::Drop(const LListNode& node) {
  if (limitNum > 0) {
    pushFreePool(node);
  } else if (SceneObject* o = node.obj.Get()) {
    runtime().Destroy(*o);
  }
}

SceneObject* LListView::dequeueItem(int id) {
  if (limitNum > 0) {
    LListNode node = popFreePool(id);
    if (SceneObject* o = node.obj.Get()) return o;
  }
  SceneObject* tpl = id >= 0 && id <= 9 ? sceneObject().FindChild(TemplatePath(id)) : nullptr;
  if (!tpl) {
    Engine::Log::Warning("LListView " + sceneObject().Name() + ": no template " + TemplatePath(id));
    return nullptr;
  }
  SceneObject& copy = runtime().Instantiate(*tpl, tpl->Parent());
  // reloadData hides the templates, so the copy is switched on here instead of relying on the
  // template's state.
  copy.SetActive(true);
  return &copy;
}

void LListView::insertNodeAtLast(SceneObject* node, int tpl_id) {
  if (!node) return;
  nodeList.push_back({*node, tpl_id});
  checkRecycleItem();
}

void LListView::insertNodeAtFront(SceneObject* node, int tpl_id) {
  if (!node) return;
  nodeList.insert(nodeList.begin(), LListNode{*node, tpl_id});
  checkRecycleItem();
}

void LListView::insertNode(SceneObject* node, int tpl_id, int idx) {
  if (!node) return;
  if (idx < 0) {
    Engine::Log::Warning("LListView " + sceneObject().Name() + ": insertNode at " + std::to_string(idx) +
                         ", before the first node");
    return;
  }
  // An index at or past the end appends: with 3 nodes, 3 and 10 both give the last place.
  if (static_cast<std::size_t>(idx) >= nodeList.size()) {
    insertNodeAtLast(node, tpl_id);
    return;
  }
  nodeList.insert(nodeList.begin() + idx, LListNode{*node, tpl_id});
  checkRecycleItem();
}

// Runs after each insertion. Nodes leave from the front until the limit holds, so with a limit of
// 3 a fourth node appended at the end pushes out node 0 and the remaining indexes shift down by
// one.
void LListView::checkRecycleItem() {
  if (limitNum <= 0) return;
  while (static_cast<int>(nodeList.size()) > limitNum) {
    LListNode node = nodeList.front();
    nodeList.erase(nodeList.begin());
    pushFreePool(node);
  }
}

void LListView::removeNodeAtIndex(int idx) {
  if (nodeList.empty()) return;
  if (idx < 0 || static_cast<std::size_t>(idx) >= nodeList.size()) {
    Engine::Log::Warning("LListView " + sceneObject().Name() + ": removeNodeAtIndex " + std::to_string(idx) +
                         " is outside the " + std::to_string(nodeList.size()) + " nodes");
    return;
  }
  // Copied before the erase, which would invalidate a reference into the vector.
  LListNode node = nodeList[static_cast<std::size_t>(idx)];
  nodeList.erase(nodeList.begin() + idx);
  Drop(node);
}

void LListView::removeFrontNode() { removeNodeAtIndex(0); }

void LListView::removeLastNode() {
  if (!nodeList.empty()) removeNodeAtIndex(static_cast<int>(nodeList.size()) - 1);
}

void LListView::removeNode(SceneObject* node) {
  if (!node) return;
  int idx = getIndexByObject(node);
  if (idx >= 0) {
    // A node outside the list is destroyed only when there is no limit. With a limit it may be
    // waiting in freeDic, so it is left alone.
    removeNodeAtIndex(idx);
  } else if (limitNum <= 0) {
    runtime().Destroy(*node);
  }
}

void LListView::removeAllNodes() {
  std::vector<LListNode> nodes;
  // The swap empties nodeList before the first node is pooled or destroyed.
  nodes.swap(nodeList);
  for (const LListNode& node : nodes) Drop(node);
}

SceneObject* LListView::getNodeAtIndex(int idx) const {
  if (idx < 0 || static_cast<std::size_t>(idx) >= nodeList.size()) return nullptr;
  return nodeList[static_cast<std::size_t>(idx)].obj.Get();
}

int LListView::getIndexByObject(const SceneObject* node) const {
  for (std::size_t i = 0; i < nodeList.size(); ++i) {
    if (nodeList[i].obj.Get() == node) return static_cast<int>(i);
  }
  return -1;
}

void LListView::updateNodesPosition() {
  if (nodeList.empty()) return;
  SceneObject* container = Container();
  if (!container) return;
  _layoutIndexSize = 0;
  if (direction == ScrollDirection::HORIZONTAL) {
    for (const LListNode& node : nodeList) {
      SceneObject* o = node.obj.Get();
      if (!o) continue;
      Engine::UI::RectTransform& rt = RectOf(*o);
      rt.SetPivot(HorizontalNodeAnchorPoint);
      rt.SetParent(container, true);
      o->SetLocalScale({1, 1, 1});
      o->SetLocalPosition({_layoutIndexSize, 0, 0});
      _layoutIndexSize += rt.Size().x;
    }
  } else if (direction == ScrollDirection::VERTICAL) {
    // Heights are summed first because y runs upward from the container's bottom: the first node's
    // place depends on the total. With a view of 400 and nodes of 100 and 150, the sum is 250, a
    // starts at 400, and the nodes land at y 300 and 150, leaving the spare room below them.
    for (const LListNode& node : nodeList) {
      if (SceneObject* o = node.obj.Get()) _layoutIndexSize += RectOf(*o).Size().y;
    }
    float a = std::max(ViewSize().y, _layoutIndexSize);
    setContainerSize({ViewSize().x, a});
    for (const LListNode& node : nodeList) {
      SceneObject* o = node.obj.Get();
      if (!o) continue;
      Engine::UI::RectTransform& rt = RectOf(*o);
      rt.SetPivot(VerticalNodeAnchorPoint);
      rt.SetParent(container, true);
      o->SetLocalScale({1, 1, 1});
      a -= rt.Size().y;
      o->SetLocalPosition({0, a, 0});
    }
  }
}

void LListView::reloadData() {
  if (direction == ScrollDirection::VERTICAL) {
    // Content grows at the bottom while offsets count from there, so the offset moves down by the
    // growth to keep the same distance from the top. In a view of 400, a container going from 400
    // to 650 turns offset 0 into -250, still the top. The old size must be read before the layout
    // changes it.
    float before = ContainerSize().y;
    updateNodesPosition();
    float growth = ContainerSize().y - before;
    setContentOffset(getContentOffset() - Vector2{0, growth});
  } else {
    updateNodesPosition();
  }
  for (int id = 0; id <= 9; ++id) {
    if (SceneObject* tpl = sceneObject().FindChild(TemplatePath(id))) tpl->SetActive(false);
  }
  relocateContainer();
}

void LListView::scrollToCell(SceneObject* node, float duration) {
  if (!node) return;
  Engine::Vector3 at = node->LocalPosition();
  Vector2 target;
  if (direction == ScrollDirection::VERTICAL) {
    // Brings the node's pivot, by default its bottom edge, to the view's bottom. With bounceable
    // set the target is then clamped: for a view of 400 and a container of 650, a node at y 300
    // asks for -300 and gets -250.
    target = {0, -at.y};
  } else if (direction == ScrollDirection::HORIZONTAL) {
    target = {-at.x, 0};
  } else {
    target = {at.x, at.y};
  }
  setContentOffsetInDuration(target, duration);
}

void LListView::onScrolling() {
  LScrollView::onScrolling();
  // The margin scales with screen height: 300 at 720, 450 at 1080.
  float m = static_cast<float>(runtime().screen().Height()) / 720.0f * 300.0f;
  float y0 = sceneObject().Position().y;
  float h = RectOf(sceneObject()).Size().y;
  for (const LListNode& node : nodeList) {
    SceneObject* o = node.obj.Get();
    if (!o) continue;
    float y = o->Position().y;
    bool visible = !(y < y0 - m || y > y0 + h + m);
    // Switches the object only when its state differs, as this runs on each scroll step.
    if (o->ActiveSelf() != visible) o->SetActive(visible);
  }
}

}  // namespace Pax
