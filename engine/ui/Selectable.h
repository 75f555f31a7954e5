#pragma once
// Selectables: controls that the pointer presses and the navigation moves between.
//
// Navigation is explicit: each of the four neighbours is set by hand (a move event to the control
// selects that neighbour, when it is set and interactable). The transition is a colour tint of the
// target graphic by state.
#include "engine/Component.h"
#include "engine/ui/UnsharedEvent.h"
#include "engine/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

class Selectable;

struct Navigation {
  enum class Mode { None, Explicit };
  Mode mode = Mode::Explicit;
  Handle<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

struct ColorBlock {
  Color normalColor{1, 1, 1, 1}, highlightedColor{0.96f, 0.96f, 0.96f, 1}, pressedColor{0.78f, 0.78f, 0.78f, 1},
      selectedColor{0.96f, 0.96f, 0.96f, 1}, disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  Navigation navigation;
  ColorBlock colors;
  Handle<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable itself and through its canvas groups, and enabled.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;

  Selectable* FindSelectableOnUp() const { return Usable(navigation.selectOnUp); }
  Selectable* FindSelectableOnDown() const { return Usable(navigation.selectOnDown); }
  Selectable* FindSelectableOnLeft() const { return Usable(navigation.selectOnLeft); }
  Selectable* FindSelectableOnRight() const { return Usable(navigation.selectOnRight); }
  void Select();

  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;
  void OnMove(AxisEventData& data) override;
  void OnEnable() override { UpdateTransition(); }

 protected:
  void UpdateTransition();

 private:
  Selectable* Usable(const Handle<Selectable>& s) const;
  bool interactable_ = true, hovered_ = false, pressed_ = false, selected_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UnsharedEvent<> onClick;
  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Handle<Graphic> graphic;  // the check mark: shown while on
  Handle<ToggleGroup> group;
  UnsharedEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  bool isOn_ = true;
};

// At most one toggle of the group is on; with allowSwitchOff, none may be.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void NotifyToggleOn(Toggle& toggle);
  void Register(Toggle& toggle);
  bool AnyTogglesOn() const;

 private:
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace Engine::UI
