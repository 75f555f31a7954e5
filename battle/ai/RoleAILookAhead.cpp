// The computer opponent's look-ahead: it replays the frame data and motion curves of one act on
// scratch copies of an object's motion state to predict where that object's body will be, frame
// by frame, and on which frame one of its own attacks would first touch the enemy's predicted body;
// from these it decides which counters fit. It also loads and follows the combo routes. Nothing
// here changes the battle state, except that a combo step emits keys.
#include "battle/ai/RoleAI.h"

#include "battle/step/CreateInitMoveTypeFactory.h"
#include "battle/data/DataText.h"
#include "battle/base/Fps.h"
#include "battle/step/GameData.h"
#include "battle/step/GameObjQuery.h"
#include "battle/base/GameMath.h"
#include "battle/step/KeyAnimate.h"
#include "battle/data/RoleJsonDataCache.h"
#include "battle/step/StateLogic.h"
#include "battle/ai/RoleAIUtil.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Game {

using ai::Strikes;

namespace {

// A frame's curves started on the scratch record, as the battle object starts them.
void StartCurves(const GameObjFrameData& f, GameObjPropery& s) {
  // An empty move type starts nothing and leaves the earlier curve running, so a curve begun on
  // frame 3 keeps moving the body on later frames. This has to run before MoveX and MoveY, which
  // advance the curve held in the same record.
  if (!f.moveTypeX.empty()) CreateInitMoveTypeFactory::InitMoveXTypeAndFun(f.moveTypeX, s, f.lsArgsX);
  if (!f.moveTypeY.empty()) CreateInitMoveTypeFactory::InitMoveYTypeAndFun(f.moveTypeY, s, f.lsArgsY);
}

int ClampToInt(std::int64_t v) {
  // Saturates instead of wrapping, so a far-off frame keeps its sign: FutureEnemyBodyRect then
  // falls back on the present body or on the last predicted one.
  return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// objPropery1 is one scratch record shared by the three predictions below. Each must call this
// first, or it would go on with the curves left by the last one. The frame steps are zeroed
// because a frame without a curve adds whatever they hold. The position is not copied; callers add
// it themselves.
void RoleAI::CopyMotion(const GameObjPropery& from) {
  GameObjPropery& s = objPropery1;
  s.sMoveXType = from.sMoveXType;
  s.sMoveYType = from.sMoveYType;
  s.isActHit = from.isActHit;
  s._vX = from._vX;
  s._fX = from._fX;
  s._vY = from._vY;
  s._fY = from._fY;
  s.gravity = from.gravity;
  s._frameMoveX = 0;
  s._frameMoveY = 0;
}

void RoleAI::getRoleNextPosLs(GameData& g, std::vector<AIGameRect>& path, const GameObjData& b, int otherWidth,
                              std::string_view act, int c, int& n) {
  // n becomes the path index of the first striking frame and stays -1 when the act never strikes.
  n = -1;
  const AniInfo* info = &b.Ani(act);
  path.clear();
  const GameObjPropery& bp = b.gameObjPropery;
  GameObjPropery& s = objPropery1;
  CopyMotion(bp);
  s.pos = bp.pos;
  lastFrameData.sFall = Fps::DftString();
  lastFrameData.state = RoleState::UnDefine;
  lastFrameData.rcBody = b.gameObjFrameData.rcBody;

  // Frames up to c are decoded without running any curve. They still take one entry each, so
  // path[k] stands for frame k of the act until it lands.
  for (int i = 0; i <= c; ++i) {
    GameObjFrameData::DecodeJsonData(lastFrameData, info->getFrameIndex(i));
    if (n == -1 && Strikes(lastFrameData.hitState)) n = int(path.size());
    path.emplace_back(lastFrameData.rcBody, lastFrameData.state);
  }

  const int facing = bp.isflipX ? -1 : 1;
  const int ownWidth = b.szBody().width;
  int x = s.pos.x, y = s.pos.y;
  int i = c + 1, landings = 0;
  // The limit bounds acts that never come down: the path holds at most c + 1 + 120 entries.
  for (int step = 0; step < 120; ++step) {
    if (i >= info->frameCount) {
      // Running out of frames ends the path once a landing act has been played, or when no upward
      // or falling motion is left in the scratch record.
      if (landings > 0) break;
      if (!(s._fY > 0 || s._vY >= 1)) break;
    }
    const GameObjFrameData& f = info->getFrameIndex(i);
    GameObjFrameData::DecodeJsonData(lastFrameData, f);
    StartCurves(f, s);
    if (!s.sMoveXType.empty()) s._frameMoveX = CreateInitMoveTypeFactory::MoveX(&g, s);
    if (!s.sMoveYType.empty()) s._frameMoveY = CreateInitMoveTypeFactory::MoveY(s);
    // Only x is mirrored for a flipped object; y means the same on both sides.
    x += (s._frameMoveX + f.bodyX) * facing;
    y += f.bodyY + s._frameMoveY;
    // The clamped x is carried into the next step, so a body pressed against the wall does not
    // pile up distance beyond it.
    x = WallBlockPos(GamePos(x, y, s.pos.z), bp.isRightSideByEnemy, ownWidth, otherWidth).x;
    if (n == -1 && Strikes(lastFrameData.hitState)) n = int(path.size());
    path.emplace_back(GameMath::FlipXLocalGameRect(GamePos(x, std::max(y, 0), 0), lastFrameData.rcBody, bp.isflipX),
                      lastFrameData.state);
    // The raw y decides the landing, while the entry above was stored at ground level. From y 300
    // a step of -400 gives -100: the rectangle sits at 0, then the fall is cleared and the sFall
    // act starts from its frame 0. Without clearing, the old fall would go on into that act. An
    // unknown sFall ends the path here.
    if (y < 0) {
      y = 0;
      s._vY = 0;
      s._fY = 0;
      const AniInfo* landing = b.roleJsonData->dicAni.find(lastFrameData.sFall);
      if (!landing) break;
      info = landing;
      i = 0;
      ++landings;
    } else {
      ++i;
    }
  }
}

// Each side leaves room for the other body by the wall behind it. With widths 200 and 300, a
// right-side object can't have its centre nearer the left limit than 300 + 100 = 400. The object's
// own wall is tested last, so it wins when both limits can't be kept.
GamePos RoleAI::WallBlockPos(GamePos pos, bool right, int ownWidth, int otherWidth) {
  const int h = ownWidth / 2, left = Fps::VIEW_WALLLBLOCK, end = Fps::MAX_LENGTH - Fps::VIEW_WALLLBLOCK;
  if (right) {
    if (pos.x - h < left + otherWidth) pos.x = left + otherWidth + h;
    if (pos.x + h > end) pos.x = end - h;
  } else {
    if (pos.x + h > end - otherWidth) pos.x = end - otherWidth - h;
    if (pos.x - h < left) pos.x = left + h;
  }
  return pos;
}

AIGameRect RoleAI::FutureEnemyBodyRect(int k) const {
  // A frame before the prediction, or an empty prediction, gives the present body; a frame past
  // the end keeps the last one. With 10 entries, 12 gives entry 9.
  if (k < 0 || lsEnemyGameRect.empty()) return rcEnemyBody;
  if (k < int(lsEnemyGameRect.size())) return lsEnemyGameRect[k];
  return lsEnemyGameRect.back();
}

// Plays the act from its frame 0 against the predicted enemy and returns the frame of the first
// touch less stopTime, or -1 without an enemy or a touch. With record set, the two touching
// rectangles are kept as well.
int RoleAI::FutureAIRoleHit(GameData& g, const GameObjData& own, const AniInfo& info, bool record) {
  if (!enemy) return -1;
  const GameObjPropery& o = own.gameObjPropery;
  GameObjPropery& s = objPropery1;
  CopyMotion(o);
  const int start = info.atkStartIndex;
  int end = info.atkEndIndex;
  // The last quarter of a long active span is not counted on: start 10 and end 18 give 10 + 8 * 3
  // / 4 = 16, so frame 15 is the last one tried. An atkEndIndex of -1 ends at the next test.
  if (end - start > 5) end = start + (end - start) * 3 / 4;
  if (end < 1) return -1;

  const int facing = o.isRightSideByEnemy ? -1 : 1;
  const int width = own.szBody().width, height = own.szBody().height;
  const int enemyWidth = enemy->szBody().width;
  // Taken once from the present states of both objects and used for every predicted frame.
  const bool bodiesSolid = StateLogic::BodyThroughState(int(own.gameObjFrameData.state)) != 0 &&
                           StateLogic::BodyThroughState(int(enemy->gameObjFrameData.state)) != 0;
  int bx = 0, by = 0, mx = 0, my = 0;
  HitState h = HitState::UnDefine;
  const std::vector<GameRect>* boxes = nullptr;
  for (int i = 0; i < end; ++i) {
    const GameObjFrameData& f = info.getFrameIndex(i);
    StartCurves(f, s);
    if (!s.sMoveXType.empty()) mx += CreateInitMoveTypeFactory::MoveX(&g, s);
    if (!s.sMoveYType.empty()) my += CreateInitMoveTypeFactory::MoveY(s);
    // Movement is summed before the strike test, so the wind-up frames still carry the body
    // forward.
    bx += f.bodyX;
    by += f.bodyY;
    // Boxes and hit state both persist: a frame that sets neither strikes with those of an earlier
    // frame.
    if (f.lsRcHitBody) boxes = f.lsRcHitBody;
    if (f.hitState != HitState::UnDefine) h = f.hitState;
    if (!Strikes(h) || !boxes) continue;

    // Lines up the two timelines. With the enemy at frame count 105 in an act begun at 100, i 8,
    // addFrame 1 and stopTime 2, the enemy rectangle used is 5 + 8 + 1 - 2 = 12.
    const std::int64_t at = std::int64_t(enemy->gameObjPropery.curFrameCount) + i - std::int64_t(enemyNewActFrameIndex) +
                            addFrame - info.stopTime;
    const AIGameRect r = FutureEnemyBodyRect(ClampToInt(at));
    int x = o.pos.x + (bx + mx) * facing;
    const int y = o.pos.y + by + my;
    // Overlapping solid bodies are set edge to edge. For an enemy rectangle from 1000 to 1300 and
    // an own width of 200, the centre goes to 1400 on the right side or 900 on the left.
    if (bodiesSolid && GameRect(x - width / 2, y, width, height).intersectsRect(r.rc))
      x = o.isRightSideByEnemy ? r.rc.origin.x + r.rc.size.width + width / 2 : r.rc.origin.x - width / 2;
    // This gives up the whole act, not just the frame: one striking frame below ground or unable
    // to hit the predicted state means no hit is reported, even if a later frame would connect.
    if (y < 0 || !GameObjQuery::CanBeHit(0, r.roleState, info.atkRangeState, h, f.atkFlr)) return -1;
    const GamePos p = WallBlockPos(GamePos(x, y, o.pos.z), o.isRightSideByEnemy, width, enemyWidth);
    for (const GameRect& box : *boxes) {
      GameRect placed = GameMath::FlipXLocalGameRect(p, box, o.isRightSideByEnemy);
      if (!placed.intersectsRect(r.rc)) continue;
      if (record) {
        _rcAtk = placed;
        _rcBeAtk = r.rc;
      }
      return i - info.stopTime;
    }
  }
  return -1;
}

// Returns an offset, not a place: own position, mirroring and walls are left to the caller. Frame
// frameIndex itself is included.
GamePos RoleAI::FutureAIRolePt(GameData& g, const GameObjData& objData, const AniInfo& info, int frameIndex) {
  CopyMotion(objData.gameObjPropery);
  GameObjPropery& s = objPropery1;
  GamePos sum;
  for (int i = 0; i <= frameIndex; ++i) {
    const GameObjFrameData& f = info.getFrameIndex(i);
    StartCurves(f, s);
    sum.x += f.bodyX;
    sum.y += f.bodyY;
    if (!s.sMoveXType.empty()) sum.x += CreateInitMoveTypeFactory::MoveX(&g, s);
    if (!s.sMoveYType.empty()) sum.y += CreateInitMoveTypeFactory::MoveY(s);
  }
  return sum;
}

// Counts the frames from nextIndex until goon changes, or to the end of the act if it doesn't.
// Unset values are passed over.
int RoleAI::HardTime(const GameObjData& b) {
  const int g = b.gameObjFrameData.goon;
  const AniInfo& info = b.Ani(b.gameObjPropery.sActName);
  const int next = b.gameObjPropery.nextIndex;
  int k = 0;
  for (; next + k < info.frameCount; ++k) {
    const int v = info.getFrameIndex(next + k).goon;
    // A value matches by its last two digits or by its hundreds, so 305 continues both 5 and 3.
    // For goon 0 the hundreds are ignored; otherwise 7 / 100 = 0 would make 7 look unchanged.
    if (v != Fps::DFT_INT_VALUE && v != g && v % 100 != g && (g == 0 || v / 100 != g)) break;
  }
  return k;
}

bool RoleAI::CanCounter(GameData& g, GameObjData& own, const AniInfo& info) {
  lsEnemyAtkMechineItem.clear();
  lsEnemyNormalMechineItem.clear();
  if (!enemy) return false;
  ChangeActList(*enemy, g, lsEnemyNormalMechineItem, lsEnemyAtkMechineItem);
  if (lsInRectAtkMechineItem.empty()) return false;
  int t;
  if (!lsEnemyAtkMechineItem.empty()) {
    // The enemy's quickest start-up; -1 when it can start only its big moves.
    std::optional<int> quickest;
    for (const MeChineStateItem* row : lsEnemyAtkMechineItem) {
      if (row->sAct == "r1" || row->sAct == "hard_attack") continue;
      const AniInfo& attack = enemy->Ani(row->sAct);
      // Start 8 with stopTime 2 counts as 6 and beats start 7 with none. The smallest such figure
      // is the time a counter has to come out in.
      const int v = attack.atkStartIndex - attack.stopTime;
      if (!quickest || v < *quickest) quickest = v;
    }
    t = quickest.value_or(-1);
    // adventureFrame widens the time only when the given act is no attack: 6 becomes 9 with an
    // adventureFrame of 3.
    if (!info.bAtkAct) t += adventureFrame;
    if (t == -1) t = HardTime(*enemy) + adventureFrame;
  } else {
    t = HardTime(*enemy) + adventureFrame;
  }
  AllAICounterAtkList(t, g, own);
  if (lsCounterAtkMechineItem.empty()) return false;
  // Cleared only when a counter was found, so a failed try leaves the flag as it was.
  isNewActCounter = false;
  return true;
}

void RoleAI::AllAICounterAtkList(int limit, GameData&, GameObjData&) {
  lsCounterAtkMechineItem.clear();
  // The two lists are parallel, entry i of one timing row i of the other. The first row in list
  // order that is under the limit is taken, not the fastest: timings 9, 6 and 4 with limit 7 pick
  // the 6. At most one row is ever stored.
  for (std::size_t i = 0; i < lsAtkInRectIndex.size() && i < lsInRectAtkMechineItem.size(); ++i) {
    if (lsAtkInRectIndex[i] < limit) {
      lsCounterAtkMechineItem.push_back(lsInRectAtkMechineItem[i]);
      return;
    }
  }
}

// Yields the first inner entry's count, and 0 when the attacker, the act or the entry is absent.
int RoleAI::ComboActCount(const ComboCountActs& M, std::uint32_t u, std::string_view key) {
  auto byAttacker = M.find(u);
  if (byAttacker == M.end()) return 0;
  auto byAct = byAttacker->second.find(key);
  if (byAct == byAttacker->second.end() || byAct->second.empty()) return 0;
  return byAct->second.begin()->second;
}

void RoleAI::LoadCombo(const GameObjData& own) {
  const RoleJsonDataCache& cache = RoleJsonDataCache::instance();
  const std::vector<ComboData>* group = cache.dicComboData.find(own.gameObjPropery.roleid);
  if (!group) return;
  const RoleJsonData& data = *own.roleJsonData;
  for (const ComboData& combo : *group) {
    if (combo.keyact.empty()) continue;
    std::vector<std::string> route;
    for (std::string_view part : SplitText(combo.keyact, ',')) route.emplace_back(part);
    // A route is a chain of (act, frame index, next act) triples naming acts the role has.
    std::string fault;
    if (route.size() % 3 != 0) fault = "it is not a list of (act, frame, act) triples";
    // In "a1,8,a2,a2,10,a3" positions 1 and 4 must be numbers and the rest acts of the role. The
    // first fault ends the check, and only that route is dropped.
    for (std::size_t k = 0; fault.empty() && k < route.size(); ++k) {
      if (k % 3 == 1) {
        if (!ParseIntText(route[k])) fault = "\"" + route[k] + "\" is not a frame index";
      } else if (!data.dicAni.contains(route[k])) {
        fault = "the role has no act \"" + route[k] + "\"";
      }
    }
    if (!fault.empty()) {
      Fps::ErrorLog("combo " + std::to_string(combo.id) + " of role " + own.gameObjPropery.roleid + " is dropped: route \"" +
                    combo.keyact + "\": " + fault);
      continue;
    }
    lsCombo.push_back(std::move(route));
  }
}

bool RoleAI::ComboAtk(const RowList& rows, GameObjData& own, GameData& g) {
  const GameObjPropery& o = own.gameObjPropery;
  // A route is chosen only on the first hit of a combo; later calls go on from combolsIndex and
  // comboIndex.
  if (enemy && enemy->gameObjPropery.comboCount == 1 && lastCombo == 0) {
    combolsIndex = comboIndex = -1;
    for (int ri = 0; ri < int(lsCombo.size()); ++ri) {
      const std::vector<std::string>& route = lsCombo[ri];
      auto at = std::find(route.begin(), route.end(), o.sActName);
      if (at == route.end()) at = std::find(route.begin(), route.end(), own.gameObjFrameData.sFall);
      if (at == route.end()) continue;
      const int a = int(at - route.begin());
      if (a + 1 >= int(route.size())) continue;
      // The match nearest the start of a route wins, and a tie goes to the later route. The -1
      // needs its own test because it is below every position.
      if (comboIndex >= a || comboIndex == -1) {
        combolsIndex = ri;
        // A match on the third item of a triple moves to the next triple: in the route
        // a1,8,a2,a2,10,a3, the act a2 is found at 2 and play goes on from 3.
        comboIndex = a % 3 == 2 ? a + 1 : a;
        // This points into lsCombo, so adding routes afterwards could leave it dangling.
        lsCurrentCombo = &route;
      }
    }
  }
  if (combolsIndex != -1) {
    const std::vector<std::string>& route = lsCombo[combolsIndex];
    const int k = comboIndex;
    // Loaded routes are whole triples; a position that lands off one abandons the route.
    std::optional<int> frame = k + 2 < int(route.size()) ? ParseIntText(route[k + 1]) : std::nullopt;
    if (!frame) {
      // Dropping the route here lets the weighted choice below run in the same call.
      combolsIndex = -1;
    } else if (o.sActName == route[k] && o.actIndex >= *frame - 1) {
      const RoleJsonData& data = *own.roleJsonData;
      const bool isAll = data.dicAllActs.contains(own.gameObjFrameData.sBeing);
      const bool isHitBack = data.dicHitBackActs.contains(own.gameObjFrameData.sBeing);
      for (auto it = data.lsMechine.rbegin(); it != data.lsMechine.rend(); ++it) {
        // Rows are tried from the last to the first, and a pending act blocks them all, so a step
        // is not keyed twice.
        if (it->sAct != route[k + 2] || !o.sNextActName.empty()) continue;
        if (!KeyAnimate::JudgeCanChangeAni(*it, own, g.lsGameObj, isAll, isHitBack, 1)) continue;
        DoCommand(*it, own, g, true);
        comboIndex += 3;
        if (comboIndex >= int(route.size())) combolsIndex = -1;
        break;
      }
    }
  }
  if (combolsIndex == -1 && !rows.empty()) AIOtherAct(rows, own, g);
  return true;
}

}  // namespace Game
