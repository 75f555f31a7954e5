#pragma once
// The battle's client companion: lists and preloads the assets a battle between given heroes
// needs, and supplies the client's hooks of the simulation (its text loader reads text assets
// from the packs; its log is silent).
#include <string>
#include <string_view>
#include <vector>

#include "battle/base/Singleton.h"

namespace Game {

class SceneManager : public Singleton<SceneManager> {
 public:
  // Every asset path a battle of these hero ids needs, each once, in first-seen order: the hit
  // sounds, the shake table and the three fixed assets first, then each hero's. A hero id the
  // hero table lacks raises KeyNotFound.
  std::vector<std::string> LoadRes(const std::vector<std::string>& lsRes);
  // Loads each path synchronously into the pack manager's cache.
  void cacheAsset(const std::vector<std::string>& lsRes);
  // One path per pack, in first-seen order; a path no pack holds is warned about ("没有" + path).
  std::vector<std::string> analyzeLoadRes(const std::vector<std::string>& lsAllRes);

  static std::string LoadJsonStr(std::string_view strName);  // "" when there is no such text asset
  static std::string LoadEditorJsonStr(std::string_view) { return ""; }
  static void Log(std::string_view) {}
  static void ErrorLog(std::string_view) {}
  // Installs the four as the battle's hooks (Fps).
  static void InstallBattleHooks();
};

}  // namespace Game
