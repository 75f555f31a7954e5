/*
 * Checks that ConfinePath refuses paths that leave a root folder and places the others under it,
 * and that IsInside judges whole paths by the same border. Each test gets its own temporary tree,
 * built by the fixture with links that lead out of the root and back into it.
 */
#include "engine/files/ConfinedPath.h"

#include <gmock/gmock.h>

#include "engine/files/Files.h"
#include "engine/tests/TempFolder.h"

namespace EngineTests {
namespace {

using Engine::ConfinePath;
using Engine::PathError;
using ::testing::HasSubstr;

class ConfinedPath : public ::testing::Test {
 protected:
  ConfinedPath() {
    Engine::Files::MakeFolder(dir_ / "root/inner");
    Engine::Files::MakeFolder(dir_ / "outside");
    // One folder link leaves the root and the next stays within it, so the tests tell refusing an
    // escape from refusing links as such.
    std::filesystem::create_directory_symlink(dir_ / "outside", dir_ / "root/out");
    std::filesystem::create_directory_symlink(dir_ / "root/inner", dir_ / "root/in");
    std::filesystem::create_symlink("/etc/passwd", dir_ / "root/passwd");
  }
  std::filesystem::path root() const { return dir_ / "root"; }
  TempFolder dir_;
};

TEST_F(ConfinedPath, RefusesEveryWayOut) {
  // "inner/../.." climbs from inner to the root and then one above it.
  const char* refused[] = {"",           "/etc/passwd", "\\\\server\\share", "C:/x",     "..",
                           "../outside", "a/../../x",   "inner/../..",       "a\\..\\b", "out/x",
                           "out",        "passwd",      "in/../../outside"};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    EXPECT_THROW(ConfinePath(root(), path), PathError);
  }
  // The length is given because a view made from the bare literal would end at the null and hold
  // just "a".
  EXPECT_THROW(ConfinePath(root(), std::string_view("a\0b", 3)), PathError);
  EXPECT_THAT([&] { ConfinePath(root(), "../secret.txt"); },
              ::testing::ThrowsMessage<PathError>(HasSubstr("\"../secret.txt\"")));
}

TEST_F(ConfinedPath, PlacesWhatStaysInside) {
  auto base = std::filesystem::canonical(root());
  EXPECT_EQ(ConfinePath(root(), "inner/x.json"), base / "inner/x.json");
  EXPECT_EQ(ConfinePath(root(), "./new/deeper/file"), base / "new/deeper/file");  // need not exist
  // The link's name stays in the result: in/x does not become inner/x.
  EXPECT_EQ(ConfinePath(root(), "in/x"), base / "in/x");                          // a link that stays inside
  EXPECT_EQ(ConfinePath(root(), "a..b"), base / "a..b");
}

TEST_F(ConfinedPath, IsInsideFollowsLinks) {
  EXPECT_TRUE(Engine::IsInside(root(), root() / "inner/x"));
  EXPECT_TRUE(Engine::IsInside(root(), root()));
  EXPECT_FALSE(Engine::IsInside(root(), root() / "out/x"));
  EXPECT_FALSE(Engine::IsInside(root(), root() / "../outside"));
  // Begins with the letters of "root", so a plain text prefix check would accept it.
  EXPECT_FALSE(Engine::IsInside(root(), dir_ / "rootless"));
  EXPECT_FALSE(Engine::IsInside(root(), "inner/x"));
}

}  // namespace
}  // namespace EngineTests
