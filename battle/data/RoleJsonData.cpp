/*
 * Turns one role's JSON file into lookup tables: body constants, act lists, frame records by act,
 * and move rows with an index by key. Decode reads the act lists before the acts, because
 * DecodeAct needs the attack names while it walks the frames. DecodeAct keeps a running record,
 * the merge of the frames so far, and compares each new frame with it to derive hits, attack range
 * and thrown objects. A thrown object sends control back into the cache, which may decode another
 * role before this one is finished.
 */
#include "battle/data/RoleJsonData.h"

#include "battle/data/DataText.h"
#include "battle/base/Fps.h"
#include "battle/keys/KeyBoardUtil.h"
#include "battle/keys/KeyFun.h"
#include "battle/data/RoleJsonDataCache.h"

#include <algorithm>
#include <optional>

namespace Game {

namespace {

bool HasHit(HitState s) { return s != HitState::UnDefine && s != HitState::HitNone; }

// A null list means that the caller wants no asset paths.
void AddOnce(std::vector<std::string>* list, const std::string& path) {
  if (list && !path.empty() && std::find(list->begin(), list->end(), path) == list->end()) list->push_back(path);
}

// A frame member's index: a canonical decimal ("0", "12"; not "012" or "+1") below frameCount.
std::optional<int> FrameIndex(std::string_view name, int frameCount) {
  // Refusing leading zeros gives each frame a single spelling, so "1" and "01" cannot both claim
  // frame 1.
  if (name.empty() || name.size() > 10 || (name.size() > 1 && name[0] == '0')) return std::nullopt;
  if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::optional<int> value = ParseIntText(name);
  if (!value || *value >= frameCount) return std::nullopt;
  return value;
}

// A repeated name is dropped silently here, while a repeat in "Actls" is an error.
NameSet NamesOf(std::string_view text) {
  NameSet names;
  for (std::string_view name : SplitText(text, ',')) names.insert(name);
  return names;
}

}  // namespace

// "r1_2" gives "jsondata/roledata/r1/r1_2/", and "r1" gives "jsondata/roledata/r1/".
std::string RoleJsonData::getJsonPath(std::string_view roleId) {
  std::size_t cut = roleId.find('_');
  if (cut == std::string_view::npos) return "jsondata/roledata/" + std::string(roleId) + "/";
  return "jsondata/roledata/" + std::string(roleId.substr(0, cut)) + "/" + std::string(roleId) + "/";
}

void RoleJsonData::Init(std::string_view roleId, RoleJsonDataCache& cache,
                        const Dictionary<std::string>* throwOverrides, std::vector<std::string>* assetList) {
  // Must be set before Decode, which builds the file path, asset paths and messages from it.
  strResName = roleId;
  Decode(cache, throwOverrides, assetList);
}

std::size_t RoleJsonData::FrameRecordCount() const {
  std::size_t n = 0;
  for (const auto& [name, ani] : dicAni) n += ani.dicFrameData.size();
  return n;
}

void RoleJsonData::Decode(RoleJsonDataCache& cache, const Dictionary<std::string>* throwOverrides,
                          std::vector<std::string>* assetList) {
  const std::string path = getJsonPath(strResName) + strResName + "data.json";
  const std::string text = Fps::LoadJsonStr(path);
  if (text.empty()) throw Json::Error(path + ": missing or empty: no data for the role \"" + strResName + "\"");
  Json::Document doc = Json::Parse(text, path);
  Json::Node file(doc, path);
  if (!file.IsObject()) file.Fail("expected an object");

  if (auto machine = file.Get("mechinestate")) {
    if (auto v = machine->Get("attackAct")) dicAtkActs = NamesOf(AnyText(*v));
    if (auto v = machine->Get("allAct")) {
      std::vector<std::string_view> acts;
      std::string all = AnyText(*v);
      acts = SplitText(all, ',');
      // The first position of a repeated name stands: "a,b,a" gives a 0 and b 1.
      for (std::size_t i = 0; i < acts.size(); ++i) dicAllActs.try_emplace(acts[i], int(i));
    }
    if (auto v = machine->Get("hitbackAct")) dicHitBackActs = NamesOf(AnyText(*v));
  }

  gravity = file.Has("gravity") ? file.RequireInt("gravity") : Fps::GRAVITY;
  {
    std::string size = AnyText(file.Require("rlsz"));
    std::vector<std::string_view> parts = SplitText(size, ',');
    // Parts after the second are ignored.
    if (parts.size() < 2) file.FailMember("rlsz", "\"" + size + "\" is not a width and a height");
    szBody = GameSize(RequireIntText(file, "rlsz", parts[0]), RequireIntText(file, "rlsz", parts[1]));
  }
  if (assetList) assetList->push_back(RoleJsonDataCache::RoleAssetPath(strResName) + strResName + ".controller");

  file.Require("aniDic").ForEachMember([&](std::string_view act, const Json::Node& value) {
    DecodeAct(cache, act, value, throwOverrides, assetList);
  });

  DecodeMeChine(file);
  // Acts are collected by name, so one row with a cost marks the act even if another row starts it
  // for free.
  for (const MeChineStateItem& row : lsMechine) {
    if (row.energy != 0) dicEnergyActs.insert(row.sAct);
  }
}

// The act is built in a local AniInfo and stored only after its last frame, so an error leaves no
// half-built act in dicAni.
void RoleJsonData::DecodeAct(RoleJsonDataCache& cache, std::string_view act, const Json::Node& value,
                             const Dictionary<std::string>* throwOverrides, std::vector<std::string>* assetList) {
  if (!value.IsObject()) value.Fail("expected an act object");
  AniInfo ani;
  ani.sAct = act;
  ani.frameCount = value.RequireInt("framecount");
  int n = 0;  // hits found so far
  GameObjFrameData running;
  FirstFrameInit(running);

  // The frames that have data, in index order; the first member of an index counts.
  std::vector<std::pair<int, Json::Node>> present;
  // An act without frames may lack "framedic" altogether.
  if (ani.frameCount > 0) {
    value.Require("framedic").ForEachMember([&](std::string_view name, const Json::Node& frame) {
      if (auto index = FrameIndex(name, ani.frameCount)) present.emplace_back(*index, frame);
    });
    // The sort must be stable: unique keeps the first of equal neighbours, which is then also the
    // first in the file.
    std::stable_sort(present.begin(), present.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    present.erase(std::unique(present.begin(), present.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                  present.end());
  }

  const std::string& r = strResName;
  // One frame of the derivation of the act facts (the frame's record F, its object when it has one).
  auto step = [&](int f, const GameObjFrameData& F, const Json::Node* node) {
    // A hit begins only where the frame's state differs from the running one, so a state repeated
    // in the next frame is not counted again. The branches below that use node rely on the empty
    // record, the one passed with a null node, having no hit, throw list or callback.
    if (F.hitState != running.hitState && HasHit(F.hitState)) {
      if (F.hitPosState == HitPosState::UnDefine && running.hitPosState == HitPosState::UnDefine) {
        Fps::ErrorLog(r + ":" + std::string(act) + "第" + std::to_string(f) + "帧没有hitposstate");
      }
      std::shared_ptr<HitTable>* table = cache.dicHitData.find(r);
      if (!table) {
        Fps::ErrorLog(r + "hit数据不存在");
        node->FailMember("hitVec", "role \"" + r + "\" has no rows in " + std::string(RoleJsonDataCache::kHitDataPath));
      }
      // n counts the hits begun in this act, so the third one of "a1" looks up "a1_2".
      std::string name = std::string(act) + "_" + std::to_string(n);
      HitData* h = (*table)->find(name);
      if (h) {
        // Each hit overwrites these two, so the act ends up with the values of its last hit that
        // has a row.
        ani.combohit = h->combohit;
        ani.hittype = h->hittype;
        AddOnce(assetList, h->defenseeffect);
        AddOnce(assetList, h->hiteffect);
      } else {
        Fps::ErrorLog("hit表缺失:" + name);
        HitData missing;
        missing.combohit = 1;
        // The default row goes into the shared hit table, so later lookups of this name find it
        // and the gap is logged once. h must point at the stored row, as the local one ends with
        // this block.
        h = &(*table)->insert_or_assign(name, missing);
      }
      ++n;
      // One such hit is enough, since nothing in this walk sets the flag back to true.
      if (h->hitlevel > 4) ani.bCanDefence = false;
      // The frame's own range wins; running still holds the earlier frames' value, because the
      // merge comes further down.
      ani.atkRangeState = F.atkRangeState != AtkRangeState::UnDefine ? F.atkRangeState : running.atkRangeState;
      if (ani.atkStartIndex == -1) {
        ani.atkStartIndex = f;
        // An act that hits without being listed as an attack becomes one here and loses
        // bCanDefence.
        if (!ani.bAtkAct) {
          ani.bCanDefence = false;
          ani.bAtkAct = true;
        }
      }
    }
    // running still describes the frames before f. With a hit in frames 3 to 5 and HitNone in 6,
    // steps 4, 5 and 6 set the end to 3, 4 and 5.
    if (HasHit(running.hitState)) ani.atkEndIndex = f - 1;
    if (F.lsThrowData) {
      ani.throwAtkStartIndex = f + 1;
      ani.bThrow = true;
      if (!F.lsThrowData->empty()) ani.sThrow = F.lsThrowData->front().name;
      std::size_t i = 0;
      for (const ThrowData& t : *F.lsThrowData) {
        // An override for this name replaces the base table's throw id.
        const std::string* id = throwOverrides ? throwOverrides->find(t.name) : nullptr;
        if (!id) {
          const HeroData* base = cache.dicBaseThrowData.find(t.name);
          if (!base) {
            // The JSON list is walked again only to let the error point at element i.
            node->Require("thr").ForEachElement([&](std::size_t at, const Json::Node& e) {
              if (at == i) {
                e.FailMember("name", "no base thrown object named \"" + std::string(t.name) + "\" in " +
                                         std::string(RoleJsonDataCache::kThrowPath));
              }
            });
            throw KeyNotFound(t.name);
          }
          id = &base->throwid;
        }
        // This may decode the thrown object's role, and through it further ones, before returning.
        // An id without a hero row is passed over.
        if (const HeroData* row = cache.dicHeroData.find(*id)) cache.loadJsonData(*row, assetList);
        ++i;
      }
    }
    // Has to follow the comparisons above, which need the state before this frame, and precede the
    // rectangle test below, which needs the state with it.
    GameObjFrameData::DecodeJsonData(running, F);
    // The first rectangles found stand; an undefined hit state passes too, only HitNone holds them
    // back.
    if (!ani.lsAtkRect && running.lsRcHitBody && running.hitState != HitState::HitNone) {
      ani.lsAtkRect = running.lsRcHitBody;
    }
    if (F.callBackName == "StopTime") {
      if (!F.lsArgsCbk || F.callBackArgs.empty()) {
        Fps::Log(std::string(act) + "StopTime参数缺");
        node->FailMember("cbk", "\"StopTime\" needs an argument");
      }
      ani.stopTime = RequireIntText(*node, "cbk", F.lsArgsCbk->front());
    }
    // For this act the markers override the range found from hits: "rlsgo" in frame 12 sets the
    // start to 11.
    if (act == "sc") {
      if (F.callBackName == "rlsgo") ani.atkStartIndex = f - 1;
      if (F.goon == 2) ani.atkEndIndex = f;
    }
  };

  std::size_t k = 0;
  for (int f = 0; f < ani.frameCount;) {
    if (k < present.size() && present[k].first == f) {
      const Json::Node& node = present[k].second;
      GameObjFrameData F;
      if (f == 0) FirstFrameInit(F);
      GameObjFrameData::DecodeJsonData(F, &node, store);
      // Has to be known before step runs, because a hit in frame 0 already tests bAtkAct.
      if (f == 0 && dicAtkActs.contains(F.sBeing)) ani.bAtkAct = true;
      ani.Add(f, F);
      step(f, ani.dicFrameData.back().second, &node);
      ++f;
      ++k;
      continue;
    }
    // A run of frames without data: after its first frame, merging the empty record changes
    // nothing, so only the attack end moves on to the run's end.
    int next = k < present.size() ? present[k].first : ani.frameCount;
    step(f, GameObjFrameData::emptyFrameData(), nullptr);
    // With a hit running from frame 3 and the next data in frame 8, the step for frame 4 sets the
    // end to 3, this line moves it to 6, and the step for frame 8 to 7.
    if (next - 1 > f && HasHit(running.hitState)) ani.atkEndIndex = next - 2;
    f = next;
  }
  dicAni.insert_or_assign(act, std::move(ani));
}

void RoleJsonData::DecodeMeChine(const Json::Node& file) {
  Json::Node machine = file.Require("mechinestate");
  auto rows = machine.Get("actState");
  if (!rows) return;
  const Dictionary<int>& letters = KeyBoardUtil::instance().dicKeyMap;
  rows->ForEachElement([&](std::size_t i, const Json::Node& row) {
    MeChineStateItem item;
    item.index = int(i);
    item.sFun = AnyText(row.Require("fun"));
    item.iFun = KeyFun::GetIntValue(item.sFun);
    item.sAct = AnyText(row.Require("act"));
    item.goon = row.RequireInt("gn");
    item.inAir = row.RequireInt("isair");
    item.energy = row.IntOr("engy", 0);
    if (auto cdt = row.Get("cdt")) {
      item.sCdtFun = AnyText(cdt->Require("fun"));
      for (std::string_view name : SplitText(item.sCdtFun, ',')) item.lsCdtFun.emplace_back(name);
      if (auto args = cdt->Get("args")) {
        item.sCdtArgs = AnyText(*args);
        std::vector<std::vector<std::string>> groups;
        // Groups are split by ";" and their arguments by ",": "1,2;3" gives {1,2} and {3}. Without
        // "args" the optional stays unset, which differs from an empty list.
        for (std::string_view group : SplitText(item.sCdtArgs, ';')) {
          std::vector<std::string>& g = groups.emplace_back();
          for (std::string_view arg : SplitText(group, ',')) g.emplace_back(arg);
        }
        item.lsCdtArgs = std::move(groups);
      }
    }
    item.strKey = AnyText(row.Require("key"));
    for (std::string_view letter : SplitText(item.strKey, ',')) {
      const int* key = letters.find(letter);
      if (!key) row.FailMember("key", "\"" + std::string(letter) + "\" is not a key letter");
      item.lsKey.push_back(*key);
    }
    item.actType = MechineAct(row.IntOr("ActType", int(MechineAct::AllAct)));
    if (auto acts = row.Get("Actls")) {
      std::string text = AnyText(*acts);
      item.lsAct.emplace();
      item.dicAct.emplace();
      for (std::string_view name : SplitText(text, ',')) {
        if (!item.dicAct->insert(name)) row.FailMember("Actls", "the act \"" + std::string(name) + "\" is named twice");
        item.lsAct->emplace_back(name);
      }
    }
    lsMechine.push_back(std::move(item));
  });
  // Pointers are taken only now that the list is complete, since a growing vector would move the
  // rows and leave them dangling. A row with two keys is filed under the second, and rows sharing
  // a last key keep file order.
  for (const MeChineStateItem& item : lsMechine) dicMechine[item.lsKey.back()].push_back(&item);
}

}  // namespace Game
