#pragma once
// The widget packs' version-file updater: compares the local and the server "version.ver"
// (UTF-8 lines "name,ver") and fetches, one at a time, every file whose version differs.
//
// Server-named files are confined to the local write folder (a name that could leave it is
// skipped); a failed fetch writes nothing and keeps that file's local version; the version file
// is written last, through a temporary file, and claims only what was fetched.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/web/WebRequest.h"

namespace Game {

class LResUpdate : public Engine::Component {
 public:
  static constexpr std::string_view VERSION_FILE = "version.ver";

  void checkUpdate();
  std::function<void()> onCompleteHandler;

  // The lists, in file order: name -> version (the first line of a name counts).
  using VersionList = std::vector<std::pair<std::string, std::string>>;
  VersionList LocalResVersion, ServerResVersion;
  std::vector<std::string> NeedDownFiles;
  std::vector<std::string> FailedFiles;  // fetches that failed or were refused in the last run
  bool NeedUpdateLocalVersionFile = false;
  bool Running() const { return running_; }

  static VersionList ParseVersionFile(std::string_view text);

 private:
  Engine::Routine Run();
  void CompareVersion();
  bool ReplaceLocalRes(const std::string& fileName, std::string_view data);
  void UpdateLocalVersionFile();
  bool running_ = false;
};

}  // namespace Game
