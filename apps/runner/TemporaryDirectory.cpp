/*
 * Makes a uniquely named directory with mkdtemp and, unless told to keep it, deletes the whole
 * tree in the destructor.
 */
#include "runner/TemporaryDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <unistd.h>
#include <vector>

namespace runner {

namespace {
// A non-zero return stops the nftw walk, so the first entry that cannot be removed ends it.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path) == 0 ? 0 : -1; }
} // namespace

TemporaryDirectory::TemporaryDirectory(const std::string& prefix)
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = (base && *base ? std::string(base) : std::string("/tmp"));
    if (pattern.back() != '/') pattern.push_back('/');
    pattern += prefix + "XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp fills in the X's in place, hence the writable, null-terminated buffer. On failure
    // path_ stays empty and the destructor removes nothing.
    if (::mkdtemp(buf.data())) path_ = std::string(buf.data()) + "/";
}

TemporaryDirectory::~TemporaryDirectory()
{
    if (!path_.empty() && !keep_) removeTree(path_);
}

bool TemporaryDirectory::removeTree(const std::string& dir)
{
    // Depth first, children before their directory; FTW_PHYS removes links, not their targets.
    return ::nftw(dir.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

} // namespace runner
