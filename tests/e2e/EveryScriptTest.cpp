// Every playthrough script of scripts/play/, whoever wrote it, plays to its end: no script
// error, no failed scene check, and a trace of one known event a line in time order. Frames
// are not drawn (the shots still are), so this stays quick; the scripts' own tests look at
// what they show and sound.
#include "RunnerProcess.h"
#include "TraceReader.h"
#include "runner/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> playthroughScripts()
{
    std::vector<std::string> names;
    const std::string dir = std::string(PB_SOURCE_DIR) + "/scripts/play";
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0) names.push_back(n);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

const std::set<std::string> kEventKinds = {"scene", "sound", "host-out",   "host-in", "setting",
                                           "log",   "file",  "messagebox", "dump"};

class EveryScript : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScript, PlaysToItsEndWithAWellFormedTrace)
{
    runner::TemporaryDirectory dir("pb-every-");
    const trace_reader::ScriptRun run = trace_reader::playScript(GetParam(), dir.path());
    ASSERT_EQ(run.status, 0) << runner_process::tail(run.errors);

    std::ifstream in(run.trace);
    double last = 0;
    int lineNumber = 0, scenes = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        json_error_t err;
        json_t* o = json_loads(line.c_str(), 0, &err);
        ASSERT_TRUE(json_is_object(o)) << "line " << lineNumber << ": " << line;
        const json_t* t = json_object_get(o, "t");
        EXPECT_TRUE(json_is_number(t)) << line;
        EXPECT_GE(json_number_value(t), last) << "line " << lineNumber;
        last = json_number_value(t);
        const std::string ev = runner_process::str(o, "ev");
        EXPECT_EQ(kEventKinds.count(ev), 1u) << line;
        if (ev == "scene") ++scenes;
        json_decref(o);
    }
    EXPECT_GE(scenes, 1) << "no scene ever ran";
}

INSTANTIATE_TEST_SUITE_P(Scripts, EveryScript, ::testing::ValuesIn(playthroughScripts()), [](const auto& info) {
    std::string n = info.param.substr(0, info.param.size() - 4);
    for (char& c : n) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return n;
});

} // namespace
