// The system message box: one text and a title, shown by whatever the platform installed.
#pragma once

#include <functional>
#include <string>

namespace engine {

class MessageBox {
public:
    using Backend = std::function<void(const std::string& text, const std::string& title)>;

    // Shows text under title through the installed backend; the observer hears of it first.
    static void show(const std::string& text, const std::string& title);

    // Installs the platform's box (a dialog on the desktop, the host's on the device). An
    // empty function restores the default, which writes "messagebox: <title>: <text>" to the log.
    static void setBackend(Backend backend);
    // Called with every shown text and title (traces); an empty function removes it.
    static void setObserver(Backend observer);
};

} // namespace engine
