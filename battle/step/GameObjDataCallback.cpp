// The frame callbacks of a battle object and the grab link that ties a grabbed object to its
// grabber.
#include "battle/data/BattleArgs.h"
#include "battle/base/BattleError.h"
#include "battle/step/CreateInitMoveTypeFactory.h"
#include "battle/step/GameLogicManager.h"
#include "battle/base/GameMath.h"
#include "battle/step/GameObjData.h"
#include "battle/step/HitLogic.h"
#include "battle/keys/KeyBoardUtil.h"
#include "battle/keys/KeyState.h"

namespace Game {

// Names match exactly, case included, and a name outside this chain does nothing and raises
// nothing. Branches that read args directly check the count first; the others that take arguments
// pass them on for the method to check.
void GameObjData::CallBackFun(std::string_view name, const std::vector<std::string_view>* argList,
                              GameLogicManager& gameLogic, GameObjList& gameObjList, GameObjData* enemyObj) {
  auto args = ArgSpan(argList);
  GameObjPropery& p = gameObjPropery;
  if (name == "EnemyGo") {
    EnemyGo(args, enemyObj);
  } else if (name == "EnemyFall") {
    EnemyFall(args, enemyObj);
  } else if (name == "FaceMirror") {
    FaceMirror(gameObjList);
  } else if (name == "power") {
    Power(args, gameLogic, gameObjList);
  } else if (name == "end") {
    End();
  } else if (name == "removeself") {
    // Code that walks the object list counts on the two roles staying in front, as HasThrow does
    // by starting at index 2, so a role may not take itself out.
    if (p.roleSubType == RoleSubType::RoleSubTypeRole) {
      throw BattleError(p.roleid + ": act " + p.sActName + ": \"removeself\" on a role (only thrown objects may remove themselves)");
    }
    gameLogic.RemoveRoleByUniqueID(p.uniqueID);
  } else if (name == "Mirror") {
    Mirror();
  } else if (name == "StopTime") {
    StopTime(args, gameLogic, gameObjList);
  } else if (name == "MirrorEnd") {
    MirrorEnd();
  } else if (name == "go") {
    RequireArgs("callback", name, args, 1);
    Go(args[0], 0);
  } else if (name == "rlsgo") {
    RequireArgs("callback", name, args, 2);
    ReleaseGo(args[0], args[1]);
  } else if (name == "stop") {
    Stop();
  } else if (name == "crouch") {
    Crouch();
  } else if (name == "goSelf") {
    RequireArgs("callback", name, args, 1);
    GoSelf(RequireInt("callback goSelf", args[0]));
  }
}

namespace {

// The five arguments of "EnemyGo" and "EnemyFall": speed x, friction x, speed y, acceleration y, act.
struct PartnerMove {
  int vx, fx, vy, fy;
  std::string_view act;
};

PartnerMove ReadPartnerMove(std::string_view name, std::span<const std::string_view> args) {
  RequireArgs("callback", name, args, 5);
  return {RequireInt(name, args[0]), RequireInt(name, args[1]), RequireInt(name, args[2]), RequireInt(name, args[3]),
          args[4]};
}

}  // namespace

void GameObjData::EnemyGo(std::span<const std::string_view> args, GameObjData* enemyObj) {
  if (!enemyObj) return;
  PartnerMove m = ReadPartnerMove("EnemyGo", args);
  int d = HitLogic::HitDirection(*enemyObj, *this);
  enemyObj->SetExMove(m.act, "fy_a", m.vy, m.fy, "fx_a", -(m.vx * d), m.fx, 100);
  Go(m.act, 0);
}

// All changes land on this object; the partner only supplies the direction. With vx 20 and a
// direction of 1 the x curve starts at -20. The curves are set up at once, while the act is only
// stored as sFall in the running record and not started here. Without a partner the arguments are
// not even read.
void GameObjData::EnemyFall(std::span<const std::string_view> args, GameObjData* enemyObj) {
  if (!enemyObj) return;
  PartnerMove m = ReadPartnerMove("EnemyFall", args);
  int d = HitLogic::HitDirection(*enemyObj, *this);
  CreateInitMoveTypeFactory::InitMoveXTypeAndFun("fx_a", gameObjPropery, -(m.vx * d), m.fx, 100);
  CreateInitMoveTypeFactory::InitMoveYTypeAndFun("fy_a", gameObjPropery, m.vy, m.fy);
  gameObjFrameData.sFall = m.act;
}

// Turns this object toward its opponent. At equal x neither branch applies, so the facing is kept.
void GameObjData::FaceMirror(GameObjList& gameObjList) {
  GameObjData* e = GameObjQuery::GetEnemy(gameObjPropery.roleType, gameObjList);
  if (!e) return;
  GameObjPropery& p = gameObjPropery;
  int ex = e->gameObjPropery.pos.x;
  if (p.pos.x < ex && p.isflipX) {
    p.isflipX = false;
  } else if (ex < p.pos.x && !p.isflipX) {
    p.isflipX = true;
  }
}

// Arguments come in pairs of target and amount: 1 means this object, any other number its enemy.
// So "1, 50, 2, 20" gives 50 to this object and 20 to the enemy. A missing enemy skips that pair,
// and a negative amount can take power below zero, since AddPower caps only the top.
void GameObjData::Power(std::span<const std::string_view> args, GameLogicManager&, GameObjList& gameObjList) {
  if (args.size() % 2 != 0) throw BattleError(gameObjPropery.roleid + ": callback \"power\" needs pairs of arguments");
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    int who = RequireInt("callback power", args[i]);
    int amount = RequireInt("callback power", args[i + 1]);
    if (who == 1) {
      AddPower(amount);
    } else if (GameObjData* e = GameObjQuery::GetEnemy(gameObjPropery.roleType, gameObjList)) {
      e->AddPower(amount);
    }
  }
}

// Picks the follow-up act from the body state of the ending frame. In the air no act is chosen:
// the animation is held through Stop instead.
void GameObjData::End() {
  if (InAir()) {
    Stop();
    return;
  }
  GameObjPropery& p = gameObjPropery;
  switch (gameObjFrameData.bodyState) {
    case BodyState::All:
    case BodyState::Mid:
    case BodyState::OnlyMid:
    case BodyState::OnlyUp:
      if (gameObjFrameData.sBeing == "get_up_front") {
        // Getting up ends the general invincibility but leaves 10 frames of throw invincibility,
        // which NearThrow respects.
        p._invincibleFrame = 0;
        p._invincibleThrowFrame = 10;
      }
      Go("stand", 0);
      break;
    case BodyState::Down:
    case BodyState::OnlyDown:
      // The same key test as in Crouch: while key 3 is held the object stays low, otherwise it
      // plays the rising act.
      Go(keyStateInfo.GetClientKeyState(3, false) == KeyState::Downed ? "crouching" : "crouch_end", 0);
      break;
    default:
      break;
  }
}

// Freezes every object but this one, including objects this one has thrown. Without an argument
// the freeze is 40 frames.
void GameObjData::StopTime(std::span<const std::string_view> args, GameLogicManager&, GameObjList& gameObjList) {
  int frames = args.empty() ? 40 : RequireInt("callback StopTime", args[0]);
  for (auto& other : gameObjList) {
    if (other.get() != this) other->AddStopFrame(frames);
  }
}

void GameObjData::Mirror() { gameObjPropery.isflipX = !gameObjPropery.isflipX; }

// End chooses the next act before the facing is toggled. The facing is inverted, not set, so a
// second call would undo the turn.
void GameObjData::MirrorEnd() {
  gameObjPropery.viewFilpX = true;
  End();
  gameObjPropery.isflipX = !gameObjPropery.isflipX;
}

void GameObjData::ReleaseGo(std::string_view key, std::string_view strBeing) {
  int index = KeyBoardUtil::instance().dicKeyMap.at(key);
  if (keyStateInfo.GetClientKeyState(index, gameObjPropery.isRightSideByEnemy) == KeyState::Uped) Go(strBeing, 0);
}

// A queued act wins: the animation is held only when nothing is waiting to start.
void GameObjData::Stop() {
  if (gameObjPropery.sNextActName.empty()) gameObjPropery.isStopAni = true;
}

void GameObjData::Crouch() {
  if (keyStateInfo.GetClientKeyState(3, false) == KeyState::Downed) Go("crouching", 0);
}

// Stays in the current act and only moves its frame pointer; unlike "go", no new act is requested.
void GameObjData::GoSelf(int nIndex) { gameObjPropery.nextIndex = nIndex; }

void GameObjData::MirrorVX(std::string_view sBeing) {
  if (sBeing == "jump_back") gameObjPropery._vX = -gameObjPropery._vX;
}

// ---------------------------------------------------------------------------------------------
// Grab link

UTKPosState GameObjData::GrabKind(GamePos& point) const {
  const GameObjFrameData& r = gameObjFrameData;
  // A release frame carries no grab point of its own, so the one saved from the frame before is
  // used and the held object is still placed once more.
  if (r.utkPosState == UTKPosState::UTKPosNone) {
    point = gameObjPropery.lastUtkpt;
    return gameObjPropery.lastUtkPosState;
  }
  point = r.ptUtk;
  return r.utkPosState;
}

namespace {

// Needed after GrabKind as well, because the saved kind may itself be unset or none.
bool ValidGrabKind(UTKPosState kind) { return kind != UTKPosState::UnDefine && kind != UTKPosState::UTKPosNone; }

}  // namespace

const GamePos& GameObjData::UtkPoint(const GameObjData& grabbed, int utkIndex, UTKPosState kind) {
  const GameObjFrameData& frame = grabbed.Ani("utk").getFrameIndex(utkIndex);
  const GameObjPropery& g = grabbed.gameObjPropery;
  if (!frame.dicUtkPos) {
    throw BattleError(g.roleid + ": frame " + std::to_string(utkIndex) + " of \"utk\" has no grab points");
  }
  auto it = frame.dicUtkPos->find(int(kind));
  if (it == frame.dicUtkPos->end()) {
    throw BattleError(g.roleid + ": frame " + std::to_string(utkIndex) + " of \"utk\" has no grab point " +
                      std::to_string(int(kind)));
  }
  return it->second;
}

// With utkActive True the grabber is the anchor: at x 1000, facing -x, with point.x 30, the result
// is x 970. Otherwise the grabbed object is the anchor and the point comes from its own "utk"
// frame, mirrored by its own facing.
GamePos GameObjData::UTKPt(GamePos point, const GameObjData& enemyObj, UTKPosState kind) const {
  const GameObjFrameData& r = gameObjFrameData;
  const GamePos& pos = gameObjPropery.pos;
  if (r.utkActive == TrueFalseState::True) {
    return GamePos(pos.x + FlipX() * point.x, pos.y + point.y, pos.z + point.z);
  }
  const GamePos& epos = enemyObj.gameObjPropery.pos;
  const GamePos* offset;
  if (r.utkActive == gameObjPropery.lastUtkActive) {
    offset = &UtkPoint(enemyObj, r.utkIndex, kind);
  } else {
    UtkPoint(enemyObj, r.utkIndex, kind);  // the frame being left must hold the point too
    // When utkActive has just changed, the grabbed object is still posed on its old frame, so its
    // own utkIndex is used, not the grabber's new one.
    offset = &UtkPoint(enemyObj, enemyObj.gameObjFrameData.utkIndex, kind);
  }
  return GamePos(epos.x + enemyObj.FlipX() * offset->x, epos.y + offset->y, epos.z + offset->z);
}

void GameObjData::UpdateUTK(GameLogicManager& gameLogic, std::uint32_t, GameObjList& gameObjList) {
  GameObjPropery& p = gameObjPropery;
  const GameObjFrameData& r = gameObjFrameData;
  // The -1 test must precede the cast below, which would turn "nobody held" into a huge id.
  if (r.utkPosState == UTKPosState::UnDefine || p.utkAtkRoleID == -1) return;
  GameObjData* grabbed = GameObjQuery::GetRoleByID(std::uint32_t(p.utkAtkRoleID), gameObjList);
  if (!grabbed) return;
  GamePos point;
  UTKPosState kind = GrabKind(point);
  if (ValidGrabKind(kind)) {
    GameObjPropery& g = grabbed->gameObjPropery;
    // A utkFlipX of 1 gives the held object the grabber's facing, any other value the opposite. It
    // is set first because the point and rotation math below read it.
    g.isflipX = p.isflipX != (r.utkFlipX != 1);
    GamePos b = UTKPt(point, *grabbed, kind);
    const GamePos& c = UtkPoint(*grabbed, r.utkIndex, kind);
    GamePos rotated = GameMath::RotatePos(b, c, r.utkRotationZ, r.utkScale, g.isflipX, grabbed->szBody().height);
    if (r.utkActive == TrueFalseState::True) {
      // Displacements along x are relative to facing, positive meaning forward. A held object at
      // 500 facing -x with a target of 470 gets (470 - 500) * -1 = 30.
      g._frameMoveX = (rotated.x - g.pos.x) * grabbed->FlipX();
      g._frameMoveY = rotated.y - g.pos.y;
    } else {
      // Here the grabber moves so that its grab point meets the held object's. With b.x 800,
      // point.x 30 and the grabber at 820 facing -x, it must stand at 830, giving -10, a step
      // backward.
      p._frameMoveX = (b.x - p.pos.x - FlipX() * point.x) * FlipX();
      p._frameMoveY = b.y - point.y - p.pos.y;
    }
  }
  // Runs on the held object with this grabber as its partner, even when no valid grab point
  // exists.
  if (!r.enemycallBackName.empty()) {
    grabbed->CallBackFun(r.enemycallBackName, r.lsArgsEcbk, gameLogic, gameObjList, this);
  }
}

// Hands the grab pose to the held object and ends the link on a release frame. Unlike UpdateUTK it
// continues when nobody is held, so the grabber's own side is still cleared.
void GameObjData::UpdateViewUTK(GameLogicManager&, std::uint32_t, GameObjList& gameObjList) {
  GameObjPropery& p = gameObjPropery;
  GameObjFrameData& r = gameObjFrameData;
  if (r.utkPosState == UTKPosState::UnDefine) return;
  GameObjData* grabbed =
      p.utkAtkRoleID == -1 ? nullptr : GameObjQuery::GetRoleByID(std::uint32_t(p.utkAtkRoleID), gameObjList);
  GamePos point;
  UTKPosState kind = GrabKind(point);
  if (grabbed && ValidGrabKind(kind)) {
    GameObjPropery& g = grabbed->gameObjPropery;
    GameObjFrameData& gr = grabbed->gameObjFrameData;
    g.isflipX = p.isflipX != (r.utkFlipX != 1);
    GamePos b = UTKPt(point, *grabbed, kind);
    const GamePos& d = UtkPoint(*grabbed, r.utkIndex, kind);
    // Must follow the UTKPt call above, which may still need the held object's previous utkIndex.
    gr.utkIndex = r.utkIndex;
    gr.utkRotationZ = r.utkRotationZ;
    gr.utkRotationY = r.utkRotationY;
    gr.utkScale = r.utkScale;
    g.utkPos = b;
    // The origin that puts the held object's own point d on b: with b.x 970, d.x 20 and facing +x
    // it is 950.
    g.utkBottomPos = GamePos(b.x - grabbed->FlipX() * d.x, b.y - d.y, b.z - d.z);
    if (r.utkActive == TrueFalseState::False && p.lastUtkActive == TrueFalseState::False) g.pos = g.utkBottomPos;
  }
  // Comes last because GrabKind recognises a release frame by this value. Resetting it to UnDefine
  // makes later grab passes return early until a new grab kind is set.
  if (r.utkPosState == UTKPosState::UTKPosNone) {
    if (grabbed) grabbed->gameObjPropery.utkBeAtkRoleID = -1;
    r.utkPosState = UTKPosState::UnDefine;
    p.utkAtkRoleID = -1;
  }
}

}  // namespace Game
