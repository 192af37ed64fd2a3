#pragma once
// GTK for the desktop's native dialogs and the web window. Started on first use, in the game's
// own thread; its events are served from the game's pump.

namespace tessaly {

// True when GTK could start (a display is there). Safe to call again.
bool GtkAvailable();
// Dispatches pending GTK events without blocking; nothing when GTK never started.
void PumpGtkEvents();

}  // namespace tessaly
