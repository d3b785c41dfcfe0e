// The run's trace: one compact JSON object a line, each with "t" (game seconds) and "ev",
// flushed as it is written so that a crash leaves everything up to the crash.
#pragma once

#include <jansson.h>

#include <cstdio>
#include <functional>
#include <string>

namespace runner {

class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Opens (truncates) the file; false when it cannot be created. Without a file the writer
    // takes events and drops them.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    // Game seconds for "t"; the runner sets it (default: always 0).
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Writes {"t": now, "ev": ev, ...members of fields}. Steals the reference to fields (an
    // object, or null for none).
    void write(const char* ev, json_t* fields);

    // A JSON string of the bytes; bytes that are not UTF-8 become U+FFFD, so no text (host
    // messages included) is ever lost from the trace for being malformed.
    static json_t* text(const std::string& bytes);

private:
    std::FILE* file_ = nullptr;
    std::function<double()> clock_;
};

} // namespace runner
