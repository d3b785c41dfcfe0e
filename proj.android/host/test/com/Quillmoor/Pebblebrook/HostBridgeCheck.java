package com.Quillmoor.Pebblebrook;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * Starts the game in this JVM through its native entries, as the device's renderer does, and
 * checks the banner round trip: the request the main menu sends, the answer through the
 * native callback entry, the settings it leaves, a second surface that starts nothing new
 * and a malformed answer that changes nothing. Arguments: asset root, writable directory.
 * Exits 1 with a line per failed check.
 */
public final class HostBridgeCheck {
    private static final double FRAME = 1.0 / 60.0;
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws IOException {
        if (args.length != 2) {
            System.err.println("usage: HostBridgeCheck <asset root> <writable dir>");
            System.exit(2);
        }
        Path settings = Paths.get(args[1], "settings.json");

        GameRenderer.nativeSetPaths(args[0], args[1]);
        GameRenderer.nativeInit(960, 640);
        render(5);

        List<String> sent = AndroidNDKHelper.receivedMessages();
        Object banner = parse(
            "{\"calling_method_name\":\"loadAdMobBanner\",\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}");
        check(sent.size() == 1, "one message after start-up, got " + sent);
        check(!sent.isEmpty() && banner.equals(parse(sent.get(0))), "the banner request, got " + sent);
        check(!sent.isEmpty() && isCompactAscii(sent.get(0)), "compact ASCII text, got " + sent);
        Map<String, Object> stored = readSettings(settings);
        check(Boolean.TRUE.equals(stored.get("firstLaunchDone")), "firstLaunchDone written, got " + stored);
        check(!Boolean.TRUE.equals(stored.get("scaleY")), "no banner room before the answer, got " + stored);

        // The surface is re-created: nothing new starts, so no second banner request.
        GameRenderer.nativeInit(960, 640);
        GameRenderer.nativeInit(1280, 720);
        render(5);
        check(AndroidNDKHelper.receivedMessages().size() == 1,
              "a second initialisation sent " + AndroidNDKHelper.receivedMessages());

        // The host's answer lands at the next frame, after "adData" is stored by the dispatch.
        AndroidNDKHelper.CPPNativeCallHandler(
            "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"100\"}}");
        stored = readSettings(settings);
        check(Long.valueOf(100).equals(stored.get("adData")), "adData stored by the dispatch, got " + stored);
        check(!Boolean.TRUE.equals(stored.get("scaleY")), "the callback waits for the next frame, got " + stored);
        render(1);
        stored = readSettings(settings);
        check(Long.valueOf(100).equals(stored.get("adData")), "adData 100 after the frame, got " + stored);
        check(Boolean.TRUE.equals(stored.get("scaleY")), "scaleY true after the frame, got " + stored);

        // A malformed answer: an error line on standard error (the test runner reads it) and
        // no change to the settings or the messages.
        byte[] before = Files.readAllBytes(settings);
        AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\"returnFromBanner\",");
        AndroidNDKHelper.CPPNativeCallHandler(null);
        render(3);
        check(java.util.Arrays.equals(before, Files.readAllBytes(settings)), "a malformed answer changed the settings");
        check(AndroidNDKHelper.receivedMessages().size() == 1, "a malformed answer sent " + AndroidNDKHelper.receivedMessages());

        // Background and back: frames stop and start again without harm.
        GameRenderer.nativeOnPause();
        render(3);
        GameRenderer.nativeOnResume();
        render(3);

        if (!failures.isEmpty()) {
            for (String f : failures) System.out.println("FAILED: " + f);
            System.exit(1);
        }
        System.out.println("host bridge: all checks passed");
    }

    private static void render(int frames) {
        for (int i = 0; i < frames; ++i) GameRenderer.nativeRender(FRAME);
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    private static boolean isCompactAscii(String text) {
        boolean inString = false;
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            if (c >= 0x80) return false;
            if (c == '"' && (i == 0 || text.charAt(i - 1) != '\\')) inString = !inString;
            if (!inString && Character.isWhitespace(c)) return false;
        }
        return true;
    }

    @SuppressWarnings("unchecked")
    private static Map<String, Object> readSettings(Path file) throws IOException {
        if (!Files.exists(file)) return new LinkedHashMap<>();
        Object value = parse(new String(Files.readAllBytes(file), StandardCharsets.UTF_8));
        return value instanceof Map ? (Map<String, Object>) value : new LinkedHashMap<>();
    }

    // A small JSON reader for the checks: objects become maps (so member order does not
    // matter when comparing), arrays lists, integers Long, other numbers Double.
    private static Object parse(String text) {
        JsonReader reader = new JsonReader(text);
        Object value = reader.value();
        reader.skipSpace();
        if (reader.pos != text.length()) throw new IllegalArgumentException("trailing text in " + text);
        return value;
    }

    private static final class JsonReader {
        private final String s;
        int pos;

        JsonReader(String s) {
            this.s = s;
        }

        void skipSpace() {
            while (pos < s.length() && Character.isWhitespace(s.charAt(pos))) ++pos;
        }

        private void expect(char c) {
            skipSpace();
            if (pos >= s.length() || s.charAt(pos) != c) throw new IllegalArgumentException("'" + c + "' expected at " + pos + " in " + s);
            ++pos;
        }

        private boolean peek(char c) {
            skipSpace();
            return pos < s.length() && s.charAt(pos) == c;
        }

        Object value() {
            skipSpace();
            if (pos >= s.length()) throw new IllegalArgumentException("value expected in " + s);
            char c = s.charAt(pos);
            if (c == '{') {
                Map<String, Object> map = new LinkedHashMap<>();
                expect('{');
                if (!peek('}')) {
                    do {
                        String key = string();
                        expect(':');
                        map.put(key, value());
                    } while (consume(','));
                }
                expect('}');
                return map;
            }
            if (c == '[') {
                List<Object> list = new ArrayList<>();
                expect('[');
                if (!peek(']')) {
                    do {
                        list.add(value());
                    } while (consume(','));
                }
                expect(']');
                return list;
            }
            if (c == '"') return string();
            for (String word : new String[] {"true", "false", "null"}) {
                if (s.startsWith(word, pos)) {
                    pos += word.length();
                    return word.equals("null") ? null : Boolean.valueOf(word);
                }
            }
            int start = pos;
            while (pos < s.length() && "+-0123456789.eE".indexOf(s.charAt(pos)) >= 0) ++pos;
            String number = s.substring(start, pos);
            if (number.isEmpty()) throw new IllegalArgumentException("value expected at " + start + " in " + s);
            return number.matches("-?\\d+") ? (Object) Long.valueOf(number) : (Object) Double.valueOf(number);
        }

        private boolean consume(char c) {
            if (!peek(c)) return false;
            ++pos;
            return true;
        }

        private String string() {
            expect('"');
            StringBuilder out = new StringBuilder();
            while (pos < s.length() && s.charAt(pos) != '"') {
                char c = s.charAt(pos++);
                if (c != '\\') {
                    out.append(c);
                    continue;
                }
                char e = s.charAt(pos++);
                switch (e) {
                case 'n': out.append('\n'); break;
                case 't': out.append('\t'); break;
                case 'r': out.append('\r'); break;
                case 'b': out.append('\b'); break;
                case 'f': out.append('\f'); break;
                case 'u':
                    out.append((char) Integer.parseInt(s.substring(pos, pos + 4), 16));
                    pos += 4;
                    break;
                default: out.append(e);
                }
            }
            expect('"');
            return out.toString();
        }
    }
}
