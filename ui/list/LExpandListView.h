#pragma once
// A vertical scroll view of expandable nodes: each node is a header object with sub-items shown
// below it while it is expanded. Expanding and collapsing change flags; reloadData lays the nodes
// out top to bottom. Nothing is recycled: removed nodes and items are destroyed. Indexes from the
// scripts outside the list are refused with a warning.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/list/LScrollView.h"

namespace Pax {

class LExpandNode : public Engine::Component {
 public:
  bool _expanded = false;
  int _idx = -1;
  Engine::Handle<Engine::SceneObject> tpl;

  void prepare(int itemNums);
  void insertItemNodeAtLast(Engine::SceneObject* obj);
  void insertItemNodeAtFront(Engine::SceneObject* obj);
  void removeItemNode(Engine::SceneObject* obj);
  void removeItemNodeAtIndex(int idx);
  Engine::SceneObject* getItemNodeAtIndex(int idx) const;
  void removeAllItemNodes();
  void setExpanded(bool expanded) { _expanded = expanded; }
  bool isExpanded() const { return _expanded; }
  std::vector<Engine::SceneObject*> getExpandableNodeItemList() const;

 private:
  std::vector<Engine::Handle<Engine::SceneObject>> items_;
};

class LExpandListView : public LScrollView {
 public:
  int nodeNum = 0;
  int nodeItemNum = 0;
  Engine::Handle<Engine::SceneObject> cell_tpl, cell_sub_tpl;

  LExpandListView() { direction = ScrollDirection::VERTICAL; }

  void prepare();
  void reloadData();
  void expand(int idx);
  void collapse(int idx);
  void insertExpandableNodeAtLast(LExpandNode* node);
  void insertExpandableNodeAtFront(LExpandNode* node);
  void removeExpandNode(LExpandNode* node);
  void removeExpandNodeAtIndex(int idx);
  void removeLastExpandNode();
  void removeFrontExpandNode();
  void removeAllExpandNodes();
  std::vector<LExpandNode*> getExpandableNodes() const;
  int getExpandableNodeCount() const { return static_cast<int>(nodes_.size()); }
  LExpandNode* getExpandableNodeAtIndex(int idx) const;
  void updateNodesPosition();

 private:
  bool InRange(int idx, const char* what) const;
  std::vector<Engine::Handle<LExpandNode>> nodes_;
};

}  // namespace Pax
