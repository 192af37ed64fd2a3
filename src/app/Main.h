#pragma once
#include <functional>

namespace tessaly {

struct Program;

// The process: options, start-up, the one scene, the engine loop. Returns the exit status.
int Main(int argc, char** argv);
// The same with a call after each composed frame, for tools that watch a process frame by frame.
int Main(int argc, char** argv, const std::function<void(Program&)>& afterFrame);

}  // namespace tessaly
