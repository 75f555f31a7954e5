package fightcore.android;

/** Test stand-in of the engine's Android player class: it holds the current activity. */
public final class Player {
  private Player() {}

  public static Activity currentActivity = new Activity();

  /** Test stand-in of the activity, with a few instance methods. */
  public static class Activity {
    public void ShowToast(String text) { Recorder.record("Activity.ShowToast " + text); }
    public void Vibrate(int milliseconds) { Recorder.record("Activity.Vibrate " + milliseconds); }
    public void Crash() { throw new UnsupportedOperationException("not on this activity"); }
  }
}
