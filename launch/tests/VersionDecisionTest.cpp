// The version decisions, from one table of (answer, local state) -> decision.
#include <gtest/gtest.h>

#include "launch/VersionDecision.h"

namespace {

using Launch::DecideVersion;
using Launch::SettleLocalVersion;

// Runs the version decisions on plain text, with no server or files. SettleLocalVersion picks the
// starting version from two file texts, and DecideVersion sets a server answer against such a
// version and the app's own. Both carry on past a version they cannot read, counting it as "1" and
// recording it. Versions compare as numbers: "10" against "12" gives "12", while "99999999999" is
// all digits but too large for a 32-bit integer and is treated like "abc".
TEST(LocalVersion, TheLargerOfBuiltInAndPersistentAndOneWhenNeither) {
  // An empty text stands for a missing file and is not recorded; corrupt is the number of texts
  // that were present but unreadable.
  struct Case {
    const char *builtIn, *persistent, *version;
    std::size_t corrupt;
  } cases[] = {
      {"", "", "1", 0},        // no file anywhere
      {"15", "12", "15", 0},   // a newer app ships a newer version
      {"10", "12", "12", 0},   // downloaded packs are newer
      {"10", "", "10", 0},     // first start
      {" 57\n", "", "57", 0},  // white space around the text
      {"abc", "", "1", 1},     // a corrupt built-in copy counts as missing and is recorded
      {"10", "x9", "10", 1},   // a corrupt persistent copy does not strand the start
      {"99999999999", "", "1", 1},
  };
  for (const auto& c : cases) {
    const auto v = SettleLocalVersion(c.builtIn, c.persistent);
    EXPECT_EQ(v.version, c.version) << c.builtIn << " / " << c.persistent;
    EXPECT_EQ(v.corrupt.size(), c.corrupt) << c.builtIn << " / " << c.persistent;
  }
}

// Rows differ in a key or two, so a failing name points at one rule. With app 30 and packs 57,
// resVersion 58 means update, but gameVersion 31 beside it means download instead. An operators'
// device updates even at an equal 57. enterGameVersion 35 above app 31 stops the update, yet the
// download stays because gameVersion 40 is higher still; with 31 above gameVersion 30 nothing is
// left on.
TEST(VersionDecision, FromTheServersAnswer) {
  // answered is false when the text is not a JSON object, even for valid JSON such as 0. target
  // stays at the local 57 unless the answer brings a resVersion, and a refused answer still
  // reports its 58.
  struct Case {
    const char* name;
    const char* answer;
    int app;
    bool answered, download, update, gm, refused;
    const char* target;
    const char* address;  // "" when none is set
  } cases[] = {
      {"no answer", "0", 30, false, false, false, false, false, "57", ""},
      {"not an object", "[1,2]", 30, false, false, false, false, false, "57", ""},
      {"garbage", "<html>", 30, false, false, false, false, false, "57", ""},
      {"same version", R"({"resVersion":"57","resUrl":"http://r"})", 30, true, false, false, false, false, "57",
       "http://r/pkg/57/"},
      {"newer packs", R"({"resVersion":58,"resUrl":"http://r"})", 30, true, false, true, false, false, "58",
       "http://r/pkg/58/"},
      {"empty keys do not count", R"({"resVersion":"","gameVersion":"","resUrl":""})", 30, true, false, false, false,
       false, "57", ""},
      {"newer app wins over newer packs", R"({"resVersion":"58","gameVersion":"31"})", 30, true, true, false, false,
       false, "58", ""},
      {"operators' device updates from GM", R"({"resVersion":"57","isGM":true,"resUrl":"http://r"})", 30, true, false,
       true, true, false, "57", "http://r/pkg/GM/"},
      {"operators' own folder", R"({"isGM":"true","resUrl":"http://r","gmResUrl":"http://g"})", 30, true, false, true,
       true, false, "57", "http://g/"},
      {"isGM as a number", R"({"isGM":1})", 30, true, false, true, true, false, "57", ""},
      {"isGM false", R"({"isGM":"false","resVersion":"57"})", 30, true, false, false, false, false, "57", ""},
      {"white list below gameVersion still downloads", R"({"gameVersion":"32","isGM":true,"whiteListGameVersion":"30"})",
       30, true, true, false, true, false, "57", ""},
      {"white list above the app", R"({"isGM":true,"whiteListGameVersion":"31"})", 30, true, true, false, true, false,
       "57", ""},
      {"E > G >= A switches all off", R"({"resVersion":"58","gameVersion":"30","enterGameVersion":"31"})", 30, true,
       false, false, false, false, "58", ""},
      {"E > A stops the update only", R"({"resVersion":"58","gameVersion":"40","enterGameVersion":"35"})", 31, true,
       true, false, false, false, "58", ""},
      {"E not above A keeps the update", R"({"resVersion":"58","enterGameVersion":"30"})", 30, true, false, true, false,
       false, "58", ""},
      // A refusal stops the answer there: no address, and neither an update nor a download.
      {"refused", R"({"resVersion":"58","gameVersion":"31","errMsg":"ip_limit","resUrl":"http://r"})", 30, true, false,
       false, false, true, "58", ""},
      {"errMsg of any value refuses", R"({"errMsg":null})", 30, true, false, false, false, true, "57", ""},
      {"errMsg on an operators' device is not read", R"({"isGM":true,"errMsg":"x","resUrl":"http://r"})", 30, true,
       false, true, true, false, "57", "http://r/pkg/GM/"},
      // A version that is not an integer counts as "1": no update, no download, recorded.
      {"corrupt versions", R"({"resVersion":"5x","gameVersion":"abc"})", 30, true, false, false, false, false, "5x", ""},
  };
  const Launch::VersionQueryState local{"57", 0, "pkg"};
  for (const auto& c : cases) {
    auto state = local;
    state.appVersion = c.app;
    const auto d = DecideVersion(c.answer, state);
    EXPECT_EQ(d.answered, c.answered) << c.name;
    EXPECT_EQ(d.needDownloadGame, c.download) << c.name;
    EXPECT_EQ(d.needUpdateGame, c.update) << c.name;
    EXPECT_EQ(d.isGM, c.gm) << c.name;
    EXPECT_EQ(d.isIpLimit, c.refused) << c.name;
    EXPECT_EQ(d.serverResVersion, c.target) << c.name;
    // An address that was never set and an empty one look the same here.
    EXPECT_EQ(d.resourceAddr.value_or(""), c.address) << c.name;
  }
}

// Unreadable versions are recorded by key name in the order they are read, and the vector
// comparison checks that order. They do not stop the answer: errMsg is still picked up after both.
TEST(VersionDecision, RecordsWhatItCouldNotRead) {
  const auto d = DecideVersion(R"({"resVersion":"5x","gameVersion":"abc","errMsg":"k","gameDownloadUrl":"u"})",
                               {"57", 30, "pkg"});
  EXPECT_EQ(d.corrupt, (std::vector<std::string>{"resVersion", "gameVersion"}));
  EXPECT_EQ(d.errMsg, "k");
  EXPECT_FALSE(d.appAddr);  // read only after the refusal check
  // The same address key without errMsg is now read, and a version sent as the number 30 comes out
  // as the text "30".
  const auto ok = DecideVersion(R"({"gameDownloadUrl":"https://store/app","gameVersion":30})", {"57", 30, "pkg"});
  EXPECT_EQ(ok.appAddr, "https://store/app");
  EXPECT_EQ(ok.serverClientVersion, "30");
  EXPECT_TRUE(ok.corrupt.empty());
}

}  // namespace
