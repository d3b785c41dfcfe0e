package com.Quillmoor.Pebblebrook;

import java.util.ArrayList;
import java.util.List;

/**
 * The host side of the game's messages. The game calls {@link #RecieveCppMessage} with one
 * JSON message per request; the host answers through {@link #CPPNativeCallHandler}, on the
 * rendering thread. This host keeps what arrives and hands each message to a listener, which
 * decides what to do with it (show an advertisement, open a link, answer).
 */
public final class AndroidNDKHelper {
    /** Acts on one message; it runs inside the game's call and may answer from there. */
    public interface MessageListener {
        void onMessage(String message);
    }

    private static final List<String> received = new ArrayList<>();
    private static MessageListener listener;

    private AndroidNDKHelper() {}

    /** Called by the game, on its rendering thread, with one wire message. */
    public static void RecieveCppMessage(String message) {
        MessageListener current;
        synchronized (AndroidNDKHelper.class) {
            received.add(message);
            current = listener;
        }
        if (current != null) current.onMessage(message);
    }

    /** Every message the game has sent so far, oldest first. */
    public static synchronized List<String> receivedMessages() {
        return new ArrayList<>(received);
    }

    /** The listener for the next messages; null for none. */
    public static synchronized void setMessageListener(MessageListener l) {
        listener = l;
    }

    /** Hands one wire message to the game; call it on the rendering thread. */
    public static native void CPPNativeCallHandler(String message);
}
