#pragma once
// The build configuration of the older widget-pack loader, read once from the built-in XML text
// asset "config": the inner text of the first "Debug", "ResUrl", "HotFix", "ShowFps", "Encrypt",
// "Ip" and "Port" element anywhere under the document element; a flag is true only when its text
// is exactly "1". Without the asset, or without a tag, the defaults stay (flags true, texts
// empty); an asset that is not well-formed XML keeps them too, with an error in the log.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace App {

class LGameConfig {
 public:
  static constexpr std::string_view kConfigAssetName = "config";
  static constexpr std::string_view kABExtension = ".ab";
  static constexpr std::string_view kResourcePathFormat = "Assets/Game/Resources/{0}";
  static constexpr int kDefaultFrameRate = 60;
  static constexpr std::string_view kLocalUrlPrefix = "file://";

  // Made (and the XML read) on the first call.
  static LGameConfig& GetInstance();
  // Forgets the instance; the next GetInstance reads the XML again.
  static void Finalize();

  // The persistent, streaming and cache folders with a separator appended; fixed at first use.
  const std::string& PersistentAssetsPath();
  const std::string& StreamingAssetsPath();
  const std::string& CachingAssetsPath();

  // The persistent path + name when that file exists and isDebug is false, else the engine's
  // data folder + "/Game/" + name.
  std::string GetLoadUrl(std::string_view name);
  // The persistent path + name when that folder exists, else the streaming path + name.
  std::string GetLoadUrlForDir(std::string_view name);
  // "UI/Common.Icons/a" -> "ui-common_icons-a.ab".
  static std::string GetABNameWithAtlasPath(std::string_view path);

  bool isDebug = true;
  bool isHotFix = true;
  bool isShowFps = true;
  bool isEncrypt = true;
  std::string SERVER_RES_URL;
  std::string SERVER_ADDRESS_IP;
  std::string SERVER_ADDRESS_PORT;

  // The fields read from an XML text (the constructor's work, open for tests and tools).
  void Read(std::string_view xml);

 private:
  LGameConfig();
  std::string persistent_, streaming_, caching_;
};

}  // namespace App
