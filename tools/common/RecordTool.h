#pragma once
// What the battle tools share: the data folder (data/sample of the repository unless --data names
// another), reading a record file, and readying the battle data. Failures print the reason on
// standard error and give the exit code 2.
#include "battle/data/BattleDataSetup.h"
#include "io/ReadInput.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace tools {

inline std::filesystem::path DefaultDataFolder() {
  if (const char* root = std::getenv("FIGHTCORE_ROOT")) return std::filesystem::path(root) / "data" / "sample";
  return "data/sample";
}

// The record's text (a regular file within the input limit), or nothing after printing why it
// cannot be read.
inline std::optional<std::string> ReadRecord(const char* tool, const std::string& file) {
  try {
    return io::ReadFile(file);
  } catch (const io::InputError& e) {
    std::cerr << tool << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

// Loads the battle data of the folder; false after printing why it failed.
inline bool LoadData(const char* tool, const std::filesystem::path& data) {
  try {
    Game::LoadServerBattleData(data);
    return true;
  } catch (const std::exception& e) {
    std::cerr << tool << ": data " << data.string() << ": " << e.what() << "\n";
    return false;
  }
}

}  // namespace tools
