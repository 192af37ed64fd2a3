#include "platform/FileDialog.h"

#include "platform/desktop/DesktopApi.h"

namespace tessaly {

namespace {

class CancelledFileDialog final : public FileDialog {
public:
    std::optional<std::string> Run(const FileDialogRequest&) override { return std::nullopt; }
};

// The desktop module (GTK, WebKit, curl) costs a start more than everything else together, so it is
// loaded when a dialog is first shown, not when the title makes its dialog.
class NativeFileDialog final : public FileDialog {
public:
    std::optional<std::string> Run(const FileDialogRequest& request) override {
        if (!dialog_) {
            const DesktopApi* api = DesktopModule(true);
            dialog_ = api ? api->CreateNativeFileDialog() : CreateCancelledFileDialog();
        }
        return dialog_->Run(request);
    }

private:
    std::unique_ptr<FileDialog> dialog_;
};

}  // namespace

std::unique_ptr<FileDialog> CreateNativeFileDialog() {
    return std::make_unique<NativeFileDialog>();
}

std::unique_ptr<FileDialog> CreateCancelledFileDialog() {
    return std::make_unique<CancelledFileDialog>();
}

}  // namespace tessaly
