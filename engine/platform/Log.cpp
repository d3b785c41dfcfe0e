#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

namespace {
std::function<void(const std::string&)>& sink()
{
    static std::function<void(const std::string&)> s;
    return s;
}

void emit(std::string line)
{
    while (!line.empty() && line.back() == '\n') line.pop_back();
    std::fprintf(stderr, "%s\n", line.c_str());
    if (sink()) sink()(line);
}
} // namespace

void log(const char* format, ...)
{
    char small[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string line;
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        line.assign(small, static_cast<size_t>(n));
    } else if (n >= 0) {
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, copy);
        line.resize(static_cast<size_t>(n));
    }
    va_end(copy);
    emit(std::move(line));
}

void platformLog(LogLevel level, const char* tag, const std::string& text)
{
    static const char* const names[] = {"D", "I", "W", "E"};
    emit(std::string(names[static_cast<int>(level)]) + "/" + (tag ? tag : "") + ": " + text);
}

void setLogSink(std::function<void(const std::string& line)> fn) { sink() = std::move(fn); }

} // namespace engine
