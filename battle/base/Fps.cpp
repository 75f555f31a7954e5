/*
 * Fills the attack-distance table and passes loading and logging on to the hooks of the one
 * instance, looked up again at each call.
 */
#include "battle/base/Fps.h"

#include <deque>
#include <mutex>

namespace Game {

// Copies the distances as they stand at construction; changing the static settings later leaves
// this table as it was.
Fps::Fps()
    : dicAtkDistance{{-1, ROLE_DEFENCE_NEAR_DISTANCE}, {1, ROLE_DEFENCE_NEAR_DISTANCE}, {2, ROLE_DEFENCE_FAR_DISTANCE}} {}

std::string_view Fps::DftString() {
  static std::mutex lock;
  static std::deque<std::string> kept;  // a deque never moves its elements
  std::lock_guard<std::mutex> guard(lock);
  if (kept.empty() || kept.back() != DFT_STRING_VALUE) {
    // A setting that returns to an earlier value reuses its stored copy: A, B, A keeps two
    // entries, not three.
    for (const std::string& old : kept) {
      if (old == DFT_STRING_VALUE) return old;
    }
    kept.push_back(DFT_STRING_VALUE);
  }
  return kept.back();
}

std::string Fps::LoadJsonStr(std::string_view assetPath) {
  const auto& loader = instance().LoadStrDele;
  return loader ? loader(assetPath) : std::string();
}

std::string Fps::LoadEditorJson(std::string_view assetPath) {
  const auto& loader = instance().LoadEditorStrDele;
  return loader ? loader(assetPath) : std::string();
}

void Fps::Log(std::string_view message) {
  if (const auto& log = instance().LogDele) log(message);
}

void Fps::ErrorLog(std::string_view message) {
  if (const auto& log = instance().ErrorLogDele) log(message);
}

}  // namespace Game
