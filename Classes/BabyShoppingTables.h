// The baby shop's values that differ per item, indexed by the item's number (1 to 7, bought
// in that order; index 0 is unused). Positions and offsets are design units.
#pragma once

#include "base/Vec2.h"

namespace babyshopping {

constexpr int kItems = 7;

// Bit k stands for item k's "offered" flag.
constexpr unsigned offered(int k) { return 1u << k; }
constexpr unsigned kOfferedTwoToFive = offered(2) | offered(3) | offered(4) | offered(5);

struct ItemSpec {
    const char* picture;
    engine::Vec2 shelfSpot;
    // The bubble shown while the item is offered; items 6 and 7 swap the last two files.
    const char* bubblePicture;
    engine::Vec2 cartMove; // applied over 1.5 s, after 0.5 s, when the item is bought
    const char* voice;
    // The items whose "offered" flag must be clear for a tap to buy this one (bits as above).
    unsigned mustNotBeOffered;
};

// clang-format off
inline const ItemSpec kItem[kItems + 1] = {
    {},
    {"BabyShopping/1.png", {262.5f, 416.5f}, "BabyShopping/pop-1.png", {297.f, -306.f},
     "Sounds/shopping scene/lovely-dress.mp3", kOfferedTwoToFive},
    {"BabyShopping/2.png", {367.5f, 409.f}, "BabyShopping/pop-2.png", {211.5f, -264.f},
     "Sounds/shopping scene/lovely-dress.mp3", kOfferedTwoToFive & ~offered(2)},
    {"BabyShopping/3.png", {588.f, 404.5f}, "BabyShopping/pop3.png", {19.5f, -265.5f},
     "Sounds/shopping scene/lovely-dress.mp3", kOfferedTwoToFive & ~offered(3)},
    {"BabyShopping/4.png", {483.f, 287.5f}, "BabyShopping/pop-4.png", {117.f, -165.f},
     "Sounds/shopping scene/lovely-dress.mp3", kOfferedTwoToFive & ~offered(4)},
    {"BabyShopping/5.png", {256.5f, 289.f}, "BabyShopping/pop-5.png", {378.f, -169.f},
     "Sounds/shopping scene/lovely-dress.mp3", kOfferedTwoToFive & ~offered(5)},
    {"BabyShopping/002.png", {390.f, 151.f}, "BabyShopping/pop-7.png", {244.5f, -31.f},
     "Sounds/shopping scene/should-buy-this.mp3", kOfferedTwoToFive | offered(7)},
    {"BabyShopping/001.png", {318.f, 151.f}, "BabyShopping/pop-6.png", {252.f, -36.f},
     "Sounds/shopping scene/should-buy-this.mp3", kOfferedTwoToFive | offered(6)},
};
// clang-format on

// The bubbles are made in the order of their files, which is not the items' order: the item
// whose bubble is the n-th file.
inline const int kBubbleFileOrder[kItems] = {1, 2, 3, 4, 5, 7, 6};

} // namespace babyshopping
