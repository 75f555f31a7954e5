// The object tree: child order, paths, reparenting, finding components, copying trees.
#include <gmock/gmock.h>

#include <cmath>

#include "engine/tests/EngineTest.h"

namespace EngineTests {
namespace {

using Engine::Handle;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using ::testing::ElementsAre;

class HierarchyTest : public EngineTest {
 protected:
  // With a parent given, SetParent is called with its default, which keeps the world placement.
  // The runtime owns the object; callers get a reference.
  SceneObject& Make(const char* name, SceneObject* parent = nullptr) {
    SceneObject& o = runtime_.CreateObject(name);
    if (parent) o.SetParent(parent);
    return o;
  }
  static std::vector<std::string> ChildNames(const SceneObject& o) {
    std::vector<std::string> names;
    for (int i = 0; i < o.ChildCount(); ++i) names.push_back(o.Child(i).Name());
    return names;
  }
};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(HierarchyTest, ChildrenKeepTheirOrderAndSiblingIndicesMoveThem) {
  SceneObject& root = Make("root");
  SceneObject& a = Make("a", &root);
  Make("b", &root);
  SceneObject& c = Make("c", &root);
  EXPECT_THAT(ChildNames(root), ElementsAre("a", "b", "c"));
  c.SetAsFirstSibling();
  EXPECT_THAT(ChildNames(root), ElementsAre("c", "a", "b"));
  a.SetAsLastSibling();
  EXPECT_THAT(ChildNames(root), ElementsAre("c", "b", "a"));
  a.SetSiblingIndex(1);
  EXPECT_THAT(ChildNames(root), ElementsAre("c", "a", "b"));
  a.SetSiblingIndex(99);  // clamped
  EXPECT_EQ(a.SiblingIndex(), 2);
  EXPECT_THROW(root.Child(3), std::out_of_range);
  EXPECT_THROW(root.Child(-1), std::out_of_range);
}

TEST_F(HierarchyTest, PathsFindChildrenAndTheRuntimeFindsActiveObjects) {
  SceneObject& ui = Make("UIRoot");
  SceneObject& layer = Make("LuanchLayer", &ui);
  SceneObject& splash = Make("uisplash", &layer);
  SceneObject& hidden = Make("hidden", &layer);
  hidden.SetActive(false);
  // The inner calls run first, so this builds the path b/a/deep, with b as a root.
  SceneObject& deep = Make("deep", &Make("a", &Make("b")));
  deep.SetTag("Player");

  EXPECT_EQ(ui.FindChild("LuanchLayer/uisplash"), &splash);
  EXPECT_EQ(ui.FindChild("LuanchLayer/hidden"), &hidden);  // children are found inactive too
  EXPECT_EQ(ui.FindChild("LuanchLayer/none"), nullptr);
  EXPECT_EQ(ui.FindChild(""), nullptr);

  EXPECT_EQ(runtime_.Find("UIRoot/LuanchLayer/uisplash"), &splash);
  EXPECT_EQ(runtime_.Find("uisplash"), &splash);
  // A path without a leading slash may start below a root: LuanchLayer is a child of UIRoot.
  EXPECT_EQ(runtime_.Find("LuanchLayer/uisplash"), &splash);
  EXPECT_EQ(runtime_.Find("/LuanchLayer/uisplash"), nullptr);  // "/" asks for a root
  EXPECT_EQ(runtime_.Find("/UIRoot/LuanchLayer"), &layer);
  EXPECT_EQ(runtime_.Find("hidden"), nullptr);  // the runtime finds only active objects
  EXPECT_EQ(runtime_.Find("UIRoot/LuanchLayer/hidden"), nullptr);
  EXPECT_EQ(runtime_.FindWithTag("Player"), &deep);
  EXPECT_EQ(runtime_.FindAllWithTag("Player").size(), 1u);
  // Turning the root off hides uisplash too, though its own flag is still on: the runtime's search
  // goes by activity in the hierarchy.
  ui.SetActive(false);
  EXPECT_EQ(runtime_.Find("uisplash"), nullptr);
}

TEST_F(HierarchyTest, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
  SceneObject& parent = Make("parent");
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
  parent.SetLocalScale({2, 2, 2});
  SceneObject& kept = Make("kept");
  kept.SetPosition({1, 2, 3});
  kept.SetParent(&parent);
  ExpectNear(kept.Position(), {1, 2, 3});
  ExpectNear(kept.LocalPosition(), {1.0f, 4.5f, 1.5f});  // (1-10, 2, 3) turned back 90 degrees, halved
  // World scale is held as well: under a parent scaled by 2, the local scale has to become 0.5.
  ExpectNear(kept.LossyScale(), {1, 1, 1});

  SceneObject& local = Make("local");
  local.SetPosition({1, 0, 0});
  local.SetParent(&parent, false);
  ExpectNear(local.LocalPosition(), {1, 0, 0});
  // The local (1, 0, 0) is doubled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then
  // moved by the parent's (10, 0, 0).
  ExpectNear(local.Position(), {10, 2, 0});

  kept.SetParent(nullptr);
  ExpectNear(kept.Position(), {1, 2, 3});
  EXPECT_EQ(kept.Parent(), nullptr);
  EXPECT_EQ(&kept.Root(), &kept);
}

TEST_F(HierarchyTest, ReparentingRefusesLoopsAndFollowsActivityAndScenes) {
  SceneObject& a = Make("a");
  SceneObject& b = Make("b", &a);
  // b is already below a, so putting a under b would close a loop; an object as its own parent is
  // the shortest loop.
  EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
  EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
  EXPECT_THROW(a.SetLayer(32), std::invalid_argument);

  SceneObject& off = Make("off");
  off.SetActive(false);
  b.AddComponent<Recorder>(journal_);
  // Moving under an inactive parent disables b's component during the call. b's own flag stays on;
  // what changed is the state inherited from its parent.
  b.SetParent(&off);
  EXPECT_FALSE(b.ActiveInHierarchy());
  EXPECT_TRUE(b.ActiveSelf());
  EXPECT_THAT(journal_, ElementsAre("b.OnCreate", "b.OnEnable", "b.OnDisable"));

  SceneObject& boot = Make("boot");
  runtime_.KeepAcrossLoads(boot);
  // b sits two levels under boot: boot was moved to the kept scene first, and joining it carries
  // off and b there as well.
  off.SetParent(&boot);
  EXPECT_EQ(b.scene().Name(), "KeptAcrossLoads");  // the whole tree moved
}

class Part : public Engine::Component {};
// A Wheel is also a Part, so a search by Part finds both types while a search by Wheel passes over
// a plain Part.
class Wheel : public Part {};

TEST_F(HierarchyTest, ComponentsAreFoundOnTheObjectItsChildrenAndItsParents) {
  SceneObject& car = Make("car");
  SceneObject& axle = Make("axle", &car);
  SceneObject& spare = Make("spare", &car);
  Wheel& wheel = axle.AddComponent<Wheel>();
  Wheel& spareWheel = spare.AddComponent<Wheel>();
  Part& body = car.AddComponent<Part>();
  axle.SetActive(false);

  EXPECT_EQ(car.GetComponent<Wheel>(), nullptr);
  EXPECT_EQ(car.GetComponent<Part>(), &body);
  EXPECT_EQ(car.GetComponentInChildren<Wheel>(), &spareWheel);  // the inactive axle is skipped
  EXPECT_EQ(car.GetComponentInChildren<Wheel>(true), &wheel);
  EXPECT_EQ(spare.GetComponentInParent<Part>(), &spareWheel);  // itself first
  // axle is inactive, so its own wheel is passed over, and car holds just a Part.
  EXPECT_EQ(axle.GetComponentInParent<Wheel>(), nullptr);
  EXPECT_EQ(axle.GetComponentInParent<Wheel>(true), &wheel);
  EXPECT_EQ(car.GetComponents<Part>().size(), 1u);
  EXPECT_EQ(runtime_.FindObjectOfType<Wheel>(), &spareWheel);
  EXPECT_EQ(runtime_.FindObjectOfType<Wheel>(true), &wheel);
}

// Holds handles into and out of its tree, and what it found when it was created.
class Linked : public Engine::Component {
 public:
  Linked() = default;
  // Instantiate copies a component through its copy constructor, so the members below arrive in
  // the copy before its OnCreate runs.
  Linked(const Linked&) = default;
  void OnCreate() override {
    const SceneObject* child = sceneObject().ChildCount() ? &sceneObject().Child(0) : nullptr;
    // Assigned on each creation, not just set when true. The original's flag is true as well, and
    // the copy starts with that value; had the copy been created before its child was built, this
    // line would turn it back to false.
    sawChildPart = child && child->GetComponent<Part>();
  }
  Handle<SceneObject> inside, outside;
  Handle<Part> insidePart;
  int value = 0;
  bool sawChildPart = false;
};

class Uncopyable : public Engine::Component {
 public:
  Uncopyable() = default;
  Uncopyable(const Uncopyable&) = delete;
};

TEST_F(HierarchyTest, InstantiateCopiesTheTreeAndPointsItsHandlesAtTheCopies) {
  SceneObject& elsewhere = Make("elsewhere");
  SceneObject& original = Make("cell");
  original.SetTag("Cell");
  original.SetLayer(5);
  original.SetPosition({3, 0, 0});
  SceneObject& label = Make("label", &original);
  SceneObject& hidden = Make("hidden", &original);
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>(journal_);
  Part& labelPart = label.AddComponent<Part>();
  Linked& linked = original.AddComponent<Linked>();
  linked.inside = label;
  linked.insidePart = labelPart;
  linked.outside = elsewhere;
  linked.value = 7;
  journal_.clear();

  SceneObject& copy = runtime_.Instantiate(original, &elsewhere);
  EXPECT_EQ(copy.Name(), "cell(Clone)");
  EXPECT_EQ(copy.Parent(), &elsewhere);
  EXPECT_EQ(copy.Tag(), "Cell");
  EXPECT_EQ(copy.Layer(), 5);
  EXPECT_THAT(ChildNames(copy), ElementsAre("label", "hidden"));
  EXPECT_FALSE(copy.Child(1).ActiveSelf());
  EXPECT_THAT(journal_, ::testing::IsEmpty());  // the copy of the inactive child is not created

  Linked* copied = copy.GetComponent<Linked>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &linked);
  EXPECT_EQ(copied->value, 7);
  // A handle into the copied tree now points at the matching object or component of the copy. One
  // that leads out of the tree, like outside, keeps its target.
  EXPECT_EQ(copied->inside.Get(), &copy.Child(0));
  EXPECT_EQ(copied->insidePart.Get(), copy.Child(0).GetComponent<Part>());
  EXPECT_EQ(copied->outside.Get(), &elsewhere);
  EXPECT_TRUE(copied->sawChildPart);  // created after the whole copy was built
  EXPECT_EQ(linked.inside.Get(), &label);  // the original is untouched

  SceneObject& rootCopy = runtime_.Instantiate(original);
  ExpectNear(rootCopy.Position(), {3, 0, 0});
  EXPECT_EQ(rootCopy.Parent(), nullptr);
}

TEST_F(HierarchyTest, AnUncopyableComponentFailsTheCopyAndLeavesNothing) {
  SceneObject& original = Make("original");
  Make("child", &original).AddComponent<Part>();
  original.AddComponent<Uncopyable>();
  // Follows the original's Part, to show that undoing the failed copy destroys nothing of the
  // original.
  Handle<Part> part = *original.Child(0).GetComponent<Part>();
  EXPECT_THROW(runtime_.Instantiate(original), std::logic_error);
  EXPECT_EQ(runtime_.Find("original(Clone)"), nullptr);
  // original is the one root, since child hangs below it. A half-built copy left behind as a root
  // would make this 2.
  EXPECT_EQ(runtime_.ActiveScene().RootCount(), 1);
  EXPECT_TRUE(part);
}

class Inbox : public Engine::Component {
 public:
  // AddComponent on an active object runs OnCreate at once, so the receivers are registered before
  // the first SendMessage. Each is tied to a name and to the type of its argument, or to no
  // argument.
  void OnCreate() override {
    ReceiveMessage<std::string>("OnQuit", [this](const std::string& text) { texts.push_back(text); });
    ReceiveMessage<int>("ScrollCellIndex", [this](const int& i) { index = i; });
    ReceiveMessage("Ping", [this] { ++pings; });
  }
  std::vector<std::string> texts;
  int index = -1, pings = 0;
};

TEST_F(HierarchyTest, NamedMessagesReachEveryReceiverOfTheObject) {
  SceneObject& o = Make("NativeMessagesUtils");
  Inbox& first = o.AddComponent<Inbox>();
  Inbox& second = o.AddComponent<Inbox>();
  second.SetEnabled(false);  // disabled components still receive
  // The result tells whether a receiver took the message. A string literal reaches a receiver of
  // std::string.
  EXPECT_TRUE(o.SendMessage("OnQuit", "bye"));
  EXPECT_TRUE(o.SendMessage("ScrollCellIndex", 4));
  EXPECT_TRUE(o.SendMessage("Ping"));
  EXPECT_FALSE(o.SendMessage("Nobody"));
  EXPECT_THAT(first.texts, ElementsAre("bye"));
  EXPECT_THAT(second.texts, ElementsAre("bye"));
  EXPECT_EQ(first.index, 4);
  EXPECT_EQ(second.pings, 1);

  // The name matches but the argument type does not: this throws instead of converting, and index
  // keeps its 4.
  EXPECT_THROW(o.SendMessage("ScrollCellIndex", std::string("4")), std::invalid_argument);
  EXPECT_EQ(first.index, 4);
  // An inactive object receives nothing, unlike a disabled component on an active one: pings stays
  // at 1.
  o.SetActive(false);
  EXPECT_FALSE(o.SendMessage("Ping"));
  EXPECT_EQ(first.pings, 1);
}

TEST(QuaternionTest, EulerAnglesReadBackTheAnglesOfEuler) {
  const Engine::Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 200}, {89.9f, 0, 0}, {0, 270, 0}, {270, 90, 0}};
  for (const Engine::Vector3& e : cases) {
    Engine::Quaternion q = Engine::Quaternion::Euler(e.x, e.y, e.z);
    Engine::Vector3 back = q.EulerAngles();
    // Different angles can name one rotation, as 0 and 360 degrees do, so the angles are turned
    // back into a rotation and the two are compared by where they send the three unit axes.
    Engine::Quaternion r = Engine::Quaternion::Euler(back.x, back.y, back.z);
    for (Engine::Vector3 v : {Engine::Vector3{1, 0, 0}, Engine::Vector3{0, 1, 0}, Engine::Vector3{0, 0, 1}}) {
      Engine::Vector3 d = q * v - r * v;
      EXPECT_LT(d.Length(), 1e-3f) << e.x << " " << e.y << " " << e.z;
    }
    EXPECT_GE(back.x, 0);
    EXPECT_LT(back.y, 360);
  }
  // For these angles the same three numbers must come back, not just an equal rotation.
  Engine::Vector3 plain = Engine::Quaternion::Euler(30, 45, 60).EulerAngles();
  EXPECT_NEAR(plain.x, 30, 1e-3);
  EXPECT_NEAR(plain.y, 45, 1e-3);
  EXPECT_NEAR(plain.z, 60, 1e-3);
}

}  // namespace
}  // namespace EngineTests
