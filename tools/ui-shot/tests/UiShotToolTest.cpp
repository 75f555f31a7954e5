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

TEST(UiShotTool, WritesThePictureOfATemplate) {
  fs::path out = fs::temp_directory_path() / ("ui-shot-" + std::to_string(::getpid()) + ".png");
  auto run = RunTool("fc-ui-shot", FIGHTCORE_SOURCE_DIR "/data/ui/sample-panel.json --out " + out.string() + " --size 800x600");
  ASSERT_EQ(run.status, 0) << run.err;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, out.c_str()));
  EXPECT_EQ(image.width, 800u);
  EXPECT_EQ(image.height, 600u);
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  // The panel's colour at its corner area (the picture's centre is the panel's).
  const unsigned char* px = &pixels[(static_cast<std::size_t>(300 - 170) * 800 + 400 - 290) * 4];
  EXPECT_EQ(px[0], 38);
  EXPECT_EQ(px[2], 77);
  fs::remove(out);
}

TEST(UiShotTool, ExitCodes) {
  fs::path bad = fs::temp_directory_path() / ("ui-shot-bad-" + std::to_string(::getpid()) + ".json");
  std::ofstream(bad) << R"({"components": [{"type": "Sprocket"}]})";
  const ToolCase cases[] = {
      {"--help", 0, "", ""},
      {"", 2, "", "TEMPLATE is required"},
      {FIGHTCORE_SOURCE_DIR "/data/ui/sample-panel.json", 2, "", "--out is required"},
      {FIGHTCORE_SOURCE_DIR "/data/ui/sample-panel.json --out /tmp/x.png --size 0x5", 2, "", "bad --size"},
      {"/nonexistent.json --out /tmp/x.png", 2, "", "cannot read"},
      {bad.string() + " --out /tmp/x.png", 2, "", "unknown component type \"Sprocket\""},
      {FIGHTCORE_SOURCE_DIR "/data/ui/sample-panel.json --out /nonexistent/dir/x.png", 2, "", "cannot write"},
  };
  for (const ToolCase& c : cases) {
    auto run = RunTool("fc-ui-shot", c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args << "\n" << run.err;
  }
  fs::remove(bad);
}

}  // namespace
