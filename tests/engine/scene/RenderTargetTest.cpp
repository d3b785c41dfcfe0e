/*
 * Draws chosen nodes into an off-screen picture, saves it as PNG and compares the decoded file
 * with the pixels in memory. Drawing goes between begin() or beginWithClear() and end(): the first
 * keeps earlier pixels, the second replaces them. The fixture points the process-wide writable
 * path at a temporary folder, which is where saveToFile() puts its names. The remaining tests
 * cover failed saves and the reuse of encoded data, which has to end once the pixels change.
 */
#include "scene/RenderTarget.h"
#include "base/AutoreleasePool.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A picture with every pixel different: red across, green up, half transparent on the right.
Texture* gradientTexture(int w, int h)
{
    // Both sides must be at least 2, as the colour steps divide by w - 1 and h - 1. With w = 8,
    // red runs from 0 at x = 0 through 36 at x = 1 to 255 at x = 7, and columns 4 to 7 get alpha
    // 128.
    Frame f(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The colour goes through clear() on a one-pixel frame and its four bytes are copied
            // over, so the pixel is stored just as the frame itself would store it.
            Frame one(1, 1);
            one.clear({static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)), 90,
                       static_cast<uint8_t>(x < w / 2 ? 255 : 128)});
            std::copy(one.data(), one.data() + 4, f.row(y) + x * 4);
        }
    }
    return Texture::createWithFrame(std::move(f), "gradient");
}

class RenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep test processes running at the same time out of
        // each other's folders. Leftovers under the same name are removed first, because one test
        // counts the files.
        dir_ =
            std::filesystem::temp_directory_path() / ("pb-render-target-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        previousWritable_ = FileSystem::instance().writablePath();
        FileSystem::instance().setWritablePath(dir_.string());
    }
    void TearDown() override
    {
        FileSystem::instance().setWritablePath(previousWritable_);
        // The sink set by the failed-save test refers to a local vector of that test, so it must
        // not stay installed after the test ends.
        setLogSink({});
        std::filesystem::remove_all(dir_);
        AutoreleasePool::instance().drain();
    }

    std::filesystem::path dir_;
    std::string previousWritable_;
};

} // namespace

TEST_F(RenderTargetTest, DrawsChosenNodesWithTheirTransformsAndSavesWhatItDrew)
{
    // A parent moved and scaled, its sprite child placed in it; a second sprite elsewhere.
    Node* parent = Node::create();
    parent->setPosition(10.f, 4.f);
    parent->setScale(2.f);
    Sprite* inner = Sprite::createWithTexture(gradientTexture(8, 6));
    inner->setPosition(6.f, 5.f); // centre at (10 + 12, 4 + 10) in the window
    parent->addChild(inner);
    Sprite* other = Sprite::createWithTexture(gradientTexture(8, 6));
    other->setPosition(5.f, 30.f);
    Sprite* notChosen = Sprite::createWithTexture(gradientTexture(8, 6));
    notChosen->setPosition(30.f, 30.f);

    RenderTarget* target = RenderTarget::create(40, 36);
    target->setPosition(20.f, 18.f);
    target->beginWithClear({0.f, 0.f, 0.f, 0.f});
    // The parent itself is not visited, yet its move and scale must still apply to the child.
    target->visitNode(inner);
    target->visitNode(other);
    target->end();

    // The child covers x 14 to 30 and rows 16 to 28, so (15, 17) is just inside its corner and
    // (13, 22) just outside its left edge. The other sprite covers x 1 to 9 and rows 3 to 9.
    const Frame& f = target->frame();
    // The child shows 16 x 12 px around (22, 14): frame rows count from the top (36 - 14 = 22).
    EXPECT_GT(f.pixel(22, 22).a, 0);
    EXPECT_GT(f.pixel(15, 17).a, 0);
    EXPECT_EQ(f.pixel(13, 22).a, 0);
    EXPECT_GT(f.pixel(5, 6).a, 0);   // other at (5, 30)
    EXPECT_EQ(f.pixel(30, 6).a, 0);  // the node that was not chosen is not in the picture
    EXPECT_EQ(f.pixel(35, 35).a, 0); // cleared to transparent

    // Round trip through the file: ".png" and ".jpg" names both hold PNG data.
    for (const char* name : {"picture1.png", "GalleryImageName.png", "photo.jpg"}) {
        // JPEG is asked for each time, and the checks below still expect PNG data, whatever the
        // extension.
        ASSERT_TRUE(target->saveToFile(name, RenderTarget::Format::Jpeg)) << name;
        const auto bytes = FileSystem::readFile((dir_ / name).string());
        ASSERT_TRUE(bytes && bytes->size() > 8) << name;
        // The first byte of the PNG signature is not a letter; the three after it spell the
        // format's name.
        EXPECT_EQ(std::string(bytes->begin() + 1, bytes->begin() + 4), "PNG") << name;
        const auto back = Image::decodePng(bytes->data(), bytes->size());
        ASSERT_TRUE(back) << name;
        ASSERT_EQ(back->width(), 40);
        ASSERT_EQ(back->height(), 36);
        // Keeps the largest channel difference over the 1440 pixels, so a bad picture gives one
        // failure per name. One level of rounding is allowed.
        int worst = 0;
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 40; ++x) {
                const Color4B a = f.pixel(x, y), b = back->pixel(x, y);
                worst = std::max(
                    {worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            }
        }
        EXPECT_LE(worst, 1) << name;
    }
    // No temporary file is left beside the pictures.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) files += entry.is_regular_file();
    EXPECT_EQ(files, 3);
}

TEST_F(RenderTargetTest, BeginKeepsThePixelsAndANewTargetIsTransparent)
{
    Sprite* s = Sprite::createWithTexture(gradientTexture(8, 6));
    // Centred at (4, 3), the 8 x 6 sprite covers the target exactly, so x = 2 falls in its opaque
    // half and x = 6 in its translucent one.
    s->setPosition(4.f, 3.f);
    RenderTarget* target = RenderTarget::create(8, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) EXPECT_EQ(target->frame().pixel(x, y), (Color4B{})) << x << "," << y;
    }
    target->begin();
    target->visitNode(s);
    target->end();
    const Color4B first = target->frame().pixel(2, 2);
    const uint8_t translucent = target->frame().pixel(6, 2).a;
    EXPECT_NEAR(translucent, 128, 1);
    target->begin(); // drawing the same translucent sprite again thickens it
    target->visitNode(s);
    target->end();
    EXPECT_EQ(target->frame().pixel(2, 2), first); // the opaque half stays as it was
    // The second layer adds its alpha to what still showed through: 128 + 128 * 127 / 255 = 191 in
    // whole numbers. Had begin() cleared the picture, this would be 128 again.
    EXPECT_NEAR(target->frame().pixel(6, 2).a, 128 + 128 * 127 / 255, 1);

    target->beginWithClear({1.f, 0.f, 0.f, 1.f});
    target->end();
    EXPECT_EQ(target->frame().pixel(7, 5), (Color4B{255, 0, 0, 255}));
}

TEST_F(RenderTargetTest, AFailedSaveIsLoggedAndReported)
{
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    RenderTarget* target = RenderTarget::create(4, 4);
    // This good save leaves the file that the failed save under the same name must not touch.
    ASSERT_TRUE(target->saveToFile("picture1.png"));
    const auto before = FileSystem::readFile((dir_ / "picture1.png").string());

    EXPECT_FALSE(target->saveToPath((dir_ / "missing-folder" / "picture1.png").string()));
    bool logged = false;
    // rfind with position 0 tests just the start of the line, so this asks whether a line begins
    // with the prefix.
    for (const auto& l : lines) logged = logged || l.rfind("png:", 0) == 0;
    EXPECT_TRUE(logged);
    // An empty picture cannot be encoded: reported, and the earlier file stays as it was.
    RenderTarget* empty = RenderTarget::create(0, 0);
    EXPECT_FALSE(empty->saveToFile("picture1.png"));
    EXPECT_EQ(FileSystem::readFile((dir_ / "picture1.png").string()), before);
}

// A picture saved under several names is encoded once, so every way of changing its pixels
// must make the next save encode it again.
TEST_F(RenderTargetTest, EveryChangeOfThePictureIsInTheNextSave)
{
    struct Change {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*apply)(RenderTarget*, Node*);
    };
    // clang-format off
    const Change changes[] = {
        {"drawn again", [](RenderTarget* t, Node* s) { t->begin(); t->visitNode(s); t->end(); }},
        {"drawn in its own place", [](RenderTarget* t, Node* s) { t->begin(); t->visitNodeInOwnPlace(s); t->end(); }},
        {"cleared", [](RenderTarget* t, Node*) { t->beginWithClear({0.f, 0.f, 1.f, 1.f}); t->end(); }},
        {"written through frame()", [](RenderTarget* t, Node*) { t->frame().row(0)[3] = 77; }},
    };
    // clang-format on
    for (const Change& change : changes) {
        Sprite* s = Sprite::createWithTexture(gradientTexture(8, 6));
        s->setPosition(4.f, 3.f);
        RenderTarget* target = RenderTarget::create(8, 6);
        // Saving under two names before the change puts the encoded picture in place for reuse;
        // the equal bytes below show that both files hold the same picture.
        ASSERT_TRUE(target->saveToFile("picture1.png"));
        ASSERT_TRUE(target->saveToFile("GalleryImageName.png"));
        const auto first = FileSystem::readFile((dir_ / "picture1.png").string());
        EXPECT_EQ(FileSystem::readFile((dir_ / "GalleryImageName.png").string()), first) << change.name;

        // The last row changes one byte through frame() with no begin() or end(), so noticing
        // drawing calls alone would not be enough.
        change.apply(target, s);
        ASSERT_TRUE(target->saveToFile("picture1.png"));
        const auto second = FileSystem::readFile((dir_ / "picture1.png").string());
        ASSERT_TRUE(second) << change.name;
        EXPECT_NE(second, first) << change.name;
        // Differing bytes do not prove the new file is right, so it is decoded and its 8 * 6 * 4 =
        // 192 bytes are compared with the target's current pixels.
        const auto back = Image::decodePng(second->data(), second->size());
        ASSERT_TRUE(back) << change.name;
        EXPECT_EQ(std::vector<uint8_t>(back->data(), back->data() + 8 * 6 * 4),
                  std::vector<uint8_t>(target->frame().data(), target->frame().data() + 8 * 6 * 4))
            << change.name;
    }
}
