/*
 * Reads a file or an open descriptor into a string through one shared loop, ReadAll. ReadFile
 * opens the path first and then checks kind and size on the descriptor, so the checks apply to the
 * very file that is read, even if the path is replaced meanwhile.
 */
#include "io/ReadInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace io {

namespace {

std::string TooLarge(std::uintmax_t limit) {
  return "too large: more than the limit of " + std::to_string(limit) + " bytes";
}

std::string CannotRead(int error) { return std::string("cannot read: ") + std::strerror(error); }

const char* Kind(mode_t mode) {
  if (S_ISDIR(mode)) return "not a regular file (a folder)";
  if (S_ISFIFO(mode)) return "not a regular file (a pipe)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file (a device)";
  return "not a regular file";
}

// Closes the descriptor on every way out of ReadFile, including the throws; it cannot be copied,
// so no descriptor is closed twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads to the end, refusing more than limit bytes; expected is a hint of the size.
std::string ReadAll(int fd, std::string_view name, std::uintmax_t limit, std::size_t expected) {
  std::string text;
  try {
    // Inside the try, so that a failed reservation is reported like a failed append.
    text.reserve(expected);
    char buffer[1 << 16];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0) {
        // A signal interrupted the call before any byte arrived, so the read is simply repeated.
        if (errno == EINTR) continue;
        throw InputError(name, CannotRead(errno));
      }
      if (n == 0) return text;
      // Checked before appending, so text never holds more than limit bytes. This also catches a
      // file that grows after its size was checked.
      if (text.size() + std::size_t(n) > limit) throw InputError(name, TooLarge(limit));
      text.append(buffer, std::size_t(n));
    }
  } catch (const std::bad_alloc&) {
    throw InputError(name, "too large: no memory to hold it");
  }
}

}  // namespace

std::string ReadFile(const std::filesystem::path& file, std::uintmax_t limit) {
  const std::string name = file.string();
  // Not blocking: opening a named pipe must not wait for a writer before it can be refused.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) throw InputError(name, CannotRead(errno));
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) throw InputError(name, CannotRead(errno));
  if (!S_ISREG(status.st_mode)) throw InputError(name, Kind(status.st_mode));
  if (std::uintmax_t(status.st_size) > limit) throw InputError(name, TooLarge(limit));
  return ReadAll(fd.get(), name, limit, std::size_t(status.st_size));
}

std::string ReadDescriptor(int fd, std::string_view name, std::uintmax_t limit) {
  // The size of a stream is not known beforehand, hence the hint 0. The descriptor stays open and
  // belongs to the caller.
  return ReadAll(fd, name, limit, 0);
}

}  // namespace io
