package com.Quillmoor.Pebblebrook;

import android.content.res.AssetManager;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;

/** The game's pictures and sounds from the app's package, by their asset paths. */
final class AppAssetReader implements GameAssets.Reader {
    private final AssetManager assets;

    AppAssetReader(AssetManager assets) {
        this.assets = assets;
    }

    /** The asset's bytes; null when the package has no such asset or it cannot be read. */
    @Override
    public byte[] read(String path) {
        InputStream in = null;
        try {
            in = assets.open(path, AssetManager.ACCESS_STREAMING);
            ByteArrayOutputStream out = new ByteArrayOutputStream(Math.max(in.available(), 4096));
            byte[] buffer = new byte[16384];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            return out.toByteArray();
        } catch (IOException e) {
            return null;
        } finally {
            if (in != null) {
                try {
                    in.close();
                } catch (IOException ignored) {
                    // Nothing was written; the bytes are already read.
                }
            }
        }
    }
}
