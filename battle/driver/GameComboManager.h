#pragma once
// The combo extraction: a battle driver that replays a recorded battle in which role 0 ("red")
// performs a combo on role 1 ("blue"), watches it frame by frame and derives the texts of a combo
// table row: the combo's acts, their keys, which of them hit, and the route text (comma-separated
// triples of act, frame index reached, next act) that the computer opponent follows. Only the
// first combo of the replay is derived.
#include "battle/driver/GameManager.h"
#include "battle/data/MeChineStateItem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class GameComboManager : public GameManager {
 public:
  std::vector<std::string> lsCombo;     // acts of role 0 collected during the combo
  std::vector<bool> lsComboHit;         // per collected act: it drew blood
  std::vector<int> lsActChangeIndex;    // per collected act: lastIndex when it was collected
  std::vector<std::string> lsKeyAct;    // flat triples: previous act, its last frame index, new move-table act
  std::string strLastKeyBoardAct;       // role 0's act on the previous frame
  std::string strLastAct;               // the same while a combo runs
  int lastIndex = 0;                    // role 0's actIndex on the previous frame
  bool bLastHit = false;                // role 0's current act has drawn blood
  std::string strName;                  // result: the acts, separated by ","
  std::string strkey;                   // result: each act's key text
  std::string strNeedHit;               // result: "1" or "0" per act
  std::string strActChangeIndex;        // result: the route text
  std::string strKeyBoard;              // never filled

  // Replays round 0 of the record with both roles at full power and returns the driver with the
  // derived texts. A malformed record raises as the replay does.
  static std::unique_ptr<GameComboManager> RunComboLogic(std::string_view strJson);
  // The watcher, run after every logic frame.
  void ComboCaculate();
  // The last row of role 0's move table that starts the act, or null.
  const MeChineStateItem* isKeyBoardAct(std::string_view act) const;

 private:
  void Collect(const std::string& act, bool hit, int index);
  void Derive();
};

// The scene component that holds the texts of one combo row for editing; its operations do
// nothing in the core.
struct ComboConfig {
  std::string strComboName;
  std::string strComboAniName;
  std::string strComboKeyName;
  std::string strComboLabel;
  std::string strComboHit;
  std::string strReplayJson;
  std::string strKeyact;
  void Start() {}
  void Update() {}
  void OnDecodeCombo() {}
  void SaveCombo() {}
};

}  // namespace Game
