/*
 * Checks that objects a retained container owns outlive a drain of the autorelease pool and go
 * with the container, and how strings are read as integers.
 */
#include "base/Array.h"
#include "base/AutoreleasePool.h"
#include "base/Dictionary.h"
#include "base/String.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AutoreleasePool, DrainReleasesObjectsAndWhatTheyOwn)
{
    const auto before = Ref::liveCount();
    auto* dict = Dictionary::create();
    auto* list = Array::createWithCapacity(2);
    list->add(String::create("a"));
    dict->set("list", list);
    dict->set("key", String::create("x"));
    dict->retain(); // kept past the frame by its owner
    AutoreleasePool::instance().drain();
    // The four are the dictionary, the list, "a" and "x": only the dictionary was retained, and it
    // holds the rest directly or through the list.
    EXPECT_EQ(Ref::liveCount(), before + 4);
    EXPECT_EQ(static_cast<String*>(dict->get("key"))->text(), "x");
    dict->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(String, IntValueReadsLeadingDigitsLikeAtoi)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {{"50", 50}, {"12px", 12}, {"abc", 0}, {"-7", -7}, {"", 0}, {"  42", 42}};
    for (const auto& c : cases) {
        EXPECT_EQ(String::create(c.text)->intValue(), c.value) << c.text;
    }
    AutoreleasePool::instance().drain();
}
