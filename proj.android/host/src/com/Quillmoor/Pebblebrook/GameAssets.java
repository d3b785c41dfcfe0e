package com.Quillmoor.Pebblebrook;

import java.io.ByteArrayOutputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;

/**
 * The game's pictures and sounds as the app holds them. Once GameRenderer.nativeUseAppAssets
 * has been called the game asks {@link #readAsset} for every asset it needs, on its rendering
 * thread. The bytes come from the installed reader; the app installs one over its
 * AssetManager before the game starts.
 */
public final class GameAssets {
    /** Reads one asset by its path inside the app's assets, e.g. "MainMenu/bg.png". */
    public interface Reader {
        /** The whole asset, or null when there is none (a FileNotFoundException means the same). */
        byte[] read(String path) throws IOException;
    }

    private static final Reader NONE = path -> null;
    private static volatile Reader reader = NONE;

    private GameAssets() {}

    /** The reader for the next reads; null for none (every asset missing). */
    public static void setReader(Reader r) {
        reader = r != null ? r : NONE;
    }

    /**
     * Called by the game: the whole asset, or null when it is missing. Any other failure to
     * read is thrown; the game logs it and draws or plays the asset as missing.
     */
    public static byte[] readAsset(String path) {
        try {
            return reader.read(path);
        } catch (FileNotFoundException missing) {
            return null;
        } catch (IOException e) {
            throw new RuntimeException("cannot read the asset " + path, e);
        }
    }

    /** Everything the stream holds, for readers over streams (the app's AssetManager). */
    public static byte[] readAll(InputStream in) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream(Math.max(in.available(), 4096));
        byte[] chunk = new byte[16384];
        for (int n; (n = in.read(chunk)) >= 0; ) out.write(chunk, 0, n);
        return out.toByteArray();
    }
}
