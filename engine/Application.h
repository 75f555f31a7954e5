#pragma once
// What the app knows of itself and its device: folders, platform, version, language, device id,
// network reachability, the clipboard, and opening addresses in a browser.
//
// This machine is no phone: the platform, language, reachability and the like are values that
// tests and tools set. The clipboard is this object's own text. Opening an address records it
// (OpenedUrls) and never starts a browser.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class Platform { Android, IPhone, Windows, Linux, OSX, Other };
std::string_view PlatformName(Platform platform);

enum class Reachability { None, Carrier, LocalAreaNetwork };

class Application {
 public:
  // The four folders start under `root`: "persistent", "streaming", "cache" and "data".
  explicit Application(const std::filesystem::path& root);

  // Writable and kept (downloads, the store); read-only, shipped with the app; temporary; the app's own.
  const std::filesystem::path& PersistentDataPath() const { return persistent_; }
  const std::filesystem::path& StreamingAssetsPath() const { return streaming_; }
  const std::filesystem::path& TemporaryCachePath() const { return cache_; }
  const std::filesystem::path& DataPath() const { return data_; }
  void SetPersistentDataPath(std::filesystem::path path) { persistent_ = std::move(path); }
  void SetStreamingAssetsPath(std::filesystem::path path) { streaming_ = std::move(path); }
  void SetTemporaryCachePath(std::filesystem::path path) { cache_ = std::move(path); }
  void SetDataPath(std::filesystem::path path) { data_ = std::move(path); }

  Platform GetPlatform() const { return platform_; }  // the machine's own to begin with
  void SetPlatform(Platform platform) { platform_ = platform; }
  const std::string& Version() const { return version_; }  // "1.0.0" to begin with
  void SetVersion(std::string version) { version_ = std::move(version); }
  const std::string& SystemLanguage() const { return language_; }  // "English" to begin with
  void SetSystemLanguage(std::string language) { language_ = std::move(language); }
  Reachability InternetReachability() const { return reachability_; }  // local-area network to begin with
  void SetInternetReachability(Reachability reachability) { reachability_ = reachability; }

  // A random id made on first use and kept in the persistent folder ("device_id"), so that it
  // stays the same across runs; or the one set.
  const std::string& DeviceId();
  void SetDeviceId(std::string id) { deviceId_ = std::move(id); }

  // The operating system's description, as the platform reports it ("Android OS 13 / API-33").
  const std::string& OperatingSystem() const { return operatingSystem_; }
  void SetOperatingSystem(std::string text) { operatingSystem_ = std::move(text); }

  const std::string& Clipboard() const { return clipboard_; }
  void SetClipboard(std::string text) { clipboard_ = std::move(text); }

  // Opens an http or https address; anything else (another scheme, no host, blanks or control
  // characters) is refused with a warning and false.
  bool OpenUrl(std::string_view url);
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

 private:
  std::filesystem::path persistent_, streaming_, cache_, data_;
  Platform platform_;
  std::string version_ = "1.0.0", language_ = "English", deviceId_, clipboard_, operatingSystem_ = "Linux";
  Reachability reachability_ = Reachability::LocalAreaNetwork;
  std::vector<std::string> openedUrls_;
};

}  // namespace Engine
