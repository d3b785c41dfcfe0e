// Plays a script of scripts/play/ on the built runner and reads back what it left: the trace,
// one JSON object a line, the nodes of its scene dumps and the pictures of its shots folder.
#pragma once

#include "RunnerProcess.h"

#include <jansson.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace trace_reader {

struct PlayOptions {
    bool writable = false; // the play folder is also the game's writable directory
    bool shots = true;     // pictures go to the play folder's "shots"
    int banner = -1;       // the host reports a banner this high (--banner); none when negative
    bool autoHost = false; // the host answers like the desktop's (--auto-host)
};
// The banner of the tests of the banner room, 100 points high.
constexpr int kTestBanner = 100;
inline constexpr PlayOptions withBanner(PlayOptions o)
{
    o.banner = kTestBanner;
    return o;
}
inline constexpr PlayOptions kWritable{true, true};
inline constexpr PlayOptions kWritableWithoutShots{true, false};

struct ScriptRun {
    int status = -1;    // the runner's exit status, -1 when it did not exit normally
    std::string trace;  // the trace file's path
    std::string errors; // what the runner wrote to its standard error
};

// Runs scripts/play/<script> without drawing frames (shots are still drawn), the trace and the
// runner's standard error in dir (a folder path ending in '/'). The host answers only the
// script's host lines unless the options ask for a banner or the desktop's answers.
inline ScriptRun playScript(const std::string& script, const std::string& dir, PlayOptions options = {})
{
    ScriptRun run;
    run.trace = dir + "trace.jsonl";
    std::vector<std::string> args{"--script", std::string(PB_SOURCE_DIR) + "/scripts/play/" + script,
                                  "--trace",  run.trace,
                                  "--assets", PB_ASSET_DIR,
                                  "--no-draw"};
    if (options.writable) args.insert(args.end(), {"--writable", dir});
    if (options.shots) args.insert(args.end(), {"--shots", dir + "shots"});
    if (options.banner >= 0) args.insert(args.end(), {"--banner", std::to_string(options.banner)});
    if (options.autoHost) args.push_back("--auto-host");
    run.status = runner_process::run(args, dir + "stderr.txt");
    run.errors = runner_process::readAll(dir + "stderr.txt");
    return run;
}

// Calls visit(event, ev) for every line of the trace that holds JSON, ev being its "ev" field;
// a line that is not JSON is passed over. The event is only valid during the call.
template <class Visit>
void forEachEvent(const std::string& tracePath, Visit visit)
{
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        json_error_t err;
        json_t* o = json_loads(line.c_str(), 0, &err);
        if (!o) continue;
        visit(static_cast<const json_t*>(o), runner_process::str(o, "ev"));
        json_decref(o);
    }
}

// One node of a scene dump.
struct DumpedNode {
    bool visible = false;
    double x = 0, y = 0, w = 0, h = 0; // its box, window points
    double cx = 0, cy = 0;             // the centre of the box
    double rotation = 0, scaleX = 0, scaleY = 0;
    int z = 0;
    std::string texture;
    long long actions = 0;
};

inline double number(const json_t* o, const char* key) { return json_number_value(json_object_get(o, key)); }

// The nodes of a "dump" event by name.
inline std::map<std::string, DumpedNode> dumpedNodes(const json_t* dump)
{
    std::map<std::string, DumpedNode> nodes;
    size_t i;
    json_t* n;
    json_array_foreach(json_object_get(dump, "nodes"), i, n)
    {
        DumpedNode d;
        d.visible = json_is_true(json_object_get(n, "visible"));
        d.x = number(n, "x");
        d.y = number(n, "y");
        d.w = number(n, "w");
        d.h = number(n, "h");
        d.cx = d.x + d.w / 2;
        d.cy = d.y + d.h / 2;
        d.rotation = number(n, "rotation");
        d.scaleX = number(n, "scaleX");
        d.scaleY = number(n, "scaleY");
        d.z = static_cast<int>(json_integer_value(json_object_get(n, "z")));
        d.texture = runner_process::str(n, "texture");
        d.actions = json_integer_value(json_object_get(n, "actions"));
        nodes[runner_process::str(n, "name")] = d;
    }
    return nodes;
}

// The PNG files in a folder; 0 when there is no such folder.
inline int countPictures(const std::string& folder)
{
    int pictures = 0;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0) ++pictures;
        }
        ::closedir(d);
    }
    return pictures;
}

// Whether want appears in got in order, other items allowed between.
inline bool inOrder(const std::vector<std::string>& got, const std::vector<std::string>& want)
{
    std::size_t k = 0;
    for (const std::string& g : got) {
        if (k < want.size() && g == want[k]) ++k;
    }
    return k == want.size();
}

// The items one a line, for failure messages.
inline std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v) s += "\n  " + x;
    return s;
}

inline std::size_t count(const std::vector<std::string>& v, const std::string& x)
{
    return static_cast<std::size_t>(std::count(v.begin(), v.end(), x));
}

// A test name made of a script's file name: "drive-home.txt" gives "drive_home".
inline std::string testNameOf(std::string script)
{
    script = script.substr(0, script.find('.'));
    std::replace(script.begin(), script.end(), '-', '_');
    return script;
}

} // namespace trace_reader
