/*
 * Forces a layout rebuild and then reads the requested size axis by axis, keeping the rect and the
 * fitter it looked up for later calls.
 */
#include "ui/layout/KContentImmediate.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Pax {

Engine::UI::Vector2 KContentImmediate::GetPreferredSize() {
  using Engine::UI::ContentSizeFitter;
  if (!m_Rect) m_Rect = Engine::UI::RectOf(sceneObject());
  if (!m_SizeFitter) m_SizeFitter = sceneObject().GetComponent<ContentSizeFitter>();
  // Comes before the size reads below, so that they reflect changes made since the last layout
  // pass.
  Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*m_Rect);
  const ContentSizeFitter* fitter = m_SizeFitter.Get();
  auto size = [&](int axis, ContentSizeFitter::FitMode mode) {
    return fitter && mode == ContentSizeFitter::FitMode::MinSize
               ? Engine::UI::LayoutUtility::GetMinSize(sceneObject(), axis)
               : Engine::UI::LayoutUtility::GetPreferredSize(sceneObject(), axis);
  };
  // Axis 0 is the width and axis 1 the height; a missing fitter counts as Unconstrained on both.
  return {size(0, fitter ? fitter->horizontalFit : ContentSizeFitter::FitMode::Unconstrained),
          size(1, fitter ? fitter->verticalFit : ContentSizeFitter::FitMode::Unconstrained)};
}

}  // namespace Pax
