/*
 * Makes a run's script, trace and writable directory ready, each independently of the others. A
 * failure puts its reason on stderr and comes back as false, leaving the caller to decide whether
 * to stop.
 */
#include "runner/RunFiles.h"

#include "runner/ScriptParser.h"

#include <cstdio>

namespace runner {

bool RunFiles::readScript(const std::string& path)
{
    commands_.clear();
    if (path.empty()) return true;
    std::string message;
    if (ScriptParser::readFile(path, &commands_, &message)) return true;
    std::fprintf(stderr, "%s\n", message.c_str());
    return false;
}

bool RunFiles::openTrace(const std::string& path)
{
    if (path.empty() || trace_.open(path)) return true;
    std::fprintf(stderr, "%s: cannot create the trace %s\n", program_.c_str(), path.c_str());
    return false;
}

bool RunFiles::chooseWritable(const std::string& dir, bool keep)
{
    writable_ = dir;
    if (writable_.empty()) {
        // A run without a writable directory gets a fresh one, so runs never share settings.
        temporary_.emplace("pebblebrook-");
        if (temporary_->path().empty()) {
            std::fprintf(stderr, "%s: cannot create a temporary directory\n", program_.c_str());
            return false;
        }
        writable_ = temporary_->path();
        if (keep) {
            temporary_->keep();
            std::fprintf(stderr, "%s: the writable directory is %s\n", program_.c_str(), writable_.c_str());
        }
    }
    // The text cannot be empty here, since an empty temporary path has already returned, so back()
    // is valid. "/tmp/run" becomes "/tmp/run/", while "/tmp/run/" stays unchanged.
    if (writable_.back() != '/') writable_.push_back('/');
    return true;
}

} // namespace runner
