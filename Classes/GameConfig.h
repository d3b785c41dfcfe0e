// Configuration values of the game that do not live in the settings store.
#pragma once

namespace GameConfig {

// The store page listing the publisher's other apps (the more-games button).
inline constexpr const char* kMoreGamesLink = "https://pebblebrook.app/more-games";
// The publisher's privacy policy (the link on the privacy notice).
inline constexpr const char* kPrivacyPolicyLink = "https://pebblebrook.app/privacy";

} // namespace GameConfig
