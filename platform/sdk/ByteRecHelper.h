#pragma once
// The screen recorder's pages, through the recorder helper class (Android only).
namespace GameChannel {

class ByteRecHelper {
 public:
  static void OpenSRSettingPage();
  static void OpenVideosPage();
  static void ShowFXMain() {}
};

}  // namespace GameChannel
