// The game's window and the companion programs' windows carry the program's icon and the class the
// desktop's launcher names, on a real display.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "platform/Picture.h"
#include "support/Command.h"
#include "support/Display.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

// The icon property of the program's window of that class, once it has one (SDL may make and drop
// windows of the class on its way, and the icon follows once the program has read its pictures);
// "" when none comes within a few seconds.
std::string WaitForIcon(const std::string& windowClass) {
    for (int tries = 0; tries < 100; ++tries) {
        const test::CommandResult found = test::RunCommand({"xdotool", "search", "--classname", windowClass});
        std::istringstream windows(found.Status == 0 ? found.Output : std::string());
        for (std::string window; std::getline(windows, window);) {
            const std::string icon = test::RunCommand({"xprop", "-id", window, "_NET_WM_ICON"}).Output;
            if (icon.find("Icon (") != std::string::npos) return icon;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

TEST(WindowIcon, TheGameAndItsCompanionsShowTheIcon) {
    test::TestDisplay display;
    if (!display.Available()) GTEST_SKIP() << display.Reason();
    struct Case {
        const char* folder;
        const char* program;
        std::string windowClass;
    } cases[] = {{TESSALY_GAME_DIR, "tessaly", TESSALY_APP_ID},
                 {TESSALY_GAME_ZH_DIR, "tessaly", std::string(TESSALY_APP_ID) + ".chinese"},
                 {TESSALY_GAME_DIR, "companions/timer", TESSALY_APP_ID}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // A copy of the program folder, so that what the game writes stays out of the build's.
        test::TempFolder dir;
        std::filesystem::copy(c.folder, dir / "game", std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(dir / "run");
        const test::CommandEnv env{{"XDG_RUNTIME_DIR=" + dir / "run", "SDL_AUDIODRIVER=dummy"},
                                   {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}};
        const pid_t pid =
            test::StartCommand({dir / ("game/" + std::string(c.program)), "--frames", "200"}, env);
        ASSERT_GT(pid, 0);
        const std::string icon = WaitForIcon(c.windowClass);
        EXPECT_NE(icon.find("Icon (128 x 128)"), std::string::npos)
            << "class " << c.windowClass << ": " << icon;
        kill(pid, SIGTERM);
        test::WaitCommand(pid);
    }
}

TEST(WindowIcon, TheIconPictureKeepsItsOpacity) {
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(folder);
        const std::optional<Picture> icon = LoadPicture(std::string(folder) + "/pic/icon.bmp");
        ASSERT_TRUE(icon);
        ASSERT_EQ(icon->Width, 128);
        ASSERT_EQ(icon->Height, 128);
        EXPECT_EQ(icon->Pixels[0] >> 24, 0u);                // a transparent corner
        EXPECT_EQ(icon->Pixels[64 * 128 + 64] >> 24, 255u);  // the opaque middle
    }
}

}  // namespace
}  // namespace tessaly
