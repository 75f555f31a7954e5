#pragma once
// Folders and files. Every failure throws FileError, whose text names the path and the reason.
//
// Writes (WriteBytes, WriteText, Copy) go to a temporary file beside the target, which is flushed
// to disk and then renamed over it: a crash leaves the old file or the new one, never half of one.
// Reads open only regular files (never a device, a FIFO or a socket, which could block or never
// end), up to a size cap. Paths here are trusted; a path from outside goes through ConfinePath
// first.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Files {

inline constexpr std::uint64_t kNoLimit = UINT64_MAX;

// The whole content of a regular file; FileError for a missing file, a folder, a device or FIFO,
// or one larger than maxBytes.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file, std::uint64_t maxBytes = kNoLimit);
std::string ReadText(const std::filesystem::path& file, std::uint64_t maxBytes = kNoLimit);

// Replaces the file (its folder must exist) through a temporary file and a rename.
void WriteBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
void WriteText(const std::filesystem::path& file, std::string_view text);

// Copies a regular file over `to` (through a temporary file); moves a file or folder, replacing a
// file at `to` (across file systems a file is copied, then the original deleted).
void Copy(const std::filesystem::path& from, const std::filesystem::path& to);
void Move(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes a file (or a link, never what it points to); false when there was nothing.
bool Delete(const std::filesystem::path& file);
// Deletes a folder and all it holds; links inside are removed, never followed. False when there
// was nothing.
bool DeleteRecursive(const std::filesystem::path& folder);

// Makes the folder and the folders above it that are missing.
void MakeFolder(const std::filesystem::path& folder);
// Gives the owner the right to write the file.
void ClearReadOnly(const std::filesystem::path& file);

// The files (or folders) in a folder, sorted, as full paths; recursive lists go into sub-folders
// but never through a link to a folder.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder, bool recursive = false);
std::vector<std::filesystem::path> ListFolders(const std::filesystem::path& folder, bool recursive = false);

bool Exists(const std::filesystem::path& path);
bool IsFile(const std::filesystem::path& path);
bool IsFolder(const std::filesystem::path& path);
// The size of a regular file in bytes; FileError when it is none.
std::uint64_t Size(const std::filesystem::path& file);

// A fresh, empty file beside `file` for writing it by parts, named after it with a random
// suffix: the caller renames it over `file` when complete (Commit) or deletes it.
std::filesystem::path MakeTemporaryBeside(const std::filesystem::path& file);
// Flushes the written temporary file to disk and renames it over the target.
void Commit(const std::filesystem::path& temporary, const std::filesystem::path& file);

}  // namespace Files
}  // namespace Engine
