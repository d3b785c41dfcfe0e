package com.Quillmoor.Pebblebrook;

import java.util.Collections;
import java.util.Map;

/**
 * One wire message between the game and the host: a JSON object with the message's name and,
 * when there are any, its parameters. The game puts its payload under "bundleid".
 */
public final class HostMessage {
    public static final String NAME = "calling_method_name";
    public static final String PARAMS = "calling_method_params";
    public static final String BUNDLE_ID = "bundleid";

    private final String name;
    private final Map<String, Object> params;

    private HostMessage(String name, Map<String, Object> params) {
        this.name = name;
        this.params = params;
    }

    /**
     * Reads one message. Refused: text that is not a JSON object, a missing, empty or
     * non-text name, and parameters that are neither an object nor absent (null counts as
     * absent).
     */
    @SuppressWarnings("unchecked")
    public static HostMessage parse(String wireText) throws JsonText.Malformed {
        Object root = JsonText.parse(wireText);
        if (!(root instanceof Map)) throw new JsonText.Malformed("not a JSON object");
        Map<String, Object> members = (Map<String, Object>) root;
        Object name = members.get(NAME);
        if (!(name instanceof String) || ((String) name).isEmpty()) {
            throw new JsonText.Malformed("no message name");
        }
        Object params = members.get(PARAMS);
        if (params == null || params == JsonText.NULL) {
            return new HostMessage((String) name, Collections.<String, Object>emptyMap());
        }
        if (!(params instanceof Map)) throw new JsonText.Malformed("the parameters are not an object");
        return new HostMessage((String) name, Collections.unmodifiableMap((Map<String, Object>) params));
    }

    public String name() {
        return name;
    }

    /** The parameters; empty when the message has none. */
    public Map<String, Object> params() {
        return params;
    }

    /** The "bundleid" parameter when it is text; null otherwise. */
    public String bundleId() {
        Object value = params.get(BUNDLE_ID);
        return value instanceof String ? (String) value : null;
    }

    /** The compact wire text of a message; bundleId null leaves the parameters out. */
    public static String wire(String name, String bundleId) {
        StringBuilder out = new StringBuilder();
        out.append('{').append(JsonText.quote(NAME)).append(':').append(JsonText.quote(name));
        if (bundleId != null) {
            out.append(',').append(JsonText.quote(PARAMS)).append(":{").append(JsonText.quote(BUNDLE_ID))
                .append(':').append(JsonText.quote(bundleId)).append('}');
        }
        return out.append('}').toString();
    }
}
