/*
 * Turns integer logic positions into float scene units, dividing each axis by Fps::SCALE: at a
 * SCALE of 12000, 6000 becomes 0.5.
 */
#pragma once
// Logic positions to scene positions.
#include "battle/base/Fps.h"
#include "battle/base/GamePos.h"
#include "engine/Vector3.h"

namespace GameView {

struct ViewUtil {
  static Engine::Vector3 GamePosToScenePos(const Game::GamePos& pos) {
    return {static_cast<float>(pos.x) / Game::Fps::SCALE, static_cast<float>(pos.y) / Game::Fps::SCALE,
            static_cast<float>(pos.z) / Game::Fps::SCALE};
  }
};

}  // namespace GameView
