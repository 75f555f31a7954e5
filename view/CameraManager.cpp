/*
 * Follows the first two role views with a pair of cameras. Init binds the scene objects, and
 * Update then works out a target from the two view positions, limits it by the dead zone and the
 * stage ends, and writes one position to both cameras. Sizes are recomputed on each followed
 * frame, so a changed screen size is picked up. CleanCache prepares the follow state for another
 * battle.
 */
#include "view/CameraManager.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "battle/base/Fps.h"
#include "battle/step/GameData.h"
#include "engine/Runtime.h"
#include "view/CameraPropery.h"
#include "view/GameViewManager.h"

namespace Game {

CameraManager::CameraManager() : CameraManager(std::make_unique<ShakeManager>()) {}

CameraManager::CameraManager(std::unique_ptr<ShakeManager> shakes) : shakeManager(std::move(shakes)) {}

CameraManager::~CameraManager() { Fps::Log("Release:CameraManager"); }

void CameraManager::Init() {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  Engine::SceneObject* main = runtime.Find("Main Camera");
  Engine::SceneObject* up = runtime.Find("UpCamera");
  Engine::Camera* mainCamera = main ? main->GetComponent<Engine::Camera>() : nullptr;
  Engine::Camera* upperCamera = up ? up->GetComponent<Engine::Camera>() : nullptr;
  if (!mainCamera || !upperCamera) throw std::runtime_error("CameraManager: the scene needs \"Main Camera\" and \"UpCamera\"");
  myCamera = *mainCamera;
  upCamera = *upperCamera;
  myTransform = *main;
  upTransform = *up;
  SizeCameras();
}

void CameraManager::SizeCameras() {
  Engine::Camera* main = myCamera.Get();
  if (!main) return;
  const Engine::Screen& screen = Engine::Runtime::Current().screen();
  // A screen of no width keeps the last size rather than dividing by 0.
  if (screen.Width() <= 0) return;
  const float width = static_cast<float>(CameraPropery::Instance().cameraWidth);
  // The orthographic size is half the view height: the width in scene units times the screen's
  // height over its width, halved.
  main->orthographicSize = width * static_cast<float>(screen.Height()) / (2 * Fps::SCALE * static_cast<float>(screen.Width()));
  if (Engine::SceneObject* t = myTransform.Get()) {
    const float z = std::fabs(t->Position().z);
    // Gives a perspective camera the same view height at z 0. A size of 5 seen from z -10 gives 2
    // * atan(0.5), about 53 degrees.
    if (z > 0) main->fieldOfView = 2 * std::atan(main->orthographicSize / z) * 180.0f / std::numbers::pi_v<float>;
  }
  if (Engine::Camera* up = upCamera.Get()) up->fieldOfView = main->fieldOfView;
}

void CameraManager::Update(GameView::GameViewManager& viewManager, const GameData& gameData, std::uint32_t curFrameCount) {
  Engine::SceneObject* mainT = myTransform.Get();
  // Needs a newer logic frame and two fighters on both the battle and the view side, so repeated
  // render frames of one logic frame leave the camera still.
  if (_curFrameCount < curFrameCount && gameData.lsGameObj.size() >= 2 && viewManager.lsViewOjb.size() >= 2 && mainT) {
    const GameView::ViewObj& a = *viewManager.lsViewOjb[0];
    const GameView::ViewObj& b = *viewManager.lsViewOjb[1];
    const GameObjData& fa = *gameData.lsGameObj[0];
    const GameObjData& fb = *gameData.lsGameObj[1];
    // Fighters at the same x keep both ends at that x, which makes the extent 0.
    long long minX = a.viewPos.x, maxX = a.viewPos.x;
    if (a.viewPos.x < b.viewPos.x) {
      minX = a.viewPos.x - a.szBody.width / 2;
      maxX = b.viewPos.x + b.szBody.width / 2;
    } else if (a.viewPos.x > b.viewPos.x) {
      minX = b.viewPos.x - b.szBody.width / 2;
      maxX = a.viewPos.x + a.szBody.width / 2;
    }
    SizeCameras();
    fheigh = CameraPropery::Instance().cameraHeigh;
    // DFT_INT_VALUE1 marks a ground that is not set and counts as 0.
    auto ground = [](const GameObjData& f) {
      const int g = f.gameObjFrameData.ground;
      return g == Fps::DFT_INT_VALUE1 ? 0.0f : static_cast<float>(g);
    };
    // Takes 40 percent of the average height: with y 1000 and 0 and both grounds 0, centerY is
    // 200.
    const float cy = (static_cast<float>(a.viewPos.y) + static_cast<float>(b.viewPos.y) + ground(fa) + ground(fb)) * 0.4f * 0.5f;
    centerY = static_cast<int>(std::trunc(cy));
    const int mid = static_cast<int>((minX + maxX) / 2);
    const GamePos shake = shakeManager->posShake;
    const float target = static_cast<float>(static_cast<long long>(mid) + shake.x) / Fps::SCALE;
    const Engine::Vector3 current = mainT->Position();
    float x = current.x;
    if (firstInit) {
      x = target;
    } else {
      const float viewMax = static_cast<float>(Fps::VIEW_MAXLENGTH);
      const float extent = static_cast<float>(std::llabs(maxX - minX));
      // The dead zone is widthDis (0.4) at extent 0 and half of that when the fighters span half
      // of VIEW_MAXLENGTH.
      const float allowance = viewMax == 0 ? 0.0f : widthDis * (viewMax - extent) / viewMax;
      // Moves just far enough to put the target back on the zone's edge: target 5, current 4 and
      // allowance 0.4 give 4.6.
      if (target - current.x > allowance) {
        x = target - allowance;
      } else if (current.x - target > allowance) {
        x = target + allowance;
      }
    }
    const float h = static_cast<float>(CameraPropery::Instance().cameraWidth) * 0.5f;
    // Half the view width is kept between the camera and each stage end. The shake is added to
    // both limits too, or the clamp would swallow it at the edges.
    const float upper = (static_cast<float>(Fps::MAX_LENGTH) - h + static_cast<float>(shake.x)) / Fps::SCALE;
    const float lower = (h + static_cast<float>(shake.x)) / Fps::SCALE;
    if (x > upper) {
      x = upper;
    } else if (x < lower) {
      x = lower;
    }
    const float y = (static_cast<float>(centerY) + static_cast<float>(shake.y)) / Fps::SCALE + fheigh;
    mainT->SetPosition({x, y, current.z});
    if (Engine::SceneObject* upT = upTransform.Get()) upT->SetPosition({x, y, current.z});
    firstInit = false;
  }
  // Stored even when nothing moved, so a counter that drops back is followed again from its next
  // advance.
  _curFrameCount = curFrameCount;
}

void CameraManager::CleanCache() {
  shakeManager->CleanCache();
  centerY = 0;
  _curFrameCount = 0;
  // Makes the next followed frame jump straight to its target instead of trailing from the old
  // position.
  firstInit = true;
}

}  // namespace Game
