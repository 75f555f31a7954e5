package fightcore.android;

import java.util.ArrayList;
import java.util.List;

/** What the test stubs were asked, for the tests to read back. */
public final class Recorder {
  private Recorder() {}

  public static String last = "";
  public static int count = 0;
  private static final List<String> calls = new ArrayList<>();

  static synchronized void record(String call) {
    calls.add(call);
    last = call;
    count++;
  }

  /** Every call since the last Clear, one a line. */
  public static synchronized String Calls() {
    return String.join("\n", calls);
  }

  public static synchronized void Clear() {
    calls.clear();
    last = "";
    count = 0;
  }

  /** Sends a message from a thread of its own, the way the Android side answers. */
  static void answerLater(String object, String method, String text) {
    Thread thread = new Thread(() -> NativeMessages.send(object, method, text));
    thread.start();
    try {
      thread.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }
}
