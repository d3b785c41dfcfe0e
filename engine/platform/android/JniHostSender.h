// The device's road for outgoing host messages: the static method
// AndroidNDKHelper.RecieveCppMessage(String) of the host app, called over JNI.
#pragma once

#include <string>

namespace engine {

class JniHostSender {
public:
    // Installs send() as the host channel's sender.
    static void install();
    // Calls the host method with the text, synchronously, on the calling thread. A missing
    // VM, class or method drops the message without notice; an exception the host throws is
    // logged and cleared, so it never reaches the game.
    static void send(const std::string& wireText);

    static constexpr const char* kHostClass = "com/Quillmoor/Pebblebrook/AndroidNDKHelper";
    static constexpr const char* kMethod = "RecieveCppMessage";
    static constexpr const char* kSignature = "(Ljava/lang/String;)V";
};

} // namespace engine
