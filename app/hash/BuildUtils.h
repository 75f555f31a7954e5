#pragma once
// The three-part version comparison of the installed app against a stored or offered one.
#include <string_view>

namespace App {

class BuildUtils {
 public:
  // True when targetVersion ("major.minor.patch", further parts ignored) is greater than
  // sourceVersion. Fewer than three parts on either side gives false; a part that is not an
  // integer gives false and an error record (other, without stack).
  static bool CheckIsNewVersion(std::string_view sourceVersion, std::string_view targetVersion);
};

}  // namespace App
