#pragma once
// The engine's scroll view with a flag that tells whether the player is dragging it, and the
// loading-indicator rects that screens keep for their scripts.
#include "engine/Handle.h"
#include "engine/ui/ScrollRect.h"

namespace Pax {

class UScrollRect : public Engine::UI::ScrollRect {
 public:
  enum class LoadType { Top = 1, Bottom = 2 };
  LoadType loadType = LoadType::Bottom;
  Engine::Handle<Engine::UI::RectTransform> loadingRefresh, loadingFail, loadingMaxTip;

  bool IsDrag() const { return isDrag_; }
  void OnBeginDrag(Engine::UI::PointerEventData& data) override {
    isDrag_ = true;
    ScrollRect::OnBeginDrag(data);
  }
  void OnEndDrag(Engine::UI::PointerEventData& data) override {
    isDrag_ = false;
    ScrollRect::OnEndDrag(data);
  }

 private:
  bool isDrag_ = false;
};

}  // namespace Pax
