package fightcore.android;

/** A class whose static initialiser fails. */
public final class BrokenInit {
  private BrokenInit() {}

  static final int VALUE = Integer.parseInt("not a number");

  public static int Value() { return VALUE; }
}
