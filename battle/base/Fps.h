#pragma once
// The battle's tuning numbers and its two outward hooks.
// The static settings are plain process-wide values read at the moment of use, so the scripts can
// change any of them and the change shows at the next read. The one instance (made on first use)
// holds the attack-distance table and the hooks through which the battle loads JSON text and
// writes log lines; until a hook is installed, loads return "" and log lines are dropped.
#include "battle/base/Singleton.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

using LoadJsonStrDelegate = std::function<std::string(std::string_view assetPath)>;
using LogDelegate = std::function<void(std::string_view message)>;

class Fps : public Singleton<Fps> {
 public:
  static inline bool ISClient = true;    // the game client: base tables decode when the cache is made
  static inline bool DUBBING = true;     // voice lines are played
  static inline bool SINGLEALLLIFE = true;
  static inline bool AI2P = false;
  static inline bool MUSTPO = false;     // the first clean hit of every combo is a counter hit
  static inline int LOGIC = 60;          // nominal logic frames per second
  static inline int NETDIS = 2;          // logic frames per key frame
  static inline int VIEWFPS = 60;
  static inline int FLAFPS = 60;
  static inline int ANIFPS = 30;
  static inline int DOUBLEDIS = 15;      // widest gap of a double tap, in logic frames
  static inline int FLASCALL = 100;      // fixed-point units per whole step
  static inline int GRAVITY = 120;
  static inline int FIGHTDURATION = 70;  // seconds
  static inline int LASTANICOUNT = 20;
  static inline int HITRECOVERSPEED = 5;
  static inline bool DRAWFIGHTINFO = false;
  static inline bool DRAWEFFECT = true;
  static inline int CAMERAWIDTH = 102000;
  static inline int HITRECOVER1 = 12;
  static inline int HITRECOVER2 = 18;
  static inline int HITRECOVER3 = 30;
  static inline int HITRECOVERAIR = 10;
  static inline int NEARTHROWDISTANCE = 4000;
  static inline int VIEW_MAXLENGTH = 90000;
  static inline int MAX_LENGTH = 250000;
  static inline int KEYBOARD_RECORD = 10;
  static inline int VIEW_WALLLBLOCK = 6000;
  static inline int THROW_MAX_LENGTH = 30000;
  static inline int ROLE_DISTANCE = 50000;
  static inline int ROLE_DEFENCE_NEAR_DISTANCE = 50000;
  static inline int ROLE_DEFENCE_FAR_DISTANCE = 100000;
  static inline float SCALE = 12000.0f;  // logic units per scene unit
  static inline int DFT_INT_VALUE = -1;
  static inline int DFT_INT_VALUE1 = -9999;
  static inline int POWER_NUM = 2;
  static inline std::string DFT_STRING_VALUE = "DEFAULT";
  static inline std::optional<std::chrono::system_clock::time_point> curDataTime;
  static inline std::int64_t nCurTime = 0;
  static inline float AI_ADDLIFE = 0.005f;
  static inline std::optional<std::string> recordData;
  static inline std::string SOUND_ROUND1 = "art/model/sound/oneround.mp3";
  static inline std::string SOUND_ROUND2 = "art/model/sound/tworound.mp3";
  static inline std::string SOUND_ROUND3 = "art/model/sound/threeround.mp3";
  static inline std::string SOUND_LOSE = "art/model/sound/lose.mp3";
  static inline std::string SOUND_WIN = "art/model/sound/win.mp3";
  static inline std::string SOUND_READYGO = "art/model/sound/readygo.mp3";
  static inline std::string SOUND_STOP = "art/model/sound/stop.mp3";
  static inline std::string SOUND_KILLDOWN = "art/model/sound/attackdown.mp3";
  static inline std::string SOUND_TIMEOUT = "art/model/sound/timeout.mp3";
  static inline std::string EFFECT_PO = "art/effect/effect/po.prefab";
  static inline std::array<std::string, 71> szTime = [] {
    std::array<std::string, 71> digits;
    for (int i = 0; i < 71; ++i) digits[i] = std::to_string(i);
    return digits;
  }();

  // The current DFT_STRING_VALUE as a view that stays valid for the whole process, also after the
  // scripts change the setting (every value it has had is kept). Records store this view.
  static std::string_view DftString();

  Fps();

  std::map<int, int> dicAtkDistance;  // attack distance class -> guard reaction distance
  LoadJsonStrDelegate LoadStrDele;
  LoadJsonStrDelegate LoadEditorStrDele;
  LogDelegate LogDele;
  LogDelegate ErrorLogDele;

  static std::string LoadJsonStr(std::string_view assetPath);
  static std::string LoadEditorJson(std::string_view assetPath);
  static void Log(std::string_view message);
  static void ErrorLog(std::string_view message);
  static bool IsKcpKeyFrameLog() { return false; }
  static void netKcpKeyFrameLog(std::string_view) {}
};

}  // namespace Game
