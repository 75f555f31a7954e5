// Replays a record with the installed battle library: replay-record RECORD DATA_FOLDER prints the
// result text.
#include "battle/data/BattleDataSetup.h"
#include "battle/driver/GameManager.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: replay-record RECORD DATA_FOLDER\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream record;
    record << in.rdbuf();
    Game::LoadServerBattleData(argv[2]);
    std::cout << Game::GameManager::RunLogic(record.str()) << "\n";
  } catch (const std::exception& e) {
    std::cerr << "replay-record: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
