#pragma once
// The build's SDK settings, the built-in resource "Config/SDKDefine" (JSON:
// {"buildChannelSDKName": "...", "define": ["..."]}). Instance is null while the build has none,
// and is looked up again on the next read; once found it is kept.
#include <string>
#include <vector>

namespace GameChannel {

class SDKDefine {
 public:
  std::string buildChannelSDKName = "Default";
  std::vector<std::string> define;

  static SDKDefine* Instance();
  void Clear();
  static void Create() {}
  static void ResetForTests();
};

// The SDK name lists of the build tools' preferences ("<sdkPath>/Data/EditorPrefs.xml", keys
// "SDKName" and "ChannelSDKName", comma-separated) and their folders under the working folder.
class SDKDataManager {
 public:
  static inline std::vector<std::string> SDKNameList, ChannelSDKNameList;
  static const std::string& ProjectPath();
  static const std::string& SdkPath();
  static const std::string& SdkResPath();
  static void SetProjectPath(std::string path);
  static void SetSdkPath(std::string path);
  static void SetSdkResPath(std::string path);
  static void LoadSDKData();
  static void ResetForTests();
};

}  // namespace GameChannel
