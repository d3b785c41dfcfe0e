// Built as a release build is, whatever this build's type: a bare assert here is compiled out,
// and the check must still report.
#ifndef NDEBUG
#define NDEBUG
#endif
#include <cassert>

#include "base/Check.h"

bool failBareAssertAndCheckBuiltWithNdebug()
{
    assert(false && "compiled out under NDEBUG");
    return PB_CHECK(false, "built with NDEBUG");
}
