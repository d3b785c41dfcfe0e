package com.Quillmoor.Pebblebrook;

import java.util.ArrayList;
import java.util.List;

/**
 * The app's assets with holes in them: the main menu's background is missing, its title
 * cannot be read (the reader throws), and its welcome prompt is missing. The game draws
 * placeholders and goes without the prompt, to the drive to the mall and back to the menu,
 * which asks for its pictures again; standard error holds one line for each asset (the test
 * runner counts them). Arguments: asset root, writable directory.
 */
public final class MissingAssetsCheck {
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) {
        FolderAssets assets = new FolderAssets(args[0]);
        assets.hide("MainMenu/bg.png");
        assets.breakOn("MainMenu/text.png");
        assets.hide("Sounds/main-page/welcome.mp3");
        GameAssets.setReader(assets);
        RecordingSound sound = new RecordingSound("");
        GameRenderer.nativeUseAppAssets();
        GameRenderer.nativeSetSound(sound);
        GameRenderer.nativeSetPaths("", args[1]);
        GameRenderer.nativeInit(960, 640);
        render(60);
        tap(622.5f, 335.5f); // play
        check(sound.calls().contains("playEffect Sounds/mommy-going-for-shopping/start.mp3"),
              "the drive to the mall began, heard " + sound.calls());
        tap(100, 500); // home

        check(count(assets, "MainMenu/bg.png") >= 2, "the main menu asked for its background again: " + assets.reads());
        check(count(assets, "MainMenu/text.png") >= 2, "the main menu asked for its title again: " + assets.reads());
        check(count(assets, "Sounds/main-page/welcome.mp3") == 1,
              "a missing sound is looked for once, not at every play: " + assets.reads());
        check(!sound.calls().contains("playEffect Sounds/main-page/welcome.mp3"), "the missing prompt reached the player");
        check(sound.calls().stream().filter(c -> c.equals("playMusic Sounds/bg.mp3 loop")).count() == 2,
              "the music started with each main menu, heard " + sound.calls());

        if (!failures.isEmpty()) {
            for (String f : failures) System.out.println("FAILED: " + f);
            System.exit(1);
        }
        System.out.println("missing assets: the game went on with placeholders and without the prompt");
    }

    private static int count(FolderAssets assets, String path) {
        Integer n = assets.reads().get(path);
        return n == null ? 0 : n;
    }

    private static void tap(float x, float y) {
        GameRenderer.nativeTouchesBegin(0, x, 640 - y);
        render(1);
        GameRenderer.nativeTouchesEnd(0, x, 640 - y);
        render(120);
    }

    private static void render(int frames) {
        for (int i = 0; i < frames; ++i) GameRenderer.nativeRender(1.0 / 60.0);
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }
}
