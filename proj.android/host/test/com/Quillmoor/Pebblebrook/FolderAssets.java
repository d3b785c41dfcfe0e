package com.Quillmoor.Pebblebrook;

import java.io.FileNotFoundException;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.Set;

/**
 * A GameAssets reader over the build's asset folder, as the app's reader is over its package:
 * missing assets are FileNotFoundExceptions. It counts what the game asks for; paths it is
 * told to hide are missing, and paths it is told to break throw a plain RuntimeException.
 */
final class FolderAssets implements GameAssets.Reader {
    private final Path root;
    private final Map<String, Integer> reads = new LinkedHashMap<>();
    private final Set<String> hidden = new HashSet<>();
    private final Set<String> broken = new HashSet<>();

    FolderAssets(String root) {
        this.root = Paths.get(root);
    }

    void hide(String path) {
        hidden.add(path);
    }

    void breakOn(String path) {
        broken.add(path);
    }

    /** How often the game asked for each path, in the order of first asking. */
    Map<String, Integer> reads() {
        return reads;
    }

    @Override
    public byte[] read(String path) throws IOException {
        reads.merge(path, 1, Integer::sum);
        if (broken.contains(path)) throw new IllegalStateException("this reader breaks on " + path);
        if (hidden.contains(path)) throw new FileNotFoundException(path);
        try {
            return Files.readAllBytes(root.resolve(path));
        } catch (NoSuchFileException e) {
            throw new FileNotFoundException(path);
        }
    }
}
