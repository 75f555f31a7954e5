#pragma once
// The parameter record that tunes a computer opponent: the weights of its decision trees, its
// spacing band, its attack rhythm, which special moves it may use and how it guards. A record is
// filled from an AI data file ("jsondata/aidata/" + name + ".json"), or, when no file exists and
// the name is a number, computed from that number as a difficulty level from 1 to 100. The
// driver copies what it needs in RoleAI::Init and keeps no reference to the record.
#include <string>
#include <string_view>

namespace Game {

struct AIArgs {
  int AICaculate = 0;        // not read by the core
  int defineenditerval = 0;  // interval of the last scripted act
  int defineiterval = 1;     // interval of the scripted tree and its acts
  std::string defineAni;     // the scripted act list; not empty: a scripted opponent only
  int bOrder = 0;            // "defineOrder": 1 plays the script in order
  int moveinterval = 5;      // interval of the spacing tree
  int minComboTimes = 3;     // copied to the driver, read by no decision
  int maxComboTimes = 10;    // copied to the driver, read by no decision
  int defenceType = 3;       // guard filter: 1 no low guard, 2 no high guard, 3 both
  int defencePre = 100;      // guard weight
  int beatPre = 100;         // counter weight against an attack
  int counterPre = 30;       // weight of punishing the end of an enemy act
  int mistakeAtkPre = 40;    // chance of attacking when no attack would land
  int atkInAirPre = 100;
  int atkfloorPre = 100;
  int firstPre = 50;         // share of first-strike attacks
  int stateatkPre = 50;      // share of attacks that get through the enemy's posture
  int normalPre = 20;        // share of in-range attacks
  int minAtkInterval = 60;   // attack interval draw, lower end
  int maxAtkInterval = 180;  // attack interval draw, upper end (exclusive)
  int minDis = 1000;         // near end of the spacing band
  int maxDis = 30000;        // far end of the spacing band
  int movepre = 30;          // step weight of the spacing tree
  int standpre = 100;        // stand weight of the spacing tree
  int randomactpre = 10;     // random-move weight of the spacing tree
  int adventureFrame = 0;    // extra frames granted to a counter
  int reactionSpeed = 0;     // copied to the driver, read by no decision
  bool canHardAttack = false;  // "hard_attack" may be chosen as an attack
  int canCounter = 0;          // the driver's counter chance base
  bool canBigSkill = false;    // "r1" may be chosen as an attack
  int dodgeordef = 50;         // "dogedef": dodge weight against projectiles

  // Fills the record from the named AI data file through Fps::LoadJsonStr; with no file (an
  // empty text), a name that is an integer is taken as a level (CaculateAIArg) and any other name
  // leaves the record as it is. A missing required member, a member of the wrong type or
  // malformed text raises Json::Error naming the file and the member.
  void LoadJson(std::string_view name);

  // ceil(min + (max - min) * level / 100): the product in integers, the rest in 32-bit floating
  // point, so every build gives the same figures.
  static int CaculatePre(int min, int max, int level);
  // The fields of a difficulty level from 1 to 100; a level outside that range changes nothing.
  static void CaculateAIArg(AIArgs& record, int level);
};

}  // namespace Game
