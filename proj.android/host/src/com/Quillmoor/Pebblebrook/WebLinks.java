package com.Quillmoor.Pebblebrook;

import java.net.URI;
import java.net.URISyntaxException;

/**
 * Which links the app may hand to the device's browser. A link comes from a host message, so
 * only a plain http or https address with a host passes: no other scheme (intents, files,
 * scripts, the store's own), no blanks, control or non-ASCII characters.
 */
public final class WebLinks {
    private WebLinks() {}

    public static boolean isWebLink(String link) {
        if (link == null || link.isEmpty()) return false;
        for (int i = 0; i < link.length(); ++i) {
            char c = link.charAt(i);
            if (c <= 0x20 || c >= 0x7f) return false;
        }
        URI uri;
        try {
            uri = new URI(link);
        } catch (URISyntaxException e) {
            return false;
        }
        String scheme = uri.getScheme();
        if (scheme == null) return false;
        if (!scheme.equalsIgnoreCase("http") && !scheme.equalsIgnoreCase("https")) return false;
        // A host the URI parser could not read as one (a bad port, a stray character) is none.
        String host = uri.getHost();
        return host != null && !host.isEmpty();
    }
}
