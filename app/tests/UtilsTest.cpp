// The script utilities and the widget-library utilities: the shared rules tested once under both
// names; AES against openssl enc, the time helpers against python3's zoneinfo, PNG writes against
// ImageMagick's compare.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/AppHooks.h"
#include "app/hash/HashHelper.h"
#include "app/tests/AppTest.h"
#include "app/utils/LUtil.h"
#include "app/utils/Crypto.h"
#include "app/utils/NumberParse.h"
#include "app/utils/QVUtils.h"
#include "engine/present/Animator.h"
#include "engine/present/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/web/WebRequest.h"

namespace {

using App::QVUtils;
using AppTests::Quote;
using AppTests::RunCommand;

// Checks the utilities that scripts and widgets call, along with the date patterns beneath them.
// The typed suite runs each shared rule once for QVUtils and once for LUtil, so the two names
// cannot drift apart unnoticed; the other tests cover what is mostly reached through QVUtils.
// Expected values for encryption, time zones and images come from openssl, python3 and
// ImageMagick, which must be installed. Hooks and the TZ variable belong to the whole process, so
// the tests that change them put them back.
template <class Utils>
class SharedUtils : public AppTests::AppTest {};
using BothNames = ::testing::Types<App::QVUtils, App::LUtil>;
TYPED_TEST_SUITE(SharedUtils, BothNames);

TYPED_TEST(SharedUtils, ColoursTimesTextsFromOneTable) {
  using U = TypeParam;
  struct ColorCase {
    const char* text;
    int r, g, b;
  };
  // Each # is dropped, and so is a letter such as z: "#00zz80ff" is left as 0080ff. Three digits
  // are doubled one by one, so abc becomes aabbcc. When neither three nor six characters remain,
  // the colour is white.
  for (const ColorCase& c : {ColorCase{"#FFF", 255, 255, 255}, {"ffffff", 255, 255, 255}, {"#abc", 0xaa, 0xbb, 0xcc},
                             {"aabbcc", 0xaa, 0xbb, 0xcc}, {"##fa0", 0xff, 0xaa, 0x00}, {"#00zz80ff", 0x00, 0x80, 0xff},
                             {"12345", 255, 255, 255}, {"abcd", 255, 255, 255}, {"", 255, 255, 255}}) {
    App::Color color = U::StringToColor(c.text);
    EXPECT_EQ(color, (App::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1})) << c.text;
  }
  // A space or a minus sign is not dropped. Six characters remain, are read in pairs, and a pair
  // such as " 4" or "-1" fails to parse instead of falling back to white.
  EXPECT_THROW(U::StringToColor("#12 456"), App::ParseError);
  EXPECT_THROW(U::StringToColor("-12456"), App::ParseError);

  U utils;
  // 3725 is 1 hour, 2 minutes and 5 seconds. Hours do not wrap into days: 360000 seconds show as
  // 100.
  for (auto [seconds, text] : {std::pair{3725, "01:02:05"}, {59, "00:00:59"}, {360000, "100:00:00"}, {0, "00:00:00"}})
    EXPECT_EQ(utils.GetSecondString(seconds), text);

  // The digits after the source's colon are left out while the colon stays; an empty source gets a
  // placeholder text.
  EXPECT_EQ(U::FormatException("boom", "chunk:12"), "boom\nLua (at chunk:)");
  EXPECT_EQ(U::FormatException("boom", ""), "boom\nLua (at <no source>)");
  EXPECT_EQ(U::ints(7), std::vector<int>{7});

  // UTC now, rounded: seconds and milliseconds agree.
  std::int64_t s = U::GetTimeStamp(true), ms = U::GetTimeStamp(false);
  // The two stamps come from separate clock reads and are rounded, so they may differ slightly.
  EXPECT_NEAR(static_cast<double>(ms) / 1000, static_cast<double>(s), 2);
  EXPECT_GT(s, 1700000000);

  // Date kinds: no zone conversion.
  App::DateTime utc = App::DateTime::FromParts(2020, 1, 2, 3, 4, 5, App::DateTimeKind::Utc);
  App::DateTime local = App::DateTime::FromParts(2020, 1, 2, 3, 4, 5, App::DateTimeKind::Local);
  EXPECT_EQ(U::DateTimeToUnixTimestamp(utc), 1577934245);
  // The same clock time gives the same stamp whether it is marked local or UTC.
  EXPECT_EQ(U::DateTimeToUnixTimestamp(local), 1577934245);
  // The first argument lends its kind to the result, so a local date comes back as local and a UTC
  // one as UTC.
  EXPECT_EQ(U::UnixTimestampToDateTime(local, 1577934245), local);
  EXPECT_EQ(U::UnixTimestampToDateTime(utc, 0).kind, App::DateTimeKind::Utc);

  // The platform questions follow the runtime's setting, not the machine the test runs on. The
  // this-> is required because runtime_ sits in a base class of a template.
  this->runtime_.application().SetPlatform(Engine::Platform::Android);
  EXPECT_TRUE(U::Android());
  EXPECT_FALSE(U::Windows() || U::OSX() || U::iPhone());
}

TYPED_TEST(SharedUtils, AesMatchesOpenssl) {
  using U = TypeParam;
  AppTests::TempFolder folder;
  // 74 bytes, so padding fills up the fifth block and the cipher text is 80 bytes long.
  std::string plain = "The quick brown fox jumps over the lazy dog, twice over to pass one block.";
  // A key and IV that are too short, a pair that is too long, and a pair whose characters take
  // several bytes each.
  const std::pair<std::string, std::string> keys[] = {
      {"short key", "iv"},
      {"a key of forty characters, longer than 32", "an iv of more than sixteen"},
      {"\xE4\xB8\xAD\xE6\x96\x87key", "\xE4\xB8\xAD"},  // padded by characters, cut by bytes
  };
  for (const auto& [key, iv] : keys) {
    std::vector<std::uint8_t> data(plain.begin(), plain.end());
    auto cipher = U::AESEncrypt(data, key, iv);
    ASSERT_TRUE(cipher);
    AppTests::WriteFile(folder / "plain", plain);
    // openssl gets the key and IV as PaddedKey makes them, 32 and 16 bytes, so AESEncrypt must
    // arrive at the same bytes. od and tr turn the output into one run of hex digits that compares
    // directly with ToHex.
    std::string want = RunCommand("openssl enc -aes-256-cbc -K " + App::HashHelper::ToHex(App::Crypto::PaddedKey(key, 32)) + " -iv " +
                                  App::HashHelper::ToHex(App::Crypto::PaddedKey(iv, 16)) + " -in " + Quote((folder / "plain").string()) +
                                  " | od -An -tx1 -v | tr -d ' \\n'");
    EXPECT_EQ(App::HashHelper::ToHex(*cipher), want) << key;
    auto back = U::AESDecrypt(*cipher, key, iv);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), plain);
  }
  // Only the first 32 bytes of the key count; a wrong key or a damaged tail gives nothing.
  std::vector<std::uint8_t> data(plain.begin(), plain.end());
  // Both keys start with the same 32 bytes, and what follows them must make no difference to
  // decryption.
  auto cipher = *U::AESEncrypt(data, std::string(32, 'k') + "tail one", "iv");
  EXPECT_TRUE(U::AESDecrypt(cipher, std::string(32, 'k') + "another tail", "iv"));
  // The cipher text carries no checksum, so a wrong key shows in the padding of the last block.
  // The inputs are fixed, which makes the outcome the same on each run.
  EXPECT_FALSE(U::AESDecrypt(cipher, "wrong", "iv"));
  // 79 bytes are left, which is not a whole number of 16-byte blocks.
  cipher.pop_back();
  EXPECT_FALSE(U::AESDecrypt(cipher, std::string(32, 'k'), "iv"));
  EXPECT_EQ(U::AESEncrypt({}, "k", "iv")->size(), 16u);  // padding alone
}

TEST(QVUtils, LargeAesBuffersMatchOpenssl) {
  AppTests::TempFolder folder;
  std::vector<std::uint8_t> data(9u << 20);  // past the size that asks for large pages
  // The product is taken before the shift, so each byte comes from the middle bits of a spread-out
  // number. With such a fill, a piece that is repeated or out of place changes the digest.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
  AppTests::WriteFile(folder / "plain", std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  auto cipher = QVUtils::AESEncrypt(data, "large", "iv");
  ASSERT_TRUE(cipher);
  // The 9 MiB result is compared by digest, which avoids carrying it through the pipe as hex text.
  std::string want = RunCommand("openssl enc -aes-256-cbc -K " + App::HashHelper::ToHex(App::Crypto::PaddedKey("large", 32)) +
                                " -iv " + App::HashHelper::ToHex(App::Crypto::PaddedKey("iv", 16)) + " -in " +
                                Quote((folder / "plain").string()) + " | md5sum");
  // md5sum prints a file name after the 32 digits, so only the digits are kept.
  EXPECT_EQ(App::HashHelper::GetFileMD5(*cipher), want.substr(0, 32));
  EXPECT_EQ(QVUtils::AESDecrypt(*cipher, "large", "iv"), data);
}

TEST(QVUtils, VersionNumbers) {
  // Each part counts ten times the one after it, and a part above 9 carries over: 1.0.10 is 100 +
  // 0 + 10, and 1.10.0 is 100 + 100 + 0, equal to 2.0.0. The size also depends on the number of
  // parts, as 2.0 gives 20 but 1.2.3 gives 123.
  for (auto [text, number] : {std::pair{"3", 3.0}, {"1.0.10", 110.0}, {"1.2.3", 123.0}, {"2.0", 20.0}, {"1.10.0", 200.0},
                              {"2.0.0", 200.0}})
    EXPECT_EQ(QVUtils::GetVerNum(text), number) << text;
  // A part that is not a number, or an empty text, throws; it does not count as 0.
  EXPECT_THROW(QVUtils::GetVerNum("1.x.0"), App::ParseError);
  EXPECT_THROW(QVUtils::GetVerNum(""), App::ParseError);
}

TEST(QVUtils, TextHelpers) {
  // Eleven digits with an optional 0 in front. The prefix matters as well as the length: 166 is
  // accepted and 144 is not.
  for (auto [text, phone] : {std::pair{"13812345678", true}, {"013812345678", true}, {"16612345678", true},
                             {"14412345678", false}, {"1381234567", false}, {"138123456789", false},
                             {"1381234567\xEF\xBC\x98", false}})  // a full-width digit is no digit here
    EXPECT_EQ(QVUtils::IsPhoneNumber(text), phone) << text;
  // The four-byte emoji goes and the three-byte Chinese character stays. The literal is split
  // before b because b is a hex digit and would be read as part of the escape.
  EXPECT_EQ(QVUtils::ReplaceEmoji("a\xF0\x9F\x98\x80" "b\xE4\xB8\xAD"), "ab\xE4\xB8\xAD");
  // Braces and capitals are accepted, and so is the form without hyphens; the result has hyphens
  // and lower-case letters in each case.
  EXPECT_EQ(QVUtils::ParseGuid("{0F8FAD5B-D9CB-469F-A165-70867728950E}"), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(QVUtils::ParseGuid("0f8fad5bd9cb469fa16570867728950e"), "0f8fad5b-d9cb-469f-a165-70867728950e");
  // One digit short here, a wrong letter below: malformed text gives the zero GUID and no
  // exception, so a caller has to compare the result.
  EXPECT_EQ(QVUtils::ParseGuid("0f8fad5b-d9cb-469f-a165-70867728950"), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(QVUtils::ParseGuid("zf8fad5bd9cb469fa16570867728950e"), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(QVUtils::Translation("x"), "x");
}

TEST(QVUtils, XorRestoresAndRefusesAnEmptyKey) {
  std::vector<std::uint8_t> data = {1, 2, 3, 4, 5}, keys = {0xAA, 0x55};
  std::vector<std::uint8_t> original = data;
  // The work is done in place and the same vector is returned, so the caller's plain bytes are
  // overwritten.
  EXPECT_EQ(&QVUtils::XOREncrypt(data, keys), &data);
  // The key starts over when it runs out: five bytes under a two-byte key use AA, 55, AA, 55, AA.
  EXPECT_EQ(data, (std::vector<std::uint8_t>{1 ^ 0xAA, 2 ^ 0x55, 3 ^ 0xAA, 4 ^ 0x55, 5 ^ 0xAA}));
  // XOR undoes itself, so a second pass with the same key, started from its first byte, restores
  // the data.
  QVUtils::XOREncrypt1(data, keys);
  EXPECT_EQ(data, original);
  // There is no key byte to repeat, so this throws. Empty data is accepted even with an empty key,
  // as there is nothing to change.
  EXPECT_THROW(QVUtils::XOREncrypt(data, {}), std::invalid_argument);
  std::vector<std::uint8_t> empty;
  EXPECT_TRUE(QVUtils::XOREncrypt(empty, {}).empty());
}

TEST(QVUtils, NativeBuffersOnlyByIssuedHandle) {
  // The handle is looked up among the issued buffers, so a count past the 3 bytes, a number that
  // was not issued and a released handle all throw before anything is copied.
  std::uintptr_t handle = App::NativeBuffers::Issue({1, 2, 3});
  EXPECT_EQ(QVUtils::CopyDataFromIntptr(handle, 2), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_THROW(QVUtils::CopyDataFromIntptr(handle, 4), std::invalid_argument);
  EXPECT_THROW(QVUtils::CopyDataFromIntptr(handle + 1, 1), std::invalid_argument);
  App::NativeBuffers::Release(handle);
  EXPECT_THROW(QVUtils::CopyDataFromIntptr(handle, 1), std::invalid_argument);
}

// The time stamp helpers in several zones, against python3's zoneinfo.
class TimeZoneTest : public ::testing::Test {
 protected:
  // TZ belongs to the process, so later tests would run in the last zone used here. A variable
  // that was not set is removed again, since an empty TZ has a meaning of its own.
  ~TimeZoneTest() override {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    App::UtilityCore::ResetStartForTests();
  }
  // The order matters: tzset() makes the C library read the new TZ, and the stored start of local
  // time is dropped so that it is worked out in the new zone.
  void UseZone(const std::string& zone) {
    setenv("TZ", zone.c_str(), 1);
    tzset();
    App::UtilityCore::ResetStartForTests();
  }
  // Copied into a string before any test runs, because the pointer from getenv() may stop being
  // valid once setenv() changes the variable.
  std::optional<std::string> saved_ = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

TEST_F(TimeZoneTest, NormalizedTimestampsMatchZoneinfo) {
  // The Python script below repeats these six numbers, so both lists must change together. They
  // include the last second of a minute and of a day, a winter and a summer date, and a day before
  // the epoch.
  const std::int64_t stamps[] = {0, 59, 86399, 1577934245, 1720000000, -86400};
  // Offsets to the east and west, and Kolkata's, which is not a whole number of hours.
  for (const char* zone : {"UTC", "Asia/Shanghai", "America/New_York", "Asia/Kolkata"}) {
    UseZone(zone);
    std::string ours;
    for (std::int64_t stamp : stamps) {
      ours += QVUtils::NormalizeTimpstamp(stamp, "yyyy-MM-dd HH:mm:ss") + "|" + App::LUtil::NormalizeTimpstamp0(stamp) + "\n";
    }
    // The local clock at the epoch, plus the seconds (no daylight-saving step after 1970).
    std::string script =
        "import datetime,zoneinfo\n"
        "z=zoneinfo.ZoneInfo('" + std::string(zone) + "')\n"
        "start=datetime.datetime(1970,1,1,tzinfo=datetime.timezone.utc).astimezone(z).replace(tzinfo=None)\n"
        "for s in [0,59,86399,1577934245,1720000000,-86400]:\n"
        "  t=start+datetime.timedelta(seconds=s)\n"
        "  print(t.strftime('%Y-%m-%d %H:%M:%S')+'|'+t.strftime('%Y-%m-%d'))\n";
    // Quote() keeps the script of several lines together as one shell argument.
    EXPECT_EQ(ours, RunCommand("/usr/bin/python3 -c " + Quote(script))) << zone;
  }
  UseZone("America/New_York");
  // At the epoch it was still 19:00 of the day before in New York.
  EXPECT_EQ(App::LUtil::NormalizeTimpstamp0(0), "1969-12-31");  // west of Greenwich
  UseZone("Asia/Shanghai");
  EXPECT_EQ(App::LUtil::NormalizeTimpstamp0(0), "1970-01-01");
  // Shanghai's clock showed 08:00 at the epoch, so one hour later is 09:00. Converting back in the
  // same zone returns the 3600.
  App::DateTime at = QVUtils::ConvertIntDateTime(3600);
  EXPECT_EQ(at.ToString("yyyy-MM-dd HH:mm"), "1970-01-01 09:00");
  EXPECT_EQ(QVUtils::ConvertDateTimeInt(at), 3600.0);
}

// Serves the channel table from memory and counts how often it is asked for, which lets a test
// tell a stored id from a fresh read.
class ChannelTest : public AppTests::AppTest {
 protected:
  ChannelTest() { App::ResetHooks(); }
  ~ChannelTest() override { App::ResetHooks(); }
  void Table(std::string json) {
    // The text is copied into the hook, which outlives this call. The hook also holds a pointer to
    // the fixture, so the destructor's reset has to take it out.
    App::Hooks().loadTextAsset = [this, json](std::string_view path) -> std::optional<std::string> {
      ++reads_;
      if (path != "jsondata/interface/channels_id.json") return std::nullopt;
      return json;
    };
  }
  int reads_ = 0;
};

TEST_F(ChannelTest, IdsByChannelNameThenPackageName) {
  App::Hooks().packageName = [] { return std::string("TapTap"); };
  App::Hooks().manifestMeta = [](std::string_view key) { return key == "CHANNEL_LABEL" ? std::string("taptap_cn") : ""; };
  // An id may be written as text or as a number; both come back as integers.
  Table(R"({"taptap_cn":"1001","TapTap":7,"Google":9})");
  EXPECT_EQ(QVUtils::GetChannelName(), "TapTap");  // not on Android
  EXPECT_EQ(QVUtils::getChannelID(), 7);
  // Starts over with fresh hooks: the Android half expects a new read of the table, not the 7
  // found above.
  App::ResetHooks();
  App::Hooks().packageName = [] { return std::string("TapTap"); };
  App::Hooks().manifestMeta = [](std::string_view key) { return key == "CHANNEL_LABEL" ? std::string("taptap_cn") : ""; };
  Table(R"({"taptap_cn":"1001","TapTap":7,"Google":9})");
  runtime_.application().SetPlatform(Engine::Platform::Android);
  reads_ = 0;
  // On Android the manifest's label names the channel, ahead of the package name.
  EXPECT_EQ(QVUtils::GetChannelName(), "taptap_cn");
  EXPECT_EQ(QVUtils::getChannelID(), 1001);
  EXPECT_EQ(QVUtils::getChannelID(), 1001);
  EXPECT_EQ(reads_, 1);  // stored once found
  EXPECT_EQ(QVUtils::getChannelID("Google"), 9);
  // A name that the table lacks gives the app's own id, 1001, and not -1.
  EXPECT_EQ(QVUtils::getChannelID("Steam"), 1001);
}

TEST_F(ChannelTest, UnlistedChannelsReadTheTableAgain) {
  App::Hooks().packageName = [] { return std::string("Steam"); };
  Table(R"({"Google":9})");
  EXPECT_EQ(QVUtils::getChannelID(), -1);
  EXPECT_EQ(QVUtils::getChannelID(), -1);
  // Only an id that was found is stored; after -1 the next call asks for the table again.
  EXPECT_EQ(reads_, 2);
  Table(R"({"Steam":"12x"})");
  // "12x" is refused as a whole, with no 12 taken from its front.
  EXPECT_THROW(QVUtils::getChannelID(), App::ParseError);
  App::Hooks().loadTextAsset = [](std::string_view) { return std::optional<std::string>(); };
  // A table that cannot be loaded throws, which keeps it apart from a channel that is merely not
  // listed.
  EXPECT_THROW(QVUtils::getChannelID(), std::runtime_error);
}

// This fixture does not reset the hooks, so the tests below that install hooks holding references
// to their own locals end with App::ResetHooks().
class FilesAndSceneTest : public AppTests::AppTest {};

TEST_F(FilesAndSceneTest, FileWalkNeverFollowsLinks) {
  auto root = folder_ / "walk";
  AppTests::WriteFile(root / "b.txt", "b");
  AppTests::WriteFile(root / "a.txt", "a");
  AppTests::WriteFile(root / "sub/c.txt", "c");
  std::filesystem::create_directory_symlink(root, root / "sub/loop");  // a cycle
  std::vector<std::string> files;
  QVUtils::GetAllFiles(root.string(), files);
  // b.txt was written first, so the sorted result does not come from the order of creation.
  EXPECT_EQ(files, (std::vector<std::string>{(root / "a.txt").string(), (root / "b.txt").string(), (root / "sub/c.txt").string()}));
  QVUtils::GetAllFiles("", files);
  QVUtils::GetAllFiles((folder_ / "missing").string(), files);
  // Still three: files are appended to the caller's list without clearing it, and an empty or
  // missing folder adds none.
  EXPECT_EQ(files.size(), 3u);

  EXPECT_EQ(QVUtils::getFileParentDir("/a/b/c/file.txt"), "c");
  // The second argument asks for that many more folders above the nearest one; asking for more
  // than the path has throws.
  EXPECT_EQ(QVUtils::getFileParentDir("/a/b/c/file.txt", 1), "b/c");
  EXPECT_EQ(QVUtils::getFileParentDir("/a/file.txt", 1), "//a");  // the root counts as one folder
  EXPECT_THROW(QVUtils::getFileParentDir("/a/file.txt", 2), std::invalid_argument);
}

TEST_F(FilesAndSceneTest, PngWritesMatchTheirPixels) {
  // A 4x3 texture, rows from the bottom; the rectangle x 1..3, y 1..2.
  std::vector<std::uint8_t> rgba(4 * 3 * 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      // Four bytes to a pixel and four pixels to a row. Red tells the column and green the row, so
      // a shifted or flipped picture cannot match.
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * 4 + x) * 4)];
      p[0] = static_cast<std::uint8_t>(x * 60);
      p[1] = static_cast<std::uint8_t>(y * 100);
      p[2] = 7;
      p[3] = 255;
    }
  App::TextureView texture{4, 3, rgba};
  // The rectangle is x, y, width and height. The path is taken below AssetBundles in the
  // persistent folder, and the shots folder is made on the way.
  ASSERT_TRUE(QVUtils::WriteTextureToFile(texture, {1, 1, 3, 2}, "shots/out.png"));
  auto written = runtime_.application().PersistentDataPath() / "AssetBundles/shots/out.png";
  // The same picture written by ImageMagick from its pixels, top row first: compare counts 0 differing.
  std::string top, bottom;
  for (int x = 1; x < 4; ++x) {
    top += "rgb(" + std::to_string(x * 60) + ",200,7) ";
    bottom += "rgb(" + std::to_string(x * 60) + ",100,7) ";
  }
  auto expected = folder_ / "expected.png";
  std::string draw;
  // Column x of the picture is column x + 1 of the texture, hence the red value. Its top row is
  // texture row 2, green 200, since a PNG starts at the top and the texture at the bottom.
  for (int x = 0; x < 3; ++x) {
    draw += " -fill " + Quote("rgb(" + std::to_string((x + 1) * 60) + ",200,7)") + " -draw " + Quote("point " + std::to_string(x) + ",0");
    draw += " -fill " + Quote("rgb(" + std::to_string((x + 1) * 60) + ",100,7)") + " -draw " + Quote("point " + std::to_string(x) + ",1");
  }
  RunCommand("convert -size 3x2 xc:black" + draw + " " + Quote(expected.string()));
  // compare prints its count on the error stream and returns a failure code when pictures differ;
  // the redirection and the final true let the count itself reach the check.
  std::string differing = RunCommand("compare -metric AE " + Quote(written.string()) + " " + Quote(expected.string()) +
                                     " null: 2>&1; true");
  EXPECT_EQ(differing, "0");
  EXPECT_EQ(RunCommand("identify -format '%w %h' " + Quote(written.string())), "3 2");

  EXPECT_FALSE(QVUtils::WriteTextureToFile(texture, {1, 1, 3, 2}, "../escape.png"));  // outside the pack folder
  EXPECT_FALSE(QVUtils::WriteTextureToFile(texture, {2, 0, 3, 1}, "wide.png"));       // the rectangle leaves the texture
  // Where the refused path would have ended up, one level above AssetBundles.
  EXPECT_FALSE(std::filesystem::exists(runtime_.application().PersistentDataPath() / "escape.png"));
}

TEST_F(FilesAndSceneTest, SceneHelpers) {
  auto& root = runtime_.CreateObject("root");
  auto& a = runtime_.CreateObject("a");
  auto& b = runtime_.CreateObject("b");
  auto& hidden = runtime_.CreateObject("hidden");
  a.SetParent(&root);
  b.SetParent(&a);
  hidden.SetParent(&a);
  hidden.SetActive(false);
  EXPECT_EQ(QVUtils::GetSceneObjectPath(b, nullptr), "root/a/b");
  // The path starts below the given ancestor, so its name is left out, and the object measured
  // against itself gives an empty path.
  EXPECT_EQ(QVUtils::GetSceneObjectPath(b, &root), "a/b");
  EXPECT_EQ(QVUtils::GetSceneObjectPath(b, &b), "");
  auto& stranger = runtime_.CreateObject("stranger");
  // An object that is not an ancestor is never met on the way up, so the whole path comes back, as
  // with null.
  EXPECT_EQ(QVUtils::GetSceneObjectPath(b, &stranger), "root/a/b");
  QVUtils::ResetLayer(root, 5);
  EXPECT_EQ(b.Layer(), 5);
  EXPECT_EQ(hidden.Layer(), 0);  // inactive descendants keep theirs
  QVUtils::removeAllChild(a);
  // The children are removed by the end of the frame, so the count is checked after one has run.
  Frame();
  EXPECT_EQ(a.ChildCount(), 0);
  QVUtils::CopyTextToClipboard("copied");
  EXPECT_EQ(QVUtils::GetTextFromClipboard(), "copied");
}

TEST_F(FilesAndSceneTest, ButtonsAnimatorsAndMaterials) {
  // A click reaches the button's handlers as a tap would; a button that is not interactable ignores it.
  runtime_.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
  auto& buttonObject = runtime_.CreateObject("button");
  auto& button = buttonObject.AddComponent<Engine::UI::Button>();
  int clicks = 0;
  Engine::Subscription onClick = button.onClick.Subscribe([&] { ++clicks; });
  QVUtils::InvokeButton(buttonObject);
  EXPECT_EQ(clicks, 1);
  button.SetInteractable(false);
  QVUtils::InvokeButton(buttonObject);
  EXPECT_EQ(clicks, 1);

  // Clip lengths by name: the first clip of a name counts; no animator or controller gives 0 / false.
  auto& animator = runtime_.CreateObject("model").AddComponent<Engine::Animator>();
  EXPECT_EQ(QVUtils::GetAnimatorFirstAniTime(&animator), 0.0f);
  EXPECT_FALSE(QVUtils::IsHaveAnimation(&animator, "idle"));
  // Two clips share the name hit with different lengths, so 0.25 below can only come from the
  // first.
  animator.SetController(Engine::AnimatorController::FromClips(
      "c", {{"idle", 1.5f, true}, {"hit", 0.25f, false}, {"hit", 9.0f, false}}));
  EXPECT_EQ(QVUtils::GetAnimatorFirstAniTime(&animator), 1.5f);
  EXPECT_EQ(QVUtils::GetAnimatorTime(&animator, "hit"), 0.25f);
  EXPECT_EQ(QVUtils::GetAnimatorTime(&animator, "run"), 0.0f);
  EXPECT_TRUE(QVUtils::IsHaveAnimation(&animator, "hit"));
  EXPECT_FALSE(QVUtils::IsHaveAnimation(&animator, "run"));
  EXPECT_FALSE(QVUtils::IsHaveAnimation(nullptr, "hit"));
  EXPECT_EQ(QVUtils::GetAnimatorTime(nullptr, "hit"), 0.0f);

  // A material only from the cache: an uncached path changes nothing, a cached one is taken by
  // the skinned renderer below the model.
  auto cached = std::make_shared<Engine::Material>(Engine::Material{"skin_red", 2000});
  // The hook refers to the local variable cached, so it must be gone before this test returns.
  App::Hooks().cachedMaterial = [&](std::string_view path) {
    return path == "art/skin_red.mat" ? cached : std::shared_ptr<Engine::Material>();
  };
  auto& model = runtime_.CreateObject("hero");
  auto& body = runtime_.CreateObject("body");
  body.SetParent(&model);
  auto& renderer = body.AddComponent<Engine::SkinnedMeshRenderer>();
  QVUtils::SetModelMaterial(model, "art/missing.mat");
  EXPECT_EQ(renderer.material, nullptr);
  QVUtils::SetModelMaterial(model, "art/skin_red.mat");
  // The pointers are equal: the renderer shares the cached material and gets no copy of its own.
  EXPECT_EQ(renderer.material, cached);
  QVUtils::SetModelMaterial(buttonObject, "art/skin_red.mat");  // no renderer: nothing happens
  App::ResetHooks();
}

TEST_F(FilesAndSceneTest, CameraAndPermissions) {
  App::ResetHooks();
  std::vector<std::string> toasts, requested;
  App::Hooks().toast = [&](std::string_view text) { toasts.emplace_back(text); };
  // Only the camera permission is held, so the two storage permissions are the ones that have to
  // be requested.
  App::Hooks().hasPermission = [](std::string_view p) { return p == "android.permission.CAMERA"; };
  App::Hooks().requestPermission = [&](std::string_view p, std::function<void(bool)> answer) {
    requested.emplace_back(p);
    if (answer) answer(true);
  };
  // The permission is there but the reset hooks report no camera, so the user gets a message.
  QVUtils::OpenCamera();
  EXPECT_EQ(toasts, std::vector<std::string>{"找不到相机"});
  // Forgets anything requested while opening the camera, so that the next list belongs to
  // PermissionCheck() alone.
  requested.clear();
  QVUtils::PermissionCheck();
  EXPECT_EQ(requested, (std::vector<std::string>{"android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.READ_EXTERNAL_STORAGE"}));
  EXPECT_EQ(Logged(Engine::LogLevel::Info, "it has RequestUserPermission: android.permission.CAMERA"), 1);
  toasts.clear();
  App::Hooks().hasCamera = [] { return true; };
  QVUtils::StartOpenCamera();  // granted, with a camera: nothing shown, no capture started
  EXPECT_TRUE(toasts.empty());
  App::ResetHooks();
}

TEST_F(FilesAndSceneTest, HttpErrorTest) {
  // Without a request object the flag alone is enough to report an error.
  EXPECT_TRUE(QVUtils::IsHttpError(nullptr, true));
  auto outside = Engine::WebRequest::Get("file:///nonexistent/file");
  outside->Send();
  // A request finishes over several frames. The limit of ten turns one that hangs into a failed
  // check instead of an endless loop.
  for (int i = 0; i < 10 && !outside->IsDone(); ++i) Frame();
  EXPECT_TRUE(QVUtils::IsHttpError(outside.get(), false));
  auto file = runtime_.application().PersistentDataPath() / "answer.txt";
  AppTests::WriteFile(file, "ok");
  auto inside = Engine::WebRequest::Get("file://" + file.string());
  inside->Send();
  for (int i = 0; i < 10 && !inside->IsDone(); ++i) Frame();
  // Stops here if the request is unfinished, as its error state would say nothing yet.
  ASSERT_TRUE(inside->IsDone());
  EXPECT_FALSE(QVUtils::IsHttpError(inside.get(), false));
}

}  // namespace

namespace {

TEST(DateTime, CustomPatterns) {
  App::DateTime t = App::DateTime::FromParts(2024, 2, 29, 13, 5, 9).AddSeconds(0.1234);
  // A leap day in the afternoon, so HH gives 13 and h gives 1. Quoted text and a letter after a
  // backslash are copied as they are; without the backslash the h would print the hour again.
  const std::pair<const char*, const char*> cases[] = {
      {"yyyy-MM-dd", "2024-02-29"},          {"yy/M/d", "24/2/29"},
      {"HH:mm:ss", "13:05:09"},              {"h:m:s tt", "1:5:9 PM"},
      {"fff", "123"},                        {"'at' HH\\h", "at 13h"},
      {"dd.MM.yyyy HH:mm", "29.02.2024 13:05"}, {"t", "P"},
  };
  for (auto [pattern, text] : cases) EXPECT_EQ(t.ToString(pattern), text) << pattern;
  // Times before the epoch must step back to the previous day and still show a positive clock
  // time.
  EXPECT_EQ(App::DateTime::FromParts(1970, 1, 1).AddSeconds(-1).ToString("yyyy-MM-dd HH:mm:ss"), "1969-12-31 23:59:59");
  // Midnight is hour 0 but reads as 12 on the twelve-hour clock.
  EXPECT_EQ(App::DateTime::FromParts(2000, 1, 1, 0, 0, 0).ToString("h tt"), "12 AM");
}

}  // namespace
