#pragma once
// One row of a role's move state machine ("mechinestate"."actState"): the act it starts, the key
// or key sequence that calls it, how it is matched and the conditions under which it may start.
#include "battle/base/BattleEnums.h"
#include "battle/base/Dictionary.h"
#include "battle/base/Fps.h"

#include <optional>
#include <string>
#include <vector>

namespace Game {

struct MeChineStateItem {
  int index = 0;                 // position in the role's row list
  std::string sFun = "Action";   // "fun"
  int iFun = 0;                  // its KeyFun value
  std::string sAct;              // "act": the act to start
  int goon = Fps::DFT_INT_VALUE;  // "gn": cancel power
  int energy = 0;                // "engy": energy cost in whole units
  int inAir = 0;                 // "isair": 0 ground only, 1 air only, other values both
  std::string sCdtFun;           // "cdt"."fun"
  std::string sCdtArgs;          // "cdt"."args"
  std::vector<std::string> lsCdtFun;                                 // condition names
  std::optional<std::vector<std::vector<std::string>>> lsCdtArgs;   // one argument group per condition
  MechineAct actType = MechineAct::AllAct;                           // "ActType"
  std::string strKey;            // "key": key letters in facing terms
  std::vector<int> lsKey;        // the letters as key indices
  std::optional<std::vector<std::string>> lsAct;  // "Actls"
  std::optional<NameSet> dicAct;                  // the same names as a set
};

// The "mechinestate" shape for the scripts; the core does not use it.
struct MechineData {
  std::vector<MeChineStateItem> actState;
  std::string allAct;
  std::string attackAct;
  std::string hitbackAct;
};

}  // namespace Game
