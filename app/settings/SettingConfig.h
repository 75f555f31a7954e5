#pragma once
// The settings asset built into the app ("Config/SettingConfig"), in our own JSON form:
//
//   {"EDITOR_PACKAGENAME": "QuorvelTest",            a channel type, by name (or by its number)
//    "APPLICATION_VER": 62,
//    "PASSPORT_URL": [{"channelName": "Default", "url": "https://..."}],
//    "DEFAULT_SERVER_PLAT_TYPE": [{"channelName": "Default", "server": 7}]}
//
// Members left out keep the values of a new asset (those above, with an empty passport address:
// the shipped asset holds the real one). A missing or unreadable asset gives a new asset's values,
// with an error in the log.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace App {

struct PassportUrlData {
  std::string channelName;  // a channel SDK name
  std::string url;          // the passport server's base address
};

struct PlatTypeData {
  std::string channelName;  // a channel package name
  int server = 0;           // the server platform number
};

class SettingConfig {
 public:
  // The asset, loaded on first use and again after Unload.
  static const SettingConfig& Instance();
  static void Unload();
  // The asset read from its JSON text; Json::Error when the text is malformed or a member has
  // another type.
  static SettingConfig Parse(std::string_view json);

  // The address of the first entry named after the build's channel SDK; else that of the first
  // "QVSDK" entry, with a console error; else the empty text, with an error.
  std::string GetPassPortUrl() const;
  // The server of the first entry named after the channel's package name; else that of the first
  // "Default" entry; else 0, with an error.
  int GetPlatType() const;

  std::string EDITOR_PACKAGENAME = "QuorvelTest";
  int APPLICATION_VER = 62;
  std::vector<PassportUrlData> PASSPORT_URL{{"Default", ""}};
  std::vector<PlatTypeData> DEFAULT_SERVER_PLAT_TYPE{{"Default", 7}};
};

}  // namespace App
