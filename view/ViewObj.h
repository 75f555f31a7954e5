#pragma once
// The view of one battle object (a fighter or a thrown object): it owns the object's model while
// the object lives and shows the snapshot record the battle view applies to it. The model's
// animation is not played in time but scrubbed to the simulated act and frame; at the end of a
// battle a standing fighter facing its enemy plays a free-running "win" or "lose", and the winner
// says a victory line. A thrown object tied to its thrower redraws its link line.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/base/GamePos.h"
#include "battle/base/GameSize.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/present/Animator.h"
#include "view/RoleViewProperty.h"
#include "view/ThrowLinkBehaviour.h"

namespace Game {
class GameData;
}

namespace GameView {

class GameViewManager;

class ViewObj {
 public:
  ViewObj() = default;
  virtual ~ViewObj() = default;

  virtual void Init(std::uint32_t playerID, std::uint32_t uniqueID, Engine::SceneObject& obj, std::string_view resName,
                    std::string_view skinName, Game::GameSize szBody, int skinColor);
  virtual void Update(const RoleViewProperty& roleView, bool bJump, GameViewManager* viewManager,
                      const Game::GameData& gameData, std::uint32_t currentFrameCount);
  // The end-of-battle rule; whether the view still follows snapshots.
  bool GameEndLogic(const Game::GameData& gameData, const RoleViewProperty& roleView, std::uint32_t currentFrameCount);
  void changeDepth(int nextDepth);
  int GetClipLength(std::string_view clip) const;  // animation frames, 0 when unknown
  void LinkEffect(const Game::GameData& gameData);
  void CleanCache();

  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Engine::SceneObject> transform;
  Engine::Handle<Engine::SceneObject> gameGo;
  Engine::Handle<ThrowLinkBehaviour> lineRenderer;
  bool bShine = false;
  int depth = 0;
  std::uint32_t curFrame = 0;
  std::uint32_t uniqueID = 0;
  std::uint32_t playerID = 0;
  Game::GameSize szBody;
  std::string strResName;
  std::string strSkinName;
  std::string sActName;
  Game::GamePos viewPos;

  bool RunsLogic() const { return bRunLogic; }
  int Shark() const { return shark; }

 private:
  void ApplyScale(const RoleViewProperty& roleView);

  std::vector<Engine::Handle<Engine::SceneObject>> gameTransforms;
  bool bRunLogic = true;
  float originalscale = 1;
  int shark = 0;
  std::map<std::string, int, std::less<>> dicAni;
  Engine::Vector3 shownRotation_;
  std::string scrubAct_;
  int scrubLength_ = 0;
  bool rotationShown_ = false;
};

}  // namespace GameView
