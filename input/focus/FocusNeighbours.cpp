// The neighbour computation of a focus window: custom neighbours first, else the nearest usable
// item per direction by world rectangles, overlapping candidates first.
#include <cmath>

#include "input/focus/JoystickControlUI.h"

namespace Game {

using namespace Engine::UI;

namespace {

// Measures in units of the candidate's length: r[0] is the overlap, negative across a gap, r[1]
// how far the item starts after the candidate, at least 0, r[2] how far the candidate runs past
// the item's end. Item 0 to 10 against candidate 5 to 25 gives 0.25, 0 and 0.75.
void Ratios(float min1, float max1, float min2, float max2, std::array<float, 3>& r) {
  float w = max2 - min2;
  r[0] = (std::min(max1, max2) - std::max(min1, min2)) / w;
  r[1] = (std::max(min1, min2) - min2) / w;
  r[2] = (max2 - max1) / w;
}

struct Slot {
  const CacheData* candidate = nullptr;
  float distance = CacheData::kFarDistance;
  std::array<float, 3> ratio{};
  // Once the held candidate overlaps, only overlapping ones compete. A replacement must also be
  // strictly nearer, so at equal distance the one offered first stays.
  void Offer(const CacheData& b, float d, const std::array<float, 3>& r) {
    bool competes = ratio[0] > 0 ? r[0] > 0 : (r[0] > 0 || r[1] > 0 || r[2] > 0);
    if (!competes || !(d < distance)) return;
    candidate = &b;
    distance = d;
    ratio = r;
  }
};

float Sq(float dx, float dy) { return dx * dx + dy * dy; }

}  // namespace

// The first loop gives live items their custom links; the second fills only the directions left
// empty, so a custom link wins over geometry.
void JoystickControlUI::Refresh() {
  // Reset, and purge what is gone.
  std::erase_if(dic, [](const Entry& e) { return !e.key; });
  for (Entry& e : dic) {
    Selectable* s = e.data.selectable.Get();
    if (!s) continue;
    Navigation n;
    n.mode = Navigation::Mode::None;
    n.selectOnUp = e.data.GetCustomNavigation(FocusDirection::Up);
    n.selectOnDown = e.data.GetCustomNavigation(FocusDirection::Down);
    n.selectOnLeft = e.data.GetCustomNavigation(FocusDirection::Left);
    n.selectOnRight = e.data.GetCustomNavigation(FocusDirection::Right);
    s->navigation = n;
  }
  // The rectangles of the items taking part, read once per rebuild.
  struct Item {
    CacheData* data;
    FocusRect rect;
  };
  std::vector<Item> items;
  items.reserve(dic.size());
  for (Entry& e : dic) {
    if (!e.data.IsActive()) continue;
    // An inner window without active items is no target: a move into it would find nothing to
    // select.
    if (auto* inner = e.key->GetComponent<JoystickControlUI>(); inner && inner->selectableActiveCount == 0) continue;
    items.push_back({&e.data, WorldRectOf(*e.data.rectTransform)});
  }
  for (const Item& a : items) {
    Selectable& sa = *a.data->selectable;
    Navigation n = sa.navigation;
    const FocusRect& ra = a.rect;
    Slot up, down, left, right;
    for (const Item& b : items) {
      if (b.data->rectTransform == a.data->rectTransform) continue;
      const FocusRect& rb = b.rect;
      std::array<float, 3> r{};
      // The centre must be higher by more than a tenth of the item's height: with height 40 and
      // centre 100 it has to pass 104. Slightly uneven rows thus do not count as above.
      if (!n.selectOnUp && rb.cy() > ra.cy() + 0.1f * ra.h) {
        Ratios(ra.x, ra.x + ra.w, rb.x, rb.x + rb.w, r);
        up.Offer(*b.data, Sq(ra.cx() - rb.cx(), ra.y + ra.h - rb.y), r);
      }
      if (!n.selectOnDown && rb.cy() < ra.cy() - 0.1f * ra.h) {
        Ratios(ra.x, ra.x + ra.w, rb.x, rb.x + rb.w, r);
        down.Offer(*b.data, Sq(ra.cx() - rb.cx(), ra.y - (rb.y + rb.h)), r);
      }
      if (!n.selectOnLeft && rb.cx() < ra.cx() - 0.1f * ra.w) {
        Ratios(ra.y, ra.y + ra.h, rb.y, rb.y + rb.h, r);
        left.Offer(*b.data, Sq(ra.x - (rb.x + rb.w), ra.cy() - rb.cy()), r);
      }
      if (!n.selectOnRight && rb.cx() > ra.cx() + 0.1f * ra.w) {
        Ratios(ra.y, ra.y + ra.h, rb.y, rb.y + rb.h, r);
        right.Offer(*b.data, Sq(ra.x + ra.w - rb.x, ra.cy() - rb.cy()), r);
      }
    }
    // A direction with neither custom link nor candidate stays null, which EndMove takes as the
    // edge of an inner window.
    n.mode = Navigation::Mode::Explicit;
    if (up.candidate) n.selectOnUp = up.candidate->selectable;
    if (down.candidate) n.selectOnDown = down.candidate->selectable;
    if (left.candidate) n.selectOnLeft = left.candidate->selectable;
    if (right.candidate) n.selectOnRight = right.candidate->selectable;
    sa.navigation = n;
  }
}

}  // namespace Game
