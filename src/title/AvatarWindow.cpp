/*
 * Lets the player replace the avatar through a web page in a window of its own. RunAvatarCommand
 * opens the window, disables the main one, tests the connection with a small download and
 * navigates to the page. ServeAvatarWindow polls the events, and a closing page leads to
 * AvatarPageClosing, which stores the address, fetches the picture and redraws it. Once the window
 * is open, each way out passes through UnloadAvatarWindow, which enables the main window again. A
 * non-null p.Frm_LianPi marks the window as open.
 */
#include "title/AvatarWindow.h"

#include <vector>

#include "core/Program.h"
#include "platform/Download.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "platform/Window.h"
#include "ui/MsgBox.h"

namespace tessaly {

namespace {

constexpr int kWindowWidth = 640, kWindowHeight = 480;
constexpr int kAvatarSurface = 103;  // + slot
constexpr int kCardSurface = 101;

bool ProfileSlot(int slot) {
    return slot >= 0 && slot <= 2;
}

std::string FolderAddressPath(const Program& p) {
    return PercentEncode(ToSlashes(p.ProgramFolder), "/");
}

std::unique_ptr<WebWindow> OpenRealWebWindow(const WebWindowSetup& setup) {
    std::string error;
    return OpenWebWindow(setup, error);
}

}  // namespace

std::optional<std::string> AvatarUrlFromAddress(const std::string& address) {
    // Everything behind the marker is taken, further parameters included: "x?img=a&b=c" gives
    // "a&b=c". An address that ends in "img=" gives an empty string, not nullopt.
    const size_t at = address.find("img=");
    if (at == std::string::npos) return std::nullopt;
    return address.substr(at + 4);
}

std::string AvatarPageAddress(const Program& p) {
    const std::string& text = p.LangText[14];
    const std::string avatar = ProfileSlot(p.PlayerSlot) ? p.AvatarUrl[p.PlayerSlot] : std::string();
    const std::string name = ProfileSlot(p.PlayerSlot) ? p.PlayerRecords[p.PlayerSlot].Name : std::string();
    // One pass, so that nothing put in for "@1" is read again as a placeholder.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An "@" at the very end or before any other character is copied unchanged.
        if (text[i] == '@' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            out += text[i + 1] == '1' ? FolderAddressPath(p) : PercentEncode(avatar, ":/");
            ++i;
        } else {
            out += text[i];
        }
    }
    return out + PercentEncode(name);
}

std::string ProgramFolderAddress(const Program& p, const std::string& address) {
    if (!AddressScheme(address).empty()) return address;
    return "file://" + FolderAddressPath(p) + PercentEncode(ToSlashes(address), "/");
}

std::string AvatarFilePath(const Program& p, int slot) {
    return p.DataPath("savedata/user" + std::to_string(slot) + ".gif");
}

void RunAvatarCommand(Program& p) {
    RunAvatarCommand(p, &OpenRealWebWindow);
}

void RunAvatarCommand(Program& p, const WebWindowOpener& open) {
    // While a window is open the command does nothing; a second one would replace the first in
    // p.Frm_LianPi.
    if (!ProfileSlot(p.PlayerSlot) || p.Frm_LianPi) return;
    WebWindowSetup setup;
    setup.Caption = p.LangText[13];
    setup.Width = kWindowWidth;
    setup.Height = kWindowHeight;
    setup.LoadingPicture = LoadPicture(p.PicturePath + "lianpi.bmp");
    // Headless runs never call the opener and take the same path as a window that failed to open.
    std::unique_ptr<WebWindow> window = p.Options.Headless ? nullptr : open(setup);
    if (!window) {
        p.TraceLine("avatar", "no web window");
        ShowMessage(p, 16);
        return;
    }
    // The window is handed over before the connection check, so that UnloadAvatarWindow can close
    // it when the check fails.
    p.Frm_LianPi = std::move(window);
    p.MainWindowEnabled = false;
    p.TraceLine("avatar", "open");

    // The connection check: a small file of the avatar service.
    const std::string temp = p.unpackFolder.Path();
    // The second of the minute, 0 to 59, goes into the name of the check file. An empty temp path
    // counts as offline without any download being tried.
    const int second = static_cast<int>(p.clock->SecondsOfDay()) % 60;
    const bool online = !temp.empty() && DownloadToFile(ProgramFolderAddress(p, p.LangText[19]),
                                                        temp + std::to_string(second) + "mark.txt",
                                                        p.ProgramFolder) == DownloadResult::Ok;
    if (!online) {
        ShowMessage(p, 16);
        UnloadAvatarWindow(p);
        return;
    }
    p.Frm_LianPi->Navigate(AvatarPageAddress(p));
}

void ServeAvatarWindow(Program& p) {
    if (!p.Frm_LianPi) return;
    // Collected into a local list first, because handling an event can destroy the window.
    std::vector<WebWindowEvent> events;
    p.Frm_LianPi->PollEvents(events);
    for (const WebWindowEvent& e : events) {
        // An earlier event of this batch may have closed the window; the rest is then dropped.
        if (!p.Frm_LianPi) break;
        switch (e.type) {
            case WebWindowEvent::Type::PageLoaded:
                break;  // the window has put its loading picture away
            case WebWindowEvent::Type::PageClosing:
                AvatarPageClosing(p, e.address);
                break;
            case WebWindowEvent::Type::CloseButton:
                UnloadAvatarWindow(p);
                break;
        }
    }
}

void AvatarPageClosing(Program& p, const std::string& address) {
    const int slot = p.PlayerSlot;
    // A page that closes without a choice leaves the avatar as it was.
    std::optional<std::string> url = AvatarUrlFromAddress(address);
    if (ProfileSlot(slot) && url) {
        // Stored before the download, so the new address stays even when the picture cannot be
        // fetched; the surface is then not read again.
        p.AvatarUrl[slot] = *url;
        p.TraceLine("avatar", *url);
        const std::string file = AvatarFilePath(p, slot);
        MakeDirectories(p.DataPath("savedata"));
        if (DownloadToFile(*url, file, p.ProgramFolder) == DownloadResult::Ok) {
            p.Surfaces[kAvatarSurface + slot].Read(file);
            if (p.CurrentScene) {
                p.CurrentScene->DrawHeadInfo(slot, p.Surfaces[kCardSurface], false);
                // The save-slot pictures are the three that end at index ButtonImageCount: with a
                // count of 30, slots 0 to 2 use 28, 29 and 30, the same numbering as in
                // GameTitle::DrawSaveBut.
                const int image = p.ButtonImageCount - 2 + slot;
                if (image >= 0 && image < static_cast<int>(p.ButtonImages.size())) {
                    p.CurrentScene->DrawHeadInfo(slot, p.ButtonImages[image][0], true);
                }
            }
        }
    }
    UnloadAvatarWindow(p);
}

void UnloadAvatarWindow(Program& p) {
    // Noted before the reset, so that a call without an open window neither traces nor moves the
    // focus.
    const bool wasOpen = p.Frm_LianPi != nullptr;
    p.Frm_LianPi.reset();
    p.MainWindowEnabled = true;
    if (wasOpen) {
        p.TraceLine("avatar", "closed");
        if (p.window) p.window->Focus();
    }
}

}  // namespace tessaly
