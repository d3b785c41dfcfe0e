package com.Quillmoor.Pebblebrook;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The little JSON the host needs for the game's wire messages: a reader that turns one value
 * into maps, lists, strings, numbers (Double), booleans and {@link #NULL}, refusing anything
 * malformed, and the quoting of a string for the answers it sends back.
 */
public final class JsonText {
    /** The JSON null, which is not the same as a missing member. */
    public static final Object NULL = new Object() {
        @Override
        public String toString() {
            return "null";
        }
    };

    /** Text that is not exactly one well-formed JSON value. */
    public static final class Malformed extends Exception {
        private static final long serialVersionUID = 1L;

        public Malformed(String reason) {
            super(reason);
        }
    }

    // The game's messages nest two levels; far deeper text is refused before it can exhaust
    // the rendering thread's stack.
    private static final int MAX_DEPTH = 32;

    private static final char[] HEX = "0123456789abcdef".toCharArray();

    private final String text;
    private int pos;

    private JsonText(String text) {
        this.text = text;
    }

    /** The value the whole text holds; blanks around it are allowed, nothing else. */
    public static Object parse(String text) throws Malformed {
        if (text == null) throw new Malformed("no text");
        JsonText reader = new JsonText(text);
        reader.skipBlanks();
        Object value = reader.value(0);
        reader.skipBlanks();
        if (reader.pos != text.length()) throw reader.fail("text after the value");
        return value;
    }

    /** The string as a JSON string literal, in plain ASCII (others escaped as \\uXXXX). */
    public static String quote(String s) {
        StringBuilder out = new StringBuilder(s.length() + 2);
        out.append('"');
        for (int i = 0; i < s.length(); ++i) {
            char c = s.charAt(i);
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < 0x20 || c > 0x7e) {
                        out.append("\\u");
                        for (int shift = 12; shift >= 0; shift -= 4) out.append(HEX[(c >> shift) & 0xf]);
                    } else {
                        out.append(c);
                    }
            }
        }
        return out.append('"').toString();
    }

    private Malformed fail(String reason) {
        return new Malformed(reason + " at character " + pos);
    }

    private void skipBlanks() {
        while (pos < text.length()) {
            char c = text.charAt(pos);
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos;
        }
    }

    private char peek() throws Malformed {
        if (pos >= text.length()) throw fail("the text ends early");
        return text.charAt(pos);
    }

    private void expect(char c) throws Malformed {
        if (peek() != c) throw fail("'" + c + "' expected");
        ++pos;
    }

    private Object value(int depth) throws Malformed {
        if (depth > MAX_DEPTH) throw fail("nested too deeply");
        char c = peek();
        switch (c) {
            case '{': return object(depth + 1);
            case '[': return array(depth + 1);
            case '"': return string();
            case 't': return literal("true", Boolean.TRUE);
            case 'f': return literal("false", Boolean.FALSE);
            case 'n': return literal("null", NULL);
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return number();
                throw fail("no JSON value");
        }
    }

    private Object literal(String word, Object value) throws Malformed {
        if (!text.startsWith(word, pos)) throw fail("no JSON value");
        pos += word.length();
        return value;
    }

    private Map<String, Object> object(int depth) throws Malformed {
        Map<String, Object> members = new LinkedHashMap<>();
        expect('{');
        skipBlanks();
        if (peek() == '}') {
            ++pos;
            return members;
        }
        while (true) {
            skipBlanks();
            if (peek() != '"') throw fail("a member name expected");
            String key = string();
            skipBlanks();
            expect(':');
            skipBlanks();
            members.put(key, value(depth));
            skipBlanks();
            if (peek() == ',') {
                ++pos;
                continue;
            }
            expect('}');
            return members;
        }
    }

    private List<Object> array(int depth) throws Malformed {
        List<Object> elements = new ArrayList<>();
        expect('[');
        skipBlanks();
        if (peek() == ']') {
            ++pos;
            return elements;
        }
        while (true) {
            skipBlanks();
            elements.add(value(depth));
            skipBlanks();
            if (peek() == ',') {
                ++pos;
                continue;
            }
            expect(']');
            return elements;
        }
    }

    private String string() throws Malformed {
        expect('"');
        StringBuilder out = new StringBuilder();
        while (true) {
            char c = peek();
            ++pos;
            if (c == '"') return out.toString();
            if (c < 0x20) throw fail("a control character inside a string");
            if (c != '\\') {
                out.append(c);
                continue;
            }
            char e = peek();
            ++pos;
            switch (e) {
                case '"': out.append('"'); break;
                case '\\': out.append('\\'); break;
                case '/': out.append('/'); break;
                case 'b': out.append('\b'); break;
                case 'f': out.append('\f'); break;
                case 'n': out.append('\n'); break;
                case 'r': out.append('\r'); break;
                case 't': out.append('\t'); break;
                case 'u': out.append(hexUnit()); break;
                default: throw fail("an unknown escape");
            }
        }
    }

    private char hexUnit() throws Malformed {
        if (pos + 4 > text.length()) throw fail("the text ends early");
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            int digit = Character.digit(text.charAt(pos + i), 16);
            if (digit < 0) throw fail("a bad \\u escape");
            unit = unit * 16 + digit;
        }
        pos += 4;
        return (char) unit;
    }

    private Double number() throws Malformed {
        int start = pos;
        if (peek() == '-') ++pos;
        if (peek() == '0') {
            ++pos;
        } else {
            digits();
        }
        if (pos < text.length() && text.charAt(pos) == '.') {
            ++pos;
            digits();
        }
        if (pos < text.length() && (text.charAt(pos) == 'e' || text.charAt(pos) == 'E')) {
            ++pos;
            if (peek() == '+' || peek() == '-') ++pos;
            digits();
        }
        return Double.valueOf(text.substring(start, pos));
    }

    private void digits() throws Malformed {
        char c = peek();
        if (c < '0' || c > '9') throw fail("a digit expected");
        while (pos < text.length() && text.charAt(pos) >= '0' && text.charAt(pos) <= '9') ++pos;
    }
}
