#pragma once
// What the three companion programs share: the program folder they belong to and its edition,
// their words in both languages, the pictures they borrow from the game, and the window loop.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "companions/Paint.h"
#include "gfx/Surface.h"
#include "gfx/Text.h"
#include "platform/CodePage.h"

namespace tessaly {

class Clock;
class Window;
struct WindowEvent;

namespace companion {

enum class Kind { Scores, Timer, Notes };

// The program a name stands for ("scores", "timer", "notes"; a folder in front is ignored).
std::optional<Kind> KindFromName(std::string_view name);

// The font slots drawn with: the edition's text face (the game's slot 2), a bold cut of the same face
// (a slot of our own) and the game's heavy face for figures.
inline constexpr int kTextSlot = 2;
inline constexpr int kBoldSlot = 4;
inline constexpr int kDigitSlot = 0;

enum class Word {
    ScoreBook,
    Timer,
    Notes,
    EmptySlot,
    EmptyHint,
    SeriesPlayed,
    BrainAge,
    NoAge,
    Player,
    Profile,
    Cat0,
    Cat1,
    Cat2,
    Cat3,
    Cat4,
    Start,
    Stop,
    Resume,
    Reset,
    Lap,
    LapN,
    TimerKeys,
    NotesHint,
    Saved,
    Unsaved,
    Full,
    SaveFailed,
    SeriesChart,
    NoSeries,
    AnswerTimes,
    NoAnswerTimes,
    Best,
    Median,
    AgeTest,
    Back,
    SaveCsv,
    SaveCsvTitle,
    CsvFilter,
    CsvFileName,
    Seconds,
    Count
};

struct Setting {
    std::string ProgramFolder;  // ends with '/'
    std::string DataFolder;     // the game's data folder for its player; empty: the program folder
    int EditionFlag = 0;        // 0 the Chinese-text edition, else the Latin-text one
    std::string PicturePath;
    std::array<std::string, 7> PlayerTypes;  // the game's titles of the seven player types
    std::array<std::string, 21> GameNames;   // games 0..20 as the title lists them (main.ini)
    std::array<int, 21> GameCategories{};
    std::string GameCaption;
    FontTable Fonts;

    bool Chinese() const { return EditionFlag == 0; }
    CodePage Cp() const { return Chinese() ? CodePage::Cp936 : CodePage::Cp1252; }
    std::string DataPath(const std::string& name) const {
        return (DataFolder.empty() ? ProgramFolder : DataFolder) + name;
    }
    std::string_view Say(Word w) const;
    std::string Caption(Word title) const;
};

// Reads the edition, the interface texts and main.ini of the program folder, finds the player's data
// folder the way the game does and sets up the fonts. A missing folder gives the Chinese-text edition
// with no pictures (the game's own fall-back). Returns the data folder's note for stderr, if any.
std::string LoadSetting(Setting& setting, const std::string& programFolder);

// One program's screen; the loop feeds it window events and draws it when it asks.
class Screen {
public:
    virtual ~Screen() = default;
    virtual Word Title() const = 0;
    virtual void Layout(int width, int height) = 0;
    // True when the picture must be drawn again.
    virtual bool OnEvent(const WindowEvent& e) = 0;
    // Called every turn of the loop; true when the picture must be drawn again.
    virtual bool Update() = 0;
    virtual void Draw(CGDISurface& canvas) = 0;
    virtual void OnClose() {}
    // Where text entry shows its input method window, or width 0 for no text entry.
    virtual Box TextInputArea() const { return {}; }
};

// The window's background: the game's title pattern when its tile is there, a plain tint if not.
class Backdrop {
public:
    void Load(const Setting& setting);
    void Draw(CGDISurface& canvas) const;

private:
    CGDISurface tile_;
};

// Draws the header band of a window: the brand mark and the program's name.
void DrawHeader(CGDISurface& canvas, Writer& text, const Setting& setting, Word title);
inline constexpr int kHeaderHeight = 58;

// Opens the window and runs the screen until the player closes it. Returns the exit status.
int RunScreen(Screen& screen, Setting& setting, Window& window, Clock& clock, int width, int height);

// The program's entry: picks the screen from the name it was started by.
int CompanionMain(int argc, char** argv);

}  // namespace companion
}  // namespace tessaly
