package com.Quillmoor.Pebblebrook;

import android.app.Activity;
import android.content.pm.PackageManager;
import android.os.Build;
import android.os.Bundle;
import android.view.View;
import android.view.Window;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.view.WindowManager;

import java.security.SecureRandom;

/**
 * The game's one activity: a full-screen, immersive GL surface in landscape. The surface's
 * renderer runs the game on its rendering thread; the activity's pause and resume, the host's
 * answers and every touch are queued onto that thread.
 */
public final class PebblebrookActivity extends Activity {
    private GameSurfaceView surface;
    private GameSurfaceRenderer renderer;
    private AndroidDevice device;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        requestWindowFeature(Window.FEATURE_NO_TITLE);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_FULLSCREEN | WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        if (Build.VERSION.SDK_INT >= 28) {
            WindowManager.LayoutParams attributes = getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attributes);
        }

        AppServices services = AppServices.get(this);
        renderer = new GameSurfaceRenderer(services);
        surface = new GameSurfaceView(this, renderer);
        setContentView(surface);

        device = new AndroidDevice(this, services.log);
        final SecureRandom random = new SecureRandom();
        AppHost host = new AppHost(services.writableDir, device, new AppHost.AnswerQueue() {
            @Override
            public void post(final String wireText) {
                surface.queueEvent(new Runnable() {
                    @Override
                    public void run() {
                        AndroidNDKHelper.CPPNativeCallHandler(wireText);
                    }
                });
            }
        }, new GrownUpQuestion.RandomSource() {
            @Override
            public int nextInt(int bound) {
                return random.nextInt(bound);
            }
        }, services.log);
        AndroidNDKHelper.setMessageListener(host);
        hideSystemBars();
    }

    @Override
    protected void onResume() {
        super.onResume();
        surface.onResume();
        surface.queueEvent(new Runnable() {
            @Override
            public void run() {
                renderer.resumed();
            }
        });
        hideSystemBars();
    }

    @Override
    protected void onPause() {
        // Queued before the surface pauses, so the game hears it before its frames stop.
        surface.queueEvent(new Runnable() {
            @Override
            public void run() {
                renderer.paused();
            }
        });
        surface.onPause();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        device.dismiss();
        AndroidNDKHelper.setMessageListener(null);
        super.onDestroy();
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
    }

    @Override
    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] results) {
        if (requestCode != AndroidDevice.STORAGE_REQUEST) return;
        device.storagePermission(results.length > 0 && results[0] == PackageManager.PERMISSION_GRANTED);
    }

    // The bars come back on a swipe from the edge and hide again by themselves.
    @SuppressWarnings("deprecation")
    private void hideSystemBars() {
        if (Build.VERSION.SDK_INT >= 30) {
            getWindow().setDecorFitsSystemWindows(false);
            WindowInsetsController controller = getWindow().getInsetsController();
            if (controller != null) {
                controller.hide(WindowInsets.Type.systemBars());
                controller.setSystemBarsBehavior(WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
            }
            return;
        }
        getWindow().getDecorView().setSystemUiVisibility(
            View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY | View.SYSTEM_UI_FLAG_FULLSCREEN | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
            | View.SYSTEM_UI_FLAG_LAYOUT_STABLE | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
            | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION);
    }
}
