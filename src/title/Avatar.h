#pragma once
// The avatar window of the player menu.

namespace tessaly {

struct Program;

// Opens the window in which the player picks an avatar. Until the web window exists this answers
// that the avatar service cannot be reached.
void OpenAvatarWindow(Program& p);

}  // namespace tessaly
