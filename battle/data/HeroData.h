#pragma once
// One row of the hero table (jsondata/basedata/hero.json) or the throw table (throw.json).
#include "battle/base/Dictionary.h"

#include "json/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace Game {

struct HeroData {
  int id = 0;               // hero id; its decimal text is the role's skin id
  std::string name;
  int type = 0;             // throw table: 1 marks a base throw
  int subtype = 0;
  std::string roleid;       // names the role's data folder and keys its tables
  std::string model;        // model asset inside the role's asset folder, without ".prefab"
  std::string sounddata;    // the role's sound file name
  std::string effectdata;   // the role's effect file name
  int hp = 0;
  int power = 0;
  std::string throwid;      // hero table: "name,heroId;..." overrides; throw table: the row's own id
  std::optional<Dictionary<std::string>> throw1s;  // thrown-object name -> hero-table id; none when throwid is ""
  int isPublish = 0;
  int hitlevel = 0;
  int energy = 0;
  int energyrestore = 0;

  // Whether the row under this key of the hero table is a thrown object's, taken from the throw
  // table (whose rows carry their own key as throwid), rather than a hero's.
  bool IsThrownObjectRow(std::string_view key) const { return throwid == key; }

  // Parses throwid into throw1s. A piece without "," or a repeated name raises Json::Error, naming
  // the row's member when `where` (the row) is given.
  void DecodeThrow(const Json::Node* where = nullptr);
};

}  // namespace Game
