// The native methods of com.Quillmoor.Pebblebrook.GameRenderer, which the host's renderer
// calls on its rendering thread: the paths, surface created, every frame, pause and resume.
#include "JniEntryGuard.h"
#include "NativeStartup.h"

#include "director/Director.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/android/GlesFramePresenter.h"
#include "platform/android/JavaString.h"
#include "platform/android/JniTouchInput.h"

#include <jni.h>

namespace {

// The frame on the host's GL surface, for as long as the library is loaded. With no current
// GL context (a JVM on a machine without a display) it draws nothing, and the game runs on.
engine::GlesFramePresenter& presenter()
{
    static engine::GlesFramePresenter surface;
    return surface;
}

} // namespace

extern "C" {

// Where the game reads its assets and keeps its settings and pictures; called once, before
// the first nativeInit. An empty asset root keeps the default. The settings are opened here,
// so a later call (the app already running) changes nothing.
JNIEXPORT void JNICALL Java_com_Quillmoor_Pebblebrook_GameRenderer_nativeSetPaths(JNIEnv* env, jclass,
                                                                                  jstring assetRoot,
                                                                                  jstring writableDir)
{
    pebblebrook::guarded("nativeSetPaths", [=] {
        engine::Settings& settings = engine::Settings::instance();
        if (!settings.path().empty()) {
            engine::log("jni: the settings are already in %s; keeping them", settings.path().c_str());
            return;
        }
        engine::FileSystem& files = engine::FileSystem::instance();
        const std::string assets = engine::JavaString::toUtf8(env, assetRoot);
        if (!assets.empty()) files.setAssetRoot(assets);
        files.setWritablePath(engine::JavaString::toUtf8(env, writableDir));
        settings.open(files.writablePath());
    });
}

// The drawing surface exists (first start, re-created, or of a new size), in pixels. The
// first call starts the game; later ones keep it, and the presenter makes its GL objects
// again only when the context they lived in was lost. The game keeps the size of the first
// surface; touches on a later one of another size pass through the letterbox.
JNIEXPORT void JNICALL Java_com_Quillmoor_Pebblebrook_GameRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    pebblebrook::guarded("nativeInit", [=] {
        pebblebrook::initRenderer(width, height);
        presenter().attach(width, height);
        engine::JniTouchInput::setSurfaceSize(width, height);
    });
}

// One frame; seconds is the time since the previous frame, measured by the host, which swaps
// the surface's buffers after this returns.
JNIEXPORT void JNICALL Java_com_Quillmoor_Pebblebrook_GameRenderer_nativeRender(JNIEnv*, jclass, jdouble seconds)
{
    pebblebrook::guarded("nativeRender", [=] {
        pebblebrook::renderFrame(seconds);
        presenter().present(engine::Director::instance().frame());
    });
}

JNIEXPORT void JNICALL Java_com_Quillmoor_Pebblebrook_GameRenderer_nativeOnPause(JNIEnv*, jclass)
{
    pebblebrook::guarded("nativeOnPause", [] {
        // A finger held while the app leaves never gets its end: its touch is cancelled.
        engine::JniTouchInput::cancelEverything();
        pebblebrook::onPause();
    });
}

JNIEXPORT void JNICALL Java_com_Quillmoor_Pebblebrook_GameRenderer_nativeOnResume(JNIEnv*, jclass)
{
    pebblebrook::guarded("nativeOnResume", [] { pebblebrook::onResume(); });
}

} // extern "C"
