package com.Quillmoor.Pebblebrook;

import android.content.res.AssetManager;

/**
 * The game's sound object: effects through the sound pool, the music through the media
 * player, both reading the app's assets. The native library calls it on the rendering thread.
 */
final class AndroidGameSound implements GameSound {
    private final EffectPlayer effects;
    private final MusicTrack music;

    AndroidGameSound(AssetManager assets, AppLog log) {
        SoundPoolEffects pool = new SoundPoolEffects(assets);
        effects = new EffectPlayer(pool, log);
        pool.reportLoadsTo(effects);
        music = new MusicTrack(new MediaMusicPlayer(assets, log), log);
    }

    @Override
    public void preloadEffect(String path) {
        effects.preload(path);
    }

    @Override
    public int playEffect(String path, boolean loop) {
        return effects.play(path, loop);
    }

    @Override
    public void stopEffect(int id) {
        effects.stop(id);
    }

    @Override
    public void stopAllEffects() {
        effects.stopAll();
    }

    @Override
    public void pauseAllEffects() {
        effects.pauseAll();
    }

    @Override
    public void resumeAllEffects() {
        effects.resumeAll();
    }

    @Override
    public void playMusic(String path, boolean loop) {
        music.play(path, loop);
    }

    @Override
    public void stopMusic() {
        music.stop();
    }

    @Override
    public void pauseMusic() {
        music.pause();
    }

    @Override
    public void resumeMusic() {
        music.resume();
    }

    @Override
    public void setEffectsVolume(float v) {
        effects.setVolume(v);
    }

    @Override
    public void setMusicVolume(float v) {
        music.setVolume(v);
    }
}
