// Key producers, key words and the per-object key table.
#include "battle/keys/GameInput.h"
#include "battle/keys/KeyBoardUtil.h"
#include "battle/keys/KeyFun.h"
#include "battle/keys/KeyState.h"
#include "battle/keys/RoleKeyState.h"

#include <gtest/gtest.h>

#include <vector>

namespace Game {
namespace {

using Words = std::vector<std::uint32_t>;

// A word holds two bits per key: 3 is a fresh press, 1 held, 2 a release and 0 idle. A word is
// queued when it differs from what the previous one leads to, so a hold after a press adds
// nothing.
TEST(GameInput, QueuesOnlyEdges) {
  struct Case {
    Words words;  // offered on frames 10, 11, ...
    Words queued;
  };
  // In the third row 0xD00 holds key 4 and presses key 5, so it is queued at frame 11. The 0x500
  // after it just holds both and is dropped.
  const Case cases[] = {
      {{0x300, 0x100, 0x100, 0x200, 0}, {10, 0x300, 13, 0x200}},  // press, hold, release, idle
      {{0x100}, {10, 0x100}},                                     // starting with a key already held
      {{0x100, 0xD00, 0x500}, {10, 0x100, 11, 0xD00}},            // a second press while holding
      {{0, 0, 0x1}, {12, 0x1}},
  };
  for (const Case& c : cases) {
    GameInput input;
    for (std::size_t i = 0; i < c.words.size(); ++i) input.addInputData(std::uint32_t(10 + i), c.words[i]);
    EXPECT_EQ(input.keyPack, c.queued);
  }
}

TEST(GameInput, NetDataShowsTriplesWithoutRemovingThem) {
  GameInput input;
  // The held bit of 15 keys: bits 0, 2 and so on up to 28.
  EXPECT_EQ(input.keyValue, 0x15555555u);
  input.uniqueID = 2;
  input.addInputData(5, 0x3);
  input.addInputData(6, 0x2);
  // The queue stores pairs of frame and word; getNetData puts the unique id in front of each pair.
  EXPECT_EQ(input.getNetData(), (Words{2, 5, 0x3, 2, 6, 0x2}));
  EXPECT_EQ(input.getNetData(), (Words{2, 5, 0x3, 2, 6, 0x2}));
  input.ClearInput();
  EXPECT_TRUE(input.getNetData().empty());

  GameInput held;
  held.addInputData(1, 0x300);
  // ClearInput empties the queue but keeps the last word for comparison. CleanCache forgets that
  // word too, which is why the same 0x100 counts as an edge on frame 3.
  held.ClearInput();
  held.addInputData(2, 0x100);  // still compares equal to the press's held bits
  EXPECT_TRUE(held.keyPack.empty());
  held.CleanCache();
  held.addInputData(3, 0x100);
  EXPECT_EQ(held.keyPack, (Words{3, 0x100}));
}

TEST(KeyBoardUtil, ReadsKeyWords) {
  EXPECT_EQ(KeyBoardUtil::GetKeyBoardState(0xC, 1), KeyState::Down);
  EXPECT_EQ(KeyBoardUtil::GetKeyBoardState(0xC, 17), KeyState::Down);  // index modulo 16
  EXPECT_EQ(KeyBoardUtil::GetClientKeyState(0xC, 1), 1);
  // The client state is the low bit of the pair: 0xC gives key 1 the value 3 and so 1, while 0x8
  // gives it 2, a release, and so 0.
  EXPECT_EQ(KeyBoardUtil::GetClientKeyState(0x8, 1), 0);
  EXPECT_EQ(KeyBoardUtil::GetClientState(KeyState::Downed), 1);
  // Flipping swaps keys 0 and 1, the two directions, and leaves others such as 6 alone.
  EXPECT_EQ(KeyBoardUtil::GetFlipXKey(0, true), 1);
  EXPECT_EQ(KeyBoardUtil::GetFlipXKey(1, true), 0);
  EXPECT_EQ(KeyBoardUtil::GetFlipXKey(6, true), 6);
  EXPECT_EQ(KeyBoardUtil::GetFlipXKey(0, false), 0);

  const KeyBoardUtil& util = KeyBoardUtil::instance();
  EXPECT_EQ(util.lsGameKey.size(), 15u);
  EXPECT_EQ(util.dicKeyMap.at("d"), 0);
  EXPECT_EQ(util.dicKeyMap.at("j"), 6);
  EXPECT_EQ(util.dicKeyMap.at("b"), 14);
  EXPECT_EQ(util.gameUseKey, 10);
  EXPECT_EQ(KeyFun::GetIntValue("SericeKey"), 4);
  // An unknown name does not fail but falls back to Action.
  EXPECT_EQ(KeyFun::GetIntValue("anything"), KeyFun::Action);
}

TEST(RoleKeyState, KeepsTheNewestFivePressesAndMirrors) {
  RoleKeyState keys;
  for (std::uint32_t f = 1; f <= 6; ++f) keys.SetKeyDownFrameIndex(4, f);
  EXPECT_EQ(keys.dicKeyState[4].lsDownIndex, (Words{6, 5, 4, 3, 2}));
  EXPECT_EQ(keys.GetKeyDownFrame(4, false, 6), 5u);
  // The lookup returns the newest press strictly before the given frame. Frame 1 was pushed out by
  // the sixth press and 2 is not below 2, so it returns 0 for none.
  EXPECT_EQ(keys.GetKeyDownFrame(4, false, 2), 0u);
  EXPECT_EQ(keys.GetKeyDownFrame(4, true, 100), 6u);  // keys 2 to 14 are not mirrored

  keys.SetKeyState(1, KeyState::Downed);
  EXPECT_EQ(keys.GetClientKeyState(0, true), 1);  // mirrored key 0 reads key 1
  EXPECT_EQ(keys.GetClientKeyState(0, false), 0);
  keys.SetKeyUpFrameIndex(0, 9);
  // The release was stored on key 0, and the mirrored read of key 1 finds it there.
  EXPECT_EQ(keys.GetKeyUpFrame(1, true, 10), 9u);

  // A word of 0 does more than release the keys: it also empties their press and release
  // histories.
  keys.SetCurrentKeyState(0);
  for (const KeyStateInfo& info : keys.dicKeyState) {
    EXPECT_EQ(info.state, KeyState::Uped);
    EXPECT_TRUE(info.lsDownIndex.empty());
    EXPECT_TRUE(info.lsUpIndex.empty());
  }
  // Key 14 is the last one and sits in bits 28 and 29.
  keys.SetCurrentKeyState(0x3 << 28);
  EXPECT_EQ(keys.GetKeyState(14, false), KeyState::Down);
  keys.CleanCache();
  EXPECT_EQ(keys.GetKeyState(14, false), KeyState::Uped);

  // Valid indices run from 0 to 14; one step past either end throws instead of reading outside the
  // table.
  EXPECT_THROW(keys.SetKeyState(15, 1), KeyNotFound);
  EXPECT_THROW(keys.GetKeyState(-1, false), KeyNotFound);
}

}  // namespace
}  // namespace Game
