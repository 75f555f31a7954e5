#pragma once
// Device facts and calls on the app's Android-side classes, for the scripts, the error upload and
// the hot update. "Android" and "iOS" are the platform the engine reports; each operation does
// what its platform's column says, and Android-only calls do nothing elsewhere (their getters
// answer "0"). Errors raised by the Android side reach the caller. Main thread only.
#include <functional>
#include <string>
#include <string_view>

namespace App {

class PlatformHelper {
 public:
  static std::string getDeviceID();
  static void setKeyChainValue(std::string_view key, std::string_view value);
  static std::string getKeyChainValue(std::string_view key);  // "0" when absent
  static std::string getChannelName();                        // "Test" when there is none
  static std::string getAppVer();
  static void JoinQQGroup(std::string_view groupId, std::string_view groupKey);
  static void OpenUrl(std::string_view url);
  static void InstallApk(std::string_view path);
  // The two names are crossed between the two sides: ShowCamera reaches "ShowAlbum" and
  // ShowAlbum reaches "ShowCamera"; the photo comes back as the message OnTakePhotoCBK.
  static void ShowCamera(std::string_view path);
  static void ShowAlbum(std::string_view path);
  static std::string GetAndroidMainfestMeta(std::string_view /*key*/) { return "TapTap"; }
  static bool IsNotchfitEnable();
  static int GetNotchfitWidth();
  static int GetNotchfitHeight();
  static void CopyTextToClipboard(std::string_view text);
  static std::string GetTextFromClipboard();
  static void Login(int type);
  static std::string GetMAC();
  static std::string GetIDFA();
  static std::string GetPropertiesValue(std::string_view key);
  static void StartPlug(std::string_view plug, std::string_view json);
  static std::string GetDeviceInfo(std::string_view param);
  static std::string GetSystemVer();
  static void GotoRate();

  // The publisher channel's device information on iOS; the platform layer installs its own
  // (MorvaneCN::GetDeviceInfo). The stand-in answers the empty text.
  static inline std::function<std::string(std::string_view param)> iosDeviceInfo;

  // The fresh file name an iOS camera or album call makes up (and does nothing with).
  static std::string FreshPhotoPath();
};

}  // namespace App
