#pragma once
// The one gate for paths that come from outside (a server answer, a data file, a script, a
// request): a relative path is placed under a root, and refused when it could leave it.
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace Engine {

// A refused path; the text names the path and why.
class PathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// root / relative, for a relative path that stays under root. Refused with PathError: an empty
// path, an absolute one (also "C:..." or "\\..." forms), one with a ".." part or a NUL, and one
// whose existing part resolves (symbolic links followed) outside the root. The root itself must
// exist. The answer need not exist; its existing part is resolved, the rest kept as given.
std::filesystem::path ConfinePath(const std::filesystem::path& root, std::string_view relative);

// True when the absolute path, once the links of its existing part are followed, lies inside the
// root (or is the root). Neither need exist beyond what the links need.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace Engine
