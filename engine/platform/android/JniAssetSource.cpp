/*
 * Reads assets by calling a static Java method whose class and method id are looked up once in
 * create() and used again by each read(). install() hands the finished source to the file system.
 * read() notes in known_ whether the app gave bytes for a path, and exists() answers from that
 * note, doing a full read only when there is none.
 */
#include "platform/android/JniAssetSource.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/android/JavaString.h"
#include "platform/android/JniThreadEnv.h"

namespace engine {

std::unique_ptr<JniAssetSource> JniAssetSource::create(JNIEnv* env)
{
    if (!env) return nullptr;
    jclass local = env->FindClass(kAssetsClass);
    if (!local) {
        env->ExceptionClear();
        log("assets: the app has no %s", kAssetsClass);
        return nullptr;
    }
    jmethodID read = env->GetStaticMethodID(local, kReadMethod, kReadSignature);
    if (!read) {
        env->ExceptionClear();
        env->DeleteLocalRef(local);
        log("assets: %s has no %s%s", kAssetsClass, kReadMethod, kReadSignature);
        return nullptr;
    }
    // A local reference ends when control returns to Java; the global one keeps the class loaded,
    // and with it the method id valid.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return nullptr;
    return std::unique_ptr<JniAssetSource>(new JniAssetSource(global, read));
}

bool JniAssetSource::install(JNIEnv* env)
{
    std::unique_ptr<JniAssetSource> source = create(env);
    if (!source) {
        log("assets: the app's assets cannot be read; the game reads the asset folder");
        return false;
    }
    FileSystem::instance().setAssetSource(std::move(source));
    return true;
}

std::optional<std::vector<uint8_t>> JniAssetSource::read(const std::string& path) const
{
    JniThreadEnv thread;
    JNIEnv* env = thread.env();
    // This failure and the next say nothing about the asset, so known_ stays untouched and a later
    // exists() tries again.
    if (!env) return std::nullopt;
    jstring name = JavaString::fromUtf8(env, path);
    if (!name) return std::nullopt;
    auto bytes = static_cast<jbyteArray>(env->CallStaticObjectMethod(class_, read_, name));
    // DeleteLocalRef is one of the few JNI calls allowed while an exception is pending, so the
    // name can go before the check.
    env->DeleteLocalRef(name);
    if (env->ExceptionCheck()) {
        // The stack trace is printed for the first exception only, whatever the path; threw_
        // limits the log line to one for each path.
        if (!describedException_) env->ExceptionDescribe();
        describedException_ = true;
        env->ExceptionClear();
        if (threw_.insert(path).second)
            log("assets: GameAssets.readAsset threw for %s; it counts as missing", path.c_str());
        if (bytes) env->DeleteLocalRef(bytes);
        known_[path] = false;
        return std::nullopt;
    }
    if (!bytes) {
        known_[path] = false;
        return std::nullopt;
    }
    const jsize size = env->GetArrayLength(bytes);
    std::vector<uint8_t> out(static_cast<std::size_t>(size));
    // An empty array skips the copy and returns an empty vector, which still counts as an asset
    // that exists.
    if (size > 0) env->GetByteArrayRegion(bytes, 0, size, reinterpret_cast<jbyte*>(out.data()));
    env->DeleteLocalRef(bytes);
    known_[path] = true;
    return out;
}

bool JniAssetSource::exists(const std::string& path) const
{
    const auto it = known_.find(path);
    if (it != known_.end()) return it->second;
    return read(path).has_value();
}

} // namespace engine
