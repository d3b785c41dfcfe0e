// What the host's entries do, shared by the device's native entries and the Linux runners,
// so every platform starts and drives the game the same way.
#pragma once

#include <string>

namespace pebblebrook {

// The renderer initialisation: the first call (no view attached yet) sets the window size in
// pixels, creates GameApplication and runs it; later calls (a re-created surface) do nothing.
void initRenderer(int widthPixels, int heightPixels);
// One frame of dt seconds (the platform's clock decides dt).
void renderFrame(double dt);
// The app went to the background / came back.
void onPause();
void onResume();

} // namespace pebblebrook
