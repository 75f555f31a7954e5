// The base tables of a data set: decoding, a failed decode that changes nothing, version checks.
#include "battle/tests/DataFixture.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using testing::DataFixture;
using testing::ErrorOf;

// Only four tables are replaced here. The sounds, act powers, config values and version checked
// further down come from the fixture's own files.
TEST(BaseTables, DecodeEveryTable) {
  DataFixture data;
  // The ids sit on both sides of the accepted range: 9999 and 100000 are left out, while
  // five-digit ids are grouped under id / 100 as text, so 10099 lands in "100" and 99999 in "999".
  data.files["jsondata/basedata/combo.json"] =
      R"({"a":{"id":9999},"b":{"id":10000,"keyact":"a,6,b"},"c":{"id":10099},"d":{"id":99999},"e":{"id":100000}})";
  // A hit name ending in _0 also answers without the suffix, so b_0 is found as b. Row 4 names
  // atk1 itself after row 1 has made that alias, which makes the order of the rows matter.
  data.files["jsondata/basedata/hitdata.json"] = R"({
    "1":{"roleid":"r","hit":"atk1_0","hurt":1,"hiteffect":"hit01"},
    "2":{"roleid":"r","hit":"atk1_1","hurt":2,"hiteffect":""},
    "3":{"roleid":"q","hit":"b_0","hurt":3},
    "4":{"roleid":"r","hit":"atk1","hurt":4},
    "5":{"roleid":"r","hit":"atk2_0","hurt":5}})";
  data.files["jsondata/basedata/hero.json"] = R"({
    "1001":{"id":1001,"roleid":"r","throwid":"ball,2001;wave,2002","isPublish":1},
    "1002":{"id":1002,"roleid":"q","throwid":""}})";
  // Rows are stored under their throwid, not under the outer key or the id. Both become hero rows,
  // but only the type 1 row also enters dicBaseThrowData.
  data.files["jsondata/basedata/throw.json"] = R"({
    "1":{"id":5001,"type":1,"roleid":"r_ball","throwid":"r_ball"},
    "2":{"id":5002,"type":2,"roleid":"r_wave","throwid":"r_wave"}})";
  RoleJsonDataCache cache;
  cache.ClientDecodeBaseData();

  EXPECT_EQ(cache.dicComboData.size(), 2u);
  ASSERT_TRUE(cache.dicComboData.contains("100"));
  EXPECT_EQ(cache.dicComboData.at("100").size(), 2u);  // 10000 and 10099, in file order
  EXPECT_EQ(cache.dicComboData.at("100")[0].keyact, "a,6,b");
  EXPECT_EQ(cache.dicComboData.at("999").size(), 1u);

  const HitTable& hits = *cache.dicHitData.at("r");
  EXPECT_EQ(hits.at("atk1_0").hurt, 1);
  EXPECT_EQ(hits.at("atk1_1").hurt, 2);
  EXPECT_EQ(hits.at("atk1").hurt, 4);  // the later row replaced the alias of atk1_0
  EXPECT_EQ(cache.dicHitData.at("q")->at("b").hurt, 3);
  // A bare effect name is expanded to an asset path, but an empty name stays empty instead of
  // turning into a path without a file name.
  EXPECT_EQ(hits.at("atk1_0").hiteffect, "art/effect/effect/hit01.prefab");
  EXPECT_EQ(hits.at("atk1_1").hiteffect, "");
  EXPECT_EQ(hits.at("atk2_0").hiteffect, "");       // absent: no effect
  EXPECT_EQ(hits.at("atk1_0").defenseeffect, "");  // absent: no effect
  // Row 1 gives neither cancounter nor hitlevel: when absent, both read as 1, not 0.
  EXPECT_EQ(hits.at("atk1_0").cancounter, 1);
  EXPECT_EQ(hits.at("atk1_0").hitlevel, 1);

  // The sound lists are keyed by the expanded path, so the hiteffect of a hit row can be looked up
  // here as it stands.
  EXPECT_EQ(cache.dicHitSound.at("art/effect/effect/hit01.prefab"),
            (std::vector<std::string>{"art/model/sound/s1.mp3", "art/model/sound/s2.mp3"}));
  EXPECT_EQ(cache.dicUseActPowerData.at("r")->at("a"), 20);
  // Written in the config as key;value pairs joined by |, so 1;3|2;5 reads as this map.
  EXPECT_EQ(cache.dicAtkTimes, (std::map<int, int>{{1, 3}, {2, 5}}));
  EXPECT_EQ(cache.beHitPower, 10);
  EXPECT_EQ(cache.dmgPower, 1);
  EXPECT_EQ(cache.comboReduce, 300);
  EXPECT_EQ(cache.version, 1);

  const HeroData* hero = cache.GetHeroDataByID("1001");
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(hero->throw1s);
  EXPECT_EQ(hero->throw1s->at("ball"), "2001");
  EXPECT_EQ(hero->throw1s->at("wave"), "2002");
  // An empty throwid leaves throw1s unset rather than giving an empty map, so it has to be tested
  // before a lookup.
  EXPECT_FALSE(cache.GetHeroDataByID("1002")->throw1s);
  EXPECT_NE(cache.GetHeroDataByID("r_wave"), nullptr);  // type 2: a hero row, not a base throw
  EXPECT_FALSE(cache.dicBaseThrowData.contains("r_wave"));
  EXPECT_TRUE(cache.dicBaseThrowData.contains("r_ball"));
  EXPECT_EQ(cache.GetHeroDataByID("nobody"), nullptr);
  std::vector<std::string> order;
  for (const auto& [key, row] : cache.dicHeroData) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"1001", "1002", "r_ball", "r_wave"}));
}

// A good decode comes first, then one bad file and a new version number make CheckBaseDataChange
// decode again and throw. The values checked afterwards are those of the first decode, so a table
// stored before the whole set was read would show up.
TEST(BaseTables, AFailedDecodeLeavesEverythingAsItWas) {
  // The text replaces the file's content; the error only has to be the start of the message.
  struct Case {
    const char* file;
    const char* text;
    const char* error;
  };
  // A message names the file, then the row key and the member, with [i] for a list element. Throw
  // ids share their keys with the hero table, so throw id "1" clashes with the fixture's hero row
  // 1. The config texts keep the other needed keys (2, 3, 4, 24) valid, so that just the case's
  // own error is reported.
  const Case cases[] = {
      {"jsondata/basedata/hero.json", "{", "jsondata/basedata/hero.json: malformed JSON at offset 1"},
      {"jsondata/basedata/hero.json", R"({"1":{"id":"1","throwid":""}})",
       "jsondata/basedata/hero.json: 1.id: expected an integer, found a text"},
      {"jsondata/basedata/hero.json", R"({"1":{"id":1}})", "jsondata/basedata/hero.json: 1.throwid: missing member"},
      {"jsondata/basedata/hero.json", R"({"1":{"throwid":"ball"}})",
       "jsondata/basedata/hero.json: 1.throwid: \"ball\" is not a name and a hero id separated by \",\""},
      {"jsondata/basedata/hero.json", R"({"1":{"throwid":"b,1;b,2"}})",
       "jsondata/basedata/hero.json: 1.throwid: the thrown object \"b\" is named twice"},
      {"jsondata/basedata/throw.json", R"({"1":{"type":1,"throwid":"t"},"2":{"type":1,"throwid":"t"}})",
       "jsondata/basedata/throw.json: 2.throwid: the throw id \"t\" is given twice"},
      {"jsondata/basedata/throw.json", R"({"1":{"throwid":"1"}})",
       "jsondata/basedata/throw.json: 1.throwid: the throw id \"1\" is already a key of the hero table"},
      {"jsondata/basedata/baseconfig.json", R"({"2":{"value":"1;3|2"},"3":{"value":1},"4":{"value":1},"24":{"value":1}})",
       "jsondata/basedata/baseconfig.json: 2.value: \"2\" is not a key and a value separated by \";\""},
      {"jsondata/basedata/baseconfig.json", R"({"2":{"value":"1;3|1;4"},"3":{"value":1},"4":{"value":1},"24":{"value":1}})",
       "jsondata/basedata/baseconfig.json: 2.value: the key 1 is given twice"},
      {"jsondata/basedata/baseconfig.json", R"({"2":{"value":"1;3"},"3":{"value":1},"4":{"value":1.5},"24":{"value":1}})",
       "jsondata/basedata/baseconfig.json: 4.value: \"1.5\" is not an integer"},
      {"jsondata/basedata/baseconfig.json", R"({"2":{"value":"1;3"},"3":{"value":1},"4":{"value":1},"24":{}})",
       "jsondata/basedata/baseconfig.json: 24.value: missing member"},
      {"jsondata/basedata/baseconfig.json", R"({"2":{"value":"1;3"},"3":{"value":1},"4":{"value":1}})",
       "jsondata/basedata/baseconfig.json: 24: missing member"},
      {"jsondata/basedata/hitdata.json", R"({"1":{"roleid":"r","hit":"a_0","hurt":"5"}})",
       "jsondata/basedata/hitdata.json: 1.hurt: expected an integer, found a text"},
      {"jsondata/basedata/hitdata.json", R"({"1":{"roleid":"r"}})", "jsondata/basedata/hitdata.json: 1.hit: missing member"},
      {"jsondata/basedata/effectsound.json", R"({"hit01":["s1",2]})",
       "jsondata/basedata/effectsound.json: hit01[1]: expected a text, found a number"},
      {"jsondata/basedata/combo.json", R"({"1":5})", "jsondata/basedata/combo.json: 1: expected a record object"},
      {"jsondata/basedata/useactpower.json", R"([])", "jsondata/basedata/useactpower.json: expected an object"},
      {"battlever/battle_version.json", "", "battlever/battle_version.json: missing or empty: the battle version is needed"},
      {"jsondata/basedata/hero.json", "", "jsondata/basedata/hero.json: missing or empty: a base table is needed"},
      {"battlever/battle_version.json", "v2", "battlever/battle_version.json: \"v2\" is not a version number"},
  };
  for (const Case& c : cases) {
    DataFixture data;
    data.SetRole("r", DataFixture::Role(R"("stand":{"framecount":1,"framedic":{}})"));
    RoleJsonDataCache cache;
    cache.ServerDecodeBaseData();
    // The server decode loads the roles too, without a getRoleJsonData call. Without this
    // precondition the later check that the role survived would prove nothing.
    ASSERT_TRUE(cache.dicRoleJsonData.contains("r"));
    data.files[c.file] = c.text;
    // A version other than the loaded 1 is what starts the decode; with the old number the bad
    // file would not be noticed. The cases about the version file itself must keep their own text,
    // hence the choice. The std::string makes this a comparison of text, not of pointers.
    data.files["battlever/battle_version.json"] = c.file == std::string("battlever/battle_version.json") ? c.text : "2";
    // The failure message runs the check a second time, which gives the same error as long as the
    // first failure left the version at 1.
    EXPECT_TRUE(ErrorOf([&] { cache.CheckBaseDataChange(); }).starts_with(c.error))
        << c.file << " " << c.text << "\n  gave " << ErrorOf([&] { cache.CheckBaseDataChange(); });
    // Had the version moved to 2, the next check would see no change and keep the old tables for
    // good.
    EXPECT_EQ(cache.version, 1);
    EXPECT_TRUE(cache.dicRoleJsonData.contains("r"));
    EXPECT_TRUE(cache.dicHeroData.contains("1"));
    EXPECT_EQ(cache.dicHitData.size(), 1u);
    EXPECT_EQ(cache.beHitPower, 10);
  }
}

TEST(BaseTables, VersionCheckRebuildsOnlyOnChange) {
  DataFixture data;
  data.SetRole("r", DataFixture::Role(R"("stand":{"framecount":1,"framedic":{}})"));
  RoleJsonDataCache cache;
  cache.ServerDecodeBaseData();
  auto role = cache.getRoleJsonData("r");
  cache.CheckBaseDataChange();
  // Compares identity, not content: role keeps the first object alive, so a reloaded one could not
  // have the same address.
  EXPECT_EQ(cache.getRoleJsonData("r"), role);  // same version: tables and caches kept

  // Whitespace around the number is ignored, so this reads as 2.
  data.files["battlever/battle_version.json"] = " 2\n";
  // Key 3 feeds beHitPower, which goes from 10 to 11.
  data.files["jsondata/basedata/baseconfig.json"] =
      R"({"2":{"value":"1;3"},"3":{"value":11},"4":{"value":1},"24":{"value":300}})";
  cache.CheckBaseDataChange();
  EXPECT_EQ(cache.version, 2);
  EXPECT_EQ(cache.beHitPower, 11);
  // The rebuild drops the cached roles and does not load them again itself, unlike the server
  // decode that filled the cache.
  EXPECT_TRUE(cache.dicRoleJsonData.empty());
  EXPECT_EQ(role->strResName, "r");  // holders keep what they took
}

TEST(BaseTables, MissingRolesAndAssetPaths) {
  DataFixture data;
  RoleJsonDataCache cache;
  cache.ClientDecodeBaseData();
  std::vector<std::string> told;
  RoleJsonDataCache::MissingRoleLog = [&](std::string_view m) { told.emplace_back(m); };
  // A missing role is both reported through the hook, once, and thrown to the caller.
  EXPECT_EQ(ErrorOf([&] { cache.getRoleJsonData("x9"); }), "key not found: \"x9\"");
  // The hook is static and its lambda refers to the local vector, so it must be cleared before the
  // test ends; a later missing role would otherwise write to a destroyed object.
  RoleJsonDataCache::MissingRoleLog = nullptr;
  EXPECT_EQ(told, std::vector<std::string>{"资源文件找不到：x9"});

  // The part before the underscore gives the folders: abc_2 lies under abc/abc/, while a name
  // without an underscore is just its own folder.
  EXPECT_EQ(RoleJsonDataCache::RoleAssetPath("abc_2"), "art/model/abc/abc/abc_2/");
  EXPECT_EQ(RoleJsonDataCache::RoleAssetPath("abc"), "art/model/abc/");
  // Unlike the asset path, the data path has the leading part once: 101, then the full name.
  EXPECT_EQ(RoleJsonDataCache::getJsonPath("101_fireball"), "jsondata/roledata/101/101_fireball/");
  EXPECT_EQ(RoleJsonDataCache::getJsonPath("101"), "jsondata/roledata/101/");
}

}  // namespace
}  // namespace Game
