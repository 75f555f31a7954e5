// Role files: the attack facts of acts, hit rows, thrown objects, move rows and malformed files.
#include "battle/keys/KeyFun.h"
#include "battle/tests/DataFixture.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using testing::DataFixture;
using testing::ErrorOf;

// Decodes role "r" from the given acts and rows and returns it.
std::shared_ptr<const RoleJsonData> DecodeRole(DataFixture& data, const std::string& acts, const std::string& rows = "",
                                               const std::string& attackAct = "a") {
  // The files must be in the fixture before the base tables are decoded, and those tables must be
  // decoded before hero "1" can be looked up. The cache is the shared instance, so tests can read
  // further tables from it after the call. The null argument means that no asset paths are
  // collected.
  data.SetRole("r", DataFixture::Role(acts, rows, attackAct));
  RoleJsonDataCache& cache = RoleJsonDataCache::instance();
  cache.ClientDecodeBaseData();
  cache.loadJsonData(cache.dicHeroData.at("1"), nullptr);
  return cache.getRoleJsonData("r");
}

TEST(RoleData, DerivesTheAttackFactsOfAnAct) {
  // Start and end are frame indices, both inclusive; -1 in both means that the act has no hit.
  struct Case {
    const char* act;
    int atkStart, atkEnd;
    bool atkAct, canDefence;
  };
  const Case cases[] = {
      // hit state 4 at frame 3, ended at frame 7
      {R"("a":{"framecount":10,"framedic":{"0":{"being":"a"},"3":{"hitVec":{"type":4,"hitPos":2}},"7":{"hitVec":{"type":0}}}})",
       3, 6, true, true},
      // never ended: the attack end follows the act to its last frame but one
      {R"("a":{"framecount":7,"framedic":{"0":{"being":"a"},"3":{"hitVec":{"type":4,"hitPos":2}}}})", 3, 5, true, true},
      // a hit from frame 0 in an act whose state is not an attack act: unguardable
      {R"("a":{"framecount":4,"framedic":{"0":{"being":"x","hitVec":{"type":2,"hitPos":1}}}})", 0, 2, true, false},
      {R"("a":{"framecount":4,"framedic":{"0":{"being":"a","hitVec":{"type":2,"hitPos":1}}}})", 0, 2, true, true},
      {R"("a":{"framecount":3,"framedic":{"0":{"being":"a"}}})", -1, -1, true, true},
  };
  // The end is the frame before the one that clears the hit (7 gives 6), or framecount - 2 if
  // nothing clears it (7 gives 5, 4 gives 2).
  for (const Case& c : cases) {
    DataFixture data;
    auto role = DecodeRole(data, c.act);
    const AniInfo& a = role->dicAni.at("a");
    EXPECT_EQ(a.atkStartIndex, c.atkStart) << c.act;
    EXPECT_EQ(a.atkEndIndex, c.atkEnd) << c.act;
    EXPECT_EQ(a.bAtkAct, c.atkAct) << c.act;
    EXPECT_EQ(a.bCanDefence, c.canDefence) << c.act;
    // The row's value 2 reaches the act only if it has a hit; otherwise the default 1 stays.
    EXPECT_EQ(a.combohit, c.atkStart >= 0 ? 2 : 1) << c.act;  // from the row a_0
  }
}

TEST(RoleData, NumbersHitsAndFillsMissingRows) {
  DataFixture data;
  // Frames 1, 2 and 3 all carry a hit type, but frame 2 only repeats type 4 of frame 1. The type 0
  // at frame 5 ends the attack at frame 4.
  auto role = DecodeRole(data, R"("a":{"framecount":6,"framedic":{"0":{"being":"a"},
      "1":{"hitVec":{"type":4,"hitPos":2},"hitRect":"1,2,3,4","atkRange":3},"2":{"hitVec":{"type":4}},
      "3":{"hitVec":{"type":2}},"5":{"hitVec":{"type":0}}}})");
  const AniInfo& a = role->dicAni.at("a");
  EXPECT_EQ(a.atkRangeState, AtkRangeState::Down);  // the second hit kept the frame's range
  EXPECT_EQ(a.atkEndIndex, 4);
  ASSERT_NE(a.lsAtkRect, nullptr);
  // Only frame 1 has a hitRect, so the act's list holds one.
  EXPECT_EQ(a.lsAtkRect->size(), 1u);
  EXPECT_EQ(a.combohit, 2);  // from a_0: the missing a_1 is replaced by a default row but not copied
  // The exact list is compared: one report for a_1 and no further one, although three frames have
  // a hit type.
  EXPECT_EQ(data.errors, std::vector<std::string>{"hit表缺失:a_1"});
  // The default row is stored in the role's hit table, so a later lookup of a_1 finds it there.
  const HitData& made = RoleJsonDataCache::instance().dicHitData.at("r")->at("a_1");
  EXPECT_EQ(made.combohit, 1);
  EXPECT_EQ(made.hitlevel, 1);
  EXPECT_EQ(a.getFrameIndex(4).hitState, HitState::UnDefine);  // frames without data share the empty record
  EXPECT_EQ(&a.getFrameIndex(4), &GameObjFrameData::emptyFrameData());
  EXPECT_EQ(a.getFrameIndex(1).atkRangeState, AtkRangeState::Down);
}

TEST(RoleData, UnguardableRowsLogsAndStopTime) {
  DataFixture data;
  // Replaces the fixture's hit rows, so it has to come before DecodeRole reads them.
  data.files["jsondata/basedata/hitdata.json"] = R"({"1":{"roleid":"r","hit":"a_0","hitlevel":5}})";
  auto role = DecodeRole(data, R"("a":{"framecount":3,"framedic":{"0":{"being":"a","hitVec":{"type":2}},
      "1":{"cbk":{"fun":"StopTime","args":"30"}}}},"sc":{"framecount":4,"framedic":{"0":{"being":"sc"},
      "2":{"cbk":{"fun":"rlsgo","args":"u,a"}},"3":{"gn":2}}})");
  const AniInfo& a = role->dicAni.at("a");
  // The act is in the attack state and hits from frame 0, which is guardable with the usual row in
  // DerivesTheAttackFactsOfAnAct. Here the row with hitlevel 5 makes it unguardable.
  EXPECT_FALSE(a.bCanDefence);
  EXPECT_EQ(a.stopTime, 30);
  // A first hit without a hitPos is only logged, with role, act and frame; decoding goes on.
  EXPECT_EQ(data.errors, std::vector<std::string>{"r:a第0帧没有hitposstate"});
  // This act has no hitVec at all, so its attack frames come from other frame data. They start one
  // frame before the rlsgo callback of frame 2 and run to the last frame, 3, not to the last but
  // one.
  EXPECT_EQ(role->dicAni.at("sc").atkStartIndex, 1);
  EXPECT_EQ(role->dicAni.at("sc").atkEndIndex, 3);
}

TEST(RoleData, SpawnsLoadTheirThrownObjects) {
  DataFixture data;
  data.files["jsondata/basedata/throw.json"] = R"({
      "1":{"id":5001,"type":1,"roleid":"r_ball","throwid":"r_ball"},
      "2":{"id":5002,"type":1,"roleid":"r_wave","throwid":"r_wave"}})";
  // r_wave gets no hit rows. That is no error, because its act never hits.
  data.files["jsondata/basedata/hitdata.json"] = R"({"1":{"roleid":"r","hit":"a_0"},"2":{"roleid":"r_ball","hit":"move_0"}})";
  const std::string thrown = DataFixture::Role(R"("move":{"framecount":2,"framedic":{"0":{"being":"move"}}})");
  data.SetRole("r_ball", thrown);
  data.SetRole("r_wave", thrown);
  auto role = DecodeRole(data, R"("a":{"framecount":12,"framedic":{"0":{"being":"a"},
      "4":{"thr":[{"x":1,"y":2,"name":"r_ball"}]},
      "9":{"thr":[{"x":1,"y":2,"name":"r_wave"},{"x":1,"y":2,"name":"r_ball"}]}}})");
  const AniInfo& a = role->dicAni.at("a");
  EXPECT_TRUE(a.bThrow);
  // The act keeps one thrown name: the first of frame 9, not the r_ball of frame 4 nor the one
  // listed last.
  EXPECT_EQ(a.sThrow, "r_wave");
  // One past the spawning frame: 9 + 1.
  EXPECT_EQ(a.throwAtkStartIndex, 10);
  const RoleJsonDataCache& cache = RoleJsonDataCache::instance();
  // Decoding r also decoded the objects it throws, each under its own role id in the same cache.
  EXPECT_TRUE(cache.dicRoleJsonData.contains("r_ball"));
  EXPECT_TRUE(cache.dicRoleJsonData.contains("r_wave"));
  EXPECT_EQ(cache.getRoleJsonData("r_ball")->szBody, GameSize(9000, 22000));
}

TEST(RoleData, HeroOverridesPickTheThrownVariant) {
  DataFixture data;
  // Hero 1 maps the thrown name r_ball to hero row 7, whose role is r_ball2.
  data.files["jsondata/basedata/hero.json"] = R"({
      "1":{"id":1,"roleid":"r","throwid":"r_ball,7"},
      "7":{"id":7,"roleid":"r_ball2","throwid":""}})";
  data.files["jsondata/basedata/throw.json"] = R"({"1":{"type":1,"roleid":"r_ball","throwid":"r_ball"}})";
  // Only the variant gets a role file. Decoding plain r_ball would fail for lack of data, so the
  // override must be applied before any file is read.
  data.SetRole("r_ball2", DataFixture::Role(R"("move":{"framecount":1,"framedic":{}})"));
  DecodeRole(data, R"("a":{"framecount":5,"framedic":{"2":{"thr":[{"x":1,"y":2,"name":"r_ball"}]}}})");
  EXPECT_TRUE(RoleJsonDataCache::instance().dicRoleJsonData.contains("r_ball2"));
  EXPECT_FALSE(RoleJsonDataCache::instance().dicRoleJsonData.contains("r_ball"));
}

// r throws r_ball, and r_ball throws itself. Without the check for roles still being decoded this
// would recurse without end.
TEST(RoleData, AThrowChainBackToARoleBeingDecodedFails) {
  DataFixture data;
  data.files["jsondata/basedata/throw.json"] = R"({"1":{"type":1,"roleid":"r_ball","throwid":"r_ball"}})";
  data.SetRole("r_ball",
               DataFixture::Role(R"("move":{"framecount":2,"framedic":{"1":{"thr":[{"x":0,"y":0,"name":"r_ball"}]}}})"));
  std::string error = ErrorOf([&] { DecodeRole(data, R"("a":{"framecount":5,"framedic":{"2":{"thr":[{"x":1,"y":2,"name":"r_ball"}]}}})"); });
  // The file named is the one whose throw closes the circle, and the chain lists the roles from
  // the first one loaded.
  EXPECT_EQ(error,
            "jsondata/roledata/r/r_ball/r_balldata.json: the thrown objects lead back to \"r_ball\" while it is being "
            "decoded: r -> r_ball -> r_ball");
  // The instance is shared by the tests, so an empty table also requires that roles decoded by
  // earlier tests are gone.
  EXPECT_TRUE(RoleJsonDataCache::instance().dicRoleJsonData.empty());  // neither role is kept half made
}

TEST(RoleData, FilesMoveRowsByTheirLastKey) {
  DataFixture data;
  // Four rows, one for each matter checked below: a key sequence with energy and conditions, a
  // plain row, a row limited to certain acts, and an air row.
  auto role = DecodeRole(data, R"("stand":{"framecount":1,"framedic":{}})", R"(
      {"fun":"SericeKey","act":"fireball","gn":1,"isair":0,"key":"s,d,j","engy":1,
       "cdt":{"fun":"NoThrow,Near","args":"r_ball;4000"}},
      {"fun":"Double","act":"rush","gn":1,"isair":0,"key":"d"},
      {"fun":"Action","act":"a2","gn":5,"isair":0,"key":"j","ActType":3,"Actls":"a1,jump"},
      {"fun":"Up","act":"rel","gn":1,"isair":2,"key":"u"}
  )");
  ASSERT_EQ(role->lsMechine.size(), 4u);
  const MeChineStateItem& fireball = role->lsMechine[0];
  EXPECT_EQ(fireball.iFun, KeyFun::SericeKey);
  // Key letters become numbers in the order written: s is 3, d is 0, j is 6.
  EXPECT_EQ(fireball.lsKey, (std::vector<int>{3, 0, 6}));
  EXPECT_EQ(fireball.lsCdtFun, (std::vector<std::string>{"NoThrow", "Near"}));
  ASSERT_TRUE(fireball.lsCdtArgs);
  // Conditions are split at commas and their arguments at semicolons, so the second condition,
  // Near, gets "4000".
  EXPECT_EQ((*fireball.lsCdtArgs)[1], std::vector<std::string>{"4000"});
  // Rows are filed by the last key of their sequence. "s,d,j" and "j" both end in 6, so that list
  // has two rows in file order, while 3 only ever opens a sequence and has no list.
  EXPECT_EQ(role->dicMechine.at(6).size(), 2u);
  // The lists point at the elements of lsMechine rather than copying them, so those elements must
  // stay where they are for as long as dicMechine is used.
  EXPECT_EQ(role->dicMechine.at(6)[0], &role->lsMechine[0]);
  EXPECT_EQ(role->dicMechine.at(0).front()->sAct, "rush");
  EXPECT_FALSE(role->dicMechine.contains(3));
  EXPECT_EQ(role->lsMechine[2].actType, MechineAct::OnlyAct);
  EXPECT_TRUE(role->lsMechine[2].dicAct->contains("jump"));
  // A row without Actls leaves the list unset, which is not the same as an empty one.
  EXPECT_FALSE(role->lsMechine[1].lsAct);
  // Only the row with an engy value enters the energy acts.
  EXPECT_TRUE(role->dicEnergyActs.contains("fireball"));
  EXPECT_FALSE(role->dicEnergyActs.contains("rush"));
  EXPECT_EQ(role->lsMechine[3].iFun, KeyFun::Up);
  EXPECT_EQ(role->lsMechine[3].inAir, 2);
  // The index is the row's position in the file.
  EXPECT_EQ(role->lsMechine[3].index, 3);
}

TEST(RoleData, MalformedRoleFilesNameTheFileAndMember) {
  // A valid act for the cases whose fault lies in a move row, so that the acts cannot fail first.
  const std::string stand = R"("stand":{"framecount":1,"framedic":{}})";
  // Each pair holds a file text and the start of its error, which gives the file path and then the
  // path of the member. An empty text counts as a missing file, while a single space is already
  // malformed JSON. Numbers are not converted: 1.5 and "1" are both refused where an integer is
  // expected.
  const std::pair<std::string, std::string> cases[] = {
      {"", "jsondata/roledata/r/rdata.json: missing or empty: no data for the role \"r\""},
      {" ", "jsondata/roledata/r/rdata.json: malformed JSON at offset 1"},
      {R"({"mechinestate":{},"aniDic":{}})", "jsondata/roledata/r/rdata.json: rlsz: missing member"},
      {R"({"mechinestate":{},"rlsz":"9000","aniDic":{}})", "jsondata/roledata/r/rdata.json: rlsz: \"9000\" is not a width and a height"},
      {R"({"rlsz":"9000,1","aniDic":{}})", "jsondata/roledata/r/rdata.json: mechinestate: missing member"},
      {R"({"mechinestate":{},"rlsz":"1,1"})", "jsondata/roledata/r/rdata.json: aniDic: missing member"},
      {R"({"mechinestate":{},"rlsz":"1,1","gravity":1.5,"aniDic":{}})",
       "jsondata/roledata/r/rdata.json: gravity: expected an integer, found a float"},
      {DataFixture::Role(R"("a":{"framedic":{}})"), "jsondata/roledata/r/rdata.json: aniDic.a.framecount: missing member"},
      {DataFixture::Role(R"("a":{"framecount":2})"), "jsondata/roledata/r/rdata.json: aniDic.a.framedic: missing member"},
      {DataFixture::Role(R"("a":{"framecount":2,"framedic":{"1":{"AtkDst":"x"}}})"),
       "jsondata/roledata/r/rdata.json: aniDic.a.framedic.1.AtkDst: expected an integer, found a text"},
      {DataFixture::Role(stand, R"({"fun":"Action","act":"a","gn":1,"isair":0,"key":"q"})"),
       "jsondata/roledata/r/rdata.json: mechinestate.actState[0].key: \"q\" is not a key letter"},
      {DataFixture::Role(stand, R"({"fun":"Action","act":"a","gn":1,"key":"j"})"),
       "jsondata/roledata/r/rdata.json: mechinestate.actState[0].isair: missing member"},
      {DataFixture::Role(stand, R"({"fun":"Action","act":"a","gn":"1","isair":0,"key":"j"})"),
       "jsondata/roledata/r/rdata.json: mechinestate.actState[0].gn: expected an integer, found a text"},
      {DataFixture::Role(stand, R"({"fun":"Action","act":"a","gn":1,"isair":0,"key":"j","Actls":"a,a"})"),
       "jsondata/roledata/r/rdata.json: mechinestate.actState[0].Actls: the act \"a\" is named twice"},
      {DataFixture::Role(R"("a":{"framecount":2,"framedic":{"1":{"cbk":{"fun":"StopTime"}}}})"),
       "jsondata/roledata/r/rdata.json: aniDic.a.framedic.1.cbk: \"StopTime\" needs an argument"},
      {DataFixture::Role(R"("a":{"framecount":2,"framedic":{"1":{"thr":[{"x":1,"y":2,"name":"nothing"}]}}})"),
       "jsondata/roledata/r/rdata.json: aniDic.a.framedic.1.thr[0].name: no base thrown object named \"nothing\" in "
       "jsondata/basedata/throw.json"},
  };
  for (const auto& [file, error] : cases) {
    DataFixture data;
    data.SetRole("r", file);
    // A cache of its own for each case, not the shared instance, so a role left by one case cannot
    // hide the failure of the next.
    RoleJsonDataCache cache;
    cache.ClientDecodeBaseData();
    std::string got = ErrorOf([&] { cache.loadJsonData(cache.dicHeroData.at("1"), nullptr); });
    // Only the start is compared, as the message may go on, for instance with the parser's own
    // reason.
    EXPECT_TRUE(got.starts_with(error)) << file << "\n  gave " << got;
    // A role that failed must not stay in the cache, or a later lookup would return it half
    // decoded.
    EXPECT_FALSE(cache.dicRoleJsonData.contains("r"));
  }
}

TEST(RoleData, ARoleWithoutHitRowsFailsAtItsFirstHit) {
  DataFixture data;
  // Takes away all rows of the role. One missing row is replaced by a default, as with a_1 in
  // NumbersHitsAndFillsMissingRows, but a role with no rows at all is an error, raised only when a
  // frame hits.
  data.files["jsondata/basedata/hitdata.json"] = "{}";
  std::string error = ErrorOf([&] { DecodeRole(data, R"("a":{"framecount":2,"framedic":{"1":{"hitVec":{"type":2,"hitPos":1}}}})"); });
  EXPECT_EQ(error, "jsondata/roledata/r/rdata.json: aniDic.a.framedic.1.hitVec: role \"r\" has no rows in jsondata/basedata/hitdata.json");
  // The failure is logged as well as thrown.
  EXPECT_EQ(data.errors, std::vector<std::string>{"rhit数据不存在"});
}

// The work must follow the frames listed in the file, not the frame count: a loop over two billion
// frames would stall the decoding.
TEST(RoleData, AHugeFrameCountWithFewFramesDecodesQuickly) {
  DataFixture data;
  auto role = DecodeRole(data, R"("a":{"framecount":2000000000,"framedic":{"0":{"being":"a"},"5":{"hitVec":{"type":2,"hitPos":1}}}})");
  const AniInfo& a = role->dicAni.at("a");
  EXPECT_EQ(a.atkStartIndex, 5);
  // The usual last frame but one, 1999999998, which still fits a 32-bit int.
  EXPECT_EQ(a.atkEndIndex, 2000000000 - 2);
  // Only the two listed frames are stored; the others get the shared empty record on lookup.
  EXPECT_EQ(a.dicFrameData.size(), 2u);
}

TEST(EffectAndSound, DecodeWithTheirAssetPaths) {
  DataFixture data;
  Fps::ISClient = true;
  data.files["jsondata/roledata/r/rsound.json"] = R"({"a":{"2":"swing1,swing2"},"b":{"0":""}})";
  // Three effects on one frame: one with a path, one with eff 2, one with eff 1. The last two have
  // no "ef" and so add no asset path.
  data.files["jsondata/roledata/r/reffect.json"] =
      R"({"a":{"4":[{"ef":"art/effect/effect/r_a.prefab","efs":0,"efr":0,"efx":0.0,"efy":1.5},{"eff":2},{"eff":1,"efb":0}]}})";
  data.SetRole("r", DataFixture::Role(R"("a":{"framecount":2,"framedic":{"0":{"being":"a","hitVec":{"type":2,"hitPos":1}}}})"));
  RoleJsonDataCache cache;
  std::vector<std::string> assets;
  cache.loadJsonData(cache.dicHeroData.at("1"), &assets);
  // The order is part of the check: sounds, effects, model, controller, then two effects that
  // neither file names.
  EXPECT_EQ(assets, (std::vector<std::string>{"art/model/r/sound/swing1.mp3", "art/model/r/sound/swing2.mp3",
                                              "art/effect/effect/r_a.prefab", "art/model/r/m.prefab",
                                              "art/model/r/r.controller", "art/effect/effect/def01.prefab",
                                              "art/effect/effect/hit01.prefab"}));
  assets.clear();
  cache.loadJsonData(cache.dicHeroData.at("1"), &assets);
  EXPECT_EQ(assets, std::vector<std::string>{"art/model/r/m.prefab"});  // decoded once: only the model again

  const SoundTable& sounds = cache.dicRoleSoundData.at("rsound");
  // One text can name several sounds, split at the comma.
  EXPECT_EQ(sounds.at("a").at(2).size(), 2u);
  EXPECT_TRUE(sounds.at("b").empty());  // an empty text makes the act but no frame
  const auto& effects = cache.dicRoleEffectData.at("reffect").at("a").at(4);
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects[0].name, "art/effect/effect/r_a.prefab");
  // efs 0 gives NoMove and efr 0 clears isRoleEff; the second effect shows that isRoleEff is true
  // when efr is absent.
  EXPECT_EQ(effects[0].effectState, EffectState::NoMove);
  EXPECT_FALSE(effects[0].isRoleEff);
  // 1.5 has an exact float value, so comparing for equality is sound here.
  EXPECT_EQ(effects[0].y, 1.5f);
  EXPECT_FALSE(effects[1].name);
  EXPECT_FALSE(effects[1].isFloor);  // only 1 is the floor
  EXPECT_TRUE(effects[1].isRoleEff);
  EXPECT_TRUE(effects[2].isFloor);
  EXPECT_EQ(effects[2].isBlock, 0);
}

TEST(EffectAndSound, MissingFilesAreEmptyAndBadOnesFail) {
  DataFixture data;
  RoleJsonDataCache cache;
  // Sound and effect files are optional: a missing one gives an empty table, whereas a missing
  // role file is an error.
  EXPECT_TRUE(cache.DecodeSound("r", "none", nullptr).empty());
  EXPECT_TRUE(cache.DecodeEffect("r", "none", nullptr).empty());
  // Frame keys must be integers and their values texts; the error gives the path down to the bad
  // member.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"a":{"x":"s"}})", "jsondata/roledata/r/bad.json: a.x: the frame \"x\" is not an integer"},
      {R"({"a":{"1":5}})", "jsondata/roledata/r/bad.json: a.1: expected a text, found a number"},
  };
  for (auto [text, error] : cases) {
    // The same file name is rewritten for each case, so the decoder has to read it again after a
    // failure instead of reusing an earlier result.
    data.files["jsondata/roledata/r/bad.json"] = text;
    EXPECT_EQ(ErrorOf([&] { cache.DecodeSound("r", "bad", nullptr); }), error);
  }
  // Offsets must be written as fractions: 0 is refused for efx where 0.0 is accepted. Switches
  // such as efs are the reverse and need an integer.
  const std::pair<const char*, const char*> effects[] = {
      {R"({"a":{"1":[{"efx":0}]}})", "jsondata/roledata/r/bad.json: a.1[0].efx: expected a number with a fraction or an exponent"},
      {R"({"a":{"1":[{"efs":"0"}]}})", "jsondata/roledata/r/bad.json: a.1[0].efs: expected an integer, found a text"},
      {R"({"a":{"1":{}}})", "jsondata/roledata/r/bad.json: a.1: expected an array, found an object"},
  };
  for (auto [text, error] : effects) {
    data.files["jsondata/roledata/r/bad.json"] = text;
    EXPECT_EQ(ErrorOf([&] { cache.DecodeEffect("r", "bad", nullptr); }), error);
  }
}

}  // namespace
}  // namespace Game
