/*
 * Turns script text into commands and gives up at the first bad line. readFile passes the file's
 * bytes to parse, which cuts them at newlines and hands each piece to parseLine. There the first
 * word picks an entry of kVerbs, whose Shape decides how the rest is read: host text is taken raw,
 * while other lines go through tokenize and parseArguments. A blank line and a bad one both yield
 * no command; the error message alone tells them apart, so a helper that rejects a line must set
 * it.
 */
#include "runner/ScriptParser.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace runner {

namespace {

// What follows a command's name.
enum class Shape {
    None,        // background, foreground, dump
    Seconds,     // wait S
    Point,       // down/move/up/cancel X Y
    Tap,         // tap X Y | tap @NAME
    Drag,        // drag @NAME X Y [N] | drag X1 Y1 X2 Y2 [N]
    WireText,    // host TEXT: the rest of the line, verbatim
    PictureFile, // shot FILE.png
    Name,        // expect-scene NAME
};

// Ties a command word to its verb and to the form of its values. Another command with an existing
// shape needs just a row in kVerbs; a new shape also needs a case in parseArguments.
struct VerbEntry {
    const char* name;
    ScriptVerb verb; // for tap and drag, the point form; the node form is chosen by the '@'
    Shape shape;
};

const VerbEntry kVerbs[] = {
    {"wait", ScriptVerb::Wait, Shape::Seconds},
    {"tap", ScriptVerb::TapPoint, Shape::Tap},
    {"drag", ScriptVerb::DragPoints, Shape::Drag},
    {"down", ScriptVerb::Down, Shape::Point},
    {"move", ScriptVerb::Move, Shape::Point},
    {"up", ScriptVerb::Up, Shape::Point},
    {"cancel", ScriptVerb::Cancel, Shape::Point},
    {"host", ScriptVerb::Host, Shape::WireText},
    {"background", ScriptVerb::Background, Shape::None},
    {"foreground", ScriptVerb::Foreground, Shape::None},
    {"shot", ScriptVerb::Shot, Shape::PictureFile},
    {"dump", ScriptVerb::Dump, Shape::None},
    {"expect-scene", ScriptVerb::ExpectScene, Shape::Name},
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One value of a command. The quoting is remembered because it changes the meaning: "12" in quotes
// is text and not a number, and "@door" in quotes is text and not a node.
struct Token {
    std::string text;
    bool quoted = false;
    bool quotedName = false; // @"...": text is "@" and the name within the quotes
};

// Splits at blanks; "..." keeps blanks inside one token; an unquoted '#' ends the line.
bool tokenize(const std::string& s, std::size_t from, std::vector<Token>* out, std::string* why)
{
    std::size_t i = from;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        if (i >= s.size() || s[i] == '#') break;
        Token t;
        // Stepping over the '@' puts i on the quote, so the branch below reads both quoted forms.
        if (s[i] == '@' && i + 1 < s.size() && s[i + 1] == '"') {
            t.quotedName = true;
            ++i;
        }
        if (s[i] == '"') {
            // There is no escape character: the next quote closes the token, so a quoted value
            // cannot itself contain one.
            const std::size_t close = s.find('"', i + 1);
            if (close == std::string::npos) {
                *why = "unterminated quote";
                return false;
            }
            t.text = (t.quotedName ? "@" : "") + s.substr(i + 1, close - i - 1);
            // quoted stays false for @"..." because nodeName refuses quoted tokens.
            t.quoted = !t.quotedName;
            i = close + 1;
            if (i < s.size() && !isBlank(s[i]) && s[i] != '#') {
                *why = "text right after a closing quote";
                return false;
            }
        } else {
            const std::size_t start = i;
            // A '#' inside a word belongs to it: "a#b" is one token, while "a #b" is "a" and a
            // comment.
            while (i < s.size() && !isBlank(s[i])) {
                if (s[i] == '"') {
                    *why = "a quote inside a word";
                    return false;
                }
                ++i;
            }
            t.text = s.substr(start, i - start);
        }
        out->push_back(std::move(t));
    }
    return true;
}

// Accepts a token only when strtod uses all of it: "1.5" passes, "12px" stops at the 'p' and
// fails. "1e999" fails through errno, "inf" and "nan" through isfinite. *value is written on
// success alone.
bool toNumber(const Token& t, double* value)
{
    if (t.quoted || t.text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(t.text.c_str(), &end);
    if (errno != 0 || end != t.text.c_str() + t.text.size() || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

bool toCount(const Token& t, int* value)
{
    // Six digits give at most 999999, which fits an int, so atoi below cannot overflow. Signs and
    // decimal points are refused.
    if (t.quoted || t.text.empty() || t.text.size() > 6) return false;
    for (char c : t.text) {
        if (c < '0' || c > '9') return false;
    }
    *value = std::atoi(t.text.c_str());
    return true;
}

// Reads tokens [first, first + count) as numbers into out; names the bad one in *why.
bool numbers(const std::vector<Token>& args, std::size_t first, std::size_t count, float* out, std::string* why)
{
    // The tokens are indexed unchecked, so callers must have verified the count first.
    for (std::size_t k = 0; k < count; ++k) {
        double v = 0;
        // A point is held in floats: a value beyond their range would become infinite.
        if (!toNumber(args[first + k], &v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            *why = "'" + args[first + k].text + "' is not a number";
            return false;
        }
        out[k] = static_cast<float>(v);
    }
    return true;
}

// The node form of tap and drag: @name, or @"name" for a name with blanks. False when the
// first value is not a node at all; *why is set when it is one but has no name.
bool nodeName(const std::vector<Token>& args, std::size_t* used, std::string* name, std::string* why)
{
    // Both callers handle an empty list before calling, which makes args[0] valid.
    const Token& first = args[0];
    if (first.quoted || first.text.empty() || first.text[0] != '@') return false;
    *name = first.text.substr(1);
    *used = 1;
    // The result is still true for a nameless node, so callers must look at *why before using the
    // name. That works because *why is empty on entry: parseLine clears it, and a successful
    // tokenize leaves it alone.
    if (name->empty()) *why = first.quotedName ? "empty node name" : "'@' must be followed by a node name";
    return true;
}

// Checks the values against the entry's shape and fills the matching fields of cmd. The verb is
// already set from the table; the node forms of tap and drag replace it here. On failure cmd may
// be partly filled, and parseLine drops it.
bool parseArguments(const VerbEntry& entry, const std::vector<Token>& args, ScriptCommand* cmd, std::string* why)
{
    const std::string verb = entry.name;
    // Checks that the number of values lies between lo and hi, both included. "down 5" gives
    // "down: missing values, expected 'down X Y'".
    auto count = [&](std::size_t lo, std::size_t hi, const char* usage) {
        if (args.size() >= lo && args.size() <= hi) return true;
        *why = verb + (args.size() < lo ? ": missing values" : ": too many values") + ", expected '" + usage + "'";
        return false;
    };
    switch (entry.shape) {
    case Shape::None:
        return count(0, 0, entry.name);
    case Shape::Seconds: {
        if (!count(1, 1, "wait S")) return false;
        double s = 0;
        if (!toNumber(args[0], &s) || s < 0) {
            *why = "wait: '" + args[0].text + "' is not a number of seconds";
            return false;
        }
        cmd->seconds = s;
        return true;
    }
    case Shape::Point: {
        if (!count(2, 2, (verb + " X Y").c_str())) return false;
        float p[2];
        if (!numbers(args, 0, 2, p, why)) return false;
        cmd->x1 = p[0];
        cmd->y1 = p[1];
        return true;
    }
    case Shape::Tap: {
        // With no values this count always fails; it is called for its message, and it keeps
        // nodeName from reading a missing first value.
        if (args.empty()) return count(1, 2, "tap X Y | tap @NAME");
        std::size_t used = 0;
        if (nodeName(args, &used, &cmd->text, why)) {
            if (!why->empty()) return false;
            cmd->verb = ScriptVerb::TapNode;
            if (args.size() != used) {
                *why = "tap: too many values, expected 'tap @NAME'";
                return false;
            }
            return true;
        }
        if (!count(2, 2, "tap X Y | tap @NAME")) return false;
        float p[2];
        if (!numbers(args, 0, 2, p, why)) return false;
        cmd->x1 = p[0];
        cmd->y1 = p[1];
        return true;
    }
    case Shape::Drag: {
        const char* usage = "drag @NAME X Y [N] | drag X1 Y1 X2 Y2 [N]";
        if (args.empty()) return count(3, 5, usage);
        std::size_t used = 0;
        // The number of coordinates still to read after the node, if there is one. "drag @ball 10
        // 20 5" has used 1 and points 2, so 3 or 4 values are allowed and the fourth is the move
        // count. "drag 1 2 3 4" has used 0 and points 4, so 4 or 5 are allowed.
        std::size_t points = 4;
        if (nodeName(args, &used, &cmd->text, why)) {
            if (!why->empty()) return false;
            cmd->verb = ScriptVerb::DragNode;
            points = 2;
        }
        if (!count(used + points, used + points + 1, usage)) return false;
        float p[4] = {0, 0, 0, 0};
        if (!numbers(args, used, points, p, why)) return false;
        if (points == 2) {
            cmd->x2 = p[0];
            cmd->y2 = p[1];
        } else {
            cmd->x1 = p[0];
            cmd->y1 = p[1];
            cmd->x2 = p[2];
            cmd->y2 = p[3];
        }
        cmd->moves = ScriptParser::kDefaultDragMoves;
        if (args.size() == used + points + 1) {
            const Token& n = args.back();
            // Zero passes toCount, hence the separate lower bound.
            if (!toCount(n, &cmd->moves) || cmd->moves < 1) {
                *why = "drag: '" + n.text + "' is not a number of moves (1 or more)";
                return false;
            }
        }
        return true;
    }
    case Shape::PictureFile: {
        if (!count(1, 1, "shot FILE.png")) return false;
        const std::string& f = args[0].text;
        // The minimum of 5 demands at least one character before the extension, so ".png" alone is
        // refused. The comparison is case-sensitive: "a.PNG" fails too.
        if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0) {
            *why = "shot: '" + f + "' is not a .png file name";
            return false;
        }
        cmd->text = f;
        return true;
    }
    case Shape::Name:
        if (!count(1, 1, (verb + " NAME").c_str())) return false;
        cmd->text = args[0].text;
        return true;
    case Shape::WireText:
        // Falling out of the switch returns false with no message, which parse would take for a
        // blank line. parseLine therefore has to return for host lines before it gets here.
        break; // handled before tokenizing
    }
    return false;
}

} // namespace

std::optional<ScriptCommand> ScriptParser::parseLine(const std::string& rawLine, int lineNumber, ScriptError* error)
{
    // Clearing the message on each call matters, since parse reads an empty one as "nothing on
    // this line".
    error->line = lineNumber;
    error->message.clear();
    std::string line = rawLine;
    // Lines are cut at '\n', so a file with CRLF endings leaves a '\r' that would otherwise become
    // part of the last value.
    if (!line.empty() && line.back() == '\r') line.pop_back();

    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i >= line.size() || line[i] == '#') return std::nullopt;
    std::size_t end = i;
    while (end < line.size() && !isBlank(line[end])) ++end;
    const std::string word = line.substr(i, end - i);

    const VerbEntry* entry = nullptr;
    for (const VerbEntry& e : kVerbs) {
        // The whole word must match, case included. The names in the table are distinct, so
        // running on after a match changes nothing.
        if (word == e.name) entry = &e;
    }
    if (!entry) {
        error->message = "unknown command '" + word + "'";
        return std::nullopt;
    }

    ScriptCommand cmd;
    cmd.verb = entry->verb;
    cmd.line = lineNumber;
    // Quotes and '#' are ordinary characters in a wire message, so this must come before tokenize.
    // Trailing blanks are kept as well.
    if (entry->shape == Shape::WireText) {
        // The wire text is the rest of the line after the separating blanks, byte for byte.
        std::size_t start = end;
        while (start < line.size() && isBlank(line[start])) ++start;
        if (start >= line.size()) {
            error->message = "host: missing the message text";
            return std::nullopt;
        }
        cmd.text = line.substr(start);
        return cmd;
    }

    std::vector<Token> args;
    if (!tokenize(line, end, &args, &error->message)) {
        // tokenize does not know the command, so its reason is prefixed here, as in "shot:
        // unterminated quote".
        error->message = word + ": " + error->message;
        return std::nullopt;
    }
    if (!parseArguments(*entry, args, &cmd, &error->message)) return std::nullopt;
    return cmd;
}

std::vector<ScriptCommand> ScriptParser::parse(const std::string& text, ScriptError* error)
{
    std::vector<ScriptCommand> commands;
    std::size_t start = 0;
    int lineNumber = 0;
    // A final newline adds no extra line, because start then equals the size. Blank and comment
    // lines still count, which keeps the numbers equal to those in an editor.
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        ++lineNumber;
        std::optional<ScriptCommand> cmd = parseLine(text.substr(start, stop - start), lineNumber, error);
        if (cmd) {
            commands.push_back(std::move(*cmd));
        } else if (!error->message.empty()) {
            // The commands read so far are dropped, so a script is never returned in part.
            return {};
        }
        start = stop + 1;
    }
    // parseLine has left the last line's number in error; a successful parse reports 0 and no
    // message.
    error->line = 0;
    error->message.clear();
    return commands;
}

bool ScriptParser::readFile(const std::string& path, std::vector<ScriptCommand>* commands, std::string* message)
{
    // An unreadable file leaves *commands untouched, whereas a bad line empties it through the
    // assignment below.
    const std::optional<std::vector<uint8_t>> bytes = engine::FileSystem::readFile(path);
    if (!bytes) {
        *message = path + ": cannot read the script";
        return false;
    }
    ScriptError error;
    *commands = parse(std::string(bytes->begin(), bytes->end()), &error);
    if (!error.message.empty()) {
        *message = path + ":" + std::to_string(error.line) + ": " + error.message;
        return false;
    }
    return true;
}

} // namespace runner
