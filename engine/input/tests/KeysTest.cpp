// Keys by code over frames, named axes, and the frame pump's place for input.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/tests/EngineTest.h"

namespace {

using Engine::Input;
using Engine::KeyCode;

// One key's three answers in a single value, so that a check covers them together; the defaulted
// comparison goes member by member.
struct KeyReading {
  bool held, down, up;
  bool operator==(const KeyReading&) const = default;
};

KeyReading Read(const Input& input, KeyCode code) {
  return {input.GetKey(code), input.GetKeyDown(code), input.GetKeyUp(code)};
}

// Each BeginFrame applies the queued input and starts new edges. A press reads as held and down,
// then as held alone; a release reads as up for one frame, then as nothing.
TEST(Keys, PressHoldReleaseOverFrames) {
  Input input;
  auto& inject = input.Injector();
  inject.Press(KeyCode::D);
  input.BeginFrame();
  EXPECT_EQ(Read(input, KeyCode::D), (KeyReading{true, true, false}));
  EXPECT_TRUE(input.AnyKey());
  EXPECT_TRUE(input.AnyKeyDown());
  input.BeginFrame();
  EXPECT_EQ(Read(input, KeyCode::D), (KeyReading{true, false, false}));
  EXPECT_TRUE(input.AnyKey());
  EXPECT_FALSE(input.AnyKeyDown());
  inject.Press(KeyCode::D);  // already held: no second edge
  input.BeginFrame();
  EXPECT_EQ(Read(input, KeyCode::D), (KeyReading{true, false, false}));
  inject.Release(KeyCode::D);
  input.BeginFrame();
  EXPECT_EQ(Read(input, KeyCode::D), (KeyReading{false, false, true}));
  EXPECT_FALSE(input.AnyKey());
  input.BeginFrame();
  EXPECT_EQ(Read(input, KeyCode::D), (KeyReading{false, false, false}));
}

// Edges are collected over the whole frame, while held is the state at its end. A tap therefore
// reads as not held with both edges, and a press that fell and rose between two frames is not
// lost.
TEST(Keys, BothEdgesInOneFrame) {
  Input input;
  input.Injector().Tap(KeyCode::J);
  input.BeginFrame();
  EXPECT_EQ(Read(input, KeyCode::J), (KeyReading{false, true, true}));
  // Held, then up and down again within one frame: still held, both edges seen.
  input.Injector().Press(KeyCode::K);
  input.BeginFrame();
  input.Injector().Release(KeyCode::K);
  input.Injector().Press(KeyCode::K);
  input.BeginFrame();
  EXPECT_EQ(Read(input, KeyCode::K), (KeyReading{true, true, true}));
}

// The codes run through one Input without a reset, so a code that left a trace would also spoil
// the checks of those after it. 65 and 90 are the ASCII capitals A and Z; the engine's letter keys
// use the lower-case numbers, 97 to 122.
TEST(Keys, UnknownCodesReadAsUnpressed) {
  Input input;
  for (int code : {-1, 0, 65, 90, 200, 314, 330, 5000}) {
    input.Injector().Key(code, true);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(code)) << code;
    EXPECT_FALSE(input.GetKeyDown(code)) << code;
    EXPECT_FALSE(input.AnyKeyDown()) << code;
    // An unknown code must not count as keyboard input either.
    EXPECT_EQ(input.LastInputKind(), Engine::InputKind::None) << code;
  }
  for (int code : {8, 32, 97, 122, 256, 276, 296, 319, 323, 329}) EXPECT_TRUE(Engine::IsKeyCode(code)) << code;
}

// Opposite directions cancel, and two keys for the same direction count once: DownArrow and S
// against UpArrow give 0, not -1. The axis's button goes down even where its value is 0, so the
// last check asks whether keys are held, not whether the axis moved.
TEST(NamedAxes, KeysMakeTheAxisAndItsButton) {
  struct Case {
    std::vector<KeyCode> held;
    float horizontal, vertical;
  } cases[] = {
      {{}, 0, 0},
      {{KeyCode::RightArrow}, 1, 0},
      {{KeyCode::A}, -1, 0},
      {{KeyCode::LeftArrow, KeyCode::D}, 0, 0},
      {{KeyCode::W, KeyCode::LeftArrow}, -1, 1},
      {{KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S}, 0, 0},
  };
  for (const Case& c : cases) {
    // A new Input for each case, so that no key stays held from the one before.
    Input input;
    for (KeyCode key : c.held) input.Injector().Press(key);
    input.BeginFrame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(input.GetAxis("Vertical"), c.vertical);
    EXPECT_EQ(input.GetButtonDown("Horizontal") || input.GetButtonDown("Vertical"), !c.held.empty());
  }
}

// SetAxis with an existing name replaces its keys: Return no longer triggers Submit, and Z does.
TEST(NamedAxes, ButtonsCanBeRebound) {
  Input input;
  input.SetAxis({.name = "Submit", .positive = KeyCode::Z});
  input.Injector().Press(KeyCode::Return);
  input.BeginFrame();
  EXPECT_FALSE(input.GetButtonDown("Submit"));
  input.Injector().Press(KeyCode::Z);
  input.BeginFrame();
  EXPECT_TRUE(input.GetButtonDown("Submit"));
  EXPECT_TRUE(input.GetButton("Submit"));
  input.Injector().Release(KeyCode::Z);
  input.BeginFrame();
  EXPECT_TRUE(input.GetButtonUp("Submit"));
  // An unknown name throws instead of reading as 0, so a misspelt axis is noticed at its first
  // use.
  EXPECT_THROW(input.GetAxisRaw("Jump"), std::invalid_argument);
  EXPECT_THROW(input.GetButtonDown(""), std::invalid_argument);
}

// A component that records what it sees of key D in its hooks.
class KeyWatcher : public Engine::Component {
 public:
  // Belongs to the test, which must set it before a frame runs with D held; Note writes through it
  // without a check.
  std::vector<std::string>* journal = nullptr;
  void OnFixedStep() override { Note("fixed"); }
  void OnFrame() override { Note("frame"); }
  // Notes the edge before the held state, so a frame with a new press gives "down" and then "held"
  // for the hook.
  void Note(const char* hook) {
    auto& input = runtime().input();
    if (input.GetKeyDown(KeyCode::D)) journal->push_back(std::string(hook) + " down");
    if (input.GetKey(KeyCode::D)) journal->push_back(std::string(hook) + " held");
  }
};

class FramePump : public EngineTests::EngineTest {};

// The fixed step runs before the frame hook, and both must see the same press: the edge is neither
// used up by the first reader nor gone by the second. A frame later both hooks see the key as
// held, without the edge.
TEST_F(FramePump, InputIsTheFrameStartAndHoldsForTheWholeFrame) {
  runtime_.time().SetFixedDeltaTime(1.0 / 60);
  auto& watcher = runtime_.CreateObject("w").AddComponent<KeyWatcher>();
  watcher.journal = &journal_;
  Frame();
  // Drops what the first frame noted, so the comparison covers just the frame with the press.
  journal_.clear();
  runtime_.input().Injector().Press(KeyCode::D);
  Frame();
  EXPECT_EQ(journal_, (std::vector<std::string>{"fixed down", "fixed held", "frame down", "frame held"}));
  journal_.clear();
  Frame();
  EXPECT_EQ(journal_, (std::vector<std::string>{"fixed held", "frame held"}));
}

}  // namespace
