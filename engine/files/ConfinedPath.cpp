/*
 * Decides whether a path stays under a root folder. ConfinePath first refuses bad text, then joins
 * the rest to the resolved root and checks where the links really lead; IsInside makes the same
 * last check on an absolute path and answers false instead of throwing.
 */
#include "engine/files/ConfinedPath.h"

#include <string>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Refuse(std::string_view relative, const char* why) {
  throw PathError("path \"" + std::string(relative) + "\" refused: " + why);
}

// Compares whole parts, not characters: "/data" holds "/data/a" and itself, but not "/database".
bool Within(const fs::path& root, const fs::path& path) {
  auto r = root.begin(), p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty() && std::next(r) == root.end()) break;  // a root ending in "/"
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

// An empty result stands for failure, which both callers treat as not inside.
fs::path Resolved(const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(path, error);
  if (error) return {};
  return resolved;
}

}  // namespace

fs::path ConfinePath(const fs::path& root, std::string_view relative) {
  if (relative.empty()) Refuse(relative, "empty");
  if (relative.find('\0') != std::string_view::npos) Refuse(relative, "holds a NUL character");
  if (relative.front() == '/' || relative.front() == '\\' ||
      (relative.size() >= 2 && relative[1] == ':')) {
    Refuse(relative, "absolute");
  }
  fs::path given(relative);
  for (const auto& part : given) {
    if (part == "..") Refuse(relative, "holds \"..\"");
  }
  // A backslash is no separator here, but where it is one "a\..\b" climbs: refuse it as well.
  if (relative.find("\\..") != std::string_view::npos || relative.find("..\\") != std::string_view::npos) {
    Refuse(relative, "holds \"..\"");
  }
  std::error_code error;
  fs::path base = fs::canonical(root, error);
  if (error) throw PathError("root \"" + root.string() + "\" cannot be resolved: " + error.message());
  fs::path joined = (base / given).lexically_normal();
  fs::path resolved = Resolved(joined);
  // Text without ".." can still leave through a symbolic link below the root, so the resolved path
  // is compared, while the joined one is returned.
  if (resolved.empty() || !Within(base, resolved)) Refuse(relative, "leaves its folder");
  return joined;
}

bool IsInside(const fs::path& root, const fs::path& path) {
  // A relative path would depend on the process's current folder.
  if (!path.is_absolute()) return false;
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  fs::path base = Resolved(root), resolved = Resolved(path);
  return !base.empty() && !resolved.empty() && Within(base, resolved);
}

}  // namespace Engine
