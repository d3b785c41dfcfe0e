// The asset table against the game's sources and against the generated asset pack: every
// path a scene names must be in the table, and every table entry must exist, at its size.
#include "AssetTable.h"
#include "AssetReferenceScanner.h"
#include "PhraseTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using assets::AssetKind;
using assets::AssetReferenceScanner;
using assets::AssetTable;
using assets::PhraseTable;
using assets::ScanResult;

// Two roots are in play: the table, the phrases and the scenes are read below the source
// directory, the finished pictures and sounds below the asset directory.
const std::string kSource = PB_SOURCE_DIR;
const std::string kAssetDir = PB_ASSET_DIR;

// EXPECT_TRUE is used since gtest's ASSERT macros need a function that returns void. A failed load
// is therefore reported but the caller carries on with whatever the table holds.
AssetTable loadTable()
{
    AssetTable table;
    EXPECT_TRUE(table.load(kSource + "/tools/make-assets/assets.tsv")) << table.error();
    return table;
}

// Gives one "file:line: path" entry for each reference the table lacks, in scan order. A missing
// path that is named twice is listed twice, and the fixture test compares these strings exactly.
std::vector<std::string> missingFromTable(const ScanResult& scan, const AssetTable& table)
{
    std::vector<std::string> missing;
    for (const auto& ref : scan.references) {
        if (!table.find(ref.path)) missing.push_back(ref.file + ":" + std::to_string(ref.line) + ": " + ref.path);
    }
    return missing;
}

// Returns at most count bytes: fewer when the file is shorter, and an empty string when it cannot
// be opened, since gcount() is then 0.
std::string readBytes(const std::string& file, size_t count)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(&bytes[0], std::streamsize(count));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

// Needs at + 3 to be inside b. Each char goes through uint8_t first because char may be signed: 00
// 00 03 C0 is 960, but a sign-extended C0 would become FFFFFFC0 and swamp the higher bytes.
uint32_t bigEndian(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

TEST(AssetTable, EveryPathTheGameNamesIsInTheTable)
{
    AssetTable table = loadTable();
    ScanResult scan = AssetReferenceScanner::scanTree(kSource + "/Classes");
    // A family without a usable range yields a problem and no references, so the loop below would
    // never notice it; problems have to fail the test by themselves.
    for (const auto& p : scan.problems) ADD_FAILURE() << p;
    for (const auto& m : missingFromTable(scan, table)) {
        ADD_FAILURE() << m << " is not in tools/make-assets/assets.tsv";
    }
}

// Shows that the check above can fail. A scanner that found nothing would let that test pass, so
// here known gaps must be reported and known paths found.
TEST(AssetTable, FixtureSceneNamingMissingPicturesIsCaught)
{
    AssetTable table = loadTable();
    ScanResult scan = AssetReferenceScanner::scanTree(kSource + "/tests/assets/fixtures/Classes");
    EXPECT_TRUE(scan.problems.empty());
    std::vector<std::string> expected = {"FixtureScene.cpp:3: Door/door-9.png", "FixtureScene.cpp:7: Door/7.png"};
    EXPECT_EQ(missingFromTable(scan, table), expected);
    // The family's frames 1..6 and the literals the table holds were all found.
    std::set<std::string> found;
    // The set folds repeated references together, so the count below is 1 for a path however often
    // the fixture names it.
    for (const auto& r : scan.references) found.insert(r.path);
    for (const char* p : {"Door/bg.png", "Door/1.png", "Door/6.png", "Sounds/select-2.mp3", "Sounds/Selection.mp3"}) {
        EXPECT_EQ(found.count(p), 1u) << p;
    }
}

// The paths are compared as a vector, so their order and any duplicates matter. Of the problems
// only the number is checked, not the wording.
struct ScanCase {
    const char* name;
    const char* source;
    std::vector<std::string> paths;
    size_t problems;
};

TEST(AssetReferenceScanner, FindsLiteralsAndFamiliesTheWayScenesWriteThem)
{
    // clang-format off
    const ScanCase cases[] = {
        {"plain literal", R"(f("MainMenu/sky.png");)", {"MainMenu/sky.png"}, 0},
        {"spaces kept", R"(p("Sounds/shopping scene/start.mp3");)",
         {"Sounds/shopping scene/start.mp3"}, 0},
        {"all four extensions", R"(a("x.png"); b("y.mp3"); c("z.wav"); d("w.m4a");)",
         {"x.png", "y.mp3", "z.wav", "w.m4a"}, 0},
        {"not an asset", R"(log("x...%f"); s("scaleY"); t("a.png.txt");)", {}, 0},
        {"line comment ignored", "// \"a.png\"\nf(\"b.png\");", {"b.png"}, 0},
        {"block comment ignored", "/* \"a.png\"\n \"c.png\" */ f(\"b.png\");", {"b.png"}, 0},
        {"escaped quote", R"(f("say \"a.png\" now"); g("b.png");)", {"b.png"}, 0},
        {"character literal", R"(c = '"'; f("b.png");)", {"b.png"}, 0},
        {"writable files skipped", R"(a("%spicture1.png"); b("picture1.png"); c("GalleryImageName.png");)",
         {}, 0},
        {"family on the line before", "// asset frames 2..4\nf(\"W/f_%d.png\");",
         {"W/f_2.png", "W/f_3.png", "W/f_4.png"}, 0},
        {"family on the same line", "f(\"Door/%d.png\"); // asset frames 1..2",
         {"Door/1.png", "Door/2.png"}, 0},
        {"family without its range", "f(\"Door/%d.png\");", {}, 1},
        {"family with two numbers", "// asset frames 1..2\nf(\"A/%d-%d.png\");", {}, 1},
        {"family with a reversed range", "// asset frames 5..1\nf(\"A/%d.png\");", {}, 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A new result for each case keeps the findings of one source out of the next.
        ScanResult result;
        AssetReferenceScanner::scanText(c.source, "t.cpp", result);
        std::vector<std::string> paths;
        for (const auto& r : result.references) paths.push_back(r.path);
        EXPECT_EQ(paths, c.paths) << c.name;
        EXPECT_EQ(result.problems.size(), c.problems) << c.name;
    }
}

// The accepted rows show the format: path, kind, width, height and recipe, parted by tabs. A
// picture needs a real size, while a sound carries "-" in both size columns. One bad line fails
// the whole parse, as in "listed twice", where the first line alone would be valid.
TEST(AssetTable, ParserRejectsMalformedLines)
{
    const struct {
        const char* name;
        const char* text;
        bool ok;
    } cases[] = {
        {"picture", "a/b.png\tpicture\t10\t20\tstar\n", true},
        {"sound", "s.mp3\teffect\t-\t-\tsynth 0.1 sine 440\n", true},
        {"comments and blank lines", "# note\n\na.png\tpicture\t1\t1\tstar\n", true},
        {"too few fields", "a.png\tpicture\t10\t20\n", false},
        {"unknown kind", "a.png\tmovie\t10\t20\tstar\n", false},
        {"picture without size", "a.png\tpicture\t-\t-\tstar\n", false},
        {"zero size", "a.png\tpicture\t0\t20\tstar\n", false},
        {"sound with size", "s.mp3\tspeech\t1\t1\tsay\n", false},
        {"absolute path", "/etc/a.png\tpicture\t1\t1\tstar\n", false},
        {"climbing path", "../a.png\tpicture\t1\t1\tstar\n", false},
        {"inner climb", "a/../../b.png\tpicture\t1\t1\tstar\n", false},
        {"empty recipe", "a.png\tpicture\t1\t1\t\n", false},
        {"listed twice", "a.png\tpicture\t1\t1\tstar\na.png\tpicture\t2\t2\tstar\n", false},
    };
    for (const auto& c : cases) {
        // Each row gets its own table, because many rows reuse a.png and must not be refused as
        // duplicates of an earlier row.
        AssetTable table;
        EXPECT_EQ(table.parse(c.text), c.ok) << c.name << ": " << table.error();
    }
}

// A row is path, words and, if wanted, a lead-in, parted by tabs; a missing lead-in reads as 0.
// The cases fix that 1.3 is accepted and that -1 and 6 are refused, but do not probe the exact
// upper limit.
TEST(PhraseTable, ReadsWordsAndAnOptionalLeadIn)
{
    const struct {
        const char* name;
        const char* text;
        bool ok;
        double leadIn; // of "s.mp3", when ok
    } cases[] = {
        {"words", "s.mp3\tTap the car!\n", true, 0},
        {"words and a lead-in", "s.mp3\tIn the cart!\t1.3\n", true, 1.3},
        {"no words", "s.mp3\t\n", false, 0},
        {"lead-in not a number", "s.mp3\tHi!\tsoon\n", false, 0},
        {"negative lead-in", "s.mp3\tHi!\t-1\n", false, 0},
        {"lead-in over five seconds", "s.mp3\tHi!\t6\n", false, 0},
        {"a fourth column", "s.mp3\tHi!\t1\tmore\n", false, 0},
        {"given twice", "s.mp3\tHi!\ns.mp3\tHo!\n", false, 0},
    };
    for (const auto& c : cases) {
        PhraseTable phrases;
        // The assertion ends the test at the first wrong verdict, so leadIn() below is only asked
        // after a parse that succeeded as expected.
        ASSERT_EQ(phrases.parse(c.text), c.ok) << c.name << ": " << phrases.error();
        if (c.ok) {
            EXPECT_DOUBLE_EQ(phrases.leadIn("s.mp3"), c.leadIn) << c.name;
        }
    }
}

// Checks both directions: a spoken prompt without words, and words whose path is not in the table
// or is listed there as another kind.
TEST(AssetTable, EverySpokenPromptHasWordsAndEveryPhraseASound)
{
    AssetTable table = loadTable();
    PhraseTable phrases;
    ASSERT_TRUE(phrases.load(kSource + "/tools/make-assets/phrases.tsv")) << phrases.error();
    for (const auto& e : table.entries()) {
        if (e.kind == AssetKind::Speech) {
            EXPECT_FALSE(phrases.find(e.path).empty()) << e.path;
        }
    }
    for (const auto& [path, words] : phrases.phrases()) {
        const auto* e = table.find(path);
        // find() gives a null pointer for a path the table lacks, so e is tested before its kind
        // is read.
        EXPECT_TRUE(e && e->kind == AssetKind::Speech) << path << " is not a spoken prompt";
    }
}

TEST(AssetPack, EveryEntryExistsWithItsSizeAndFormat)
{
    AssetTable table = loadTable();
    // With an empty table the loop would run zero times and the test would pass without opening a
    // file.
    ASSERT_FALSE(table.entries().empty());
    for (const auto& e : table.entries()) {
        std::string file = kAssetDir + "/" + e.path;
        // 32 bytes are enough for every check below; the furthest field read is the picture
        // height, in bytes 20 to 23.
        std::string head = readBytes(file, 32);
        if (head.empty()) {
            ADD_FAILURE() << file << " is missing or empty";
            // Going on to the next entry lets one run report all the absent files, and keeps the
            // checks below from indexing an empty string.
            continue;
        }
        if (e.kind == AssetKind::Picture) {
            // The offsets follow the PNG layout: 8 bytes of signature, 4 of chunk length, 4 of
            // chunk type, then width at 16 and height at 20, which makes 24. bigEndian() does not
            // check bounds, so a shorter file has to end the test here.
            ASSERT_GE(head.size(), 24u) << file;
            EXPECT_EQ(head.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << file;
            EXPECT_EQ(head.substr(12, 4), "IHDR") << file;
            EXPECT_EQ(bigEndian(head, 16), uint32_t(e.width)) << file;
            EXPECT_EQ(bigEndian(head, 20), uint32_t(e.height)) << file;
        } else if (e.path.size() > 4 && e.path.compare(e.path.size() - 4, 4, ".wav") == 0) {
            EXPECT_EQ(head.substr(0, 4), "RIFF") << file;
            EXPECT_EQ(head.substr(8, 4), "WAVE") << file;
        } else {
            // ".mp3" and ".m4a" both hold MP3 data: an ID3 tag or an MPEG frame header.
            bool id3 = head.compare(0, 3, "ID3") == 0;
            // An MPEG frame starts with eleven set bits: the whole first byte and the top three of
            // the second. FF FB passes, since FB & E0 is E0; the low five bits vary with version
            // and layer and are masked out.
            bool frame = uint8_t(head[0]) == 0xff && (uint8_t(head[1]) & 0xe0) == 0xe0;
            EXPECT_TRUE(id3 || frame) << file << " holds no MP3 data";
        }
    }
}

} // namespace
