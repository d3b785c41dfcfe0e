// Every native entry the host calls runs its body through guarded(): an exception never
// crosses into the Java VM; it is logged with the entry's name instead.
#pragma once

#include "platform/Log.h"

#include <exception>

namespace pebblebrook {

template <class Body>
void guarded(const char* entry, Body&& body) noexcept
{
    try {
        body();
    } catch (const std::exception& e) {
        engine::log("jni: %s failed: %s", entry, e.what());
    } catch (...) {
        engine::log("jni: %s failed with an unknown exception", entry);
    }
}

} // namespace pebblebrook
