/*
 * Forwards the menu's avatar command to RunAvatarCommand with its default opener.
 */
#include "title/Avatar.h"

#include "title/AvatarWindow.h"

namespace tessaly {

void OpenAvatarWindow(Program& p) { RunAvatarCommand(p); }

}  // namespace tessaly
