// Keeps the Java virtual machine the host loaded us into, for the code that calls the host.
#pragma once

namespace engine {

// The machine is kept as an opaque pointer so that only the device's JNI code needs the JNI
// headers; it casts the pointer back to its JavaVM.
class JavaVmHolder {
public:
    // Set once when the library is loaded; does not take ownership.
    static void setVm(void* vm);
    // The machine, or null when the game does not run inside one (desktop, headless).
    static void* vm();
};

} // namespace engine
