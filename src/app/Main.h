#pragma once

namespace tessaly {

// The process: options, start-up, the one scene, the engine loop. Returns the exit status.
int Main(int argc, char** argv);

}  // namespace tessaly
