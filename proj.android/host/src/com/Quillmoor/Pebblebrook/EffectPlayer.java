package com.Quillmoor.Pebblebrook;

import java.util.HashMap;
import java.util.HashSet;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.Set;

/**
 * The game's sound effects over a pool of loaded sounds (the device's SoundPool). A sound
 * loads in the background the first time it is named; an effect asked for meanwhile starts
 * when its sound is ready, so a spoken prompt comes a little late rather than never. Each
 * effect gets an id of its own (never 0) that stays valid across that wait.
 *
 * <p>The game calls from the rendering thread and the pool reports loads from another, so
 * every method is synchronized.
 */
public final class EffectPlayer {
    /** The device's pool of sounds. */
    public interface Pool {
        /** Starts loading the asset; its sound id, or 0 when it cannot be opened. Report the end to {@link #loaded}. */
        int load(String path);

        /** Starts the sound; its stream id, or 0 when it could not start. */
        int play(int soundId, float volume, boolean loop);

        void stop(int streamId);

        void pause(int streamId);

        void resume(int streamId);

        void setVolume(int streamId, float volume);
    }

    // Finished effects report nothing, so only this many of the latest are remembered; a
    // looping one is remembered until it is stopped.
    static final int KEPT_EFFECTS = 32;

    private static final class Effect {
        final int soundId;
        final boolean loop;
        int streamId; // 0 while the sound loads

        Effect(int soundId, boolean loop) {
            this.soundId = soundId;
            this.loop = loop;
        }
    }

    private final Pool pool;
    private final AppLog log;
    private final Map<String, Integer> sounds = new HashMap<>();
    private final Set<Integer> ready = new HashSet<>();
    private final Set<String> unplayable = new HashSet<>();
    private final LinkedHashMap<Integer, Effect> effects = new LinkedHashMap<>();
    private int nextId = 1;
    private float volume = 1f;
    private boolean paused;

    public EffectPlayer(Pool pool, AppLog log) {
        this.pool = pool;
        this.log = log;
    }

    public synchronized void preload(String path) {
        soundFor(path);
    }

    /** The effect's id, or 0 when its sound cannot be played. */
    public synchronized int play(String path, boolean loop) {
        int sound = soundFor(path);
        if (sound == 0) return 0;
        Effect effect = new Effect(sound, loop);
        if (ready.contains(sound) && !start(effect)) return 0;
        int id = nextId++;
        if (nextId <= 0) nextId = 1;
        effects.put(id, effect);
        forgetOldest();
        return id;
    }

    /** The pool has finished loading a sound; ok false when it could not. */
    public synchronized void loaded(int soundId, boolean ok) {
        if (ok) {
            ready.add(soundId);
        } else {
            for (Iterator<Map.Entry<String, Integer>> it = sounds.entrySet().iterator(); it.hasNext();) {
                Map.Entry<String, Integer> e = it.next();
                if (e.getValue() == soundId) {
                    cannotPlay(e.getKey());
                    it.remove();
                }
            }
        }
        for (Iterator<Effect> it = effects.values().iterator(); it.hasNext();) {
            Effect effect = it.next();
            if (effect.soundId != soundId || effect.streamId != 0) continue;
            if (!ok || !start(effect)) it.remove();
        }
    }

    public synchronized void stop(int id) {
        Effect effect = effects.remove(id);
        if (effect != null && effect.streamId != 0) pool.stop(effect.streamId);
    }

    public synchronized void stopAll() {
        for (Effect effect : effects.values()) {
            if (effect.streamId != 0) pool.stop(effect.streamId);
        }
        effects.clear();
    }

    public synchronized void pauseAll() {
        paused = true;
        for (Effect effect : effects.values()) {
            if (effect.streamId != 0) pool.pause(effect.streamId);
        }
    }

    public synchronized void resumeAll() {
        paused = false;
        for (Effect effect : effects.values()) {
            if (effect.streamId != 0) pool.resume(effect.streamId);
        }
    }

    /** 0 to 1 (clamped), for the effects playing and those to come. */
    public synchronized void setVolume(float v) {
        volume = clampVolume(v);
        for (Effect effect : effects.values()) {
            if (effect.streamId != 0) pool.setVolume(effect.streamId, volume);
        }
    }

    /** The number of effects remembered (playing, waiting or finished unbeknown). */
    synchronized int remembered() {
        return effects.size();
    }

    static float clampVolume(float v) {
        if (!(v > 0f)) return 0f; // NaN too
        return v > 1f ? 1f : v;
    }

    private int soundFor(String path) {
        Integer known = sounds.get(path);
        if (known != null) return known;
        if (path == null || unplayable.contains(path)) return 0;
        int sound = pool.load(path);
        if (sound == 0) {
            cannotPlay(path);
            return 0;
        }
        sounds.put(path, sound);
        return sound;
    }

    private boolean start(Effect effect) {
        effect.streamId = pool.play(effect.soundId, volume, effect.loop);
        if (effect.streamId == 0) return false;
        // Started during a pause (its sound finished loading then): it waits for the resume.
        if (paused) pool.pause(effect.streamId);
        return true;
    }

    private void forgetOldest() {
        for (Iterator<Effect> it = effects.values().iterator(); it.hasNext() && effects.size() > KEPT_EFFECTS;) {
            if (!it.next().loop) it.remove();
        }
    }

    private void cannotPlay(String path) {
        // Once per sound: a scene that plays a missing prompt on every tap must not flood the log.
        if (unplayable.add(path)) log.line("sound: cannot play " + path);
    }
}
