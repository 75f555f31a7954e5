package fightcore.android;

/** Test stand-in of the app's Android utility class. */
public final class AndroidUtil {
  private AndroidUtil() {}

  public static boolean RequstePermission(String permission, int code) {
    Recorder.record("RequstePermission " + permission + " " + code);
    Recorder.answerLater("PermissionManager", "OnRequstePermission", "PERMISSION_GRANTED");
    return true;
  }

  public static boolean CheckPermission(String permission) {
    Recorder.record("CheckPermission " + permission);
    return permission.equals("android.permission.CAMERA");
  }

  public static boolean CheckCameraEnable() {
    Recorder.record("CheckCameraEnable");
    return true;
  }

  public static void GotSettingPanel() { Recorder.record("GotSettingPanel"); }
  public static void JoinQQGroup(String key) { Recorder.record("JoinQQGroup " + key); }
  public static void InstallApk(String path, String packageId) { Recorder.record("InstallApk " + path + " " + packageId); }

  public static void ShowAlbum(String packageId) {
    Recorder.record("ShowAlbum " + packageId);
    Recorder.answerLater("NativeMessagesUtils", "OnTakePhotoCBK", "/sdcard/DCIM/head.png");
  }

  public static void ShowCamera(String packageId) { Recorder.record("ShowCamera " + packageId); }

  public static boolean IsNotchfitEnable() {
    Recorder.record("IsNotchfitEnable");
    return true;
  }

  public static String GetAndroidId() {
    Recorder.record("GetAndroidId");
    return "a1b2c3";
  }

  public static void GotoRate() { Recorder.record("GotoRate"); }

  public static boolean GetAndroidMainfestMeta(String key) {
    Recorder.record("GetAndroidMainfestMeta " + key);
    return false;
  }

  // For the bridge's own tests: texts both ways, ints, exceptions, a null answer.
  public static String Echo(String text) { return text; }
  public static int Add(int a, int b) { return a + b; }
  public static String Nothing() { return null; }

  public static void Fail(String why) { throw new IllegalStateException(why); }

  public static int greeting = 42;
  public static String motto = "ünïcödé 🥊";
}
