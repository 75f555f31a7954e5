#pragma once
// A small data set held in memory and served through the battle's loader hook, for the tests of the
// data tables. Files are set per test; every base table has a minimal default.
#include "battle/base/Fps.h"
#include "battle/data/RoleJsonDataCache.h"

#include <map>
#include <string>
#include <vector>

namespace Game::testing {

class DataFixture {
 public:
  DataFixture() {
    files["jsondata/basedata/effectsound.json"] = R"({"hit01":["s1","s2"]})";
    files["jsondata/basedata/hitdata.json"] =
        R"({"1":{"roleid":"r","hit":"a_0","hitlevel":1,"hiteffect":"hit01","defenseeffect":"def01","combohit":2}})";
    files["jsondata/basedata/baseconfig.json"] =
        R"({"2":{"value":"1;3|2;5"},"3":{"value":10},"4":{"value":"1"},"24":{"value":300}})";
    files["jsondata/basedata/hero.json"] =
        R"({"1":{"id":1,"roleid":"r","model":"m","sounddata":"rsound","effectdata":"reffect","throwid":"","isPublish":1}})";
    files["jsondata/basedata/throw.json"] = "{}";
    files["jsondata/basedata/useactpower.json"] = R"({"1":{"roleid":"r","skill":"a","useactpower":20}})";
    files["jsondata/basedata/combo.json"] = "{}";
    files["battlever/battle_version.json"] = "1";
    savedClient_ = Fps::ISClient;
    Fps::ISClient = false;
    Fps::instance().LoadStrDele = [this](std::string_view path) {
      loads.emplace_back(path);
      auto it = files.find(std::string(path));
      return it == files.end() ? std::string() : it->second;
    };
    Fps::instance().ErrorLogDele = [this](std::string_view m) { errors.emplace_back(m); };
    Fps::instance().LogDele = [this](std::string_view m) { logs.emplace_back(m); };
  }
  ~DataFixture() {
    Fps::ISClient = savedClient_;
    Fps::Depose();
  }

  // A role file with the given acts ("name":{...} members of aniDic) and move rows.
  static std::string Role(const std::string& acts, const std::string& rows = "",
                          const std::string& attackAct = "a") {
    return R"({"rlsz":"9000,22000","mechinestate":{"allAct":"stand","attackAct":")" + attackAct +
           R"(","actState":[)" + rows + R"(]},"aniDic":{)" + acts + "}}";
  }
  void SetRole(const std::string& roleId, const std::string& json) {
    files[RoleJsonData::getJsonPath(roleId) + roleId + "data.json"] = json;
  }

  std::map<std::string, std::string> files;
  std::vector<std::string> loads, errors, logs;

 private:
  bool savedClient_;
};

// The message of the exception that f raises, or "no error".
template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace Game::testing
