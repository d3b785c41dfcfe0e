// Text between Java's UTF-16 and the game's UTF-8, both ways, including broken input.
#include "platform/android/Utf16Text.h"

#include <gtest/gtest.h>

using engine::Utf16Text;

namespace {

TEST(Utf16Text, JavaStringsBecomeUtf8)
{
    struct Case {
        std::u16string java;
        std::string text;
    };
    const Case cases[] = {
        {u"", ""},
        {u"{\"bundleid\":\"100\"}", "{\"bundleid\":\"100\"}"},
        {u"caf\u00e9 \u20ac", "caf\xc3\xa9 \xe2\x82\xac"},
        {u"baby \U0001F476", "baby \xf0\x9f\x91\xb6"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        // Lone surrogates (a high one at the end, a low one alone, two highs) are replaced.
        {u"x\xD83D", "x\xef\xbf\xbd"},
        {u"\xDC76y", "\xef\xbf\xbdy"},
        {u"\xD83D\xD83D\xDC76", "\xef\xbf\xbd\xf0\x9f\x91\xb6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16Text::toUtf8(c.java.data(), c.java.size()), c.text) << c.text;
    }
}

TEST(Utf16Text, Utf8BecomesJavaStrings)
{
    struct Case {
        std::string text;
        std::u16string java;
    };
    // clang-format off
    const Case cases[] = {
        {"", u""},
        {"{\"calling_method_name\":\"loadAdMob\"}", u"{\"calling_method_name\":\"loadAdMob\"}"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x91\xb6", u"caf\u00e9 \u20ac \U0001F476"},
        // Broken UTF-8 (a stray continuation, a cut sequence, an overlong form, an encoded
        // surrogate, a byte that never starts a character): one U+FFFD per byte that does
        // not begin a whole character, and reading goes on after it.
        {"a\x80" "b", u"a\uFFFDb"},
        {"a\xe2\x82", u"a\uFFFD\uFFFD"},
        {"\xc0\xaf", u"\uFFFD\uFFFD"},
        {"\xed\xa0\xbd", u"\uFFFD\uFFFD\uFFFD"},
        {"\xff!", u"\uFFFD!"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16Text::fromUtf8(c.text), c.java) << c.text;
        if (c.java.find(u'\uFFFD') == std::u16string::npos) {
            EXPECT_EQ(Utf16Text::toUtf8(c.java.data(), c.java.size()), c.text) << "round trip";
        }
    }
}

} // namespace
