#pragma once
// Battles for the tests of the computer opponent.
//  - SampleBattle: the sample data set (two fighters, their combo routes, the AI files), a battle
//    of hero 1001 (left) against hero 1002 (right), started and not yet stepped.
//  - MiniBattle: a one-role data set held in memory (role "777" on both sides) whose acts are
//    made to show one rule each of the look-ahead.
#include "battle/data/BattleDataSetup.h"
#include "battle/driver/GameManager.h"
#include "battle/base/GameResultState.h"
#include "battle/base/RandomSource.h"
#include "battle/data/RoleJsonDataCache.h"
#include "battle/ai/RoleAI.h"
#include "battle/tests/DataFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Game::testing {

class BattleFixture : public ::testing::Test {
 protected:
  void Start(const std::string& hero1, const std::string& hero2) {
    std::vector<PlayerInfo> players(2);
    players[0].playerRoleID = hero1;
    players[1].playerRoleID = hero2;
    for (PlayerInfo& p : players) p.hp = RoleJsonDataCache::instance().GetHeroDataByID(p.playerRoleID)->hp;
    manager.Init();
    manager.Gamestart(players);
    RandomSource::Shared().Seed(1);
  }

  GameData& game() { return *manager.gameData; }
  GameObjData& Role(int i) { return *manager.gameData->lsGameObj[i]; }
  // A driver for role i + 1 that knows its enemy, as InputFixUpdate leaves it.
  void Attach(RoleAI& ai, int i) {
    ai.uniqueID = Role(i).gameObjPropery.uniqueID;
    ai.enemy = &Role(1 - i);
    ai.rcEnemyBody = AIGameRect(ai.enemy->GetWorldBeHitBodyRect(), ai.enemy->gameObjFrameData.state);
  }
  // The pairs the driver has queued, flat: stamp, word, stamp, word, ...
  static std::vector<std::uint32_t> Pairs(const RoleAI& ai) { return ai.keyPack; }

  GameManager manager;
};

class SampleBattle : public BattleFixture {
 protected:
  SampleBattle() {
    LoadServerBattleData(FIGHTCORE_SOURCE_DIR "/data/sample");
    Start("1001", "1002");
  }
};

class MiniBattle : public BattleFixture {
 protected:
  static constexpr const char* kBody = R"("status":1,"bds":2,"bodyRect":"-4500,0,9000,22000")";

  MiniBattle() {
    data.files["jsondata/basedata/hero.json"] =
        R"({"1":{"id":1,"roleid":"777","model":"m","sounddata":"s","effectdata":"e","hp":1000,"power":100,"throwid":"","isPublish":1},)"
        R"("2":{"id":2,"roleid":"777","model":"m","sounddata":"s","effectdata":"e","hp":1000,"power":100,"throwid":"","isPublish":1}})";
    data.files["jsondata/basedata/hitdata.json"] = R"({"1":{"roleid":"777","hit":"a1_0","hurt":10,"cankill":1,"canhitdefense":1}})";
    data.files["jsondata/basedata/useactpower.json"] = R"({"1":{"roleid":"777","skill":"a1","useactpower":0}})";
  }

  // An act: frame 0 sets its name, its cancel level and the standing body; `frames` adds frames.
  static std::string Act(const std::string& name, int count, const std::string& frames = "", int goon = 0,
                         const std::string& first = "") {
    std::string f = R"("0":{"being":")" + name + R"(","gn":)" + std::to_string(goon) + "," + kBody + first + "}";
    if (!frames.empty()) f += "," + frames;
    return "\"" + name + R"(":{"framecount":)" + std::to_string(count) + R"(,"framedic":{)" + f + "}}";
  }

  // A hit from frame 4 that ends at `end` (hit state 0 on frame end + 1), with a hit box 20000
  // ahead of the body that reaches an enemy 48000 away only after a forward move of 30000.
  static std::string Attack(const std::string& name, int end, const std::string& more = "") {
    return Act(name, end + 4,
               R"("4":{"hitRect":"0,0,20000,10000","hitVec":{"type":2,"hitPos":3}},")" + std::to_string(end + 1) +
                   R"(":{"hitVec":{"type":0}})" + (more.empty() ? "" : "," + more));
  }

  void Load(const std::string& acts, const std::string& rows, const std::string& attackActs) {
    data.files["jsondata/roledata/777/777data.json"] =
        R"({"rlsz":"9000,22000","mechinestate":{"allAct":"stand,idle10","attackAct":")" + attackActs +
        R"(","actState":[)" + rows + R"(]},"aniDic":{)" + acts + "}}";
    RoleJsonDataCache::instance().ServerDecodeBaseData();
    Start("1", "2");
  }

  // The acts every test battle needs.
  static std::string Basics() {
    return Act("stand", 30, R"("29":{"cbk":{"fun":"goSelf","args":"0"}})", 1) + "," +
           Act("falldown", 5, R"("4":{"cbk":{"fun":"end"}})") + "," + Act("idle10", 10);
  }

  DataFixture data;
};

}  // namespace Game::testing
