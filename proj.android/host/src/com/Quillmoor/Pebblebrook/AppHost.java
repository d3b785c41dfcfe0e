package com.Quillmoor.Pebblebrook;

/**
 * The app's answers to the game's messages. This build carries no advertising: the banner
 * request is answered with a height of 0 and every interstitial request with "returnFromAD"
 * at once. A link ("loadMoreApp") is opened only when it is a web link and a grown-up has
 * typed the answer to a multiplication; "savePhoto" hands the finished photo to the device's
 * pictures.
 *
 * <p>Messages arrive on the rendering thread inside the game's own call. Answers are never
 * given inside that call: the main menu registers for its banner answer only after sending
 * the request, so an answer given at once would be lost. They go to the answer queue, which
 * delivers them on the rendering thread after the call.
 */
public final class AppHost implements AndroidNDKHelper.MessageListener {
    /** What the device does for the host; each call returns at once and does its work later. */
    public interface Device {
        /** Asks the grown-up the question before the link; the reply gets what was typed, or null when declined. */
        void askGrownUp(GrownUpQuestion question, String link, GrownUpReply reply);

        /** Opens a web link in the device's browser. */
        void openLink(String link);

        /** Copies the photo file into the device's pictures. */
        void savePhoto(String photoPath);
    }

    /** The grown-up's reply to one question; called once, on any thread. */
    public interface GrownUpReply {
        void answered(String typed);
    }

    /** Delivers one wire message to the game on the rendering thread, after the current call. */
    public interface AnswerQueue {
        void post(String wireText);
    }

    /** The picture the photo scene writes into the writable directory before "savePhoto". */
    public static final String GALLERY_IMAGE = "GalleryImageName.png";
    /** The banner height this build reports: there is no banner. */
    public static final String NO_BANNER = "0";

    private final String writableDir;
    private final Device device;
    private final AnswerQueue answers;
    private final GrownUpQuestion.RandomSource random;
    private final AppLog log;
    private final HostMessageRouter router;
    private GrownUpQuestion lastQuestion;
    private boolean asking;

    /** writableDir: the game's writable directory, ending with a separator. */
    public AppHost(String writableDir, Device device, AnswerQueue answers, GrownUpQuestion.RandomSource random,
                   AppLog log) {
        this.writableDir = writableDir;
        this.device = device;
        this.answers = answers;
        this.random = random;
        this.log = log;
        this.router = new HostMessageRouter(log);
        router.on("loadAdMobBanner", new HostMessageRouter.Handler() {
            @Override
            public void handle(HostMessage message) {
                AppHost.this.answers.post(HostMessage.wire("returnFromBanner", NO_BANNER));
            }
        });
        router.on("loadAdMobInterstitial", new HostMessageRouter.Handler() {
            @Override
            public void handle(HostMessage message) {
                AppHost.this.answers.post(HostMessage.wire("returnFromAD", null));
            }
        });
        // The plain advertising request expects no answer, and there is nothing to show.
        router.on("loadAdMob", new HostMessageRouter.Handler() {
            @Override
            public void handle(HostMessage message) {}
        });
        router.on("loadMoreApp", new HostMessageRouter.Handler() {
            @Override
            public void handle(HostMessage message) {
                askBeforeOpening(message.bundleId());
            }
        });
        router.on("savePhoto", new HostMessageRouter.Handler() {
            @Override
            public void handle(HostMessage message) {
                AppHost.this.device.savePhoto(AppHost.this.writableDir + GALLERY_IMAGE);
            }
        });
    }

    @Override
    public void onMessage(String message) {
        router.route(message);
    }

    /** True while a question waits for its reply. */
    public synchronized boolean isAsking() {
        return asking;
    }

    private void askBeforeOpening(final String link) {
        if (!WebLinks.isWebLink(link)) {
            log.line("host: not a web link, not opened: " + link);
            return;
        }
        final GrownUpQuestion question;
        synchronized (this) {
            // A child tapping the button again while the question is up gets no second one.
            if (asking) {
                log.line("host: a question is already waiting; this link is not asked for: " + link);
                return;
            }
            asking = true;
            question = GrownUpQuestion.next(random, lastQuestion);
            lastQuestion = question;
        }
        device.askGrownUp(question, link, new GrownUpReply() {
            private boolean replied;

            @Override
            public void answered(String typed) {
                synchronized (AppHost.this) {
                    if (replied) return;
                    replied = true;
                    asking = false;
                }
                if (typed == null) {
                    log.line("host: the grown-up stayed in the game");
                } else if (question.accepts(typed)) {
                    device.openLink(link);
                } else {
                    log.line("host: wrong answer to " + question.prompt() + "; the link stays closed");
                }
            }
        });
    }
}
