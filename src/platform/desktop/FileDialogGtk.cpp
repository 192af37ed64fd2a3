#include <gtk/gtk.h>

#include <algorithm>

#include "platform/desktop/DesktopApi.h"

namespace tessaly {

namespace {

class GtkFileDialog final : public FileDialog {
public:
    std::optional<std::string> Run(const FileDialogRequest& request) override {
        if (!desktop::GtkAvailable()) return std::nullopt;
        const GtkFileChooserAction action =
            request.Save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN;
        // The game window is not a GTK window, so the dialog has no parent: it is kept above instead.
        GtkWidget* dialog = gtk_file_chooser_dialog_new(request.Title.c_str(), nullptr, action, "_Cancel",
                                                        GTK_RESPONSE_CANCEL, request.Save ? "_Save" : "_Open",
                                                        GTK_RESPONSE_ACCEPT, nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
        gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
        gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
        gtk_window_set_default_size(GTK_WINDOW(dialog), 760, 520);
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
        // Both start in the player's home folder, not in whatever folder the game was started from.
        gtk_file_chooser_set_current_folder(chooser, g_get_home_dir());
        for (const auto& [name, patterns] : ParseDialogFilter(request.Filter)) {
            GtkFileFilter* filter = gtk_file_filter_new();
            gtk_file_filter_set_name(filter, name.c_str());
            for (const std::string& pattern : patterns)
                gtk_file_filter_add_pattern(filter, pattern.c_str());
            gtk_file_chooser_add_filter(chooser, filter);  // the chooser takes the reference
        }
        if (request.Save) {
            gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
            std::string name = request.FileName;
            std::replace(name.begin(), name.end(), '/', '_');
            if (!name.empty()) {
                gtk_file_chooser_set_current_name(
                    chooser, WithDefaultExtension(name, request.DefaultExtension).c_str());
            }
        }
        std::optional<std::string> chosen;
        if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
            if (gchar* file = gtk_file_chooser_get_filename(chooser)) {
                chosen = file;
                g_free(file);
            }
        }
        gtk_widget_destroy(dialog);
        desktop::PumpGtkEvents();  // let the dialog leave the screen before the game draws again
        if (chosen && request.Save) chosen = WithDefaultExtension(*chosen, request.DefaultExtension);
        return chosen;
    }
};

}  // namespace

std::unique_ptr<FileDialog> desktop::CreateNativeFileDialog() {
    return std::make_unique<GtkFileDialog>();
}

}  // namespace tessaly
