/*
 * Runs the process from command line to exit status. The early exits for errors, help and version
 * come first, then Main fills one Program object with clock, random seed, texts, settings and
 * plan, and creates the scene that SceneId names. After that the window's engine loop has control
 * until the game ends. The order of the steps carries meaning: the texts fix the edition, which
 * the window class and the data folder depend on, and main.ini must be read before the data folder
 * is chosen.
 */
#include "app/Main.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "app/LangText.h"
#include "app/MainWindow.h"
#include "app/RunOptions.h"
#include "audio/ShellResources.h"
#include "config/Settings.h"
#include "config/Stages.h"
#include "core/Program.h"
#include "games/SceneFactory.h"
#include "platform/EndSignals.h"
#include "platform/Files.h"
#include "platform/Instance.h"
#include "platform/Paths.h"
#include "platform/Window.h"
#include "play/Framework.h"
#include "play/Profiles.h"
#include "play/SeriesPlan.h"
#include "title/TitleSetup.h"
#include "ui/MsgBox.h"

namespace tessaly {

namespace {

int Fatal(const std::string& message) {
    std::fprintf(stderr, "tessaly: %s\n", message.c_str());
    return 1;
}

// Makes the path absolute and gives it a trailing slash, because file names are appended to it
// directly. If the absolute path cannot be formed, the folder is used as it was given.
std::string FolderWithSlash(const std::string& dir) {
    std::error_code ec;
    std::string abs = std::filesystem::absolute(dir, ec).lexically_normal().string();
    if (ec) abs = dir;
    if (abs.empty() || abs.back() != '/') abs += '/';
    return abs;
}

// Fills records 0 to 20; for record 7 the keys are A7C, A7N, A7P and A7I. Numbers that do not
// convert become 0, and a category outside 0 to 4 stays in its record but is not counted.
void ReadMainIni(Program& p) {
    p.MainIni = classIniFile(p.ProgramFolder + "main.ini", p.Cp());
    p.PicturePath = p.ProgramFolder + ToSlashes(p.MainIni.GetIniKey("MainSetting", "PictureDir"));
    p.CategoryCount.fill(0);
    for (int i = 0; i <= 20; ++i) {
        const std::string prefix = "A" + std::to_string(i);
        GameRecord& g = p.GameTable[i];
        g.Category = IniToInteger(p.MainIni.GetIniKey("GameTypeName", prefix + "C")).value_or(0);
        if (g.Category >= 0 && g.Category <= 4) p.CategoryCount[g.Category] += 1;
        g.Name = p.MainIni.GetIniKey("GameTypeName", prefix + "N");
        g.PText = p.MainIni.GetIniKey("GameTypeName", prefix + "P");
        g.ThemeExempt = IniToInteger(p.MainIni.GetIniKey("GameTypeName", prefix + "I")).value_or(0);
    }
}

// The version is the one the installation's main.ini carries, so the program and its content agree.
int PrintVersion(const std::string& programFolder) {
    const std::string version = classIniFile(programFolder + "main.ini").GetIniKey("MainSetting", "Ver");
    if (version.empty()) return Fatal("no version: " + programFolder + "main.ini names none");
    std::printf("tessaly %s\n", version.c_str());
    return 0;
}

void DecideDataFolder(Program& p) {
    DataFolderChoice data = ChooseDataFolder(p.ProgramFolder, p.MainIni, p.EditionFlag);
    p.DataFolder = data.Folder;
    if (!data.Note.empty()) std::fprintf(stderr, "tessaly: %s\n", data.Note.c_str());
}

}  // namespace

int Main(int argc, char** argv) {
    return Main(argc, argv, {});
}

int Main(int argc, char** argv, const std::function<void(Program&)>& afterFrame) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedCommandLine command = ParseCommandLine(args);
    // A bad command line or a missing program folder ends with status 2, while failures reported
    // through Fatal end with 1.
    if (command.action == StartAction::Error) {
        std::fprintf(stderr, "tessaly: %s\n", command.error.c_str());
        return 2;
    }
    if (command.action == StartAction::Help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    const std::string& root = command.options.Root;
    if (!root.empty() && !IsDirectory(root)) {
        std::fprintf(
            stderr,
            "tessaly: the program folder %s does not exist (--root names the folder that holds main.ini)\n",
            root.c_str());
        return 2;
    }
    const std::string programFolder = root.empty() ? ExecutableFolder() : FolderWithSlash(root);
    if (command.action == StartAction::Version) return PrintVersion(programFolder);

    // Before the window: SDL would otherwise install handlers of its own.
    CatchEndSignals();
    RemoveStaleProcessFolders();
    Program p;
    p.Options = command.options;
    p.ProgramFolder = programFolder;
    std::unique_ptr<Clock> realClock;
    // With the virtual clock on, p.clock keeps what Program set up and no real clock is made.
    if (!p.Options.VirtualClockOn) {
        realClock = MakeRealClock();
        p.clock = realClock.get();
    }
    if (p.Options.SeedGiven) {
        p.rng.Seed(p.Options.Seed);
        p.rng.SetFixed(true);
    } else {
        p.rng.Seed(static_cast<uint64_t>(std::time(nullptr)) ^ static_cast<uint64_t>(p.clock->Counter()));
    }
    if (!p.Options.TraceFile.empty() && !p.trace.Open(p.Options.TraceFile)) {
        return Fatal("cannot write the trace file " + p.Options.TraceFile);
    }
    std::vector<ScriptedEvent> script;
    if (!p.Options.InputFile.empty()) {
        std::string error;
        if (!LoadInputScript(p.Options.InputFile, script, error)) return Fatal(error);
    }

    LoadLangText(p);
    SetWindowClass(DesktopId(p.EditionFlag));
    // Only once the environment is complete: the lookup's thread reads it, and a change of it beside
    // that read can crash.
    p.Fonts.BeginLookup();

    // A second copy without a plan wakes the first one's window and ends.
    if (InstanceLock::AnotherRunning(p.ProgramFolder) && command.seriesPlan.empty()) {
        // The caption text and program folder are the same pair that ShowMain listens on, and 888
        // with 8888 is the message PumpMessages answers by bringing the window back.
        InstanceChannel::Send(p.LangText[11], p.ProgramFolder, 888, 8888);
        return 0;
    }
    InstanceLock lock;
    lock.Hold(p.ProgramFolder);

    // Declared after p, so the window is destroyed first and its destructor can still clear the
    // pointers it left in p.
    MainWindow window(p);
    std::string error;
    if (!window.Load(error)) return Fatal(error);
    window.SetScript(std::move(script));
    window.SetFrameWatcher(afterFrame);

    ReadMainIni(p);
    DecideDataFolder(p);
    for (PlayerRecord& r : p.PlayerRecords) r.InUse = false;
    LoadPlayerRecords(p);
    DecodeSeriesPlan(p, command.seriesPlan);

    // Scenes 0 to 20 and 99 are games and get the stage table that loading step 2 picks from.
    if ((p.SceneId >= 0 && p.SceneId <= 20) || p.SceneId == 99) {
        p.CurrentScene = CreateGameScene(p, p.SceneId);
        LoadGamePack(p);
        BuildStageTable(p);
    } else if (p.SceneId == 9998 || p.SceneId == 9999) {
        EnterTitleScene(p);
        if (p.SceneId == 9999) {
            // Only a fresh title start looks at the version file, one second after the start.
            p.VersionText = p.MainIni.GetIniKey("MainSetting", "Ver");
            window.Timer1.Enable(p.clock->TickMs());
        }
    } else {
        LoadShellResources(p);  // no scene: the window still shows its loading screen
    }
    LoadMsgBoxGraphics(p);

    // Must be read before ShowMain, which applies it to the new window.
    p.Fullscreen = ReadFullscreenSetting(p);
    window.ShowMain();
    // Returns after the loop has ended and GameExit has run, so the trace stays open for the lines
    // written on the way out.
    window.Engine().StartGame();
    p.trace.Close();
    return 0;
}

}  // namespace tessaly
