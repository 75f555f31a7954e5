#pragma once
// The process-wide owner of the battle's data tables: the seven base tables (heroes and thrown
// objects, hit data, act power, configuration numbers, hit sounds, combos) and the per-role data,
// effect and sound tables decoded from each role's own files. All text comes through
// Fps::LoadJsonStr. Everything runs on the main thread; only the singleton's creation is locked.
#include "battle/data/ComboData.h"
#include "battle/base/Dictionary.h"
#include "battle/data/EffectData.h"
#include "battle/data/HeroData.h"
#include "battle/data/HitData.h"
#include "battle/data/RoleJsonData.h"
#include "battle/base/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

using ActPowerTable = Dictionary<int>;                                  // act -> power
using EffectTable = Dictionary<std::map<int, std::vector<EffectData>>>;  // act -> frame -> effects
using SoundTable = Dictionary<std::map<int, std::vector<std::string>>>;  // act -> frame -> sound paths

class RoleJsonDataCache : public Singleton<RoleJsonDataCache> {
 public:
  static constexpr std::string_view kEffectSoundPath = "jsondata/basedata/effectsound.json";
  static constexpr std::string_view kHitDataPath = "jsondata/basedata/hitdata.json";
  static constexpr std::string_view kBaseConfigPath = "jsondata/basedata/baseconfig.json";
  static constexpr std::string_view kHeroPath = "jsondata/basedata/hero.json";
  static constexpr std::string_view kThrowPath = "jsondata/basedata/throw.json";
  static constexpr std::string_view kUseActPowerPath = "jsondata/basedata/useactpower.json";
  static constexpr std::string_view kComboPath = "jsondata/basedata/combo.json";
  static constexpr std::string_view kVersionPath = "battlever/battle_version.json";

  // Decodes the base tables at once when Fps::ISClient is set (the app).
  RoleJsonDataCache();

  int beHitPower = 0;   // baseconfig "3": power a struck role gains per landed hit
  int dmgPower = 0;     // baseconfig "4": power a struck role gains per point of damage
  int comboReduce = 0;  // baseconfig "24": damage falloff over a combo
  int version = 0;      // of the base tables
  std::map<int, int> dicAtkTimes;                          // baseconfig "2"
  Dictionary<std::vector<std::string>> dicHitSound;        // hit effect path -> sound paths
  Dictionary<std::shared_ptr<HitTable>> dicHitData;        // role id -> hit rows
  Dictionary<std::shared_ptr<const ActPowerTable>> dicUseActPowerData;  // role id -> act power
  std::vector<std::string> lsPre;
  Dictionary<std::shared_ptr<const RoleJsonData>> dicRoleJsonData;  // role id -> decoded role
  Dictionary<EffectTable> dicRoleEffectData;               // effect file name -> table
  Dictionary<SoundTable> dicRoleSoundData;                 // sound file name -> table
  Dictionary<HeroData> dicHeroData;                        // hero.json rows, then throw.json rows
  Dictionary<std::vector<ComboData>> dicComboData;         // role id (combo id / 100) -> combos
  Dictionary<HeroData> dicBaseThrowData;                   // throw.json rows of type 1 by throwid

  // Told "资源文件找不到：<id>" when getRoleJsonData misses; the script layer binds it.
  static inline std::function<void(std::string_view)> MissingRoleLog;

  void ClientDecodeBaseData();
  // Decodes the seven texts into fresh tables and replaces the old ones only when all succeeded;
  // a failure raises Json::Error and leaves every table, cache and the version as they were.
  void DecodeBaseData(std::string_view effectSound, std::string_view hitData, std::string_view baseConfig,
                      std::string_view hero, std::string_view throws, std::string_view actPower,
                      std::string_view combo);
  // Decodes the base tables again when the version file differs from `version`.
  void CheckBaseDataChange();
  // ClientDecodeBaseData, then the role data of every published row, in table order.
  void ServerDecodeBaseData();

  const HeroData* GetHeroDataByID(std::string_view id) const { return dicHeroData.find(id); }
  // The ids of the hero table's heroes (not its thrown objects) in table order, ", " between them:
  // what an error about an unknown hero lists.
  std::string HeroIds() const;
  // The cached role; a role never loaded raises KeyNotFound.
  std::shared_ptr<const RoleJsonData> getRoleJsonData(std::string_view roleId) const;
  void CleanCache();  // drops the per-role, effect and sound tables; the base tables stay

  // "art/model/" + p + "/" + p + "/" + r + "/" for a role id r with a "_", else "art/model/" + r + "/".
  static std::string RoleAssetPath(std::string_view roleId);
  static std::string getJsonPath(std::string_view roleId) { return RoleJsonData::getJsonPath(roleId); }

  // Loads a hero row's role (once) and, in the app, its effect and sound files. Asset paths the
  // battle must preload go to assetList when one is given. A chain of thrown objects that leads
  // back to a role still being decoded raises Json::Error naming the chain.
  void loadJsonData(const HeroData& hero, std::vector<std::string>* assetList);
  void loadEffectSoundData(const HeroData& hero, std::vector<std::string>* assetList);
  EffectTable DecodeEffect(std::string_view roleId, std::string_view name, std::vector<std::string>* assetList) const;
  SoundTable DecodeSound(std::string_view roleId, std::string_view name, std::vector<std::string>* assetList) const;

 private:
  std::vector<std::string> decoding_;  // roles whose decode is running, outermost first
};

}  // namespace Game
