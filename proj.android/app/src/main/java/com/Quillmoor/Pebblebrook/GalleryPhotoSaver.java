package com.Quillmoor.Pebblebrook;

import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.Context;
import android.media.MediaScannerConnection;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;
import android.provider.MediaStore;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.TimeZone;

/**
 * Copies the finished photo into the device's pictures, in a folder of the game's own, under
 * a new dated name: through MediaStore from Android 10 on, as a file in the public pictures
 * folder (then announced to the media scanner) before. Run it off the UI and rendering threads.
 */
final class GalleryPhotoSaver {
    private GalleryPhotoSaver() {}

    /** True when the photo is in the pictures; false (logged) when it could not be put there. */
    static boolean save(Context context, String photoPath, long now, AppLog log) {
        try {
            if (Build.VERSION.SDK_INT >= 29) return saveToMediaStore(context.getContentResolver(), photoPath, now);
            return saveToPicturesFolder(context, photoPath, now);
        } catch (IOException | RuntimeException e) {
            log.line("photo: not saved: " + e);
            return false;
        }
    }

    private static boolean saveToMediaStore(ContentResolver resolver, String photoPath, long now) throws IOException {
        ContentValues values = new ContentValues();
        values.put(MediaStore.MediaColumns.DISPLAY_NAME, PhotoNames.fileName(now, TimeZone.getDefault(), 1));
        values.put(MediaStore.MediaColumns.MIME_TYPE, "image/png");
        values.put(MediaStore.MediaColumns.RELATIVE_PATH, Environment.DIRECTORY_PICTURES + "/" + PhotoNames.FOLDER);
        // Hidden from other apps until every byte is written.
        values.put(MediaStore.MediaColumns.IS_PENDING, 1);
        Uri uri = resolver.insert(MediaStore.Images.Media.getContentUri(MediaStore.VOLUME_EXTERNAL_PRIMARY), values);
        if (uri == null) throw new IOException("the media store made no entry");
        boolean written = false;
        try {
            OutputStream out = resolver.openOutputStream(uri);
            if (out == null) throw new IOException("the media store gave no stream");
            try {
                copy(photoPath, out);
            } finally {
                out.close();
            }
            values.clear();
            values.put(MediaStore.MediaColumns.IS_PENDING, 0);
            resolver.update(uri, values, null, null);
            written = true;
        } finally {
            if (!written) resolver.delete(uri, null, null);
        }
        return true;
    }

    private static boolean saveToPicturesFolder(Context context, String photoPath, long now) throws IOException {
        File folder = new File(Environment.getExternalStoragePublicDirectory(Environment.DIRECTORY_PICTURES),
                               PhotoNames.FOLDER);
        if (!folder.isDirectory() && !folder.mkdirs()) throw new IOException("cannot make " + folder);
        for (int attempt = 1; attempt <= 1000; ++attempt) {
            File file = new File(folder, PhotoNames.fileName(now, TimeZone.getDefault(), attempt));
            // Created new, so an earlier photo is never written over.
            if (!file.createNewFile()) continue;
            boolean written = false;
            try {
                OutputStream out = new FileOutputStream(file);
                try {
                    copy(photoPath, out);
                } finally {
                    out.close();
                }
                written = true;
            } finally {
                if (!written) file.delete();
            }
            MediaScannerConnection.scanFile(context, new String[] {file.getPath()}, new String[] {"image/png"}, null);
            return true;
        }
        throw new IOException("every name in " + folder + " is taken");
    }

    private static void copy(String path, OutputStream out) throws IOException {
        InputStream in = new FileInputStream(path);
        try {
            byte[] buffer = new byte[65536];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
        } finally {
            in.close();
        }
    }
}
