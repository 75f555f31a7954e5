#pragma once
// What the view's tests share: an engine on the manual clock with the log captured, the sample
// battle data and the sample assets, the scene objects the view expects, and a started battle.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "battle/base/Fps.h"
#include "battle/driver/GameManager.h"
#include "battle/driver/PlayerInfo.h"
#include "engine/present/AudioSource.h"
#include "engine/present/Camera.h"
#include "engine/tests/EngineTest.h"
#include "view/BattleScene.h"
#include "view/SampleAssets.h"
#include "view/ViewDataSetup.h"

namespace ViewTests {

inline std::filesystem::path SourceDir() { return FIGHTCORE_SOURCE_DIR; }
inline std::filesystem::path SampleData() { return SourceDir() / "data" / "sample"; }
inline std::filesystem::path SamplePacks() { return SourceDir() / "data" / "packs"; }
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr std::uint32_t Press(int key) { return 3u << (2 * key); }

class ViewTest : public EngineTests::EngineTest {
 protected:
  ViewTest() : assets_(SamplePacks()) {
    GameView::LoadViewBattleData(SampleData());
    assets_.Install();
    GameView::BuildBattleScene(runtime_);
    runtime_.screen().SetResolution(1920, 1080, true);
    Engine::AudioJournal::Clear();
  }

  // A battle of 1001 (red, id 1, left) against 1002 (blue, id 2, right), started.
  void StartBattle() {
    manager_ = std::make_unique<Game::GameManager>();
    nextKeyFrame_ = 1;
    manager_->Init();
    manager_->Gamestart({Game::PlayerInfo{11, "1001", 10000, 0, 0, 0}, Game::PlayerInfo{22, "1002", 11000, 0, 0, 0}});
  }
  // One key frame of the lockstep door (two logic frames), with key triples.
  void KeyFrame(std::vector<std::uint32_t> triples = {}) {
    Game::FrameRolesKeyData frame;
    frame.frameIndex = nextKeyFrame_++;
    frame.ls = std::move(triples);
    manager_->GameKeyFrameData(frame);
  }
  int Played(std::string_view clipPart) const {
    int n = 0;
    for (const auto& e : Engine::AudioJournal::Entries()) n += e.clip.find(clipPart) != std::string::npos;
    return n;
  }

  GameView::SampleAssets assets_;
  std::unique_ptr<Game::GameManager> manager_;
  std::uint32_t nextKeyFrame_ = 1;
};

}  // namespace ViewTests
