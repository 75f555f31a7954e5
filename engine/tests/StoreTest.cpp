// The persistent store: typed values across reopens, durability, damaged and unwritable files.
#include "engine/Store.h"

#include <gmock/gmock.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/tests/EngineTest.h"
#include "engine/tests/Shell.h"
#include "engine/tests/TempFolder.h"

namespace EngineTests {
namespace {

using Engine::Store;

// Reads in binary so that damaged files can be compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// function returns.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Finds the files that a store has moved out of its way, by the mark in their names.
std::vector<std::filesystem::path> Aside(const TempFolder& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

// Runs an SQL command with the sqlite3 program, the standard reader of such files.
std::string Sqlite3(const std::filesystem::path& file, const std::string& sql) {
  // The path stands in single quotes and the SQL in double quotes, so the SQL may contain single
  // quotes but no double ones. Error output is merged in, so a failing command shows up in the
  // compared text.
  std::string command = "sqlite3 '" + file.string() + "' \"" + sql + "\" 2>&1";
  return EngineTests::RunShellCommand(command).out;
}

// "k" + std::to_string(i) trips a false -Wrestrict in GCC 12.
std::string Key(std::string prefix, int i) { return prefix.append(std::to_string(i)); }

class StoreTest : public ::testing::Test {
 protected:
  StoreTest() {
    Engine::Log::SetConsole(false);
    // Collects errors only. The message is a view, so a copy is stored.
    logs_ = Engine::Log::Subscribe([this](std::string_view message, std::string_view, Engine::LogLevel level) {
      if (level == Engine::LogLevel::Error) errors_.emplace_back(message);
    });
  }
  ~StoreTest() override { Engine::Log::SetConsole(true); }
  std::filesystem::path File() const { return folder_ / "store.sqlite3"; }

  TempFolder folder_;
  std::vector<std::string> errors_;
  // Declared after errors_ and therefore destroyed before it, as its callback writes there.
  Engine::Subscription logs_;
};

TEST_F(StoreTest, ValuesKeepTheirTypeAcrossASaveAndAReopen) {
  {
    Store store(File());
    store.SetInt("LANGUAGE_SELECT_LEVEL", -7);
    // 0.25 is exact in binary, so both the equality test and the text 0.25 from the tool can hold.
    store.SetFloat("volume", 0.25f);
    store.SetString("LOGINFOCOUNT", R"({"ab'c":3})");
    // Quotes, a line break and SQL text must come back unchanged, which fails if values are pasted
    // into a statement instead of bound.
    store.SetString("中文 key", "值\n'; DROP TABLE store; --");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    EXPECT_TRUE(store.Save());
  }
  Store store(File());
  EXPECT_EQ(store.GetInt("LANGUAGE_SELECT_LEVEL"), -7);
  EXPECT_EQ(store.GetFloat("volume"), 0.25f);
  EXPECT_EQ(store.GetString("LOGINFOCOUNT"), R"({"ab'c":3})");
  EXPECT_EQ(store.GetString("中文 key"), "值\n'; DROP TABLE store; --");
  EXPECT_FALSE(store.HasKey("gone"));
  // Another type, or no value, reads as the default.
  EXPECT_EQ(store.GetInt("volume", 5), 5);
  EXPECT_EQ(store.GetString("LANGUAGE_SELECT_LEVEL", "none"), "none");
  EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_TRUE(errors_.empty());
  // The file is an ordinary database that the standard tool reads.
  EXPECT_EQ(Sqlite3(File(), "SELECT kind, value FROM store WHERE key = 'volume'"), "1|0.25\n");
}

// Floats that are no ordinary number are kept as they are, and never stop later saves.
TEST_F(StoreTest, NotANumberAndInfinitiesAreSavedLikeAnyFloat) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  {
    Store store(File());
    // Special care is needed here because SQLite turns a bound NaN into NULL.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("inf", kInfinity);
    store.SetFloat("-inf", -kInfinity);
    EXPECT_TRUE(store.Save());
    // An ordinary value saved after the odd ones shows that they did not leave the store unable to
    // save.
    store.SetInt("after", 1);
    EXPECT_TRUE(store.Save());
  }
  Store store(File());
  // NaN equals nothing, itself included, hence isnan. The default of 0 makes a lost value fail the
  // test.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0)));
  EXPECT_EQ(store.GetFloat("inf"), kInfinity);
  EXPECT_EQ(store.GetFloat("-inf"), -kInfinity);
  EXPECT_EQ(store.GetInt("after"), 1);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StoreTest, DeleteAllAndUnsavedChangesAtTheEnd) {
  {
    Store store(File());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    // Set after DeleteAll, so it must survive. Neither change is followed by Save.
    store.SetInt("c", 3);
  }  // the destructor saves
  Store store(File());
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetInt("c"), 3);
}

// The child writes keys k0, k1, ... one save each and reports every save that returned; the
// parent kills it with SIGKILL right after one of them and then finds every reported key.
TEST_F(StoreTest, NothingSavedIsLostWhenTheProcessIsKilledRightAfter) {
  // Carries the child's reports: the child writes to the second end, the parent reads from the
  // first.
  int reports[2];
  ASSERT_EQ(pipe(reports), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child must never return into the test framework, so this branch loops until it is killed
  // or leaves through _exit.
  if (child == 0) {
    close(reports[0]);
    Store store(File());
    for (int i = 0;; ++i) {
      store.SetInt(Key("k", i), i);
      store.SetString(Key("t", i), std::string(100, static_cast<char>('a' + i % 26)));
      // _exit runs no destructors, so neither the store's final save nor the removal of the shared
      // folder happens in the child.
      if (!store.Save()) _exit(3);
      // Sent only once Save has returned true, so each number the parent reads stands for keys
      // that must be in the file.
      if (write(reports[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  // While the parent held this end open, a dead child would not give end of file on the read, and
  // the loop would sit until its timeout.
  close(reports[1]);
  int last = -1, value;
  pollfd wait{reports[0], POLLIN, 0};
  while (last < 40 && poll(&wait, 1, 10000) > 0 && read(reports[0], &value, sizeof value) == sizeof value) last = value;
  // The child may have gone beyond key 40 by now. Such extra keys are not checked, and the kill
  // may hit it in the middle of a save.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(reports[0]);
  // Tells the kill apart from the child's own exits with 3 or 4, which would mean that a save or a
  // report failed.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
  ASSERT_EQ(last, 40);

  Store store(File());
  for (int i = 0; i <= last; ++i) {
    // The default is -1 because k0 holds 0, so a missing key cannot pass for it.
    ASSERT_EQ(store.GetInt(Key("k", i), -1), i);
    ASSERT_EQ(store.GetString(Key("t", i)).size(), 100u);
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
  auto garbage = [&] { WriteFile(File(), "this is not a database, only some text that was there"); };
  // A sound database whose table has the expected name but other columns, so opening it succeeds
  // and only the layout is wrong.
  auto otherLayout = [&] {
    sqlite3* db;
    sqlite3_open(File().c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE store(a, b); INSERT INTO store VALUES(1, 2)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  };
  auto truncated = [&] {
    {
      Store store(File());
      // 2000 values of 200 characters make at least 400000 bytes, so the file is long enough for
      // the cut to remove real content.
      for (int i = 0; i < 2000; ++i) store.SetString(Key("key", i), std::string(200, 'x'));
      store.Save();
    }
    std::filesystem::resize_file(File(), std::filesystem::file_size(File()) / 2);
  };
  auto scribbled = [&] {
    {
      Store store(File());
      for (int i = 0; i < 2000; ++i) store.SetString(Key("key", i), std::string(200, 'x'));
      store.Save();
    }
    std::string bytes = ReadFile(File());
    // Overwrites bytes 12288 to 24575 and leaves the beginning intact, so the file still looks
    // like a database at first sight.
    for (std::size_t i = 4096 * 3; i < 4096 * 6; ++i) bytes[i] = static_cast<char>(i * 7);
    WriteFile(File(), bytes);
  };
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  for (const Case& c : {Case{"not a database", garbage}, Case{"another layout", otherLayout},
                        Case{"truncated", truncated}, Case{"scribbled over", scribbled}}) {
    SCOPED_TRACE(c.what);
    c.damage();
    // Taken after the damage and before the store opens, as this is the content the file set aside
    // must still have.
    std::string before = ReadFile(File());
    // Drops whatever was logged while the damage was prepared, so the count below covers this one
    // opening.
    errors_.clear();
    {
      Store store(File());
      // key1 was written in the truncated and scribbled cases; the fresh store takes over nothing
      // from them.
      EXPECT_FALSE(store.HasKey("key1"));
      store.SetInt("fresh", 1);
      EXPECT_TRUE(store.Save());
    }
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], ::testing::HasSubstr("is damaged"));
    auto aside = Aside(folder_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == before);  // kept as it was
    EXPECT_EQ(Store(File()).GetInt("fresh"), 1);
    // Empties the folder, as the next case again expects exactly one file set aside.
    for (const auto& file : std::filesystem::directory_iterator(folder_.path())) std::filesystem::remove(file);
  }
}

TEST_F(StoreTest, AStoreThatCannotBeWrittenKeepsItsValuesInMemory) {
  // A file in the place of the folder blocks writing even for root, whom missing permissions would
  // not stop.
  WriteFile(folder_ / "blocker", "a file where a folder should be");
  Store store(folder_ / "blocker" / "store.sqlite3");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], ::testing::HasSubstr("kept in memory only"));
  store.SetString("k", "v");
  EXPECT_EQ(store.GetString("k"), "v");
  // The failure is reported to the caller, while the value stays readable from memory.
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(Aside(folder_).empty());  // nothing damaged, nothing moved
}

TEST_F(StoreTest, ChangesMadeBeforeTheFileCouldBeReadWinOverIt) {
  for (bool clearFirst : {false, true}) {
    SCOPED_TRACE(clearFirst ? "cleared" : "one deleted");
    std::filesystem::path folder = folder_ / "later";
    WriteFile(folder, "a file where the folder should be");
    // Opened while the path is blocked, so the store cannot know what the file will hold later.
    Store store(folder / "store.sqlite3");
    if (clearFirst) store.DeleteAll();
    // The store has no such key yet, but the deletion must be remembered, since the file that
    // appears later contains it.
    store.DeleteKey("a");
    store.SetInt("c", 3);
    // The folder comes, with a store written meanwhile.
    std::filesystem::remove(folder);
    {
      // Saved by its destructor at the end of the block, before the first store tries again.
      Store other(folder / "store.sqlite3");
      other.SetInt("a", 1);
      other.SetInt("b", 2);
    }
    // The file holds a=1 and b=2. Deleting a and setting c=3 leaves b=2 and c=3; with DeleteAll
    // first, only c=3 remains.
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.HasKey("b"), !clearFirst);
    // Reads through a second store, so that the file is checked and not just the first store's
    // memory.
    Store reopened(folder / "store.sqlite3");
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetInt("b", -1), clearFirst ? -1 : 2);
    EXPECT_EQ(reopened.GetInt("c"), 3);
    std::filesystem::remove_all(folder);
  }
}

// Another process that holds the file locked, from its start to Release.
class LockingProcess {
 public:
  // Returns once the child has the lock or has failed, so holding() is settled from then on.
  explicit LockingProcess(const std::filesystem::path& file) {
    // Two pipes, one for each direction: the child reports on the first that it has the lock, and
    // waits on the second for the parent to let go.
    int locked[2], release[2];
    if (pipe(locked) != 0 || pipe(release) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(locked[0]);
      // The child's own copy of this end must be closed, or its read below would never see the end
      // of the pipe.
      close(release[1]);
      sqlite3* db = nullptr;
      char byte = 0;
      // Takes the lock, reports with one byte, then blocks in read. The parent closing its end
      // makes read return 0, which is no error, so the child goes on to commit.
      if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
          sqlite3_exec(db, "BEGIN EXCLUSIVE; CREATE TABLE IF NOT EXISTS other(a)", nullptr, nullptr, nullptr) != SQLITE_OK ||
          write(locked[1], &byte, 1) != 1 || read(release[0], &byte, 1) < 0)
        _exit(3);
      _exit(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 4);
    }
    close(locked[1]);
    close(release[0]);
    release_ = release[1];
    char byte;
    // One byte means the lock is held; a child that failed closes the pipe by exiting, and read
    // returns 0.
    holding_ = child_ > 0 && read(locked[0], &byte, 1) == 1;
    close(locked[0]);
  }
  ~LockingProcess() { Release(); }
  bool holding() const { return holding_; }
  // Ends the lock; true when the other process committed and ended.
  bool Release() {
    if (child_ <= 0) return false;
    // Closing the pipe is the signal to commit; no byte is sent.
    close(release_);
    int status = 0;
    waitpid(child_, &status, 0);
    // Marks the child as collected, so the destructor's call after an explicit Release returns at
    // once and does not wait for the same process again.
    child_ = 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t child_ = -1;
  int release_ = -1;
  bool holding_ = false;
};

TEST_F(StoreTest, AFileLockedByAnotherProcessIsWaitedForOnlyBrieflyAndSavedLater) {
  using Clock = std::chrono::steady_clock;
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "locked after the store opened" : "locked before the store opened");
    std::filesystem::path file = folder_ / (existing ? "existing.sqlite3" : "fresh.sqlite3");
    // Optional, because one case opens the store before the lock is taken and the other while it
    // is held.
    std::optional<Store> store;
    if (existing) {
      store.emplace(file);
      store->SetInt("a", 1);
      ASSERT_TRUE(store->Save());
    }
    LockingProcess other(file);
    ASSERT_TRUE(other.holding());
    auto start = Clock::now();
    if (!existing) store.emplace(file);
    store->SetInt("b", 2);
    EXPECT_FALSE(store->Save());
    // Covers opening as well as saving in the first case, so the two waits together must stay
    // under a second.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000)) << "the main thread waited out the lock";
    EXPECT_EQ(store->GetInt("b"), 2) << "the value is kept in memory";
    ASSERT_TRUE(other.Release());
    EXPECT_TRUE(store->Save()) << "the next save writes it";
    // Closes the first store before the file is read again.
    store.reset();
    Store reopened(file);
    // The fresh file never had this key, so there the default comes back.
    EXPECT_EQ(reopened.GetInt("a", -1), existing ? 1 : -1);
    EXPECT_EQ(reopened.GetInt("b"), 2);
  }
}

TEST(StoreOfTheRuntime, LivesInThePersistentFolderAndIsSavedAtTheEnd) {
  TempFolder folder;
  {
    Engine::RuntimeOptions options;
    options.dataRoot = folder.path();
    Engine::Runtime runtime(std::move(options));
    // No Save follows; the value reaches the file when the runtime is destroyed at the end of the
    // block.
    runtime.store().SetString("LANGUAGE_SELECT", "English");
  }
  Store store(folder.path() / "persistent" / "store.sqlite3");
  EXPECT_EQ(store.GetString("LANGUAGE_SELECT"), "English");
}

}  // namespace
}  // namespace EngineTests
