package com.Quillmoor.Pebblebrook;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;

import java.io.IOException;

/**
 * The music track's player: one MediaPlayer over an (uncompressed) asset of the app. A player
 * in a state that refuses a call logs it and stays as it was; the game goes on without music.
 */
final class MediaMusicPlayer implements MusicTrack.Player {
    private final AssetManager assets;
    private final AppLog log;
    private MediaPlayer player;

    MediaMusicPlayer(AssetManager assets, AppLog log) {
        this.assets = assets;
        this.log = log;
    }

    @Override
    public boolean open(String path) {
        close();
        MediaPlayer p = new MediaPlayer();
        AssetFileDescriptor fd = null;
        try {
            p.setAudioAttributes(new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                .build());
            fd = assets.openFd(path);
            p.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            p.prepare();
            player = p;
            return true;
        } catch (IOException | RuntimeException e) {
            p.release();
            log.line("sound: the music " + path + " cannot be opened: " + e);
            return false;
        } finally {
            if (fd != null) {
                try {
                    fd.close();
                } catch (IOException ignored) {
                    // The player has read what it needs from the descriptor.
                }
            }
        }
    }

    @Override
    public void start() {
        if (player == null) return;
        try {
            player.start();
        } catch (IllegalStateException e) {
            log.line("sound: the music cannot start: " + e);
        }
    }

    @Override
    public void pause() {
        if (player == null) return;
        try {
            player.pause();
        } catch (IllegalStateException e) {
            log.line("sound: the music cannot pause: " + e);
        }
    }

    @Override
    public void rewind() {
        if (player == null) return;
        try {
            player.seekTo(0);
        } catch (IllegalStateException e) {
            log.line("sound: the music cannot rewind: " + e);
        }
    }

    @Override
    public void setLooping(boolean loop) {
        if (player != null) player.setLooping(loop);
    }

    @Override
    public void setVolume(float volume) {
        if (player != null) player.setVolume(volume, volume);
    }

    @Override
    public void close() {
        if (player == null) return;
        player.release();
        player = null;
    }
}
