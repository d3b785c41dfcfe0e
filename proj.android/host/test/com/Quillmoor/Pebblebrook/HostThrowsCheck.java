package com.Quillmoor.Pebblebrook;

/**
 * A host whose message method throws: the game's call must come back normally (the exception
 * is logged and cleared in the native code, never left pending), and the game plays on.
 * Arguments: asset root, writable directory.
 */
public final class HostThrowsCheck {
    public static void main(String[] args) {
        AndroidNDKHelper.setMessageListener(message -> {
            throw new IllegalStateException("the host cannot take " + message);
        });
        GameRenderer.nativeSetPaths(args[0], args[1]);
        GameRenderer.nativeInit(960, 640); // the main menu asks for its banner here
        for (int i = 0; i < 5; ++i) GameRenderer.nativeRender(1.0 / 60.0);
        if (AndroidNDKHelper.receivedMessages().size() != 1) {
            System.out.println("FAILED: expected the one banner request, got " + AndroidNDKHelper.receivedMessages());
            System.exit(1);
        }
        System.out.println("host throws: the game went on");
    }
}
