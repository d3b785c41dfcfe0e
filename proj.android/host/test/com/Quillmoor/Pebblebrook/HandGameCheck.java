package com.Quillmoor.Pebblebrook;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The whole game washed by hand, to the photo, with every picture and sound read through
 * GameAssets and every touch through the renderer's touch entries, as on the device.
 *
 * The playthrough script is the headless runner's own. The runner plays it first, with a dump
 * of the scene before every command that names a node, so that this check knows where each
 * named node stood; then this check plays the same script through the native entries on a
 * 960 x 640 surface, as surface pixels. Both runs must hear the same sounds in the same order,
 * send the host the same messages, and save the same photo, byte for byte.
 * Arguments: asset root, writable directory, the headless runner, the script.
 */
public final class HandGameCheck {
    private static final int WIDTH = 960;
    private static final int HEIGHT = 640;
    private static final double FRAME = 1.0 / 60.0;
    private static final List<String> failures = new ArrayList<>();

    private static final List<Map<String, float[]>> dumps = new ArrayList<>();
    private static int nextDump = 0;
    private static Map<String, float[]> lastDump = new HashMap<>();

    public static void main(String[] args) throws Exception {
        Path writable = Paths.get(args[1]);
        Path reference = writable.resolve("reference");
        List<String> script = withDumps(Files.readAllLines(Paths.get(args[3]), StandardCharsets.UTF_8));
        Files.createDirectories(reference);
        Files.write(reference.resolve("script.txt"), script, StandardCharsets.UTF_8);

        // The runner's play, for the node positions and what the game should do.
        Process runner = new ProcessBuilder(args[2], "--size", WIDTH + "x" + HEIGHT, "--no-draw", "--assets", args[0],
                                            "--writable", reference.resolve("w").toString(),
                                            "--script", reference.resolve("script.txt").toString(),
                                            "--trace", reference.resolve("trace.jsonl").toString())
                             .redirectErrorStream(true)
                             .redirectOutput(reference.resolve("runner.log").toFile())
                             .start();
        if (runner.waitFor() != 0) {
            System.out.println("FAILED: the headless runner could not play the script; see " + reference);
            System.exit(1);
        }
        List<String> expectedSounds = new ArrayList<>();
        List<String> expectedMessages = new ArrayList<>();
        readTrace(reference.resolve("trace.jsonl"), expectedSounds, expectedMessages);

        // The same play through the native entries, the assets from the app's side.
        FolderAssets assets = new FolderAssets(args[0]);
        GameAssets.setReader(assets);
        RecordingSound sound = new RecordingSound("");
        GameRenderer.nativeSetPaths("", args[1]);
        GameRenderer.nativeUseAppAssets();
        GameRenderer.nativeSetSound(sound);
        GameRenderer.nativeInit(WIDTH, HEIGHT);
        for (String line : script) play(line);

        check(sound.calls().equals(expectedSounds), "the sounds differ from the runner's: " + firstDifference(expectedSounds, sound.calls()));
        List<String> sent = AndroidNDKHelper.receivedMessages();
        check(sent.equals(expectedMessages), "the host messages differ from the runner's: " + firstDifference(expectedMessages, sent));
        check(sent.contains("{\"calling_method_name\":\"savePhoto\"}"), "the photo was never handed to the host");
        for (String photo : new String[] {"picture1.png", "GalleryImageName.png"}) {
            File mine = writable.resolve(photo).toFile();
            File theirs = reference.resolve("w").resolve(photo).toFile();
            check(mine.isFile() && Arrays.equals(Files.readAllBytes(mine.toPath()), Files.readAllBytes(theirs.toPath())),
                  photo + " is not the runner's photo");
        }
        // Every scene's pictures came through the reader, the prompts among the sounds.
        for (String folder : new String[] {"MainMenu/", "Handwashing/", "drying/", "pressing/"}) {
            check(assets.reads().keySet().stream().anyMatch(p -> p.startsWith(folder)), "no picture of " + folder + " was read");
        }
        check(assets.reads().containsKey("Sounds/bg.mp3"), "the music was not looked for in the app's assets");

        if (!failures.isEmpty()) {
            for (String f : failures) System.out.println("FAILED: " + f);
            System.exit(1);
        }
        System.out.println("hand game: played to the photo through the app's assets (" + assets.reads().size()
                           + " assets, " + sound.calls().size() + " sound calls, " + sent.size() + " messages)");
    }

    /** The script with a dump before every command that names a node. */
    private static List<String> withDumps(List<String> lines) {
        List<String> out = new ArrayList<>();
        for (String line : lines) {
            String[] words = words(line);
            if (words.length >= 2 && (words[0].equals("tap") || words[0].equals("drag")) && words[1].startsWith("@")) {
                out.add("dump");
            }
            out.add(line);
        }
        return out;
    }

    private static String[] words(String line) {
        int hash = line.indexOf('#');
        String text = (hash >= 0 ? line.substring(0, hash) : line).trim();
        return text.isEmpty() ? new String[0] : text.split("\\s+");
    }

    @SuppressWarnings("unchecked")
    private static void readTrace(Path trace, List<String> sounds, List<String> messages) throws Exception {
        for (String line : Files.readAllLines(trace, StandardCharsets.UTF_8)) {
            Map<String, Object> event = (Map<String, Object>) JsonText.parse(line);
            String ev = (String) event.get("ev");
            if (ev.equals("host-out")) messages.add((String) event.get("text"));
            if (ev.equals("sound")) sounds.add(soundCall((String) event.get("op"), (String) event.get("of"), (String) event.get("path")));
            if (ev.equals("dump")) {
                Map<String, float[]> centres = new HashMap<>();
                for (Object o : (List<Object>) event.get("nodes")) {
                    Map<String, Object> n = (Map<String, Object>) o;
                    float x = num(n.get("x")), y = num(n.get("y")), w = num(n.get("w")), h = num(n.get("h"));
                    // The first node of a name is the one the runner finds.
                    centres.putIfAbsent((String) n.get("name"), new float[] {x + w * 0.5f, y + h * 0.5f});
                }
                dumps.add(centres);
            }
        }
    }

    private static float num(Object o) {
        return ((Number) o).floatValue();
    }

    /** A sound event of the runner's trace as the GameSound call it stands for. */
    private static String soundCall(String op, String of, String path) {
        switch (op) {
        case "effect": return "playEffect " + path;
        case "loop": return "playEffect " + path + " loop";
        case "music": return "playMusic " + path + " loop"; // the game's music always loops
        case "stop-effects": return "stopAllEffects";
        case "stop-music": return "stopMusic";
        case "pause": return "effects".equals(of) ? "pauseAllEffects" : "pauseMusic";
        case "resume": return "effects".equals(of) ? "resumeAllEffects" : "resumeMusic";
        default: return op + " " + path;
        }
    }

    /** One line of the runner's script, played the way the runner plays it. */
    private static void play(String line) {
        String[] w = words(line);
        if (w.length == 0) return;
        switch (w[0]) {
        case "wait":
            render((int) Math.ceil(Double.parseDouble(w[1]) / FRAME - 1e-6));
            return;
        case "tap": {
            float[] at = w[1].startsWith("@") ? node(w[1]) : design(w[1], w[2]);
            touch("down", at);
            touch("up", at);
            return;
        }
        case "drag": {
            boolean named = w[1].startsWith("@");
            float[] from = named ? node(w[1]) : design(w[1], w[2]);
            int first = named ? 2 : 3;
            float[] to = design(w[first], w[first + 1]);
            int moves = w.length > first + 2 ? Integer.parseInt(w[first + 2]) : 20;
            touch("down", from);
            for (int i = 1; i <= moves; ++i) {
                float k = (float) i / (float) moves;
                touch("move", new float[] {from[0] + (to[0] - from[0]) * k, from[1] + (to[1] - from[1]) * k});
            }
            touch("up", to);
            return;
        }
        case "down": case "move": case "up": case "cancel":
            touch(w[0], design(w[1], w[2]));
            return;
        case "host":
            AndroidNDKHelper.CPPNativeCallHandler(line.trim().substring(4).trim());
            return;
        case "background":
            GameRenderer.nativeOnPause();
            return;
        case "foreground":
            GameRenderer.nativeOnResume();
            return;
        case "dump":
            lastDump = dumps.get(nextDump++);
            return;
        case "shot": case "expect-scene":
            return; // the runner checked the scenes; pictures of the screen are not compared
        default:
            throw new IllegalArgumentException("a command this check does not play: " + line);
        }
    }

    /** A design point in window points, in the game's own single-precision steps. */
    private static float[] design(String x, String y) {
        return new float[] {toWindow((float) Double.parseDouble(x), 960, WIDTH),
                            toWindow((float) Double.parseDouble(y), 640, HEIGHT)};
    }

    private static float toWindow(float design, float designExtent, float windowExtent) {
        float percent = design * 100 / designExtent;
        double fraction = (double) percent / 100.0;
        return (float) fraction * windowExtent;
    }

    private static float[] node(String name) {
        float[] at = lastDump.get(name.substring(1));
        if (at == null) throw new IllegalArgumentException("no node " + name + " in the runner's dump");
        return at;
    }

    /** One finger's event at a window point, as surface pixels; a frame for it to arrive. */
    private static void touch(String phase, float[] window) {
        float x = window[0];
        float y = HEIGHT - window[1];
        switch (phase) {
        case "down": GameRenderer.nativeTouchesBegin(1, x, y); break;
        case "up": GameRenderer.nativeTouchesEnd(1, x, y); break;
        case "move": GameRenderer.nativeTouchesMove(new int[] {1}, new float[] {x}, new float[] {y}); break;
        default: GameRenderer.nativeTouchesCancel(new int[] {1}, new float[] {x}, new float[] {y}); break;
        }
        render(1);
    }

    private static void render(int frames) {
        for (int i = 0; i < frames; ++i) GameRenderer.nativeRender(FRAME);
    }

    private static String firstDifference(List<String> expected, List<String> got) {
        for (int i = 0; i < Math.max(expected.size(), got.size()); ++i) {
            String e = i < expected.size() ? expected.get(i) : "(nothing)";
            String g = i < got.size() ? got.get(i) : "(nothing)";
            if (!e.equals(g)) return "at " + i + " of " + expected.size() + ", expected " + e + ", got " + g;
        }
        return "none";
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }
}
