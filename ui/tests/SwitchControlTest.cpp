// The switch visuals flip with clicks on their button; the invisible raycast target is hit but has
// no mesh.
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/tests/UITest.h"
#include "ui/Empty4Raycast.h"
#include "ui/SwitchControl.h"

namespace UITests {
namespace {

class SwitchControlTest : public UITest {};

TEST_F(SwitchControlTest, StartsOnAndEachClickFlipsThumbAndSprites) {
  auto& button = Target("Switch", nullptr);
  button.sceneObject().AddComponent<Button>();
  auto& thumb = Ui("Thumb", &button.sceneObject(), {}, {40, 20});
  auto& on = Ui("On", &button.sceneObject());
  auto& off = Ui("Off", &button.sceneObject());
  auto& sw = button.sceneObject().AddComponent<SwitchControl>();
  sw.thumbSprite = thumb;
  sw.onSprite = on;
  sw.offSprite = off;
  // After the first frame the starting state is visible: on, with the thumb 20 to the right, half
  // its width of 40.
  Frame();
  EXPECT_TRUE(sw.m_isOn);
  EXPECT_FLOAT_EQ(thumb.LocalPosition().x, 20);
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());
  pointers_.Press(-1, Screen({0, 0}), false);
  Frame();
  pointers_.Release(-1);
  Frame();
  EXPECT_FALSE(sw.m_isOn);
  EXPECT_FLOAT_EQ(thumb.LocalPosition().x, -20);
  EXPECT_FALSE(on.ActiveSelf());
  EXPECT_TRUE(off.ActiveSelf());
  sw.onSprite = nullptr;  // an unset part is skipped
  // SetIsOn moves the thumb and switches the sprites within the call; no frame runs before the
  // checks.
  sw.SetIsOn(true);
  EXPECT_FLOAT_EQ(thumb.LocalPosition().x, 20);
  EXPECT_FALSE(off.ActiveSelf());
}

TEST_F(SwitchControlTest, EmptyRaycastTargetIsHitWithoutAMesh) {
  auto& empty = Target<Empty4Raycast>("Empty", nullptr);
  // The list starts with three vertices so that the check can tell emptying it from leaving it
  // alone.
  std::vector<UIVertex> mesh(3);
  empty.PopulateMesh(mesh);
  EXPECT_TRUE(mesh.empty());
  PointerEventData data(events_);
  data.position = Screen({10, 10});
  std::vector<RaycastResult> hits;
  // The raycast is asked for directly, without a press. Exactly one hit shows that having no mesh
  // does not keep the target from being found.
  events_->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject.Get(), &empty.sceneObject());
}

}  // namespace
}  // namespace UITests
