#pragma once
// The app's run-time settings: filled during the launch and the hot update, read and written by
// the scripts. Texts start absent, flags false, SERVER_PLAT_TYPE 0; nothing here is persisted.
// The computed members are read anew on every call. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct Setting {
  static inline int SERVER_PLAT_TYPE = 0;
  static inline std::optional<std::string> LOGIN_URL;
  static inline bool ISGM = false;
  static inline std::optional<std::string> SERVER_RESOURCE_ADDR;
  static inline std::optional<std::string> APP_ADDR;
  static inline std::optional<std::string> REPORT_ERROR_URL;
  static inline std::optional<std::string> SERVER_LIST_URL;
  static inline std::optional<std::string> NOTIFY_URL;
  static inline std::optional<std::string> NOTIFY_URL1;
  static inline bool IS_REVIEW_SERVER = false;

  static std::string PASSPORT_URL();          // SettingConfig::GetPassPortUrl()
  static int DEFAULT_SERVER_PLAT_TYPE();      // SettingConfig::GetPlatType()
  static int APPLICATION_VER();               // the settings asset's APPLICATION_VER
  static std::int64_t ChannelID();            // QVUtils::getChannelID()
  static std::string EDITOR_PACKAGENAME();    // the settings asset's channel type name

  // Every settable member back to its start value.
  static void Reset();
};

}  // namespace App
