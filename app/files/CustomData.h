#pragma once
// Text and float key-value pairs set on a scene object where the scene is built, readable and
// writable from the scripts. The arrays are the stored form and always hold every value set; the
// maps are built from them (the first pair of a key wins, empty keys are skipped).
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace App {

class CustomData : public Engine::Component {
 public:
  std::vector<std::pair<std::string, std::string>> stringDic;
  std::vector<std::pair<std::string, float>> floatDic;
  std::map<std::string, std::string, std::less<>> stringData;
  std::map<std::string, float, std::less<>> floatData;

  void OnCreate() override { Rebuild(); }

  std::string GetString(std::string_view key) const;  // empty when absent
  void SetString(std::string_view key, std::string_view value);
  float GetFloat(std::string_view key) const;  // 0 when absent
  void SetFloat(std::string_view key, float value);

 private:
  void Rebuild();
};

}  // namespace App
