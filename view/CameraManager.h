#pragma once
// The battle camera: sizes the main and upper cameras to a fixed view width in logic units,
// follows the fighters' midpoint with a dead zone that narrows as they move apart, keeps the view
// inside the stage, lifts it with the fighters' height and adds the screen shake. It moves only
// when the battle's logic-frame counter has advanced, from the positions the battle view last
// applied to the role views. Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/present/Camera.h"
#include "view/ShakeManager.h"

namespace GameView {
class GameViewManager;
}

namespace Game {

class GameData;

class CameraManager {
 public:
  CameraManager();                                  // reads the shake table through the data hook
  explicit CameraManager(std::unique_ptr<ShakeManager> shakes);
  ~CameraManager();  // writes "Release:CameraManager" through the battle's log hook
  CameraManager(const CameraManager&) = delete;
  CameraManager& operator=(const CameraManager&) = delete;

  // Binds "Main Camera" and "UpCamera" (std::runtime_error when either is missing).
  void Init();
  void Update(GameView::GameViewManager& viewManager, const GameData& gameData, std::uint32_t curFrameCount);
  void onAddShake(std::string_view str) { shakeManager->AddShake(str); }
  void onUpdateShake() { shakeManager->updateShake(); }
  void CleanCache();

  std::unique_ptr<ShakeManager> shakeManager;
  std::uint32_t _curFrameCount = 0;
  bool firstInit = true;
  float fheigh = 0;
  float widthDis = 0.4f;
  int centerY = 0;
  Engine::Handle<Engine::Camera> myCamera, upCamera;
  Engine::Handle<Engine::SceneObject> myTransform, upTransform;

 private:
  void SizeCameras();
};

}  // namespace Game
