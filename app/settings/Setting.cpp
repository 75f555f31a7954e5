#include "app/settings/Setting.h"

#include "app/settings/SettingConfig.h"
#include "app/utils/QVUtils.h"

namespace App {

std::string Setting::PASSPORT_URL() { return SettingConfig::Instance().GetPassPortUrl(); }
int Setting::DEFAULT_SERVER_PLAT_TYPE() { return SettingConfig::Instance().GetPlatType(); }
int Setting::APPLICATION_VER() { return SettingConfig::Instance().APPLICATION_VER; }
std::int64_t Setting::ChannelID() { return QVUtils::getChannelID(); }
std::string Setting::EDITOR_PACKAGENAME() { return SettingConfig::Instance().EDITOR_PACKAGENAME; }

void Setting::Reset() {
  SERVER_PLAT_TYPE = 0;
  LOGIN_URL.reset();
  ISGM = false;
  SERVER_RESOURCE_ADDR.reset();
  APP_ADDR.reset();
  REPORT_ERROR_URL.reset();
  SERVER_LIST_URL.reset();
  NOTIFY_URL.reset();
  NOTIFY_URL1.reset();
  IS_REVIEW_SERVER = false;
}

}  // namespace App
