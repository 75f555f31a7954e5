#pragma once
// One role's decoded data file: its acts frame by frame, its move state machine and its body
// constants. Decoded once and shared (read-only) by every battle object of the role, the computer
// opponent and the view; the frame records' texts and lists live in `store`.
#include "battle/data/AniInfo.h"
#include "battle/base/Dictionary.h"
#include "battle/base/GameSize.h"
#include "battle/data/MeChineStateItem.h"
#include "battle/data/RoleDataStore.h"

#include "json/Json.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class RoleJsonDataCache;

class RoleJsonData {
 public:
  RoleJsonData() = default;
  RoleJsonData(const RoleJsonData&) = delete;  // dicMechine points into lsMechine
  RoleJsonData& operator=(const RoleJsonData&) = delete;

  Dictionary<AniInfo> dicAni;
  std::vector<MeChineStateItem> lsMechine;                      // the rows in file order
  std::map<int, std::vector<const MeChineStateItem*>> dicMechine;  // rows by the last of their keys
  GameSize szBody;                                               // "rlsz"
  int gravity = 0;
  std::string strResName;                                        // the role id
  NameSet dicAtkActs;                                            // "attackAct"
  Dictionary<int> dicAllActs;                                    // "allAct": act -> position
  NameSet dicHitBackActs;                                        // "hitbackAct"
  NameSet dicEnergyActs;                                         // acts of rows that cost energy
  RoleDataStore store;

  // The role's data folder: "jsondata/roledata/" + p + "/" + r + "/" for a role id r with a "_"
  // (p = r up to its first "_"), else "jsondata/roledata/" + r + "/".
  static std::string getJsonPath(std::string_view roleId);

  void Init(std::string_view roleId, RoleJsonDataCache& cache, const Dictionary<std::string>* throwOverrides,
            std::vector<std::string>* assetList);
  // Decodes the role file of strResName through Fps::LoadJsonStr. Thrown objects that its frames
  // spawn are loaded into the cache with it. Errors raise Json::Error naming the file and member.
  void Decode(RoleJsonDataCache& cache, const Dictionary<std::string>* throwOverrides,
              std::vector<std::string>* assetList);
  void DecodeMeChine(const Json::Node& file);
  static void FirstFrameInit(GameObjFrameData& record) { GameObjFrameData::FirstFrameInit(record); }
  int AniFrameCount(std::string_view act) const { return dicAni.at(act).frameCount; }

  std::size_t FrameRecordCount() const;  // frame records over all acts

 private:
  void DecodeAct(RoleJsonDataCache& cache, std::string_view act, const Json::Node& value,
                 const Dictionary<std::string>* throwOverrides, std::vector<std::string>* assetList);
};

}  // namespace Game
