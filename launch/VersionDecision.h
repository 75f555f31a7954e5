#pragma once
// The version decisions of the start-up: which local resource version holds, and what the login
// server's version answer asks of this device (install a new app, update the packs, nothing, or
// refused). Pure functions of their inputs: no file, no request, no setting is touched here; the
// updater applies the result.
//
// Version texts are decimal 32-bit integers. A text that is not one (a corrupt
// "res_version.bytes", a bad answer) counts as missing, that is as version 1, and is named in
// `corrupt` so the caller can record it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Launch {

// The integer of a version text (white space around it allowed); none when it is not one.
std::optional<int> ParseVersion(std::string_view text);

struct LocalVersion {
  std::string version;               // the settled local resource version
  std::vector<std::string> corrupt;  // version texts that were not integers
};
// builtIn: the text of the app's (streaming or persistent, the first found) "res_version.bytes",
// empty when it could not be read; persistent: the persistent copy, empty when missing. The
// larger of the two, "1" when neither holds a version.
LocalVersion SettleLocalVersion(std::string_view builtIn, std::string_view persistent);

struct VersionQueryState {
  std::string clientResVersion;  // the settled local version
  int appVersion = 0;            // Setting.APPLICATION_VER
  std::string packageName;       // ChannelManager.packageName
};

struct VersionDecision {
  bool answered = false;  // the answer was a JSON object (else the query is retried)
  bool needDownloadGame = false;
  bool needUpdateGame = false;
  bool isGM = false;
  bool isIpLimit = false;
  std::string serverResVersion;     // the target resource version (the local one unless answered)
  std::string serverClientVersion;  // the app version the server announces ("" when none)
  std::optional<std::string> errMsg;            // the language key of a refusal
  std::optional<std::string> appAddr;           // "gameDownloadUrl"
  std::optional<std::string> resourceAddr;      // the resource server address, ending in "/"
  std::vector<std::string> corrupt;             // answer keys whose version text was not an integer
};

// The body of the "/gameUpdate" query against the local state. A body of "0", or one that is not
// a JSON object, gives answered == false and nothing else. A refusal ("errMsg" on an ordinary
// device) starts neither an update nor an app download.
VersionDecision DecideVersion(std::string_view answer, const VersionQueryState& local);

}  // namespace Launch
