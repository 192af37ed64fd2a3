#include "title/AvatarWindow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/MainWindow.h"
#include "core/Program.h"
#include "platform/Download.h"
#include "platform/GtkSupport.h"
#include "platform/Window.h"
#include "support/Display.h"
#include "support/HttpServer.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// The title scene as far as the avatar window sees it: the card and save-slot redraws.
struct HeadCall {
    int slot;
    // Kept only to compare addresses, which tells the card's surface from the button's image.
    const CGDISurface* target;
    bool details;
};
// Records the redraws and counts the mouse events that reach the scene, without drawing anything.
class TitleDouble final : public Scene {
public:
    void DrawHeadInfo(int slot, CGDISurface& target, bool details) override {
        calls.push_back({slot, &target, details});
    }
    void MouseUp(int&, int16_t&, int&, int&) override { ++mouseUps; }
    void MouseMove(int&, int16_t&, int&, int&) override { ++mouseMoves; }
    std::vector<HeadCall> calls;
    int mouseUps = 0, mouseMoves = 0;
};

// Lives in the fixture and not in the window, because the window is gone once the avatar is handed
// back while the tests still read what it was told.
struct FakeLog {
    WebWindowSetup setup;
    std::vector<std::string> navigations;
    std::vector<WebWindowEvent> pending;  // handed out by the next PollEvents
    int opened = 0;
};

class FakeWebWindow final : public WebWindow {
public:
    explicit FakeWebWindow(FakeLog& log) : log_(log) {}
    void Navigate(const std::string& url) override {
        // Address() gives back the last address navigated to; no page is loaded, so a fake page
        // closes only when a test queues the event.
        address_ = url;
        log_.navigations.push_back(url);
    }
    std::string Address() const override { return address_; }
    bool LoadingPictureShown() const override { return false; }
    void PollEvents(std::vector<WebWindowEvent>& out) override {
        // The queue is emptied after copying, so an event is delivered once and cannot close the
        // next window as well.
        out.insert(out.end(), log_.pending.begin(), log_.pending.end());
        log_.pending.clear();
    }

private:
    FakeLog& log_;
    std::string address_;
};

// The gallery the content generator made, copied into a program folder of the test's own.
void CopyGallery(const std::string& programFolder) {
    // The folder name must end with '/', as TempFolder::Path() gives it, since "avatars" is
    // appended directly.
    fs::copy(std::string(TESSALY_GAME_DIR) + "/avatars", programFolder + "avatars",
             fs::copy_options::recursive);
}

// The order of the members matters: runtime is built from elsewhere, and env from runtime, so they
// must stay declared in that order.
struct AvatarFixture : ::testing::Test {
    // The temporary folder lies outside the program folder, as it does for the player.
    AvatarFixture() : runtime(elsewhere / "run"), env("XDG_RUNTIME_DIR", runtime) {
        ::mkdir(runtime.c_str(), 0700);
        CopyGallery(folder.Path());
        p.ProgramFolder = folder.Path();
        p.PicturePath = folder.Path() + "pic/";
        p.LangText[13] = "Choose your avatar";
        p.LangText[14] = "file://@1avatars/index.html?avatar=@2&name=";
        // @1 becomes the program folder and @2 the slot's current avatar address, while the
        // player's name is put after the final "name=".
        p.LangText[16] = "The avatar service cannot be reached.";
        p.LangText[19] = "avatars/online.txt";
        p.PlayerSlot = 1;
        // A letter outside ASCII, spaces and an ampersand show whether the name is
        // percent-encoded; a bare '&' would end the parameter early.
        p.PlayerRecords[1].Name = "Zo\xC3\xAB & Max";
        p.AvatarUrl[1] = "http://example.org/old.gif";
        p.ButtonImages.resize(6);  // save-slot buttons are images 3, 4 and 5
        p.ButtonImageCount = 5;
        auto scene = std::make_unique<TitleDouble>();
        // The plain pointer is taken before the scene moves into the program, and is valid only as
        // long as p.CurrentScene keeps that scene.
        title = scene.get();
        p.CurrentScene = std::move(scene);
        // 12:00:37.4 makes the second within the minute 37, which is where the "37mark.txt"
        // expected below gets its number. The cast relies on the program's clock being a
        // VirtualClock here.
        static_cast<VirtualClock*>(p.clock)->SetSecondsOfDay(12 * 3600 + 37.4);
    }

    WebWindowOpener Opener() {
        return [this](const WebWindowSetup& setup) {
            log.setup = setup;
            // Counting the calls lets a test tell a command that never asked for a window from one
            // that opened it and gave up afterwards.
            ++log.opened;
            return std::make_unique<FakeWebWindow>(log);
        };
    }
    void PageCloses(const std::string& address) {
        // The event is served at once, so the caller can check the outcome right after this
        // returns. The window must already be open.
        log.pending.push_back({WebWindowEvent::Type::PageClosing, address});
        ServeAvatarWindow(p);
    }
    std::string FolderAddress() const { return "file://" + PercentEncode(folder.Path(), "/"); }

    test::TempFolder folder;
    test::TempFolder elsewhere;
    std::string runtime;
    test::ScopedEnv env;
    Program p;
    TitleDouble* title = nullptr;
    FakeLog log;
};

TEST_F(AvatarFixture, OpensTheLocalPageWithTheFolderTheAvatarAndTheName) {
    RunAvatarCommand(p, Opener());
    ASSERT_NE(p.Frm_LianPi, nullptr);
    EXPECT_FALSE(p.MsgBoxOpen);
    // The main window stays disabled for as long as the avatar window is open.
    EXPECT_FALSE(p.MainWindowEnabled);
    EXPECT_EQ(log.setup.Caption, "Choose your avatar");
    EXPECT_EQ(log.setup.Width, 640);
    EXPECT_EQ(log.setup.Height, 480);
    EXPECT_FALSE(log.setup.LoadingPicture.has_value());  // no lianpi.bmp in this folder
    ASSERT_EQ(log.navigations.size(), 1u);
    EXPECT_EQ(
        log.navigations[0],
        FolderAddress() + "avatars/index.html?avatar=http://example.org/old.gif&name=Zo%C3%AB%20%26%20Max");
    // The connection check fetched the file beside the page into the second's mark file, in the
    // process's own folder.
    EXPECT_EQ(ReadBytes(p.unpackFolder.Path() + "37mark.txt"), "online\r\n");
}

TEST_F(AvatarFixture, WithoutAWindowOrAServiceTheAnswerIsMessage16) {
    struct Case {
        const char* what;
        bool headless;
        bool openerFails;
        std::string checkAddress;
        int opened;
    };
    // The last column tells how far the command gets: headless it never calls the opener, in the
    // other cases it calls it once. With a missing or refused connection file the window has been
    // opened, yet it must be gone again and no page requested.
    const Case cases[] = {
        {"headless", true, false, "avatars/online.txt", 0},
        {"no web window", false, true, "avatars/online.txt", 1},
        {"connection file missing", false, false, "avatars/offline.txt", 1},
        {"connection file outside the program folder", false, false, "file://" + runtime + "/x.txt", 1},
    };
    // This file exists, so the last case can fail only because of where it lies, not because
    // nothing is there.
    WriteBytes(runtime + "/x.txt", "online");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the log and the message box are reset to keep one case's
        // outcome from passing for the next one's.
        log = FakeLog{};
        p.MsgBoxOpen = false;
        p.Options.Headless = c.headless;
        p.LangText[19] = c.checkAddress;
        if (c.openerFails) {
            RunAvatarCommand(p, [&](const WebWindowSetup&) {
                ++log.opened;
                return std::unique_ptr<WebWindow>();
            });
        } else {
            RunAvatarCommand(p, Opener());
        }
        EXPECT_EQ(log.opened, c.opened);
        EXPECT_TRUE(p.MsgBoxOpen);
        EXPECT_EQ(p.MsgBoxCommands, (std::array<std::string, 3>{"", "", ""}));
        EXPECT_EQ(p.Frm_LianPi, nullptr);
        EXPECT_TRUE(p.MainWindowEnabled);
        // The connection check comes before the page is requested, so a failure must leave no
        // navigation behind.
        EXPECT_TRUE(log.navigations.empty());
    }
}

TEST_F(AvatarFixture, TheCloseRequestsAddressDecidesTheAvatar) {
    test::HttpServer server;
    ASSERT_TRUE(server.Running());
    // The served picture is a07 and the gallery choice is a03, so the bytes in the saved file show
    // which source was used.
    const std::string served = ReadBytes(folder / "avatars/gallery/a07.gif");
    server.Route("/me.gif", test::HttpServer::Response::Text(served));
    const std::string done = FolderAddress() + "avatars/done.html?img=";
    const std::string gallery = FolderAddress() + "avatars/gallery/a03.gif";
    const std::string old = "http://example.org/old.gif";
    const std::string avatarFile = folder / "savedata/user1.gif";

    struct Case {
        std::string address;
        std::string storedUrl;  // AvatarUrl(1) afterwards
        std::string fileBytes;  // savedata/user1.gif afterwards
        bool redrawn;
    };
    // Whatever follows the first "img=" is stored as the address, even if it is empty or cannot be
    // fetched; without "img=" the old address stays. The file and the redraws depend on the fetch:
    // "/gone.gif" is stored, yet user1.gif still reads "before". In the third case the stored
    // address keeps its "?img=x" while the bytes are those of a03.gif.
    const Case cases[] = {
        {done + server.Url("/me.gif"), server.Url("/me.gif"), served, true},
        {done + gallery, gallery, ReadBytes(folder / "avatars/gallery/a03.gif"), true},
        // Only the first "img=" counts; the rest is the address as it stands.
        {done + gallery + "?img=x", gallery + "?img=x", ReadBytes(folder / "avatars/gallery/a03.gif"), true},
        {FolderAddress() + "avatars/index.html?name=Max", old, "before", false},  // no choice made
        {done, "", "before", false},                                              // an empty choice
        {done + server.Url("/gone.gif"), server.Url("/gone.gif"), "before", false},
        {done + "file://" + runtime + "/x.gif", "file://" + runtime + "/x.gif", "before", false},  // outside
    };
    // A real picture outside the program folder, so that its refusal is due to the place and not
    // to the content.
    WriteBytes(runtime + "/x.gif", served);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        p.AvatarUrl[1] = old;
        fs::create_directories(folder / "savedata");
        // The known content "before" makes an untouched file distinguishable from one that was
        // written again or removed.
        WriteBytes(avatarFile, "before");
        // Emptied so that a surface of 108 x 108 can only come from this case, and an empty one
        // proves that nothing was loaded.
        p.Surfaces[104].Release();
        title->calls.clear();
        RunAvatarCommand(p, Opener());
        ASSERT_NE(p.Frm_LianPi, nullptr);
        PageCloses(c.address);
        EXPECT_EQ(p.Frm_LianPi, nullptr);
        EXPECT_TRUE(p.MainWindowEnabled);
        EXPECT_EQ(p.AvatarUrl[1], c.storedUrl);
        EXPECT_EQ(ReadBytes(avatarFile), c.fileBytes);
        if (c.redrawn) {
            EXPECT_EQ(p.Surfaces[104].Width(), 108);
            EXPECT_EQ(p.Surfaces[104].Height(), 108);
            // One choice redraws twice, in this order: the card on surface 101 without details,
            // then the save-slot button with them. The button is image 4 because the slots' images
            // start at 3 and the player is in slot 1.
            ASSERT_EQ(title->calls.size(), 2u);
            EXPECT_EQ(title->calls[0].slot, 1);
            EXPECT_EQ(title->calls[0].target, &p.Surfaces[101]);
            EXPECT_FALSE(title->calls[0].details);
            EXPECT_EQ(title->calls[1].target, &p.ButtonImages[4][0]);
            EXPECT_TRUE(title->calls[1].details);
        } else {
            EXPECT_TRUE(p.Surfaces[104].empty());
            EXPECT_TRUE(title->calls.empty());
        }
    }
    // The slots on either side of the player's must not change.
    EXPECT_EQ(p.AvatarUrl[0], "");
    EXPECT_EQ(p.AvatarUrl[2], "");
}

TEST_F(AvatarFixture, TheCloseButtonOnlyClosesAndTheMainWindowTakesNoInputMeanwhile) {
    p.Options.Headless = true;  // the main window; the avatar window is the fake
    MainWindow window(p);
    std::string error;
    ASSERT_TRUE(window.Load(error));
    // Headless is needed only while the main window loads. Left on, the avatar command would
    // answer with the message box and open no window.
    p.Options.Headless = false;
    p.GamePicEnabled = true;
    p.SceneState = -3;
    p.window->Show();
    RunAvatarCommand(p, Opener());
    ASSERT_NE(p.Frm_LianPi, nullptr);
    window.OnMouseMove(100, 100, 0);
    window.OnMouseDown(1);
    window.OnMouseUp(1);
    window.OnKeyPress(32);  // Space would hide the window
    EXPECT_EQ(title->mouseMoves + title->mouseUps, 0);
    EXPECT_FALSE(p.window->Hidden());

    // The address carries an "img=" on purpose: the type of the event decides, so the close button
    // must not take a picture even when the address offers one.
    log.pending.push_back({WebWindowEvent::Type::CloseButton, "file:///whatever?img=http://x/y.gif"});
    // Goes through the main window's own pump and not through ServeAvatarWindow() directly, which
    // shows that the pump serves the avatar window too.
    window.PumpMessages();
    EXPECT_EQ(p.Frm_LianPi, nullptr);
    EXPECT_TRUE(p.MainWindowEnabled);
    EXPECT_EQ(p.AvatarUrl[1], "http://example.org/old.gif");
    EXPECT_FALSE(fs::exists(folder / "savedata/user1.gif"));
    // The counterpart of the check above: the same calls now reach the scene, so the zero counts
    // came from the disabled window and not from a scene that takes no input.
    window.OnMouseMove(100, 100, 0);
    window.OnMouseUp(1);
    EXPECT_EQ(title->mouseMoves, 1);
    EXPECT_EQ(title->mouseUps, 1);
}

// The real WebKit window on a display: the generated page loads, shows the name, and a double
// click on a picture (or, without xdotool, the page's own hand-back address) reaches the card.
TEST_F(AvatarFixture, TheRealWindowHandsThePickedPictureBack) {
    test::TestDisplay display;
    if (!display.Available()) GTEST_SKIP() << "no display for the web window: " << display.Reason();
    if (!WebWindowsAvailable()) GTEST_SKIP() << "this build has no web window or GTK cannot open the display";
    // Keeps GTK from looking for the accessibility bus, which a test display usually lacks.
    test::ScopedEnv quiet("NO_AT_BRIDGE", "1");

    // Both calls are needed in each round: GTK's events drive the real page, and
    // ServeAvatarWindow() acts on what the window reports. The deadline uses the real clock, as
    // the program's own is virtual, and the condition is tested once more at the end to give the
    // result.
    auto pumpUntil = [&](const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < until) {
            PumpGtkEvents();
            ServeAvatarWindow(p);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    // Without an opener argument the command uses its default one, which makes the real window.
    RunAvatarCommand(p);
    ASSERT_NE(p.Frm_LianPi, nullptr) << "message box: " << p.MsgBoxOpen;
    ASSERT_TRUE(pumpUntil([&] { return !p.Frm_LianPi->LoadingPictureShown(); }));
    EXPECT_NE(p.Frm_LianPi->Address().find("avatars/index.html?avatar="), std::string::npos);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first paint
    PumpGtkEvents();

    const bool xdotool = ::access("/usr/bin/xdotool", X_OK) == 0;
    // The click goes to the middle of the tile: x = 74 + 57 = 131, and y = 63 + 114 + 8 + 57 =
    // 242, one tile and one gap below the first row.
    if (xdotool) {
        // a05 opens the second row of the 4 x 3 grid: tiles of 114 from (74, 63), 12 and 8 apart.
        ASSERT_EQ(std::system("xdotool search --sync --name 'Choose your avatar' "
                              "mousemove --window %1 131 242 click --repeat 2 --delay 120 1"),
                  0);
    } else {
        p.Frm_LianPi->Navigate(FolderAddress() + "avatars/done.html?img=" + FolderAddress() +
                               "avatars/gallery/a05.gif");
    }
    // The message is evaluated only on failure, when the window is still open, so reading its
    // address there does not touch a null pointer.
    ASSERT_TRUE(pumpUntil([&] { return p.Frm_LianPi == nullptr; })) << "address " << p.Frm_LianPi->Address();
    // Both ways of picking must end alike: the address stored, the file copied byte for byte, and
    // the card and button redrawn.
    EXPECT_EQ(p.AvatarUrl[1], FolderAddress() + "avatars/gallery/a05.gif");
    EXPECT_EQ(ReadBytes(folder / "savedata/user1.gif"), ReadBytes(folder / "avatars/gallery/a05.gif"));
    EXPECT_EQ(p.Surfaces[104].Width(), 108);
    EXPECT_EQ(title->calls.size(), 2u);
    EXPECT_TRUE(p.MainWindowEnabled);
}

}  // namespace
}  // namespace tessaly
