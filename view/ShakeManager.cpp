/*
 * Parses the shake table into lists of integer offsets and plays started patterns by adding their
 * steps to one shared position. Each started pattern is a pooled record with its own index; it is
 * looked up by name when it steps and goes back to the pool after its last step. The offset
 * accumulates and is not rebuilt per frame, so a pattern whose steps do not sum to zero leaves it
 * shifted until CleanCache.
 */
#include "view/ShakeManager.h"

#include <charconv>
#include <stdexcept>

#include "battle/base/Fps.h"
#include "engine/Log.h"
#include "json/Json.h"

namespace Game {

namespace {

// Adds in unsigned arithmetic so that an overflowing offset wraps round; a signed overflow would
// be undefined behaviour.
int WrapAdd(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }

// "x,y[,...]": two decimal integers; further parts are ignored.
bool ParseStep(std::string_view text, GamePos& out) {
  auto comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  std::string_view xs = text.substr(0, comma);
  std::string_view rest = text.substr(comma + 1);
  std::string_view ys = rest.substr(0, rest.find(','));
  int x = 0, y = 0;
  auto rx = std::from_chars(xs.data(), xs.data() + xs.size(), x);
  auto ry = std::from_chars(ys.data(), ys.data() + ys.size(), y);
  // Both numbers must use up their whole part: from_chars stops at the first foreign character and
  // skips no spaces, so "1, 2" and "1,2x" fail while "0,120,7" gives (0, 120).
  if (rx.ec != std::errc() || rx.ptr != xs.data() + xs.size() || ry.ec != std::errc() ||
      ry.ptr != ys.data() + ys.size() || xs.empty() || ys.empty())
    return false;
  out = {x, y, 0};
  return true;
}

}  // namespace

std::map<std::string, std::vector<GamePos>, std::less<>> ShakeManager::ParseTable(std::string_view text) {
  std::map<std::string, std::vector<GamePos>, std::less<>> table;
  try {
    Json::Document doc = Json::Parse(text, kTablePath);
    Json::Node root(doc, kTablePath);
    root.ForEachMember([&](std::string_view name, const Json::Node& steps) {
      std::vector<GamePos> list;
      steps.ForEachElement([&](std::size_t, const Json::Node& step) {
        GamePos pos;
        if (!step.IsString() || !ParseStep(step.String(), pos)) step.Fail("a shake step must be \"x,y\"");
        list.push_back(pos);
      });
      table.insert_or_assign(std::string(name), std::move(list));
    });
  } catch (const Json::Error& e) {
    throw std::runtime_error(e.what());
  }
  return table;
}

ShakeManager::ShakeManager() : ShakeManager(Fps::LoadJsonStr(kTablePath)) {}

ShakeManager::ShakeManager(std::string_view tableText) : dicShake(ParseTable(tableText)) { lsShake.reserve(8); }

ShakeManager::~ShakeManager() { Fps::Log("Release:ShakeManager"); }

void ShakeManager::AddShake(std::string_view sName) {
  std::shared_ptr<ShakeData> shake = poolShakeData.New();
  shake->index = 0;
  if (shake->sShakeName != sName) shake->sShakeName = sName;
  lsShake.push_back(std::move(shake));
}

void ShakeManager::updateShake() {
  // Walks from the newest record down, so erasing entry i shifts just the entries already stepped.
  for (std::size_t i = lsShake.size(); i-- > 0;) {
    ShakeData& shake = *lsShake[i];
    auto pattern = dicShake.find(shake.sShakeName);
    bool done = true;
    if (pattern == dicShake.end()) {
      // The battle asks for shakes by name from its frame data; a name missing here is the view's
      // concern only, and the battle goes on.
      Engine::Log::Warning("ShakeManager: no shake named \"" + shake.sShakeName + "\" in the shake table");
    } else if (shake.index >= 0 && static_cast<std::size_t>(shake.index) < pattern->second.size()) {
      const GamePos step = pattern->second[static_cast<std::size_t>(shake.index)];
      posShake.x = WrapAdd(posShake.x, step.x);
      posShake.y = WrapAdd(posShake.y, step.y);
      ++shake.index;
      // A two-step pattern is done in its second call, when index becomes 2, so it costs no extra
      // idle frame.
      done = static_cast<std::size_t>(shake.index) >= pattern->second.size();
    }
    if (done) {
      poolShakeData.Store(std::move(lsShake[i]));
      lsShake.erase(lsShake.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void ShakeManager::CleanCache() {
  posShake = {0, 0, 0};
  for (auto& shake : lsShake) poolShakeData.Store(std::move(shake));
  lsShake.clear();
}

}  // namespace Game
