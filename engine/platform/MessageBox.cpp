/*
 * Passes each message to two optional process-wide callbacks, the observer and then the backend,
 * with the log standing in for an absent backend.
 */
#include "platform/MessageBox.h"

#include "platform/Log.h"

namespace engine {

namespace {
MessageBox::Backend& backend()
{
    // Built on first use, so another file's static initialiser can already install one.
    static MessageBox::Backend b;
    return b;
}

MessageBox::Backend& observer()
{
    static MessageBox::Backend o;
    return o;
}
} // namespace

void MessageBox::show(const std::string& text, const std::string& title)
{
    if (observer()) observer()(text, title);
    if (backend()) {
        backend()(text, title);
    } else {
        log("messagebox: %s: %s", title.c_str(), text.c_str());
    }
}

void MessageBox::setBackend(Backend b) { backend() = std::move(b); }

void MessageBox::setObserver(Backend o) { observer() = std::move(o); }

} // namespace engine
