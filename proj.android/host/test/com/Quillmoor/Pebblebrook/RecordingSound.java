package com.Quillmoor.Pebblebrook;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * A GameSound that plays nothing and writes down every call, one line a call ("playMusic
 * Sounds/bg.mp3 loop"), with the asset root taken off the paths so that lines read the same
 * wherever the assets live. A path named in throwFor makes its call throw, as a player that
 * cannot take the sound would.
 */
final class RecordingSound implements GameSound {
    private final String root;
    private final List<String> calls = new ArrayList<>();
    private final Set<String> throwFor = new HashSet<>();
    private final List<String> unopenable = new ArrayList<>();
    private int nextId = 1;

    /** root: the prefix ("dir/") the game puts before each asset path; "" for the app's assets. */
    RecordingSound(String root) {
        this.root = root;
    }

    void throwFor(String path) {
        throwFor.add(path);
    }

    List<String> calls() {
        return new ArrayList<>(calls);
    }

    void clear() {
        calls.clear();
    }

    /** Paths given with the root that name no file there: a player could not open them. */
    List<String> unopenable() {
        return unopenable;
    }

    private String asset(String path) {
        if (!root.isEmpty()) {
            if (!path.startsWith(root) || !new java.io.File(path).isFile()) unopenable.add(path);
            if (path.startsWith(root)) path = path.substring(root.length());
        }
        if (throwFor.contains(path)) {
            calls.add("threw " + path);
            throw new IllegalStateException("this player cannot take " + path);
        }
        return path;
    }

    @Override public void preloadEffect(String path) { calls.add("preloadEffect " + asset(path)); }

    @Override public int playEffect(String path, boolean loop) {
        calls.add("playEffect " + asset(path) + (loop ? " loop" : ""));
        return nextId++;
    }

    @Override public void stopEffect(int id) { calls.add("stopEffect " + id); }
    @Override public void stopAllEffects() { calls.add("stopAllEffects"); }
    @Override public void pauseAllEffects() { calls.add("pauseAllEffects"); }
    @Override public void resumeAllEffects() { calls.add("resumeAllEffects"); }

    @Override public void playMusic(String path, boolean loop) {
        calls.add("playMusic " + asset(path) + (loop ? " loop" : ""));
    }

    @Override public void stopMusic() { calls.add("stopMusic"); }
    @Override public void pauseMusic() { calls.add("pauseMusic"); }
    @Override public void resumeMusic() { calls.add("resumeMusic"); }
    @Override public void setEffectsVolume(float v) { calls.add("setEffectsVolume " + v); }
    @Override public void setMusicVolume(float v) { calls.add("setMusicVolume " + v); }
}
