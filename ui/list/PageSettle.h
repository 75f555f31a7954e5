#pragma once
// What the page views share: page positions from 0 to 1, the nearest page to a position, the
// settle glide towards a page and the scale of a page by its distance from the view.
#include <functional>
#include <vector>

#include "app/events/Callback.h"

namespace Pax {

// Callbacks with several functions; removing one removes an equal one (see App::Callback).
template <class... Args>
class CallbackList {
 public:
  void Add(App::Callback<Args...> cb) {
    if (cb) calls_.push_back(std::move(cb));
  }
  void Remove(const App::Callback<Args...>& cb) {
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (*it == cb) {
        calls_.erase(it);
        return;
      }
    }
  }
  void Clear() { calls_.clear(); }
  bool Empty() const { return calls_.empty(); }
  std::size_t Count() const { return calls_.size(); }
  void operator()(Args... args) const {
    std::vector<App::Callback<Args...>> calls = calls_;  // a call may add or remove
    for (const auto& call : calls) call(args...);
  }

 private:
  std::vector<App::Callback<Args...>> calls_;
};

struct PageSettle {
  float smooting = 4;
  float sensitivity = 0;
  bool isPageScale = false;
  float pageScale = 0.8f;
  float scaleLerp = 0;
  float interval = 1;
  float targethorizontal = 0;
  float startTime = 0;
  float startDragHorizontal = 0;
  bool isDrag = false;
  bool stopMove = true;
  std::vector<float> posList;

  // Sets interval and scaleLerp from the first two positions.
  void UpdateInterval();
  // Aims at page `index`; false (with the warning "页码不存在") when there is no such page.
  bool Target(int index);
  // Starts the settle glide towards the target.
  void Begin() {
    isDrag = false;
    startTime = 0;
    stopMove = false;
  }
  bool Gliding() const { return !isDrag && !stopMove; }
  // The index in posList nearest to the projected position (lower index on a tie); -1 when empty.
  int GetIndex(float current) const;
  // One step of the settle glide: the new position.
  float Settle(float current, float dt);
  // The scale of a page at position `page` with the view at `current`.
  float ScaleFor(float page, float current) const;
};

}  // namespace Pax
