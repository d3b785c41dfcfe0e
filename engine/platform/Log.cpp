#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

namespace {
std::function<void(const std::string&)>& sink()
{
    static std::function<void(const std::string&)> s;
    return s;
}

#ifdef __ANDROID__
// The device's standard error goes nowhere: its log is where a developer reads the lines.
constexpr const char* kEngineTag = "Pebblebrook";

int devicePriority(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return ANDROID_LOG_DEBUG;
    case LogLevel::Info:
        return ANDROID_LOG_INFO;
    case LogLevel::Warn:
        return ANDROID_LOG_WARN;
    case LogLevel::Error:
        return ANDROID_LOG_ERROR;
    }
    return ANDROID_LOG_INFO;
}
#else
constexpr const char* kEngineTag = "";
#endif

// One line, prefix then text, to standard error and the sink. On the device the text alone
// goes to its log under the tag and level (which that log shows itself), never as a format.
void emit(LogLevel level, const char* tag, const std::string& prefix, std::string text)
{
    while (!text.empty() && text.back() == '\n') text.pop_back();
#ifdef __ANDROID__
    __android_log_write(devicePriority(level), tag, text.c_str());
#else
    (void)level;
    (void)tag;
    std::fprintf(stderr, "%s%s\n", prefix.c_str(), text.c_str());
#endif
    if (sink()) sink()(prefix + text);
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
    emit(LogLevel::Info, kEngineTag, std::string(), std::move(line));
}

void platformLog(LogLevel level, const char* tag, const std::string& text)
{
    static const char* const names[] = {"D", "I", "W", "E"};
    const char* name = tag ? tag : "";
    emit(level, name, std::string(names[static_cast<int>(level)]) + "/" + name + ": ", text);
}

void setLogSink(std::function<void(const std::string& line)> fn) { sink() = std::move(fn); }

} // namespace engine
