/*
 * Drives a model from snapshot records: Init binds the model's parts and measures its clips, then
 * each Update copies position and act, scrubs the animation and writes the transform. GameEndLogic
 * runs early in Update and can end this following for good, after which the animator runs by
 * itself and the rest of Update is skipped. Init has to come first, since the base scale, clip
 * lengths and layer list used later are taken there. The model is reached through handles that are
 * checked on use, so a destroyed model is passed over.
 */
#include "view/ViewObj.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/base/Fps.h"
#include "battle/base/GameMath.h"
#include "battle/base/GameResultState.h"
#include "battle/data/RoleJsonDataCache.h"
#include "battle/step/GameData.h"
#include "battle/step/GameObjQuery.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/present/Renderer.h"
#include "view/AudioController.h"
#include "view/ViewAssets.h"
#include "view/ViewUtil.h"

namespace GameView {

namespace {

int WrapAdd(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }

// Takes the root whatever its state, then just the active children; an inactive child leaves out
// its whole subtree. The list is a snapshot, so a node activated later gets no layer changes.
void CollectActive(Engine::SceneObject& obj, std::vector<Engine::Handle<Engine::SceneObject>>& out) {
  out.emplace_back(obj);
  for (int i = 0; i < obj.ChildCount(); ++i) {
    Engine::SceneObject& child = obj.Child(i);
    if (child.ActiveSelf()) CollectActive(child, out);
  }
}

}  // namespace

void ViewObj::Init(std::uint32_t playerID_, std::uint32_t uniqueID_, Engine::SceneObject& obj, std::string_view resName,
                   std::string_view skinName, Game::GameSize szBody_, int skinColor) {
  const std::string folder = Game::RoleJsonDataCache::RoleAssetPath(resName);
  if (skinColor != 0) {
    // Skin "a" with colour 2 looks for "Materials/a_2p.mat" in the role's folder; when there is
    // none, the model keeps its material.
    std::string path = folder + "Materials/" + std::string(skinName) + "_" + std::to_string(skinColor) + "p.mat";
    if (std::shared_ptr<Engine::Material> material = TryGetMaterial(path)) {
      if (auto* skin = obj.GetComponent<Engine::SkinnedMeshRenderer>()) skin->material = std::move(material);
    }
  }
  szBody = szBody_;
  shark = 0;
  depth = 0;
  strResName = resName;
  strSkinName = skinName;
  gameGo = obj;
  // The magnitude is kept because ApplyScale mirrors by a negative x; a model that arrives flipped
  // must not flip the base scale.
  originalscale = std::fabs(obj.LocalScale().x);

  lineRenderer = obj.GetComponentInChildren<ThrowLinkBehaviour>(true);
  if (ThrowLinkBehaviour* link = lineRenderer.Get()) {
    if (Engine::LineRenderer* line = link->lineRenderer.Get()) {
      line->SetPosition(0, {});
      line->SetPosition(1, {});
    }
  }

  animator = obj.GetComponent<Engine::Animator>();
  if (Engine::Animator* a = animator.Get()) {
    a->SetController(GetControllerCache(folder + std::string(resName) + ".controller"));
  }
  transform = obj;
  gameTransforms.clear();
  CollectActive(obj, gameTransforms);
  uniqueID = uniqueID_;
  playerID = playerID_;

  if (Engine::Animator* a = animator.Get()) {
    for (Engine::AnimationClip& clip : a->animationClips) {
      clip.loop = true;
      if (dicAni.find(clip.name) == dicAni.end()) {
        dicAni.emplace(clip.name, static_cast<int>(std::nearbyint(clip.length * static_cast<float>(Game::Fps::ANIFPS))));
      }
    }
  }
  scrubAct_.clear();
  scrubLength_ = GetClipLength(scrubAct_);
  rotationShown_ = false;
  // depth was set to 0 above so that this call sees a change and puts the collected nodes on layer
  // 9.
  changeDepth(9);
}

// The layer is clamped to 0..31 but depth keeps the raw value: depth 40 shows on layer 31, and a
// second 40 does nothing.
void ViewObj::changeDepth(int nextDepth) {
  if (nextDepth != depth) {
    for (auto& handle : gameTransforms) {
      if (Engine::SceneObject* t = handle.Get()) t->SetLayer(std::clamp(nextDepth, 0, 31));
    }
  }
  depth = nextDepth;
}

int ViewObj::GetClipLength(std::string_view clip) const {
  auto it = dicAni.find(clip);
  return it == dicAni.end() ? 0 : it->second;
}

void ViewObj::ApplyScale(const RoleViewProperty& roleView) {
  Engine::SceneObject* model = transform.Get();
  if (!model) return;
  // scale is a percentage: base 1.5 at 80 gives 1.2, or -1.2 on x when flipped.
  const float s = originalscale * static_cast<float>(roleView.scale) / 100.0f;
  model->SetLocalScale({roleView.isFlipX ? -s : s, s, s});
}

void ViewObj::Update(const RoleViewProperty& roleView, bool /*bJump*/, GameViewManager* /*viewManager*/,
                     const Game::GameData& gameData, std::uint32_t currentFrameCount) {
  viewPos = roleView.pos;
  curFrame = roleView.curFrame;
  // The end rule runs before sActName is refreshed, so it judges the act of the previous snapshot;
  // viewPos and curFrame are already current even when it stops the update.
  if (!GameEndLogic(gameData, roleView, currentFrameCount)) return;
  if (sActName != roleView.sActName) sActName = roleView.sActName;
  changeDepth(roleView.depth);
  bShine = roleView.BaoAddFrame > 0;

  Engine::Animator* a = animator.Get();
  if (a && a->runtimeAnimatorController() && roleView.curFrame > 1) {
    if (scrubAct_ != roleView.sActName) {  // the act changes far less often than the frame
      scrubAct_ = roleView.sActName;
      scrubLength_ = GetClipLength(scrubAct_);
    }
    const int n = scrubLength_;
    if (n > 0) {
      const int flafps = Game::Fps::FLAFPS;
      // Turns the act index into animation frames, multiplying in 64 bits so that the product does
      // not overflow an int. With a 20-frame clip, frame 5 shows at 0.25 and frame 30 is held at
      // 1.0.
      const long long frames = flafps == 0 ? 0 : static_cast<long long>(roleView.actIndex) * Game::Fps::ANIFPS / flafps;
      const float t = std::min(static_cast<float>(frames) / static_cast<float>(n), 1.0f);
      // A stand already running at speed 1 is left to play; anything else is placed at t and
      // frozen with speed 0.
      if (!(roleView.sActName == "stand" && a->speed == 1.0f)) {
        a->Play(roleView.sActName, -1, t);
        a->speed = 0;
      }
    }
  }

  if (roleView.isShake) {
    // Starts at +200 logic units and changes sign after each shown position, so x swings +200,
    // -200, +200 while the shake lasts.
    if (shark == 0) shark = 200;
  } else {
    shark = 0;
  }
  if (Engine::SceneObject* model = transform.Get()) {
    const Engine::Vector3 r = roleView.vecRotation;
    if (!(r == shownRotation_) || !rotationShown_) {  // the same angles as last time: the same rotation
      model->SetLocalRotation(Engine::Quaternion::Euler(r.x, r.y, r.z));
      shownRotation_ = r;
      rotationShown_ = true;
    }
    ApplyScale(roleView);
    const float scale = Game::Fps::SCALE;
    model->SetLocalPosition({static_cast<float>(WrapAdd(roleView.pos.x, shark)) / scale,
                             static_cast<float>(roleView.pos.y) / scale, static_cast<float>(roleView.pos.z) / scale});
  }
  if (roleView.isShake) shark = -shark;
  if (lineRenderer.Get()) LinkEffect(gameData);
}

bool ViewObj::GameEndLogic(const Game::GameData& gameData, const RoleViewProperty& roleView,
                           std::uint32_t currentFrameCount) {
  Engine::Animator* a = animator.Get();
  const float rate = Game::Fps::VIEWFPS == 0 ? 0.0f : static_cast<float>(gameData.curFps) / static_cast<float>(Game::Fps::VIEWFPS);
  if (!bRunLogic) {
    if (a) a->speed = rate;
    return false;
  }
  if (uniqueID != 1 && uniqueID != 2) return bRunLogic;
  if (gameData.resultState == Game::GameResultState::UnDefine || gameData.resultState == Game::GameResultState::GAMEING)
    return bRunLogic;
  const Game::GameObjData* role = Game::GameObjQuery::GetRoleByID(uniqueID, gameData.lsGameObj);
  if (!role) return bRunLogic;
  const auto& p = role->gameObjPropery;
  if (sActName != "stand" || p.isflipX != p.isRightSideByEnemy) return bRunLogic;

  // Needed here because Update returns before its own ApplyScale once this method answers false;
  // this writes the final facing.
  ApplyScale(roleView);
  const bool won = (uniqueID == 1 && gameData.resultState == Game::GameResultState::LeftWin) ||
                   (uniqueID == 2 && gameData.resultState == Game::GameResultState::RightWin);
  const long long timeUp = static_cast<long long>(Game::Fps::LOGIC) * Game::Fps::FIGHTDURATION;
  // A winner goes on at once; a fighter that did not win keeps following snapshots until the frame
  // count reaches the time limit.
  if (!won && static_cast<long long>(currentFrameCount) < timeUp) return bRunLogic;

  if (won) {
    const std::string folder = Game::RoleJsonDataCache::RoleAssetPath(strResName);
    auto numbered = [&](int k) { return folder + "sound/voice_win" + std::to_string(k) + ".mp3"; };
    // Counts up to the first unlisted number: with voice_win1 and voice_win2 listed, n ends at 3,
    // and a voice_win4 after the gap is not found. A draw of 0 takes the unnumbered file.
    int n = 1;
    constexpr int kMostLines = 1000;  // a map that answers yes to everything must not hang the view
    while (n < kMostLines && IsFileExists(numbered(n))) ++n;
    const int k = Engine::Runtime::Current().random().Range(0, n);
    Game::AudioController::Instance().SoundPlay(k == 0 ? folder + "sound/voice_win.mp3" : numbered(k), 1, {},
                                                Game::OnlyType::Non);
  }
  sActName = won ? "win" : "lose";
  if (a) {
    a->Play(sActName, -1, 0);
    a->speed = rate;
  }
  bRunLogic = false;
  return bRunLogic;
}

void ViewObj::LinkEffect(const Game::GameData& gameData) {
  ThrowLinkBehaviour* link = lineRenderer.Get();
  Engine::LineRenderer* line = link ? link->lineRenderer.Get() : nullptr;
  if (!line) return;
  const Game::GameObjData* self = Game::GameObjQuery::GetRoleByID(uniqueID, gameData.lsGameObj);
  if (!self) return;
  const auto& sp = self->gameObjPropery;
  if (sp.roleSubType != Game::RoleSubType::RoleSubTypeThrow || !sp.bLink) return;
  const Game::GameObjData* parent = Game::GameObjQuery::GetRoleByID(sp.parentID, gameData.lsGameObj);
  if (!parent || !parent->gameObjFrameData.lsThrowLinkPos) return;
  // The loop has no break: if several points carry the thrown object's sJsName, the last sets the
  // line; without a match the line stays as it was.
  for (const auto& point : *parent->gameObjFrameData.lsThrowLinkPos) {
    if (point.name != sp.sJsName) continue;
    const Game::GamePos nearPos = Game::GameMath::LocalPos(parent->gameObjPropery.pos, point.pos, parent->gameObjPropery.isflipX);
    const float sign = sp.isflipX ? -1.0f : 1.0f;
    const Engine::Vector3 farEnd = ViewUtil::GamePosToScenePos(sp.pos) +
                                   Engine::Vector3{link->vecLink.x * sign, link->vecLink.y, link->vecLink.z};
    line->SetPosition(0, ViewUtil::GamePosToScenePos(nearPos));
    line->SetPosition(1, farEnd);
  }
}

void ViewObj::CleanCache() {
  if (Engine::SceneObject* model = transform.Get()) model->SetLocalScale({originalscale, originalscale, originalscale});
  if (ThrowLinkBehaviour* link = lineRenderer.Get()) {
    if (Engine::LineRenderer* line = link->lineRenderer.Get()) {
      line->SetPosition(0, {});
      line->SetPosition(1, {});
    }
  }
}

}  // namespace GameView
