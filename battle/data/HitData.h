#pragma once
// One row of the hit table (jsondata/basedata/hitdata.json): what one hit segment of an act does.
#include "battle/base/Dictionary.h"

#include <string>

namespace Game {

struct HitData {
  int id = 0;
  std::string roleid;         // the role the row belongs to
  std::string hit;            // act name, "_" and the hit's number within the act (a1_0, a1_1, ...)
  int hurt = 0;               // damage of a clean hit
  int defensehurt = 0;        // damage through a guard
  int parameter = 0;
  int hitpower = 0;           // power the attacker gains
  int effect = 0;
  int combohit = 0;           // times the segment may land within one combo
  std::string hiteffect;      // hit spark asset path, "" for none
  std::string defenseeffect;  // guard spark asset path, "" for none
  int cankill = 0;            // 0: never takes the last point of life
  int cancounter = 1;         // 1: the struck role may counter
  int hitthrowlv = 0;         // strength against thrown objects
  int hittype = 0;            // 0 any target, 1 only airborne, 2 only grounded
  int hitlevel = 1;           // guard level; above 4 the act cannot be guarded
  int canhitgetfrontup = 0;   // 1: lands on a target that is getting up
  int canhitdefense = 0;      // 0: does not land on a guarding target
};

// One role's hit rows by hit name; "<act>_0" is also found as "<act>".
using HitTable = Dictionary<HitData>;

// The row of segment n of an act, without building a text on the heap (act names of up to 100
// characters; longer ones are looked up through a temporary text).
const HitData* FindHitData(const HitTable& table, std::string_view act, int n);

}  // namespace Game
