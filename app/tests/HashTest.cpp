// Digests against md5sum, sha1sum and python3's zlib.crc32; the version comparison from a table.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "app/ErrorRecord.h"
#include "app/hash/BuildUtils.h"
#include "app/hash/HashHelper.h"
#include "app/tests/AppTest.h"

namespace {

using App::HashHelper;
using AppTests::Quote;
using AppTests::RunCommand;

// md5sum and sha1sum print the digest, then the file name; the Python command prints the digest
// and a line end. Cutting at the first space or line end suits both.
std::string FirstWord(const std::string& text) { return text.substr(0, text.find_first_of(" \n")); }

TEST(HashHelper, FileDigestsMatchIndependentTools) {
  AppTests::TempFolder folder;
  // The fixed seed gives the same file contents on every run, so a failure can be repeated.
  std::mt19937 random(7);
  // Empty, one byte, across the read block size, and a block and a bit.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536}, std::size_t{200001}}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    auto file = folder / ("f" + std::to_string(size));
    AppTests::WriteFile(file, bytes);
    std::string path = Quote(file.string());
    EXPECT_EQ(HashHelper::ComputeMD5(file), FirstWord(RunCommand("md5sum " + path))) << size;
    EXPECT_EQ(HashHelper::ComputeSHA1(file), FirstWord(RunCommand("sha1sum " + path))) << size;
    // The %08x keeps leading zeros, so the digest has to be eight lower-case hex digits even for a
    // small checksum.
    EXPECT_EQ(HashHelper::ComputeCRC32(file),
              FirstWord(RunCommand("/usr/bin/python3 -c \"import sys,zlib;print('%08x' % zlib.crc32(open(sys.argv[1],'rb').read()))\" " +
                            path)))
        << size;
    std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
    // GetFileMD5 takes the bytes themselves, not a path, and must agree with the digest of the
    // file that holds them.
    EXPECT_EQ(HashHelper::GetFileMD5(raw), HashHelper::ComputeMD5(file));
  }
}

TEST(HashHelper, TextsAndMissingFiles) {
  EXPECT_EQ(HashHelper::StringToMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  // UTF-8 bytes of the text, lower-case hex.
  EXPECT_EQ(HashHelper::StringToMD5("\xE4\xB8\xAD"), FirstWord(RunCommand("printf '\\344\\270\\255' | md5sum")));
  // A missing file gives an empty text from all three digests, while a path that exists but cannot
  // be read as a file throws.
  EXPECT_EQ(HashHelper::ComputeMD5("/nonexistent/file"), "");
  EXPECT_EQ(HashHelper::ComputeSHA1("/nonexistent/file"), "");
  EXPECT_EQ(HashHelper::ComputeCRC32("/nonexistent/file"), "");
  AppTests::TempFolder folder;
  EXPECT_THROW(HashHelper::ComputeMD5(folder.path()), std::runtime_error);  // a folder is no missing file
}

TEST(HashHelper, StringToMD5FromManyThreads) {
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // Each thread hashes its own text, so state shared between the calls would show up as a
      // wrong digest.
      std::string text = "thread" + std::to_string(t);
      std::string want = HashHelper::StringToMD5(text);
      for (int i = 0; i < 2000; ++i) wrong += HashHelper::StringToMD5(text) != want;
    });
  // The threads only count mismatches. The count is compared with zero once all of them have
  // ended.
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

TEST(BuildUtils, CheckIsNewVersion) {
  std::vector<std::string> records;
  // Setting a hook returns the one it replaces, which is kept so that it can be put back at the
  // end.
  App::ErrorRecordHook previous = App::SetErrorRecordHook([&](App::ErrorType type, bool stack, std::string_view text) {
    EXPECT_EQ(type, App::ErrorType::Other);
    EXPECT_FALSE(stack);
    records.emplace_back(text);
  });
  struct Case {
    const char *source, *target;
    bool newer;
  };
  // Parts compare as numbers, so 1.10.0 is newer than 1.2.3 although '1' sorts before '2' as text.
  // A version with fewer than three parts, such as "1.2" or an empty text, is answered with false
  // and leaves no record.
  const Case cases[] = {{"1.2.3", "1.10.0", true}, {"1.2.3", "1.2.3", false}, {"2.0.0", "1.9.9", false},
                        {"1.2", "1.3.0", false},   {"1.2.3", "1.2.4.9", true}, {"1.2.3.9", "1.2.3.0", false},
                        {"0.9.9", "1.0.0", true},  {"", "1.0.0", false}};
  for (const auto& c : cases) EXPECT_EQ(App::BuildUtils::CheckIsNewVersion(c.source, c.target), c.newer) << c.source << " " << c.target;
  EXPECT_TRUE(records.empty());
  // A part that is no number also gives false, but this time with one record.
  EXPECT_FALSE(App::BuildUtils::CheckIsNewVersion("1.a.0", "1.2.0"));
  ASSERT_EQ(records.size(), 1u);
  // Finding the text at position 0 makes this a check of the beginning only; what follows the
  // message is left open.
  EXPECT_EQ(records[0].rfind("parse version error. clientversion: 1.a.0 serverversion: 1.2.0\n Input string was not in a correct format.\n", 0), 0u)
      << records[0];
  App::SetErrorRecordHook(previous);
}

}  // namespace
