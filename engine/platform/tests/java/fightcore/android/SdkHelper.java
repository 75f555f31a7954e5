package fightcore.android;

/** Test stand-in of the app's Android SDK-helper class. */
public final class SdkHelper {
  private SdkHelper() {}

  public static void Login(int type) {
    Recorder.record("Login " + type);
    Recorder.answerLater("NativeMessagesUtils", "OnPlatformLoginCbk", "{\"uid\":\"u" + type + "\"}");
  }

  public static String GetMAC() {
    Recorder.record("GetMAC");
    return "{\"mac\":\"02:00:00:00:00:00\"}";
  }

  public static String GetPropertiesValue(String key) {
    Recorder.record("GetPropertiesValue " + key);
    return "value of " + key;
  }

  public static void StartPlug(String plug, String json) { Recorder.record("StartPlug " + plug + " " + json); }

  public static String GetDeviceInfo(String param) {
    Recorder.record("GetDeviceInfo " + param);
    return "device " + param;
  }

  public static void Logout() { Recorder.record("Logout"); }
  public static void ShowUserCenter() { Recorder.record("ShowUserCenter"); }
  public static void Helper(String level, String name, String zone) { Recorder.record("Helper " + level + " " + name + " " + zone); }
  public static void Quit() { Recorder.record("Quit"); }
  public static void LoginReport(String json) { Recorder.record("LoginReport " + json); }
  public static void CreateReport(String json) { Recorder.record("CreateReport " + json); }
  public static void LevelUpReport(String json) { Recorder.record("LevelUpReport " + json); }
  public static void EventReport(String plug, String key, String value) { Recorder.record("EventReport " + plug + " " + key + " " + value); }
  public static void ShowPrivacy() { Recorder.record("ShowPrivacy"); }
  public static void ShowProtocol() { Recorder.record("ShowProtocol"); }
  public static void ShowPermissionTip(String permissions) { Recorder.record("ShowPermissionTip " + permissions); }

  public static void ShowAd(String type, String param) {
    Recorder.record("ShowAd " + type + " " + param);
    Recorder.answerLater("MorvaneCN", "OnPluginCbk", "2");
    Recorder.answerLater("MorvaneCN", "OnPluginCbk", "5");
  }
}
