/*
 * Picks the file dialog: the one the desktop module creates when that module can be loaded,
 * otherwise one that answers each request as cancelled, so callers need no separate case for a
 * missing module.
 */
#include "platform/FileDialog.h"

#include "platform/desktop/DesktopApi.h"

namespace tessaly {

namespace {

class CancelledFileDialog final : public FileDialog {
public:
    std::optional<std::string> Run(const FileDialogRequest&) override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<FileDialog> CreateNativeFileDialog() {
    if (const DesktopApi* api = DesktopModule(true)) return api->CreateNativeFileDialog();
    return CreateCancelledFileDialog();
}

std::unique_ptr<FileDialog> CreateCancelledFileDialog() {
    return std::make_unique<CancelledFileDialog>();
}

}  // namespace tessaly
