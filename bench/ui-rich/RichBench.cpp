// Figures of the rich text and the atlas label: parsing 20 KB of markup (beside copying it),
// laying out 2,000 characters of mixed CJK and Latin with a real font's cached advances (beside
// measuring the same text once), the object count over 100 relayouts, and the cost and heap
// allocations of 1,000 reloads of a 6-digit atlas label.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "assets/LLoadBundle.h"
#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "bench/common/Timing.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/packs/Asset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FreeTypeFont.h"
#include "engine/ui/RectTransform.h"
#include "ui/rich/LLabelAtlas.h"
#include "ui/rich/LRichText.h"

using bench::BestSeconds;
using bench::Clock;
using bench::Seconds;

namespace {

// Counts the object itself and everything below it: a node with two childless children gives 3.
int CountObjects(const Engine::SceneObject& o) {
  int n = 1;
  for (int i = 0; i < o.ChildCount(); ++i) n += CountObjects(o.Child(i));
  return n;
}

}  // namespace

int main() {
  Engine::Log::SetConsole(false);
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.dataRoot = std::filesystem::temp_directory_path() / "fightcore-bench-ui-rich";
  Engine::Runtime runtime(std::move(options));
  auto font = Engine::UI::FreeTypeFont::DejaVuSans();
  // The default font has to be set before any text is laid out or measured, since the measuring
  // below reads Font::Default().
  if (font) {
    Engine::UI::Font::SetDefault(font);
  } else {
    std::fprintf(stderr, "bench-ui-rich: fonts-dejavu-core is missing; measuring with the fixed font\n");
  }
  Engine::SceneObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Engine::UI::Canvas>();

  // 20 KB of markup: text runs, styled labels, images and line breaks.
  std::string markup;
  // The size is tested before each round, so the markup ends at 20,480 bytes or slightly above.
  while (markup.size() < 20 * 1024) {
    markup += "Round one begins <lab txt=\"now fight\" color=#f80 size=24 isBold=true data=go/> and ";
    markup += "<img path=ui/icons/coin.png width=24 height=24/>\xe6\x88\x98\xe6\x96\x97\xe5\xbc\x80\xe5\xa7\x8b<newline />";
  }
  std::vector<Pax::RichElementPtr> records;
  // Clearing keeps the vector's capacity, so later rounds do not grow it again; releasing the
  // previous round's records is part of the time.
  const double parse = BestSeconds(20, [&] {
    records.clear();
    Pax::ParseRichMarkup(markup, {}, records, {});
  });
  std::string copy;
  // After the first round the string's capacity is reused, which leaves a bare memory copy as the
  // yardstick for the parser.
  const double copying = BestSeconds(20, [&] { copy = markup; });
  bench::Figure("ui.richtext_20kb_parse_us", parse * 1e6, "us");
  // The floor of 1e-9 s avoids a division by zero when the copy is too quick for the clock.
  bench::Figure("ui.richtext_20kb_parse_over_copy_ratio", parse / std::max(copying, 1e-9), "x");

  // 2,000 characters, half CJK, half Latin words.
  std::string text;
  int chars = 0;
  // A round adds 32 characters, so the loop ends after 63 rounds at 2,016 characters. They take
  // 4,032 bytes, because each CJK character is three bytes in UTF-8.
  while (chars < 2000) {
    text += "quick brown fox ";
    chars += 16;
    for (int i = 0; i < 16; ++i) text += "\xe6\x96\x87";  // U+6587
    chars += 16;
  }
  Engine::SceneObject& o = runtime.CreateObject("Rich");
  Engine::UI::RectOf(o).SetParent(&canvas, false);
  auto& rich = o.AddComponent<Pax::LRichText>();
  rich.maxLineWidth = 600;
  rich.insertElementText(text);
  rich.reloadData();  // objects made once; advances cached
  // Times the insertion of the text together with the relayout.
  const double layout = BestSeconds(20, [&] {
    rich.insertElementText(text);
    rich.reloadData();
  });
  const Engine::UI::Font& f = *Engine::UI::Font::Default();
  float sink = 0;
  // Measures the text as one line at size 20, with no wrapping or objects; the sum goes into sink
  // so the result is used.
  const double measure = BestSeconds(20, [&] { sink += f.LineWidth(text, 20, Engine::UI::FontStyle::Normal); });
  bench::Figure("ui.richtext_layout_2000_chars_us", layout * 1e6, "us");
  bench::Figure("ui.richtext_layout_over_measure_ratio", layout / std::max(measure, 1e-9), "x");

  // Taken after the timed relayouts, so a growth of 0 means 100 more of them leave no extra
  // objects behind.
  const int before = CountObjects(o);
  for (int i = 0; i < 100; ++i) {
    rich.insertElementText(text);
    rich.reloadData();
  }
  bench::Figure("ui.richtext_relayout_objects", CountObjects(o), "objects");
  bench::Figure("ui.richtext_relayout_objects_growth", CountObjects(o) - before, "objects");

  // An atlas of ten digits; the label shows six.
  Game::WidgetPackConfig::isDebug = true;
  // 20 by 30 pixels of four bytes, 2,400 in all; the ten sprites share this texture and the same
  // rectangle.
  std::vector<std::uint8_t> px(20 * 30 * 4, 255);
  auto tex = std::make_shared<Engine::Packs::Texture2D>("digits", 20, 30, px);
  std::vector<Engine::Packs::AssetPtr> digits;
  for (int d = 0; d < 10; ++d) {
    digits.push_back(std::make_shared<Engine::Packs::Sprite>("num_" + std::to_string(d), tex, Engine::Packs::Rect{0, 0, 20, 30}));
  }
  // Answers every request with the same ten sprites, whatever name or type is asked for.
  Game::WidgetPackConfig::BuiltIn = [&](std::string_view, Engine::Packs::AssetType) { return digits; };
  Engine::SceneObject& labelObject = runtime.CreateObject("Digits");
  Engine::UI::RectOf(labelObject).SetParent(&canvas, false);
  auto& label = labelObject.AddComponent<Pax::LLabelAtlas>();
  label.atlas = "ui/atlas/digits.png";
  label.prefix = "num_";
  label.text = "123456";
  // One reload before the counter opens keeps first-time set-up out of the figures.
  label.reload();
  bench::AllocScope allocations;
  auto start = Clock::now();
  for (int i = 0; i < 1000; ++i) {
    // The remainder lies between 0 and 899,999, so the number always has six digits: i = 1 gives
    // 107919, i = 200 gives 783800. The largest product, 7,911,081, fits an int.
    label.text = std::to_string(100000 + (i * 7919) % 900000);
    label.reload();
  }
  const double reloads = Seconds(Clock::now() - start);
  // Read before the figures are reported, so that reporting adds nothing to the count.
  const auto allocated = allocations.Count();
  bench::Figure("ui.atlas_label_reload_ns", reloads / 1000 * 1e9, "ns");
  bench::Figure("ui.atlas_label_reload_1000_allocations", static_cast<double>(allocated), "allocations");
  // Depends on sink so the measuring loop keeps an observable result.
  std::fprintf(stderr, "%s", sink < 0 ? "?" : "");
  return 0;
}
