package com.Quillmoor.Pebblebrook;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/** Effects over a pool that loads in the background, and the one music track. */
public final class SoundBookkeepingCheck {
    private static final Checks checks = new Checks("sound bookkeeping");

    /** Sounds 1, 2, ... in load order, streams 100, 101, ...; "missing/" paths cannot be opened. */
    static final class FakePool implements EffectPlayer.Pool {
        final List<String> calls = new ArrayList<>();
        int nextSound = 1;
        int nextStream = 100;
        boolean refusePlay;

        @Override
        public int load(String path) {
            if (path.startsWith("missing/")) return 0;
            calls.add("load " + path + " as " + nextSound);
            return nextSound++;
        }

        @Override
        public int play(int soundId, float volume, boolean loop) {
            if (refusePlay) return 0;
            calls.add("play " + soundId + " at " + volume + (loop ? " looping" : "") + " as " + nextStream);
            return nextStream++;
        }

        @Override
        public void stop(int streamId) {
            calls.add("stop " + streamId);
        }

        @Override
        public void pause(int streamId) {
            calls.add("pause " + streamId);
        }

        @Override
        public void resume(int streamId) {
            calls.add("resume " + streamId);
        }

        @Override
        public void setVolume(int streamId, float volume) {
            calls.add("volume " + streamId + " " + volume);
        }
    }

    static final class FakePlayer implements MusicTrack.Player {
        final List<String> calls = new ArrayList<>();

        @Override
        public boolean open(String path) {
            calls.add("open " + path);
            return !path.startsWith("missing/");
        }

        @Override
        public void start() {
            calls.add("start");
        }

        @Override
        public void pause() {
            calls.add("pause");
        }

        @Override
        public void rewind() {
            calls.add("rewind");
        }

        @Override
        public void setLooping(boolean loop) {
            calls.add("loop " + loop);
        }

        @Override
        public void setVolume(float volume) {
            calls.add("volume " + volume);
        }

        @Override
        public void close() {
            calls.add("close");
        }
    }

    static final List<String> log = new ArrayList<>();
    static final AppLog LOG = new AppLog() {
        @Override
        public void line(String text) {
            log.add(text);
        }
    };

    public static void main(String[] args) {
        effectsWaitForTheirSound();
        effectsThatCannotPlay();
        pauseStopAndVolume();
        finishedEffectsAreForgotten();
        musicTrack();
        checks.finish();
    }

    private static void effectsWaitForTheirSound() {
        FakePool pool = new FakePool();
        EffectPlayer effects = new EffectPlayer(pool, LOG);
        int first = effects.play("Sounds/click.wav", false);
        int second = effects.play("Sounds/click.wav", true);
        checks.check(first != 0 && second != 0 && first != second, "ids while loading: " + first + ", " + second);
        checks.equal("[load Sounds/click.wav as 1]", pool.calls.toString(), "loaded once, nothing played yet");
        effects.preload("Sounds/prompt.mp3");
        pool.calls.clear();
        effects.loaded(1, true);
        checks.equal("[play 1 at 1.0 as 100, play 1 at 1.0 looping as 101]", pool.calls.toString(), "started when ready");
        pool.calls.clear();
        int third = effects.play("Sounds/click.wav", false);
        effects.stop(second);
        checks.equal("[play 1 at 1.0 as 102, stop 101]", pool.calls.toString(), "at once when ready; stop by id");
        checks.check(third != 0, "id when ready");

        // An effect stopped while its sound loads never starts.
        pool.calls.clear();
        int prompt = effects.play("Sounds/prompt.mp3", false);
        effects.stop(prompt);
        effects.loaded(2, true);
        checks.equal("[]", pool.calls.toString(), "a stopped waiting effect does not start");
    }

    private static void effectsThatCannotPlay() {
        log.clear();
        FakePool pool = new FakePool();
        EffectPlayer effects = new EffectPlayer(pool, LOG);
        checks.equal(0, effects.play("missing/a.wav", false), "a file that cannot be opened");
        checks.equal(0, effects.play("missing/a.wav", false), "and again");
        int waiting = effects.play("Sounds/broken.wav", false);
        effects.loaded(1, false);
        checks.check(waiting != 0, "an id while it loads");
        checks.equal(0, effects.play("Sounds/broken.wav", false), "a sound whose load failed");
        checks.equal("[load Sounds/broken.wav as 1]", pool.calls.toString(), "no second load, nothing played");
        checks.equal(2, log.size(), "each sound logged once: " + log);
        effects.stop(waiting); // already gone: nothing to stop
        pool.refusePlay = true;
        effects.play("Sounds/full.wav", false);
        effects.loaded(2, true);
        checks.equal(0, effects.play("Sounds/full.wav", false), "the pool refusing to play gives 0");
        checks.equal(0, effects.remembered(), "nothing remembered of what never played");
    }

    private static void pauseStopAndVolume() {
        FakePool pool = new FakePool();
        EffectPlayer effects = new EffectPlayer(pool, LOG);
        effects.play("Sounds/a.wav", true);
        effects.loaded(1, true);
        effects.play("Sounds/b.wav", false); // still loading through the pause
        pool.calls.clear();
        effects.pauseAll();
        effects.loaded(2, true);
        checks.equal("[pause 100, play 2 at 1.0 as 101, pause 101]", pool.calls.toString(),
                     "a sound ready during a pause starts paused");
        pool.calls.clear();
        effects.resumeAll();
        effects.setVolume(2f);
        effects.setVolume(Float.NaN);
        effects.setVolume(0.25f);
        checks.equal("[resume 100, resume 101, volume 100 1.0, volume 101 1.0, volume 100 0.0, volume 101 0.0, "
                     + "volume 100 0.25, volume 101 0.25]", pool.calls.toString(), "resume and clamped volumes");
        pool.calls.clear();
        effects.play("Sounds/a.wav", false);
        effects.stopAll();
        checks.equal("[play 1 at 0.25 as 102, stop 100, stop 101, stop 102]", pool.calls.toString(),
                     "new effects at the volume; stop all");
        checks.equal(0, effects.remembered(), "stop all forgets");
    }

    private static void finishedEffectsAreForgotten() {
        FakePool pool = new FakePool();
        EffectPlayer effects = new EffectPlayer(pool, LOG);
        effects.play("Sounds/loop.wav", true);
        effects.loaded(1, true);
        Set<Integer> ids = new HashSet<>();
        for (int i = 0; i < 500; ++i) ids.add(effects.play("Sounds/loop.wav", false));
        checks.equal(500, ids.size(), "every effect its own id");
        checks.check(effects.remembered() <= EffectPlayer.KEPT_EFFECTS, "remembered " + effects.remembered());
        pool.calls.clear();
        effects.stopAll();
        checks.check(pool.calls.contains("stop 100"), "the looping effect is still stopped: " + pool.calls);
    }

    private static void musicTrack() {
        log.clear();
        FakePlayer player = new FakePlayer();
        MusicTrack music = new MusicTrack(player, LOG);
        music.setVolume(0.5f);
        music.resume();
        music.play("Sounds/menu.mp3", true);
        checks.equal("[open Sounds/menu.mp3, loop true, volume 0.5, start]", player.calls.toString(), "first track");
        player.calls.clear();
        music.play("Sounds/menu.mp3", false);
        checks.equal("[pause, rewind, loop false, volume 0.5, start]", player.calls.toString(), "the same track again");
        player.calls.clear();
        music.stop();
        music.resume();
        music.pause();
        checks.equal("[pause, rewind]", player.calls.toString(), "no resume or pause after a stop");
        checks.check(!music.isPlaying(), "stopped");
        player.calls.clear();
        music.play("Sounds/menu.mp3", true);
        music.pause();
        music.resume();
        checks.equal("[pause, rewind, loop true, volume 0.5, start, pause, start]", player.calls.toString(),
                     "a stopped track starts again; pause and resume");
        player.calls.clear();
        music.play("missing/x.mp3", true);
        music.play("missing/x.mp3", true);
        checks.equal("[close, open missing/x.mp3]", player.calls.toString(), "another track replaces; a bad one once");
        checks.check(!music.isPlaying() && log.size() == 1, "nothing plays, logged once: " + log);
        player.calls.clear();
        music.resume();
        music.play("Sounds/menu.mp3", true);
        checks.equal("[open Sounds/menu.mp3, loop true, volume 0.5, start]", player.calls.toString(), "and a good one after");
    }
}
