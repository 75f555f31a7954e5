/*
 * Builds key words from key codes. The two factories differ only in where lstKeyBoard comes from:
 * checked store entries for one, a fixed table for the other. InputUpdate then polls the engine's
 * input for those codes, lets BuildKeyWord pack the readings, and passes the result on in every
 * update, even when no key is touched.
 */
#include "input/KeyBoardInput.h"

#include <climits>
#include <string>

#include "battle/step/GameData.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/input/KeyCode.h"
#include "input/KeyWord.h"

namespace Game {
namespace {

using Engine::KeyCode;

constexpr std::int32_t Code(KeyCode code) { return static_cast<std::int32_t>(code); }

std::int32_t ReadBinding(const Engine::Store& store, const char* key, std::int32_t fallback) {
  if (!store.HasKey(key)) return fallback;
  // The store is asked twice with different fallbacks. A stored integer comes back the same both
  // times, while a value that cannot be read as one yields INT_MIN and then INT_MAX, and the
  // mismatch exposes it.
  int low = store.GetInt(key, INT_MIN), high = store.GetInt(key, INT_MAX);
  if (low != high) {
    Engine::Log::Warning(std::string("Key binding ") + key + " is not a number; the default " +
                         std::to_string(fallback) + " is used");
    return fallback;
  }
  // An integer can still be no key code, so it is checked here, before InputUpdate ever polls it.
  if (!Engine::IsKeyCode(low)) {
    Engine::Log::Warning(std::string("Key binding ") + key + " names no key (" + std::to_string(low) +
                         "); the default " + std::to_string(fallback) + " is used");
    return fallback;
  }
  return low;
}

}  // namespace

const char* const KeyBoardInput::kStoreKeys[15] = {
    "KeyCode.D", "KeyCode.A", "KeyCode.W", "KeyCode.S", "KeyCode.U", "KeyCode.I", "KeyCode.J", "KeyCode.K",
    "KeyCode.L", "KeyCode.O", "KeyCode.Z", "KeyCode.X", "KeyCode.C", "KeyCode.V", "KeyCode.B"};

const std::int32_t KeyBoardInput::kP1Defaults[15] = {
    Code(KeyCode::D), Code(KeyCode::A), Code(KeyCode::W), Code(KeyCode::S), Code(KeyCode::U),
    Code(KeyCode::I), Code(KeyCode::J), Code(KeyCode::K), Code(KeyCode::L), Code(KeyCode::O),
    Code(KeyCode::Z), Code(KeyCode::X), Code(KeyCode::C), Code(KeyCode::V), Code(KeyCode::B)};

// With ten entries BuildKeyWord stops after key 9, so bits 20 to 29 of this player's word stay
// zero.
const std::int32_t KeyBoardInput::kP2Keys[10] = {
    Code(KeyCode::RightArrow), Code(KeyCode::LeftArrow), Code(KeyCode::UpArrow), Code(KeyCode::DownArrow),
    Code(KeyCode::Keypad4),    Code(KeyCode::Keypad5),   Code(KeyCode::Keypad1), Code(KeyCode::Keypad2),
    Code(KeyCode::Keypad3),    Code(KeyCode::Keypad6)};

std::unique_ptr<KeyBoardInput> KeyBoardInput::P1Input() {
  auto input = std::make_unique<KeyBoardInput>();
  const Engine::Store& store = Engine::Runtime::Current().store();
  // The same i picks the store key, its default and the game key, so both tables must keep one
  // order.
  for (std::size_t i = 0; i < 15; ++i) input->lstKeyBoard.push_back(ReadBinding(store, kStoreKeys[i], kP1Defaults[i]));
  return input;
}

std::unique_ptr<KeyBoardInput> KeyBoardInput::P2Input() {
  auto input = std::make_unique<KeyBoardInput>();
  input->lstKeyBoard.assign(std::begin(kP2Keys), std::end(kP2Keys));
  return input;
}

void KeyBoardInput::InputUpdate(GameData& gameData, std::uint32_t currentFrameCount) {
  const Engine::Input& keys = Engine::Runtime::Current().input();
  std::uint32_t word = BuildKeyWord(lstKeyBoard.size(), isGuideing, [&](std::size_t i) {
    int code = lstKeyBoard[i];
    return KeyReading{keys.GetKeyUp(code), keys.GetKeyDown(code), keys.GetKey(code)};
  });
  addInputData(currentFrameCount + static_cast<std::uint32_t>(gameData.ConterFrame), word);
}

}  // namespace Game
