#pragma once
// A small top-level web window (WebKitGTK): fixed inner size, always on top, a picture shown until
// the first page has loaded, its address readable, and the page's own close request and the
// window's close button reported instead of acted on. Its events are served from the game's pump.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Picture.h"

namespace tessaly {

struct WebWindowSetup {
    std::string Caption;
    int Width = 640;
    int Height = 480;
    std::optional<Picture> LoadingPicture;  // shown until the first page has loaded
};

struct WebWindowEvent {
    enum class Type {
        PageLoaded,   // the first page has loaded and the loading picture is gone
        PageClosing,  // the page asked to close its window (window.close()); the window stays
        CloseButton,  // the player closed the window; it stays until the owner closes it
    };
    Type type = Type::PageLoaded;
    std::string address;  // the window's address when the event happened
};

class WebWindow {
public:
    virtual ~WebWindow() = default;  // closing is destroying
    virtual void Navigate(const std::string& url) = 0;
    virtual std::string Address() const = 0;
    virtual bool LoadingPictureShown() const = 0;
    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<WebWindowEvent>& out) = 0;
};

// True when this build has web windows and a display can show them (starts GTK when needed).
bool WebWindowsAvailable();
// Opens and shows the window, centred on the screen; null with a one-line reason when it cannot be.
std::unique_ptr<WebWindow> OpenWebWindow(const WebWindowSetup& setup, std::string& error);

}  // namespace tessaly
