// What the texture cache keeps across a scene change: the pictures the new scene uses or looked
// up stay, those only the old scene used go once it has left, none is decoded twice within one
// scene, and registered pictures (which no file can give back) always stay.
#include "base/AutoreleasePool.h"
#include "director/Director.h"
#include "platform/FileSystem.h"
#include "render/Frame.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

using namespace engine;

namespace {

class SceneChangePictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pebblebrook-pictures-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern + "/";
        for (const char* name : {"old.png", "both.png", "new.png", "later.png", "preloaded.png"}) {
            Frame f(8, 8);
            f.clear({200, 100, 50, 255});
            ASSERT_TRUE(Image::savePng(f, root_ + name));
        }
        previousRoot_ = FileSystem::instance().assetRoot();
        FileSystem::instance().setAssetRoot(root_);
        Director::instance().reset();
        Director::instance().setDrawingEnabled(false);
        TextureCache::instance().removeAll();
    }
    void TearDown() override
    {
        Director::instance().reset();
        TextureCache::instance().removeAll();
        FileSystem::instance().setAssetRoot(previousRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) Director::instance().drawFrame(1.f / 60.f);
    }
    static Scene* sceneWith(std::initializer_list<const char*> pictures)
    {
        Scene* s = Scene::create();
        for (const char* p : pictures) s->addChild(Sprite::create(p));
        return s;
    }
    static bool cached(const char* path) { return TextureCache::instance().contains(path); }

    std::string root_;
    std::string previousRoot_;
};

TEST_F(SceneChangePictures, OnlyWhatTheNewSceneUsesOrLookedUpStays)
{
    struct Case {
        const char* what;
        float fade;
    };
    const Case cases[] = {{"without fade", 0.f}, {"with the game's fade", 0.8f}};
    for (const Case& c : cases) {
        Director::instance().reset();
        TextureCache::instance().removeAll();
        Director::instance().runWithScene(sceneWith({"old.png", "both.png"}));
        frames(2);

        Scene* next = sceneWith({"both.png", "new.png"});
        TextureCache::instance().addImage("preloaded.png"); // looked up, held by no node
        Director::instance().replaceScene(next, c.fade);
        frames(1);
        // During the fade the new scene looks up a picture the old one shows.
        TextureCache::instance().addImage("old.png");
        frames(70);
        ASSERT_EQ(Director::instance().runningScene(), next) << c.what;
        EXPECT_TRUE(cached("both.png")) << c.what;
        EXPECT_TRUE(cached("new.png")) << c.what;
        EXPECT_TRUE(cached("preloaded.png")) << c.what;
        if (c.fade > 0.f) {
            EXPECT_TRUE(cached("old.png")) << c.what << ": looked up by the new scene";
        }

        // The next change lets go of what the second scene neither holds nor looked up.
        Director::instance().replaceScene(sceneWith({"later.png"}), c.fade);
        frames(70);
        EXPECT_TRUE(cached("later.png")) << c.what;
        for (const char* gone : {"both.png", "new.png", "preloaded.png", "old.png"}) {
            EXPECT_FALSE(cached(gone)) << c.what << ": " << gone;
        }
    }
}

TEST_F(SceneChangePictures, NoPictureIsDecodedTwiceWithinOneScene)
{
    Director::instance().runWithScene(sceneWith({"old.png", "both.png"}));
    frames(2);
    const std::size_t before = TextureCache::instance().decodeCount();
    Scene* next = sceneWith({"both.png", "new.png"});
    EXPECT_EQ(TextureCache::instance().decodeCount(), before + 1) << "only new.png is decoded";
    Director::instance().replaceScene(next, 0.8f);
    frames(70);
    // The new scene's own pictures, looked up again as a scene does when it swaps pictures.
    for (const char* p : {"both.png", "new.png"}) Sprite::create(p);
    EXPECT_EQ(TextureCache::instance().decodeCount(), before + 1);
    EXPECT_FALSE(cached("old.png"));
}

TEST_F(SceneChangePictures, RegisteredPicturesStay)
{
    Frame f(4, 4);
    f.clear({1, 2, 3, 255});
    TextureCache::instance().addTexture("made", Texture::createWithFrame(std::move(f), "made"));
    Director::instance().runWithScene(sceneWith({"old.png"}));
    frames(2);
    Director::instance().replaceScene(sceneWith({"new.png"}), 0.f);
    frames(3);
    EXPECT_TRUE(cached("made"));
    EXPECT_FALSE(cached("old.png"));
}

} // namespace
