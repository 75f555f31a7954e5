/*
 * Reads, writes, copies, moves, deletes and lists files over POSIX calls and std::filesystem,
 * turning failures into FileError with the path and the reason. Content is written to a temporary
 * in the target's own folder, flushed, and renamed over the target, so a reader sees either the
 * old file or the new one, not a half-written mix. A caller can also take these steps itself:
 * MakeTemporaryBeside, fill the file, then Commit.
 */
#include "engine/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace Engine::Files {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view what, const fs::path& path, std::string_view why) {
  throw FileError("cannot " + std::string(what) + " \"" + path.string() + "\": " + std::string(why));
}
// Reads errno, so it must come straight after the call that failed, before another call can
// overwrite it.
[[noreturn]] void FailErrno(std::string_view what, const fs::path& path) { Fail(what, path, std::strerror(errno)); }

// Closes a descriptor when it goes.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  // The source is left with -1, which the destructor skips, so a descriptor is closed only once.
  Fd(Fd&& other) noexcept : fd(other.fd) { other.fd = -1; }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// A regular file opened for reading, and its size. O_NONBLOCK: opening a FIFO must not wait for
// a writer; the type is checked before any read.
Fd OpenRegular(const fs::path& file, std::string_view what, std::uint64_t& size) {
  Fd in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) FailErrno(what, file);
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) FailErrno(what, file);
  if (!S_ISREG(st.st_mode)) Fail(what, file, S_ISDIR(st.st_mode) ? "it is a folder" : "not a regular file");
  // Taken from the open descriptor rather than the path, so it belongs to the very file that will
  // be read.
  size = static_cast<std::uint64_t>(st.st_size);
  int flags = ::fcntl(in.fd, F_GETFL);
  if (flags >= 0) ::fcntl(in.fd, F_SETFL, flags & ~O_NONBLOCK);
  return in;
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, const fs::path& path) {
  while (size > 0) {
    // A write may take fewer bytes than asked, so the loop moves on by what was taken until
    // nothing is left.
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      FailErrno("write", path);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// A rename is an entry in the folder, so the folder itself is flushed to make it last through a
// power loss. This is best effort: failures are not reported, since the file is already in place.
// A bare file name has no parent and means the current folder.
void FlushFolder(const fs::path& file) {
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
}

// Starts with a buffer of the reported size and reads until end of file, so the size is only a
// first guess. With a reported size of 0 and a cap of 10000, the buffer grows to 4096, 8192 and
// then 10000 bytes as it fills.
template <class Out>
Out ReadInto(const fs::path& file, std::uint64_t maxBytes) {
  std::uint64_t size = 0;
  Fd in = OpenRegular(file, "read", size);
  if (size > maxBytes) Fail("read", file, "larger than " + std::to_string(maxBytes) + " bytes");
  Out out;
  out.resize(static_cast<std::size_t>(size));
  std::size_t used = 0;
  for (;;) {
    if (used == out.size()) {
      // The file may have grown since the size was read: read on, within the cap.
      if (out.size() >= maxBytes) {
        // The buffer is full at the cap: one more byte tells a file that fits exactly from one
        // that is too large.
        char probe;
        ssize_t n = ::read(in.fd, &probe, 1);
        if (n > 0) Fail("read", file, "larger than " + std::to_string(maxBytes) + " bytes");
        break;
      }
      out.resize(std::min<std::uint64_t>(maxBytes, std::max<std::uint64_t>(out.size() * 2, 4096)));
    }
    ssize_t n = ::read(in.fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      FailErrno("read", file);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  // Cuts off the unused tail, also when the file turned out shorter than reported.
  out.resize(used);
  return out;
}

// Writes the file through a temporary beside it: fill(fd) writes the content, then it is flushed
// to disk and renamed over the file. A failure deletes the temporary and leaves the file as it was.
template <class Fill>
void WriteReplacing(const fs::path& file, Fill fill) {
  // Beside the target means on the same file system, which rename needs to replace the file in one
  // step.
  fs::path temporary = MakeTemporaryBeside(file);
  try {
    Fd out{::open(temporary.c_str(), O_WRONLY | O_CLOEXEC)};
    if (out.fd < 0) FailErrno("write", file);
    fill(out.fd);
    // Must come before the rename, or a power loss could leave the new name on content that never
    // reached the disk.
    if (::fsync(out.fd) != 0) FailErrno("write", file);
    if (::rename(temporary.c_str(), file.c_str()) != 0) FailErrno("write", file);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  // Outside the try block, because after the rename the temporary's name no longer exists.
  FlushFolder(file);
}

void WriteReplacing(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  WriteReplacing(file, [&](int fd) { WriteAll(fd, data, size, file); });
}

}  // namespace

std::vector<std::uint8_t> ReadBytes(const fs::path& file, std::uint64_t maxBytes) {
  return ReadInto<std::vector<std::uint8_t>>(file, maxBytes);
}

std::string ReadText(const fs::path& file, std::uint64_t maxBytes) { return ReadInto<std::string>(file, maxBytes); }

void WriteBytes(const fs::path& file, std::span<const std::uint8_t> bytes) {
  WriteReplacing(file, bytes.data(), bytes.size());
}

void WriteText(const fs::path& file, std::string_view text) {
  WriteReplacing(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

fs::path MakeTemporaryBeside(const fs::path& file) {
  // A path such as "a/b/" ends in an empty file name.
  if (file.filename().empty()) Fail("write", file, "no file name");
  std::string pattern = file.string() + ".tmp-XXXXXX";
  // mkstemp creates a new, uniquely named file and writes that name over the X's in pattern, which
  // is why pattern is what is returned.
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) FailErrno("write", file);
  ::fchmod(fd, 0644);
  ::close(fd);
  return pattern;
}

// Second half of a write begun with MakeTemporaryBeside. Unlike WriteReplacing, a failure here
// leaves the temporary in place, and removing it is up to the caller.
void Commit(const fs::path& temporary, const fs::path& file) {
  {
    Fd out{::open(temporary.c_str(), O_WRONLY | O_CLOEXEC)};
    if (out.fd < 0 || ::fsync(out.fd) != 0) FailErrno("write", file);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) FailErrno("write", file);
  FlushFolder(file);
}

void Copy(const fs::path& from, const fs::path& to) {
  std::uint64_t size = 0;
  // Opened before the target is touched, so a missing source fails without creating a temporary.
  Fd in = OpenRegular(from, "copy", size);
  WriteReplacing(to, [&](int fd) {
    std::vector<std::uint8_t> buffer(1 << 16);
    for (;;) {
      ssize_t n = ::read(in.fd, buffer.data(), buffer.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        FailErrno("copy", from);
      }
      if (n == 0) break;
      WriteAll(fd, buffer.data(), static_cast<std::size_t>(n), to);
    }
  });
}

void Move(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return;
  // EXDEV means the two paths are on different file systems, where rename cannot work; only then
  // is the file copied instead.
  if (errno != EXDEV) FailErrno("move", from);
  if (!IsFile(from)) Fail("move", from, "a folder cannot be moved to another file system");
  Copy(from, to);
  // Comes last, so a failed copy leaves the source untouched.
  Delete(from);
}

bool Delete(const fs::path& file) {
  if (::unlink(file.c_str()) == 0) return true;
  // A file that is already gone is no error; the caller learns it from the false.
  if (errno == ENOENT) return false;
  FailErrno("delete", file);
}

bool DeleteRecursive(const fs::path& folder) {
  std::error_code error;
  std::uintmax_t removed = fs::remove_all(folder, error);  // links are removed, never followed
  if (error) Fail("delete", folder, error.message());
  // A missing folder counts as 0 removed, so the answer is false without an error.
  return removed > 0;
}

void MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) Fail("make folder", folder, error.message());
}

void ClearReadOnly(const fs::path& file) {
  std::error_code error;
  // Adds the owner's write bit and keeps the other permissions.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
  if (error) Fail("change", file, error.message());
}

namespace {

std::vector<fs::path> List(const fs::path& folder, bool recursive, bool files) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) Fail("list", folder, "not a folder");
  std::vector<fs::path> found;
  auto take = [&](const fs::directory_entry& entry) {
    std::error_code ignored;
    // The file test follows links, so a link to a regular file is listed as a file; a link to a
    // folder is listed as neither.
    if (files ? entry.is_regular_file(ignored) : (entry.is_directory(ignored) && !entry.is_symlink(ignored))) {
      found.push_back(entry.path());
    }
  };
  if (recursive) {
    // Without the option to follow folder links, the walk does not enter them and cannot circle.
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) take(*it);
  } else {
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) take(*it);
  }
  // An error midway ends the loop and throws, so a partial list is not returned.
  if (error) Fail("list", folder, error.message());
  // Folder iteration has no fixed order; sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

std::vector<fs::path> ListFiles(const fs::path& folder, bool recursive) { return List(folder, recursive, true); }
std::vector<fs::path> ListFolders(const fs::path& folder, bool recursive) { return List(folder, recursive, false); }

// Like the two tests below, answers false when the path cannot be examined, rather than throwing.
bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

std::uint64_t Size(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) FailErrno("stat", file);
  if (!S_ISREG(st.st_mode)) Fail("stat", file, "not a regular file");
  return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace Engine::Files
