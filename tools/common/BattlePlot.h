#pragma once
// A picture of a battle: life and power of red and blue over the logic frames, hits and guards
// marked, the result in the title, as an SVG file a browser shows. The plot listens to the
// driver's framelogicEx from its construction to its destruction, so it is made before the first
// frame runs and lives no longer than the driver.
#include "battle/driver/GameManager.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class BattlePlot {
 public:
  explicit BattlePlot(Game::GameManager& manager);
  ~BattlePlot();
  BattlePlot(const BattlePlot&) = delete;
  BattlePlot& operator=(const BattlePlot&) = delete;

  // The SVG text: a life panel over a power panel, one polyline per side and quantity (ids
  // "red-life", "blue-life", "red-power", "blue-power"), a mark per hit taken (class "hit") and per
  // hit guarded (class "guard") on the side's life line, and title as the heading.
  std::string Svg(const std::string& title) const;

  struct Sample {
    std::uint32_t frame;
    std::array<int, 2> life, power;
  };
  struct Mark {
    std::uint32_t frame;
    int side;  // 0 red, 1 blue
    int life;  // the side's life after it
    bool guard;
  };
  const std::vector<Sample>& Samples() const { return samples_; }
  const std::vector<Mark>& Marks() const { return marks_; }

 private:
  void Take();

  Game::GameManager& manager_;
  Game::HandlerId handler_;
  std::vector<Sample> samples_;
  std::vector<Mark> marks_;
  std::array<std::string, 2> acts_;
};

}  // namespace tools
