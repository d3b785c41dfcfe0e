package com.Quillmoor.Pebblebrook;

import java.util.ArrayList;
import java.util.List;

/**
 * The host side of the game's messages. The game calls {@link #RecieveCppMessage} with one
 * JSON message per request; the host answers through {@link #CPPNativeCallHandler}, on the
 * rendering thread. This host keeps what arrives so that a test (or a later device host)
 * can act on it.
 */
public final class AndroidNDKHelper {
    private static final List<String> received = new ArrayList<>();

    private AndroidNDKHelper() {}

    /** Called by the game, on its rendering thread, with one wire message. */
    public static synchronized void RecieveCppMessage(String message) {
        received.add(message);
    }

    /** Every message the game has sent so far, oldest first. */
    public static synchronized List<String> receivedMessages() {
        return new ArrayList<>(received);
    }

    /** Hands one wire message to the game; call it on the rendering thread. */
    public static native void CPPNativeCallHandler(String message);
}
