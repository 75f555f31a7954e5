/*
 * Watches a running battle and draws it as an SVG picture with one panel for life and one for
 * power. The constructor hooks Take into the manager's framelogicEx; once both roles are present,
 * each call adds a sample and, where life was lost or a guard was hit, a mark. Svg only reads what
 * has been gathered, so the picture covers the frames seen up to that call. The destructor unhooks
 * Take, so the manager has to outlive the plot.
 */
#include "tools/common/BattlePlot.h"

#include <algorithm>
#include <string_view>

namespace tools {
namespace {

constexpr int kWidth = 960, kLeft = 70, kRight = 20, kTop = 50, kPanel = 200, kGap = 50;
constexpr const char* kColour[2] = {"#c62828", "#1565c0"};
constexpr const char* kSide[2] = {"red", "blue"};

// A title with a bare & or < would make the SVG invalid XML. Working one character at a time means
// the & of an inserted entity is not escaped again.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A hit that a guard withstood leaves the role in the guard's hit act: "sd_hit", "cd_hit", "ad_hit".
bool GuardHitAct(std::string_view act, const Game::GameLogicManager& logic) {
  constexpr std::string_view suffix = "_hit";
  // Needed before the subtraction below: for a bare "sd", 2 - 4 would wrap to a huge length,
  // substr would return the whole name, and the lookup could take the act for a guard hit.
  if (!act.ends_with(suffix)) return false;
  return logic.dicSDIng.contains(act.substr(0, act.size() - suffix.size()));
}

struct Panel {
  int top;
  int maximum;
  std::uint32_t frames;
  // Frame 300 of 600 lands at 70 + 300 * 870 / 600 = 505. The product is formed in 64 bits so that
  // it does not overflow, and max keeps a frame count of 0 from dividing.
  int X(std::uint32_t frame) const { return kLeft + int(std::int64_t(frame) * (kWidth - kLeft - kRight) / std::max<std::uint32_t>(frames, 1)); }
  // SVG y grows downwards, so the value is subtracted from the bottom edge: 250 of 1000 in the
  // panel at 50 gives 250 - 50 = 200. Clamping keeps the point inside the panel.
  int Y(int value) const {
    int clamped = std::clamp(value, 0, maximum);
    return top + kPanel - int(std::int64_t(clamped) * kPanel / std::max(maximum, 1));
  }
};

}  // namespace

BattlePlot::BattlePlot(Game::GameManager& manager)
    : manager_(manager), handler_(manager.framelogicEx.Add([this] { Take(); })) {}

BattlePlot::~BattlePlot() { manager_.framelogicEx.Remove(handler_); }

void BattlePlot::Take() {
  const Game::GameObjList& list = manager_.gameData->lsGameObj;
  if (list.size() < 2) return;
  Sample s{manager_.curFrameCount - 1, {}, {}};
  for (int side = 0; side < 2; ++side) {
    const Game::GameObjPropery& p = list[std::size_t(side)]->gameObjPropery;
    s.life[std::size_t(side)] = p.life;
    s.power[std::size_t(side)] = p.power;
    const bool guard = GuardHitAct(p.sActName, *manager_.LogicManager);
    // A guard act can last several frames but gets one mark each time it starts: when its name
    // first appears, or when actIndex is 0 again under the same name.
    const bool enteredGuard = guard && (acts_[std::size_t(side)] != p.sActName || p.actIndex == 0);
    // samples_.back() is still the previous sample here, as s is appended after the loop. The
    // first sample has no predecessor and cannot show a loss.
    const bool lostLife = !samples_.empty() && p.life < samples_.back().life[std::size_t(side)];
    // Life lost during a guard act gets no hit mark, so a guarded blow that still costs life shows
    // as guarded at most.
    if (enteredGuard || (lostLife && !guard)) marks_.push_back({s.frame, side, p.life, guard});
    acts_[std::size_t(side)] = p.sActName;
  }
  samples_.push_back(s);
}

std::string BattlePlot::Svg(const std::string& title) const {
  const std::uint32_t frames = samples_.empty() ? 1 : samples_.back().frame;
  int maxLife = 1, maxPower = 1;
  for (const Sample& s : samples_) {
    maxLife = std::max({maxLife, s.life[0], s.life[1]});
    maxPower = std::max({maxPower, s.power[0], s.power[1]});
  }
  const Panel life{kTop, maxLife, frames}, power{kTop + kPanel + kGap, maxPower, frames};
  // The power panel starts at 50 + 200 + 50 = 300, which makes the picture 300 + 200 + 45 = 545
  // high; the last 45 hold the frame label and the legend.
  const int height = power.top + kPanel + 45;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(kWidth) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                    std::to_string(kWidth) + " " + std::to_string(height) +
                    "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  out += "<title>" + Escape(title) + "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  out += "<text x=\"" + std::to_string(kLeft) + "\" y=\"24\" font-size=\"15\" font-weight=\"bold\">" + Escape(title) + "</text>\n";

  auto axes = [&](const Panel& p, const std::string& name) {
    const int right = kWidth - kRight;
    out += "<g class=\"axes\" stroke=\"#999\" fill=\"none\"><rect x=\"" + std::to_string(kLeft) + "\" y=\"" +
           std::to_string(p.top) + "\" width=\"" + std::to_string(right - kLeft) + "\" height=\"" + std::to_string(kPanel) +
           "\"/></g>\n";
    out += "<text x=\"8\" y=\"" + std::to_string(p.top + 12) + "\">" + std::to_string(p.maximum) + "</text>\n";
    out += "<text x=\"8\" y=\"" + std::to_string(p.top + kPanel) + "\">0</text>\n";
    out += "<text x=\"8\" y=\"" + std::to_string(p.top + kPanel / 2) + "\" font-weight=\"bold\">" + name + "</text>\n";
    out += "<text x=\"" + std::to_string(right - 120) + "\" y=\"" + std::to_string(p.top + kPanel + 16) +
           "\">logic frame " + std::to_string(frames) + "</text>\n";
  };
  axes(life, "life");
  axes(power, "power");

  auto series = [&](const Panel& p, const char* quantity, int side, auto value) {
    out += "<polyline id=\"" + std::string(kSide[side]) + "-" + quantity + "\" fill=\"none\" stroke=\"" + kColour[side] +
           "\" stroke-width=\"1.5\" points=\"";
    const Sample* last = nullptr;
    for (const Sample& s : samples_) {
      // Steps: a point where the value changes (and one just before it), the first and the last.
      const bool changes = last && value(s) != value(*last);
      if (changes && last->frame + 1 < s.frame) out += std::to_string(p.X(s.frame - 1)) + "," + std::to_string(p.Y(value(*last))) + " ";
      if (!last || changes || &s == &samples_.back()) out += std::to_string(p.X(s.frame)) + "," + std::to_string(p.Y(value(s))) + " ";
      last = &s;
    }
    // Every point ends in a space. Without samples there is none to remove, and pop_back would
    // take the opening quote of points instead.
    if (!samples_.empty()) out.pop_back();
    out += "\"/>\n";
  };
  for (int side = 0; side < 2; ++side) {
    series(life, "life", side, [side](const Sample& s) { return s.life[std::size_t(side)]; });
    series(power, "power", side, [side](const Sample& s) { return s.power[std::size_t(side)]; });
  }

  // Drawn after the lines so that the marks lie on top of them, at the life the role had left in
  // that frame.
  for (const Mark& m : marks_) {
    const std::string x = std::to_string(life.X(m.frame)), y = std::to_string(life.Y(m.life));
    const std::string about = " data-side=\"" + std::string(kSide[m.side]) + "\" data-frame=\"" + std::to_string(m.frame) + "\"";
    if (m.guard) {
      // A rect is placed by its corner, so 4 is taken off x and y to centre the 8-pixel square on
      // the point.
      out += "<rect class=\"guard\"" + about + " x=\"" + std::to_string(life.X(m.frame) - 4) + "\" y=\"" +
             std::to_string(life.Y(m.life) - 4) + "\" width=\"8\" height=\"8\" fill=\"none\" stroke=\"" + kColour[m.side] + "\"/>\n";
    } else {
      out += "<circle class=\"hit\"" + about + " cx=\"" + x + "\" cy=\"" + y + "\" r=\"3.5\" fill=\"" + kColour[m.side] + "\"/>\n";
    }
  }

  const int legend = height - 12;
  out += "<g class=\"legend\">";
  for (int side = 0; side < 2; ++side) {
    const int x = kLeft + side * 140;
    out += "<line x1=\"" + std::to_string(x) + "\" y1=\"" + std::to_string(legend - 4) + "\" x2=\"" + std::to_string(x + 20) +
           "\" y2=\"" + std::to_string(legend - 4) + "\" stroke=\"" + kColour[side] + "\" stroke-width=\"2\"/><text x=\"" +
           std::to_string(x + 26) + "\" y=\"" + std::to_string(legend) + "\">" + kSide[side] + "</text>";
  }
  out += "<circle cx=\"" + std::to_string(kLeft + 300) + "\" cy=\"" + std::to_string(legend - 4) +
         "\" r=\"3.5\" fill=\"#555\"/><text x=\"" + std::to_string(kLeft + 308) + "\" y=\"" + std::to_string(legend) +
         "\">hit taken</text><rect x=\"" + std::to_string(kLeft + 400) + "\" y=\"" + std::to_string(legend - 8) +
         "\" width=\"8\" height=\"8\" fill=\"none\" stroke=\"#555\"/><text x=\"" + std::to_string(kLeft + 412) + "\" y=\"" +
         std::to_string(legend) + "\">hit guarded</text></g>\n</svg>\n";
  return out;
}

}  // namespace tools
