package com.Quillmoor.Pebblebrook;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.SoundPool;

import java.io.IOException;

/** The effect player's pool: the device's SoundPool over the app's (uncompressed) sound assets. */
final class SoundPoolEffects implements EffectPlayer.Pool {
    // A prompt, a click and a few overlapping effects at most play at once in any scene.
    private static final int STREAMS = 8;

    private final AssetManager assets;
    private final SoundPool pool;

    SoundPoolEffects(AssetManager assets) {
        this.assets = assets;
        AudioAttributes attributes = new AudioAttributes.Builder()
            .setUsage(AudioAttributes.USAGE_GAME)
            .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
            .build();
        pool = new SoundPool.Builder().setMaxStreams(STREAMS).setAudioAttributes(attributes).build();
    }

    /** Where the pool's finished loads are reported (on the thread that made this pool's looper). */
    void reportLoadsTo(final EffectPlayer effects) {
        pool.setOnLoadCompleteListener(new SoundPool.OnLoadCompleteListener() {
            @Override
            public void onLoadComplete(SoundPool p, int sampleId, int status) {
                effects.loaded(sampleId, status == 0);
            }
        });
    }

    @Override
    public int load(String path) {
        AssetFileDescriptor fd = null;
        try {
            fd = assets.openFd(path);
            return pool.load(fd, 1); // the pool keeps its own copy of the descriptor
        } catch (IOException e) {
            return 0;
        } finally {
            if (fd != null) {
                try {
                    fd.close();
                } catch (IOException ignored) {
                    // The pool has its own descriptor.
                }
            }
        }
    }

    @Override
    public int play(int soundId, float volume, boolean loop) {
        return pool.play(soundId, volume, volume, 1, loop ? -1 : 0, 1f);
    }

    @Override
    public void stop(int streamId) {
        pool.stop(streamId);
    }

    @Override
    public void pause(int streamId) {
        pool.pause(streamId);
    }

    @Override
    public void resume(int streamId) {
        pool.resume(streamId);
    }

    @Override
    public void setVolume(int streamId, float volume) {
        pool.setVolume(streamId, volume, volume);
    }
}
