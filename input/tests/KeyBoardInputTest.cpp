// The keyboard producer: layouts, the word over frames, stamps, the guide event, stored bindings.
#include "input/KeyBoardInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/keys/KeyBoardUtil.h"
#include "battle/keys/KeyState.h"
#include "engine/input/KeyCode.h"
#include "input/tests/InputTest.h"

namespace InputTests {
namespace {

using Engine::KeyCode;
using Game::KeyBoardInput;
using Pairs = std::vector<std::uint32_t>;

constexpr std::int32_t C(KeyCode code) { return static_cast<std::int32_t>(code); }

class KeyBoard : public InputTest {
 protected:
  // One frame: the producer samples at frame number `frame`.
  void Step(KeyBoardInput& producer, std::uint32_t frame) {
    Frame();
    producer.InputUpdate(gameData_, frame);
  }
};

TEST_F(KeyBoard, LayoutsOfTheTwoPlayers) {
  auto p1 = KeyBoardInput::P1Input();
  EXPECT_EQ(p1->lstKeyBoard, (std::vector<std::int32_t>{'d', 'a', 'w', 's', 'u', 'i', 'j', 'k', 'l', 'o', 'z', 'x', 'c', 'v', 'b'}));
  EXPECT_EQ(p1->type, 2);
  auto p2 = KeyBoardInput::P2Input();
  EXPECT_EQ(p2->lstKeyBoard, (std::vector<std::int32_t>{275, 276, 273, 274, 260, 261, 257, 258, 259, 262}));
}

TEST_F(KeyBoard, HoldingAKeySendsItsTwoEdgesOnly) {
  auto producer = KeyBoardInput::P2Input();
  Frame();
  inject().Press(KeyCode::Keypad1);  // game key 6
  Step(*producer, 10);
  Step(*producer, 11);
  Step(*producer, 12);
  inject().Release(KeyCode::Keypad1);
  Step(*producer, 13);
  Step(*producer, 14);
  EXPECT_EQ(producer->keyPack, (Pairs{10, 3u << 12, 13, 2u << 12}));
  EXPECT_EQ(producer->lastframeKeyData, 0u);
  // The battle reads the words with its own helper.
  EXPECT_EQ(Game::KeyBoardUtil::GetKeyBoardState(producer->keyPack[1], 6), Game::KeyState::Down);
  EXPECT_EQ(Game::KeyBoardUtil::GetKeyBoardState(producer->keyPack[3], 6), Game::KeyState::Up);
}

TEST_F(KeyBoard, EveryKeyOfTheSecondPlayerStaysOutOfKeys10To14) {
  auto producer = KeyBoardInput::P2Input();
  for (int code : producer->lstKeyBoard) inject().Key(code, true);
  for (char letter : std::string("zxcvb")) inject().Key(letter, true);
  Step(*producer, 1);
  ASSERT_EQ(producer->keyPack.size(), 2u);
  EXPECT_EQ(producer->keyPack[1], 0xFFFFFu);  // keys 0 to 9 pressed (3), bits 20 to 29 clear
}

TEST_F(KeyBoard, AKeyBoundTwiceShowsInBothFields) {
  KeyBoardInput producer;
  producer.SetInput({C(KeyCode::J), C(KeyCode::K), C(KeyCode::J)});
  inject().Press(KeyCode::J);
  Step(producer, 1);
  EXPECT_EQ(producer.keyPack, (Pairs{1, 3u | 3u << 4}));
}

TEST_F(KeyBoard, ACounterHitFreezeStampsLater) {
  auto producer = KeyBoardInput::P1Input();
  gameData_.ConterFrame = 15;
  inject().Press(KeyCode::D);
  Step(*producer, 100);
  EXPECT_EQ(producer->keyPack, (Pairs{115, 3}));
}

TEST_F(KeyBoard, ReleaseIsReadBeforePress) {
  auto producer = KeyBoardInput::P1Input();
  inject().Tap(KeyCode::A);  // down and up within one frame
  Step(*producer, 5);
  EXPECT_EQ(producer->keyPack, (Pairs{5, 2u << 2}));
}

TEST_F(KeyBoard, ListsPast15EntriesAndUnknownCodes) {
  KeyBoardInput producer;
  std::vector<std::int32_t> codes(17, 9999);  // no key: never pressed
  codes[15] = C(KeyCode::Q);  // entries past 15 are not read (they would land on key 0)
  codes[16] = C(KeyCode::E);
  codes[1] = C(KeyCode::Y);
  producer.SetInput(codes);
  inject().Press(KeyCode::Q);
  inject().Press(KeyCode::E);
  inject().Key(9999, true);
  Step(producer, 1);
  EXPECT_TRUE(producer.keyPack.empty());
  inject().Press(KeyCode::Y);
  Step(producer, 2);
  EXPECT_EQ(producer.keyPack, (Pairs{2, 3u << 2}));
  // An empty list offers 0 every time: nothing is queued.
  KeyBoardInput empty;
  Step(empty, 3);
  EXPECT_TRUE(empty.keyPack.empty());
}

TEST_F(KeyBoard, GuideModePostsTheDirectionsInKeyOrder) {
  auto p1 = KeyBoardInput::P1Input();
  auto p2 = KeyBoardInput::P2Input();
  p1->isGuideing = true;
  p2->isGuideing = true;
  inject().Press(KeyCode::S);
  inject().Press(KeyCode::D);
  inject().Press(KeyCode::J);  // an action key: no event
  Step(*p1, 1);
  EXPECT_EQ(posted_, (std::vector<std::string>{"EVENT_FIGHT_INPUT D", "EVENT_FIGHT_INPUT S"}));
  posted_.clear();
  Step(*p1, 2);  // held: no more events
  EXPECT_TRUE(posted_.empty());
  inject().Press(KeyCode::LeftArrow);
  inject().Press(KeyCode::UpArrow);
  Step(*p2, 3);
  EXPECT_EQ(posted_, (std::vector<std::string>{"EVENT_FIGHT_INPUT A", "EVENT_FIGHT_INPUT W"}));
  // Out of guide mode, or with no script host yet, nothing is posted.
  posted_.clear();
  p2->isGuideing = false;
  inject().Press(KeyCode::RightArrow);
  Step(*p2, 4);
  Game::InputHooks::PostEvent = nullptr;
  p1->isGuideing = true;
  inject().Press(KeyCode::A);
  Step(*p1, 5);
  EXPECT_TRUE(posted_.empty());
  EXPECT_EQ(p1->keyPack.size(), 4u);  // the word is still queued
}

TEST_F(KeyBoard, StoredBindingsAndTheirFaults) {
  Engine::Store& store = runtime_.store();
  store.SetInt("KeyCode.D", C(KeyCode::RightArrow));  // used
  store.SetString("KeyCode.A", "97");                  // not a number: default
  store.SetFloat("KeyCode.W", 119.0f);                 // not an integer: default
  store.SetInt("KeyCode.S", 5000);                     // no key: default
  store.SetInt("KeyCode.U", 65);                       // no key ('A' is not a code): default
  store.SetInt("KeyCode.B", C(KeyCode::Space));        // used
  auto producer = KeyBoardInput::P1Input();
  std::vector<std::int32_t> expected = {275, 'a', 'w', 's', 'u', 'i', 'j', 'k', 'l', 'o', 'z', 'x', 'c', 'v', 32};
  EXPECT_EQ(producer->lstKeyBoard, expected);
  ASSERT_EQ(warnings_.size(), 4u);
  EXPECT_EQ(warnings_[0], "Key binding KeyCode.A is not a number; the default 97 is used");
  EXPECT_EQ(warnings_[2], "Key binding KeyCode.S names no key (5000); the default 115 is used");
  // A changed binding counts for producers made afterwards only.
  store.SetInt("KeyCode.D", C(KeyCode::Alpha1));
  EXPECT_EQ(producer->lstKeyBoard[0], 275);
  EXPECT_EQ(KeyBoardInput::P1Input()->lstKeyBoard[0], '1');
}

}  // namespace
}  // namespace InputTests
