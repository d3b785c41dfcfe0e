// The photo finish: the picture is read anew on every visit, a missing or broken one is
// replaced by a stand-in, a save writes the photo alone and says so, a save that fails says
// that instead, and home leads back to the menu.
#include "support/GameHarness.h"

#include "SavePhotoScene.h"

#include "director/Director.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/ImageButton.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// A photo of the window's size in one colour, with a white square in its bottom-left quarter
// so that a picture turned upside down would show.
engine::Frame photo(engine::Color4B colour)
{
    engine::Frame frame(kWidth, kHeight);
    frame.clear(colour);
    for (int y = kHeight * 3 / 4; y < kHeight; ++y) {
        uint8_t* p = frame.row(y);
        for (int x = 0; x < kWidth / 4; ++x) {
            p[x * 4 + 0] = p[x * 4 + 1] = p[x * 4 + 2] = p[x * 4 + 3] = 255;
        }
    }
    return frame;
}

bool sameColour(engine::Color4B a, engine::Color4B b, int tolerance = 2)
{
    auto near = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

class PhotoFinish : public ::testing::Test {
protected:
    PhotoFinish() : game(options()) { game.start(); }
    ~PhotoFinish() override
    {
        engine::MessageBox::setObserver({});
        engine::FileSystem::instance().setWriteObserver({});
    }

    static pbtest::GameHarness::Options options()
    {
        pbtest::GameHarness::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.draw = true;
        return o;
    }

    void SetUp() override
    {
        engine::MessageBox::setObserver(
            [this](const std::string& text, const std::string& title) { boxes.push_back(title + "|" + text); });
        engine::FileSystem::instance().setWriteObserver(
            [this](const std::string& path, std::size_t) { written.push_back(path); });
    }

    std::string photoPath() const { return game.writableDir() + SavePhotoScene::kPhotoFile; }
    std::string galleryPath() const { return game.writableDir() + SavePhotoScene::kGalleryFile; }

    // As the ironing room leaves it; only what the scene writes is counted.
    void writePhoto(engine::Color4B colour)
    {
        ASSERT_TRUE(engine::Image::savePng(photo(colour), photoPath()));
        written.clear();
    }

    bool showPhotoScene() { return game.showScene(SavePhotoScene::scene(nullptr)); }

    const engine::Texture* shownPicture() const
    {
        auto* sprite = game.nodeAs<engine::Sprite>("photoSprite");
        return sprite ? sprite->texture() : nullptr;
    }

    pbtest::GameHarness game;
    std::vector<std::string> boxes;
    std::vector<std::string> written;
};

const engine::Color4B kRed{200, 30, 40, 255};
const engine::Color4B kBlue{20, 60, 210, 255};

TEST_F(PhotoFinish, EachVisitShowsThePictureTakenLast)
{
    for (engine::Color4B colour : {kRed, kBlue}) {
        writePhoto(colour);
        ASSERT_TRUE(showPhotoScene());
        const engine::Texture* picture = shownPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->isPlaceholder());
        EXPECT_TRUE(sameColour(picture->pixels().pixel(kWidth - 1, 0), colour)) << "a cached picture shows";
        // Unscaled at the centre: the photo fills the window.
        const engine::Rect box = engine::NodeQuery::worldBox(game.node("photoSprite"));
        EXPECT_FLOAT_EQ(box.size.width, kWidth);
        EXPECT_FLOAT_EQ(box.size.height, kHeight);
        EXPECT_EQ(box.center(), engine::Vec2(kWidth / 2.f, kHeight / 2.f));
    }
    EXPECT_EQ(game.logLinesStartingWith("PAth = ").back(), "PAth = " + photoPath());
    EXPECT_EQ(game.sounds(engine::RecordingAudioEngine::kEffect).back(), "Sounds/Completion Sound magical_stars.mp3");
}

// Every visit reads the photo from its file, while the scene's own pictures stay cached from
// visit to visit and the pictures of the scenes before are let go at once.
TEST_F(PhotoFinish, OnlyTheScenesOwnPicturesStayCached)
{
    engine::TextureCache& cache = engine::TextureCache::instance();
    writePhoto(kRed);
    ASSERT_TRUE(showPhotoScene());
    const std::vector<std::string> own = {SavePhotoScene::kHomePicture, SavePhotoScene::kSavePicture,
                                          SavePhotoScene::kFramePicture};
    EXPECT_EQ(cache.keys(), own) << "in key order";

    const std::size_t decodes = cache.decodeCount();
    writePhoto(kBlue);
    ASSERT_TRUE(showPhotoScene());
    EXPECT_EQ(cache.decodeCount(), decodes) << "the scene's own pictures were decoded again";
    ASSERT_NE(shownPicture(), nullptr);
    EXPECT_TRUE(sameColour(shownPicture()->pixels().pixel(kWidth - 1, 0), kBlue)) << "a cached picture shows";
    EXPECT_EQ(cache.keys(), own);
}

struct BrokenPhotoCase {
    const char* what;
    const char* bytes; // written as picture1.png; null: no file at all
};

const BrokenPhotoCase kBrokenPhotos[] = {
    {"Missing", nullptr},
    {"NotAPicture", "this is not a picture"},
    {"CutShort", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"},
};

class BrokenPhoto : public PhotoFinish, public ::testing::WithParamInterface<BrokenPhotoCase> {};

TEST_P(BrokenPhoto, TheRoomStandsInAndBothButtonsWork)
{
    if (const char* bytes = GetParam().bytes) {
        std::ofstream(photoPath(), std::ios::binary).write(bytes, 16);
    }
    ASSERT_TRUE(showPhotoScene());
    auto* sprite = game.nodeAs<engine::Sprite>("photoSprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texturePath(), SavePhotoScene::kStandInPicture);
    EXPECT_FALSE(sprite->texture()->isPlaceholder());
    const engine::Rect box = engine::NodeQuery::worldBox(sprite);
    EXPECT_NEAR(box.size.width, kWidth, 0.01f);
    EXPECT_NEAR(box.size.height, kHeight, 0.01f);
    EXPECT_EQ(game.logLinesStartingWith("photo: ").size(), 1u);

    ASSERT_TRUE(game.tapNode("saveButton"));
    EXPECT_EQ(game.hostMessagesNamed("savePhoto").size(), 1u);
    EXPECT_EQ(boxes, std::vector<std::string>{std::string("|") + SavePhotoScene::kSavedText});
    ASSERT_TRUE(game.tapNode("homeButton"));
    ASSERT_TRUE(game.finishEntrance());
    EXPECT_EQ(game.runningSceneName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenPhoto, ::testing::ValuesIn(kBrokenPhotos),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PhotoFinish, TwoSavesWriteTwiceAndSendTwice)
{
    writePhoto(kRed);
    ASSERT_TRUE(showPhotoScene());
    game.clearHostMessages();
    ASSERT_TRUE(game.tapNode("saveButton"));
    ASSERT_TRUE(game.tapNode("saveButton"));

    EXPECT_EQ(written, (std::vector<std::string>{SavePhotoScene::kGalleryFile, SavePhotoScene::kGalleryFile}));
    ASSERT_EQ(game.hostMessages().size(), 2u);
    for (const pbtest::HostMessage& m : game.hostMessages()) {
        EXPECT_EQ(m.name, "savePhoto");
        EXPECT_FALSE(m.hasParams);
    }
    const std::string saved = std::string("|") + SavePhotoScene::kSavedText;
    EXPECT_EQ(boxes, (std::vector<std::string>{saved, saved}));
    EXPECT_EQ(game.runningSceneName(), "SavePhotoScene") << "the scene stays";
}

TEST_F(PhotoFinish, SavedPictureHoldsThePhotoOnly)
{
    writePhoto(kBlue);
    ASSERT_TRUE(showPhotoScene());
    game.runFrames(1);
    const engine::Frame& screen = engine::Director::instance().frame();
    // On screen the save button covers its spot; frame row 0 is the top row.
    const engine::Vec2 button = engine::NodeQuery::worldBox(game.node("saveButton")).center();
    const int bx = static_cast<int>(button.x);
    const int by = kHeight - 1 - static_cast<int>(button.y);
    ASSERT_FALSE(sameColour(screen.pixel(bx, by), kBlue, 8)) << "the button is not on screen";

    ASSERT_TRUE(game.tapNode("saveButton"));
    std::optional<engine::Frame> saved = engine::Image::loadPng(galleryPath());
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->width(), kWidth);
    ASSERT_EQ(saved->height(), kHeight);
    const engine::Frame expected = photo(kBlue);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) differing += !sameColour(saved->pixel(x, y), expected.pixel(x, y));
    }
    EXPECT_EQ(differing, 0) << "the buttons or the frame were saved with the photo";
}

// The host must not be sent to copy a file that was never written, nor the child told it was.
TEST_F(PhotoFinish, AFailedSaveSaysSoAndSendsNothing)
{
    writePhoto(kRed);
    ASSERT_TRUE(showPhotoScene());
    // A folder where the picture should go: the file cannot be put in its place.
    std::filesystem::create_directory(galleryPath());
    game.clearHostMessages();
    ASSERT_TRUE(game.tapNode("saveButton"));

    EXPECT_TRUE(game.hostMessagesNamed("savePhoto").empty());
    EXPECT_EQ(boxes, std::vector<std::string>{std::string("|") + SavePhotoScene::kNotSavedText});
    EXPECT_FALSE(game.logLinesStartingWith("photo: GalleryImageName.png could not be written").empty());
    EXPECT_TRUE(written.empty());

    // Once the way is clear again the same button saves.
    std::filesystem::remove(galleryPath());
    ASSERT_TRUE(game.tapNode("saveButton"));
    EXPECT_EQ(game.hostMessagesNamed("savePhoto").size(), 1u);
    EXPECT_EQ(boxes.back(), std::string("|") + SavePhotoScene::kSavedText);
}

TEST_F(PhotoFinish, ButtonsWiggleAndStandWhereTheyShould)
{
    writePhoto(kRed);
    ASSERT_TRUE(showPhotoScene());
    struct Place {
        const char* button;
        int tag;
        float x, y; // fractions of the window
    };
    for (const Place& p : {Place{"saveButton", SavePhotoScene::kSaveTag, 0.2f, 0.3f},
                           Place{"homeButton", SavePhotoScene::kHomeTag, 0.85f, 0.3f}}) {
        auto* button = game.nodeAs<engine::ImageButton>(p.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->tag(), p.tag);
        const engine::Vec2 centre = engine::NodeQuery::worldBox(button).center();
        EXPECT_NEAR(centre.x, p.x * kWidth, 0.5f) << p.button;
        EXPECT_NEAR(centre.y, p.y * kHeight, 0.5f) << p.button;
        // A wiggle of 3 degrees either way, every 0.4 s.
        const float start = button->rotation();
        float least = start, most = start;
        for (int frame = 0; frame < 24; ++frame) {
            game.runFrames(1);
            least = std::min(least, button->rotation());
            most = std::max(most, button->rotation());
        }
        EXPECT_NEAR(most, 3.f, 0.3f) << p.button;
        EXPECT_NEAR(least, -3.f, 0.3f) << p.button;
        EXPECT_NEAR(button->rotation(), start, 0.01f) << p.button;
    }
}

} // namespace
