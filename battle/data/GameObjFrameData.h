#pragma once
// One frame of an act: body and hit rectangles, states, the hit vector, motion curves, callbacks,
// objects to spawn and grab points. Data files store frames sparsely, so a decoded record keeps an
// unset value in every member its frame object lacks; the sticky merge folds each frame's record
// into an object's running record: unset members keep the earlier frames' values, per-frame
// members are replaced every frame.
//
// A record holds views only. Its texts and lists live in the RoleDataStore of the role whose file
// it was decoded from (or are literals), so records copy and merge without allocating. A list
// pointer that is null is an unset list; one that points to an empty list is an empty list.
#include "battle/base/BattleEnums.h"
#include "battle/base/GamePos.h"
#include "battle/base/GameRect.h"
#include "battle/data/RoleDataStore.h"
#include "battle/data/ThrowData.h"

#include "json/Json.h"

#include <map>
#include <string_view>
#include <vector>

namespace Game {

struct GameObjFrameData {
  GameObjFrameData();  // every member unset

  std::string_view sBeing;   // "being": the act group the frame counts as
  std::string_view sFall;    // "fall": the landing act
  int goon;                  // "gn": cancel levels, hundreds and units
  int atkFeature;            // "atkF"
  int exHard;                // "ex": extra hardness
  int exHitHard;             // "exhit": extra hardness when hit
  int defHit;                // "defh": guard push-back percentage
  TrueFalseState depthUp;    // "dpt": raise the drawing depth
  TrueFalseState atkFlr;     // "atkFlr": the attack reaches the floor
  int ground;                // "gnd": ground offset
  std::string_view sHitGo;   // "hitGo": follow-up acts of a hit or grab
  bool bClearKey;            // "clrK" 1: clear the role's key history (per frame)
  GameRect rcBody;           // "bodyRect": body rectangle, local
  HitPosState hitPosState;   // "hitVec"."hitPos"
  HitState hitState;         // "hitVec"."type": 0 ends a hit; gates the rest of the hit group
  std::string_view sHitShake;  // "hitVec"."sk"
  int hitX;                  // "hitVec"."vx"
  int hitY;                  // "hitVec"."vy"
  int hitStopFrame;          // "hitVec"."stpFm"
  const std::vector<ThrowData>* lsThrowData;     // "thr": objects to spawn (per frame)
  const std::vector<ThrowData>* lsThrowLinkPos;  // "lp": link points (per frame)
  const std::vector<GameRect>* lsRcHitBody;      // "hitRect": hit rectangles, local
  int atkDistance;           // "AtkDst": key of Fps::dicAtkDistance
  ReverseWallState wallReverse;  // "wr"
  TrueFalseState blockFlipx;     // "bf"
  TrueFalseState flipXState;     // "fx": may turn to face the enemy
  TrueFalseState selfRL;         // "selfRL": lock the side flag
  UTKPosState utkPosState;       // "utkSt"
  GamePos ptUtk;                 // "utkPt"
  TrueFalseState utkActive;      // "utkAct"
  int utkRotationZ;              // "utkRt"
  int utkRotationY;              // "utkRtY"
  int utkFlipX;                  // "utkFx"
  int utkScale;                  // "utkSc"
  int utkIndex;                  // "utkIdx"
  const std::map<int, GamePos>* dicUtkPos;  // "UtkPos": grab points by index
  std::string_view sShake;                  // "sk": shake started at this frame (per frame)
  AtkRangeState atkRangeState;              // "atkRange"
  RoleState state;                          // "status"
  BodyState bodyState;                      // "bds"
  int bodyX;                                // "vx": body move of this frame (per frame)
  int bodyY;                                // "vy"
  std::string_view moveTypeX;               // "mX"."fun" (per frame, like the rest below)
  std::string_view moveTypeXArgs;           // "mX"."args"
  const std::vector<std::string_view>* lsArgsX;
  std::string_view moveTypeY;
  std::string_view moveTypeYArgs;
  const std::vector<std::string_view>* lsArgsY;
  std::string_view fpsChangeArgs;          // "fps" as text
  const std::vector<int>* lsFpsChange;     // "fps": rate, duration, mode (sticky)
  std::string_view callBackName;           // "cbk"."fun"
  std::string_view callBackArgs;           // "cbk"."args"
  const std::vector<std::string_view>* lsArgsCbk;
  std::string_view enemycallBackName;      // "ecbk"."fun": callback on the grabbed enemy
  std::string_view enemycallBackArgs;
  const std::vector<std::string_view>* lsArgsEcbk;

  // The one record with every member unset, for frames that store none. Read-only.
  static const GameObjFrameData& emptyFrameData();

  // Fills the record from a frame object; texts and lists go to the store. Null leaves it as it
  // is. Errors (Json::Error) name the file and the member.
  static void DecodeJsonData(GameObjFrameData& record, const Json::Node* frame, RoleDataStore& store);

  // The sticky merge of a frame's record into a running record. Allocates nothing.
  static void DecodeJsonData(GameObjFrameData& running, const GameObjFrameData& frame);

  // The defaults of an act's first frame: applied to the running record when an act starts and
  // to each act's frame-0 record before its frame object is decoded.
  static void FirstFrameInit(GameObjFrameData& record);

  GameObjFrameData Clone() const { return *this; }  // shallow: lists and texts are shared
};

}  // namespace Game
