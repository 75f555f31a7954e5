#pragma once
// A scroll view of node objects of varying size stacked top to bottom (or left to right), each
// made from one of the templates "container/cell_tpl0" to "container/cell_tpl9". The scripts ask
// for a node, fill it, insert it and call reloadData to lay the nodes out. With limitNum above 0
// the oldest nodes are dropped from the front past the limit, into a pool per template. Nodes far
// outside the view (300 units on a 720-high screen, in proportion on others) are hidden.
// Indexes from the scripts outside the list are refused with a warning.
#include <map>
#include <vector>

#include "ui/list/LScrollView.h"

namespace Pax {

struct LListNode {
  Engine::Handle<Engine::SceneObject> obj;
  int tpl_id = 0;
};

class LListView : public LScrollView {
 public:
  static inline Vector2 HorizontalNodeAnchorPoint{0, 0};
  static inline Vector2 VerticalNodeAnchorPoint{0, 0};

  int limitNum = 0;
  float _layoutIndexSize = 0;
  std::vector<LListNode> nodeList;
  std::map<int, std::vector<LListNode>> freeDic;

  LListView() { direction = ScrollDirection::VERTICAL; }

  // A node of template `id`, shown, not yet in the list; null (with a warning) without that template.
  Engine::SceneObject* dequeueItem(int id);
  void insertNodeAtLast(Engine::SceneObject* node, int tpl_id);
  void insertNodeAtFront(Engine::SceneObject* node, int tpl_id);
  void insertNode(Engine::SceneObject* node, int tpl_id, int idx);
  void removeNodeAtIndex(int idx);
  void removeFrontNode();
  void removeLastNode();
  void removeNode(Engine::SceneObject* node);
  void removeAllNodes();
  Engine::SceneObject* getNodeAtIndex(int idx) const;
  int getIndexByObject(const Engine::SceneObject* node) const;
  void reloadData();
  void scrollToCell(Engine::SceneObject* node, float duration);

  void onScrolling() override;

 protected:
  void updateNodesPosition();
  void checkRecycleItem();

 private:
  void pushFreePool(const LListNode& node);
  LListNode popFreePool(int id);
  void Drop(const LListNode& node);  // pooled with a limit, else destroyed
};

}  // namespace Pax
