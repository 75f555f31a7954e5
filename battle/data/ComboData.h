#pragma once
// One row of the combo table (jsondata/basedata/combo.json). The battle reads id (grouping) and
// keyact, the route: comma-separated triples (act, frame index, next act) that the computer
// opponent follows; the other texts are for the scripts.
#include <string>

namespace Game {

struct ComboData {
  int id = 0;
  std::string comboname;
  std::string key;
  std::string anim;
  std::string replay;
  std::string needhit;
  std::string label;
  std::string keyact;
};

// One row of the act power table (jsondata/basedata/useactpower.json): power added to a role when
// it starts an act (negative values are costs).
struct UseActPowerData {
  int id = 0;
  std::string roleid;
  std::string skill;
  int useactpower = 0;
};

}  // namespace Game
