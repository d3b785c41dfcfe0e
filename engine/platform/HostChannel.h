// The road of the game's outgoing host messages: one installed sender takes the wire text.
#pragma once

#include <functional>
#include <string>

namespace engine {

class HostChannel {
public:
    using Sender = std::function<void(const std::string& wireText)>;

    // Installs the sender (the JNI call on the device, an in-process host on desktop and
    // headless); an empty function removes it.
    static void setSender(Sender sender);
    static bool hasSender();

    // Hands the text to the sender, synchronously. With no sender the message is dropped
    // without notice, as when the host class is missing; returns whether a sender took it.
    static bool send(const std::string& wireText);
};

} // namespace engine
