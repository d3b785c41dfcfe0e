// The whole game played by hand on a damaged copy of the asset folder: pictures and sounds
// missing, cut short or replaced by noise. The game draws stand-ins, skips the sounds, and the
// playthrough still reaches its end.
#include "e2e/RunnerProcess.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Damage { Keep, Remove, CutShort, Noise, EmptyFile, Folder, HugeHeader };

struct DamageCase {
    // A plain function pointer is enough because the lambdas below capture nothing; picture is
    // true for .png files and false for every other file.
    const char* label;
    // What happens to the n-th file (sorted by path) of a picture or a sound.
    Damage (*pick)(std::size_t n, bool picture);
};

const DamageCase kCases[] = {
    {"MixedDamage",
     [](std::size_t n, bool) {
         // The first match wins, so the order sets the mix: file 31 fits both this line and the
         // next and is removed, and file 11 is cut short before the noise line is reached. File 0
         // gets noise, file 4 the huge header. Pictures and sounds are treated alike.
         if (n % 7 == 3) return Damage::Remove;
         if (n % 5 == 1) return Damage::CutShort;
         if (n % 11 == 0) return Damage::Noise;
         if (n % 13 == 6) return Damage::EmptyFile;
         if (n % 17 == 9) return Damage::Folder;
         if (n % 19 == 4) return Damage::HugeHeader;
         return Damage::Keep;
     }},
    {"NoSoundsAtAll", [](std::size_t, bool picture) { return picture ? Damage::Keep : Damage::Remove; }},
    {"EveryPictureCutShort", [](std::size_t, bool picture) { return picture ? Damage::CutShort : Damage::Keep; }},
};

void damage(const fs::path& file, Damage how, std::mt19937& random)
{
    switch (how) {
    case Damage::Keep:
        return;
    case Damage::Remove:
        fs::remove(file);
        return;
    case Damage::CutShort:
        // The minimum keeps a file shorter than 60 bytes as it is; resize_file would otherwise
        // lengthen it with zeros.
        fs::resize_file(file, std::min<std::uintmax_t>(fs::file_size(file), 60));
        return;
    case Damage::Noise: {
        // The noise is as long as the file was, so only the content is wrong, not the size.
        std::string noise(static_cast<std::size_t>(fs::file_size(file)), '\0');
        for (char& c : noise) c = static_cast<char>(random());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << noise;
        return;
    }
    case Damage::EmptyFile:
        fs::resize_file(file, 0);
        return;
    // The path still exists, but as a directory it cannot be read as a file.
    case Damage::Folder:
        fs::remove(file);
        fs::create_directory(file);
        return;
    case Damage::HugeHeader: {
        // The file's first bytes with the picture's size changed to 16384 x 16384, and then
        // nothing more: a copy that broke off after its header.
        std::string head(33, '\0');
        // 33 bytes are the PNG signature (8) and the whole IHDR chunk: length (4), type (4), data
        // (13) and checksum (4). A shorter file leaves zeros in the rest of head.
        std::ifstream(file, std::ios::binary).read(head.data(), 33);
        // The length is given because the text holds zero bytes, at which a plain C string would
        // end. Each half is 0x00004000, big-endian 16384.
        const std::string huge("\x00\x00\x40\x00\x00\x00\x40\x00", 8);
        head.replace(16, 8, huge);
        // Width and height sit at bytes 16 to 23. The checksum covers type and data, bytes 12 to
        // 28, and is made anew so that the header passes as intact and its size is what gets
        // judged.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(head.data() + 12), 17);
        // Most significant byte first: i = 0 shifts by 24 and fills byte 29.
        for (int i = 0; i < 4; ++i) head[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
        std::ofstream(file, std::ios::binary | std::ios::trunc) << head;
        return;
    }
    }
}

// Test names and failure lines show the case's label.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

class DamagedAssets : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "pebblebrook-assets-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in pattern, so root is taken from it only
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::copy(PB_ASSET_DIR, root / "assets", fs::copy_options::recursive);
        fs::create_directory(root / "writable");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root;
};

TEST_P(DamagedAssets, TheWholeGameStillPlaysThrough)
{
    // Collected in full before any damage, since removing files and creating folders during the
    // walk would disturb it.
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "assets")) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives each file the same n, and with the fixed seed
    // the same damage, on every run over the same assets.
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 100u);
    std::mt19937 random(7);
    int damaged = 0;
    bool hugeHeaders = false;
    for (std::size_t n = 0; n < files.size(); ++n) {
        const bool picture = files[n].extension() == ".png";
        const Damage how = GetParam().pick(n, picture);
        damage(files[n], how, random);
        damaged += how != Damage::Keep;
        hugeHeaders = hugeHeaders || how == Damage::HugeHeader;
    }
    // Guards against a case that hardly damages anything and would pass for that reason.
    ASSERT_GT(damaged, 10);

    const std::string err = (root / "stderr.txt").string();
    const int status =
        runner_process::run({"--assets", (root / "assets").string(), "--writable", (root / "writable").string() + "/",
                             "--no-draw", "--shots", (root / "shots").string(), "--script",
                             PB_SOURCE_DIR "/scripts/play/game-hand.txt", "--trace", (root / "trace.jsonl").string()},
                            err);
    EXPECT_EQ(status, 0) << damaged << " files damaged\n" << runner_process::tail(runner_process::readAll(err));
    // The message shows that the game really opened a picture with the false size. Only the mixed
    // case produces such headers, so the others skip the check.
    if (hugeHeaders) {
        EXPECT_NE(runner_process::readAll(err).find("picture size beyond what its data can hold"), std::string::npos)
            << "no picture with a damaged size was met";
    }
    // A zero exit status does not show how far the play went; the message sent to the host does.
    const auto sent = runner_process::hostOut((root / "trace.jsonl").string());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "savePhoto"), sent.end()) << "the photo was saved and sent";
    std::printf("%s: %d of %zu asset files damaged, the game played through\n", GetParam().label, damaged,
                files.size());
}

INSTANTIATE_TEST_SUITE_P(Folders, DamagedAssets, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace
