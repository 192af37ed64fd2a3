#include "platform/GtkSupport.h"

#include "platform/desktop/DesktopApi.h"

namespace tessaly {

bool GtkAvailable() {
    const DesktopApi* api = DesktopModule(true);
    return api && api->GtkAvailable();
}

void PumpGtkEvents() {
    // Only a module that is loaded already can have windows to serve.
    if (const DesktopApi* api = DesktopModule(false)) api->PumpGtkEvents();
}

}  // namespace tessaly
