// The XML key-value file (checked with xmllint), the binary archive and the custom data component.
#include <gtest/gtest.h>

#include <limits>

#include "app/files/CustomData.h"
#include "app/files/LArchiveBin.h"
#include "app/files/XMLManager.h"
#include "app/tests/AppTest.h"
#include "app/utils/NumberParse.h"

namespace {

using App::LArchiveBin;
using App::XMLManager;
using AppTests::Quote;
using AppTests::RunCommand;

// Load keeps one instance for each path, so the cache is cleared before and after each test to
// keep entries from leaking into the next one.
class XMLManagerTest : public ::testing::Test {
 protected:
  XMLManagerTest() { XMLManager::ClearCacheForTests(); }
  ~XMLManagerTest() override { XMLManager::ClearCacheForTests(); }
  // Asks xmllint, not XMLManager, what the file holds, so an error shared by the writer and the
  // reader cannot hide. The line end that closes the printed result is cut off.
  std::string XPath(const std::filesystem::path& file, const std::string& expression) {
    std::string out = RunCommand("xmllint --xpath " + Quote(expression) + " " + Quote(file.string()));
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  AppTests::TempFolder folder_;
};

TEST_F(XMLManagerTest, KeysWithSlashesBecomeOneElementEach) {
  auto file = folder_ / "sub/prefs.xml";
  XMLManager& xml = XMLManager::Load(file.string());
  // The last argument saves at once, and the save has to make the missing folder "sub" as well.
  xml.SetString("a/b", "x", true);
  EXPECT_EQ(XPath(file, "count(/xml/*)"), "1");
  // A slash cannot stand in an XML element name, so it is stored as an underscore. The keys "a/b"
  // and "a_b" therefore name the same entry.
  EXPECT_EQ(XPath(file, "string(/xml/a_b)"), "x");
  EXPECT_EQ(xml.GetString("a/b"), "x");
  EXPECT_EQ(xml.GetString("a_b"), "x");
  EXPECT_EQ(XMLManager::Load(file.string(), true).GetString("a/b"), "x");  // read back from the file
  EXPECT_EQ(&XMLManager::Load(file.string()), &XMLManager::Load(file.string()));
}

TEST_F(XMLManagerTest, WritesOnlyOnChange) {
  auto file = folder_ / "prefs.xml";
  XMLManager& xml = XMLManager::Load(file.string());
  xml.SetBool("flag", false, true);  // a bool on a new key: held, not written
  EXPECT_FALSE(std::filesystem::exists(file));
  // The default is true, so a false answer shows that the held value is used although no file
  // exists yet.
  EXPECT_FALSE(xml.GetBool("flag", true));
  xml.SetInt("count", 3, true);
  // A save writes the whole set, so the flag held back earlier reaches the file together with the
  // count.
  EXPECT_EQ(XPath(file, "concat(/xml/flag, ',', /xml/count)"), "False,3");
  auto written = std::filesystem::last_write_time(file);
  // With the file gone, its return is the sign that a later call has written.
  std::filesystem::remove(file);
  xml.SetInt("count", 3, true);  // the same text: no change, nothing written
  EXPECT_FALSE(std::filesystem::exists(file));
  xml.SetBool("flag", true, true);  // a bool over a non-empty text marks a change
  EXPECT_EQ(XPath(file, "string(/xml/flag)"), "True");
  (void)written;
}

TEST_F(XMLManagerTest, ReadsRemovalAndErrors) {
  auto file = folder_ / "prefs.xml";
  AppTests::WriteFile(file, "<xml><a>2</a><b>40</b><c></c></xml>");
  XMLManager& xml = XMLManager::Load(file.string());
  EXPECT_EQ(xml.GetInt("a", 9), 2);
  EXPECT_EQ(xml.GetInt("missing", 9), 9);
  EXPECT_FALSE(xml.GetBool("c", false));  // empty: the default's text
  EXPECT_TRUE(xml.GetBool("c", true));
  EXPECT_THROW(xml.GetIntSum(), App::ParseError);  // c's empty text is no number
  xml.Remove("c");
  // The sum takes in each entry, 2 + 40, so one entry without a number makes the whole call throw,
  // as it did before c was removed.
  EXPECT_EQ(xml.GetIntSum(), 42);
  std::string seen;
  xml.Foreach([&](const std::string& name, const std::string& text) { seen += name + "=" + text + ";"; });
  EXPECT_EQ(seen, "a=2;b=40;");
  xml.SetString("text", "no number");
  EXPECT_THROW(xml.GetInt("text"), App::ParseError);
  // A key becomes an element name, so it may neither start with a digit nor hold a space.
  EXPECT_THROW(xml.SetString("1bad", "x"), std::invalid_argument);
  EXPECT_THROW(xml.SetString("a b", "x"), std::invalid_argument);
  // Clearing counts as a change even though no key is left, so the save still runs and writes an
  // empty root element.
  xml.Clear();
  EXPECT_TRUE(xml.isChange());
  EXPECT_TRUE(xml.Save());
  EXPECT_EQ(XPath(file, "count(/xml/*)"), "0");

  AppTests::WriteFile(folder_ / "broken.xml", "<xml><a>");
  // A malformed file raises an error on loading instead of passing for an empty set of keys.
  EXPECT_THROW(XMLManager::Load((folder_ / "broken.xml").string()), XMLManager::Error);
}

TEST_F(XMLManagerTest, AFailedSaveKeepsTheChanges) {
  // A plain file stands where the path needs a folder, so loading finds nothing and saving cannot
  // succeed. The change mark has to survive that, or a later save would have nothing to write.
  AppTests::WriteFile(folder_ / "file", "not a folder");
  XMLManager& xml = XMLManager::Load((folder_ / "file/prefs.xml").string());
  Engine::Log::SetConsole(false);
  xml.SetString("k", "v");
  EXPECT_FALSE(xml.Save());
  EXPECT_TRUE(xml.isChange());
  Engine::Log::SetConsole(true);
}

// Takes ints so that the tables can mix hex values and characters without a cast on each. Each one
// is cut to its low byte.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> list) {
  std::vector<std::uint8_t> out;
  for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

TEST(LArchiveBin, LayoutOfEachValue) {
  struct Case {
    std::function<int(LArchiveBin&)> write;
    std::vector<std::uint8_t> bytes;
  };
  // Numbers are stored lowest byte first. A text starts with a four-byte count of its bytes, not
  // its characters, so "abc" counts 3, or 6 as UTF-16. Without the UTF-16 flag, each UTF-16 unit
  // outside ASCII becomes one '?': the accented letter gives one and the emoji, a surrogate pair,
  // gives two.
  const Case cases[] = {
      {[](LArchiveBin& a) { return a.WriteString("abc"); }, Bytes({3, 0, 0, 0, 0x61, 0x62, 0x63})},
      {[](LArchiveBin& a) { return a.WriteString("abc", true); }, Bytes({6, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0})},
      {[](LArchiveBin& a) { return a.WriteString("\xC3\xA9\xF0\x9F\x98\x80"); }, Bytes({3, 0, 0, 0, '?', '?', '?'})},
      {[](LArchiveBin& a) { return a.WriteString("\xF0\x9F\x98\x80", true); }, Bytes({4, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE})},
      {[](LArchiveBin& a) { return a.WriteInt32(-2); }, Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
      {[](LArchiveBin& a) { return a.WriteBool(true); }, Bytes({1})},
      {[](LArchiveBin& a) { return a.WriteInt8(200); }, Bytes({200})},
      {[](LArchiveBin& a) { return a.WriteInt16(-2); }, Bytes({0xFE, 0xFF})},
      {[](LArchiveBin& a) { return a.WriteUInt64(0x0102030405060708); }, Bytes({8, 7, 6, 5, 4, 3, 2, 1})},
      {[](LArchiveBin& a) { return a.WriteFloat(1.0f); }, Bytes({0, 0, 0x80, 0x3F})},
      {[](LArchiveBin& a) { return a.WriteDouble(-2.0); }, Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0})},
      {[](LArchiveBin& a) { return a.WriteBuffer(Bytes({9, 8})); }, Bytes({9, 8})},
  };
  for (const Case& c : cases) {
    auto stream = std::make_shared<App::MemoryStream>();
    LArchiveBin archive(stream);
    // The returned count includes the length prefix: "abc" gives 4 + 3 = 7.
    EXPECT_EQ(c.write(archive), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(stream->bytes(), c.bytes);
    LArchiveBin closed;
    EXPECT_EQ(c.write(closed), 0);  // nothing is written without an open stream
  }
}

TEST(LArchiveBin, RoundTripOfEveryType) {
  auto stream = std::make_shared<App::MemoryStream>();
  LArchiveBin out(stream);
  out.WriteBool(true);
  out.WriteInt8(255);
  out.WriteInt16(std::numeric_limits<std::int16_t>::min());
  out.WriteUInt16(65535);
  out.WriteInt32(std::numeric_limits<std::int32_t>::min());
  out.WriteUInt32(4000000000u);
  out.WriteInt64(std::numeric_limits<std::int64_t>::min());
  out.WriteUInt64(std::numeric_limits<std::uint64_t>::max());
  out.WriteFloat(-0.1f);
  out.WriteDouble(1e300);
  // The bytes do not record whether a text is UTF-16, so the reader has to pass the same flag as
  // the writer.
  out.WriteString("\xE4\xB8\xAD\xE6\x96\x87", true);
  out.WriteString("");
  // Writing leaves the stream's position at the end, so it goes back to the start before the
  // reads.
  stream->Seek(0);
  LArchiveBin in(stream);
  bool b;
  std::uint8_t u8;
  std::int16_t i16;
  std::uint16_t u16;
  std::int32_t i32;
  std::uint32_t u32;
  std::int64_t i64;
  std::uint64_t u64;
  float f;
  double d;
  // The second text starts as "unset" so that reading an empty text visibly replaces it.
  std::string s1, s2 = "unset";
  EXPECT_EQ(in.ReadBool(b) + in.ReadInt8(u8) + in.ReadInt16(i16) + in.ReadUInt16(u16) + in.ReadInt32(i32) +
                in.ReadUInt32(u32) + in.ReadInt64(i64) + in.ReadUInt64(u64) + in.ReadFloat(f) + in.ReadDouble(d),
            1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 4 + 8);
  // Unlike the writer, ReadString leaves the prefix out of its count: two characters of two bytes
  // each give 4.
  EXPECT_EQ(in.ReadString(s1, true), 4);
  EXPECT_EQ(in.ReadString(s2), 0);
  EXPECT_TRUE(b);
  EXPECT_EQ(u8, 255);
  EXPECT_EQ(i16, std::numeric_limits<std::int16_t>::min());
  EXPECT_EQ(u16, 65535);
  EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(u32, 4000000000u);
  EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(u64, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(f, -0.1f);
  EXPECT_EQ(d, 1e300);
  EXPECT_EQ(s1, "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_EQ(s2, "");
}

TEST(LArchiveBin, DamagedInputIsReportedNotReadAsZero) {
  auto archive = [](std::vector<std::uint8_t> bytes) {
    return LArchiveBin(std::make_shared<App::MemoryStream>(std::move(bytes)));
  };
  std::int32_t i32 = 7;
  EXPECT_THROW(archive(Bytes({1, 2})).ReadInt32(i32), LArchiveBin::ReadError);
  std::string text = "unset";
  EXPECT_THROW(archive(Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a'})).ReadString(text), LArchiveBin::ReadError);  // 2 GB claimed
  EXPECT_THROW(archive(Bytes({0xFE, 0xFF, 0xFF, 0xFF})).ReadString(text), LArchiveBin::ReadError);       // negative
  EXPECT_THROW(archive(Bytes({5, 0, 0, 0, 'a', 'b'})).ReadString(text), LArchiveBin::ReadError);
  // A failed read leaves the caller's text as it was.
  EXPECT_EQ(text, "unset");
  std::uint8_t buffer[4] = {};
  EXPECT_THROW(archive(Bytes({1})).ReadBuffer(buffer, 2), LArchiveBin::ReadError);
  // The stream does hold five bytes here. The fault is a request larger than the caller's buffer,
  // so it raises out_of_range and not ReadError.
  EXPECT_THROW(archive(Bytes({1, 2, 3, 4, 5})).ReadBuffer(buffer, 5), std::out_of_range);
  EXPECT_EQ(archive(Bytes({1, 2})).ReadBuffer(buffer, 2), 4);  // the buffer's full length
  EXPECT_EQ(buffer[1], 2);
  // Not open: ReadString reads nothing.
  LArchiveBin closed;
  EXPECT_EQ(closed.ReadString(text), 0);
  EXPECT_EQ(text, "unset");
  // An odd UTF-16 byte count keeps what can be read.
  std::string odd;
  // The first two bytes make the unit 'a'. The single byte left over becomes the replacement
  // character U+FFFD, and the result still counts all 3 bytes.
  EXPECT_EQ(archive(Bytes({3, 0, 0, 0, 'a', 0, 'b'})).ReadString(odd, true), 3);
  EXPECT_EQ(odd, "a\xEF\xBF\xBD");
}

TEST(LArchiveBinFile, OpenModesAndAccess) {
  AppTests::TempFolder folder;
  std::string path = (folder / "data.bin").string();
  using Mode = App::LArchiveBinFile::FileMode;
  using Access = App::LArchiveBinFile::FileAccess;
  App::LArchiveBinFile file;
  EXPECT_FALSE(file.Open("", Mode::Create, Access::Write));
  EXPECT_FALSE(file.Open(path, Mode::Open, Access::Read));  // no file yet
  // The opens above failed, so there is nothing to close and Close says so.
  EXPECT_FALSE(file.Close());
  ASSERT_TRUE(file.Open(path, Mode::CreateNew, Access::Write));
  // Four bytes of length and five of text.
  EXPECT_EQ(file.WriteString("hello"), 9);
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.IsValid());
  EXPECT_EQ(file.WriteInt32(1), 0);
  EXPECT_FALSE(file.Open(path, Mode::CreateNew, Access::Write));  // it exists now
  ASSERT_TRUE(file.Open(path, Mode::Append, Access::Write));
  file.WriteInt32(42);
  ASSERT_TRUE(file.Open(path, Mode::Open, Access::Read));  // reopening closes the appender first
  std::string text;
  std::int32_t n = 0;
  EXPECT_EQ(file.ReadString(text), 5);
  file.ReadInt32(n);
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(n, 42);
  // The file holds 9 + 4 = 13 bytes and all of them have been read, so one more read is an error,
  // not a zero.
  EXPECT_THROW(file.ReadInt32(n), LArchiveBin::ReadError);
  EXPECT_FALSE(file.Open(path, Mode::Truncate, Access::Read));  // truncating needs write access
  ASSERT_TRUE(file.Open(path, Mode::Truncate, Access::ReadWrite));
  file.Close();
  // Nothing was written after this open, so the open itself emptied the file.
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

class CustomDataTest : public AppTests::AppTest {};

TEST_F(CustomDataTest, FirstPairWinsAndSetsUpdateTheArrays) {
  auto& object = runtime_.CreateObject("data");
  // Kept inactive while the arrays are filled, because activation builds the lookup maps from
  // them.
  object.SetActive(false);
  auto& data = object.AddComponent<App::CustomData>();
  data.stringDic = {{"a", "1"}, {"a", "2"}, {"", "skipped"}};
  data.floatDic = {{"f", 1.5f}};
  object.SetActive(true);  // created now: the maps are built
  EXPECT_EQ(data.GetString("a"), "1");
  EXPECT_EQ(data.GetString("missing"), "");
  EXPECT_EQ(data.GetFloat("f"), 1.5f);
  EXPECT_EQ(data.GetFloat("missing"), 0.0f);
  data.SetString("a", "3");
  data.SetString("b", "4");
  data.SetFloat("g", 2.0f);
  EXPECT_EQ(data.GetString("a"), "3");
  // Setting a known key rewrites its first pair in the array, the one lookups answer from. A new
  // key is appended at the end.
  EXPECT_EQ(data.stringDic[0].second, "3");  // the first pair of the key
  EXPECT_EQ(data.stringDic.back(), (std::pair<std::string, std::string>{"b", "4"}));
  EXPECT_EQ(data.GetString("a"), "3");  // a later set of another key keeps it
  EXPECT_EQ(data.floatDic.size(), 2u);
}

}  // namespace
