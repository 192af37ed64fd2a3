#include "title/Avatar.h"

#include "ui/MsgBox.h"

namespace tessaly {

void OpenAvatarWindow(Program& p) {
    ShowMessage(p, 16);
}

}  // namespace tessaly
