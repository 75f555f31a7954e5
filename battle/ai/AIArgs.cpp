/*
 * Fills the parameter record of a computer opponent by one of two routes. LoadJson reads the named
 * data file if it has text; otherwise it treats a numeric name as a difficulty level and
 * interpolates the fields with CaculatePre. Both routes write into the existing record, so what
 * they do not set keeps its earlier value.
 */
#include "battle/ai/AIArgs.h"

#include "battle/data/DataText.h"
#include "battle/base/Fps.h"

#include "json/Json.h"

#include <cmath>
#include <string>

namespace Game {

void AIArgs::LoadJson(std::string_view name) {
  std::string path = "jsondata/aidata/" + std::string(name) + ".json";
  std::string text = Fps::LoadJsonStr(path);
  if (text.empty()) {
    if (auto level = ParseIntText(name)) CaculateAIArg(*this, *level);
    return;
  }
  Json::Document document = Json::Parse(text, path);
  Json::Node file(document, path);
  auto flag = [&](std::string_view key, bool fallback) {
    auto member = file.Get(key);
    return member ? member->Bool() : fallback;
  };
  // The fallback here is the record's present value. The optional fields below use fixed fallbacks
  // instead, and some differ from the struct's initial values: maxAtkInterval falls back to 120,
  // not 180.
  defineenditerval = file.IntOr("defineenditerval", defineenditerval);
  defineiterval = file.RequireInt("defineiterval");
  defineAni = file.RequireString("defineAni");
  moveinterval = file.RequireInt("moveinterval");
  defencePre = file.RequireInt("defencePre");
  bOrder = file.IntOr("defineOrder", 0);
  minAtkInterval = file.IntOr("minAtkInterval", 60);
  maxAtkInterval = file.IntOr("maxAtkInterval", 120);
  minComboTimes = file.IntOr("minComboTimes", 3);
  maxComboTimes = file.IntOr("maxComboTimes", 3);
  defenceType = file.IntOr("defenceType", 3);
  beatPre = file.RequireInt("beatPre");
  counterPre = file.RequireInt("counterPre");
  atkInAirPre = file.RequireInt("atkInAirPre");
  atkfloorPre = file.RequireInt("atkfloorPre");
  firstPre = file.RequireInt("firstPre");
  stateatkPre = file.RequireInt("stateatkPre");
  normalPre = file.RequireInt("normalPre");
  minDis = file.RequireInt("minDis");
  maxDis = file.RequireInt("maxDis");
  movepre = file.RequireInt("movepre");
  standpre = file.RequireInt("standpre");
  randomactpre = file.RequireInt("randomactpre");
  adventureFrame = file.RequireInt("adventureFrame");
  reactionSpeed = file.IntOr("reactionSpeed", 0);
  dodgeordef = file.IntOr("dogedef", 100);
  mistakeAtkPre = file.IntOr("mistakeAtkPre", 40);
  canHardAttack = flag("canHardAttack", false);
  canCounter = file.IntIf("canCounter").value_or(0);
  canBigSkill = flag("canBigSkill", true);
}

int AIArgs::CaculatePre(int min, int max, int level) {
  // Plain float on purpose: the figures of the levels are those of 32-bit arithmetic. This file
  // builds with -ffp-contract=off so that no build fuses the operations.
  float value = float((max - min) * level) / 100.0f + float(min);
  // Rounding goes up, also in falling ranges: from 50 to 0, level 1 gives 49.5 and so 50, and
  // level 50 gives 25.
  float up = std::ceil(value);
  if (!(up > -2147483648.0f)) return -2147483647 - 1;  // out of range (or not a number): saturate
  // 2147483647 has no exact 32-bit float, so the test is against the next power of two, the first
  // value that int cannot hold.
  if (up >= 2147483648.0f) return 2147483647;
  return int(up);
}

void AIArgs::CaculateAIArg(AIArgs& r, int level) {
  // Fields not listed below, such as moveinterval and firstPre, keep their values at every level.
  if (level < 1 || level > 100) return;
  auto cp = [level](int min, int max) { return CaculatePre(min, max, level); };
  r.minComboTimes = cp(1, 5);
  r.maxComboTimes = cp(5, 20);
  r.defencePre = cp(10, 100);
  r.beatPre = cp(0, 80);
  r.counterPre = cp(0, 100);
  r.mistakeAtkPre = cp(50, 0);
  r.minAtkInterval = cp(60, 0);
  r.maxAtkInterval = cp(300, 120);
  r.minDis = 5000;
  r.maxDis = 30000;
  r.movepre = cp(30, 0);
  r.standpre = cp(40, 60);
  r.randomactpre = cp(30, 30);
  r.reactionSpeed = cp(30, 0);
  // Strict comparison: hard attacks start at level 41, big skills at level 21.
  r.canHardAttack = level > 40;
  r.canCounter = cp(0, 50);
  r.canBigSkill = level > 20;
}

}  // namespace Game
