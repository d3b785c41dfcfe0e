/*
 * Takes ten garments one after another through a chain of taps and timed callbacks. A tap sends a
 * garment off, its arrival unlocks the iron, the iron's first contact starts a timer, and the end
 * of that timer makes the garment ready to hang and lets the next one go. Flag arrays indexed by
 * garment number hold the progress between these steps. The callbacks take no argument, so two
 * tables give each garment its own member, which passes the number on to arrived or ironingEnded.
 * The camera button stands outside the chain: it draws a list of nodes into picture files and then
 * changes the scene.
 */
#include "GamePlayScenePressing.h"

#include "Music.h"
#include "PressingTables.h"
#include "SavePhotoScene.h"
#include "Utils.h"

#include "director/Director.h"
#include "platform/Log.h"
#include "scene/Actions.h"
#include "scene/Menu.h"
#include "scene/ParticleEmitter.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

#include <string>

namespace {

using pressing::kGarment;
using pressing::kLastColour;

constexpr const char* kSelectSound = "Sounds/select-2.mp3";
// Played when the iron is picked up; arrived() also hands it to waitForChild, so the prompt
// matches the step being waited for.
constexpr const char* kLetsIronPrompt = "Sounds/hang-in-cabinet/speaking/lets-iron.mp3";
constexpr const char* kIronSound = "Sounds/hang-in-cabinet/iron-sound.mp3";
// Played when the ironing of garments 2 to 10 ends, not at the tap that hangs them.
constexpr const char* kHangingSound = "Sounds/hang-in-cabinet/hanging-sound.wav";

constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseScale = 1.04f;
constexpr float kStandDelay = 0.5f; // a sent garment waits, then travels to the stand
constexpr float kStandSeconds = 2.f;
constexpr float kStandScaleSeconds = 4.5f; // it grows to design scale 1.5 meanwhile
constexpr float kStandScale = 1.5f;
constexpr float kIroningSeconds = 3.f; // from the iron's first contact to the ironed picture
constexpr float kHangSeconds = 2.f;
constexpr float kHungScale = 0.7f;
// The iron starts 28 design points left of its rest position (610 against 638, both at y = 132);
// the first release moves it to the rest.
constexpr float kIronStartX = 610.f;
constexpr float kIronStartY = 132.f;

// Higher values draw on top. Garments lie between the back and the front of their basket, so they
// seem to stick out of it, and the iron passes over the garment on the stand.
constexpr int kBackgroundZ = 0;
constexpr int kStandZ = 2; // the stand and the hangers
constexpr int kSteamZ = 3;
constexpr int kGarmentZ = 4;     // and the baskets' backs
constexpr int kBasketFrontZ = 5; // and the iron
constexpr int kFrameZ = 10;

using Member = void (GamePlayScenePressing::*)();
// The member that garment k's arrival on the stand calls.
const Member kArrival[GamePlayScenePressing::kGarments + 1] = {
    nullptr,
    &GamePlayScenePressing::istrue,
    &GamePlayScenePressing::istrue1,
    &GamePlayScenePressing::istrue2,
    &GamePlayScenePressing::istrue3,
    &GamePlayScenePressing::istruee,
    &GamePlayScenePressing::istrue4,
    &GamePlayScenePressing::istrue5,
    &GamePlayScenePressing::istrue6,
    &GamePlayScenePressing::istrue7,
    &GamePlayScenePressing::istruee1,
};
// The member that ends garment k's ironing.
const Member kIroningEnd[GamePlayScenePressing::kGarments + 1] = {
    nullptr,
    &GamePlayScenePressing::check,
    &GamePlayScenePressing::check1,
    &GamePlayScenePressing::check2,
    &GamePlayScenePressing::check3,
    &GamePlayScenePressing::check4,
    &GamePlayScenePressing::check5,
    &GamePlayScenePressing::check6,
    &GamePlayScenePressing::check7,
    &GamePlayScenePressing::check8,
    &GamePlayScenePressing::check9,
};

// Builds a node name from the array field and the index, so garment 3 is named "garments[3]".
std::string indexed(const char* field, int k) { return std::string(field) + "[" + std::to_string(k) + "]"; }

} // namespace

engine::Scene* GamePlayScenePressing::scene() { return sceneWith(create()); }

GamePlayScenePressing* GamePlayScenePressing::create() { return setUp(new GamePlayScenePressing()); }

GamePlayScenePressing::GamePlayScenePressing() : ActivityScene(ActivityKind::Pressing) {}

void GamePlayScenePressing::clearFlags()
{
    ironEnabled = false;
    ironHeld = false;
    whitesOpen = false;
    picked.fill(false);
    onBoard.fill(false);
    ironed.fill(false);
    readyToHang.fill(false);
}

// Makes a sprite with the width factor on both axes, so the picture keeps its proportions whatever
// the window's shape. The position still goes through designToWindow like that of the other nodes.
engine::Sprite* GamePlayScenePressing::addUniformPicture(const std::string& name, const char* path, float x, float y,
                                                         int z)
{
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setName(name);
    sprite->setScale(Utils::getWidth(1));
    sprite->setPosition(Utils::designToWindow({x, y}));
    addChild(sprite, z);
    return sprite;
}

void GamePlayScenePressing::setUpElements()
{
    // Nodes that share a z draw in the order they are added. The basket backs and the garments are
    // both at z 4, so the backs must be added before the first garment.
    background = addPicture("background", "pressing/bg.png", 480, 320, kBackgroundZ);
    whiteBasketBack = addPicture("whiteBasketBack", "MachineWash/white-in.png", 867, 70, kGarmentZ);
    whiteBasketFront = addPicture("whiteBasketFront", "MachineWash/white-out.png", 859.5f, 74.5f, kBasketFrontZ);
    colourBasketBack = addPicture("colourBasketBack", "MachineWash/colour-b-1.png", 99, 76, kGarmentZ);
    colourBasketFront = addPicture("colourBasketFront", "MachineWash/colour-b-2.png", 106.5f, 80.5f, kBasketFrontZ);
    garments[1] =
        addPicture(indexed("garments", 1), kGarment[1].picture, kGarment[1].start.x, kGarment[1].start.y, kGarmentZ);
    // Only garment 1 may go at the start, so only it pulses. Later pulses are started by
    // ironingEnded, each for the garment that has just become free to go.
    animateNode(garments[1], kPulseSeconds, kPulseScale, 1);
    photoFrame = addPicture("photoFrame", "frame.png", 480, 320, kFrameZ);
    photoFrame->setVisible(false);
    for (int k = 2; k <= kGarments; ++k) {
        garments[k] = addPicture(indexed("garments", k), kGarment[k].picture, kGarment[k].start.x, kGarment[k].start.y,
                                 kGarmentZ);
    }
    iron = addPicture("iron", "pressing/iron.png", kIronStartX, kIronStartY, kBasketFrontZ);
    // Placed and dragged by a point near its left end.
    iron->setAnchorPoint(engine::Vec2(0.1f, 0.5f));
    ironingStand = addUniformPicture("ironingStand", "pressing/stand.png", 504, 100, kStandZ);
    for (int k = 1; k <= kGarments; ++k) {
        hangers[k] = addUniformPicture(indexed("hangers", k), "pressing/hanger.png", kGarment[k].hanger.x,
                                       kGarment[k].hanger.y, kStandZ);
    }
    addSteam();
    celebrationBurst = addCelebrationBurst();

    // A node appears in the photo only if it is listed here, and the order of this list, not the z
    // order of the scene, decides what covers what. A new node that belongs in the picture must be
    // added by hand.
    photoNodes = {photoFrame, background};
    for (int k = 1; k <= kGarments; ++k) photoNodes.push_back(garments[k]);
    for (int k = 1; k <= kGarments; ++k) photoNodes.push_back(hangers[k]);
    photoNodes.insert(photoNodes.end(), {colourBasketBack, colourBasketFront, whiteBasketBack, whiteBasketFront});
}

void GamePlayScenePressing::addSteam()
{
    steamEmitter = engine::ParticleEmitter::createSmoke();
    steamEmitter->setName("steamEmitter");
    steamEmitter->setTotalParticles(9);
    // Colours are passed as the game states them; the emitter clamps them when drawing.
    steamEmitter->setStartColour({255.f, 255.f, 255.f, 1.f});
    steamEmitter->setEndColour({255.f, 255.f, 255.f, 1.f});
    steamEmitter->setEmissionRate(3);
    steamEmitter->setAngle(90);
    steamEmitter->setLife(Utils::getWidth(4));
    steamEmitter->setStartSize(15);
    steamEmitter->setEndSize(15);
    steamEmitter->setDuration(Utils::getHeight(4));
    steamEmitter->setPosition(Utils::designToWindow({450, 150}));
    // Keeps the emitter quiet until touchMoved calls reset() at the iron's first contact with a
    // garment.
    steamEmitter->stop();
    addChild(steamEmitter, kSteamZ);
}

// --- touches ---

bool GamePlayScenePressing::touchBegan(engine::Touch* touch)
{
    const engine::Vec2 point = touch->location();
    // Both tests run on the same tap, yet one tap cannot send and hang a garment: readyToHang[k]
    // is set only after the trip and the ironing, long after sendToStand has returned.
    auto testGarment = [this, point](int k) {
        if (!garments[k]->boundingBox().containsPoint(point)) return;
        if (canSend(k)) sendToStand(k);
        if (readyToHang[k]) hangUp(k);
    };
    for (int k = kLastColour + 1; k <= kGarments; ++k) testGarment(k);
    // Placed between the two groups: a tap where the enabled iron overlaps a colour garment picks
    // up the iron and returns before the colours are tested, while a white at that point has
    // already been dealt with.
    if (iron->boundingBox().containsPoint(point) && ironEnabled) {
        Music::playSound(kLetsIronPrompt);
        ironHeld = true;
        return true;
    }
    for (int k = 1; k <= kLastColour; ++k) testGarment(k);
    return false;
}

void GamePlayScenePressing::touchMoved(engine::Touch* touch)
{
    if (!ironHeld) return;
    iron->setPosition(touch->location());
    for (int k = 1; k <= kGarments; ++k) {
        if (!onBoard[k] || !garments[k]->boundingBox().intersectsRect(iron->boundingBox())) continue;
        // The first contact starts the ironing; rubbing on changes nothing.
        Music::playSound(kIronSound);
        steamEmitter->reset();
        // Moves keep coming while the two boxes overlap. Clearing the flag at the first one keeps
        // the later ones from restarting the sound and the steam and from queuing a second end of
        // ironing.
        onBoard[k] = false;
        // The timer runs on the garment, not on the iron, so the ironing finishes after 3 s even
        // if the iron is dragged away or let go.
        garments[k]->runAction(engine::Sequence::create(engine::Delay::create(kIroningSeconds),
                                                        engine::CallFunc::create(this, kIroningEnd[k])));
    }
}

void GamePlayScenePressing::touchEnded(engine::Touch*)
{
    iron->setPosition(Utils::designToWindow({kIronRestX, kIronRestY}));
}

// A garment goes to the stand only after the one before it in its basket has been ironed
// (hung or not), and the whites only after garment 5.
bool GamePlayScenePressing::canSend(int k) const
{
    if (picked[k]) return false;
    const bool colour = pressing::isColour(k);
    if (!colour && !whitesOpen) return false;
    const int first = colour ? 1 : kLastColour + 1;
    const int last = colour ? kLastColour : kGarments - 1; // garment 10 has no "ironed" flag
    // With garments 1 and 2 ironed, garment 3 passes, since ironed[1] and ironed[2] are set;
    // garment 4 fails at j = 3. For the first garment of a group the loop has nothing to check.
    for (int j = first; j < k; ++j) {
        if (!ironed[j]) return false;
    }
    // Nothing from k to the end of the group may be ironed yet. For garment 10 the loop is empty,
    // because it would start at 10 and last is 9.
    for (int j = k; j <= last; ++j) {
        if (ironed[j]) return false;
    }
    // A colour also has to wait while another colour is on its way; isEngaged is set in
    // sendToStand and cleared on arrival.
    return colour ? !isEngaged : true;
}

void GamePlayScenePressing::sendToStand(int k)
{
    engine::Sprite* garment = garments[k];
    Music::playSound(kSelectSound);
    garment->stopAllActions(); // ends its pulse
    // Set at the tap rather than on arrival, so more taps during the 2.5 s trip do not add a
    // second move. It is not cleared afterwards, so a garment goes to the stand once.
    picked[k] = true;
    if (pressing::isColour(k)) isEngaged = true;
    // The trip and the growth run side by side; the callback sits in the sequence with the move,
    // so it fires on arrival and does not wait for the growth.
    garment->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::Delay::create(kStandDelay),
                                 engine::MoveBy::create(kStandSeconds, Utils::designToWindow(kGarment[k].toStand)),
                                 engine::CallFunc::create(this, kArrival[k])),
        engine::ScaleTo::create(kStandScaleSeconds, Utils::getWidth(kStandScale), Utils::getHeight(kStandScale))));
}

void GamePlayScenePressing::hangUp(int k)
{
    // Cleared before the move starts, so a second tap on the moving garment does nothing.
    readyToHang[k] = false;
    const pressing::GarmentSpec& entry = kGarment[k];
    engine::FiniteTimeAction* move = nullptr;
    // By treats the table's value as an offset from where the garment stands; To treats it as a
    // fixed point. The same pair of numbers would end in different places, so the kind and the
    // values in the table must be changed together.
    if (entry.hangMove == pressing::HangMove::By) {
        move = engine::MoveBy::create(kHangSeconds, Utils::designToWindow(entry.hang));
    } else {
        move = engine::MoveTo::create(kHangSeconds, Utils::designToWindow(entry.hang));
    }
    garments[k]->runAction(engine::Spawn::create(
        move, engine::ScaleTo::create(kHangSeconds, Utils::getWidth(kHungScale), Utils::getHeight(kHungScale))));
    // The room is done at the tap on the last garment, before it reaches its hanger.
    if (k == kGarments) celebrationBurst->reset();
}

// --- timed chains ---

void GamePlayScenePressing::arrived(int k)
{
    // From here the iron can be picked up, and touchMoved accepts this garment as its target. The
    // next garment cannot be sent until this one is ironed, so at most one garment is on board at
    // a time.
    ironEnabled = true;
    onBoard[k] = true;
    waitForChild(kLetsIronPrompt);
    if (pressing::isColour(k)) isEngaged = false;
}

void GamePlayScenePressing::ironingEnded(int k)
{
    readyToHang[k] = true;
    // Locks the iron until the next arrival; with nothing left to iron, a tap on it picks nothing
    // up.
    ironEnabled = false;
    // Garment 1 puts the iron back; the others ring instead.
    if (k == 1) {
        iron->setPosition(Utils::designToWindow({kIronRestX, kIronRestY}));
    } else {
        Music::playSound(kHangingSound);
    }
    // ironed has slots 0 to 9 only, so garment 10 must not be written here.
    if (k < kGarments) ironed[k] = true;
    garments[k]->setTexture(kGarment[k].ironedPicture);
    if (k == kLastColour) whitesOpen = true;
    // The guard keeps k + 1 within the array. After garment 5 this pulses garment 6, the first
    // white, which whitesOpen has just released.
    if (k < kGarments) animateNode(garments[k + 1], kPulseSeconds, kPulseScale, 1);
    // The last one waits to be hung, which nothing the scene says asks for.
    if (k < kGarments) {
        waitForChild();
    } else {
        waitForChild(nullptr);
    }
}

// CallFunc calls a member without arguments, so each garment needs its own forwarder. The digit in
// the name is not the garment number: istrue4 belongs to garment 6.
void GamePlayScenePressing::istrue() { arrived(1); }
void GamePlayScenePressing::istrue1() { arrived(2); }
void GamePlayScenePressing::istrue2() { arrived(3); }
void GamePlayScenePressing::istrue3() { arrived(4); }
void GamePlayScenePressing::istruee() { arrived(5); }
void GamePlayScenePressing::istrue4() { arrived(6); }
void GamePlayScenePressing::istrue5() { arrived(7); }
void GamePlayScenePressing::istrue6() { arrived(8); }
void GamePlayScenePressing::istrue7() { arrived(9); }
void GamePlayScenePressing::istruee1() { arrived(10); }

void GamePlayScenePressing::check() { ironingEnded(1); }
void GamePlayScenePressing::check1() { ironingEnded(2); }
void GamePlayScenePressing::check2() { ironingEnded(3); }
void GamePlayScenePressing::check3() { ironingEnded(4); }
void GamePlayScenePressing::check4() { ironingEnded(5); }
void GamePlayScenePressing::check5() { ironingEnded(6); }
void GamePlayScenePressing::check6() { ironingEnded(7); }
void GamePlayScenePressing::check7() { ironingEnded(8); }
void GamePlayScenePressing::check8() { ironingEnded(9); }
void GamePlayScenePressing::check9() { ironingEnded(10); }

// --- the camera ---

void GamePlayScenePressing::cameraButtonPressed()
{
    // Must come before the scene change: the picture files are written here, and the next scene
    // reads from them.
    takePhoto();
    // The photo finish reads the picture from its file; the frame handed over is not used.
    engine::Director::instance().replaceScene(SavePhotoScene::scene(photoFrame), kFadeSeconds);
}

void GamePlayScenePressing::takePhoto()
{
    const engine::Size win = Utils::getWinSize();
    engine::RenderTarget* target =
        engine::RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    target->setPosition(win.width / 2.f, win.height / 2.f);
    target->begin(); // a new target starts fully transparent
    // The frame has been hidden since set-up and has to be visible to be drawn into the target; it
    // is not hidden again afterwards.
    photoFrame->setVisible(true);
    // Each node in its own place: the room fills the picture even while the banner squeezes
    // the scene.
    for (engine::Node* node : photoNodes) target->visitNodeInOwnPlace(node);
    // Switches the buttons off, so the camera button cannot be pressed again while the scene fades
    // out.
    buttonMenu->setEnabled(false);
    target->end();
    // The gallery copy is asked for as JPEG; the save writes PNG data under either name.
    const struct {
        const char* file;
        engine::RenderTarget::Format format;
    } saves[] = {{SavePhotoScene::kPhotoFile, engine::RenderTarget::Format::Png},
                 {SavePhotoScene::kGalleryFile, engine::RenderTarget::Format::Jpeg}};
    for (const auto& save : saves) {
        // A failed save is logged and the loop goes on, so the second file is still tried and the
        // scene change still follows.
        if (!target->saveToFile(save.file, save.format)) engine::log("photo: %s could not be written", save.file);
    }
}
