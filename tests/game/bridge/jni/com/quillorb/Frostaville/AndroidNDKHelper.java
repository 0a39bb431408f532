package com.quillorb.Frostaville;

import java.util.ArrayList;
import java.util.List;

/** The app's side of the bridge, as the test plays it: keeps what the game sends. */
public final class AndroidNDKHelper {
    static final List<String> received = new ArrayList<>();
    /** A message with this text makes the receiver throw, as a broken app might. */
    static final String THROW = "{\"calling_method_name\":\"throwPlease\"}";

    private AndroidNDKHelper() {}

    public static void RecieveCppMessage(String message) {
        received.add(message);
        if (THROW.equals(message)) {
            throw new IllegalStateException("the app failed to take a message");
        }
    }

    public static native void CPPNativeCallHandler(String json);
}
