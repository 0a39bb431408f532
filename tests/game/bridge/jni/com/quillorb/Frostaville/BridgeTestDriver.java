package com.quillorb.Frostaville;

/** What the test drives on the game's side: the engine's frame loop and the sender. */
final class BridgeTestDriver {
    private BridgeTestDriver() {}

    /** A running scene whose "echo" callback sends back "echoed" with what it got, and a
     * registered "returnFromBanner". */
    static native void start();

    /** Sends name with {key: value}, or without parameters when key is null. */
    static native void send(String name, String key, String value);

    static native void advanceFrame();

    /** The "adData" the bridge stored, -1 when none. */
    static native int adData();
}
