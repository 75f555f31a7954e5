/*
 * Drives BattleCheck directly, without a socket, against a records folder built afresh for each
 * test. The folder holds one good record in a subfolder and a set of entries that have to be
 * refused, from links leading outside to a pipe and an oversized file. Post and Get wrap a body or
 * a path into a request, and the tests compare the answer text.
 */
#include "net/check/BattleCheck.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "battle/data/BattleDataSetup.h"
#include "battle/base/Fps.h"
#include "engine/files/Files.h"
#include "engine/tests/TempFolder.h"

namespace NetCheckTests {
namespace {

using Networks::BattleCheck;
using Networks::CheckRequest;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace Files = Engine::Files;

const std::filesystem::path kSample = std::filesystem::path(FIGHTCORE_SOURCE_DIR) / "data/sample";

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

class BattleCheckTest : public ::testing::Test {
 protected:
  // Replays need the battle's tables, which are loaded once for the whole suite.
  static void SetUpTestSuite() { Game::LoadServerBattleData(kSample); }
  BattleCheckTest() : check_(dir_ / "records") {
    Files::MakeFolder(dir_ / "records/sub");
    Files::Copy(kSample / "records/fireball.json", dir_ / "records/sub/fireball.json");
    // A valid record, so that reading it by mistake would show up as code 0 and not as some parse
    // error.
    Files::WriteText(dir_ / "secret.json", Files::ReadText(kSample / "records/fireball.json"));
    std::filesystem::create_symlink(dir_ / "secret.json", dir_ / "records/link.json");
    std::filesystem::create_symlink(dir_.path(), dir_ / "records/up");
    ::mkfifo((dir_ / "records/fifo").c_str(), 0600);
    Files::WriteText(dir_ / "records/huge", "");
    // One byte above the limit, the smallest size that has to be refused.
    std::filesystem::resize_file(dir_ / "records/huge", BattleCheck::kMaxRecordBytes + 1);  // sparse
    // The length 18 is needed because the text starts with a zero byte: without it the string
    // would end there and be empty.
    Files::WriteText(dir_ / "records/garbage", std::string("\x00\xff{[\"battleRounds\"", 18));
    Files::WriteText(dir_ / "records/norounds.json", R"({"battleRounds": []})");
  }
  std::string Post(const std::string& body) const { return check_.Answer({"POST", std::nullopt, body}); }
  std::string Get(std::optional<std::string> path) const { return check_.Answer({"GET", std::move(path), ""}); }

  // Declared before check_, whose initializer already uses the folder's path.
  EngineTests::TempFolder dir_;
  BattleCheck check_;
};

TEST_F(BattleCheckTest, NoRecordNamed) {
  const std::string none = R"({"code":1,"errMsg":"Param filePath is null"})";
  EXPECT_EQ(Get(""), none);
  EXPECT_EQ(Get(std::nullopt), none);
  // Both places name a good record here, yet the method alone decides that none is named.
  EXPECT_EQ(check_.Answer({"PUT", "sub/fireball.json", R"({"filePath":"sub/fireball.json"})"}), none);
  EXPECT_EQ(check_.Answer({"DELETE", "sub/fireball.json", ""}), none);
  for (const char* body : {"", "not json", "[\"filePath\"]", R"({"filePath": 7})", R"({"filePath": ""})", R"({"path": "x"})",
                           R"({"filePath": null})"}) {
    EXPECT_EQ(Post(body), none) << body;
  }
}

TEST_F(BattleCheckTest, ReplaysTheRecordAndKeepsItAsTheCurrentOne) {
  std::string expected = Trimmed(Files::ReadText(kSample / "records/fireball.result"));
  EXPECT_EQ(Post(R"({"filePath": "sub/fireball.json"})"), R"({"code":0,"checkResult":)" + expected + "}");
  EXPECT_EQ(Game::Fps::recordData, Files::ReadText(kSample / "records/fireball.json"));
  // The leading "./" stays inside the folder and reaches the same record as the POST.
  EXPECT_EQ(Get("./sub/fireball.json"), R"({"code":0,"checkResult":)" + expected + "}");
}

TEST_F(BattleCheckTest, RefusesWhatItMustNotReadWithAReason) {
  struct Case {
    std::string path, reason;
  } cases[] = {
      {"missing.json", (dir_ / "records/missing.json").string()},
      {"../secret.json", "\\\"../secret.json\\\" refused"},
      {(dir_ / "secret.json").string(), "absolute"},
      {"link.json", "leaves its folder"},
      {"up/secret.json", "leaves its folder"},
      {"fifo", "not a regular file"},
      {"sub", "folder"},
      {"huge", "larger than"},
      {"garbage", "malformed JSON"},
      {"norounds.json", "battle round"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string answer = Get(c.path);
    EXPECT_THAT(answer, StartsWith(R"({"code":1,"errMsg":")"));
    // The message sits inside JSON, so a quote in it arrives as backslash and quote; the reasons
    // above are spelled that way.
    EXPECT_THAT(answer, HasSubstr(c.reason));
  }
}

}  // namespace
}  // namespace NetCheckTests
