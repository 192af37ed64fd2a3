/*
 * Covers the version check from both ends: the file is fetched from a local HTTP server when the
 * game closes, and its first line is compared with the program's own version at a later start. The
 * fixtures hold a Program with a virtual clock, a private runtime folder and an ini file naming
 * the server, so time, address and file can be set for each case. The window tests then drive the
 * same steps through the timer, the message box and the exit path, with a shell script in the
 * updater's place.
 */
#include "app/VersionCheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/MainWindow.h"
#include "core/Program.h"
#include "platform/Window.h"
#include "support/HttpServer.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "ui/MsgBox.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::HttpServer;
using test::ReadBytes;
using test::WriteBytes;

// The order of the members matters, since they are constructed in that order: temp must exist
// before runtime is built from it, and runtime before env puts it into XDG_RUNTIME_DIR. The
// variable is therefore set by the time the constructor body asks for the version file's path.
struct VersionFixture : ::testing::Test {
    VersionFixture() : runtime(temp / "run"), env("XDG_RUNTIME_DIR", runtime) {
        ::mkdir(runtime.c_str(), 0700);
        versionFile = VersionFilePath();
        p.ProgramFolder = folder.Path();
        p.VersionText = "1.0.0";
        p.LangText[74] = "A new version is ready.[BR]Update now?";
        server.Route("/version.txt", HttpServer::Response::Text("1.1.0\r\n"));
        UseAddress(server.Url("/version.txt"));
    }
    // Replaces both the file and p.MainIni, so that one test can change the address from case to
    // case.
    void UseAddress(const std::string& url) {
        WriteBytes(folder / "main.ini", "[MainSetting]\r\nVer=1.0.0\r\nVersionCheckUrl=" + url + "\r\n");
        p.MainIni = classIniFile(folder / "main.ini", p.Cp());
    }
    // Counts from 15:00:00, so 35.9 becomes 15:00:35.9 and 60.2 becomes 15:01:00.2, which is
    // second 0 of the next minute. The cast is unchecked and needs p.clock to be a VirtualClock.
    void SetSeconds(double s) { static_cast<VirtualClock*>(p.clock)->SetSecondsOfDay(15 * 3600 + s); }

    test::TempFolder folder;  // the program folder
    test::TempFolder temp;
    std::string runtime;
    test::ScopedEnv env;
    std::string versionFile;
    HttpServer server;
    Program p;
};

TEST_F(VersionFixture, ADifferentFirstLineAsksToUpdateAndTheFileGoesEitherWay) {
    struct Case {
        const char* what;
        std::optional<std::string> file;  // nullopt: no file; "<dir>": a folder in its place
        bool asks;
        bool deleted;
        int edition;
    };
    const Case cases[] = {
        {"same", "1.0.0", false, true, 0},
        {"same with spaces and more lines", "   1.0.0  \r\n2.0.0\r\n", false, true, 0},
        {"same ending in LF", "1.0.0\n", false, true, 0},
        {"different", "1.1.0\r\n", true, true, 0},
        {"case counts", "1.0.0-RC", true, true, 0},
        {"empty", "", true, true, 0},
        {"Latin-text edition reads it too", "2.0.0", true, true, 1},
        {"missing", std::nullopt, false, false, 0},
        {"unreadable", "<dir>", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(versionFile, ec);
        // An empty optional compares unequal to the text, so the "missing" case passes through
        // both branches and leaves nothing at the path.
        if (c.file == "<dir>") {
            fs::create_directory(versionFile);
        } else if (c.file) {
            WriteBytes(versionFile, *c.file);
        }
        // The box stays open once a case has asked, so it is reset here or the next case would see
        // the old answer.
        p.MsgBoxOpen = false;
        p.EditionFlag = c.edition;
        CheckVersionFile(p, versionFile);
        EXPECT_EQ(p.MsgBoxOpen, c.asks);
        if (c.asks) {
            // The update command sits in the middle slot, index 1, which is the button a later
            // test presses.
            EXPECT_EQ(p.MsgBoxCommands, (std::array<std::string, 3>{"", "update", ""}));
        }
        // Something remains only where the case put it there and expects no deletion. That holds
        // for the folder alone, as "missing" has no value to begin with.
        EXPECT_EQ(fs::exists(versionFile), !c.deleted && c.file.has_value());
    }
}

TEST_F(VersionFixture, OnlyAChineseTextCloseOnAFifthSecondDownloads) {
    struct Case {
        const char* what;
        int edition;
        double seconds;
        std::string url;
        bool downloads;
    };
    const std::string good = server.Url("/version.txt");
    // The fraction of a second is dropped before the test for a multiple of five: 35.9 counts as
    // 35 and downloads, 34.99 counts as 34 and does not.
    const Case cases[] = {
        {"35 s", 0, 35.9, good, true},
        {"0 s", 0, 60.2, good, true},
        {"36 s", 0, 36.0, good, false},
        {"34.99 s", 0, 34.99, good, false},
        {"Latin-text edition", 1, 35.0, good, false},
        {"not a web address", 0, 40.0, "file://" + folder.Path() + "main.ini", false},
        {"no address", 0, 40.0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove(versionFile, ec);
        p.EditionFlag = c.edition;
        SetSeconds(c.seconds);
        UseAddress(c.url);
        const int hitsBefore = server.Hits("/version.txt");
        // Stays -1 when the callback does not run. Otherwise it holds the server's hit count at
        // that moment, and a count equal to hitsBefore proves that the callback came before the
        // request.
        int hiddenWithHits = -1;
        const bool downloaded =
            DownloadVersionAtClose(p, versionFile, [&] { hiddenWithHits = server.Hits("/version.txt"); });
        EXPECT_EQ(downloaded, c.downloads);
        EXPECT_EQ(fs::exists(versionFile), c.downloads);
        if (c.downloads) {
            EXPECT_EQ(hiddenWithHits, hitsBefore);  // hidden before the download
            EXPECT_EQ(ReadBytes(versionFile), "1.1.0\r\n");
        } else {
            EXPECT_EQ(hiddenWithHits, -1);
        }
    }
    // A failed download leaves the old file.
    WriteBytes(versionFile, "1.1.0\r\n");
    p.EditionFlag = 0;
    SetSeconds(45);
    UseAddress(server.Url("/gone.txt"));
    // The result is true although the fetch fails: it tells that a download was due, not that it
    // succeeded. Second 45 passes the time rule, and an empty callback is accepted.
    EXPECT_TRUE(DownloadVersionAtClose(p, versionFile, {}));
    EXPECT_EQ(ReadBytes(versionFile), "1.1.0\r\n");
}

// The base class is built first and destroyed last, so p outlives the window that refers to it.
// Headless has to be set before Load.
struct WindowVersionFixture : VersionFixture {
    WindowVersionFixture() : window(p) {
        p.Options.Headless = true;
        std::string error;
        EXPECT_TRUE(window.Load(error));
        p.window->Show();
    }
    MainWindow window;
};

TEST_F(WindowVersionFixture, Timer1ChecksOnceASecondAfterTheStart) {
    EXPECT_EQ(versionFile, runtime + "/tessaly/qorvel");  // the private temporary folder
    WriteBytes(versionFile, "1.1.0\r\n");
    auto* clock = static_cast<VirtualClock*>(p.clock);
    window.Timer1.Enable(p.clock->TickMs());
    // 950 ms is still short of the second, and the next 50 ms bring it to exactly 1000, where the
    // check must run. The timer is off afterwards, so it checks once.
    clock->SleepMs(950);
    window.PumpMessages();
    EXPECT_FALSE(p.MsgBoxOpen);
    clock->SleepMs(50);
    window.PumpMessages();
    EXPECT_TRUE(p.MsgBoxOpen);
    EXPECT_EQ(p.MsgBoxCommands[1], "update");
    EXPECT_FALSE(window.Timer1.Enabled);
    EXPECT_FALSE(fs::exists(versionFile));
}

TEST_F(WindowVersionFixture, TheRealCloseDownloadsAndUpdateStartsTheUpdaterByItsPath) {
    // Edition 0 and second 35 meet the conditions for a download at close, which GameExit relies
    // on further down.
    p.EditionFlag = 0;
    SetSeconds(35);
    // The script writes its own path and its argument count next to itself, so the text shows both
    // how it was started and that nothing was passed.
    WriteBytes(folder / "Update.EXE", "#!/bin/sh\necho \"$0 $#\" > \"$(dirname \"$0\")/started.txt\"\n");
    fs::permissions(folder / "Update.EXE", fs::perms::owner_all);
    RunMsgBoxCommand(p, "update");
    EXPECT_TRUE(window.Engine().ExitGame());
    EXPECT_FALSE(p.AskToExit);
    // The updater is a separate process, so this waits in real time, not on the virtual clock, and
    // gives up after ten seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(folder / "started.txt") && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The shell creates the file before echo fills it, so a file that exists may still be empty
    // for a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadBytes(folder / "started.txt"), folder / "Update.EXE 0\n");  // absolute path, no arguments
    window.GameExit();
    EXPECT_EQ(ReadBytes(versionFile), "1.1.0\r\n");
}

TEST_F(WindowVersionFixture, WithoutAnUpdaterToStartABoxSaysWhereUpdatesComeFromAndThePlayGoesOn) {
    p.LangText[kTextNoUpdater] = "A newer version is out.[BR]Get it from your package manager.";
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        if (present) {  // there, but not a program that can be started
            WriteBytes(folder / "Update.EXE", "#!/bin/sh\ntouch \"$(dirname \"$0\")/started.txt\"\n");
            fs::permissions(folder / "Update.EXE", fs::perms::owner_read | fs::perms::owner_write);
        }
        // Set to true first, so that the check below would notice a failed start clearing it.
        p.AskToExit = true;
        ShowMsgBox(p, p.LangText[74], 16, "", "update", "");
        MsgBoxPress(p, 1);
        EXPECT_FALSE(window.Engine().ExitGame());
        EXPECT_TRUE(p.AskToExit);
        EXPECT_TRUE(p.MsgBoxOpen);
        EXPECT_TRUE(p.MsgBoxButtons[0].Visible);  // OK only
        EXPECT_FALSE(p.MsgBoxButtons[1].Visible);
        EXPECT_EQ(p.MsgBoxCommands[0], "");
        // The OK button carries an empty command, so pressing it closes the box and must not lead
        // to an exit.
        MsgBoxPress(p, 0);
        EXPECT_FALSE(p.MsgBoxOpen);
        EXPECT_FALSE(window.Engine().ExitGame());
        EXPECT_FALSE(fs::exists(folder / "started.txt"));
    }
}

}  // namespace
}  // namespace tessaly
