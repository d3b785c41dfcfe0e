package com.Quillmoor.Pebblebrook;

/**
 * The app's sound, as the game plays it: short effects and spoken prompts, each by its path,
 * and one background music track. The game calls every method on its rendering thread. A path
 * is the asset's name inside the app's assets ("Sounds/bg.mp3") once the game reads the app's
 * assets (GameRenderer.nativeUseAppAssets), otherwise a file path below the asset root. A
 * method that throws is logged by the game, which then goes on as if that sound were missing.
 * The app's implementation plays effects with SoundPool and the music with MediaPlayer.
 */
public interface GameSound {
    /** Loads an effect ahead of its first play. */
    void preloadEffect(String path);

    /** Plays an effect, over and over when loop is true; its id, or 0 when it could not play. */
    int playEffect(String path, boolean loop);

    void stopEffect(int id);

    void stopAllEffects();

    void pauseAllEffects();

    void resumeAllEffects();

    /** Starts the music track, in place of any other. */
    void playMusic(String path, boolean loop);

    /** Stops the music; the track stays loaded for its next start. */
    void stopMusic();

    void pauseMusic();

    void resumeMusic();

    /** 0 to 1. */
    void setEffectsVolume(float v);

    /** 0 to 1. */
    void setMusicVolume(float v);
}
