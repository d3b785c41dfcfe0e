package com.Quillmoor.Pebblebrook;

/** Only plain http and https links with a host reach the browser. */
public final class WebLinksCheck {
    public static void main(String[] args) {
        Checks checks = new Checks("web links");
        String[] opened = {
            "https://pebblebrook.app/more-games", "https://pebblebrook.app/privacy",
            "http://example.com", "HTTPS://EXAMPLE.COM/a?b=c#d", "https://example.com:8080/x",
            "http://127.0.0.1/", "https://user@example.com/",
        };
        String[] refused = {
            null, "", "example.com", "//example.com/x", "ftp://example.com/", "file:///sdcard/x.png",
            "javascript:alert(1)", "intent://scan/#Intent;scheme=x;end", "market://details?id=x",
            "content://media/external/images/1", "http://", "https://", "http:///path", "https:example.com",
            "http://exa mple.com", "https://example.com/\n", " https://example.com", "https://example.com/\u00e9",
            "https://exa\u0000mple.com", "http://:80/", "https://example.com:99999999999/", "https://[::1/",
        };
        for (String link : opened) checks.check(WebLinks.isWebLink(link), "opened: " + link);
        for (String link : refused) checks.check(!WebLinks.isWebLink(link), "refused: " + link);
        checks.finish();
    }
}
