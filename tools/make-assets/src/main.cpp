// make-assets: draws every picture and makes every sound of the asset table.
//   make-assets --table assets.tsv --phrases phrases.tsv --out DIR
//               [--contact-sheet FILE.png] [--jobs N] [--force]
//   make-assets --check-speech --table assets.tsv --phrases phrases.tsv --out DIR [--jobs N]
//       plays every spoken prompt in DIR, as shipped, to a speech recogniser and reports the
//       word error rate; fails only when the check itself cannot run.
#include "AssetGenerator.h"
#include "SpeechCheck.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    std::string tableFile, phraseFile;
    assets::GeneratorOptions options;
    bool checkSpeech = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--table" && hasValue)
            tableFile = argv[++i];
        else if (a == "--phrases" && hasValue)
            phraseFile = argv[++i];
        else if (a == "--out" && hasValue)
            options.outDir = argv[++i];
        else if (a == "--contact-sheet" && hasValue)
            options.contactSheet = argv[++i];
        else if (a == "--jobs" && hasValue)
            options.jobs = std::atoi(argv[++i]);
        else if (a == "--force")
            options.force = true;
        else if (a == "--check-speech")
            checkSpeech = true;
        else {
            std::fprintf(stderr, "make-assets: unknown or incomplete option '%s'\n", a.c_str());
            return 2;
        }
    }
    if (tableFile.empty() || phraseFile.empty() || options.outDir.empty()) {
        std::fprintf(stderr, "usage: make-assets --table FILE --phrases FILE --out DIR "
                             "[--contact-sheet FILE] [--jobs N] [--force]\n"
                             "       make-assets --check-speech --table FILE --phrases FILE --out DIR [--jobs N]\n");
        return 2;
    }
    assets::AssetTable table;
    assets::PhraseTable phrases;
    if (!table.load(tableFile)) {
        std::fprintf(stderr, "make-assets: %s\n", table.error().c_str());
        return 1;
    }
    if (!phrases.load(phraseFile)) {
        std::fprintf(stderr, "make-assets: %s\n", phrases.error().c_str());
        return 1;
    }
    if (checkSpeech) {
        assets::SpeechCheck check(table, phrases);
        bool ran = check.run(options.outDir, options.outDir + "/.speech-check", options.jobs);
        if (ran) check.report(stdout);
        return ran ? 0 : 1;
    }
    assets::AssetGenerator generator(table, phrases);
    bool ok = generator.run(options);
    std::printf("make-assets: %zu assets, %d made, %d unchanged%s\n", table.entries().size(), generator.made(),
                generator.reused(), ok ? "" : ", some FAILED");
    // Frees cairo's font caches, so that leak checkers see only real leaks.
    cairo_debug_reset_static_data();
    FcFini();
    return ok ? 0 : 1;
}
