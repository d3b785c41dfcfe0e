/*
 * Turns the game's JSON messages into a queue of links and photos and works it off between frames.
 * receive() only parses and queues; runPending() takes each piece out and passes it to the link or
 * photo handler, which reach the window, the pictures folder and the clock through the Actions.
 */
#include "DesktopHost.h"

#include "LinkOpener.h"
#include "PhotoSaver.h"

#include "platform/Log.h"

#include <jansson.h>

namespace desktop {

namespace {

struct WireMessage {
    std::string name;
    std::string bundleId; // the "bundleid" parameter when it is text
};

// Unreadable JSON, or a name that is not text, leaves the name empty, which receive() matches to
// no work.
WireMessage readWire(const std::string& wireText)
{
    WireMessage m;
    json_error_t err;
    json_t* root = json_loadb(wireText.data(), wireText.size(), 0, &err);
    if (!root) return m;
    const json_t* name = json_object_get(root, "calling_method_name");
    if (json_is_string(name)) m.name.assign(json_string_value(name), json_string_length(name));
    // json_object_get gives null for a null or non-object argument, so missing parameters need no
    // test. What it returns is borrowed: the text is copied out before root is released.
    const json_t* bundle = json_object_get(json_object_get(root, "calling_method_params"), "bundleid");
    if (json_is_string(bundle)) m.bundleId.assign(json_string_value(bundle), json_string_length(bundle));
    json_decref(root);
    return m;
}

} // namespace

DesktopHost::DesktopHost(std::string writableDir, Actions actions)
    : writableDir_(std::move(writableDir)), actions_(std::move(actions))
{}

void DesktopHost::receive(const std::string& wireText)
{
    WireMessage m = readWire(wireText);
    if (m.name == "loadMoreApp") {
        work_.push_back({Work::Kind::OpenLink, std::move(m.bundleId)});
    } else if (m.name == "savePhoto") {
        work_.push_back({Work::Kind::SavePhoto, {}});
    }
}

void DesktopHost::runPending()
{
    // Work done here may queue more (a dialog runs while the game waits); only what was there
    // when the call began is done now.
    for (std::size_t n = work_.size(); n > 0 && !work_.empty(); --n) {
        // Copied and removed before it is done, since the work may add to the queue or drain it.
        // With two queued and the first adding a third, two are done and one stays.
        const Work w = work_.front();
        work_.pop_front();
        if (w.kind == Work::Kind::OpenLink) {
            askAboutLink(w.link);
        } else {
            savePhoto();
        }
    }
}

void DesktopHost::askAboutLink(const std::string& link)
{
    using engine::LogLevel;
    if (!LinkOpener::isWebLink(link)) {
        engine::platformLog(LogLevel::Warn, "host", "not a web link, not opened: " + link);
        return;
    }
    if (!actions_.askGrownUp) {
        engine::platformLog(LogLevel::Info, "host", "link: " + link);
        return;
    }
    actions_.askGrownUp(link);
}

void DesktopHost::savePhoto()
{
    using engine::LogLevel;
    const std::string folder = actions_.picturesDir ? actions_.picturesDir() : std::string();
    if (folder.empty()) {
        engine::platformLog(LogLevel::Warn, "host", "no pictures folder is known; the photo stays in the game");
        return;
    }
    const std::time_t when = actions_.clock ? actions_.clock() : std::time(nullptr);
    // Joined as they stand, so the separator must come with the directory: "data/" gives
    // "data/GalleryImageName.png".
    const std::string saved = PhotoSaver::save(writableDir_ + kGalleryImage, folder, when);
    if (saved.empty()) return;
    lastSaved_ = saved;
    engine::platformLog(LogLevel::Info, "host", "photo saved: " + saved);
}

} // namespace desktop
