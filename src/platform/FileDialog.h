#pragma once
// The desktop's native save and open dialogs (GTK 3), behind a small interface so that tests and
// headless runs use a stand-in.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessaly {

struct FileDialogRequest {
    bool Save = false;
    std::string Title;
    // Pairs of description and patterns, all joined by '|': "Profiles (*.save)|*.save|All|*.*".
    // Several patterns of one entry are separated by ';'.
    std::string Filter;
    std::string DefaultExtension;  // without the dot; given to a saved name that has none
    std::string FileName;          // the suggested name of a save
};

class FileDialog {
public:
    virtual ~FileDialog() = default;
    // The chosen path, or nullopt when the player cancelled or no dialog can be shown.
    virtual std::optional<std::string> Run(const FileDialogRequest& request) = 0;
};

// The GTK dialog, modal with its own loop; the desktop module is loaded when it first runs. Without a
// display it answers as cancelled.
std::unique_ptr<FileDialog> CreateNativeFileDialog();
// Always answers as cancelled (headless runs).
std::unique_ptr<FileDialog> CreateCancelledFileDialog();

// The filter's entries as (description, patterns); an entry without patterns is dropped.
std::vector<std::pair<std::string, std::vector<std::string>>> ParseDialogFilter(const std::string& filter);
// The path with ".ext" added when its file name has no extension of its own.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

}  // namespace tessaly
