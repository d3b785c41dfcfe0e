/*
 * Works out the default asset directory from the place of the executable. programDirectory() asks
 * the kernel's /proc link for that place, and defaultAssetRoot() turns it into a path, trying an
 * installed pack before the build's. The macros are fallbacks, used when the build defines none of
 * its own.
 */
#include "runner/AssetRoot.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#ifndef PB_ASSET_DIR
#define PB_ASSET_DIR "build/assets"
#endif
#ifndef PB_BUILD_BIN_DIR
#define PB_BUILD_BIN_DIR ""
#endif
#ifndef PB_INSTALLED_ASSETS_FROM_BIN
#define PB_INSTALLED_ASSETS_FROM_BIN "../share/pebblebrook/assets"
#endif

namespace runner {

namespace {

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The path with its links and dot-dots resolved; as given when it does not exist.
std::string canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace

std::string programDirectory()
{
    char exe[PATH_MAX];
    // readlink() writes no terminating zero, so the string is built from the count n.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    std::string path(exe, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    // For "/prog" the slash is at 0 and "/" is kept, since an empty result would mean unknown.
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

std::string defaultAssetRoot(const std::string& programDir)
{
    if (programDir.empty()) return PB_ASSET_DIR;
    const std::string installed = canonical(programDir + "/" + PB_INSTALLED_ASSETS_FROM_BIN);
    if (isDirectory(installed)) return installed;
    const std::string buildBin = PB_BUILD_BIN_DIR;
    // Both sides are resolved, so a build directory reached through a link still matches.
    if (!buildBin.empty() && canonical(programDir) == canonical(buildBin)) return PB_ASSET_DIR;
    return installed;
}

} // namespace runner
