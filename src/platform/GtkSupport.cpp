#include "platform/GtkSupport.h"

#include <gtk/gtk.h>

#include <cstdlib>

namespace tessaly {

bool GtkAvailable() {
    if (gdk_display_get_default()) return true;  // started already
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(display && *display) && !(wayland && *wayland)) return false;
    return gtk_init_check(nullptr, nullptr);
}

void PumpGtkEvents() {
    if (!gdk_display_get_default()) return;
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace tessaly
