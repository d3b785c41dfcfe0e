// Collects the engine log lines written while it lives.
#pragma once

#include "platform/Log.h"

#include <string>
#include <vector>

namespace testing_support {

class LogCapture {
public:
    LogCapture()
    {
        engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // The number of lines that start with prefix ("settings:").
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& l : lines_) n += l.compare(0, prefix.size(), prefix) == 0;
        return n;
    }

private:
    std::vector<std::string> lines_;
};

} // namespace testing_support
