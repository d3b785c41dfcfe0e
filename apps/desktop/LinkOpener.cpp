#include "LinkOpener.h"

#include "ChildProcess.h"

#include "platform/Log.h"

#include <cctype>

namespace desktop {

bool LinkOpener::isWebLink(const std::string& link)
{
    static const char* const kSchemes[] = {"http://", "https://"};
    std::size_t rest = 0;
    for (const char* scheme : kSchemes) {
        const std::string s(scheme);
        if (link.size() <= s.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < s.size(); ++i) {
            same = same && std::tolower(static_cast<unsigned char>(link[i])) == s[i];
        }
        if (same) rest = s.size();
    }
    if (rest == 0) return false;
    for (const char c : link) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool LinkOpener::open(const std::string& link) const
{
    if (!isWebLink(link)) {
        engine::platformLog(engine::LogLevel::Warn, "host", "not a web link, not opened: " + link);
        return false;
    }
    std::string error;
    if (!ChildProcess::spawnDetached(commandFor(link), &error)) {
        engine::platformLog(engine::LogLevel::Warn, "host", "cannot start the opener (" + error + "); the link is " + link);
        return false;
    }
    return true;
}

} // namespace desktop
