/*
 * Builds a small UI scene and lets a test drive it with injected input. The constructor makes the
 * canvas and the event system; the test then calls Grid, sends input through inject(), and reads
 * the outcome from Selected and TakeJournal. The Spy on each button writes into one shared
 * journal, so entries from different buttons keep the order in which they arrived. At and ScreenOf
 * need Grid to have run first, because they index or divide by the column count it stores.
 */
#pragma once
// A runtime on the manual clock with a 1280x720 overlay canvas, an event system object, and a grid
// of buttons linked with explicit four-way neighbours. Each button notes what it receives
// ("<name> submit", "cancel", "down", "click <count>", "enter", "exit") in the journal.
#include <string>
#include <vector>

#include "engine/tests/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace InputTests {

using namespace Engine::UI;

class Spy : public Engine::Component,
            public ISubmitHandler,
            public ICancelHandler,
            public IPointerDownHandler,
            public IPointerClickHandler,
            public IPointerEnterHandler,
            public IPointerExitHandler {
 public:
  // Keeps the journal's address, not a copy, so the vector must outlive the component.
  explicit Spy(std::vector<std::string>& journal) : journal_(&journal) {}
  void OnSubmit(BaseEventData&) override { Note("submit"); }
  void OnCancel(BaseEventData&) override { Note("cancel"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerClick(PointerEventData& d) override { Note("click " + std::to_string(d.clickCount)); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }

 private:
  // The name is read when the event arrives, giving entries such as "r0c1 click 1".
  void Note(const std::string& what) { journal_->push_back(Name() + " " + what); }
  std::vector<std::string>* journal_;
};

class UiModuleTest : public EngineTests::EngineTest {
 protected:
  // The distance between button centres; the buttons are 10 smaller, which leaves a gap where a
  // pointer hits none of them.
  static constexpr float kCell = 100;

  UiModuleTest() {
    // ScreenOf has half of this size written into it as 640 and 360, so the two must change
    // together.
    runtime_.screen().SetResolution(1280, 720, false);
    runtime_.application().SetPlatform(Engine::Platform::Linux);
    canvasObject_ = &runtime_.CreateObject("Canvas");
    canvasObject_->AddComponent<Canvas>();
    eventObject_ = &runtime_.CreateObject("EventSystem");
    events_ = &eventObject_->AddComponent<EventSystem>();
  }

  // cols x rows buttons named "r<row>c<col>", row 0 at the top, centred on the screen; the
  // first-selected object is the first button.
  void Grid(int cols, int rows) {
    grid_.assign(static_cast<std::size_t>(cols * rows), nullptr);
    cols_ = cols;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        Engine::SceneObject& o = runtime_.CreateObject("r" + std::to_string(r) + "c" + std::to_string(c));
        RectTransform& rt = RectOf(o);
        rt.SetParent(canvasObject_, false);
        rt.SetSizeDelta({kCell - 10, kCell - 10});
        rt.SetAnchoredPosition(CellCentre(c, r, cols, rows));
        o.AddComponent<Image>();
        Button& b = o.AddComponent<Button>();
        o.AddComponent<Spy>(journal_);
        // Row-major order, the same formula as in At: with 6 columns, r1c2 is at index 8.
        grid_[static_cast<std::size_t>(r * cols + c)] = &b;
      }
    }
    // Linking needs a second pass, because the right and lower neighbours do not exist yet while a
    // button is being made, and At dereferences the slot.
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        Navigation& n = At(c, r).navigation;
        // The bounds tests leave the outward links of edge buttons unset, so the grid does not
        // wrap round.
        if (c > 0) n.selectOnLeft = At(c - 1, r);
        if (c + 1 < cols) n.selectOnRight = At(c + 1, r);
        if (r > 0) n.selectOnUp = At(c, r - 1);
        if (r + 1 < rows) n.selectOnDown = At(c, r + 1);
      }
    }
    // Needs at least one button, so cols and rows must both be 1 or more.
    events_->firstSelectedGameObject = grid_[0]->sceneObject();
  }
  // There is no range or null check: the cell must be inside the grid and its slot must still hold
  // a button.
  Button& At(int c, int r) { return *grid_[static_cast<std::size_t>(r * cols_ + c)]; }
  // The screen point at the centre of a button.
  Vector2 ScreenOf(int c, int r) {
    // The row count is not stored, so it is recovered from the grid: 24 buttons in 6 columns give
    // 4 rows.
    int rows = static_cast<int>(grid_.size()) / cols_;
    Vector2 p = CellCentre(c, r, cols_, rows);
    return {640 + p.x, 360 + p.y};
  }

  std::string Selected() const {
    Engine::SceneObject* s = events_->currentSelectedGameObject();
    return s ? s->Name() : "-";
  }
  Engine::InputInjector& inject() { return runtime_.input().Injector(); }
  // Empties the journal as it returns it, so each call yields just the entries since the one
  // before.
  std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }

  Engine::SceneObject* canvasObject_ = nullptr;
  Engine::SceneObject* eventObject_ = nullptr;
  EventSystem* events_ = nullptr;
  std::vector<Button*> grid_;
  int cols_ = 0;

 private:
  static Vector2 CellCentre(int c, int r, int cols, int rows) {
    // Dividing by 2.0f keeps the half cell of an even count. In a 6 by 4 grid, cell (0, 0) gets
    // (-250, 150), which ScreenOf turns into (390, 510). The row is subtracted because y grows
    // upwards.
    return {(static_cast<float>(c) - (cols - 1) / 2.0f) * kCell, ((rows - 1) / 2.0f - static_cast<float>(r)) * kCell};
  }
};

}  // namespace InputTests
