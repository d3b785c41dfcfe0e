// Each playthrough script played by the real runner, as a user would start it: it must end
// with status 0, and its trace must show the scenes in order, the key sounds and the host
// messages. Every trace line must be one JSON object of a known kind, in time order.
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Playthrough {
    const char* script; // in scripts/play/
    std::vector<std::string> scenes;  // every "scene" event, in order
    std::vector<std::string> sounds;  // "op path", in order among the sounds (others may come between)
    std::vector<std::string> hostOut; // message names, in order among the outgoing messages
    std::vector<std::string> hostIn;  // callback names, in order among the incoming messages
    std::vector<std::string> settings; // "key=value" set at some point
    int shots;                          // pictures written
};

const char* kWelcome = "effect Sounds/main-page/welcome.mp3";
const char* kMusic = "music Sounds/bg.mp3";

const Playthrough kPlaythroughs[] = {
    {"menu.txt",
     {"MainMenu"},
     {kMusic, kWelcome},
     {"loadAdMobBanner", "loadMoreApp"},
     {"returnFromBanner"},
     {"firstLaunchDone=true", "adData=100", "scaleY=true"},
     3},
    {"game-hand.txt",
     {"MainMenu", "GamePlaySceneHomeToMall"},
     {kMusic, kWelcome, "effect Sounds/Selection.mp3", "effect Sounds/select-2.mp3"},
     {"loadAdMobBanner"},
     {"returnFromBanner"},
     {"adData=100", "scaleY=true"},
     2},
    {"game-machine.txt",
     {"MainMenu", "GamePlaySceneHomeToMall"},
     {kMusic, kWelcome, "effect Sounds/Selection.mp3", "effect Sounds/select-2.mp3"},
     {"loadAdMobBanner"},
     {"returnFromBanner"},
     {"adData=100", "scaleY=true"},
     2},
};

const std::set<std::string> kEventKinds = {"scene", "sound",   "host-out",   "host-in", "setting",
                                           "log",   "file",    "messagebox", "dump"};

// Runs the runner with args; stderr goes to errPath. The exit status, or -1.
int runRunner(const std::vector<std::string>& args, const std::string& errPath)
{
    std::vector<char*> argv;
    std::string bin = PB_HEADLESS_BIN;
    argv.push_back(bin.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string str(const json_t* o, const char* key)
{
    const json_t* v = json_object_get(o, key);
    return json_is_string(v) ? std::string(json_string_value(v)) : std::string();
}

std::string valueText(const json_t* v)
{
    if (json_is_true(v)) return "true";
    if (json_is_false(v)) return "false";
    if (json_is_integer(v)) return std::to_string(json_integer_value(v));
    return json_is_string(v) ? json_string_value(v) : "?";
}

std::string messageName(const std::string& wire)
{
    json_error_t err;
    json_t* root = json_loads(wire.c_str(), 0, &err);
    const std::string name = root ? str(root, "calling_method_name") : std::string();
    json_decref(root);
    return name;
}

// Whether want appears in got in order, other items allowed between.
bool inOrder(const std::vector<std::string>& got, const std::vector<std::string>& want)
{
    std::size_t k = 0;
    for (const std::string& g : got) {
        if (k < want.size() && g == want[k]) ++k;
    }
    return k == want.size();
}

std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v) s += "\n  " + x;
    return s;
}

class PlaythroughScript : public ::testing::TestWithParam<Playthrough> {};

TEST_P(PlaythroughScript, PlaysToTheEndWithTheExpectedTrace)
{
    const Playthrough& p = GetParam();
    headless::TemporaryDirectory dir("pb-play-");
    const std::string trace = dir.path() + "trace.jsonl";
    const int status = runRunner({"--script", std::string(PB_SOURCE_DIR) + "/scripts/play/" + p.script, "--trace",
                                  trace, "--shots", dir.path() + "shots", "--assets", PB_ASSET_DIR},
                                 dir.path() + "stderr.txt");
    const std::string err = readAll(dir.path() + "stderr.txt");
    ASSERT_EQ(status, 0) << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);

    std::vector<std::string> scenes, sounds, hostOut, hostIn, settings;
    std::ifstream in(trace);
    double last = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        json_error_t jerr;
        json_t* o = json_loads(line.c_str(), 0, &jerr);
        ASSERT_TRUE(json_is_object(o)) << "line " << lineNumber << ": " << line;
        const json_t* t = json_object_get(o, "t");
        ASSERT_TRUE(json_is_number(t)) << line;
        EXPECT_GE(json_number_value(t), last) << "line " << lineNumber;
        last = json_number_value(t);
        const std::string ev = str(o, "ev");
        EXPECT_EQ(kEventKinds.count(ev), 1u) << line;
        if (ev == "scene") scenes.push_back(str(o, "name"));
        if (ev == "sound") sounds.push_back(str(o, "op") + " " + str(o, "path"));
        if (ev == "host-out") hostOut.push_back(messageName(str(o, "text")));
        if (ev == "host-in") hostIn.push_back(messageName(str(o, "text")));
        if (ev == "setting") settings.push_back(str(o, "key") + "=" + valueText(json_object_get(o, "value")));
        json_decref(o);
    }
    EXPECT_GT(lineNumber, 0);
    EXPECT_EQ(scenes, p.scenes);
    EXPECT_TRUE(inOrder(sounds, p.sounds)) << "sounds:" << joined(sounds);
    EXPECT_TRUE(inOrder(hostOut, p.hostOut)) << "host-out:" << joined(hostOut);
    EXPECT_TRUE(inOrder(hostIn, p.hostIn)) << "host-in:" << joined(hostIn);
    for (const std::string& s : p.settings) {
        EXPECT_NE(std::find(settings.begin(), settings.end(), s), settings.end()) << s << " in" << joined(settings);
    }
    int shots = 0;
    const std::string listing = dir.path() + "shots";
    if (DIR* d = ::opendir(listing.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0) ++shots;
        }
        ::closedir(d);
    }
    EXPECT_EQ(shots, p.shots);
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlaythroughScript, ::testing::ValuesIn(kPlaythroughs), [](const auto& info) {
    std::string n = info.param.script;
    n = n.substr(0, n.find('.'));
    for (char& c : n) {
        if (c == '-') c = '_';
    }
    return n;
});

} // namespace
