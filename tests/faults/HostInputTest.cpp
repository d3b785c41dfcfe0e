// Host messages no well-behaved host sends: members of the wrong type, nulls inside the
// parameters, a message of a megabyte, nesting deeper than the parser takes. Each is ignored
// or refused with a line saying so, and nothing else happens.
#include "support/GameHarness.h"

#include "NDKHelper.h"

#include "platform/Settings.h"
#include "scene/Node.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Sorted compact JSON of what a callback received; "-" for no parameters at all.
std::string describe(engine::Ref* data)
{
    // Null parameters stay distinct from an empty object, which gives "{}".
    if (!data) return "-";
    json_t* value = NDKHelper::GetJsonFromObject(data);
    // Sorted keys make the text independent of member order, and JSON_ENCODE_ANY admits a value
    // that is neither object nor array. json_dumps returns null on failure, which becomes "?".
    char* text = json_dumps(value, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string result = text ? text : "?";
    // The text is allocated by jansson and belongs to the caller, as does the reference dropped
    // next.
    std::free(text);
    json_decref(value);
    return result;
}

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string s;
    s.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// 1 << 20 is 1048576 characters. The table's lambdas read it only when a test calls them.
const std::string kMegabyte(1 << 20, 'w');

// The expected texts show how parameters are converted on the way: a number arrives as a string,
// 50 as "50", and nulls disappear from objects and arrays alike, so
// [null,"x",null,{"c":null,"d":"1"}] arrives as ["x",{"d":"1"}].
struct HostInputCase {
    const char* label;
    // Functions instead of finished strings, so the megabyte messages are built only by the test
    // that sends them.
    std::function<std::string()> wire;
    // What the probe callback received; empty when it must not be called.
    std::function<std::string()> received;
    // Compared with the start of a line, so "D/Project: " asks only for some line with that
    // prefix. This and stderrText use "" for none and must not be null, unlike received.
    const char* logged;     // a line of the engine log that must be there; empty for none
    const char* stderrText; // text that must reach standard error; empty for none
    // It changes only with an accepted message whose bundleid is a usable string: "12" gives 12,
    // while "9" under a name that is a number, or with no name, leaves 7.
    int adData;             // the setting afterwards (it starts at 7)
};

// clang-format off
const HostInputCase kCases[] = {
    {"name is a number", [] { return std::string(R"({"calling_method_name":5,"calling_method_params":{"bundleid":"9"}})"); },
     nullptr, "host: ignoring a message whose calling_method_name is not a string", "", 7},
    {"name is an object", [] { return std::string(R"({"calling_method_name":{"probe":1}})"); }, nullptr,
     "host: ignoring a message whose calling_method_name is not a string", "", 7},
    {"name is null", [] { return std::string(R"({"calling_method_name":null,"calling_method_params":{}})"); }, nullptr,
     "host: ignoring a message whose calling_method_name is not a string", "", 7},
    {"name is missing", [] { return std::string(R"({"calling_method_params":{"bundleid":"9"}})"); }, nullptr,
     "D/Project: ", "", 7},
    {"message is an array", [] { return std::string(R"(["probe",{"bundleid":"9"}])"); }, nullptr, "D/Project: ", "", 7},
    {"bundleid is a number", [] { return std::string(R"({"calling_method_name":"probe","calling_method_params":{"bundleid":50}})"); },
     [] { return std::string(R"({"bundleid":"50"})"); }, "host: ignoring a bundleid that is not a string", "", 7},
    {"bundleid is null", [] { return std::string(R"({"calling_method_name":"probe","calling_method_params":{"bundleid":null}})"); },
     [] { return std::string("{}"); }, "host: ignoring a bundleid that is not a string", "", 7},
    {"bundleid is an array", [] { return std::string(R"({"calling_method_name":"probe","calling_method_params":{"bundleid":["50"]}})"); },
     [] { return std::string(R"({"bundleid":["50"]})"); }, "host: ignoring a bundleid that is not a string", "", 7},
    {"nulls inside objects and arrays",
     [] { return std::string(R"({"calling_method_name":"probe","calling_method_params":{"a":null,"b":[null,"x",null,{"c":null,"d":"1"}],"e":{"f":null}}})"); },
     [] { return std::string(R"({"b":["x",{"d":"1"}],"e":{}})"); }, "D/Project: ", "", 7},
    {"params are null", [] { return std::string(R"({"calling_method_name":"probe","calling_method_params":null})"); },
     [] { return std::string("-"); }, "D/Project: ", "", 7},
    {"a megabyte of text in one value",
     [] { return R"({"calling_method_name":"probe","calling_method_params":{"bundleid":"12","big":")" + kMegabyte + "\"}}"; },
     [] { return R"({"big":")" + kMegabyte + R"(","bundleid":"12"})"; }, "D/Project: ", "", 12},
    {"a megabyte of array",
     [] { return R"({"calling_method_name":"probe","calling_method_params":{"list":[)" + repeated("1,", 350000) + "1]}}"; },
     [] { return R"({"list":[)" + repeated("\"1\",", 350000) + "\"1\"]}"; }, "D/Project: ", "", 7},
    {"a megabyte of noise", [] { return std::string(1 << 20, '\x9b'); }, nullptr, "", "error: on line 1", 7},
    {"cut short", [] { return std::string(R"({"calling_method_name":"probe","calling_method_params":{"bundleid":"3")"); },
     nullptr, "", "error: on line 1", 7},
    {"nesting deeper than the parser takes",
     [] { return R"({"calling_method_name":"probe","calling_method_params":{"deep":)" + repeated("[", 100000) + "}}"; },
     nullptr, "", "error: on line 1", 7},
    {"nesting the parser still takes",
     [] { return R"({"calling_method_name":"probe","calling_method_params":{"deep":)" + repeated("[", 1000) + repeated("]", 1000) + "}}"; },
     [] { return R"({"deep":)" + repeated("[", 1000) + repeated("]", 1000) + "}"; }, "D/Project: ", "", 7},
    {"a printf format as the name", [] { return std::string(R"({"calling_method_name":"%s%n%s%n","calling_method_params":{"bundleid":"%n"}})"); },
     nullptr, "D/Project: {\"calling_method_name\":\"%s%n%s%n\"", "", 7},
};
// clang-format on

// Test names and failure lines show the case's label.
void PrintTo(const HostInputCase& c, std::ostream* os) { *os << c.label; }

class HostInput : public ::testing::TestWithParam<HostInputCase> {
protected:
    void SetUp() override
    {
        game.start();
        // The messages are sent only once the entrance is over, so that each case starts from the
        // same settled scene.
        ASSERT_TRUE(game.finishEntrance());
        // A known value that differs from each bundleid in the table, so any change by a message
        // shows.
        engine::Settings::instance().setInt("adData", 7);
        engine::Node* probe = engine::Node::create();
        game.runningScene()->addChild(probe);
        NDKHelper::AddSelector(
            "faults", "probe",
            [this](engine::Node*, engine::Ref* data) {
                // The count tells a callback that ran twice from one that ran once, which the text
                // alone could not.
                ++calls;
                // Turned into text at once, so the test keeps no pointer to data after the
                // callback returns.
                received = describe(data);
            },
            probe);
    }

    bool logHas(const std::string& text) const
    {
        for (const std::string& line : game.logLines()) {
            // compare() looks at no more than the first text.size() characters, and a line shorter
            // than text never matches. An empty text would match any line, which is why the test
            // skips the call for it.
            if (line.compare(0, text.size(), text) == 0) return true;
        }
        return false;
    }

    pbtest::GameHarness game;
    int calls = 0;
    std::string received;
};

TEST_P(HostInput, IsIgnoredOrRefusedWithALine)
{
    const HostInputCase& c = GetParam();
    const std::string wire = c.wire();
    ::testing::internal::CaptureStderr();
    // Sent while standard error is captured, because the parser's complaints go there and not to
    // the engine log.
    game.answerHost(wire);
    game.runFrames(2);
    // Ends the capture before the first check.
    const std::string err = ::testing::internal::GetCapturedStderr();

    if (c.received) {
        EXPECT_EQ(calls, 1);
        const std::string expected = c.received();
        // Size and content are checked apart, and the output is cut to 200 characters, because
        // EXPECT_EQ on the strings would print both megabytes on a failure.
        EXPECT_EQ(received.size(), expected.size());
        EXPECT_TRUE(received == expected) << received.substr(0, 200);
    } else {
        EXPECT_EQ(calls, 0);
    }
    if (*c.logged) {
        EXPECT_TRUE(logHas(c.logged)) << c.logged;
    }
    if (*c.stderrText) {
        EXPECT_NE(err.find(c.stderrText), std::string::npos) << err.substr(0, 300);
    }
    // Read before the follow-up message goes out, so the value can only come from the message
    // under test.
    EXPECT_EQ(engine::Settings::instance().getInt("adData"), c.adData);
    // The game is still there and answers the next well-formed message.
    EXPECT_EQ(game.runningSceneName(), "MainMenu");
    game.answerHost("probe", "1");
    game.runFrames(1);
    // The count carries on from above: 1 + 1 where the first message reached the probe, 0 + 1
    // where it was refused.
    EXPECT_EQ(calls, c.received ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Messages, HostInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostInputCase>& info) {
                             std::string name;
                             for (const char* p = info.param.label; *p; ++p) {
                                 // Test names may not hold spaces or punctuation, so "name is a
                                 // number" becomes "nameisanumber"; labels must still differ once
                                 // these are dropped. The cast is needed because isalnum is
                                 // undefined for negative values.
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

} // namespace
