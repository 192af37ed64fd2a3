/*
 * Starts GTK on demand, drains its waiting events without blocking, and exports the table of
 * functions through which the module is used.
 */
#include <gtk/gtk.h>

#include <cstdlib>

#include "platform/desktop/DesktopApi.h"

namespace tessaly::desktop {

bool GtkAvailable() {
    if (gdk_display_get_default()) return true;  // started already
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset; with neither display named, GTK is not initialised.
    if (!(display && *display) && !(wayland && *wayland)) return false;
    return gtk_init_check(nullptr, nullptr);
}

void PumpGtkEvents() {
    if (!gdk_display_get_default()) return;
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace tessaly::desktop

extern "C" __attribute__((visibility("default"))) const tessaly::DesktopApi* TessalyDesktopApi() {
    // The values follow the order of DesktopApi's fields. Being static, the table outlives the
    // call.
    static const tessaly::DesktopApi api = {
        tessaly::kDesktopApiVersion,         &tessaly::desktop::GtkAvailable,
        &tessaly::desktop::PumpGtkEvents,    &tessaly::desktop::CreateNativeFileDialog,
        &tessaly::desktop::WebWindowsAvailable, &tessaly::desktop::OpenWebWindow,
        &tessaly::desktop::HttpGet,
    };
    return &api;
}
