/*
 * Loads the base tables shared by all roles and decodes roles on demand, keeping one result per
 * role id. DecodeBaseData fills local tables and moves them into the members at the end, so a
 * failed load leaves the previous ones in force. loadJsonData takes a hero row and decodes its
 * role; that decoding calls it again for the thrown objects in the frames, so the base tables must
 * be loaded first. getRoleJsonData only returns what was decoded before and never loads. New base
 * tables also drop the decoded roles, sounds and effects.
 */
#include "battle/data/RoleJsonDataCache.h"

#include "battle/data/DataText.h"
#include "battle/base/Fps.h"

#include <algorithm>

namespace Game {

namespace {

// Strict record fields: a present member of another type raises Json::Error naming it.
void ReadInt(const Json::Node& row, std::string_view member, int& field) {
  // An absent member leaves the field's default, so a hit row without "cancounter" keeps 1.
  if (auto v = row.Get(member)) field = v->Int();
}
void ReadText(const Json::Node& row, std::string_view member, std::string& field) {
  if (auto v = row.Get(member)) field = v->String();
}

// A base table's document. The loader gives "" for a file it does not find, which is said as such
// rather than as an empty document.
Json::Document ParseTable(std::string_view text, std::string_view path) {
  if (text.empty()) throw Json::Error(std::string(path) + ": missing or empty: a base table is needed");
  return Json::Parse(text, path);
}

Json::Node Root(const Json::Document& doc, std::string_view path) {
  Json::Node root(doc, path);
  if (!root.IsObject()) root.Fail("expected an object");
  return root;
}

void ForEachRow(const Json::Node& table, auto&& f) {
  table.ForEachMember([&](std::string_view key, const Json::Node& row) {
    if (!row.IsObject()) row.Fail("expected a record object");
    f(key, row);
  });
}

HeroData ReadHero(const Json::Node& row) {
  HeroData h;
  ReadInt(row, "id", h.id);
  ReadText(row, "name", h.name);
  ReadInt(row, "type", h.type);
  ReadInt(row, "subtype", h.subtype);
  ReadText(row, "roleid", h.roleid);
  ReadText(row, "model", h.model);
  ReadText(row, "sounddata", h.sounddata);
  ReadText(row, "effectdata", h.effectdata);
  ReadInt(row, "hp", h.hp);
  ReadInt(row, "power", h.power);
  // Required in hero and throw rows alike; throw rows are filed under it.
  h.throwid = row.RequireString("throwid");
  ReadInt(row, "isPublish", h.isPublish);
  ReadInt(row, "hitlevel", h.hitlevel);
  ReadInt(row, "energy", h.energy);
  ReadInt(row, "energyrestore", h.energyrestore);
  return h;
}

// Hit rows and the hit sound table both build their effect names here, so a row's hiteffect can
// serve directly as a key of dicHitSound.
std::string EffectPath(std::string_view name) { return "art/effect/effect/" + std::string(name) + ".prefab"; }

HitData ReadHit(const Json::Node& row) {
  HitData h;
  ReadInt(row, "id", h.id);
  // These two are required because they form the row's place: the role's table and the name within
  // it.
  h.roleid = row.RequireString("roleid");
  h.hit = row.RequireString("hit");
  ReadInt(row, "hurt", h.hurt);
  ReadInt(row, "defensehurt", h.defensehurt);
  ReadInt(row, "parameter", h.parameter);
  ReadInt(row, "hitpower", h.hitpower);
  ReadInt(row, "effect", h.effect);
  ReadInt(row, "combohit", h.combohit);
  ReadText(row, "hiteffect", h.hiteffect);
  ReadText(row, "defenseeffect", h.defenseeffect);
  ReadInt(row, "cankill", h.cankill);
  ReadInt(row, "cancounter", h.cancounter);
  ReadInt(row, "hitthrowlv", h.hitthrowlv);
  ReadInt(row, "hittype", h.hittype);
  ReadInt(row, "hitlevel", h.hitlevel);
  ReadInt(row, "canhitgetfrontup", h.canhitgetfrontup);
  ReadInt(row, "canhitdefense", h.canhitdefense);
  // An empty or absent name means no effect; any other name becomes the effect's asset path.
  if (!h.hiteffect.empty()) h.hiteffect = EffectPath(h.hiteffect);
  if (!h.defenseeffect.empty()) h.defenseeffect = EffectPath(h.defenseeffect);
  return h;
}

ComboData ReadCombo(const Json::Node& row) {
  ComboData c;
  ReadInt(row, "id", c.id);
  ReadText(row, "comboname", c.comboname);
  ReadText(row, "key", c.key);
  ReadText(row, "anim", c.anim);
  ReadText(row, "replay", c.replay);
  ReadText(row, "needhit", c.needhit);
  ReadText(row, "label", c.label);
  ReadText(row, "keyact", c.keyact);
  return c;
}

int ConfigInt(const Json::Node& config, std::string_view entry) {
  Json::Node e = config.Require(entry);
  std::string value = AnyText(e.Require("value"));
  return RequireIntText(e, "value", value);
}

// An unreadable version raises an error instead of passing for a changed one in
// CheckBaseDataChange.
int ReadVersion(std::string_view text) {
  if (text.empty()) throw Json::Error(std::string(RoleJsonDataCache::kVersionPath) + ": missing or empty: the battle version is needed");
  std::optional<int> v = ParseIntText(text);
  if (!v) {
    throw Json::Error(std::string(RoleJsonDataCache::kVersionPath) + ": \"" + std::string(text) +
                      "\" is not a version number");
  }
  return *v;
}

}  // namespace

RoleJsonDataCache::RoleJsonDataCache() {
  // ISClient has to be set before the cache is constructed. Without it the tables stay empty until
  // one of the decode methods is called.
  if (Fps::ISClient) ClientDecodeBaseData();
}

// The texts are held in locals because DecodeBaseData takes views of them.
void RoleJsonDataCache::ClientDecodeBaseData() {
  std::string effectSound = Fps::LoadJsonStr(kEffectSoundPath);
  std::string hitData = Fps::LoadJsonStr(kHitDataPath);
  std::string baseConfig = Fps::LoadJsonStr(kBaseConfigPath);
  std::string hero = Fps::LoadJsonStr(kHeroPath);
  std::string throws = Fps::LoadJsonStr(kThrowPath);
  std::string actPower = Fps::LoadJsonStr(kUseActPowerPath);
  std::string combo = Fps::LoadJsonStr(kComboPath);
  DecodeBaseData(effectSound, hitData, baseConfig, hero, throws, actPower, combo);
}

// The version is not among the arguments: it is read through the loader even when the caller
// supplies the table texts itself.
void RoleJsonDataCache::DecodeBaseData(std::string_view effectSound, std::string_view hitData,
                                       std::string_view baseConfig, std::string_view hero, std::string_view throws,
                                       std::string_view actPower, std::string_view combo) {
  // Everything decodes into fresh tables; the cache changes only once all of them succeeded.
  Dictionary<std::vector<ComboData>> newCombo;
  {
    Json::Document doc = ParseTable(combo, kComboPath);
    ForEachRow(Root(doc, kComboPath), [&](std::string_view, const Json::Node& row) {
      ComboData c = ReadCombo(row);
      // Five-digit ids are grouped by their first three digits: 10203 goes to group "102". Rows
      // with other ids are left out without an error, and a group keeps file order.
      if (c.id >= 10000 && c.id <= 99999) newCombo[std::to_string(c.id / 100)].push_back(std::move(c));
    });
  }

  Dictionary<std::vector<std::string>> newHitSound;
  {
    Json::Document doc = ParseTable(effectSound, kEffectSoundPath);
    Root(doc, kEffectSoundPath).ForEachMember([&](std::string_view name, const Json::Node& sounds) {
      std::vector<std::string> paths;
      sounds.ForEachElement([&](std::size_t, const Json::Node& s) {
        paths.push_back("art/model/sound/" + std::string(s.String()) + ".mp3");
      });
      newHitSound.insert_or_assign(EffectPath(name), std::move(paths));
    });
  }

  Dictionary<std::shared_ptr<HitTable>> newHit;
  {
    Json::Document doc = ParseTable(hitData, kHitDataPath);
    ForEachRow(Root(doc, kHitDataPath), [&](std::string_view, const Json::Node& row) {
      HitData h = ReadHit(row);
      std::shared_ptr<HitTable>& table = newHit[h.roleid];
      if (!table) table = std::make_shared<HitTable>();
      std::string name = h.hit;
      table->insert_or_assign(name, h);
      // The row "a1_0" is stored a second time as "a1". The two are separate copies, so changing
      // one later does not change the other.
      if (name.find("_0") != std::string::npos) table->insert_or_assign(name.substr(0, name.size() - 2), std::move(h));
    });
  }

  Dictionary<std::shared_ptr<const ActPowerTable>> newActPower;
  {
    // The tables are filled as plain values first, because the shared ones are const and cannot be
    // added to.
    Dictionary<ActPowerTable> tables;
    Json::Document doc = ParseTable(actPower, kUseActPowerPath);
    ForEachRow(Root(doc, kUseActPowerPath), [&](std::string_view, const Json::Node& row) {
      UseActPowerData u;
      ReadInt(row, "id", u.id);
      u.roleid = row.RequireString("roleid");
      u.skill = row.RequireString("skill");
      ReadInt(row, "useactpower", u.useactpower);
      tables[u.roleid].insert_or_assign(u.skill, u.useactpower);
    });
    for (auto& [role, table] : tables) newActPower.insert_or_assign(role, std::make_shared<ActPowerTable>(std::move(table)));
  }

  std::map<int, int> newAtkTimes;
  int newBeHitPower, newDmgPower, newComboReduce;
  {
    Json::Document doc = ParseTable(baseConfig, kBaseConfigPath);
    Json::Node config = Root(doc, kBaseConfigPath);
    Json::Node times = config.Require("2");
    std::string pairs = AnyText(times.Require("value"));
    // "1;3|2;5" gives 1 -> 3 and 2 -> 5. Parts after the second in a pair are ignored, while a
    // repeated key is an error.
    for (std::string_view pair : SplitText(pairs, '|')) {
      std::vector<std::string_view> kv = SplitText(pair, ';');
      if (kv.size() < 2) times.FailMember("value", "\"" + std::string(pair) + "\" is not a key and a value separated by \";\"");
      int key = RequireIntText(times, "value", kv[0]);
      if (!newAtkTimes.emplace(key, RequireIntText(times, "value", kv[1])).second) {
        times.FailMember("value", "the key " + std::to_string(key) + " is given twice");
      }
    }
    newBeHitPower = ConfigInt(config, "3");
    newDmgPower = ConfigInt(config, "4");
    newComboReduce = ConfigInt(config, "24");
  }

  int newVersion = ReadVersion(Fps::LoadJsonStr(kVersionPath));

  Dictionary<HeroData> newHero;
  Dictionary<HeroData> newBaseThrow;
  {
    Json::Document doc = ParseTable(hero, kHeroPath);
    ForEachRow(Root(doc, kHeroPath), [&](std::string_view key, const Json::Node& row) {
      HeroData h = ReadHero(row);
      h.DecodeThrow(&row);
      // Hero rows are filed under their JSON key, not under a field of the row; a repeated key
      // keeps the last row.
      newHero.insert_or_assign(key, std::move(h));
    });
  }
  {
    Json::Document doc = ParseTable(throws, kThrowPath);
    ForEachRow(Root(doc, kThrowPath), [&](std::string_view, const Json::Node& row) {
      HeroData t = ReadHero(row);
      // Only rows of type 1 become base throws, which role frames look up by name; the test comes
      // first so that other types are not inserted.
      if (t.type == 1 && !newBaseThrow.try_emplace(t.throwid, t).second) {
        row.FailMember("throwid", "the throw id \"" + t.throwid + "\" is given twice");
      }
      // Every throw row also joins the hero table, so that loadJsonData can be given either kind
      // from one lookup. The heroes must be in before this, or a throw id equal to a hero key
      // would go unnoticed.
      if (!newHero.try_emplace(t.throwid, t).second) {
        row.FailMember("throwid", "the throw id \"" + t.throwid + "\" is already a key of the hero table");
      }
    });
  }

  // Nothing below parses or reads files, so the new tables and the version replace the old ones
  // together.
  dicComboData = std::move(newCombo);
  dicHeroData = std::move(newHero);
  dicHitSound = std::move(newHitSound);
  // Decoded roles carry values taken from the old hit rows, such as combohit, and must be decoded
  // again. Whoever still holds a role's shared pointer keeps the old data alive.
  dicRoleJsonData.clear();
  dicRoleSoundData.clear();
  dicRoleEffectData.clear();
  dicBaseThrowData = std::move(newBaseThrow);
  lsPre.clear();
  dicHitData = std::move(newHit);
  dicUseActPowerData = std::move(newActPower);
  dicAtkTimes = std::move(newAtkTimes);
  beHitPower = newBeHitPower;
  dmgPower = newDmgPower;
  comboReduce = newComboReduce;
  version = newVersion;
}

void RoleJsonDataCache::CheckBaseDataChange() {
  // Any difference counts, not only a higher number. If the reload fails, version keeps its old
  // value and the next call tries again.
  if (ReadVersion(Fps::LoadJsonStr(kVersionPath)) != version) ClientDecodeBaseData();
}

void RoleJsonDataCache::ServerDecodeBaseData() {
  ClientDecodeBaseData();
  // Decodes the published roles ahead of use, since getRoleJsonData does not load on demand.
  // loadJsonData must leave dicHeroData unchanged, as this loop is iterating over it.
  for (const auto& [id, hero] : dicHeroData) {
    if (hero.isPublish == 1) loadJsonData(hero, nullptr);
  }
}

std::shared_ptr<const RoleJsonData> RoleJsonDataCache::getRoleJsonData(std::string_view roleId) const {
  if (const auto* role = dicRoleJsonData.find(roleId)) return *role;
  // The log callback is optional; the exception is raised either way.
  if (MissingRoleLog) MissingRoleLog("资源文件找不到：" + std::string(roleId));
  throw KeyNotFound(roleId);
}

// The base tables stay, including default hit rows that decoding a role has added to them.
void RoleJsonDataCache::CleanCache() {
  dicRoleJsonData.clear();
  dicRoleSoundData.clear();
  dicRoleEffectData.clear();
}

std::string RoleJsonDataCache::RoleAssetPath(std::string_view roleId) {
  std::size_t cut = roleId.find('_');
  if (cut == std::string_view::npos) return "art/model/" + std::string(roleId) + "/";
  std::string p(roleId.substr(0, cut));
  // The part before the first "_" appears twice: "r1_2" gives "art/model/r1/r1/r1_2/", while "r1"
  // gives "art/model/r1/".
  return "art/model/" + p + "/" + p + "/" + std::string(roleId) + "/";
}

void RoleJsonDataCache::loadJsonData(const HeroData& hero, std::vector<std::string>* assetList) {
  // On a client this runs even for a role that is already decoded, so each call lists the model
  // again.
  if (Fps::ISClient) {
    loadEffectSoundData(hero, assetList);
    if (assetList) assetList->push_back(RoleAssetPath(hero.roleid) + hero.model + ".prefab");
  }
  // Ends the work for a known role, so the assets named by its frames are listed only by the call
  // that decodes it.
  if (dicRoleJsonData.contains(hero.roleid)) return;
  // A role enters dicRoleJsonData only after it is complete, so thrown objects leading back to it
  // would recurse without end. If A throws B and B throws A, the second request for A stops here
  // with the chain "A -> B -> A".
  if (std::find(decoding_.begin(), decoding_.end(), hero.roleid) != decoding_.end()) {
    std::string chain;
    for (const std::string& role : decoding_) chain += role + " -> ";
    throw Json::Error(getJsonPath(decoding_.back()) + decoding_.back() + "data.json: the thrown objects lead back to \"" +
                      hero.roleid + "\" while it is being decoded: " + chain + hero.roleid);
  }
  decoding_.push_back(hero.roleid);
  // The destructor also runs when Init throws, so a failed role does not stay on the stack and
  // look like a cycle on the next attempt.
  struct Pop {
    std::vector<std::string>& stack;
    ~Pop() { stack.pop_back(); }
  } pop{decoding_};
  auto role = std::make_shared<RoleJsonData>();
  // Init comes before the insertion so that an error leaves no partly decoded role in the cache.
  role->Init(hero.roleid, *this, hero.throw1s ? &*hero.throw1s : nullptr, assetList);
  dicRoleJsonData.insert_or_assign(hero.roleid, std::move(role));
}

void RoleJsonDataCache::loadEffectSoundData(const HeroData& hero, std::vector<std::string>* assetList) {
  // The tables are keyed by the data file's name, not by the role. An empty result is stored as
  // well, so a file that was not found is not requested again until the tables are cleared.
  if (!dicRoleSoundData.contains(hero.sounddata)) {
    dicRoleSoundData.insert_or_assign(hero.sounddata, DecodeSound(hero.roleid, hero.sounddata, assetList));
  }
  if (!dicRoleEffectData.contains(hero.effectdata)) {
    dicRoleEffectData.insert_or_assign(hero.effectdata, DecodeEffect(hero.roleid, hero.effectdata, assetList));
  }
}

namespace {

// The frames of one act of an effect or sound file: members named by decimal frame indices.
void ForEachFrame(const Json::Node& act, auto&& f) {
  // A name that is no integer is an error here, whereas DecodeAct skips such members of
  // "framedic".
  act.ForEachMember([&](std::string_view name, const Json::Node& frame) {
    std::optional<int> index = ParseIntText(name);
    if (!index) frame.Fail("the frame \"" + std::string(name) + "\" is not an integer");
    f(*index, frame);
  });
}

}  // namespace

SoundTable RoleJsonDataCache::DecodeSound(std::string_view roleId, std::string_view name,
                                          std::vector<std::string>* assetList) const {
  SoundTable table;
  const std::string path = getJsonPath(roleId) + std::string(name) + ".json";
  std::string text = Fps::LoadJsonStr(path);
  // A role may go without a sound file: the result is an empty table, not an error as for its data
  // file.
  if (text.empty()) return table;
  Json::Document doc = Json::Parse(text, path);
  const std::string folder = RoleAssetPath(roleId) + "sound/";
  Root(doc, path).ForEachMember([&](std::string_view act, const Json::Node& frames) {
    auto& actTable = table[act];
    ForEachFrame(frames, [&](int f, const Json::Node& names) {
      std::string_view list = names.String();
      // A frame with an empty list gets no entry, though its act already has one.
      if (list.empty()) return;
      std::vector<std::string> paths;
      for (std::string_view sound : SplitText(list, ',')) {
        paths.push_back(folder + std::string(sound) + ".mp3");
        if (assetList) assetList->push_back(paths.back());
      }
      // For the role "r1", "a,b" becomes "art/model/r1/sound/a.mp3" and the same path with b.mp3.
      // A frame given twice keeps the later list.
      actTable[f] = std::move(paths);
    });
  });
  return table;
}

EffectTable RoleJsonDataCache::DecodeEffect(std::string_view roleId, std::string_view name,
                                            std::vector<std::string>* assetList) const {
  EffectTable table;
  const std::string path = getJsonPath(roleId) + std::string(name) + ".json";
  std::string text = Fps::LoadJsonStr(path);
  if (text.empty()) return table;
  Json::Document doc = Json::Parse(text, path);
  auto floatOf = [](const Json::Node& v) {
    // The number must be written as a fraction or with an exponent: 1.0 passes, a plain 1 is
    // refused.
    if (!v.value().IsDouble()) v.Fail("expected a number with a fraction or an exponent");
    return float(v.value().GetDouble());
  };
  Root(doc, path).ForEachMember([&](std::string_view act, const Json::Node& frames) {
    auto& actTable = table[act];
    ForEachFrame(frames, [&](int f, const Json::Node& effects) {
      // Effects are appended, so a frame given twice collects both lists, unlike the sounds, where
      // the later one replaces the earlier.
      auto& list = actTable[f];
      effects.ForEachElement([&](std::size_t, const Json::Node& e) {
        if (!e.IsObject()) e.Fail("expected an effect object");
        // The reference stays valid because the list does not grow again until this element is
        // done.
        EffectData& d = list.emplace_back();
        if (auto v = e.Get("ef")) {
          d.name = AnyText(*v);
          if (assetList) assetList->push_back(*d.name);
        }
        if (auto v = e.Get("efs")) d.effectState = EffectState(v->Int());
        // Any value but 0 turns this flag on, while "eff" below accepts only 1: a 2 means true
        // here and false there.
        if (auto v = e.Get("efr")) d.isRoleEff = v->Int() != 0;
        if (auto v = e.Get("efb")) d.isBlock = v->Int();
        if (auto v = e.Get("eff")) d.isFloor = v->Int() == 1;
        if (auto v = e.Get("efx")) d.x = floatOf(*v);
        if (auto v = e.Get("efy")) d.y = floatOf(*v);
      });
    });
  });
  return table;
}

std::string RoleJsonDataCache::HeroIds() const {
  std::string out;
  for (const auto& [id, hero] : dicHeroData) {
    // dicHeroData also holds the rows of the throw table, which do not belong in a list of heroes.
    if (hero.IsThrownObjectRow(id)) continue;
    if (!out.empty()) out += ", ";
    out += id;
  }
  return out;
}

}  // namespace Game
