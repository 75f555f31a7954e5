// ui-shot's exit codes and the picture it writes.
#include <png.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/common/tests/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using tools::testing::ExpectToolRuns;
using tools::testing::RunTool;
using tools::testing::ToolCase;

// A written picture's RGBA rows, from the top; empty when it cannot be read.
struct Png {
  unsigned width = 0, height = 0;
  std::vector<unsigned char> pixels;
  // The pixel at (x, y), y from the bottom as UI positions are.
  const unsigned char* At(int x, int y) const {
    return &pixels[(static_cast<std::size_t>(height - 1 - static_cast<unsigned>(y)) * width + static_cast<unsigned>(x)) * 4];
  }
};
Png ReadPng(const fs::path& file) {
  Png png;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return png;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return png;
  png.width = image.width;
  png.height = image.height;
  png.pixels = std::move(pixels);
  return png;
}

TEST(UiShotTool, WritesThePictureOfATemplate) {
  fs::path out = fs::temp_directory_path() / ("ui-shot-" + std::to_string(::getpid()) + ".png");
  auto run = RunTool("fc-ui-shot", FIGHTCORE_SOURCE_DIR "/data/ui/sample-panel.json --out " + out.string() + " --size 800x600");
  ASSERT_EQ(run.status, 0) << run.err;
  Png png = ReadPng(out);
  ASSERT_FALSE(png.pixels.empty());
  EXPECT_EQ(png.width, 800u);
  EXPECT_EQ(png.height, 600u);
  // The panel's colour at its corner area (the picture's centre is the panel's).
  const unsigned char* px = png.At(400 - 290, 300 + 170 - 1);
  EXPECT_EQ(px[0], 38);
  EXPECT_EQ(px[2], 77);
  fs::remove(out);
}

// The menu's 296x96 gold frame (4 wide) around the focused item: an item of the list, first
// scrolled into view (the list ends at screen y 170, its last item centred 50 above), or the OK
// button below the list, outside its mask.
TEST(UiShotTool, FocusShowsTheHighlightOnTheItem) {
  struct Case {
    const char* item;
    int x, y;  // the item's centre on the screen, y up
  };
  fs::path out = fs::temp_directory_path() / ("ui-shot-focus-" + std::to_string(::getpid()) + ".png");
  auto gold = [](const unsigned char* px) { return px[0] == 255 && px[1] == 204 && px[2] == 26; };
  for (const Case& c : {Case{"\"Item 6\"", 400, 220}, Case{"OK", 400, 110}}) {
    auto run = RunTool("fc-ui-shot", FIGHTCORE_SOURCE_DIR "/data/ui/focus-menu.json --size 800x600 --out " + out.string() +
                                         " --focus " + c.item);
    ASSERT_EQ(run.status, 0) << run.err;
    Png png = ReadPng(out);
    ASSERT_EQ(png.width, 800u);
    int frame = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) frame += gold(png.At(x, y)) ? 1 : 0;
    EXPECT_NEAR(frame, 296 * 96 - 288 * 88, 2 * 296) << c.item << ": one frame and nothing else";
    EXPECT_TRUE(gold(png.At(c.x, c.y + 46))) << c.item << ": the top bar";
    EXPECT_TRUE(gold(png.At(c.x, c.y - 46))) << c.item << ": the bottom bar";
    EXPECT_TRUE(gold(png.At(c.x - 146, c.y))) << c.item << ": the left bar";
    EXPECT_TRUE(gold(png.At(c.x + 146, c.y))) << c.item << ": the right bar";
    EXPECT_FALSE(gold(png.At(c.x, c.y))) << c.item << ": the item shows inside";
  }
  // Without --focus the template's highlight stays hidden.
  ASSERT_EQ(RunTool("fc-ui-shot", FIGHTCORE_SOURCE_DIR "/data/ui/focus-menu.json --size 800x600 --out " + out.string()).status, 0);
  Png plain = ReadPng(out);
  ASSERT_EQ(plain.width, 800u);
  EXPECT_FALSE(gold(plain.At(400, 220 + 46)));
  fs::remove(out);
}

TEST(UiShotTool, ExitCodes) {
  fs::path bad = fs::temp_directory_path() / ("ui-shot-bad-" + std::to_string(::getpid()) + ".json");
  std::ofstream(bad) << R"({"components": [{"type": "Sprocket"}]})";
  fs::path scroll = fs::temp_directory_path() / ("ui-shot-scroll-" + std::to_string(::getpid()) + ".json");
  std::ofstream(scroll) << R"({"name": "L", "components": [{"type": "ScrollRect", "content": "Missing"}]})";
  const ToolCase cases[] = {
      {"--help", 0, "", ""},
      {"", 2, "", "TEMPLATE is required"},
      {FIGHTCORE_SOURCE_DIR "/data/ui/sample-panel.json", 2, "", "--out is required"},
      {FIGHTCORE_SOURCE_DIR "/data/ui/sample-panel.json --out /tmp/x.png --size 0x5", 2, "", "bad --size"},
      {"/nonexistent.json --out /tmp/x.png", 2, "", "cannot read"},
      {bad.string() + " --out /tmp/x.png", 2, "", "unknown component type \"Sprocket\""},
      {FIGHTCORE_SOURCE_DIR "/data/ui/sample-panel.json --out /nonexistent/dir/x.png", 2, "", "cannot write"},
      {FIGHTCORE_SOURCE_DIR "/data/ui/focus-menu.json --out /tmp/x.png --focus Nothing", 2, "", "no object named \"Nothing\""},
      {FIGHTCORE_SOURCE_DIR "/data/ui/focus-menu.json --out /tmp/x.png --focus Title", 2, "", "\"Title\" is not focusable"},
      {FIGHTCORE_SOURCE_DIR "/data/ui/focus-menu.json --out /tmp/x.png --focus OK --highlight Frame", 2, "",
       "no highlight object named \"Frame\""},
      {FIGHTCORE_SOURCE_DIR "/data/ui/focus-menu.json --out /tmp/x.png --highlight Top", 2, "", "--highlight requires --focus"},
      {scroll.string() + " --out /tmp/x.png", 2, "", "scroll view \"L\": no content \"Missing\" below it"},
  };
  for (const ToolCase& c : cases) {
    auto run = RunTool("fc-ui-shot", c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args << "\n" << run.err;
  }
  fs::remove(bad);
  fs::remove(scroll);
}

}  // namespace
