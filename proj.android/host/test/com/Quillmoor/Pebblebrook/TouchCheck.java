package com.Quillmoor.Pebblebrook;

import java.util.ArrayList;
import java.util.List;

/**
 * Touches through the renderer's native entries, as the app delivers them: surface pixels with
 * the origin at the top left. On a 1920 x 1080 surface a tap on the play button starts the
 * drive to the mall (its set-up asks for its advertisements, and once its fade has ended it
 * speaks its entrance prompt); a move and a cancel whose arrays do not match are refused whole (the
 * cancel would have ended the tap, so the tap still counts); a wider surface letterboxes the
 * frame, so a tap on a bar is nothing and the buttons sit 240 pixels further right.
 * Arguments: asset root, writable directory. Exits 1 with a line per failed check.
 */
public final class TouchCheck {
    private static final int WIDTH = 1920;
    private static final int HEIGHT = 1080;
    private static final List<String> failures = new ArrayList<>();

    private static final String DRIVE_PROMPT = "playEffect Sounds/mommy-going-for-shopping/start.mp3";

    public static void main(String[] args) {
        RecordingSound sound = new RecordingSound(args[0] + "/");
        GameRenderer.nativeSetSound(sound);
        GameRenderer.nativeSetPaths(args[0], args[1]);
        GameRenderer.nativeInit(WIDTH, HEIGHT);
        render(60);
        check(names().equals(List.of("loadAdMobBanner")), "the main menu's banner request, got " + names());

        // Touches before the menu is ready are harmless: a finger that moves and lifts with no
        // touch of its own.
        GameRenderer.nativeTouchesMove(new int[] {4}, new float[] {10}, new float[] {10});
        GameRenderer.nativeTouchesEnd(4, 10, 10);

        // The play button, at its design point (622.5, 335.5) on the 960 x 640 design.
        float[] play = pixel(622.5f, 335.5f, 0);
        GameRenderer.nativeTouchesBegin(0, play[0], play[1]);
        render(1);
        GameRenderer.nativeTouchesMove(new int[] {0, 1}, new float[] {play[0]}, new float[] {play[1], play[1]});
        GameRenderer.nativeTouchesCancel(new int[] {0}, new float[] {play[0], 5}, new float[] {play[1]});
        GameRenderer.nativeTouchesCancel(null, null, null);
        render(1);
        GameRenderer.nativeTouchesEnd(0, play[0], play[1]);
        render(60);
        check(names().equals(List.of("loadAdMobBanner", "loadAdMobInterstitial", "loadAdMob")),
              "the drive to the mall set up after the tap, got " + names());
        check(sound.calls().contains(DRIVE_PROMPT), "the drive to the mall running after its fade, heard " + sound.calls());
        sound.clear();

        // The surface comes back wider (2400 x 1080): the frame keeps its size between bars.
        GameRenderer.nativeInit(2400, HEIGHT);
        float[] home = pixel(100, 500, 240);
        GameRenderer.nativeTouchesBegin(3, 100, home[1]); // on the left bar: no touch
        render(1);
        GameRenderer.nativeTouchesEnd(3, home[0], home[1]);
        render(60);
        check(names().size() == 3, "a tap that began on the bar did something: " + names());
        tap(7, home);
        check(names().size() == 4 && names().get(3).equals("loadAdMobBanner"),
              "the home button through the letterbox leads to the main menu, got " + names());
        tap(2, pixel(622.5f, 335.5f, 240));
        check(names().size() == 6 && names().get(5).equals("loadAdMob"),
              "the play button through the letterbox starts the drive again, got " + names());
        check(sound.calls().contains(DRIVE_PROMPT), "the drive to the mall running again, heard " + sound.calls());

        // A finger held as the app leaves is cancelled; its late end is nothing.
        GameRenderer.nativeTouchesBegin(1, 1200, 500);
        GameRenderer.nativeOnPause();
        GameRenderer.nativeOnResume();
        GameRenderer.nativeTouchesEnd(1, 1200, 500);
        render(5);

        if (!failures.isEmpty()) {
            for (String f : failures) System.out.println("FAILED: " + f);
            System.exit(1);
        }
        System.out.println("touches: all checks passed");
    }

    /** A design point in surface pixels: the design scaled to the frame, y from the top. */
    private static float[] pixel(float designX, float designY, float barWidth) {
        return new float[] {barWidth + designX * WIDTH / 960f, HEIGHT - designY * HEIGHT / 640f};
    }

    private static void tap(int id, float[] at) {
        GameRenderer.nativeTouchesBegin(id, at[0], at[1]);
        render(1);
        GameRenderer.nativeTouchesEnd(id, at[0], at[1]);
        render(60);
    }

    /** The names of the messages the game has sent, oldest first. */
    private static List<String> names() {
        List<String> out = new ArrayList<>();
        for (String m : AndroidNDKHelper.receivedMessages()) {
            int at = m.indexOf("\"calling_method_name\":\"");
            int start = at + "\"calling_method_name\":\"".length();
            out.add(at < 0 ? m : m.substring(start, m.indexOf('"', start)));
        }
        return out;
    }

    private static void render(int frames) {
        for (int i = 0; i < frames; ++i) GameRenderer.nativeRender(1.0 / 60.0);
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }
}
