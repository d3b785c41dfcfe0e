package com.Quillmoor.Pebblebrook;

import android.content.res.AssetManager;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;

/**
 * The game's pictures and sounds from the app's package, by their asset paths. A missing
 * asset is the FileNotFoundException the asset manager throws; GameAssets tells the game.
 */
final class AppAssetReader implements GameAssets.Reader {
    private final AssetManager assets;

    AppAssetReader(AssetManager assets) {
        this.assets = assets;
    }

    @Override
    public byte[] read(String path) throws IOException {
        InputStream in = assets.open(path, AssetManager.ACCESS_STREAMING);
        try {
            ByteArrayOutputStream out = new ByteArrayOutputStream(Math.max(in.available(), 4096));
            byte[] buffer = new byte[16384];
            for (int n; (n = in.read(buffer)) >= 0;) out.write(buffer, 0, n);
            return out.toByteArray();
        } finally {
            in.close();
        }
    }
}
