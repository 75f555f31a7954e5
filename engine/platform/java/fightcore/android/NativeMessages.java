package fightcore.android;

/** The way back from the Android side to the core: a message for a method of a named scene object. */
public final class NativeMessages {
  private NativeMessages() {}

  /** Queues the message; the core delivers it on its main thread. Any thread may call it. */
  public static native void send(String object, String method, String text);
}
