package com.Quillmoor.Pebblebrook;

import java.util.ArrayList;
import java.util.List;

/** Wire messages read, refused and written, and each handed to the handler of its name. */
public final class RoutingCheck {
    private static final Checks checks = new Checks("routing");

    public static void main(String[] args) throws Exception {
        readsMessages();
        refusesMalformedText();
        routesByExactName();
        writesAnswers();
        checks.finish();
    }

    private static void readsMessages() throws Exception {
        // wire text, name, bundleid
        String[][] cases = {
            {"{\"calling_method_name\":\"loadAdMobInterstitial\",\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}",
             "loadAdMobInterstitial", "loadADMob"},
            {"{\"calling_method_name\":\"savePhoto\"}", "savePhoto", null},
            {"{\"calling_method_params\":null,\"calling_method_name\":\"savePhoto\"}", "savePhoto", null},
            {" {\n\"calling_method_name\" : \"loadMoreApp\" , \"calling_method_params\" : {\"bundleid\" : "
             + "\"https:\\/\\/x.example\\/caf\\u00e9\\\"\"} } ", "loadMoreApp", "https://x.example/caf\u00e9\""},
            // Only text counts as the payload.
            {"{\"calling_method_name\":\"a\",\"calling_method_params\":{\"bundleid\":50}}", "a", null},
            {"{\"calling_method_name\":\"a\",\"calling_method_params\":{\"other\":[1,-2.5e3,true,false,null,{}]}}", "a", null},
        };
        for (String[] c : cases) {
            HostMessage m = HostMessage.parse(c[0]);
            checks.equal(c[1], m.name(), "name of " + c[0]);
            checks.equal(c[2], m.bundleId(), "bundleid of " + c[0]);
        }
    }

    private static void refusesMalformedText() {
        StringBuilder deep = new StringBuilder("{\"calling_method_name\":\"a\",\"x\":");
        for (int i = 0; i < 200; ++i) deep.append('[');
        for (int i = 0; i < 200; ++i) deep.append(']');
        deep.append('}');
        String[] malformed = {
            null, "", "   ", "[]", "\"loadMoreApp\"", "{", "{}", "{}x",
            "{\"calling_method_name\":1}", "{\"calling_method_name\":\"\"}", "{\"calling_method_name\":null}",
            "{\"calling_method_name\":\"a\",\"calling_method_params\":[]}",
            "{\"calling_method_name\":\"a\",\"calling_method_params\":\"x\"}",
            "{\"calling_method_name\":\"a\"", "{\"calling_method_name\":\"a}",
            "{\"calling_method_name\":\"a\nb\"}", "{\"calling_method_name\":\"a\\qb\"}",
            "{\"calling_method_name\":\"a\\u12\"}", "{\"calling_method_name\":\"a\",}",
            "{\"calling_method_name\" \"a\"}", "{'calling_method_name':'a'}",
            "{\"calling_method_name\":\"a\",\"n\":01}", "{\"calling_method_name\":\"a\",\"n\":-}",
            "{\"calling_method_name\":\"a\",\"n\":1.}", "{\"calling_method_name\":\"a\",\"n\":tru}",
            deep.toString(),
        };
        final List<String> handled = new ArrayList<>();
        final List<String> log = new ArrayList<>();
        HostMessageRouter router = new HostMessageRouter(new AppLog() {
            @Override
            public void line(String text) {
                log.add(text);
            }
        });
        router.on("a", new HostMessageRouter.Handler() {
            @Override
            public void handle(HostMessage message) {
                handled.add(message.name());
            }
        });
        for (String text : malformed) {
            log.clear();
            checks.check(!router.route(text), "refused: " + text);
            checks.check(log.size() == 1 && log.get(0).startsWith("host: refused a malformed message"),
                         "one log line for " + text + ", got " + log);
        }
        checks.check(handled.isEmpty(), "no malformed text reached a handler, got " + handled);

        // A long message is logged shortened, not whole.
        StringBuilder longText = new StringBuilder("{\"calling_method_name\":");
        for (int i = 0; i < 10000; ++i) longText.append('x');
        log.clear();
        router.route(longText.toString());
        checks.check(log.size() == 1 && log.get(0).length() < 400, "a long message logged shortened");
    }

    private static void routesByExactName() {
        final List<String> calls = new ArrayList<>();
        final List<String> log = new ArrayList<>();
        HostMessageRouter router = new HostMessageRouter(new AppLog() {
            @Override
            public void line(String text) {
                log.add(text);
            }
        });
        router.on("loadMoreApp", new HostMessageRouter.Handler() {
            @Override
            public void handle(HostMessage message) {
                calls.add("more " + message.bundleId());
            }
        });
        router.on("savePhoto", new HostMessageRouter.Handler() {
            @Override
            public void handle(HostMessage message) {
                throw new IllegalStateException("no storage");
            }
        });
        checks.check(router.route("{\"calling_method_name\":\"loadMoreApp\",\"calling_method_params\":{\"bundleid\":\"L\"}}"),
                     "loadMoreApp routed");
        checks.check(!router.route("{\"calling_method_name\":\"LoadMoreApp\"}"), "names are case-sensitive");
        checks.check(!router.route("{\"calling_method_name\":\"savePhoto\"}"), "a throwing handler reports false");
        checks.check(router.route("{\"calling_method_name\":\"loadMoreApp\"}"), "the router goes on after a throw");
        checks.equal("[more L, more null]", calls.toString(), "handler calls");
        checks.equal(2, log.size(), "log lines " + log);
        checks.check(log.size() == 2 && log.get(0).contains("nothing answers \"LoadMoreApp\""), "unknown name logged: " + log);
        checks.check(log.size() == 2 && log.get(1).contains("savePhoto") && log.get(1).contains("no storage"),
                     "the throw logged: " + log);
    }

    private static void writesAnswers() throws Exception {
        checks.equal("{\"calling_method_name\":\"returnFromAD\"}", HostMessage.wire("returnFromAD", null), "no params");
        checks.equal("{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"0\"}}",
                     HostMessage.wire("returnFromBanner", "0"), "banner answer");
        String odd = "q\"b\\s/n\nr\rt\tc\u0001\u007f\u00e9\ud83d\ude00";
        String text = HostMessage.wire("x" + odd, odd);
        boolean ascii = true;
        for (int i = 0; i < text.length(); ++i) ascii &= text.charAt(i) >= 0x20 && text.charAt(i) < 0x7f;
        checks.check(ascii, "answers are plain ASCII: " + text);
        HostMessage back = HostMessage.parse(text);
        checks.equal("x" + odd, back.name(), "name read back");
        checks.equal(odd, back.bundleId(), "bundleid read back");
    }
}
