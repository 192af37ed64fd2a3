/*
 * Follows Game_Settings.ini from its creation with defaults, through reading into a Program, to
 * the writing back of changed values. Each test that touches the file points ProgramFolder at a
 * temporary folder and then compares the file's bytes or the Program's fields. SaveSettings
 * depends on an earlier LoadSettings and writes nothing without it, whereas the fullscreen
 * functions work before any load. The text conversions behind the values are checked on their own
 * in the middle.
 */
#include "config/Settings.h"

#include <gtest/gtest.h>

#include "core/Program.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::ListTree;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Compared byte for byte, so the order of the keys and the CR LF line ends count. There are no
// user0 to user2 keys here; they first appear when settings are saved.
constexpr const char* kCreated =
    "[MainSetting]\r\nShowBackground=True\r\nM_Mus=50\r\nM_Bgm=50\r\nSouOnOff0=True\r\nSouOnOff1=True\r\n"
    "ShowHelp=1\r\nPlayLever=1\r\nLinkSpeed=2\r\nOutMode=0\r\nIsplayer=False\r\nBrainHiScore=0\r\n";

TEST(Settings, FirstStartCreatesTheFileWithItsDefaults) {
    TempFolder dir;
    Program p;
    p.ProgramFolder = dir.Path();
    LoadSettings(p);
    EXPECT_EQ(ReadBytes(dir / "Game_Settings.ini"), kCreated);
    EXPECT_EQ(p.SettingsIni.INIFileName, dir / "Game_Settings.ini");
    EXPECT_EQ(p.MusicVolume, 50);
    EXPECT_EQ(p.EffectsVolume, 50);
    EXPECT_TRUE(p.SoundOn[0]);
    EXPECT_TRUE(p.SoundOn[1]);
    EXPECT_EQ(p.AvatarUrl, (std::array<std::string, 3>{}));

    LoadSettings(p);  // a second start changes nothing
    EXPECT_EQ(ReadBytes(dir / "Game_Settings.ini"), kCreated);
}

TEST(Settings, RepairsOnlyTheTwoNumericKeys) {
    struct Case {
        const char* line;
        const char* key;
        // Read through GetIniKey, which trims, so the 12 expected for " 12 " is no sign of a
        // repair. Only text that is not a number is replaced by 0; -3.5 is a number and stays.
        const char* after;
    } cases[] = {
        {"BrainHiScore=abc", "BrainHiScore", "0"},       {"OutMode=", "OutMode", "0"},
        {"BrainHiScore= 12 ", "BrainHiScore", "12"},     {"OutMode=-3.5", "OutMode", "-3.5"},
        {"ShowBackground=abc", "ShowBackground", "abc"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        WriteBytes(dir / "Game_Settings.ini", std::string("[MainSetting]\n") + c.line + "\n");
        Program p;
        p.ProgramFolder = dir.Path();
        LoadSettings(p);
        EXPECT_EQ(p.SettingsIni.GetIniKey("MainSetting", c.key), c.after) << c.line;
    }
}

TEST(Settings, ValuesThatDoNotConvertKeepTheCreationValues) {
    // M_Mus fills MusicVolume and M_Bgm fills EffectsVolume, despite what the key names suggest.
    // SouOnOff0 and SouOnOff1 follow the same order. A key missing from the lines keeps its
    // creation value like one that does not convert.
    struct Case {
        const char* lines;
        int music, effects;
        bool musicOn, effectsOn;
    } cases[] = {
        {"M_Mus=30\nM_Bgm= 12 \nSouOnOff0=false\nSouOnOff1=FALSE", 30, 12, false, false},
        {"M_Mus=abc\nM_Bgm=\nSouOnOff0=maybe\nSouOnOff1=", 50, 50, true, true},
        {"M_Mus=12.5\nM_Bgm=13.5\nSouOnOff0=0\nSouOnOff1=2", 12, 14, false, true},
        // Out of the bar's range: clamped, so the bar never draws past its picture.
        {"M_Mus=80\nM_Bgm=-5\nSouOnOff0=true\nSouOnOff1=-1", 50, 0, true, true},
        {"M_Mus=99999999999", 50, 50, true, true},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        WriteBytes(dir / "Game_Settings.ini", std::string("[MainSetting]\n") + c.lines + "\n");
        Program p;
        p.ProgramFolder = dir.Path();
        LoadSettings(p);
        EXPECT_EQ(p.MusicVolume, c.music) << c.lines;
        EXPECT_EQ(p.EffectsVolume, c.effects) << c.lines;
        EXPECT_EQ(p.SoundOn[0], c.musicOn) << c.lines;
        EXPECT_EQ(p.SoundOn[1], c.effectsOn) << c.lines;
    }
}

TEST(Settings, NumberAndBooleanTextConvertLikeTheSettingsReadThem) {
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, while 2.51
    // is past the half and gives 3. Exponents and trailing letters make the whole text fail; no
    // leading part is used.
    struct IntCase {
        const char* text;
        std::optional<int32_t> value;
    } ints[] = {
        {"0", 0},
        {" 42 ", 42},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"2.5", 2},
        {"3.5", 4},
        {"2.51", 3},
        {"-2.5", -2},
        {".5", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(IniToInteger(c.text), c.value) << c.text;
        // Being numeric and being convertible differ in one case of the table: 2147483648 is a
        // number but one too large for 32 bits.
        EXPECT_EQ(IniIsNumeric(c.text), c.value.has_value() || std::string(c.text) == "2147483648") << c.text;
    }
    // A number is compared with zero as it stands, not rounded first: 0.4 is true, although it
    // would round to 0 as an integer.
    struct BoolCase {
        const char* text;
        std::optional<bool> value;
    } bools[] = {
        {"True", true}, {"tRUE", true}, {" False ", false}, {"0", false},       {"0.0", false},
        {"1", true},    {"-1", true},   {"0.4", true},      {"", std::nullopt}, {"yes", std::nullopt},
    };
    for (const BoolCase& c : bools)
        EXPECT_EQ(IniToBoolean(c.text), c.value) << c.text;
}

TEST(Settings, SaveWritesTheChangeableValuesBack) {
    TempFolder dir;
    Program p;
    p.ProgramFolder = dir.Path();
    LoadSettings(p);
    p.MusicVolume = 7;
    p.EffectsVolume = 0;
    p.SoundOn = {false, true};
    // The empty middle entry must be written as "user1=" so that a removed address does not leave
    // an older value in the file.
    p.AvatarUrl = {"http://example.org/a.gif", "", "u2"};
    SaveSettings(p);
    EXPECT_EQ(
        ReadBytes(dir / "Game_Settings.ini"),
        "[MainSetting]\r\nShowBackground=True\r\nM_Mus=7\r\nM_Bgm=0\r\nSouOnOff0=False\r\nSouOnOff1=True\r\n"
        "ShowHelp=1\r\nPlayLever=1\r\nLinkSpeed=2\r\nOutMode=0\r\nIsplayer=False\r\nBrainHiScore=0\r\n"
        "user0=http://example.org/a.gif\r\nuser1=\r\nuser2=u2\r\n");

    // A second Program shares nothing with the first but the folder, so these values can only have
    // come through the file.
    Program next;
    next.ProgramFolder = dir.Path();
    LoadSettings(next);
    EXPECT_EQ(next.MusicVolume, 7);
    EXPECT_EQ(next.EffectsVolume, 0);
    EXPECT_EQ(next.SoundOn, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(next.AvatarUrl, p.AvatarUrl);
}

TEST(Settings, SaveWithoutLoadWritesNothing) {
    TempFolder dir;
    Program p;
    p.ProgramFolder = dir.Path();
    // LoadSettings is what points SettingsIni at the file; a save before that must not create one
    // from values that were never read.
    SaveSettings(p);
    EXPECT_TRUE(ListTree(dir.Path()).empty());
}

TEST(Settings, FullscreenIsATruthValueOfItsOwnSection) {
    struct Case {
        // The file is read without LoadSettings, so a missing one simply counts as not fullscreen
        // and no defaults are needed first.
        const char* file;  // null: no file
        bool fullscreen;
    } cases[] = {
        {nullptr, false},
        {"[Display]\nFullscreen=True\n", true},
        {"[display]\nfullscreen= 1 \n", true},
        {"[Display]\nFullscreen=0\n", false},
        {"[Display]\nFullscreen=yes\n", false},
        {"[MainSetting]\nFullscreen=True\n", false},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        if (c.file) WriteBytes(dir / "Game_Settings.ini", c.file);
        Program p;
        p.ProgramFolder = dir.Path();
        // Text that does not convert, such as "yes", counts as false, and so does a key of the
        // right name in another section.
        EXPECT_EQ(ReadFullscreenSetting(p), c.fullscreen) << (c.file ? c.file : "no file");
    }
}

TEST(Settings, FullscreenIsWrittenBesideTheOtherKeysWhichStayAsTheyWere) {
    TempFolder dir;
    Program p;
    p.ProgramFolder = dir.Path();
    // Before the file exists (a key in the first frame): the defaults come first, as a start makes them.
    p.Fullscreen = true;
    SaveFullscreenSetting(p);
    LoadSettings(p);
    // Taken after a load, so it also shows that LoadSettings accepts the file made by
    // SaveFullscreenSetting and adds nothing to it.
    const std::string withKey = ReadBytes(dir / "Game_Settings.ini");
    EXPECT_EQ(withKey, std::string(kCreated) + "[Display]\r\nFullscreen=True\r\n");
    p.Fullscreen = false;
    SaveFullscreenSetting(p);
    std::string expected = withKey;
    // 15 is the length of "Fullscreen=True"; only that text may differ from the file before.
    expected.replace(expected.find("Fullscreen=True"), 15, "Fullscreen=False");
    EXPECT_EQ(ReadBytes(dir / "Game_Settings.ini"), expected);
    SaveSettings(p);  // the program's end writes its own keys and leaves this one as it is
    EXPECT_EQ(p.SettingsIni.GetIniKey("Display", "Fullscreen"), "False");
    EXPECT_FALSE(ReadFullscreenSetting(p));
}

}  // namespace
}  // namespace tessaly
