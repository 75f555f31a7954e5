/*
 * Checks the reader against real files, a named pipe, devices and descriptors, comparing whole
 * error messages so that a change of wording fails too. The fixture gives each test a folder of
 * its own, and ErrorOf turns a thrown InputError into text that can be compared.
 */
#include "io/ReadInput.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

class ReadInput : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs at the same time apart. The folder is removed
    // before use as well, since an aborted run may have left one behind.
    folder_ = fs::temp_directory_path() / ("fightcore-io-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the path is returned.
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return folder_ / name;
  }
  template <class F>
  static std::string ErrorOf(F&& f) {
    try {
      f();
    } catch (const io::InputError& e) {
      return e.what();
    }
    // A call that wrongly succeeds then shows up as a mismatch with the expected message.
    return "no error";
  }

  fs::path folder_;
};

TEST_F(ReadInput, ReadsARegularFileWholeUpToTheLimit) {
  // The explicit length keeps the NUL byte; without it the string would end after "a". The 200000
  // bytes added next need several rounds of the 65536-byte read buffer.
  std::string text("a\0b\n", 4);
  text += std::string(200000, 'x');
  EXPECT_EQ(io::ReadFile(Write("f", text)), text);
  // Ten bytes with a limit of 10: the limit itself is still allowed.
  EXPECT_EQ(io::ReadFile(Write("ten", "0123456789"), 10), "0123456789");
  EXPECT_EQ(io::ReadFile(Write("empty", "")), "");
}

TEST_F(ReadInput, RefusesWhatIsNotARegularFileOrTooLarge) {
  fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::path sparse = folder_ / "sparse";
  std::ofstream(sparse).close();
  fs::resize_file(sparse, io::kInputLimit + 1);  // costs no disk and must cost no memory
  struct Case {
    fs::path file;
    std::uintmax_t limit;
    std::string error;
  } cases[] = {
      {folder_ / "missing", io::kInputLimit, (folder_ / "missing").string() + ": cannot read: No such file or directory"},
      {folder_, io::kInputLimit, folder_.string() + ": not a regular file (a folder)"},
      {fifo, io::kInputLimit, fifo.string() + ": not a regular file (a pipe)"},  // and no wait for a writer
      {"/dev/zero", io::kInputLimit, "/dev/zero: not a regular file (a device)"},
      {sparse, io::kInputLimit, sparse.string() + ": too large: more than the limit of 268435456 bytes"},
      {Write("eleven", "01234567890"), 10, (folder_ / "eleven").string() + ": too large: more than the limit of 10 bytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { io::ReadFile(c.file, c.limit); }), c.error);
}

TEST_F(ReadInput, ADescriptorIsReadToItsEndOrRefusedPastTheLimit) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  // The writer needs its own thread: 300000 bytes are more than a pipe usually holds, so writing
  // them all before reading would block forever. Closing the write end is what lets the reader see
  // the end.
  std::thread writer([&] {
    std::string chunk(100000, 'p');
    for (int i = 0; i < 3; ++i) (void)!::write(pipe[1], chunk.data(), chunk.size());
    ::close(pipe[1]);
  });
  EXPECT_EQ(io::ReadDescriptor(pipe[0], "standard input"), std::string(300000, 'p'));
  writer.join();
  ::close(pipe[0]);

  int zero = ::open("/dev/zero", O_RDONLY);
  // This source never ends, so only the limit stops the loop: 16 full buffers make exactly 1048576
  // bytes, and the next read is refused.
  EXPECT_EQ(ErrorOf([&] { io::ReadDescriptor(zero, "standard input", 1 << 20); }),
            "standard input: too large: more than the limit of 1048576 bytes");
  ::close(zero);
  // A folder can be opened for reading, but read fails on it, which tests the error path of the
  // loop itself.
  int folder = ::open(folder_.c_str(), O_RDONLY);
  EXPECT_EQ(ErrorOf([&] { io::ReadDescriptor(folder, "standard input"); }), "standard input: cannot read: Is a directory");
  ::close(folder);
  EXPECT_EQ(ErrorOf([&] { io::ReadDescriptor(-1, "standard input"); }), "standard input: cannot read: Bad file descriptor");
}

}  // namespace
