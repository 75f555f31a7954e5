/*
 * Turns the acts of a replayed battle into the texts of one combo. RunComboLogic hooks
 * ComboCaculate to the replay; while blue's combo count is not zero, each act that red leaves goes
 * into three parallel lists, and red's starts of move-table acts are logged in lsKeyAct
 * throughout. When the count is back at zero, Derive filters the lists, cuts the route out of the
 * log and fills the result texts. A filled strName then stops the watcher.
 */
#include "battle/driver/GameComboManager.h"

#include "battle/keys/KeyFun.h"

#include <algorithm>

namespace Game {
namespace {

bool AirOrRelease(const MeChineStateItem& row) { return row.inAir == 1 || row.iFun == KeyFun::Up; }

void DropLastComma(std::string& text) {
  if (!text.empty() && text.back() == ',') text.pop_back();
}

}  // namespace

std::unique_ptr<GameComboManager> GameComboManager::RunComboLogic(std::string_view strJson) {
  auto manager = std::make_unique<GameComboManager>();
  GameComboManager* watcher = manager.get();
  // The handler belongs to the manager it points to, so the plain pointer stays good when the
  // unique_ptr moves to the caller. Init leaves framelogicEx alone, so subscribing before it
  // works.
  manager->framelogicEx.Add([watcher] { watcher->ComboCaculate(); });
  manager->Init();
  manager->RunGameLogic(strJson, 0, true);
  return manager;
}

const MeChineStateItem* GameComboManager::isKeyBoardAct(std::string_view act) const {
  const GameObjList& list = gameData->lsGameObj;
  if (list.empty()) return nullptr;
  const auto& rows = list[0]->roleJsonData->lsMechine;
  // Searched from the back, so the last of several rows for one act wins.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (it->sAct == act) return &*it;
  }
  return nullptr;
}

void GameComboManager::Collect(const std::string& act, bool hit, int index) {
  lsCombo.push_back(act);
  lsComboHit.push_back(hit);
  lsActChangeIndex.push_back(index);
}

void GameComboManager::ComboCaculate() {
  if (!strName.empty()) return;
  const GameObjList& list = gameData->lsGameObj;
  if (list.size() < 2) return;
  const GameObjPropery& red = list[0]->gameObjPropery;
  const GameObjPropery& blue = list[1]->gameObjPropery;
  if (blue.comboCount != 0) {
    // An act is collected when red leaves it, because only then is its hit flag complete.
    if (red.sActName != strLastAct && !strLastAct.empty()) {
      if (lsCombo.empty()) {
        const MeChineStateItem* first = isKeyBoardAct(strLastAct);
        if (!first || AirOrRelease(*first)) {
          // Look back in the recent acts (newest first: 0 is the current act, 1 is strLastAct)
          // for the ground move that started the combo.
          const auto& recent = red.lsLastActs;
          for (std::size_t i = 2; recent.size() >= 3 && i < recent.size(); ++i) {
            const MeChineStateItem* row = isKeyBoardAct(recent[i]);
            if (!row) continue;
            // The walk goes back in time, so inserting at the front keeps the lists oldest first.
            lsCombo.insert(lsCombo.begin(), recent[i]);
            lsComboHit.insert(lsComboHit.begin(), false);
            lsActChangeIndex.insert(lsActChangeIndex.begin(), 0);
            if (!AirOrRelease(*row)) break;
          }
        }
      }
      Collect(strLastAct, bLastHit, lastIndex);
      bLastHit = false;
    }
    // Set after the collection above, so blood drawn on the frame of a change counts for the new
    // act.
    if (red.isActHitBlood) bLastHit = true;
    strLastAct = red.sActName;
  } else if (!strLastAct.empty()) {
    // The combo is over: its last act is collected once, as clearing strLastAct keeps later frames
    // out of this branch.
    Collect(strLastAct, bLastHit, lastIndex);
    strLastAct.clear();
  }
  // A combo still running when the replay ends never gets here, and its texts stay empty.
  if (!lsCombo.empty() && blue.comboCount == 0) Derive();
  if (isKeyBoardAct(red.sActName) && red.actIndex == 0) {
    lsKeyAct.push_back(strLastKeyBoardAct);
    lsKeyAct.push_back(std::to_string(lastIndex));
    lsKeyAct.push_back(red.sActName);
  }
  strLastKeyBoardAct = red.sActName;
  lastIndex = red.actIndex;
}

void GameComboManager::Derive() {
  // Trailing move-table acts that missed are not part of the combo.
  for (std::size_t i = lsCombo.size(); i-- > 0;) {
    if (lsComboHit[i]) break;
    // A missed act outside the move table does not end the walk; it stays in the list and is left
    // out below.
    if (isKeyBoardAct(lsCombo[i])) {
      lsCombo.erase(lsCombo.begin() + std::ptrdiff_t(i));
      lsComboHit.erase(lsComboHit.begin() + std::ptrdiff_t(i));
      lsActChangeIndex.erase(lsActChangeIndex.begin() + std::ptrdiff_t(i));
    }
  }
  struct Kept {
    const std::string* act;
    const MeChineStateItem* row;
    bool hit;
  };
  std::vector<Kept> kept;
  const std::string* starter = nullptr;
  for (std::size_t i = 0; i < lsCombo.size(); ++i) {
    const MeChineStateItem* row = isKeyBoardAct(lsCombo[i]);
    if (!row) continue;
    // A release act may start the route although it is never kept as an act of the combo.
    if (!starter) starter = &lsCombo[i];
    if (row->iFun != KeyFun::Up) kept.push_back({&lsCombo[i], row, lsComboHit[i]});
  }

  // The route: the triples of lsKeyAct from the starter's first start to the last kept act.
  if (!kept.empty()) {
    long s = -1;
    for (std::size_t i = 0; i < lsKeyAct.size(); ++i) {
      if (lsKeyAct[i] == *starter) {
        s = long(i);
        break;
      }
    }
    long e = -1;
    for (std::size_t i = lsKeyAct.size(); i-- > 0;) {
      if (lsKeyAct[i] == *kept.back().act) {
        e = long(i);
        break;
      }
    }
    // When the last match opens a triple, the same act closes the triple before it, and the route
    // ends there. For the log "idle,5,a,a,9,b,b,14,c" with starter a and last act b, the match at
    // 6 moves back to 5 and the route is "a,9,b".
    if (e >= 1 && lsKeyAct[std::size_t(e - 1)] == lsKeyAct[std::size_t(e)]) --e;
    for (long i = s + 1; e >= 0 && i <= e; ++i) {
      strActChangeIndex += lsKeyAct[std::size_t(i)];
      strActChangeIndex += ',';
    }
  }
  for (const Kept& k : kept) {
    if (*k.act == "hard_attack") {
      strkey += "ssu";
    } else {
      std::string key = k.row->strKey;
      // Commas separate the acts in strkey, so those inside one act's keys go: "a,b" becomes "ab".
      key.erase(std::remove(key.begin(), key.end(), ','), key.end());
      strkey += key;
    }
    strkey += ',';
    strName += *k.act;
    strName += ',';
    strNeedHit += k.hit ? "1," : "0,";
  }
  DropLastComma(strName);
  DropLastComma(strkey);
  DropLastComma(strNeedHit);
  DropLastComma(strActChangeIndex);
  // If no act was kept, strName is still empty and the watcher starts afresh with the next combo.
  lsCombo.clear();
  lsComboHit.clear();
  lsActChangeIndex.clear();
}

}  // namespace Game
