/*
 * Passes web window requests on to the desktop module; without the module, none are available and
 * OpenWebWindow returns null with the reason in error.
 */
#include "platform/WebWindow.h"

#include "platform/desktop/DesktopApi.h"

namespace tessaly {

bool WebWindowsAvailable() {
    const DesktopApi* api = DesktopModule(true);
    return api && api->WebWindowsAvailable();
}

std::unique_ptr<WebWindow> OpenWebWindow(const WebWindowSetup& setup, std::string& error) {
    const DesktopApi* api = DesktopModule(true);
    if (!api) {
        error = "the desktop module (" + std::string(kDesktopModuleName) + ") is missing";
        return nullptr;
    }
    return api->OpenWebWindow(setup, error);
}

}  // namespace tessaly
