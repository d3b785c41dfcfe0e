package com.Quillmoor.Pebblebrook;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The game's sound through the app's GameSound object, handed over before the first init.
 * Modes (third argument): "play", the main menu's music and welcome prompt, pause and resume,
 * a click whose Java call throws (the game goes on, and never asks for that sound again), and
 * a second sound object in the first one's place;
 * "sound-muted" and "music-muted", each mute key stored before the start. Paths arrive as
 * files below the asset root, which a player can open. Arguments: asset root, writable
 * directory, mode. Exits 1 with a line per failed check.
 */
public final class SoundCheck {
    private static final List<String> failures = new ArrayList<>();
    private static final List<String> MENU = Arrays.asList(
        "stopMusic", "playMusic Sounds/bg.mp3 loop", "stopAllEffects", "playEffect Sounds/main-page/welcome.mp3");

    public static void main(String[] args) throws IOException {
        String mode = args[2];
        if (!mode.equals("play")) {
            String key = mode.equals("sound-muted") ? "isSoundMute" : "isMuteOnOff";
            Files.write(Paths.get(args[1], "settings.json"),
                        ("{\"" + key + "\": true}").getBytes(StandardCharsets.UTF_8));
        }
        RecordingSound sound = new RecordingSound(args[0] + "/");
        if (mode.equals("play")) sound.throwFor("Sounds/Selection.mp3");
        GameRenderer.nativeSetSound(sound);
        GameRenderer.nativeSetPaths(args[0], args[1]);
        GameRenderer.nativeInit(960, 640);
        render(60);

        if (mode.equals("play")) {
            expect(sound, MENU, "the main menu's music and welcome prompt");
            GameRenderer.nativeOnPause();
            render(30); // no frames run in the background
            GameRenderer.nativeOnResume();
            expect(sound, Arrays.asList("pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects"),
                   "to the background and back");

            // Play: the click throws; the second click and the drive to the mall still sound.
            tap(622.5f, 335.5f);
            expect(sound, Arrays.asList("stopAllEffects", "threw Sounds/Selection.mp3", "playEffect Sounds/select-2.mp3",
                                        "playEffect Sounds/ambulance-scene/ambulance/when-going.mp3",
                                        "playEffect Sounds/mommy-going-for-shopping/start.mp3"),
                   "the play button, its click throwing, and the drive to the mall");
            // Home: the click that threw is not asked for again; the menu sounds as before.
            tap(100, 500);
            List<String> home = new ArrayList<>(Arrays.asList("stopAllEffects"));
            home.addAll(MENU);
            expect(sound, home, "the home button, without its click, and the main menu again");

            // Another sound object takes the first one's place; none at all means silence.
            RecordingSound second = new RecordingSound(args[0] + "/");
            GameRenderer.nativeSetSound(second);
            GameRenderer.nativeOnPause();
            GameRenderer.nativeSetSound(null);
            GameRenderer.nativeOnResume();
            render(10);
            expect(second, Arrays.asList("pauseMusic", "pauseAllEffects"), "the second sound object, until it was taken back");
            expect(sound, Arrays.asList(), "the first sound object after it was replaced");
        } else if (mode.equals("sound-muted")) {
            expect(sound, Arrays.asList("stopMusic", "playMusic Sounds/bg.mp3 loop", "stopAllEffects"),
                   "the main menu with its prompts muted");
            tap(622.5f, 335.5f);
            expect(sound, Arrays.asList("stopAllEffects"), "the play button and the drive with its prompts muted");
        } else {
            expect(sound, Arrays.asList("stopAllEffects", "playEffect Sounds/main-page/welcome.mp3"),
                   "the main menu with its music muted");
        }
        if (!sound.unopenable().isEmpty()) failures.add("paths a player cannot open: " + sound.unopenable());

        if (!failures.isEmpty()) {
            for (String f : failures) System.out.println("FAILED: " + f);
            System.exit(1);
        }
        System.out.println("sound (" + mode + "): all checks passed");
    }

    private static void expect(RecordingSound sound, List<String> calls, String what) {
        if (!sound.calls().equals(calls)) failures.add(what + ": expected " + calls + ", got " + sound.calls());
        sound.clear();
    }

    /** A tap at a design point of the 960 x 640 surface, and two seconds for what follows. */
    private static void tap(float x, float y) {
        GameRenderer.nativeTouchesBegin(0, x, 640 - y);
        render(1);
        GameRenderer.nativeTouchesEnd(0, x, 640 - y);
        render(120);
    }

    private static void render(int frames) {
        for (int i = 0; i < frames; ++i) GameRenderer.nativeRender(1.0 / 60.0);
    }
}
