package com.Quillmoor.Pebblebrook;

import java.util.HashMap;
import java.util.Map;

/**
 * Hands each message from the game to the handler registered for its name. Malformed text and
 * names without a handler are logged and go no further; a handler that throws is logged too,
 * so nothing it does can break the game's call.
 */
public final class HostMessageRouter {
    /** Acts on one message of its name. */
    public interface Handler {
        void handle(HostMessage message);
    }

    // A message is logged whole only up to this many characters.
    private static final int LOGGED_CHARACTERS = 200;

    private final Map<String, Handler> handlers = new HashMap<>();
    private final AppLog log;

    public HostMessageRouter(AppLog log) {
        this.log = log;
    }

    /** The handler for the name, replacing any earlier one. */
    public synchronized void on(String name, Handler handler) {
        handlers.put(name, handler);
    }

    /** True when a handler took the message and returned normally. */
    public boolean route(String wireText) {
        HostMessage message;
        try {
            message = HostMessage.parse(wireText);
        } catch (JsonText.Malformed e) {
            log.line("host: refused a malformed message (" + e.getMessage() + "): " + shortened(wireText));
            return false;
        }
        Handler handler;
        synchronized (this) {
            handler = handlers.get(message.name());
        }
        if (handler == null) {
            log.line("host: nothing answers \"" + message.name() + "\"");
            return false;
        }
        try {
            handler.handle(message);
            return true;
        } catch (RuntimeException e) {
            log.line("host: answering \"" + message.name() + "\" failed: " + e);
            return false;
        }
    }

    private static String shortened(String text) {
        if (text == null) return "(no text)";
        if (text.length() <= LOGGED_CHARACTERS) return text;
        return text.substring(0, LOGGED_CHARACTERS) + "...";
    }
}
