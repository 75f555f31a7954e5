#pragma once
// Readies the battle data of a folder for a battle with its view, as tools and tests need it: the
// server-side decode (base tables and every published role), then every hero's effect and sound
// tables, which only the view reads.
#include <filesystem>

namespace GameView {

void LoadViewBattleData(const std::filesystem::path& dataRoot);

}  // namespace GameView
