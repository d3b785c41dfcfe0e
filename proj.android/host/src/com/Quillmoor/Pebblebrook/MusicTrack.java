package com.Quillmoor.Pebblebrook;

import java.util.HashSet;
import java.util.Set;

/**
 * The one background music track over the device's media player: starting a track replaces
 * the one before (the same track starts again from its beginning), stopping keeps it loaded
 * for the next start, and a resume brings back only a paused track, never a stopped one.
 * Called on the rendering thread only.
 */
public final class MusicTrack {
    /** The device's player of one asset. */
    public interface Player {
        /** Loads the asset, ready to start; false when it cannot be opened. */
        boolean open(String path);

        void start();

        void pause();

        /** Back to the beginning. */
        void rewind();

        void setLooping(boolean loop);

        void setVolume(float volume);

        /** Lets go of the loaded asset. */
        void close();
    }

    private enum State { NONE, PLAYING, PAUSED, STOPPED }

    private final Player player;
    private final AppLog log;
    private final Set<String> unplayable = new HashSet<>();
    private String path;
    private State state = State.NONE;
    private float volume = 1f;

    public MusicTrack(Player player, AppLog log) {
        this.player = player;
        this.log = log;
    }

    public void play(String newPath, boolean loop) {
        if (state != State.NONE && newPath != null && newPath.equals(path)) {
            player.pause();
            player.rewind();
        } else {
            close();
            if (newPath == null || unplayable.contains(newPath)) return;
            if (!player.open(newPath)) {
                unplayable.add(newPath);
                log.line("sound: cannot play the music " + newPath);
                return;
            }
            path = newPath;
        }
        player.setLooping(loop);
        player.setVolume(volume);
        player.start();
        state = State.PLAYING;
    }

    public void stop() {
        if (state != State.PLAYING && state != State.PAUSED) return;
        player.pause();
        player.rewind();
        state = State.STOPPED;
    }

    public void pause() {
        if (state != State.PLAYING) return;
        player.pause();
        state = State.PAUSED;
    }

    public void resume() {
        if (state != State.PAUSED) return;
        player.start();
        state = State.PLAYING;
    }

    /** 0 to 1 (clamped). */
    public void setVolume(float v) {
        volume = EffectPlayer.clampVolume(v);
        if (state != State.NONE) player.setVolume(volume);
    }

    /** Lets go of the track (the app is closing). */
    public void close() {
        if (state != State.NONE) player.close();
        state = State.NONE;
        path = null;
    }

    public boolean isPlaying() {
        return state == State.PLAYING;
    }
}
