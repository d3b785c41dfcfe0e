package com.Quillmoor.Pebblebrook;

import java.util.ArrayList;
import java.util.List;

/** The app's answers: no advertising, links behind the grown-up's question, the photo handed to the device. */
public final class AppHostCheck {
    private static final Checks checks = new Checks("app host");
    private static final String WRITABLE = "/data/files/";
    private static final String MORE = "https://pebblebrook.app/more-games";

    /** Records what the host asks of the device; replies are given by the check. */
    static final class FakeDevice implements AppHost.Device {
        final List<String> calls = new ArrayList<>();
        final List<AppHost.GrownUpReply> replies = new ArrayList<>();
        final List<GrownUpQuestion> questions = new ArrayList<>();

        @Override
        public void askGrownUp(GrownUpQuestion question, String link, AppHost.GrownUpReply reply) {
            calls.add("ask " + link);
            questions.add(question);
            replies.add(reply);
        }

        @Override
        public void openLink(String link) {
            calls.add("open " + link);
        }

        @Override
        public void savePhoto(String photoPath) {
            calls.add("save " + photoPath);
        }
    }

    static final class Fixture {
        final FakeDevice device = new FakeDevice();
        final List<String> posted = new ArrayList<>();
        final List<String> log = new ArrayList<>();
        final AppHost host = new AppHost(WRITABLE, device, new AppHost.AnswerQueue() {
            @Override
            public void post(String wireText) {
                posted.add(wireText);
            }
        }, GrownUpCheck.fixed(3, 4, 0, 0), new AppLog() {
            @Override
            public void line(String text) {
                log.add(text);
            }
        });

        void send(String name, String bundleId) {
            host.onMessage(HostMessage.wire(name, bundleId));
        }
    }

    public static void main(String[] args) throws Exception {
        answersWithoutAdvertising();
        savesThePhoto();
        opensLinksOnlyForTheRightAnswer();
        asksOneQuestionAtATime();
        refusesWhatIsNotAWebLink();
        receivesThroughTheHostClass();
        checks.finish();
    }

    private static void answersWithoutAdvertising() throws Exception {
        Fixture f = new Fixture();
        f.send("loadAdMobBanner", "loadADMob");
        f.send("loadAdMob", null);
        f.send("loadAdMobInterstitial", "loadADMob");
        checks.equal(2, f.posted.size(), "answers posted " + f.posted);
        if (f.posted.size() == 2) {
            HostMessage banner = HostMessage.parse(f.posted.get(0));
            checks.equal("returnFromBanner", banner.name(), "banner answer");
            checks.equal("0", banner.bundleId(), "banner height");
            HostMessage ad = HostMessage.parse(f.posted.get(1));
            checks.equal("returnFromAD", ad.name(), "interstitial answer");
            checks.check(ad.params().isEmpty(), "returnFromAD carries nothing: " + f.posted.get(1));
        }
        checks.check(f.device.calls.isEmpty(), "no device work for advertising: " + f.device.calls);
        checks.check(f.log.isEmpty(), "nothing logged for advertising: " + f.log);
    }

    private static void savesThePhoto() {
        Fixture f = new Fixture();
        f.send("savePhoto", null);
        checks.equal("[save /data/files/GalleryImageName.png]", f.device.calls.toString(), "photo handed over");
        checks.check(f.posted.isEmpty(), "savePhoto is not answered");
    }

    private static void opensLinksOnlyForTheRightAnswer() {
        Fixture f = new Fixture();
        f.send("loadMoreApp", MORE);
        checks.equal("[ask " + MORE + "]", f.device.calls.toString(), "asked first");
        GrownUpQuestion q = f.device.questions.get(0);
        checks.equal(56, q.answer(), "the question from the random source");
        f.device.replies.get(0).answered(" 56 ");
        f.device.replies.get(0).answered("56"); // a second press of the button counts once
        checks.equal("[ask " + MORE + ", open " + MORE + "]", f.device.calls.toString(), "opened once after the answer");

        // Wrong, declined: nothing opens; each time the numbers are new.
        String[] replies = {"57", null, "", "fifty-six"};
        GrownUpQuestion previous = q;
        for (String reply : replies) {
            f.device.calls.clear();
            f.send("loadMoreApp", MORE);
            GrownUpQuestion asked = f.device.questions.get(f.device.questions.size() - 1);
            checks.check(asked.left() != previous.left() || asked.right() != previous.right(),
                         "a new question after " + previous.prompt());
            previous = asked;
            f.device.replies.get(f.device.replies.size() - 1).answered(reply == null ? null : reply);
            checks.equal("[ask " + MORE + "]", f.device.calls.toString(), "reply \"" + reply + "\" opens nothing");
        }
        checks.check(f.posted.isEmpty(), "links are not answered");
    }

    private static void asksOneQuestionAtATime() {
        Fixture f = new Fixture();
        f.send("loadMoreApp", MORE);
        f.send("loadMoreApp", "https://pebblebrook.app/privacy");
        checks.equal(1, f.device.questions.size(), "one question while one waits");
        checks.check(f.host.isAsking(), "waiting for the grown-up");
        f.device.replies.get(0).answered(null);
        checks.check(!f.host.isAsking(), "free after the reply");
        f.send("loadMoreApp", "https://pebblebrook.app/privacy");
        checks.equal(2, f.device.questions.size(), "asked again after the reply");
    }

    private static void refusesWhatIsNotAWebLink() {
        Fixture f = new Fixture();
        f.send("loadMoreApp", "javascript:alert(1)");
        f.send("loadMoreApp", "market://details?id=x");
        f.send("loadMoreApp", null);
        f.host.onMessage("{\"calling_method_name\":\"loadMoreApp\",\"calling_method_params\":{\"bundleid\":7}}");
        checks.check(f.device.calls.isEmpty(), "no question for a non-web link: " + f.device.calls);
        checks.equal(4, f.log.size(), "each refusal logged: " + f.log);
        checks.check(!f.host.isAsking(), "no question waits");
        f.log.clear();
        f.host.onMessage("{\"calling_method_name\":\"loadMoreApp\"");
        f.send("loadSomethingElse", null);
        checks.equal(2, f.log.size(), "malformed and unknown messages logged: " + f.log);
        checks.check(f.device.calls.isEmpty() && f.posted.isEmpty(), "and nothing else done");
    }

    private static void receivesThroughTheHostClass() {
        Fixture f = new Fixture();
        AndroidNDKHelper.setMessageListener(f.host);
        AndroidNDKHelper.RecieveCppMessage(HostMessage.wire("loadAdMobInterstitial", "loadADMob"));
        AndroidNDKHelper.setMessageListener(null);
        checks.equal("[{\"calling_method_name\":\"returnFromAD\"}]", f.posted.toString(), "through AndroidNDKHelper");
    }
}
