#pragma once
// SIGINT, SIGTERM and SIGHUP ask the program to end the ordinary way (profiles and settings saved,
// unpacked files removed) instead of killing it on the spot; the frame loop asks EndSignalCaught.
// A second signal while the first is being served ends the process at once.
namespace tessaly {

void CatchEndSignals();
// The signal caught since CatchEndSignals, or 0.
int EndSignalCaught();

}  // namespace tessaly
