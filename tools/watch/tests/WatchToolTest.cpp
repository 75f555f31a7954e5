// fc-watch from the outside: a GIF that giflib reads back frame by frame, and exit code 2 with the
// reason for what it cannot do.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/common/tests/ToolRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kRecords = FIGHTCORE_SOURCE_DIR "/data/sample/records/";

TEST(WatchTool, WritesAnAnimatedGifOfTheBattleWithTheResultAtTheEnd) {
  // The process id keeps parallel runs from writing the same file.
  fs::path gif = fs::temp_directory_path() / ("fc-watch-" + std::to_string(::getpid()) + ".gif");
  tools::testing::ToolRun run =
      tools::testing::RunTool("fc-watch", kRecords + "knockout.json --every 5 --size 320x180 --out " + gif.string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("pictures"), std::string::npos);
  EXPECT_NE(run.out.find(tools::testing::ReadFile(kRecords + "knockout.result")), std::string::npos);

  int error = 0;
  GifFileType* file = DGifOpenFileName(gif.c_str(), &error);
  ASSERT_NE(file, nullptr);
  // DGifSlurp decodes the pictures into SavedImages, which the counts below index, so a failure
  // has to stop the test here.
  ASSERT_EQ(DGifSlurp(file), GIF_OK);
  EXPECT_EQ(file->SWidth, 320);
  EXPECT_EQ(file->SHeight, 180);
  ASSERT_GT(file->ImageCount, 3);
  // The first picture shows the two fighters' boxes (red and blue); the last one the result.
  auto count = [&](int image, int colour) {
    const SavedImage& s = file->SavedImages[image];
    int n = 0;
    // RasterBits holds palette indices, not colours: 3, 4 and 13 are kRed, kBlue and kBlack in
    // main.cpp.
    for (int i = 0; i < s.ImageDesc.Width * s.ImageDesc.Height; ++i) n += s.RasterBits[i] == colour;
    return n;
  };
  EXPECT_GT(count(0, 3), 20);
  EXPECT_GT(count(0, 4), 20);
  // Draw uses kBlack only for the result's panel, so this index marks the closing picture.
  EXPECT_GT(count(file->ImageCount - 1, 13), 200) << "the result's panel";
  GraphicsControlBlock control;
  DGifSavedExtensionToGCB(file, 0, &control);
  // 5 * 100 / 60 = 8.33 hundredths of a second, rounded to 8.
  EXPECT_EQ(control.DelayTime, 8) << "5 logic frames at 60 a second";
  DGifCloseFile(file, &error);
  fs::remove(gif);
}

TEST(WatchTool, ExitCodes) {
  const std::string ko = kRecords + "knockout.json";
  // The cases fail at different stages: options in the parser or in main's own --size check, then
  // the record, the data folder and the output file, in that order. --every 0 breaks the parser's
  // range, while 10x10 splits into two numbers that are below 64 and 48.
  const tools::testing::ToolCase cases[] = {
      {"", 2, "", "RECORD is required"},
      {ko + " --every 0", 2, "", "--every: Value 0 not in range 1 to 4200"},
      {ko + " --every", 2, "", "--every: 1 required"},
      {ko + " --size 10x10", 2, "", "--size needs WxH"},
      {ko + " --size 320", 2, "", "--size needs WxH"},
      {ko + " --frobnicate", 2, "", "not expected: --frobnicate"},
      {kRecords + "no_such.json", 2, "", "cannot read"},
      {ko + " --out /nonexistent-folder/x.gif", 2, "", "cannot write /nonexistent-folder/x.gif"},
      {ko + " --data /nonexistent-folder", 2, "", "data /nonexistent-folder"},
  };
  tools::testing::ExpectToolRuns("fc-watch", cases);
  // --help ends the run with 0 even though RECORD is missing.
  EXPECT_EQ(tools::testing::RunTool("fc-watch", "--help").status, 0);
}

}  // namespace
