#pragma once
// The focus window's record of one focusable item, and the hand-set neighbours an item may carry.
//
// Every reference is a weak handle: an item destroyed since the record was made reads as null and
// the record is then never usable.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Game {

class CustomNavigation;

enum class FocusDirection { Left = 0, Up = 1, Right = 2, Down = 3 };

// A world rectangle of an item: its size times the absolute world scale, placed by the pivot; a
// side of zero (at most 0.000001) becomes 0.01, keeping the origin.
struct FocusRect {
  float x = 0, y = 0, w = 0, h = 0;
  float cx() const { return x + w / 2; }
  float cy() const { return y + h / 2; }
};
FocusRect WorldRectOf(const Engine::UI::RectTransform& rt);

struct CacheData {
  static constexpr float kFarDistance = 1000000;

  CacheData() = default;
  CacheData(Engine::UI::Selectable* selectable, Engine::UI::RectTransform* rectTransform);

  Engine::Handle<Engine::UI::Selectable> selectable;
  Engine::Handle<Engine::UI::RectTransform> rectTransform;
  Engine::Handle<CustomNavigation> customNavigation;
  float distance = kFarDistance;
  std::array<float, 3> ratio{};
  // "Button", "Slider", "Toggle", "Dropdown", "InputField", "ScrollRect" or empty.
  std::string type;

  // Usable for navigation: a known kind, live, active, enabled, interactable where that matters,
  // and not taken out by its custom navigation.
  bool IsActive() const;
  // The configured neighbour of that direction when it is usable, else null.
  Engine::UI::Selectable* GetCustomNavigation(FocusDirection direction) const;
};

// Hand-set neighbours of an item; isNavigation false takes the item out of navigation.
class CustomNavigation : public Engine::Component {
 public:
  bool isNavigation = true;
  Engine::Handle<Engine::UI::Selectable> up, down, left, right;

  // A fresh record of the configured neighbour, made at each read; the default record without one.
  const CacheData& cdup() { return Remake(m_cdup, up); }
  const CacheData& cddown() { return Remake(m_cddown, down); }
  const CacheData& cdleft() { return Remake(m_cdleft, left); }
  const CacheData& cdright() { return Remake(m_cdright, right); }

 private:
  static const CacheData& Remake(CacheData& record, const Engine::Handle<Engine::UI::Selectable>& to);
  CacheData m_cdup, m_cddown, m_cdleft, m_cdright;
};

}  // namespace Game
