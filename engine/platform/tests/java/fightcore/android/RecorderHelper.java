package fightcore.android;

/** Test stand-in of the app's Android screen-recorder helper class. */
public final class RecorderHelper {
  private RecorderHelper() {}

  public static void OpenSRSettingPage() { Recorder.record("OpenSRSettingPage"); }
  public static void OpenVideosPage() { Recorder.record("OpenVideosPage"); }
}
