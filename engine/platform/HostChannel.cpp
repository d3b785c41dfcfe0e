#include "platform/HostChannel.h"

namespace engine {

namespace {
HostChannel::Sender& sender()
{
    static HostChannel::Sender s;
    return s;
}
} // namespace

void HostChannel::setSender(Sender s) { sender() = std::move(s); }

bool HostChannel::hasSender() { return static_cast<bool>(sender()); }

bool HostChannel::send(const std::string& wireText)
{
    if (!sender()) return false;
    // A copy, so that a host that installs another sender while it answers does not destroy
    // the function that is running.
    const Sender current = sender();
    current(wireText);
    return true;
}

} // namespace engine
