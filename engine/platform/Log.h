// The engine log (printf-style) and the platform log (a tag and a level).
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

// One formatted line to standard error and to the log sink; a trailing newline is added when
// missing. Game code only ever passes its own literal formats here.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line of plain text (never interpreted as a format) to the platform log under a tag.
void platformLog(LogLevel level, const char* tag, const std::string& text);

// Receives every engine and platform log line (without the newline); the headless runner
// writes them to its trace. Pass an empty function to remove it.
void setLogSink(std::function<void(const std::string& line)> sink);

} // namespace engine
