/*
 * Turns the app's pointer events into touches in the director's queue. Every event passes through
 * one shared SurfaceTouchMapper, and queue() forwards whatever touch comes out. Downs and ups
 * arrive as plain values, while moves and cancels arrive as three parallel Java arrays that are
 * checked and copied before the mapper sees any of their pointers.
 */
#include "platform/android/JniTouchInput.h"

#include "director/Director.h"
#include "platform/Log.h"

#include <vector>

namespace engine {

namespace {

// The app's pointer ids are its own: one touch screen, each id a finger.
SurfaceTouchMapper::PointerKey keyOf(int id) { return {0, id}; }

void queue(const std::optional<SurfaceTouchMapper::TouchEvent>& touch)
{
    // An empty optional means the mapper has no touch to report for the event, and nothing is
    // queued.
    if (touch) Director::instance().touchDispatcher().queueTouch(touch->phase, touch->id, touch->location);
}

// The three arrays of one event, read whole; false (logged) when they do not belong together.
bool readPointers(JNIEnv* env, const char* what, jintArray ids, jfloatArray xs, jfloatArray ys,
                  std::vector<jint>* outIds, std::vector<jfloat>* outXs, std::vector<jfloat>* outYs)
{
    // Comes first because GetArrayLength must not be given a null array.
    if (!ids || !xs || !ys) {
        log("touch: a %s without its ids or points is refused", what);
        return false;
    }
    const jsize n = env->GetArrayLength(ids);
    const jsize nx = env->GetArrayLength(xs);
    const jsize ny = env->GetArrayLength(ys);
    // The callers index all three vectors by the number of ids, so 2 ids with 2 x and 1 y would
    // read past the end of the y values.
    if (nx != n || ny != n) {
        log("touch: a %s of %d ids, %d x and %d y is refused", what, static_cast<int>(n), static_cast<int>(nx),
            static_cast<int>(ny));
        return false;
    }
    outIds->resize(static_cast<std::size_t>(n));
    outXs->resize(static_cast<std::size_t>(n));
    outYs->resize(static_cast<std::size_t>(n));
    // An event with no pointers is accepted: the vectors stay empty and the callers' loops do
    // nothing.
    if (n > 0) {
        env->GetIntArrayRegion(ids, 0, n, outIds->data());
        env->GetFloatArrayRegion(xs, 0, n, outXs->data());
        env->GetFloatArrayRegion(ys, 0, n, outYs->data());
    }
    return true;
}

} // namespace

SurfaceTouchMapper& JniTouchInput::mapper()
{
    // Built on first use and kept for the life of the process, so a touch begun in one call can be
    // moved or ended in a later one.
    static SurfaceTouchMapper touches;
    return touches;
}

void JniTouchInput::setSurfaceSize(int width, int height)
{
    // The game's size is taken from the director at this moment, so the director must know it by
    // now; its fractions are cut off for the mapper.
    const Size game = Director::instance().winSizeInPixels();
    mapper().setSizes(static_cast<int>(game.width), static_cast<int>(game.height), width, height);
}

void JniTouchInput::begin(int id, float x, float y) { queue(mapper().begin(keyOf(id), x, y)); }

void JniTouchInput::end(int id, float x, float y) { queue(mapper().end(keyOf(id), x, y)); }

void JniTouchInput::moveAll(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    std::vector<jint> i;
    std::vector<jfloat> x, y;
    if (!readPointers(env, "move", ids, xs, ys, &i, &x, &y)) return;
    for (std::size_t k = 0; k < i.size(); ++k) queue(mapper().move(keyOf(i[k]), x[k], y[k]));
}

void JniTouchInput::cancelAll(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    std::vector<jint> i;
    std::vector<jfloat> x, y;
    if (!readPointers(env, "cancel", ids, xs, ys, &i, &x, &y)) return;
    for (std::size_t k = 0; k < i.size(); ++k) queue(mapper().cancel(keyOf(i[k]), x[k], y[k]));
}

void JniTouchInput::cancelEverything()
{
    // No ids or positions come from the app here: the mapper itself supplies the touches to
    // cancel, unlike cancelAll() above, which handles just the pointers it is given.
    for (const auto& touch : mapper().cancelAll()) queue(touch);
}

} // namespace engine
