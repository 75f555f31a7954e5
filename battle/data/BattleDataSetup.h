#pragma once
// Readies the battle's data the way a server or a tool does: the data files under one folder
// (through the file text loader, which refuses paths outside it), the base tables, and the role
// data of every published hero and thrown object. Errors name the file and member at fault.
#include <filesystem>

namespace Game {

void LoadServerBattleData(const std::filesystem::path& dataRoot);

}  // namespace Game
