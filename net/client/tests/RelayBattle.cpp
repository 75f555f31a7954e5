/*
 * Plays the two sides in one loop on a single thread, until both traced battles have ended or the
 * deadline passes. A client sends its first key frame once connected; the relayed copy of its
 * latest frame is then applied to its two battles and sets off the next send, so a client has one
 * key frame of its own under way at a time. Afterwards the relayed frames are written as a JSON
 * record and run through a separate manager, whose result and trace the caller can compare with
 * the clients'.
 */
#include "net/client/tests/RelayBattle.h"

#include "battle/ai/AIBattle.h"
#include "battle/base/BattleError.h"
#include "battle/base/GameResultState.h"
#include "battle/base/RandomSource.h"
#include "battle/data/RoleJsonDataCache.h"
#include "battle/driver/BattleTrace.h"
#include "net/client/VellocClientKcp.h"
#include "net/tests/support/LossyRelay.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace NetTest {

using namespace Networks;
using Clock = std::chrono::steady_clock;

namespace {

// The order matters: p1 gets playerID 1 and p2 gets 2, and RelayRecord takes the first as red and
// the second as blue. An unknown hero throws before any battle starts.
std::vector<Game::PlayerInfo> Players(const RelayBattleOptions& options) {
  std::vector<Game::PlayerInfo> players;
  for (const std::string* hero : {&options.p1, &options.p2}) {
    const Game::HeroData* row = Game::RoleJsonDataCache::instance().GetHeroDataByID(*hero);
    if (!row) throw Game::BattleError("no hero \"" + *hero + "\" in the hero table");
    Game::PlayerInfo player;
    player.playerID = unsigned(players.size() + 1);
    player.playerRoleID = *hero;
    player.hp = row->hp;
    players.push_back(player);
  }
  return players;
}

bool InProgress(const Game::GameManager& manager) {
  return manager.gameData->resultState == Game::GameResultState::GAMEING;
}

class Player {
 public:
  // The opponent is made with side + 1, the same number Players gives this side as playerID. The
  // callbacks below capture this, so a Player has to stay at one address; RunRelayBattle holds it
  // by unique_ptr.
  Player(int side, const RelayBattleOptions& options, const EndPoint& server)
      : side(side), ai(Game::AIBattle::MakeOpponent(side == 0 ? options.ai1 : options.ai2, std::uint32_t(side + 1))) {
    std::vector<Game::PlayerInfo> players = Players(options);
    for (Game::GameManager* manager : {&real, &sandbox}) {
      manager->Init();
      manager->Gamestart(players);
    }
    // The trace follows real alone; what the opponent writes into sandbox stays out of the
    // compared text.
    Game::TraceInto(real, trace);
    client.AddNetWorkStateChanged([this](NetWorkState state) { connected = state == NetWorkState::CONNECTED; });
    // initClient makes a new event manager: the push handler comes after it.
    client.initClient("127.0.0.1", server.port(), false, ActionCallback());
    client.addEvent("onFrameRolesKeyData", [this](const Json::Value& data) {
      Game::FrameRolesKeyData frame;
      // An absent or unsuitable frameIndex keeps the frame's default. A bad entry in ls becomes 0
      // instead of being dropped, so the values after it keep their positions.
      if (data.HasMember("frameIndex") && data["frameIndex"].IsUint()) frame.frameIndex = data["frameIndex"].GetUint();
      if (data.HasMember("ls") && data["ls"].IsArray())
        for (const Json::Value& v : data["ls"].GetArray()) frame.ls.push_back(v.IsUint() ? v.GetUint() : 0);
      inbox.push_back(std::move(frame));
    });
  }

  // One frame of the client; true when it moved the battle on.
  bool Frame(std::vector<double>& delays) {
    client.update(0.016f);
    bool moved = false;
    if (connected && sent == 0) {
      SendNext();
      moved = true;
    }
    while (!inbox.empty()) {
      Game::FrameRolesKeyData frame = std::move(inbox.front());
      inbox.pop_front();
      // Erasing the entry means a second arrival of the same index adds no delay, and an index
      // this client did not send is not measured.
      auto at = sendTimes.find(frame.frameIndex);
      if (at != sendTimes.end()) {
        delays.push_back(std::chrono::duration<double, std::milli>(Clock::now() - at->second).count());
        sendTimes.erase(at);
      }
      real.GameKeyFrameData(frame);
      // The opponent writes into sandbox, so it may end at another time than real and needs its
      // own check.
      if (InProgress(sandbox)) sandbox.GameKeyFrameData(frame);
      moved = true;
      // Runs after both battles took the frame, because the next keys are decided on the updated
      // sandbox. With sent at 5, the arrival of 5 sends 6; a repeated 5 no longer matches and
      // sends nothing.
      if (frame.frameIndex == sent && InProgress(real)) SendNext();
    }
    return moved;
  }

  bool Done() const { return !InProgress(real); }

  const int side;
  VellocClientKcp client;
  Game::GameManager real, sandbox;
  std::string trace;

 private:
  // The opponent decides the keys of the next key frame on its own battle.
  void SendNext() {
    // Stays empty without an opponent or once sandbox has ended. The frame is sent even then, so
    // the indices go on while real is still running.
    std::vector<std::uint32_t> keys;
    if (ai) {
      if (InProgress(sandbox)) {
        ai->InputFixUpdate(*sandbox.gameData, sandbox.curFrameCount);
        const std::vector<std::uint32_t>& triples = ai->getNetData();
        keys.assign(triples.begin(), triples.end());
      }
      ai->ClearInput();
    }
    ++sent;
    rapidjson::Document body(rapidjson::kObjectType);
    auto& alloc = body.GetAllocator();
    body.AddMember("side", side, alloc);
    body.AddMember("frameIndex", sent, alloc);
    rapidjson::Value ls(rapidjson::kArrayType);
    for (std::uint32_t k : keys) ls.PushBack(k, alloc);
    body.AddMember("ls", ls, alloc);
    sendTimes[sent] = Clock::now();
    client.notify("frameKeys", body);
  }

  std::unique_ptr<Game::RoleAI> ai;
  bool connected = false;
  std::uint32_t sent = 0;
  std::deque<Game::FrameRolesKeyData> inbox;
  std::map<std::uint32_t, Clock::time_point> sendTimes;
};

}  // namespace

// Role ids go in without quotes, so they must be numeric, as "1001" is. A frame with index 3 and
// ls 1, 2, 3 becomes {"i":3,"k":[{"f":[1,2,3]}]}.
std::string RelayRecord(const RelayBattleOptions& options, const std::vector<TestGameServer::RelayedFrame>& frames) {
  std::vector<Game::PlayerInfo> players = Players(options);
  auto user = [](const Game::PlayerInfo& p) {
    return "{\"userInfo\":{\"userId\":" + std::to_string(p.playerID) + "},\"heroId\":" + p.playerRoleID +
           ",\"power\":" + std::to_string(p.power) + ",\"hp\":" + std::to_string(p.hp) + ",\"energy\":" +
           std::to_string(p.energy) + "}";
  };
  std::string out = "{\"battleRounds\":[{\"users\":{\"red\":" + user(players[0]) + ",\"blue\":" + user(players[1]) +
                    "},\"frames\":[";
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (i) out += ',';
    out += "{\"i\":";
    out += std::to_string(frames[i].frameIndex);
    out += ",\"k\":[{\"f\":[";
    for (std::size_t k = 0; k < frames[i].ls.size(); ++k) {
      if (k) out += ',';
      out += std::to_string(frames[i].ls[k]);
    }
    out += "]}]}";
  }
  return out + "]}]}";
}

RelayBattleResult RunRelayBattle(const RelayBattleOptions& options) {
  Game::RandomSource::Shared().Seed(options.seed);
  TestGameServer::Options serverOptions = TestGameServer::Game(TestGameServer::Link::Kcp);
  serverOptions.relayPlayers = 2;
  TestGameServer server(serverOptions);
  std::unique_ptr<LossyRelay> relays[2];
  EndPoint ends[2] = {server.endPoint(), server.endPoint()};
  if (options.drop > 0 || options.reorder > 0) {
    for (int i = 0; i < 2; ++i) {
      LossyRelay::Faults faults;
      faults.drop = options.drop;
      faults.reorder = options.reorder;
      // Gives the two relays different seeds: options.seed 3 makes 6 and 7.
      faults.seed = options.seed * 2 + std::uint32_t(i);
      relays[i] = std::make_unique<LossyRelay>(server.endPoint(), faults);
      ends[i] = relays[i]->endPoint();
    }
  }
  RelayBattleResult result;
  // Declared after the server and the relays, so the clients are destroyed before the endpoints
  // they talk to.
  std::unique_ptr<Player> players[2];
  for (int i = 0; i < 2; ++i) players[i] = std::make_unique<Player>(i, options, ends[i]);
  auto start = Clock::now();
  auto deadline = start + std::chrono::milliseconds(options.timeoutMs);
  while (!(players[0]->Done() && players[1]->Done()) && Clock::now() < deadline) {
    bool moved = players[0]->Frame(result.delayMs);
    // Frame stands left of the || so that the second client still runs when the first one moved.
    moved = players[1]->Frame(result.delayMs) || moved;
    if (!moved) std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  result.finished = players[0]->Done() && players[1]->Done();
  for (int i = 0; i < 2; ++i) {
    result.result[i] = players[i]->real.ResultText();
    result.trace[i] = players[i]->trace;
  }
  result.endFrame = players[0]->real.curFrameCount;
  result.relayed = server.Relayed();
  for (auto& player : players) player->client.SelfDisconnect();

  Game::GameManager replay;
  replay.Init();
  Game::TraceInto(replay, result.replayTrace);
  result.replayResult = replay.RunGameLogic(RelayRecord(options, result.relayed), -1, false);
  return result;
}

}  // namespace NetTest
