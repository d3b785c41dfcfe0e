/*
 * Runs a chain of purchases in which a tap starts each one and the end of an action opens the
 * next. touchBegan lights the shop once and then asks canBuy about the items under the finger; buy
 * uses up the offer and sends the item off, and when the move ends its kArrival entry leads to
 * itemArrived, which offers the following item. Between a purchase and that arrival nothing is on
 * offer, so the items can only be bought in number order. Pictures, places, moves and voices come
 * from the kItem table.
 */
#include "GamePlaySceneBabyShopping.h"

#include "BabyShoppingTables.h"
#include "Music.h"
#include "Utils.h"

#include "scene/Actions.h"
#include "scene/ImageButton.h"
#include "scene/ParticleEmitter.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

#include <string>

namespace {

using babyshopping::kItem;

constexpr const char* kSelectSound = "Sounds/select-2.mp3";
constexpr const char* kIntoCartSound = "Sounds/tinytots-playpen/tinytots-playpen/baby-shopping/speaking/blocks.mp3";
// What asks the child to buy the item on offer, said again while it waits in its bubble.
constexpr const char* kBuyPrompt = "Sounds/shopping scene/should-buy-this.mp3";
constexpr const char* kKnobOnPicture = "BabyShopping/b-1.png";
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseScale = 1.04f;
constexpr float kIntroSeconds = 1.5f; // the first bubble, before item 1's
constexpr float kCartDelay = 0.5f;    // a bought item waits, then travels
// Together with kCartDelay this puts 2 s between the tap on an item and the offer of the next one.
constexpr float kCartSeconds = 1.5f;
constexpr int kItemZ = 1;
constexpr int kItemInCartZ = 2; // between the cart's back and front

using Arrival = void (GamePlaySceneBabyShopping::*)();
// The member that item k's arrival in the cart calls.
const Arrival kArrival[GamePlaySceneBabyShopping::kItems + 1] = {
    nullptr,
    &GamePlaySceneBabyShopping::alpha,
    &GamePlaySceneBabyShopping::alpha1,
    &GamePlaySceneBabyShopping::alpha2,
    &GamePlaySceneBabyShopping::alpha3,
    &GamePlaySceneBabyShopping::alpha4,
    &GamePlaySceneBabyShopping::alpha5,
    &GamePlaySceneBabyShopping::alpha6,
};

// Builds the node name of an array element: indexed("shopItems", 3) gives shopItems[3], the same
// form as the names written out for the lamps and lights.
std::string indexed(const char* field, int k) { return std::string(field) + "[" + std::to_string(k) + "]"; }

} // namespace

engine::Scene* GamePlaySceneBabyShopping::scene() { return sceneWith(create()); }

GamePlaySceneBabyShopping* GamePlaySceneBabyShopping::create() { return setUp(new GamePlaySceneBabyShopping()); }

GamePlaySceneBabyShopping::GamePlaySceneBabyShopping() : ActivityScene(ActivityKind::BabyShopping) {}

void GamePlaySceneBabyShopping::clearFlags()
{
    lightsOn = false;
    firstItemBought = false;
    itemOffered.fill(false);
}

void GamePlaySceneBabyShopping::setUpElements()
{
    background = addPicture("background", "BabyShopping/bg.png", 480, 320, 0);
    cartBack = addPicture("cartBack", "BabyShopping/t-1.png", 648, 133, 2);
    cartFront = addPicture("cartFront", "BabyShopping/t-2.png", 648, 133, 4);
    for (int k = 1; k <= kItems; ++k) {
        shopItems[k] =
            addPicture(indexed("shopItems", k), kItem[k].picture, kItem[k].shelfSpot.x, kItem[k].shelfSpot.y, kItemZ);
    }
    // The table sets only the order of creation; each bubble is stored under its item's number,
    // which is what buy and itemArrived look up.
    for (int k : babyshopping::kBubbleFileOrder) {
        itemBubbles[k] = addPicture(indexed("itemBubbles", k), kItem[k].bubblePicture, 702, 445, 3);
        itemBubbles[k]->setVisible(false);
    }
    introBubble = addPicture("introBubble", "BabyShopping/popup.png", 702, 445, 3);
    introBubble->setVisible(false);
    // The hand here and the switch further down have a z above the darkness's 1, so both can be
    // seen while the shop is unlit.
    hintHand = addPicture("hintHand", "hand.png", 121.5f, 220, 2);
    shopLights[1] = addPicture("shopLights[1]", "BabyShopping/l-1.png", 480, 319, 2);
    shopLights[2] = addPicture("shopLights[2]", "BabyShopping/l-2.png", 480, 319, 3);
    shopLights[3] = addPicture("shopLights[3]", "BabyShopping/l-3.png", 480, 319, 3);
    // Made after the items at their z, so it is drawn over them until the light goes on.
    darkness = addPicture("darkness", "BabyShopping/black.png", 477, 355, 1);
    switchPlate = addPicture("switchPlate", "BabyShopping/b.png", 120, 112, 6);
    switchKnob = addPicture("switchKnob", "BabyShopping/b-2.png", 121.5f, 109, 6);
    ceilingLamps[1] = addPicture("ceilingLamps[1]", "BabyShopping/up-l-1.png", 483, 563.5f, 2);
    shopAssistant = addPicture("shopAssistant", "BabyShopping/girl.png", 907.5f, 245.5f, 5);
    ceilingLamps[2] = addPicture("ceilingLamps[2]", "BabyShopping/up-l-2.png", 483, 563.5f, 2);
    shelfStand = addPicture("shelfStand", "BabyShopping/stand.png", 478.5f, 361, 2);
    celebrationBurst = addCelebrationBurst();
}

bool GamePlaySceneBabyShopping::touchBegan(engine::Touch* touch)
{
    const engine::Vec2 point = touch->location();
    // lightsOn is set below and no touch clears it, so the switch works once; otherwise another
    // tap would start the first bubble and the prompt over again.
    if (switchKnob->boundingBox().containsPoint(point) && !lightsOn) {
        introBubble->setVisible(true);
        hintHand->setVisible(false);
        lightsOn = true;
        // Item 1 has no arrival before it to offer it, so its pulse and prompt start with the
        // light instead of in itemArrived.
        animateNode(shopItems[1], kPulseSeconds, kPulseScale, 1);
        introBubble->runAction(engine::Sequence::create(
            engine::Delay::create(kIntroSeconds), engine::CallFunc::create(this, &GamePlaySceneBabyShopping::pop)));
        switchKnob->setTexture(kKnobOnPicture);
        darkness->setVisible(false);
        waitForChild(kBuyPrompt);
    }
    // One touch buys at most one item even where boxes overlap: buy ends the current offer, and
    // the next flag is set only when the item's move has finished, long after this loop.
    for (int k = 1; k <= kItems; ++k) {
        if (shopItems[k]->boundingBox().containsPoint(point) && lightsOn && canBuy(k)) buy(k);
    }
    return false;
}

// Item 1 depends on firstItemBought alone, the others on their own offer as well, and a mask in
// kItem can refuse an item while certain others are on offer. Once item 1 has arrived,
// itemOffered[2] is set: item 1 fails because it is bought, and item 3 fails because its own flag
// is still false.
bool GamePlaySceneBabyShopping::canBuy(int k) const
{
    // Starts at 2 because itemOffered[1] is never set; item 1's state is firstItemBought.
    for (int j = 2; j <= kItems; ++j) {
        if ((kItem[k].mustNotBeOffered & babyshopping::offered(j)) && itemOffered[j]) return false;
    }
    if (k == 1) return !firstItemBought;
    return firstItemBought && itemOffered[k];
}

void GamePlaySceneBabyShopping::buy(int k)
{
    engine::Sprite* item = shopItems[k];
    // The three sounds of a purchase play together.
    Music::playSound(kSelectSound);
    Music::playSound(kItem[k].voice);
    itemBubbles[k]->setVisible(false);
    if (k == 1) {
        firstItemBought = true;
    } else {
        // Cleared at the tap and not on arrival, because the item can still be touched while it
        // travels and would otherwise be bought twice.
        itemOffered[k] = false;
    }
    // Ends the pulse, and has to come before the runAction below, which it would cancel too;
    // without the arrival call the next item would never be offered.
    item->stopAllActions();
    Music::playSound(kIntoCartSound);
    // The prompt stays quiet while the item travels; itemArrived starts it again, except after the
    // last item.
    stopReminding();
    reorderChild(item, kItemInCartZ);
    // The move is relative to where the item stands, so a changed shelfSpot in the table shifts
    // the end point in the cart as well unless cartMove is changed with it.
    const engine::Vec2 move = Utils::designToWindow(kItem[k].cartMove);
    item->runAction(engine::Sequence::create(engine::Delay::create(kCartDelay),
                                             engine::MoveBy::create(kCartSeconds, move),
                                             engine::CallFunc::create(this, kArrival[k])));
    // The shop is done from the tap on the last item, before it reaches the cart.
    if (k == kItems) animateNode(nextButton, kPulseSeconds, kPulseScale, 1);
}

void GamePlaySceneBabyShopping::pop()
{
    introBubble->setVisible(false);
    itemBubbles[1]->setVisible(true);
}

void GamePlaySceneBabyShopping::itemArrived(int k)
{
    celebrationBurst->reset();
    // Item 7 gets only the burst; going on would index element 8 of arrays whose last index is 7.
    if (k == kItems) return;
    animateNode(shopItems[k + 1], kPulseSeconds, kPulseScale, 1);
    itemOffered[k + 1] = true;
    itemBubbles[k + 1]->setVisible(true);
    waitForChild(kBuyPrompt);
}

// The call-back takes no argument, so each item needs a member that supplies its number. The
// suffix is one behind the item: kArrival[5] is alpha4, which reports item 5.
void GamePlaySceneBabyShopping::alpha() { itemArrived(1); }
void GamePlaySceneBabyShopping::alpha1() { itemArrived(2); }
void GamePlaySceneBabyShopping::alpha2() { itemArrived(3); }
void GamePlaySceneBabyShopping::alpha3() { itemArrived(4); }
void GamePlaySceneBabyShopping::alpha4() { itemArrived(5); }
void GamePlaySceneBabyShopping::alpha5() { itemArrived(6); }
void GamePlaySceneBabyShopping::alpha6() { itemArrived(7); }
