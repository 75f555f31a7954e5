/*
 * Turns battle state and events into scene models, effects and sounds. Event handlers queue roles,
 * removals and effects, while sounds start at once; RecordRoleView adds a snapshot after a logic
 * frame. Update, called once per render frame, empties the queues and applies the newest snapshot
 * to the views and then to the effects. Models and effects come from pools keyed by name, which
 * outlive CleanCache and go only with Release.
 */
#include "view/GameViewManager.h"

#include <algorithm>
#include <cmath>

#include "battle/base/Fps.h"
#include "battle/base/GameMath.h"
#include "battle/data/RoleJsonDataCache.h"
#include "battle/step/GameData.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/present/Animator.h"
#include "view/AudioController.h"
#include "view/ViewAssets.h"

namespace GameView {

namespace {

// The most snapshots the history holds. RecordRoleView trims to one fewer before it inserts, so
// the 8 places reserved in the constructor are enough without reallocation.
constexpr int kHistory = 6;

// A rotation of v by `degrees` about the axis (single precision, as the scene's vectors).
Engine::Vector3 Rotate(Engine::Vector3 v, float degrees, Engine::Vector3 axis) {
  return Engine::Quaternion::AngleAxis(degrees, axis) * v;
}

// Cuts toward zero, so -1.7 gives -1, and turns NaN and infinity into 0. The upper limit is the
// largest float below 2^31; INT_MAX itself would round up to 2^31 as a float, and casting that to
// int is undefined.
int TruncToInt(float f) {
  if (!std::isfinite(f)) return 0;
  return static_cast<int>(std::clamp(std::trunc(f), -2147483648.0f, 2147483520.0f));
}

}  // namespace

GameViewManager::GameViewManager() { lsRealRoleViewPro.reserve(8); }

GameViewManager::~GameViewManager() { Game::Fps::Log("Release:GameViewManager"); }

// Without an "AR" object the handle stays empty and Parent leaves new objects where they are.
void GameViewManager::Init() {
  Engine::SceneObject* ar = Engine::Runtime::Current().Find("AR");
  ARGo = ar;
}

void GameViewManager::Parent(Engine::SceneObject& obj) {
  if (Engine::SceneObject* ar = ARGo.Get()) obj.SetParent(ar, false);
}

// ---- Snapshots ----

void GameViewManager::removeViewPool(RoleViewHistory& list, int count) {
  // Takes entries from the back, where the oldest snapshots are. A count of 0 or less, as the trim
  // in RecordRoleView often passes, does nothing.
  if (count <= 0 || count > static_cast<int>(list.size())) return;
  for (int i = 0; i < count; ++i) {
    poolRoleViewData.Store(std::move(list.back()));
    list.pop_back();
  }
}

// Copies what the views need out of the battle objects, so rendering can happen later without
// reading a half-advanced state. The snapshot may differ from the battle on purpose: an object
// about to change action can already be shown in the next one.
void GameViewManager::RecordRoleView(const Game::GameObjList& lsGameObj, RoleViewHistory& list, bool, std::uint32_t) {
  removeViewPool(list, static_cast<int>(list.size()) - (kHistory - 1));
  std::shared_ptr<RoleViewMap> map = poolRoleViewData.New();
  for (const auto& object : lsGameObj) {
    const Game::GameObjPropery& p = object->gameObjPropery;
    const Game::GameObjFrameData& f = object->gameObjFrameData;
    RoleViewProperty& r = (*map)[p.uniqueID];
    r.depth = p._depth;
    if (r.sActName != p.sActName) r.sActName = p.sActName;
    r.actIndex = p.actIndex;
    r.vecRotation = {0, 180, 0};
    r.rotationY = 0;
    r.rotationZ = 0;
    r.scale = 100;
    r.pos = p.pos;
    // Applies both while "utk" runs and when it comes next, so the pose starts one action early.
    if (p.sActName == "utk" || p.sNextActName == "utk") {
      const float sign = p.isflipX ? 1.0f : -1.0f;
      // A utkRotationY of -1 counts as 0 for the turn, but rotationY below still receives the raw
      // -1.
      const int ry = f.utkRotationY == -1 ? 0 : f.utkRotationY;
      const int rz = f.utkRotationZ;
      // utkRotationZ is in hundredths of a degree and its sign follows the flip: 4500 becomes 45
      // when flipped and -45 when not.
      r.vecRotation = {0, static_cast<float>(ry + 180) * sign,
                       p.isflipX ? static_cast<float>(rz) * 0.01f : static_cast<float>(rz) * -0.01f};
      if (r.sActName != "utk") r.sActName = "utk";
      r.actIndex = f.utkIndex;
      r.rotationZ = rz;
      r.rotationY = f.utkRotationY;
      r.scale = f.utkScale == -1 ? 100 : f.utkScale;
      const int turn = p.isflipX ? -rz : rz;
      if (f.sFall == "nofalldown" || p.sNextActName == "utk") {
        const Engine::Vector3 pivot = {static_cast<float>(p.utkPos.x), static_cast<float>(p.utkPos.y),
                                       static_cast<float>(p.utkPos.z)};
        const Engine::Vector3 bottom = {static_cast<float>(p.utkBottomPos.x), static_cast<float>(p.utkBottomPos.y),
                                        static_cast<float>(p.utkBottomPos.z)};
        // Integer division keeps whole degrees only, so a turn of 4550 rotates by 45.
        const float a = static_cast<float>(turn / 100);
        // Swings the bottom point around the pivot, first about z and then about y. Rotations
        // about different axes do not commute, so swapping the two steps would move the result.
        Engine::Vector3 v = pivot + Rotate(bottom - pivot, a, {0, 0, 1});
        v = pivot + Rotate(v - pivot, static_cast<float>(ry), {0, 1, 0});
        r.pos = {TruncToInt(v.x), TruncToInt(v.y), TruncToInt(v.z)};
      } else {
        // Here the second point lies half a body height above the object's position, at z 0.
        const int h = object->szBody().height / 2;
        r.pos = Game::GameMath::rotatePoint(p.pos, Game::GamePos(p.pos.x, p.pos.y + h, 0), turn);
      }
    } else if (!p.sNextActName.empty()) {
      const std::string_view next = p.sNextActName;
      // Shows the next action early, from index 0, when hits are pending in hitHurtSum, when its
      // name starts with sd, cd or ad, or when it is the fall action. Other next actions leave the
      // current one on show.
      if (p.hitHurtSum > 0 || next.starts_with("sd") || next.starts_with("cd") || next.starts_with("ad") ||
          next == f.sFall) {
        if (r.sActName != next) r.sActName = next;
        r.actIndex = 0;
      }
      // A coming fall keeps x but is drawn at height and depth 0.
      if (next == f.sFall) r.pos = {p.pos.x, 0, 0};
    }
    // The two flips cancel out: the picture is mirrored only when exactly one of them is set.
    r.isFlipX = p.isflipX != p.viewFilpX;
    r.isShake = p.isShake;
    r.curFrame = p.curFrameCount;
  }
  // The newest snapshot goes to the front, where Update reads it and away from the end that
  // removeViewPool trims.
  list.insert(list.begin(), std::move(map));
}

// ---- The render frame ----

void GameViewManager::MakeView(const PendingRole& role) {
  const Game::HeroData* hero = Game::RoleJsonDataCache::instance().GetHeroDataByID(role.sHeroID);
  // An unknown hero id drops the request and no view is made.
  if (!hero) return;
  auto view = std::make_unique<ViewObj>();
  view->viewPos = role.pos;
  Engine::SceneObject* model = AddRole(role.sJsName, hero->model);
  if (model) {
    view->Init(role.playerID, role.uniqueID, *model, role.sJsName, hero->model, role.szBody, role.skinColor);
    model->SetLocalPosition({static_cast<float>(role.pos.x) / Game::Fps::SCALE,
                             static_cast<float>(role.pos.y) / Game::Fps::SCALE, 0});
    Engine::Vector3 scale = model->LocalScale();
    // Sets the sign from the absolute value, because a model from the pool may still be mirrored
    // from its last use.
    scale.x = role.isflipX ? -std::fabs(scale.x) : std::fabs(scale.x);
    model->SetLocalScale(scale);
    model->SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    // Only the objects with ids 1 and 2 start with an animation here: "born" when bAppearAni is
    // set, otherwise "stand".
    if (role.uniqueID == 1 || role.uniqueID == 2) {
      if (Engine::Animator* a = view->animator.Get()) {
        a->speed = 1;
        a->Play(bAppearAni ? "born" : "stand", -1, 0);
      }
    }
  } else {
    // No model (its template did not load): the view is kept without one, so the battle's
    // positions still reach the camera and a later removal finds it.
    view->uniqueID = role.uniqueID;
    view->playerID = role.playerID;
    view->szBody = role.szBody;
    view->strResName = role.sJsName;
    view->strSkinName = hero->model;
  }
  lsViewOjb.push_back(std::move(view));
}

// Moves the later entries down by one, so loops that call this walk from the end and their
// remaining indexes stay valid.
void GameViewManager::RemoveParticleAt(std::size_t index) {
  if (ParticleAutoDestruction* e = lsParticle[index].Get()) e->RemoveEffect(*this);
  lsParticle.erase(lsParticle.begin() + static_cast<std::ptrdiff_t>(index));
}

void GameViewManager::Update(const Game::GameData& gameData, std::uint32_t curFrameCount) {
  // Additions run before removals, so a role that appeared and vanished between two render frames
  // is built, found and removed in the same call.
  for (const PendingRole& role : lsAddObjdata) MakeView(role);
  lsAddObjdata.clear();

  // An id leaves the queue only when its view is found; otherwise it is tried again on the next
  // render frame.
  for (std::size_t q = lsRemoveObjID.size(); q-- > 0;) {
    const std::uint32_t id = lsRemoveObjID[q];
    for (std::size_t v = lsViewOjb.size(); v-- > 0;) {
      ViewObj& view = *lsViewOjb[v];
      if (view.uniqueID != id) continue;
      view.CleanCache();
      if (Engine::SceneObject* model = view.gameGo.Get()) {
        // strSkinName holds the model name, the same key AddRole uses, so the model returns to the
        // pool it came from.
        auto pool = dicRoleCache.find(view.strSkinName);
        if (pool != dicRoleCache.end()) {
          pool->second.Store(*model);
        } else {
          Engine::Runtime::Current().Destroy(*model);
        }
      }
      for (std::size_t e = lsParticle.size(); e-- > 0;) {
        ParticleAutoDestruction* effect = lsParticle[e].Get();
        // Only effects bound to the role end with it; the others play on.
        if (effect && effect->isRoleEff && effect->uniqueID == id) RemoveParticleAt(e);
      }
      lsViewOjb.erase(lsViewOjb.begin() + static_cast<std::ptrdiff_t>(v));
      lsRemoveObjID.erase(lsRemoveObjID.begin() + static_cast<std::ptrdiff_t>(q));
      break;
    }
  }

  // Takes records from the back, so effects queued last are created first. A record goes back to
  // its pool only after AddEffect has read it.
  while (!lsEffdata.empty()) {
    AddEffect(*lsEffdata.back());
    poolEffectObjData.Store(std::move(lsEffdata.back()));
    lsEffdata.pop_back();
  }

  if (!lsRealRoleViewPro.empty()) {
    // Shows only the newest snapshot. With three waiting, the first is applied with bJump true and
    // all three are returned to the pool. With none waiting, neither views nor effects advance.
    Update(*lsRealRoleViewPro.front(), lsRealRoleViewPro.size() > 1, curFrameCount, gameData);
    removeViewPool(lsRealRoleViewPro, static_cast<int>(lsRealRoleViewPro.size()));
  }
}

void GameViewManager::Update(const RoleViewMap& dicRoleView, bool bJump, std::uint32_t curFrame,
                             const Game::GameData& gameData) {
  ++canJumpFrame;
  // Views go first because role effects read the curFrame of their owner below.
  for (auto& view : lsViewOjb) {
    auto it = dicRoleView.find(view->uniqueID);
    if (it != dicRoleView.end()) view->Update(it->second, bJump, this, gameData, curFrame);
  }
  for (std::size_t i = lsParticle.size(); i-- > 0;) {
    ParticleAutoDestruction* effect = lsParticle[i].Get();
    // An empty handle means the component is already gone, so only the list entry is erased.
    if (!effect) {
      lsParticle.erase(lsParticle.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ViewObj* owner = getViewObjByID(effect->uniqueID);
    if (effect->isRoleEff && !owner) {
      RemoveParticleAt(i);
      continue;
    }
    // Role effects run on their owner's frame count and the rest on the battle's, matching the
    // start frame that OnAddRoleEffect picks. The check above guarantees an owner for role
    // effects; for the others it may be null.
    const std::uint32_t frame = effect->isRoleEff ? owner->curFrame : curFrame;
    if (effect->UpdateFrameAndRemove(frame, *this, owner)) RemoveParticleAt(i);
  }
}

// Returns null when no view has the id. Views are held by unique_ptr, so the pointer survives
// growth of the list but not removal of that view.
ViewObj* GameViewManager::getViewObjByID(std::uint32_t uniqueID) {
  for (auto& view : lsViewOjb) {
    if (view->uniqueID == uniqueID) return view.get();
  }
  return nullptr;
}

Engine::SceneObject* GameViewManager::AddRole(std::string_view strRoleName, std::string_view strModelName) {
  auto pool = dicRoleCache.find(strModelName);
  // The template is looked up once per model name; the pool then stays until Release, whatever the
  // lookup gave. The role name matters only for this first path.
  if (pool == dicRoleCache.end()) {
    const std::string path = Game::RoleJsonDataCache::RoleAssetPath(strRoleName) + std::string(strModelName) + ".prefab";
    pool = dicRoleCache.emplace(std::string(strModelName), SceneObjectPool(4, TryGetTemplate(path))).first;
  }
  Engine::SceneObject* obj = pool->second.New(strModelName);
  if (obj) Parent(*obj);
  return obj;
}

bool GameViewManager::AddEffect(const Game::EffectObjData& record) {
  // The result is true on every path, including those where no effect is made.
  if (!Game::Fps::DRAWEFFECT) return true;
  auto pool = dicEffectCache.find(record.sName);
  if (pool == dicEffectCache.end()) {
    // Effect pools also get the component's own functions for adding, renewing and storing, which
    // role pools do without.
    pool = dicEffectCache
               .emplace(record.sName, SceneObjectPool(4, TryGetTemplate(record.sName), &ParticleAutoDestruction::addEffectComponent,
                                                      &ParticleAutoDestruction::ReNew, &ParticleAutoDestruction::Store))
               .first;
  }
  Engine::SceneObject* obj = pool->second.New(record.sName);
  if (!obj) return true;
  Parent(*obj);
  ParticleAutoDestruction* effect = obj->GetComponent<ParticleAutoDestruction>();
  if (!effect) return true;
  effect->Init(record);
  lsParticle.emplace_back(*effect);
  return true;
}

void GameViewManager::StoreEffect(std::string_view name, Engine::SceneObject& obj) {
  // An effect whose pool no longer exists is destroyed instead of stored.
  auto pool = dicEffectCache.find(name);
  if (pool != dicEffectCache.end()) {
    pool->second.Store(obj);
  } else {
    Engine::Runtime::Current().Destroy(obj);
  }
}

// ---- Events ----

void GameViewManager::OnAddRoleEffect(std::uint32_t uniqueID, const std::string& strHeroID,
                                      const std::string& strAniName, int nIndex, std::uint32_t curFrameCount,
                                      std::uint32_t curFrame, bool isFlipX, Game::GamePos pos, const std::string&,
                                      int layerIndex) {
  // Follows hero, effect table, action name and action index in turn; a miss at any step ends
  // quietly without an effect.
  const Game::RoleJsonDataCache& cache = Game::RoleJsonDataCache::instance();
  const Game::HeroData* hero = cache.GetHeroDataByID(strHeroID);
  if (!hero) return;
  const Game::EffectTable* table = cache.dicRoleEffectData.find(hero->effectdata);
  if (!table) return;
  const auto* frames = table->find(strAniName);
  if (!frames) return;
  auto list = frames->find(nIndex);
  if (list == frames->end()) return;
  for (const Game::EffectData& e : list->second) {
    if (e.isFloor) pos.y = 0;
    // An entry without a name passes an empty one, which OnAddGameEffect ignores.
    OnAddGameEffect(e.name ? std::string_view(*e.name) : std::string_view(), uniqueID,
                    e.isRoleEff ? curFrameCount : curFrame, isFlipX, pos, e.x, e.y, layerIndex, strAniName, e.isRoleEff,
                    e.effectState, 0, e.isBlock);
  }
}

void GameViewManager::OnAddGameEffect(std::string_view sName, std::uint32_t uniqueID, std::uint32_t curRoleIndex,
                                      bool isFlipx, Game::GamePos pos, float efX, float efY, int layerIndex,
                                      std::string_view sActName, bool isRoleEff, Game::EffectState effectState,
                                      int rotation, int isBlock) {
  if (sName.empty()) return;
  std::shared_ptr<Game::EffectObjData> record = poolEffectObjData.New();
  record->Init(sName, uniqueID, curRoleIndex, isFlipx, pos, efX, efY, layerIndex, sActName, isRoleEff, effectState,
               rotation, isBlock);
  lsEffdata.push_back(std::move(record));
  // The sound starts with the event, not with the render frame that builds the effect, and also
  // plays when DRAWEFFECT is off.
  PlayHitSound(sName);
}

void GameViewManager::PlayHitSound(std::string_view effectName) {
  const auto* sounds = Game::RoleJsonDataCache::instance().dicHitSound.find(effectName);
  if (!sounds || sounds->empty()) return;
  const int count = static_cast<int>(sounds->size());
  int index = 0;
  if (count > 1) {
    auto last = dicLastHitSoundIdx.find(effectName);
    if (last != dicLastHitSoundIdx.end() && last->second >= 0 && last->second < count) {
      // One of the others, by index: a list that holds one path twice cannot make this loop.
      index = Engine::Runtime::Current().random().Range(0, count - 1);
      if (index >= last->second) ++index;
      last->second = index;
    } else {
      index = Engine::Runtime::Current().random().Range(0, count);
      dicLastHitSoundIdx.insert_or_assign(std::string(effectName), index);
    }
  }
  Game::AudioController::Instance().SoundPlay((*sounds)[static_cast<std::size_t>(index)], 1, {}, Game::OnlyType::Non);
}

// Builds the key that names one object's voice: sound "hit_voice_a" and id 12 give
// "hit_voice_a|12voice". It writes into the caller's string, so a reused buffer can keep its
// capacity.
void GameViewManager::VoiceKey(std::string& out, std::string_view sound, std::uint32_t uniqueID) {
  out.assign(sound);
  out.push_back('|');
  char digits[12];
  int n = 0;
  // Digits come out lowest first and are appended in reverse. The do loop gives id 0 one digit,
  // and the 10 digits of the largest id fit the array.
  do {
    digits[n++] = static_cast<char>('0' + uniqueID % 10);
    uniqueID /= 10;
  } while (uniqueID != 0);
  while (n > 0) out.push_back(digits[--n]);
  out.append("voice");
}

void GameViewManager::onAddGameSoundEffect(std::uint32_t uniqueID, const std::string& strHeroID,
                                           const std::string& strAni, int actIndex) {
  const Game::RoleJsonDataCache& cache = Game::RoleJsonDataCache::instance();
  const Game::HeroData* hero = cache.GetHeroDataByID(strHeroID);
  if (!hero) return;
  const Game::SoundTable* table = cache.dicRoleSoundData.find(hero->sounddata);
  if (!table) return;
  const auto* frames = table->find(strAni);
  if (!frames) return;
  auto list = frames->find(actIndex);
  if (list == frames->end() || list->second.empty()) return;
  Engine::Random& random = Engine::Runtime::Current().random();
  Game::AudioController& audio = Game::AudioController::Instance();
  std::size_t first = 0, end = list->second.size();
  // A provoke action plays one random entry of its list; other actions go through the whole list.
  if (strAni.find("provoke") != std::string::npos) {
    first = static_cast<std::size_t>(random.Range(0, static_cast<int>(end)));
    end = first + 1;
  }
  for (std::size_t i = first; i < end; ++i) {
    const std::string& entry = list->second[i];
    // The narrower names must be tested first, since "hit_voice_" and "yell_voice_" both contain
    // "voice_" and would otherwise fall into the plain voice branch.
    if (entry.find("hit_voice_") != std::string::npos) {
      // Range gives 0 to 99 here, so about 70 of 100 hit voices go on to the next check.
      if (random.Range(0, 100) >= 70) continue;
      VoiceKey(soundKey_, entry, uniqueID);
      // A hit voice is not started again while the same object's same voice is still playing; the
      // other voice kinds have no such check.
      if (audio.IsSoundPlaying(soundKey_)) continue;
      audio.SoundPlay(entry, 1, soundKey_, Game::OnlyType::Non);
    } else if (entry.find("yell_voice_") != std::string::npos) {
      if (!Game::Fps::DUBBING || random.Range(0, 100) >= 70) continue;
      VoiceKey(soundKey_, entry, uniqueID);
      audio.SoundPlay(entry, 1, soundKey_, Game::OnlyType::Non);
    } else if (entry.find("voice_") != std::string::npos) {
      VoiceKey(soundKey_, entry, uniqueID);
      audio.SoundPlay(entry, 1, soundKey_, Game::OnlyType::Non);
    } else {
      audio.SoundPlay(entry, 1, {}, Game::OnlyType::Non);
    }
  }
}

void GameViewManager::onStopVoice(std::uint32_t uID) {
  // This is the ending shared by all voice keys of the object. The bar keeps ids apart: "|7voice"
  // is not the end of a key for id 17.
  VoiceKey(soundKey_, {}, uID);  // "|<id>voice"
  Game::AudioController::Instance().SoundStop({}, soundKey_);
}

void GameViewManager::onRemoveGameRole(std::uint32_t uniqueID) { lsRemoveObjID.push_back(uniqueID); }

void GameViewManager::onAddGameRole(const Game::GameObjData& objData) {
  const Game::GameObjPropery& p = objData.gameObjPropery;
  // Copies the values, since the view is built in a later Update when the battle object may have
  // changed. Without role data the body size is a default GameSize.
  lsAddObjdata.push_back({p.uniqueID, p.playerID, p.sHeroID, p.sJsName, p.pos, p.isflipX,
                          objData.roleJsonData ? objData.szBody() : Game::GameSize(), p.skinColor});
}

// ---- Between battles ----

void GameViewManager::CleanCache() {
  canJumpFrame = 0;
  removeViewPool(lsRealRoleViewPro, static_cast<int>(lsRealRoleViewPro.size()));
  lsAddObjdata.clear();
  lsRemoveObjID.clear();
  lsEffdata.clear();
  dicLastHitSoundIdx.clear();
  // Effects are removed before the views, while their owners still exist.
  for (std::size_t i = lsParticle.size(); i-- > 0;) RemoveParticleAt(i);
  for (std::size_t v = lsViewOjb.size(); v-- > 0;) {
    lsViewOjb[v]->CleanCache();
    // Models are destroyed here rather than stored as in Update, but the pools and their templates
    // remain for the next battle.
    if (Engine::SceneObject* model = lsViewOjb[v]->gameGo.Get()) Engine::Runtime::Current().Destroy(*model);
  }
  lsViewOjb.clear();
}

void GameViewManager::Release() {
  // Must come first, so that live effects are removed while the effect pools still exist.
  CleanCache();
  for (auto& [name, pool] : dicEffectCache) pool.Release();
  dicEffectCache.clear();
  for (auto& [name, pool] : dicRoleCache) pool.Release();
  dicRoleCache.clear();
}

}  // namespace GameView
