// Layout and canvas components: the fitter, the height scale, the gradient and mask channels, the
// relation edges, and the polygon triangulator (checked against shapely).
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <string>
#include <vector>

#include "engine/tests/TempFolder.h"
#include "engine/ui/tests/UITest.h"
#include "ui/layout/KAutoCanvas.h"
#include "ui/layout/KAutoScaleWithHeight.h"
#include "ui/layout/KContentImmediate.h"
#include "ui/layout/KContentSizeFitter.h"
#include "ui/layout/KRelation.h"
#include "ui/layout/MeshEffects.h"
#include "ui/layout/PolygonDrawer.h"
#include "ui/layout/Triangulate.h"

namespace UITests {
namespace {

using namespace Pax;

// Adds nothing to UITest; it only groups the tests that need its objects, canvas and frames.
class LayoutComponentsTest : public UITest {};

TEST_F(LayoutComponentsTest, FitterFollowsATargetOrGrowsToItsContent) {
  Engine::SceneObject& follow = Ui("Follow", nullptr, {}, {10, 10});
  Engine::SceneObject& targetObject = Ui("Target", nullptr, {}, {300, 40});
  auto& f = follow.AddComponent<KContentSizeFitter>();
  f.horizontalFit = f.verticalFit = true;
  f.target = RectOf(targetObject);
  f.offsetSize = {20, 10};
  Frame();
  // The target's 300 x 40 plus the offset of 20 and 10.
  EXPECT_FLOAT_EQ(RectOf(follow).Size().x, 320);
  EXPECT_FLOAT_EQ(RectOf(follow).Size().y, 50);
  // With the vertical fit off the height must stay 50 although the target is now 100 high. The
  // width drops from 320 to 100 + 20 = 120, which shows that following a target can also shrink
  // the rect.
  f.verticalFit = false;
  RectOf(targetObject).SetSizeDelta({100, 100});
  Frame();
  EXPECT_FLOAT_EQ(RectOf(follow).Size().x, 120);
  EXPECT_FLOAT_EQ(RectOf(follow).Size().y, 50);

  // Without a target: a label grows it to its preferred size plus the offset, clamped; it never
  // shrinks; and a node without a label does not grow by the offset every frame.
  Engine::SceneObject& box = Ui("Box", nullptr, {}, {10, 10});
  auto& g = box.AddComponent<KContentSizeFitter>();
  g.horizontalFit = g.verticalFit = true;
  g.offsetSize = {4, 2};
  g.isMaxSize = true;
  // The height limit of 500 is far off, so only the width clamp comes into play below.
  g.maxSize = {60, 500};
  Engine::SceneObject& child = Ui("Child", &box, {}, {20, 8});
  // Several frames, because a growth that fed on itself would show only over time: 20 + 4 = 24
  // must hold, where counting the box's own rect would go on to 28 and 32.
  Frame(3);
  EXPECT_FLOAT_EQ(RectOf(box).Size().x, 24);
  EXPECT_FLOAT_EQ(RectOf(box).Size().y, 10);  // own 10 already larger than 8 + 2
  // From here the child is measured by its label's preferred size instead of its 20 x 8 rect.
  auto& label = child.AddComponent<Text>();
  label.SetText("abcdefghij");  // wider than the clamp
  Frame(2);
  EXPECT_FLOAT_EQ(RectOf(box).Size().x, 60);
  EXPECT_FLOAT_EQ(RectOf(box).Size().y, label.PreferredHeight() + 2);
  // The measure starts from the box's current 60 and only takes maxima, so a shorter text cannot
  // lower it.
  label.SetText("a");
  Frame();
  EXPECT_FLOAT_EQ(RectOf(box).Size().x, 60);
}

// No frame is run in this test, so the sizes can come only from the rebuild inside
// GetPreferredSize.
TEST_F(LayoutComponentsTest, ImmediateSizeTakesTheMinimumOnAxesFittedToIt) {
  Engine::SceneObject& row = Ui("Row", nullptr, {}, {10, 10});
  auto& group = row.AddComponent<Engine::UI::HorizontalLayoutGroup>();
  group.spacing = 10;
  for (const char* name : {"A", "B"}) {
    // Minimum and preferred sizes differ on both axes, so each result tells which of the two was
    // read.
    auto& e = Ui(name, &row).AddComponent<Engine::UI::LayoutElement>();
    e.minWidthValue = 30;
    e.preferredWidthValue = 80;
    e.minHeightValue = 20;
    e.preferredHeightValue = 40;
  }
  auto& immediate = row.AddComponent<KContentImmediate>();
  // Width 80 + 10 + 80 = 170 with the spacing; the height is the tallest child's 40, not a sum.
  EXPECT_EQ(immediate.GetPreferredSize(), (Vector2{170, 40}));  // no fitter: preferred both ways
  auto& fitter = row.AddComponent<Engine::UI::ContentSizeFitter>();
  fitter.horizontalFit = Engine::UI::ContentSizeFitter::FitMode::MinSize;
  fitter.verticalFit = Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
  immediate.m_SizeFitter = nullptr;  // found again on the next use
  // The width now uses the minimums, 30 + 10 + 30 = 70, while the height keeps the preferred 40.
  EXPECT_EQ(immediate.GetPreferredSize(), (Vector2{70, 40}));
  EXPECT_EQ(RectOf(row).Size(), (Vector2{70, 40}));  // rebuilt now, not at the next frame
}

TEST_F(LayoutComponentsTest, HeightScaleFactorAndMirroring) {
  // 1280 / 1920 * 1080 / 720 = 1: a 16:9 screen without a notch needs no scaling, whatever its
  // resolution.
  EXPECT_FLOAT_EQ(KAutoScaleWithHeight::Factor(1920, 1080, 0), 1.0f);
  // The notch takes 1.8 * 44 = 79.2 off the width, leaving 2260.8.
  EXPECT_NEAR(KAutoScaleWithHeight::Factor(2340, 1080, 44), 1280.0 / 2260.8 * 1.5, 1e-5);
  // Set before the first frame, so that OnStart already computes with this screen.
  runtime_.screen().SetResolution(2340, 1080, false);  // a notched size: 44 pixels a side
  Engine::SceneObject& o = Ui("Panel", nullptr);
  auto& s = o.AddComponent<KAutoScaleWithHeight>();
  s.scalePre = 1;
  Frame();
  // About 0.849, below the 0.96 threshold, so the scale is really applied.
  float a = 1280.0f / 2260.8f * 1.5f;
  EXPECT_NEAR(o.LocalScale().x, a, 1e-4);
  // The sign now differs from the recorded x of 1, so OnFrame flips its records and writes -1 * a.
  // Only x is flipped, hence the positive y expected below.
  o.SetLocalScale({-1, 1, 1});  // another script mirrors it
  Frame();
  EXPECT_NEAR(o.LocalScale().x, -a, 1e-4);
  EXPECT_NEAR(o.LocalScale().y, a, 1e-4);
}

TEST(LayoutEffects, GradientChannelsTruncateAndClamp) {
  // 255 * 0.5 = 127.5 is cut to 127; rounding would give 128.
  EXPECT_EQ(KGradient::Lerp({0, 0, 0, 255}, {255, 255, 255, 255}, 0.5f), (Color32{127, 127, 127, 255}));
  EXPECT_EQ(KGradient::Lerp({0, 0, 0, 255}, {255, 255, 255, 255}, 2), (Color32{255, 255, 255, 255}));
  // A falling channel works too: 200 - 100 * 0.5 = 150.
  EXPECT_EQ(KGradient::Lerp({200, 0, 0, 0}, {100, 0, 0, 0}, 0.5f), (Color32{150, 0, 0, 0}));
}

TEST_F(LayoutComponentsTest, EffectsOnAGraphic) {
  Engine::SceneObject& o = Ui("Quad", nullptr, {}, {50, 100});
  auto& image = o.AddComponent<Image>();
  auto& gradient = o.AddComponent<KGradient>();
  auto& mask = o.AddComponent<UImageMask1>();
  std::vector<UIVertex> v;
  image.PopulateMesh(v);
  ASSERT_EQ(v.size(), 4u);
  gradient.ModifyMesh(v);
  for (const auto& vertex : v) {
    // The quad is 100 high around a centred pivot, so its corners lie at y = -50 and 50 and get
    // exactly the bottom or the top colour.
    bool top = vertex.position.y > 0;
    EXPECT_FLOAT_EQ(vertex.color.r, top ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(vertex.color.a, 1.0f);
  }
  // Runs on the list the gradient has already changed.
  mask.ModifyMesh(v);
  const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[static_cast<std::size_t>(i)].uv1.x, corners[i].x);
    EXPECT_FLOAT_EQ(v[static_cast<std::size_t>(i)].uv1.y, corners[i].y);
  }
  // The mask found this canvas by searching upwards from the quad.
  EXPECT_EQ(canvas_->additionalShaderChannels, Canvas::TexCoord1);
  // The invisible hit area draws nothing and still takes raycasts.
  auto& hit = Ui("Hit", nullptr, {300, 0}).AddComponent<KRayCast>();
  // The list still holds the quad's four vertices, so an empty result proves that the call clears
  // it.
  hit.PopulateMesh(v);
  EXPECT_TRUE(v.empty());
  Frame();
  PointerEventData data(events_);
  // Far from the 50 wide quad at the origin, so the quad cannot be the object hit.
  data.position = Screen({300, 0});
  std::vector<RaycastResult> hits;
  events_->RaycastAll(data, hits);
  // Stops the test here if nothing was hit, since the next line reads the first element.
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].gameObject.Get(), &hit.sceneObject());
}

TEST_F(LayoutComponentsTest, AutoCanvasSortsAboveItsParentCanvasAfterASecond) {
  // Both canvases sorted above this one should end at 5 + 10 = 15.
  canvas_->sortingOrder = 5;
  canvas_->sortingLayerName = "UI";
  Engine::SceneObject& popup = Ui("Popup", nullptr);
  popup.AddComponent<KAutoCanvas>();
  Engine::SceneObject& tip = Ui("Tip", nullptr);
  auto& tipCanvas = tip.AddComponent<Canvas>();
  tip.AddComponent<KAutoOrderInLayer>();
  Engine::SceneObject& bare = Ui("Bare", nullptr);
  bare.AddComponent<KAutoOrderInLayer>();  // no canvas of its own: left alone
  // After one frame KAutoOrderInLayer has acted, while KAutoCanvas is still waiting and has not
  // added its canvas.
  Frame();
  EXPECT_EQ(popup.GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(tipCanvas.sortingOrder, 15);
  EXPECT_TRUE(tipCanvas.overrideSorting);
  EXPECT_EQ(bare.GetComponent<Canvas>(), nullptr);
  // Enough further frames to pass the one-second wait.
  Frame(61);
  Canvas* own = popup.GetComponent<Canvas>();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->sortingOrder, 15);
  EXPECT_EQ(own->sortingLayerName, "UI");
  EXPECT_TRUE(own->overrideSorting);
}

TEST_F(LayoutComponentsTest, RelationEdges) {
  Engine::SceneObject& o = Ui("R", nullptr, {10, 20}, {100, 40});  // pivot at the centre
  // The rect relative to the pivot starts at (-50, -20). Left therefore gives 10 - 50 + 100 = 60
  // and Right 10 - 50 = -40, while the middle falls back on the anchored position itself.
  const RectTransform& rt = RectOf(o);
  struct Case {
    RelationPosition rp;
    float x, y;
  };
  // The last case casts a value outside the enum; it matches no label and must fall through to (0,
  // 0).
  const Case cases[] = {{RelationPosition::Top, 0, 40},  {RelationPosition::Bottom, 0, 0},
                        {RelationPosition::Top_Middle_Bottom, 0, 20}, {RelationPosition::Left, 60, 0},
                        {RelationPosition::Right, -40, 0}, {RelationPosition::Left_Middle_Right, 10, 0},
                        {static_cast<RelationPosition>(9), 0, 0}};
  for (const Case& c : cases) {
    Vector2 p = KRelation::GetPosition(c.rp, rt);
    // The number streamed here names the failing case in the message.
    EXPECT_FLOAT_EQ(p.x, c.x) << static_cast<int>(c.rp);
    EXPECT_FLOAT_EQ(p.y, c.y) << static_cast<int>(c.rp);
  }
}

TEST_F(LayoutComponentsTest, PolygonDrawerKeepsOneMeshAndRebuildsWhenAMarkerMoves) {
  Engine::SceneObject& ground = runtime_.CreateObject("Ground");
  auto& drawer = ground.AddComponent<PolygonDrawer>();
  const Engine::Vector3 corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {2, 0, 2}, {0, 0, 4}};  // a notch on top
  for (const auto& c : corners) {
    Engine::SceneObject& m = runtime_.CreateObject("Marker");
    m.SetParent(&ground);
    // Set after parenting, because the drawer reads positions local to the parent.
    m.SetLocalPosition(c);
    drawer.vertices.emplace_back(m);
  }
  drawer.material = std::make_shared<Engine::Material>(Engine::Material{"Ground", 2000});
  // Rebuild runs in each of these frames, yet the corners stay the same, so a single build is
  // expected.
  Frame(3);
  auto* filter = ground.GetComponent<Engine::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(ground.GetComponent<Engine::MeshRenderer>(), nullptr);
  EXPECT_EQ(ground.GetComponent<Engine::MeshRenderer>()->material, drawer.material);
  std::shared_ptr<Engine::Mesh> shared = filter->mesh;
  const PolygonMesh* mesh = drawer.mesh();
  ASSERT_TRUE(shared && mesh == shared.get());
  // Five corners give 5 - 2 = 3 triangles, nine indices.
  EXPECT_EQ(mesh->triangles.size(), 9u);
  EXPECT_EQ(mesh->vertexCount, 5);
  EXPECT_EQ(drawer.builds(), 1);
  // Moves the notch from z = 2 to z = 3; the outline still does not cross itself.
  drawer.vertices[3]->SetLocalPosition({2, 0, 3});
  Frame();
  EXPECT_EQ(drawer.builds(), 2);
  EXPECT_EQ(filter->mesh, shared);  // the same mesh, rebuilt
  EXPECT_FLOAT_EQ(mesh->vertices[3].z, 3);
}

// Star-shaped polygons (convex when the radii are equal), n from 3 to 200, either winding.
std::vector<Vector2> StarPolygon(std::mt19937& rng, int n, bool convex, bool clockwise) {
  // For convex shapes both bounds are 100, so every corner lies on one circle.
  std::uniform_real_distribution<float> radius(convex ? 100.0f : 20.0f, 100.0f);
  std::vector<Vector2> pts;
  float r = radius(rng);
  for (int i = 0; i < n; ++i) {
    // The angle grows evenly, so the corners run counter-clockwise around the origin. With steps
    // of at most 120 degrees the outline cannot cross itself, whatever the radii.
    double angle = 2 * 3.14159265358979 * i / n;
    float ri = convex ? r : radius(rng);
    pts.push_back({static_cast<float>(ri * std::cos(angle)), static_cast<float>(ri * std::sin(angle))});
  }
  if (clockwise) std::reverse(pts.begin(), pts.end());
  return pts;
}

TEST(Triangulator, AgreesWithShapelyOnAreaAndCount) {
  EXPECT_TRUE(Pax::Triangulate({{0, 0}, {1, 0}}).empty());
  // No corner is convex here, so six attempts fail, the guard runs out and the result is cleared.
  EXPECT_TRUE(Pax::Triangulate({{0, 0}, {1, 0}, {2, 0}}).empty());  // all on one line
  EngineTests::TempFolder folder;
  std::string path = (folder / "polygons.txt").string();
  std::ofstream out(path);
  // A fixed seed, so that a failure can be repeated.
  std::mt19937 rng(27);
  int written = 0;
  for (int n : {3, 4, 5, 7, 12, 33, 64, 100, 150, 200}) {
    for (int variant = 0; variant < 4; ++variant) {
      // Variants 0 and 1 are convex, 2 and 3 have varying radii; the odd ones run clockwise.
      std::vector<Vector2> pts = StarPolygon(rng, n, variant < 2, variant % 2 == 1);
      std::vector<int> tris = Pax::Triangulate(pts);
      // Checked before the polygon is written: 200 points, for example, need 3 * 198 = 594
      // indices.
      ASSERT_EQ(tris.size(), static_cast<std::size_t>(3 * (n - 2))) << n << " points, variant " << variant;
      char buffer[64];
      for (const auto& p : pts) {
        // Nine significant digits bring a float back exactly, so the script checks the same points
        // that were triangulated.
        std::snprintf(buffer, sizeof buffer, "%.9g,%.9g ", p.x, p.y);
        out << buffer;
      }
      // Each line holds one polygon: its points, a bar, then the triangle indices.
      out << "|";
      for (int i : tris) out << i << ' ';
      out << '\n';
      ++written;
    }
  }
  // Flushes the file before the script reads it.
  out.close();
  // Ten sizes times four variants.
  ASSERT_EQ(written, 40);
  // Debian's own interpreter, where the package manager puts shapely.
  std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  std::string command = python + " '" + std::string(FIGHTCORE_SOURCE_DIR) + "/ui/layout/tests/shapely_check.py' '" + path + "'";
  int status = std::system(command.c_str());
  // system returns -1 when no child process could be created, in which case there is no exit code
  // to extract.
  ASSERT_NE(status, -1);
  int code = WEXITSTATUS(status);
  // The script's exit code 2 skips the test instead of failing it; any other nonzero code fails
  // below.
  if (code == 2) GTEST_SKIP() << "python3-shapely is not installed";
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace UITests
