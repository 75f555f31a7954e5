// The combo extraction: the derived texts of a replayed combo, and the watcher's rules on
// scripted frames.
#include "battle/driver/GameComboManager.h"
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using namespace testing;

struct Texts {
  std::string name, key, needHit, route;
  bool operator==(const Texts&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Texts& t) {
  return out << "[" << t.name << "] [" << t.key << "] [" << t.needHit << "] [" << t.route << "]";
}
Texts Of(const GameComboManager& c) { return {c.strName, c.strkey, c.strNeedHit, c.strActChangeIndex}; }

class Combo : public ::testing::Test {
 protected:
  void SetUp() override { LoadServerBattleData(SampleData()); }
};

TEST_F(Combo, TheRecordedComboGivesItsRow) {
  auto combo = GameComboManager::RunComboLogic(ReadFile(RecordPath("combo")));
  // The later jab that ends the battle is a second combo: it changes nothing.
  EXPECT_EQ(Of(*combo), (Texts{"a1,a2", "j,j", "1,1", "a1,7,a2"}));
  EXPECT_TRUE(combo->strKeyBoard.empty());
}

TEST_F(Combo, NoHitNoCombo) {
  auto combo = GameComboManager::RunComboLogic(Record(R"([{"i":1,"k":[{"f":[1,2,3]}]},{"i":30,"k":[{"f":[1,60,2]}]}])"));
  EXPECT_EQ(Of(*combo), Texts{});
  EXPECT_TRUE(combo->lsKeyAct.empty());  // walking starts no move-table act
}

TEST_F(Combo, AHardAttackIsWrittenAsSsu) {
  // Walk in as in the combo record, then the hard attack (k).
  auto combo = GameComboManager::RunComboLogic(Record(
      R"([{"i":1,"k":[{"f":[1,2,3,2,2,12]}]},{"i":19,"k":[{"f":[1,38,2,2,38,8]}]},)"
      R"({"i":20,"k":[{"f":[1,40,49152]}]},{"i":21,"k":[{"f":[1,42,32768]}]}])"));
  EXPECT_EQ(Of(*combo), (Texts{"hard_attack", "ssu", "1", ""}));
}

// Scripted frames: red's act, frame index and blood, blue's combo count, then the watcher runs.
class Watcher : public Combo {
 protected:
  void SetUp() override {
    Combo::SetUp();
    c.Init();
    c.Gamestart({PlayerInfo{1, "1001", 10000, 0, 0, 0}, PlayerInfo{2, "1002", 11000, 0, 0, 0}});
  }
  void Frame(const char* act, int index, bool blood, std::uint32_t combo) {
    GameObjPropery& red = c.gameData->lsGameObj[0]->gameObjPropery;
    if (red.sActName != act) red.lsLastActs.insert(red.lsLastActs.begin(), act);
    red.sActName = act;
    red.actIndex = index;
    red.isActHitBlood = blood;
    c.gameData->lsGameObj[1]->gameObjPropery.comboCount = combo;
    c.ComboCaculate();
  }
  // An act played from frame 0 to `to`, drawing blood from `bloodAt` on (-1: never), with blue's
  // combo count rising to `combo` when it draws blood.
  void Act(const char* act, int to, int bloodAt, std::uint32_t& combo) {
    for (int i = 0; i <= to; ++i) {
      bool blood = bloodAt >= 0 && i >= bloodAt;
      if (bloodAt >= 0 && i == bloodAt) ++combo;
      Frame(act, i, blood, combo);
    }
  }
  GameComboManager c;
};

TEST_F(Watcher, AChainOfHitsGivesTheRoute) {
  std::uint32_t combo = 0;
  Act("stand", 5, -1, combo);
  Act("a1", 7, 4, combo);
  Act("a2", 9, 5, combo);
  Act("hard_attack", 12, 8, combo);
  Act("stand", 3, -1, combo);
  Frame("stand", 4, false, 0);  // the combo ends
  EXPECT_EQ(Of(c), (Texts{"a1,a2,hard_attack", "j,j,ssu", "1,1,1", "a1,7,a2,a2,9,hard_attack"}));
  // Later combos change nothing.
  Act("a1", 7, 4, combo);
  Frame("stand", 0, false, 0);
  EXPECT_EQ(c.strName, "a1,a2,hard_attack");
}

TEST_F(Watcher, TrailingMissesAreDroppedAndAnAirStarterLooksBack) {
  std::uint32_t combo = 0;
  Act("stand", 2, -1, combo);
  Act("jump", 4, -1, combo);
  Act("air_a", 6, 3, combo);     // an air move hits first: the ground jump before it starts the combo
  Act("falldown", 3, -1, combo);
  Act("provoke", 5, -1, combo);  // a move-table act that missed, at the end
  Act("stand", 1, -1, combo);
  Frame("stand", 2, false, 0);
  EXPECT_EQ(Of(c), (Texts{"jump,air_a", "w,j", "0,1", "jump,4,air_a"}));
}

}  // namespace
}  // namespace Game
