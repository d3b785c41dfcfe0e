// Trace lines: one JSON object each, "t" and "ev" first, on disk as soon as written, and no
// text lost for being malformed.
#include "runner/TraceWriter.h"
#include "runner/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using runner::TemporaryDirectory;
using runner::TraceWriter;

namespace {

std::vector<std::string> lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(TraceWriter, EachLineIsOneObjectOnDiskAtOnce)
{
    TemporaryDirectory dir("pb-trace-");
    const std::string path = dir.path() + "t.jsonl";
    TraceWriter trace;
    ASSERT_TRUE(trace.open(path));
    double now = 0;
    trace.setClock([&] { return now; });

    json_t* f = json_object();
    json_object_set_new(f, "name", json_string("MainMenu"));
    trace.write("scene", f);
    // Read back while the writer is still open: a crash now would leave this line.
    std::vector<std::string> early = lines(path);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0], "{\"t\":0.0,\"ev\":\"scene\",\"name\":\"MainMenu\"}");

    now = 30.0 / 60.0;
    trace.write("dump", nullptr);
    now = 1.0 / 60.0 * 61; // not a round number of seconds
    json_t* g = json_object();
    json_object_set_new(g, "text", TraceWriter::text("caf\xc3\xa9 \"q\"\n"));
    trace.write("log", g);

    const std::vector<std::string> all = lines(path);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], "{\"t\":0.5,\"ev\":\"dump\"}");
    // Compact, ASCII only, with the text escaped rather than breaking the line.
    EXPECT_EQ(all[2], "{\"t\":1.016667,\"ev\":\"log\",\"text\":\"caf\\u00E9 \\\"q\\\"\\n\"}");
}

TEST(TraceWriter, MalformedBytesBecomeReplacementCharacters)
{
    const struct {
        std::string bytes;
        std::string expected; // UTF-8 after cleaning
        // clang-format off
    } cases[] = {
        {"plain", "plain"},
        {std::string("a\xff" "b"), "a\xef\xbf\xbd" "b"},
        {std::string("\xc3"), "\xef\xbf\xbd"},                          // cut short
        {std::string("\xc0\xaf"), "\xef\xbf\xbd\xef\xbf\xbd"},          // overlong
        {std::string("\xed\xa0\x80"), "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}, // a surrogate
        {std::string("ok\xe2\x82\xac"), "ok\xe2\x82\xac"},               // the euro sign stays
        {std::string("nul\0in", 6), std::string("nul\0in", 6)},
    };
    // clang-format on
    for (const auto& c : cases) {
        json_t* s = TraceWriter::text(c.bytes);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(std::string(json_string_value(s), json_string_length(s)), c.expected);
        json_decref(s);
    }
}

TEST(TraceWriter, WithoutAFileEventsAreDropped)
{
    TraceWriter trace;
    EXPECT_FALSE(trace.isOpen());
    trace.write("log", json_object()); // no crash, no leak
    EXPECT_FALSE(trace.open("/nonexistent-dir-of-pebblebrook/t.jsonl"));
}

} // namespace
