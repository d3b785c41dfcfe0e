// The app's assets on the device: each asset's bytes come from the static method
// GameAssets.readAsset(String) of the app (its AssetManager), over JNI, on the calling thread.
#pragma once

#include "platform/AssetSource.h"

#include <jni.h>

#include <map>
#include <memory>
#include <set>

namespace engine {

class JniAssetSource : public AssetSource {
public:
    static constexpr const char* kAssetsClass = "com/Quillmoor/Pebblebrook/GameAssets";
    static constexpr const char* kReadMethod = "readAsset";
    static constexpr const char* kReadSignature = "(Ljava/lang/String;)[B";

    // The class and its method looked up once (the class is kept by a global reference for
    // the process's life); null, logged, when the app has neither.
    static std::unique_ptr<JniAssetSource> create(JNIEnv* env);
    // Makes the app's assets the file system's source; false (the folder stays) when the app
    // cannot give them.
    static bool install(JNIEnv* env);

    // Null from the app means missing. A read the app throws from is cleared and logged once
    // for that path, and the asset counts as missing.
    std::optional<std::vector<uint8_t>> read(const std::string& path) const override;
    // Told by reading the asset once; the answer is kept, as the app's assets never change.
    bool exists(const std::string& path) const override;
    // The asset's own name inside the app.
    std::string location(const std::string& path) const override { return path; }
    std::string describe() const override { return "the app's assets"; }

private:
    JniAssetSource(jclass assets, jmethodID read) : class_(assets), read_(read) {}

    jclass class_;
    jmethodID read_;
    mutable std::map<std::string, bool> known_; // path: there or not, once read
    mutable std::set<std::string> threw_;
    mutable bool describedException_ = false;
};

} // namespace engine
