/*
 * Checks the file dialog without showing one: how filter text and default extensions are read, and
 * that a dialog without a display answers as cancelled. The last test depends on process state,
 * since a desktop module loaded earlier cannot be told from one loaded by the dialog.
 */
#include "platform/FileDialog.h"

#include "platform/desktop/DesktopApi.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tessaly {
namespace {

TEST(FileDialog, FilterEntriesAndTheDefaultExtension) {
    using Entries = std::vector<std::pair<std::string, std::vector<std::string>>>;
    EXPECT_EQ(ParseDialogFilter("Tessaly profile (*.save)|*.save"),
              (Entries{{"Tessaly profile (*.save)", {"*.save"}}}));
    EXPECT_EQ(ParseDialogFilter("Pictures|*.bmp; *.gif|All|*.*"),
              (Entries{{"Pictures", {"*.bmp", "*.gif"}}, {"All", {"*.*"}}}));
    // An entry without patterns, or without a bar, is dropped.
    EXPECT_EQ(ParseDialogFilter("no patterns|"), Entries{});
    EXPECT_EQ(ParseDialogFilter("odd entry"), Entries{});

    // Only a dot within the last path part, with text on both sides, starts an extension:
    // "/home/a.b/Mira" and ".hidden" still gain one, and the final dot of "Mira." is reused.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/a/Mira", "/home/a/Mira.save"},       {"/home/a/Mira.save", "/home/a/Mira.save"},
        {"/home/a/Mira.old", "/home/a/Mira.old"},    {"/home/a.b/Mira", "/home/a.b/Mira.save"},
        {"/home/a/.hidden", "/home/a/.hidden.save"}, {"/home/a/Mira.", "/home/a/Mira.save"},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(WithDefaultExtension(in, "save"), out) << in;
    EXPECT_EQ(WithDefaultExtension("/home/a/Mira", ""), "/home/a/Mira");
}

TEST(FileDialog, WithoutADisplayTheDialogAnswersCancelled) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Copied, because changing the environment may invalidate the pointers getenv returned.
    const std::string savedDisplay = display ? display : "", savedWayland = wayland ? wayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    FileDialogRequest request;
    request.Save = true;
    request.FileName = "Mira";
    EXPECT_EQ(CreateNativeFileDialog()->Run(request), std::nullopt);
    EXPECT_EQ(CreateCancelledFileDialog()->Run(request), std::nullopt);
    // Restored only if it was set, since an empty value differs from none.
    if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

TEST(FileDialog, MakingTheDialogLoadsNoDesktopModule) {
    if (DesktopModule(false)) GTEST_SKIP() << "an earlier test in this process loaded the module";
    auto dialog = CreateNativeFileDialog();
    EXPECT_EQ(DesktopModule(false), nullptr);
}

}  // namespace
}  // namespace tessaly
