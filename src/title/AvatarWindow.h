#pragma once
// The avatar window Frm_LianPi: the player menu's avatar command opens it on the avatar page (after
// a connection check); when the page closes itself, the picture whose address it carries after
// "img=" becomes the current player's avatar, and the player card and save-slot button show it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/WebWindow.h"

namespace tessaly {

struct Program;

using WebWindowOpener = std::function<std::unique_ptr<WebWindow>(const WebWindowSetup&)>;

// The avatar command: opens the window and disables the main window; where the window cannot be
// shown or the avatar service cannot be reached, message 16 instead.
void RunAvatarCommand(Program& p);
void RunAvatarCommand(Program& p, const WebWindowOpener& open);

// Serves the open window's events; the main window's pump calls it.
void ServeAvatarWindow(Program& p);
// The page's close request, with the window's address at that moment.
void AvatarPageClosing(Program& p, const std::string& address);
// Closes the window (when open) and gives the main window its input back.
void UnloadAvatarWindow(Program& p);

// The text after the first "img=" of a page address; nullopt when there is none.
std::optional<std::string> AvatarUrlFromAddress(const std::string& address);
// The avatar page's address: text 14 with the program folder for "@1" and the player's avatar
// address for "@2", followed by the player's name.
std::string AvatarPageAddress(const Program& p);
// An address of the text table; one without a scheme names a file of the program folder.
std::string ProgramFolderAddress(const Program& p, const std::string& address);
// savedata/user<slot>.gif of the program folder.
std::string AvatarFilePath(const Program& p, int slot);

}  // namespace tessaly
