#pragma once
// What the scripts fill in for an online fight; the core only constructs it.
#include <string>

namespace Game {

struct FightConnectInfo {
  std::string strIP;
  int nPort = 0;
  unsigned kcpConv = 0;  // KCP conversation id
  int nRoomId = 0;
  std::string strHeroID1;
  unsigned nUserID1 = 0;
  std::string strHeroID2;
  unsigned nUserID2 = 0;
  unsigned nUserID = 0;  // the local user
  std::string csId;
};

}  // namespace Game
