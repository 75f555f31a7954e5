// What an attacker or a careless user gives the tools: texts with a NUL byte and garbage after the
// JSON, folders, pipes and devices for files, inputs past the size limit, thrown objects for
// heroes, missing tables, and outputs that cannot be written. Every run must exit with 2, say
// what is wrong with what was given, and write nothing on standard output or to a trace file.
#include "io/ReadInput.h"
#include "tools/common/tests/ToolRun.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using tools::testing::ReadFile;
using tools::testing::ToolCase;

const std::string kSource = FIGHTCORE_SOURCE_DIR;
const std::string kRecord = kSource + "/data/sample/records/combo.json";
const std::string kProtos = kSource + "/net/tests/data/codec.json";

// The damaged inputs are built once and shared by every test of the suite, so a test must leave
// them as they are. The check for a leftover trace runs after each test.
class HostileInput : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("fightcore-hostile-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "folder");
    // The length is given because a string made from the bare literal would end at its first byte,
    // the NUL. The 13 bytes are that NUL, the eleven characters after it and the literal's own
    // closing NUL.
    Write("nul.json", ReadFile(kRecord) + std::string("\0{\"garbage\":", 13));
    Write("nuls.json", ReadFile(kRecord) + std::string(1 << 20, '\0'));
    Write("protos-nul.json", ReadFile(kProtos) + std::string("\0x", 2));
    ::mkfifo((dir_ / "fifo").c_str(), 0600);
    // resize_file needs an existing file, hence the empty one. One byte past the limit is the
    // smallest size that must be refused.
    std::ofstream(dir_ / "big.json").close();
    fs::resize_file(dir_ / "big.json", io::kInputLimit + 1);  // sparse: no disk, and it must cost no memory
    // Each copy is a full data folder with only hero.json spoiled, so a failure can be traced to
    // that table.
    for (const char* copy : {"no-hero", "nul-hero", "big-hero"})
      fs::copy(kSource + "/data/sample", dir_ / copy, fs::copy_options::recursive);
    const fs::path hero = "jsondata/basedata/hero.json";
    fs::remove(dir_ / "no-hero" / hero);
    // Appending keeps the valid table in front, so the first bad byte lies exactly at the table's
    // old length.
    std::ofstream(dir_ / "nul-hero" / hero, std::ios::app | std::ios::binary) << std::string(1 << 20, '\0');
    fs::resize_file(dir_ / "big-hero" / hero, io::kInputLimit + 1);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  static std::string At(const std::string& name) { return (dir_ / name).string(); }
  // A trace file that a failed run must not leave behind.
  static std::string Trace() { return At("trace.txt"); }
  // The file is removed even after a failed check, so that one test's leftover does not fail the
  // next.
  void TearDown() override {
    EXPECT_FALSE(fs::exists(Trace())) << "a failed run wrote its trace";
    fs::remove(Trace());
  }

  // Empty until SetUpTestSuite has run, so At and Trace belong in test bodies, not in constants at
  // namespace scope.
  static inline fs::path dir_;
};

// The system's text for ENOSPC, the error that writes to /dev/full give on Linux.
const std::string kFull = "No space left on device";
// Also the offset of the first NUL in nul.json, which is the record with bytes appended. It is
// read during static initialization, after kRecord above it; if the record is missing, file_size
// throws before any test starts.
const std::string kRecordSize = std::to_string(fs::file_size(kRecord));

// The shell splits the arguments, so a row can redirect output itself. Nothing ever writes to the
// fifo, so a tool that opened it for reading in the usual way would hang instead of failing. Rows
// with the trace argument rely on TearDown to show that no file was made; the last rows make the
// trace path itself unwritable.
TEST_F(HostileInput, Replay) {
  const std::string trace = " --trace " + Trace();
  const ToolCase cases[] = {
      {At("nul.json") + trace, 2, "", "malformed JSON at offset " + kRecordSize + ": a NUL byte"},
      {At("nuls.json"), 2, "", "a NUL byte"},
      {At("folder") + trace, 2, "", "folder: not a regular file (a folder)"},
      {At("fifo"), 2, "", "fifo: not a regular file (a pipe)"},
      {"/dev/zero", 2, "", "/dev/zero: not a regular file (a device)"},
      {At("big.json") + trace, 2, "", "big.json: too large: more than the limit of 268435456 bytes"},
      {kRecord + " --data " + At("no-hero") + trace, 2, "", "jsondata/basedata/hero.json: missing or empty"},
      {kRecord + " > /dev/full", 2, "", "fc-replay: cannot write standard output: " + kFull},
      {kRecord + " --trace - > /dev/full", 2, "", "fc-replay: cannot write standard output: " + kFull},
      {kRecord + " --trace /dev/full", 2, "", "fc-replay: cannot write /dev/full: " + kFull},
      {kRecord + " --trace " + At("folder"), 2, "", "cannot write"},
      {kRecord + " --trace " + At("none/trace.txt"), 2, "", "cannot write"},
  };
  tools::testing::ExpectToolRuns("fc-replay", cases);
}

TEST_F(HostileInput, Combo) {
  const ToolCase cases[] = {
      {At("nul.json"), 2, "", "a NUL byte"},
      {At("folder"), 2, "", "not a regular file (a folder)"},
      {At("big.json"), 2, "", "too large"},
      {kRecord + " > /dev/full", 2, "", "fc-combo: cannot write standard output: " + kFull},
  };
  tools::testing::ExpectToolRuns("fc-combo", cases);
}

// The two hero rows keep two refusals apart: an id that exists but is a thrown object, and an id
// that is not in the table. Offset 418 is where the appended NULs begin, so editing the sample's
// hero.json moves this number, here and in DataCheck.
TEST_F(HostileInput, Battle) {
  const ToolCase cases[] = {
      {"--p1 101_fireball", 2, "", "hero id \"101_fireball\" is a thrown object, not a hero"},
      {"--p2 7", 2, "", "no hero \"7\" in the hero table"},
      {"--data " + At("nul-hero"), 2, "", "jsondata/basedata/hero.json: malformed JSON at offset 418: a NUL byte"},
      {"--trace - > /dev/full", 2, "", "fc-battle: cannot write standard output: " + kFull},
      {"--tournament 2 > /dev/full", 2, "", "fc-battle: cannot write standard output: " + kFull},
  };
  tools::testing::ExpectToolRuns("fc-battle", cases);
}

// A broken or missing table must give 2, not the 1 that stands for logged data faults. The summary
// is printed only after decoding has succeeded, which keeps standard output empty in the first
// three rows.
TEST_F(HostileInput, DataCheck) {
  const ToolCase cases[] = {
      {"check " + At("nul-hero"), 2, "", "jsondata/basedata/hero.json: malformed JSON at offset 418: a NUL byte"},
      {"check " + At("no-hero"), 2, "", "jsondata/basedata/hero.json: missing or empty: a base table is needed"},
      {"check " + At("big-hero"), 2, "",
       "asset \"jsondata/basedata/hero.json\" could not be read: too large: more than the limit of 268435456 bytes"},
      {"check " + kSource + "/data/sample > /dev/full", 2, "", "data check: cannot write standard output: " + kFull},
  };
  tools::testing::ExpectToolRuns("fc-data", cases);
}

TEST_F(HostileInput, Proto) {
  // The object before the NUL is nine characters long, at offsets 0 to 8, so the error must name
  // offset 9. The length 22 again counts the literal's closing NUL.
  Write("message-nul.json", std::string("{\"uid\":1}\0{\"garbage\":", 22));
  const std::string route = " --route area.playerHandler.update";
  const std::string set = " --protos " + kProtos + route;
  // Standard input may be a device here, unlike a named file, so endless /dev/zero has to be cut
  // off at the size limit. Rows about a bad --protos file read from /dev/null, which leaves that
  // file as the only cause. In the last row the empty message must get as far as writing the
  // result.
  const ToolCase cases[] = {
      {"decode" + set + " < /dev/zero", 2, "", "standard input: too large: more than the limit of 268435456 bytes"},
      {"encode" + set + " < " + At("message-nul.json"), 2, "", "standard input: malformed JSON at offset 9: a NUL byte"},
      {"encode" + set + " < " + At("folder"), 2, "", "standard input: cannot read: Is a directory"},
      {"decode --protos " + At("folder") + route + " < /dev/null", 2, "", "folder: not a regular file (a folder)"},
      {"decode --protos " + At("fifo") + route + " < /dev/null", 2, "", "fifo: not a regular file (a pipe)"},
      {"decode --protos " + At("protos-nul.json") + route + " < /dev/null", 2, "", "protos-nul.json: malformed JSON"},
      {"encode" + set + " < " + At("nul.json"), 2, "", "standard input: malformed JSON"},
      {"decode" + set + " < /dev/null > /dev/full", 2, "", "fc-proto: cannot write standard output: " + kFull},
  };
  tools::testing::ExpectToolRuns("fc-proto", cases);
}

}  // namespace
