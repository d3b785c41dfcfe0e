// The wire text: what the game sends, and how it reads (or refuses) what the host answers.
#include "BridgeFixture.h"

#include "base/Array.h"

#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Dictionary;
using engine::String;
using testing_support::LogCapture;

namespace {

// Ends the reference that json_loads returned. A text that failed to parse leaves a null handle,
// for which unique_ptr makes no call.
struct JsonRelease {
    void operator()(json_t* value) const { json_decref(value); }
};
using JsonHandle = std::unique_ptr<json_t, JsonRelease>;

// Equal as JSON, member order aside.
::testing::AssertionResult sameJson(const std::string& actual, const std::string& expected)
{
    JsonHandle a(json_loads(actual.c_str(), 0, nullptr));
    JsonHandle e(json_loads(expected.c_str(), 0, nullptr));
    // Both handles must hold a value, so two texts that both fail to parse count as different, not
    // as equal.
    if (a && e && json_equal(a.get(), e.get())) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

Dictionary* bundle(const std::string& value)
{
    Dictionary* d = Dictionary::create();
    d->set("bundleid", String::create(value));
    return d;
}

// A number-like object: it has no JSON form.
class Opaque : public engine::Ref {
public:
    // The pool owns the new object once autorelease is called, so the tests hold plain pointers
    // and delete nothing.
    static Opaque* create()
    {
        auto* o = new Opaque();
        o->autorelease();
        return o;
    }
};

using WireText = BridgeFixture;

TEST_F(WireText, OutgoingMessagesAreCompactAsciiText)
{
    struct Case {
        const char* name;
        engine::Ref* params;
        const char* wire; // exact text; nullptr: nothing is sent
    };
    Dictionary* onlyNumber = Dictionary::create();
    onlyNumber->set("n", Opaque::create());
    // Bad parameters and a bad name are treated differently: parameters without a JSON form cost
    // just their member, while an empty name or one that is not valid UTF-8 stops the whole
    // message. The escaped pair follows from U+1F476: less 0x10000 it is 0xF476, whose upper ten
    // bits 0x3D give D83D and whose lower ten bits 0x76 give DC76.
    const Case cases[] = {
        {"loadAdMobInterstitial", bundle("loadADMob"),
         R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})"},
        {"loadAdMob", nullptr, R"({"calling_method_name":"loadAdMob"})"},
        {"loadMoreApp", bundle("https://pebblebrook.example/privacy?x=1&y=\"2\""),
         R"({"calling_method_name":"loadMoreApp","calling_method_params":{"bundleid":"https://pebblebrook.example/privacy?x=1&y=\"2\""}})"},
        // Non-ASCII leaves as \u escapes, characters outside the first plane as a pair.
        {"savePhoto", bundle("Caf\xc3\xa9 \xf0\x9f\x91\xb6"),
         R"({"calling_method_name":"savePhoto","calling_method_params":{"bundleid":"Caf\u00E9 \uD83D\uDC76"}})"},
        // Parameters with no JSON form leave the member out; a dictionary of them is empty.
        {"savePhoto", Opaque::create(), R"({"calling_method_name":"savePhoto"})"},
        {"savePhoto", onlyNumber, R"({"calling_method_name":"savePhoto","calling_method_params":{}})"},
        {"", bundle("loadADMob"), nullptr},
        {"bad \xff name", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Emptied for every case, so that the size checks below speak of this message alone.
        sent_.clear();
        SendMessageWithParams(c.name, c.params);
        if (!c.wire) {
            EXPECT_TRUE(sent_.empty()) << c.name;
            continue;
        }
        // An ASSERT, because the lines below read sent_[0], which must exist.
        ASSERT_EQ(sent_.size(), 1u) << c.name;
        // The game prints the name first; the host may not rely on it, so compare as JSON too.
        EXPECT_EQ(sent_[0], c.wire);
        EXPECT_TRUE(sameJson(sent_[0], c.wire));
        // The unsigned type matters: where plain char is signed, a byte such as 0xC3 would be
        // negative and pass as less than 0x80.
        for (unsigned char ch : sent_[0]) EXPECT_LT(ch, 0x80) << sent_[0];
    }
    // With no host the message is dropped without notice.
    engine::HostChannel::setSender({});
    // The capture starts after the sender is taken away, so it covers just the send that has no
    // host.
    LogCapture log;
    SendMessageWithParams("loadAdMob", nullptr);
    EXPECT_EQ(log.count("host:"), 0);
}

TEST_F(WireText, AHostMayAnswerFromInsideTheRequest)
{
    // A host that answers synchronously calls back into the game while the send runs.
    WaitingLayer* scene = addLayer("scene");
    // This sender takes the place of the recording one and calls ReceiveHostMessage before
    // SendMessageWithParams has returned, so sending and receiving are nested on one call stack.
    engine::HostChannel::setSender([](const std::string&) {
        ReceiveHostMessage(R"({"calling_method_name":"returnFromAD","calling_method_params":{"bundleid":"64"}})");
    });
    SendMessageWithParams("loadAdMobInterstitial", bundle("loadADMob"));
    EXPECT_EQ(adData(), 0) << "nothing was registered yet: the early answer has no effect";

    scene->waitFor("AdSelectors", "returnFromAD");
    SendMessageWithParams("loadAdMobInterstitial", bundle("loadADMob"));
    // The two halves of an answer come at different times: the bundleid is already stored when the
    // send returns, while the callback still waits for the next frame.
    EXPECT_EQ(adData(), 64);
    EXPECT_TRUE(answers_.empty());
    frame();
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].params, "bundleid=64");
}

TEST_F(WireText, MalformedAnswersWriteTheParserErrorAndChangeNothing)
{
    // A registration under the very name that several broken texts carry. If such a text were
    // accepted in part, it would show up as a delivered answer or a changed adData.
    WaitingLayer* menu = addLayer("menu");
    menu->waitFor("bannerSel", "returnFromBanner");
    // A raw NUL byte inside a string.
    static const char kWithNul[] = "{\"calling_method_name\":\"return\0FromBanner\"}";
    struct Case {
        std::string text;
        int line;
    };
    // The line is the one where the parser gives up: two line ends precede the unquoted key, hence
    // 3. The last row passes an explicit length, sizeof less the closing zero, because a
    // std::string made from the bare pointer would stop at the NUL inside the name.
    const Case cases[] = {
        {"", 1},
        {"{", 1},
        {"not json", 1},
        {R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"100"})", 1},
        {"{\"calling_method_name\":\n\"returnFromBanner\",\n\"calling_method_params\": {bundleid: 1}}", 3},
        {"\"returnFromBanner\"", 1}, // a bare string is not a message
        {std::string(kWithNul, sizeof kWithNul - 1), 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ::testing::internal::CaptureStderr();
        ReceiveHostMessage(c.text);
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string prefix = "error: on line " + std::to_string(c.line) + ": ";
        // Just the start of the line is fixed, up to the line number; the parser's own wording
        // after it is left open.
        EXPECT_EQ(err.compare(0, prefix.size(), prefix), 0) << c.text << " wrote " << err;
        EXPECT_EQ(err.back(), '\n');
        // A text that does not parse leaves no "D/Project: " line, unlike the parsed but unmatched
        // texts of the next test.
        EXPECT_EQ(log.count("D/Project: "), 0) << c.text;
    }
    frame();
    EXPECT_TRUE(answers_.empty());
    EXPECT_EQ(adData(), 0);
    EXPECT_EQ(NDKHelper::selectorList().size(), 1u);
}

TEST_F(WireText, ReceivedTextIsLoggedVerbatimEvenWhenNothingMatches)
{
    // All four are valid JSON, yet none names a registered callback: an unknown name, no name, a
    // null name, and an array in place of an object. The percent signs in the first would come out
    // changed if the text were used as a format string.
    const std::string cases[] = {
        R"({"calling_method_name":"noSuchCallback","calling_method_params":{"bundleid":"%s%n%x"}})",
        R"({"calling_method_params":{"bundleid":"7"}})",
        R"({"calling_method_name":null})",
        R"(["returnFromBanner"])",
    };
    for (const std::string& text : cases) {
        LogCapture log;
        ReceiveHostMessage(text);
        ASSERT_EQ(log.count("D/Project: "), 1) << text;
        // Compares a whole line, so text that was cut short or altered fails even though the count
        // above is right.
        EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "D/Project: " + text), log.lines().end());
    }
    // Nothing was registered: no answer stores "adData".
    EXPECT_EQ(adData(), 0);
}

TEST_F(WireText, ValuesOfTheWrongKindAreIgnoredWithALogLine)
{
    WaitingLayer* scene = addLayer("scene");
    scene->waitFor("AdSelectors", "returnFromAD");
    struct Case {
        const char* text;
        int hostLines;
        bool delivered;
    };
    // A name that is not text reaches nobody. A bundleid that is not text costs a log line but the
    // callback still runs. Parameters that are an array or a bare text have no bundleid to
    // complain about, so they are delivered without a line.
    const Case cases[] = {
        {R"({"calling_method_name":42})", 1, false},
        {R"({"calling_method_name":["returnFromAD"]})", 1, false},
        {R"({"calling_method_name":"returnFromAD","calling_method_params":{"bundleid":100}})", 1, true},
        {R"({"calling_method_name":"returnFromAD","calling_method_params":{"bundleid":null}})", 1, true},
        {R"({"calling_method_name":"returnFromAD","calling_method_params":[null,"a"]})", 0, true},
        {R"({"calling_method_name":"returnFromAD","calling_method_params":"x"})", 0, true},
    };
    for (const Case& c : cases) {
        answers_.clear();
        LogCapture log;
        ReceiveHostMessage(c.text);
        // The frame runs while the log is still being captured, so a "host: " line written during
        // the delayed callback would be counted too.
        frame();
        EXPECT_EQ(log.count("host: "), c.hostLines) << c.text;
        EXPECT_EQ(answers_.size(), c.delivered ? 1u : 0u) << c.text;
    }
    EXPECT_EQ(adData(), 0) << "a bundleid that is not text is never stored";
}

} // namespace
