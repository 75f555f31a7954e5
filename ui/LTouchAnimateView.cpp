/*
 * Takes the pointer data the input module holds and, when the pointer went down in this very
 * frame, turns its screen position into a local point of the image and raises that through
 * onClickHandler.
 */
#include "ui/LTouchAnimateView.h"

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectTransform.h"

namespace Pax {

void LTouchAnimateView::OnLateFrame() {
  auto* system = Engine::UI::EventSystem::current();
  auto* module = system ? dynamic_cast<Engine::UI::StandaloneInputModule*>(system->currentInputModule()) : nullptr;
  if (!module) return;
  Engine::UI::PointerEventData* data = module->GetPointerData(0);
  if (!data) data = module->GetPointerData(-1);
  double now = runtime().time().UnscaledTimeSinceStart();
  // Exact equality relies on a press being stamped with the frame's unscaled time: one at 2.50
  // matches while now is 2.50 and fails a frame later.
  if (!data || data->clickTime != now || data->clickCount == 0) return;  // no press this frame
  Engine::SceneObject* layer = runtime().Find(kLayerPath);
  Engine::SceneObject* image = runtime().Find(kImagePath);
  if (!layer || !image) return;
  Engine::UI::Canvas* canvas = layer->GetComponent<Engine::UI::Canvas>();
  const Engine::UI::UICamera* camera = canvas ? canvas->worldCamera.Get() : nullptr;
  Engine::UI::Vector2 local;
  if (Engine::UI::RectOf(*image).ScreenPointToLocalPoint(data->position, camera, local)) onClickHandler.Raise(local);
}

}  // namespace Pax
