// The script language: every command form, comments, and errors that name their line.
#include "runner/ScriptParser.h"

#include <gtest/gtest.h>

using runner::ScriptCommand;
using runner::ScriptError;
using runner::ScriptParser;
using runner::ScriptVerb;

namespace {

// One row is a script line and the whole command it must parse to. Fields that a verb has no use
// for are listed as zero or empty and are compared too, so a value left in the wrong field fails
// the row.
struct GoodLine {
    const char* line;
    ScriptVerb verb;
    // A single point goes in x1, y1. A drag from a node leaves those at 0 and puts its target in
    // x2, y2: "drag @sponge 300 200" gives 0, 0, 300, 200.
    float x1, y1, x2, y2;
    // A drag without a count gets 20 moves, so "drag 1 2 3 4" expects 20 and "drag 1 2 3 4 1"
    // expects 1. Other verbs leave it at 0.
    int moves;
    double seconds;
    // The node, picture or scene name, without the '@' or the quotes. An index stays part of it,
    // as in "garments[3]".
    const char* text;
};

// Besides the plain forms, the rows cover leading blanks, a trailing comment, negative and
// exponent numbers (1e2 is 100), blanks kept inside quotes, and the '\r' that a file with Windows
// line ends leaves on each line.
const GoodLine kGoodLines[] = {
    {"wait 1.5", ScriptVerb::Wait, 0, 0, 0, 0, 0, 1.5, ""},
    {"  wait 0   # settle", ScriptVerb::Wait, 0, 0, 0, 0, 0, 0, ""},
    {"tap 480 320", ScriptVerb::TapPoint, 480, 320, 0, 0, 0, 0, ""},
    {"tap -5.5 1e2", ScriptVerb::TapPoint, -5.5f, 100, 0, 0, 0, 0, ""},
    {"tap @playButton", ScriptVerb::TapNode, 0, 0, 0, 0, 0, 0, "playButton"},
    {"tap @garments[3]", ScriptVerb::TapNode, 0, 0, 0, 0, 0, 0, "garments[3]"},
    {"tap @\"MainMenu/sky.png\"", ScriptVerb::TapNode, 0, 0, 0, 0, 0, 0, "MainMenu/sky.png"},
    {"tap @\"Sounds/a b.png\" # blanks", ScriptVerb::TapNode, 0, 0, 0, 0, 0, 0, "Sounds/a b.png"},
    {"drag @\"a b\" 3 4 2", ScriptVerb::DragNode, 0, 0, 3, 4, 2, 0, "a b"},
    {"drag @sponge 300 200", ScriptVerb::DragNode, 0, 0, 300, 200, 20, 0, "sponge"},
    {"drag @sponge 300 200 5", ScriptVerb::DragNode, 0, 0, 300, 200, 5, 0, "sponge"},
    {"drag 1 2 3 4", ScriptVerb::DragPoints, 1, 2, 3, 4, 20, 0, ""},
    {"drag 1 2 3 4 1", ScriptVerb::DragPoints, 1, 2, 3, 4, 1, 0, ""},
    {"down 10 20", ScriptVerb::Down, 10, 20, 0, 0, 0, 0, ""},
    {"move 11 21", ScriptVerb::Move, 11, 21, 0, 0, 0, 0, ""},
    {"up 12 22", ScriptVerb::Up, 12, 22, 0, 0, 0, 0, ""},
    {"cancel 13 23", ScriptVerb::Cancel, 13, 23, 0, 0, 0, 0, ""},
    {"background", ScriptVerb::Background, 0, 0, 0, 0, 0, 0, ""},
    {"foreground # back", ScriptVerb::Foreground, 0, 0, 0, 0, 0, 0, ""},
    {"shot menu-1.png", ScriptVerb::Shot, 0, 0, 0, 0, 0, 0, "menu-1.png"},
    {"shot \"the notice.png\"", ScriptVerb::Shot, 0, 0, 0, 0, 0, 0, "the notice.png"},
    {"dump", ScriptVerb::Dump, 0, 0, 0, 0, 0, 0, ""},
    {"expect-scene MainMenu", ScriptVerb::ExpectScene, 0, 0, 0, 0, 0, 0, "MainMenu"},
    {"wait 2\r", ScriptVerb::Wait, 0, 0, 0, 0, 0, 2, ""},
};

TEST(ScriptParser, ReadsEveryCommandForm)
{
    for (const GoodLine& g : kGoodLines) {
        SCOPED_TRACE(g.line);
        ScriptError error;
        // parseLine handles one line and can't know its place in the script, so the caller passes
        // the number. The 7 must come back in the command.
        const std::optional<ScriptCommand> cmd = ScriptParser::parseLine(g.line, 7, &error);
        // An assertion rather than an expectation, since the checks below dereference the
        // optional. The first row that fails to parse therefore ends the whole test.
        ASSERT_TRUE(cmd.has_value()) << error.message;
        EXPECT_EQ(cmd->verb, g.verb);
        EXPECT_EQ(cmd->line, 7);
        EXPECT_FLOAT_EQ(cmd->x1, g.x1);
        EXPECT_FLOAT_EQ(cmd->y1, g.y1);
        EXPECT_FLOAT_EQ(cmd->x2, g.x2);
        EXPECT_FLOAT_EQ(cmd->y2, g.y2);
        EXPECT_EQ(cmd->moves, g.moves);
        EXPECT_DOUBLE_EQ(cmd->seconds, g.seconds);
        EXPECT_EQ(cmd->text, g.text);
    }
}

// Blanks before the verb and between it and the message are dropped, and so is a final '\r', but a
// blank before that '\r' stays: "\thost x \r" gives "x ".
TEST(ScriptParser, HostLinesKeepTheirTextByteForByte)
{
    const struct {
        const char* line;
        const char* text;
        // clang-format off
    } cases[] = {
        {"host {\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"100\"}}",
         "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"100\"}}"},
        // A '#' inside the message is part of it, not a comment; malformed text goes as it is.
        {"host {\"calling_method_name\":\"a#b\"}  # not a comment", "{\"calling_method_name\":\"a#b\"}  # not a comment"},
        {"host   {not json", "{not json"},
        {"host %s%n%x", "%s%n%x"},
        {"\thost x \r", "x "},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptError error;
        const std::optional<ScriptCommand> cmd = ScriptParser::parseLine(c.line, 1, &error);
        ASSERT_TRUE(cmd.has_value()) << error.message;
        EXPECT_EQ(cmd->verb, ScriptVerb::Host);
        EXPECT_EQ(cmd->text, c.text);
    }
}

TEST(ScriptParser, RejectsBadLinesWithAReason)
{
    // Verbs are case-sensitive, so "Wait" is unknown. Numbers must be finite and fit a float: 1e39
    // is over its limit of about 3.4e38. A drag needs at least one whole move, and ".png" alone
    // has no name before the extension.
    const struct {
        const char* line;
        const char* reason; // a part of the message
    } cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "missing values"},
        {"wait -1", "not a number of seconds"},
        {"wait soon", "not a number of seconds"},
        {"wait 1 2", "too many values"},
        {"wait nan", "not a number of seconds"},
        {"tap", "missing values"},
        {"tap 1", "missing values"},
        {"tap 1 2 3", "too many values"},
        {"tap x 2", "'x' is not a number"},
        {"tap 1 inf", "'inf' is not a number"},
        {"tap 1 1e39", "'1e39' is not a number"},
        {"tap @", "must be followed by a node name"},
        {"tap @a b", "too many values"},
        {"tap @ \"a\"", "must be followed by a node name"},
        {"tap @\"a\"b", "right after a closing quote"},
        {"tap @\"\"", "empty node name"},
        {"drag @a 1", "missing values"},
        {"drag @a 1 2 0", "not a number of moves"},
        {"drag @a 1 2 -3", "not a number of moves"},
        {"drag @a 1 2 2.5", "not a number of moves"},
        {"drag @a 1 2 3 4", "too many values"},
        {"drag 1 2 3", "missing values"},
        {"drag 1 2 3 4 5 6", "too many values"},
        {"down 1", "missing values"},
        {"up a b", "'a' is not a number"},
        {"host", "missing the message text"},
        {"host   ", "missing the message text"},
        {"background now", "too many values"},
        {"dump all", "too many values"},
        {"shot", "missing values"},
        {"shot menu.jpg", "not a .png file name"},
        {"shot .png", "not a .png file name"},
        {"shot \"open", "unterminated quote"},
        {"expect-scene", "missing values"},
        {"expect-scene A B", "too many values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Made anew for each row, so a message left by an earlier row can't satisfy this one.
        ScriptError error;
        EXPECT_FALSE(ScriptParser::parseLine(c.line, 4, &error).has_value());
        EXPECT_EQ(error.line, 4);
        // Searching for a part leaves the rest of the wording free to change, but the quoted word,
        // such as 'x', has to stay in the message.
        EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.message;
    }
}

TEST(ScriptParser, AWholeScriptSkipsCommentsAndStopsAtTheFirstBadLine)
{
    ScriptError error;
    const std::vector<ScriptCommand> good =
        ScriptParser::parse("# the menu\n\nwait 1\n   # indented comment\ntap @play\r\ndump", &error);
    EXPECT_TRUE(error.message.empty()) << error.message;
    // Must hold before the indexing below.
    ASSERT_EQ(good.size(), 3u);
    EXPECT_EQ(good[0].line, 3);
    EXPECT_EQ(good[1].line, 5);
    EXPECT_EQ(good[1].text, "play");
    EXPECT_EQ(good[2].line, 6);

    const std::vector<ScriptCommand> bad = ScriptParser::parse("wait 1\ntap 1 2\n\nfly away\nwait x\n", &error);
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(error.line, 4);
    EXPECT_NE(error.message.find("unknown command 'fly'"), std::string::npos);
}

// A failed parse returns an empty list too, so only the empty message tells a script with nothing
// to do from a bad one.
TEST(ScriptParser, AnEmptyScriptIsNoError)
{
    ScriptError error;
    EXPECT_TRUE(ScriptParser::parse("", &error).empty());
    EXPECT_TRUE(error.message.empty());
    EXPECT_TRUE(ScriptParser::parse("\n# nothing\n\n", &error).empty());
    EXPECT_TRUE(error.message.empty());
}

} // namespace
