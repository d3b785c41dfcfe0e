package com.Quillmoor.Pebblebrook;

import android.Manifest;
import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.DialogInterface;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.net.Uri;
import android.os.Build;
import android.text.InputType;
import android.widget.EditText;
import android.widget.Toast;

/**
 * What the app's host asks of the device, on the UI thread: the grown-up's question in a
 * dialog with a number field, the browser for a link that passed, and the photo copied into
 * the pictures (asking old versions for the storage permission first).
 */
final class AndroidDevice implements AppHost.Device {
    static final int STORAGE_REQUEST = 1;

    private final Activity activity;
    private final AppLog log;
    private AlertDialog question;
    private String photoWaitingForPermission;

    AndroidDevice(Activity activity, AppLog log) {
        this.activity = activity;
        this.log = log;
    }

    @Override
    public void askGrownUp(final GrownUpQuestion q, final String link, final AppHost.GrownUpReply reply) {
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                if (activity.isFinishing()) {
                    reply.answered(null);
                    return;
                }
                final EditText answer = new EditText(activity);
                answer.setInputType(InputType.TYPE_CLASS_NUMBER);
                answer.setSingleLine(true);
                question = new AlertDialog.Builder(activity, android.R.style.Theme_DeviceDefault_Light_Dialog_Alert)
                    .setTitle("For grown-ups")
                    .setMessage("This opens a web page outside the game:\n" + link
                                + "\n\nTo go on, type the answer:  " + q.prompt())
                    .setView(answer)
                    .setPositiveButton("Open", new DialogInterface.OnClickListener() {
                        @Override
                        public void onClick(DialogInterface d, int which) {
                            reply.answered(answer.getText().toString());
                        }
                    })
                    .setNegativeButton("Stay in the game", null)
                    // Cancelled, dismissed or closed with the activity: the reply counts once,
                    // so after "Open" this changes nothing.
                    .setOnDismissListener(new DialogInterface.OnDismissListener() {
                        @Override
                        public void onDismiss(DialogInterface d) {
                            question = null;
                            reply.answered(null);
                        }
                    })
                    .create();
                question.show();
            }
        });
    }

    @Override
    public void openLink(final String link) {
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                Intent view = new Intent(Intent.ACTION_VIEW, Uri.parse(link));
                view.addCategory(Intent.CATEGORY_BROWSABLE);
                try {
                    activity.startActivity(view);
                } catch (ActivityNotFoundException e) {
                    log.line("host: no browser for " + link);
                    Toast.makeText(activity, "No web browser is installed.", Toast.LENGTH_LONG).show();
                }
            }
        });
    }

    @Override
    public void savePhoto(final String photoPath) {
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                if (Build.VERSION.SDK_INT >= 23 && Build.VERSION.SDK_INT < 29
                    && activity.checkSelfPermission(Manifest.permission.WRITE_EXTERNAL_STORAGE)
                           != PackageManager.PERMISSION_GRANTED) {
                    photoWaitingForPermission = photoPath;
                    activity.requestPermissions(new String[] {Manifest.permission.WRITE_EXTERNAL_STORAGE}, STORAGE_REQUEST);
                    return;
                }
                saveInBackground(photoPath);
            }
        });
    }

    /** The answer to the storage request; from the activity's permission callback. */
    void storagePermission(boolean granted) {
        String photo = photoWaitingForPermission;
        photoWaitingForPermission = null;
        if (photo == null) return;
        if (granted) {
            saveInBackground(photo);
        } else {
            Toast.makeText(activity, "The photo stays in the game: saving needs the storage permission.",
                           Toast.LENGTH_LONG).show();
        }
    }

    /** Closes a question still open (the activity is going away). */
    void dismiss() {
        if (question != null) question.dismiss();
    }

    private void saveInBackground(final String photoPath) {
        final long now = System.currentTimeMillis();
        new Thread(new Runnable() {
            @Override
            public void run() {
                final boolean saved = GalleryPhotoSaver.save(activity.getApplicationContext(), photoPath, now, log);
                activity.runOnUiThread(new Runnable() {
                    @Override
                    public void run() {
                        Toast.makeText(activity, saved ? "The photo is in your pictures." : "The photo could not be saved.",
                                       Toast.LENGTH_SHORT).show();
                    }
                });
            }
        }, "Pebblebrook photo").start();
    }
}
