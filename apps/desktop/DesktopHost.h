// The desktop's own answers to the game's host messages, beyond the timed banner and
// interstitial answers: the more-games and privacy links (handed to the grown-up's question,
// which opens them only when it is answered) and the saved photo (copied to the pictures
// folder). The work is queued when the message arrives and done between frames, never inside
// the game's request.
#pragma once

#include <ctime>
#include <deque>
#include <functional>
#include <string>

namespace desktop {

class DesktopHost {
public:
    struct Actions {
        // Asks a grown-up whether to leave the game for the web link; the answer, and the
        // opening, come later from the window. Empty: links are only printed (a scripted run,
        // where nobody is there to answer).
        std::function<void(const std::string& link)> askGrownUp;
        std::function<std::string()> picturesDir;
        std::function<std::time_t()> clock;
    };

    // writableDir: the game's writable directory (ending with a separator), where the photo is.
    DesktopHost(std::string writableDir, Actions actions);

    // Hears one outgoing wire message; messages it has no work for are ignored.
    void receive(const std::string& wireText);
    // Does the queued work in order.
    void runPending();
    std::size_t pending() const { return work_.size(); }

    // The path of the photo saved last, empty when none.
    const std::string& lastSavedPhoto() const { return lastSaved_; }

    // The picture the photo scene writes for saving.
    static constexpr const char* kGalleryImage = "GalleryImageName.png";

private:
    struct Work {
        enum class Kind { OpenLink, SavePhoto } kind;
        std::string link;
    };
    void askAboutLink(const std::string& link);
    void savePhoto();

    std::string writableDir_;
    Actions actions_;
    std::deque<Work> work_;
    std::string lastSaved_;
};

} // namespace desktop
