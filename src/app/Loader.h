#pragma once

namespace tessaly {

struct Program;

// One loading step per frame while the explanation picture shows; the step is the frame number
// (1..18; later frames do nothing). The last step starts the scene and opens mouse input.
void LoadStep(Program& p);

}  // namespace tessaly
