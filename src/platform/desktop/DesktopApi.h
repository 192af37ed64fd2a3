#pragma once
// What the desktop module offers: GTK's start and pump, the native file dialog, the web window and
// web downloads. The module is a library of its own, loaded the first time one of them is needed,
// so that a game process starts without loading GTK, WebKit and curl at all.
#include <memory>
#include <string>

#include "platform/Download.h"
#include "platform/FileDialog.h"
#include "platform/WebWindow.h"

namespace tessaly {

inline constexpr int kDesktopApiVersion = 2;
inline constexpr const char* kDesktopModuleName = "libtessaly-desktop.so";

struct DesktopApi {
    int Version = kDesktopApiVersion;
    bool (*GtkAvailable)() = nullptr;
    void (*PumpGtkEvents)() = nullptr;
    std::unique_ptr<FileDialog> (*CreateNativeFileDialog)() = nullptr;
    bool (*WebWindowsAvailable)() = nullptr;
    std::unique_ptr<WebWindow> (*OpenWebWindow)(const WebWindowSetup& setup, std::string& error) = nullptr;
    // An http or https GET of at most limits.MaxBytes into body.
    DownloadResult (*HttpGet)(const std::string& url, const DownloadLimits& limits, std::string& body) = nullptr;
};

namespace desktop {

// The module's own implementations.
bool GtkAvailable();
void PumpGtkEvents();
std::unique_ptr<FileDialog> CreateNativeFileDialog();
bool WebWindowsAvailable();
std::unique_ptr<WebWindow> OpenWebWindow(const WebWindowSetup& setup, std::string& error);
DownloadResult HttpGet(const std::string& url, const DownloadLimits& limits, std::string& body);

}  // namespace desktop

// The loaded module's table; null when the module cannot be found or loaded. With load false only
// an already loaded module is looked at.
const DesktopApi* DesktopModule(bool load);

}  // namespace tessaly

// The module's one entry point.
extern "C" const tessaly::DesktopApi* TessalyDesktopApi();
