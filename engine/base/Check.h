// Checks for programmer mistakes, on in every build (NDEBUG does not remove them). A failed
// check hands what failed and where to the check handler; the default one writes it to
// standard error and aborts. Tests install a handler of their own to trap a failure.
#pragma once

namespace engine {

// What a failed check reports. The strings are the call site's literals.
struct CheckFailure {
    const char* expression; // the condition as written
    const char* message;    // what the caller got wrong
    const char* file;
    int line;
};

// Called for every failed check, on the thread that failed it. A handler may return (the
// check then yields false and the caller's guard runs), throw, or end the program.
using CheckHandler = void (*)(const CheckFailure& failure);

// Installs the handler (null restores the default) and returns the one it replaces.
CheckHandler setCheckHandler(CheckHandler handler);
// Writes "check failed: FILE:LINE: EXPRESSION: MESSAGE" to standard error and aborts.
[[noreturn]] void defaultCheckHandler(const CheckFailure& failure);

// Installs a handler for as long as it lives, then puts the earlier one back.
class ScopedCheckHandler {
public:
    explicit ScopedCheckHandler(CheckHandler handler) : previous_(setCheckHandler(handler)) {}
    ~ScopedCheckHandler() { setCheckHandler(previous_); }
    ScopedCheckHandler(const ScopedCheckHandler&) = delete;
    ScopedCheckHandler& operator=(const ScopedCheckHandler&) = delete;

private:
    CheckHandler previous_;
};

namespace detail {
// Hands the failure to the handler; false when the handler returns.
bool checkFailed(const char* expression, const char* message, const char* file, int line);
} // namespace detail

} // namespace engine

// True when the condition holds. Otherwise the handler hears of it and, should the handler
// return, the check is false, so that a guard may follow:
//     if (!PB_CHECK(child, "addChild: null child")) return;
// The message is plain text, never a format.
#define PB_CHECK(condition, message)                                                                                   \
    (static_cast<bool>(condition) || ::engine::detail::checkFailed(#condition, message, __FILE__, __LINE__))
