package com.quillorb.Frostaville;

import java.util.List;

/**
 * The bridge in a real JVM: the game's library is loaded, its messages reach the static
 * Java method, and messages from Java reach the game through the native entry.
 */
public final class BridgeJvmTest {
    private static int failures = 0;

    private BridgeJvmTest() {}

    private static void expect(boolean ok, String what) {
        System.out.println((ok ? "ok     " : "FAILED ") + what);
        if (!ok) {
            failures++;
        }
    }

    private static List<String> take() {
        List<String> out = List.copyOf(AndroidNDKHelper.received);
        AndroidNDKHelper.received.clear();
        return out;
    }

    public static void main(String[] args) {
        System.loadLibrary(args.length > 0 ? args[0] : "frostaville_jni_test");
        BridgeTestDriver.start();

        BridgeTestDriver.send("showAd", null, null);
        expect(take().equals(List.of("{\"calling_method_name\":\"showAd\"}")),
                "showAd arrives as exactly its name");

        BridgeTestDriver.send("", "bundleid", "loadADMob");
        expect(take().isEmpty(), "an empty name sends nothing");

        BridgeTestDriver.send("requestAdMobInterstitial", "bundleid", "Gr\u00fc\u00dfe \ud83c\udf82");
        expect(take().equals(List.of("{\"calling_method_name\":\"requestAdMobInterstitial\","
                        + "\"calling_method_params\":{\"bundleid\":\"Gr\\u00FC\\u00DFe \\uD83C\\uDF82\"}}")),
                "parameters arrive with non-ASCII text escaped");

        AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\"returnFromBanner\","
                + "\"calling_method_params\":{\"bundleid\":\"50\"}}");
        expect(take().equals(List.of("{\"calling_method_name\":\"hideAd\"}")),
                "the banner answer is answered with hideAd at once");
        expect(BridgeTestDriver.adData() == 50, "the banner height is stored");

        AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\"echo\","
                + "\"calling_method_params\":{\"text\":\"Gr\u00fc\u00dfe \ud83c\udf82\"}}");
        expect(take().isEmpty(), "a callback does not run inside the native entry");
        BridgeTestDriver.advanceFrame();
        expect(take().equals(List.of("{\"calling_method_name\":\"echoed\","
                        + "\"calling_method_params\":{\"text\":\"Gr\\u00FC\\u00DFe \\uD83C\\uDF82\"}}")),
                "a callback runs at the next frame with the Java text intact");

        AndroidNDKHelper.CPPNativeCallHandler("abc");
        AndroidNDKHelper.CPPNativeCallHandler(null);
        AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\"echo\",\"x\":"
                + "[".repeat(100) + "]".repeat(100) + "}");
        BridgeTestDriver.advanceFrame();
        expect(take().isEmpty(), "bad incoming texts change nothing");

        BridgeTestDriver.send("throwPlease", null, null);
        BridgeTestDriver.send("showAd", null, null);
        expect(take().equals(List.of(AndroidNDKHelper.THROW, "{\"calling_method_name\":\"showAd\"}")),
                "an exception in the app's receiver is cleared and sending goes on");

        System.out.println(failures == 0 ? "1 passed, 0 failed" : "0 passed, 1 failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
