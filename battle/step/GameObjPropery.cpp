/*
 * Does the bar arithmetic of a battle object: additions are capped at the top but not at zero, and
 * damage also feeds energy.
 */
#include "battle/step/GameObjPropery.h"

#include "battle/base/Fps.h"

#include <algorithm>

namespace Game {

GameObjPropery::GameObjPropery() : hitHurtCoeff(Fps::FLASCALL) {
  lsLastActs.reserve(4);
  lsAtkEnemy.reserve(4);
}

void GameObjPropery::AddLife(int n) {
  if (n < 0) {
    // Losing 50 of 1000 life with maxenergy 1000 gives 10 * 280 / 100 = 28.
    int gain = IntDiv(IntDiv(maxenergy, 100) * IntDiv(-5600 * n, maxlife), 100);
    energy = std::min(maxenergy, energy + gain);
  }
  life = std::min(maxlife, life + n);
}

void GameObjPropery::AddPower(int n) { power = std::min(maxpower * Fps::POWER_NUM, power + n); }

void GameObjPropery::AddEnergy(int n) { energy = std::min(maxenergy, energy + n); }

}  // namespace Game
