// Raycasts keep each target's bounds between calls: a change to anything the bounds were taken
// from is seen at the next raycast, and the bounds never reject what the exact test would hit.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/UICamera.h"
#include "engine/ui/tests/UITest.h"

namespace UITests {
namespace {

// A panel at the centre holding A, which covers x 0..100; a nested canvas sorted behind (order -1)
// holding B, which covers x -50..50. Both are 100 high.
class HitBoundsTest : public UITest {
 public:
  using UITest::canvas_;
  using UITest::canvasObject_;
  using UITest::runtime_;
  using UITest::Ui;

  // Panel and Layer carry no graphic of their own, so A and B are the names a raycast can report.
  // At x 25 both are hit.
  HitBoundsTest() {
    panel = &Ui("Panel", nullptr, {}, {200, 200});
    a = &Target("A", panel, {50, 0});
    layer = &Ui("Layer", nullptr);
    layerCanvas = &layer->AddComponent<Canvas>();
    // Layer comes after Panel in the hierarchy, so without its own sorting B would be in front of
    // A. The cases that switch off or destroy this canvas rely on that: their order turns from A,
    // B to B, A.
    layerCanvas->overrideSorting = true;
    layerCanvas->sortingOrder = -1;
    b = &Target("B", layer);
  }
  // Asks the event system directly and runs no frame, so a change has to be noticed by the raycast
  // itself. Names keep the order of the hits, front to back.
  std::vector<std::string> HitsAt(Vector2 fromCentre) {
    PointerEventData data(events_);
    data.position = Screen(fromCentre);
    std::vector<RaycastResult> hits;
    events_->RaycastAll(data, hits);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->Name());
    return names;
  }

  Engine::SceneObject* panel = nullptr;
  Engine::SceneObject* layer = nullptr;
  Canvas* layerCanvas = nullptr;
  Image* a = nullptr;
  Image* b = nullptr;
};

using Names = std::vector<std::string>;

struct Change {
  const char* name;
  // prepare runs before the first raycast and sets up the start state; change runs between the two
  // raycasts. Both get the fixture as an argument because the table is built outside any test.
  std::function<void(HitBoundsTest&)> prepare, change;
  Vector2 point;  // from the screen's centre
  Names before, after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Change.
// It makes a failure print the case's name.
void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

void Nothing(HitBoundsTest&) {}

// Each point is picked so that the change alters the hits or their order, except where the same
// hits are the point of the case. ParentTurns, for example, swings A from 0..100 to -100..0, so x
// -25 gains A beside B.
const Change kChanges[] = {
    {"RectMoves", Nothing, [](HitBoundsTest& t) { RectOf(t.a->sceneObject()).SetAnchoredPosition({250, 0}); },
     {250, 0}, {}, {"A"}},
    {"ParentMoves", Nothing, [](HitBoundsTest& t) { t.panel->SetLocalPosition({-200, 0, 0}); }, {-150, 0}, {},
     {"A"}},
    {"ParentTurns", Nothing, [](HitBoundsTest& t) { t.panel->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 180)); },
     {-25, 0}, {"B"}, {"A", "B"}},
    {"ParentScales", Nothing, [](HitBoundsTest& t) { t.panel->SetLocalScale({2, 2, 1}); }, {150, 0}, {}, {"A"}},
    {"StretchedParentResizes",
     [](HitBoundsTest& t) {
       // Stretched over the panel, A spans -100..100. When the panel grows to 400 A spans
       // -200..200 without being touched itself, and x 150 comes inside.
       RectTransform& rt = RectOf(t.a->sceneObject());
       rt.SetAnchors({0, 0}, {1, 1});
       rt.SetSizeDelta({0, 0});
       rt.SetAnchoredPosition({0, 0});
     },
     [](HitBoundsTest& t) { RectOf(*t.panel).SetSizeDelta({400, 400}); }, {150, 0}, {}, {"A"}},
    {"Reparented", [](HitBoundsTest& t) { t.Ui("Far", nullptr, {400, 0}); },
     [](HitBoundsTest& t) {
       // With false A keeps its anchored position of 50, now counted from Far at 400, so it covers
       // 400..500 and x 450 hits it.
       RectOf(t.a->sceneObject()).SetParent(t.canvasObject_->FindChild("Far"), false);
     },
     {450, 0}, {}, {"A"}},
    {"ParentDeactivated", Nothing, [](HitBoundsTest& t) { t.panel->SetActive(false); }, {25, 0}, {"A", "B"}, {"B"}},
    {"CanvasDisabled", Nothing, [](HitBoundsTest& t) { t.layerCanvas->SetEnabled(false); }, {25, 0}, {"A", "B"},
     {"B", "A"}},
    {"CanvasDisabledAndEnabledAgain", Nothing,
     [](HitBoundsTest& t) {
       t.layerCanvas->SetEnabled(false);
       // The result is dropped, but the call matters: it makes a raycast see the disabled canvas,
       // so that enabling it again has to be noticed too.
       t.HitsAt({25, 0});
       t.layerCanvas->SetEnabled(true);
     },
     {25, 0}, {"A", "B"}, {"A", "B"}},
    {"CanvasDestroyed", Nothing, [](HitBoundsTest& t) { t.runtime_.DestroyNow(*t.layerCanvas); }, {25, 0},
     {"A", "B"}, {"B", "A"}},
    {"CanvasAdded", Nothing,
     [](HitBoundsTest& t) {
       Canvas& c = t.panel->AddComponent<Canvas>();
       c.overrideSorting = true;
       // Below Layer's -1, so A falls behind B.
       c.sortingOrder = -2;
     },
     {25, 0}, {"A", "B"}, {"B", "A"}},
    // The canvas is placed in front of a camera and its points go through it: same hits.
    {"CanvasToCameraMode", Nothing,
     [](HitBoundsTest& t) {
       auto& cameraObject = t.runtime_.CreateObject("Camera");
       cameraObject.SetPosition({50, 20, -10});
       UICamera& camera = cameraObject.AddComponent<UICamera>();
       camera.orthographicSize = 3.6f;
       t.canvas_->renderMode = RenderMode::ScreenSpaceCamera;
       t.canvas_->worldCamera = camera;
       // Called by hand after the mode and camera are set, since no frame runs before the next
       // raycast.
       t.canvas_->UpdateRootRect();
     },
     {75, 0}, {"A"}, {"A"}},
};

class HitBoundsChange : public HitBoundsTest, public ::testing::WithParamInterface<Change> {};

TEST_P(HitBoundsChange, IsSeenByTheNextRaycast) {
  const Change& c = GetParam();
  c.prepare(*this);
  // Besides checking the start state, this raycast takes the bounds that the change must then make
  // out of date.
  EXPECT_EQ(HitsAt(c.point), c.before);
  c.change(*this);
  EXPECT_EQ(HitsAt(c.point), c.after);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Changes, HitBoundsChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// Rects turned about all three axes and scaled, under a camera canvas: at the corners, the edge
// middles and points just inside and outside, the raycast hits exactly what the exact test hits.
TEST_F(HitBoundsTest, BoundsNeverRejectWhatTheExactTestHits) {
  // A and B are taken out of play, as the expected names below come from the random rects alone.
  panel->SetActive(false);
  layer->SetActive(false);
  auto& cameraObject = runtime_.CreateObject("Camera");
  cameraObject.SetPosition({3, -2, -10});
  UICamera& camera = cameraObject.AddComponent<UICamera>();
  camera.orthographicSize = 3.6f;
  canvas_->renderMode = RenderMode::ScreenSpaceCamera;
  canvas_->worldCamera = camera;
  canvas_->UpdateRootRect();
  // A fixed seed repeats the same rects on each run with the same standard library.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::vector<RectTransform*> rects;
  for (int i = 0; i < 40; ++i) {
    auto& o = Target(std::to_string(i), nullptr, {unit(random) * 500, unit(random) * 300},
                     {50 + 100 * std::abs(unit(random)), 50 + 100 * std::abs(unit(random))})
                  .sceneObject();
    // Turns about x and y stop at 60 degrees, short of the 90 at which a rect can stand edge-on to
    // the camera and cannot be hit.
    o.SetLocalRotation(Engine::Quaternion::Euler(unit(random) * 60, unit(random) * 60, unit(random) * 180));
    o.SetLocalScale({0.5f + std::abs(unit(random)), 0.5f + std::abs(unit(random)), 1});
    rects.push_back(&RectOf(o));
  }
  HitsAt({0, 0});  // bounds taken
  int hitsSeen = 0;
  for (RectTransform* rt : rects) {
    auto corners = rt->WorldCorners();
    std::vector<Vector2> points;
    for (int k = 0; k < 4; ++k) {
      Vector2 p = RectTransform::WorldToScreenPoint(&camera, corners[k]);
      // The corners run around the rect, so the next index, wrapping from 3 to 0, gives the other
      // end of an edge.
      Vector2 q = RectTransform::WorldToScreenPoint(&camera, corners[(k + 1) % 4]);
      Vector2 centre = RectTransform::WorldToScreenPoint(&camera, (corners[0] + corners[2]) * 0.5f);
      points.push_back(p);
      points.push_back((p + q) * 0.5f);
      // One percent of the way to the centre: for a corner 100 pixels away this is 1 pixel inside,
      // and the next point is 1 pixel outside.
      points.push_back(p + (centre - p) * 0.01f);
      points.push_back(p - (centre - p) * 0.01f);
    }
    for (Vector2 screen : points) {
      Names expected;
      // The rects may overlap, so all of them are asked, not just the one the point was taken
      // from.
      for (RectTransform* other : rects) {
        if (other->ContainsScreenPoint(screen, &camera)) expected.push_back(other->Name());
      }
      // HitsAt wants an offset from the centre, which is (640, 360) here. Both lists are then
      // sorted, because the raycast answers by depth and the loop above by creation.
      Names got = HitsAt(screen - Vector2{640, 360});
      std::sort(expected.begin(), expected.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, expected) << rt->Name() << " at " << screen.x << ", " << screen.y;
      hitsSeen += static_cast<int>(got.size());
    }
  }
  // Without this the test would also pass if both sides found nothing at every point.
  EXPECT_GT(hitsSeen, 100);  // the points do land on rects
}

}  // namespace
}  // namespace UITests
