/*
 * Routes failed checks to one process-wide handler, which can be replaced at run time.
 */
#include "base/Check.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
std::atomic<CheckHandler> gHandler{&defaultCheckHandler};
}

CheckHandler setCheckHandler(CheckHandler handler)
{
    // Null is swapped for the default, so gHandler always holds something callable. The exchange
    // is atomic: the returned handler is exactly the one replaced.
    return gHandler.exchange(handler ? handler : &defaultCheckHandler);
}

void defaultCheckHandler(const CheckFailure& failure)
{
    std::fprintf(stderr, "check failed: %s:%d: %s: %s\n", failure.file, failure.line, failure.expression,
                 failure.message);
    // Flushed explicitly because abort() need not flush open streams.
    std::fflush(stderr);
    std::abort();
}

namespace detail {

bool checkFailed(const char* expression, const char* message, const char* file, int line)
{
    gHandler.load()(CheckFailure{expression, message ? message : "", file, line});
    return false;
}

} // namespace detail

} // namespace engine
