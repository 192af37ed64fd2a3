/*
 * Runs the title screens: it loads their pictures, draws the game lists, player cards and
 * save-slot buttons, derives a player's type and score from the profile, and handles mouse and
 * keys. SceneState decides which boxes react: the two figures at -4, the category icons and game
 * rows at -3. Hovering, clicking and the key targets each test these boxes from the same
 * constants, so they have to change together. A key moves the pointer onto a target and then runs
 * the same commands as the mouse. The save-slot buttons are appended behind the layout's own
 * entries, with saveSlotBase_ as their first index.
 */
#include "title/GameTitle.h"

#include <algorithm>
#include <numeric>

#include "audio/Sound.h"
#include "core/Geometry.h"
#include "core/Program.h"
#include "gfx/PixelOps.h"
#include "gfx/Text.h"
#include "platform/FileDialog.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "title/TitleDraw.h"
#include "ui/Buttons.h"
#include "ui/EventQueue.h"

namespace tessaly {

namespace {

constexpr int kCell = 108;    // head.bmp: one figure per cell, a row per player type
constexpr int kIconBox = 64;  // the clickable part of a category icon, from its top-left
constexpr int kListLeft = 412, kListRight = 572, kListTop = 317, kRowStep = 28;
// A row reacts to hovering over its full step of 28 pixels but to clicks only in the upper 22, so
// the lowest strip of a row changes the cursor without selecting.
constexpr int kRowClickHeight = 22, kRowHoverHeight = 28;
constexpr int kSlotButtonWidth = 629, kSlotButtonHeight = 149, kSlotPictureRows = 148;
constexpr std::array<int, 3> kSlotButtonTop = {50, 205, 360};
constexpr int kSlotButtonLeft = 15;
// Name entry: the two figures, left and right, and their click boxes.
constexpr int kLeftFigureX = 262, kRightFigureX = 416, kFigureY = 312, kFigureBoxHeight = 140;
constexpr uint32_t kScoreColour = 1090303;
// Ids of the keys' targets other than buttons (whose ids are their entries).
constexpr int kFigureTarget = 1000, kIconTarget = 2000, kRowTarget = 3000;

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

int PlayerType(const PlayerRecord& r) {
    const auto& c = r.CategoryBest;
    // Types 5 and 6 need all five bests to be low or high; otherwise the type is the index of the
    // highest best. On a tie the first one wins: {50, 80, 80, 10, 0} gives 1.
    if (std::all_of(c.begin(), c.end(), [](int v) { return v <= 19; })) return 5;
    if (std::all_of(c.begin(), c.end(), [](int v) { return v >= 91; })) return 6;
    return static_cast<int>(std::max_element(c.begin(), c.end()) - c.begin());
}

int ProfileScore(const PlayerRecord& r) {
    // Wide sums: an imported profile may hold any numbers.
    const int64_t bests = std::accumulate(r.CategoryBest.begin(), r.CategoryBest.end(), int64_t{0});
    // Adding 1 makes an unplayed game, at level -1, count nothing. All 21 games at level 2 give 21
    // * 3 * 400 = 25200, which the division by 630 below turns into 40 points.
    int64_t levels = 0;
    for (int g = 0; g <= 20; ++g)
        levels += (static_cast<int64_t>(r.GameLevel[g]) + 1) * 400;
    // A MaxLevel outside 0..2 adds nothing.
    const int maxLevelPart = r.MaxLevel == 0 ? 4 : r.MaxLevel == 1 ? 7 : r.MaxLevel == 2 ? 10 : 0;
    const int64_t score = std::min(r.SeriesCount, 10) + bests * 4 / 5000 + maxLevelPart + levels / 630;
    return static_cast<int>(std::clamp<int64_t>(score, INT32_MIN, INT32_MAX));
}

std::string PlayerCardLine(const Program& p, const PlayerRecord& r) {
    // GameLevel[99] holds the age test's result, not a level. Below 10 the card shows text 128 in
    // place of an age.
    const std::string age = r.GameLevel[99] >= 10
                                ? ReplaceAll(p.LangText[129], "@@", std::to_string(r.GameLevel[99]))
                                : p.LangText[128];
    return p.LangText[100 + PlayerType(r)] + "  " + r.Name + age;
}

GameTitle::GameTitle(Program& p, std::unique_ptr<FileDialog> dialog)
    : p(p), dialog_(dialog ? std::move(dialog) : CreateCancelledFileDialog()) {
    keyTargets_.reserve(kKeyTargetRoom);
}

GameTitle::~GameTitle() = default;

void GameTitle::GameInit() {
    // Five stops 72 degrees apart; Angle starts on the first of them, in step with Page 0.
    TargetAngle = {342, 270, 198, 126, 54};
    Angle = 342;
    Page = 0;
    ChartX = 87;
    ChartY = 253;
    SelectedRow = -1;
    ClearEventTable(p);
    auto& s = p.Surfaces;
    const std::string& dir = p.PicturePath;
    s[9].Read(dir + "wm.bmp");
    s[22].Read(dir + "mask.bmp");
    LoadImageBands(dir + "mainbk.bmp", &s[20], &s[21], nullptr, nullptr, 2);
    LoadImageBands(dir + "selsave.bmp", &s[10], &s[11], nullptr, nullptr, 2);
    LoadImageBands(dir + "logo.bmp", &s[12], &s[13], nullptr, nullptr, 2);
    LoadImageBands(dir + "input.bmp", &s[14], &s[15], nullptr, nullptr, 2);
    LoadImageBands(dir + "sel.bmp", &s[16], &s[17], nullptr, nullptr, 2);
    LoadImageBands(dir + "five.bmp", &s[18], &s[19], nullptr, nullptr, 2);
    LoadImageBands(dir + "oru.bmp", &s[28], &s[29], nullptr, nullptr, 2);
    s[4].Create(200, 200);
    s[5].Create(200, 200);
    s[6].Create(722, 542);
    // Surfaces 23 to 27 hold one game list per category page; DrawSin finds them by the same 23 +
    // page.
    for (int page = 0; page < 5; ++page) {
        CGDISurface& list = s[23 + page];
        list.Create(168, 128);
        list.FillColor(255, 0, 255);
        // The key must be the colour the fill produced, or the list's background would show.
        list.TranColor = color32_16(255, 0, 255);
        // Selected once here, since DrawSin writes into the list without choosing a font.
        SelectFont(p.Fonts, list, 2, 14);
    }
}

void GameTitle::GameLoop(int&) {
    // Programs we started are collected once they end, so none lingers as a zombie.
    children_.erase(
        std::remove_if(children_.begin(), children_.end(), [](int pid) { return ChildEnded(pid); }),
        children_.end());
}

// ---------------------------------------------------------------- buttons

void GameTitle::AllButHide() {
    for (ButtonEntry& b : p.ButtonTable)
        b.Visible = false;
}

// Entries outside the table are ignored, so the -1 that SaveSlotEntry gives before the slots exist
// has no effect. HideButton works the same way.
void GameTitle::ShowButton(int entry) {
    if (entry >= 0 && entry < static_cast<int>(p.ButtonTable.size())) p.ButtonTable[entry].Visible = true;
}

void GameTitle::HideButton(int entry) {
    if (entry >= 0 && entry < static_cast<int>(p.ButtonTable.size())) p.ButtonTable[entry].Visible = false;
}

void GameTitle::ShowGroup(std::initializer_list<int> entries) {
    for (int n : entries)
        ShowButton(n);
}

void GameTitle::CaseMiniBut() {
    // Each slot owns four mini buttons in a row: kFirstMini + 5 belongs to slot 5 / 4 = 1. The
    // range must not exceed twelve entries, or the division would lead past the third profile.
    for (int n = title::kFirstMini; n <= title::kLastMini && n < static_cast<int>(p.ButtonTable.size());
         ++n) {
        p.ButtonTable[n].Visible = p.PlayerRecords[(n - title::kFirstMini) / 4].InUse;
    }
}

void GameTitle::AppendSaveSlotButtons() {
    // Without a layout there are no buttons at all; numbers 0..2 must not turn into save slots.
    if (p.ButtonCount < 0 || saveSlotBase_ >= 0) return;
    for (int s = 0; s < 3; ++s) {
        ButtonEntry b;
        b.Image = p.ButtonImageCount - 2 + s;
        b.Left = kSlotButtonLeft;
        b.Top = kSlotButtonTop[s];
        const bool known = b.Image >= 0 && b.Image < static_cast<int>(p.ButtonImages.size());
        // A missing picture gives a box of no size. The entry is still appended, so the numbering
        // of the three slots holds.
        b.Right = b.Left + (known ? p.ButtonImages[b.Image][0].Width() : 0);
        b.Bottom = b.Top + (known ? p.ButtonImages[b.Image][0].Height() : 0);
        b.Alpha = p.ButtonMinAlpha;
        b.Visible = true;
        p.ButtonTable.push_back(b);
    }
    p.ButtonCount += 3;
    // ButtonCount is the last index, not the number of entries: from 9 it goes to 12, and the new
    // buttons are 10, 11 and 12.
    saveSlotBase_ = p.ButtonCount - 2;
}

int GameTitle::SaveSlotEntry(int slot) const {
    return saveSlotBase_ < 0 || slot < 0 || slot > 2 ? -1 : saveSlotBase_ + slot;
}

void GameTitle::ShowSaveSlots() {
    for (int s = 0; s < 3; ++s)
        ShowButton(SaveSlotEntry(s));
}

void GameTitle::ShowPlayerMenuButtons() {
    ShowGroup({title::kBack, title::kSeries, title::kPractise, title::kAgeTest, title::kAvatar});
}

// ---------------------------------------------------------------- profiles

bool GameTitle::AnyProfileInUse() const {
    return std::any_of(p.PlayerRecords.begin(), p.PlayerRecords.end(),
                       [](const PlayerRecord& r) { return r.InUse; });
}

PlayerRecord* GameTitle::CurrentProfile() {
    return p.PlayerSlot >= 0 && p.PlayerSlot < 3 ? &p.PlayerRecords[p.PlayerSlot] : nullptr;
}

int GameTitle::GamesInCategory(int category) const {
    int n = 0;
    for (int g = 0; g <= 20; ++g)
        n += p.GameTable[g].Category == category ? 1 : 0;
    return n;
}

// Finds the game behind row n of a category's list. It walks the games in the same ascending order
// as DrawSin; if one order changed alone, a row would start a different game from the one it
// shows.
int GameTitle::GameOfCategory(int category, int n) const {
    if (n < 0) return -1;
    for (int g = 0; g <= 20; ++g) {
        // The decrement runs only for games of this category, as && stops before it otherwise.
        // With categories 0, 1, 0 and n = 1, game 0 lowers n to 0, game 1 is passed over and game
        // 2 is returned.
        if (p.GameTable[g].Category == category && n-- == 0) return g;
    }
    return -1;
}

// ---------------------------------------------------------------- pictures drawn on change

void GameTitle::DrawSin(int page) {
    if (page < 0 || page > 4) return;
    CGDISurface& list = p.Surfaces[23 + page];
    // Filling with the key colour removes the old rows, so the list can be redrawn at any time.
    list.FillColor(255, 0, 255);
    const PlayerRecord* profile = CurrentProfile();
    int row = 0;
    for (int g = 0; g <= 20; ++g) {
        if (p.GameTable[g].Category != page) continue;
        // Without a current profile every game counts as unplayed, and its row shows text 6
        // instead of the name.
        const bool played = profile && profile->GameLevel[g] >= 0;
        const std::string& text = played ? p.GameTable[g].Name : p.LangText[6];
        // The white copy lies one pixel below the black one and is drawn first, so that it shows
        // only as a lower edge.
        DrawTextAt(list, text, 8, 28 * row + 2, 0xFFFFFF);
        DrawTextAt(list, text, 8, 28 * row + 1, 0);
        ++row;
    }
    RemoveKeyFringe(list);
}

// Draws one player's line, figure and score into `target`. With `details`, as on the save-slot
// button, the five category bars are added and the score moves to the right end.
void GameTitle::DrawHeadInfo(int slot, CGDISurface& target, bool details) {
    if (slot < 0 || slot > 2 || target.empty()) return;
    const PlayerRecord& r = p.PlayerRecords[slot];
    const int type = PlayerType(r);

    SelectFont(p.Fonts, target, 2, 12);
    const std::string line = PlayerCardLine(p, r);
    // Centres the line in a field 217 pixels wide that starts at 23: a text of 117 pixels begins
    // at 50 + 23 = 73.
    int x = (217 - MeasureText(line, target).right) / 2 + 23;
    DrawTextAt(target, line, x + 1, 4, 0);
    DrawTextAt(target, line, x, 3, 0xFFFFFF);

    const CGDISurface& avatar = p.Surfaces[103 + slot];
    if (!p.AvatarUrl[slot].empty() && !avatar.empty()) {
        // A picture from the web may be any size: it keeps to the figure's square.
        target.FastBltClip(avatar, 15, 25, 0, 0, kCell, kCell);
    } else {
        const int column = r.FigureChoice ? 1 : 0;
        // The point is where the whole sheet's top-left would land. For type 2 in column 1 that is
        // (15 - 108, 25 - 216) = (-93, -191), which brings the wanted cell to (15, 25).
        target.BltClip(p.Surfaces[7], 15 - column * kCell, 25 - type * kCell, type * kCell, column * kCell,
                       (type + 1) * kCell, (column + 1) * kCell);
    }

    if (details) {
        const CGDISurface& bar = p.Surfaces[8];
        for (int v = 0; v < 5; ++v) {
            // Wide: a damaged or imported profile may hold any number. The bar ends at its picture.
            const int64_t c = r.CategoryBest[v];
            // One and a half times the best plus 2: a best of 80 gives 40 + 80 + 2 = 122 pixels. A
            // negative best can bring this to 0 or less, and the bar is then left out.
            const int64_t wide = c / 2 + c + 2;
            if (wide <= 0) continue;
            const int length = static_cast<int>(std::min<int64_t>(wide, bar.Width()));
            // Rows 12 to 24 of the bar picture land one pixel to the right of and below the bar
            // itself, so they have to be drawn before it or they would cover it.
            target.EffectBltClip(bar, 181, 23 * v + 30 - 12, 128, 12, 0, 24, length, 0);
            target.BltClip(bar, 180, 29 + 23 * v, 0, 0, 12, length);
        }
    }

    // The card shows its score beside the figure, the save-slot button at its right end, past the
    // bars and the chart.
    SelectFont(p.Fonts, target, 0, 48);
    const std::string score = std::to_string(ProfileScore(r)) + "%";
    // Centred in a field 100 pixels wide that starts at 520 on the button and at 520 - 368 = 152
    // on the card.
    x = (100 - MeasureText(score, target).right) / 2 + 520 - (details ? 0 : 368);
    const int y = 68 + (details ? 4 : 0);
    DrawTextAt(target, score, x + 2, y + 2, 0);
    DrawTextAt(target, score, x, y, kScoreColour);
}

// Rebuilds the pictures of all three save-slot buttons from the profiles. It must run again after
// a profile changes, since the card is painted into the button's picture.
void GameTitle::DrawSaveBut() {
    // The chart surfaces may not exist yet when the button pictures are loaded.
    for (int k : {4, 5}) {
        if (p.Surfaces[k].Width() != 200 || p.Surfaces[k].Height() != 200) p.Surfaces[k].Create(200, 200);
    }
    for (int s = 0; s < 3; ++s) {
        // Has to match the image number that AppendSaveSlotButtons gives the slot.
        const int b = p.ButtonImageCount - 2 + s;
        if (b < 0 || b >= static_cast<int>(p.ButtonImages.size()) ||
            b >= static_cast<int>(p.ButtonKinds.size())) {
            continue;
        }
        p.ButtonKinds[b] = 1;
        const bool inUse = p.PlayerRecords[s].InUse;
        CGDISurface work;
        work.Read(p.PicturePath + (inUse ? "savedata.bmp" : "nodata.bmp"));
        auto& frames = p.ButtonImages[b];
        // Creating the frames anew discards what was painted for the slot's former player.
        for (CGDISurface& f : frames)
            f.Create(kSlotButtonWidth, kSlotButtonHeight);
        frames[0].FastBltClip(work, 0, 0, 0, 0, kSlotPictureRows, kSlotButtonWidth);
        // The source holds both button states, one above the other; moving it up by 148 rows
        // brings the lower one to the top of the second frame.
        frames[1].FastBltClip(work, 0, -kSlotPictureRows, kSlotPictureRows, 0, 2 * kSlotPictureRows,
                              kSlotButtonWidth);
        // An empty slot keeps the plain picture, without card or chart.
        if (!inUse) continue;
        // Card and chart go into the first frame only; the second keeps the picture as loaded.
        DrawHeadInfo(s, frames[0], true);
        for (int i = 0; i < 5; ++i)
            Radius[i] = p.PlayerRecords[s].CategoryBest[i] / 2;
        // Surfaces 4 and 5 serve all three slots in turn. Without clearing, the chart of the slot
        // before would still be in the mask.
        p.Surfaces[4].Clear();
        p.Surfaces[5].FillColor(100, 240, 240);
        DrawWBX(p.Surfaces[4], 100, 100, -18);
        frames[0].EffectBltClipAlpha(p.Surfaces[5], 322, -14, 0, 0, 200, 200, p.Surfaces[4], 12);
        // The chart's centre (100, 100) lands on the button at (322 + 100, -14 + 100) = (422, 86),
        // so this point and the blit's position have to move together.
        DrawBC(frames[0], 422, 86, -18, false);
    }
}

// ---------------------------------------------------------------- mouse

void GameTitle::MouseMove(int& sceneState, int16_t&, int& x, int& y) {
    if (sceneState == -4) {
        const bool overLeft =
            InsideStrict(x, y, kLeftFigureX, kLeftFigureX + kCell, kFigureY, kFigureY + kFigureBoxHeight);
        const bool overRight =
            InsideStrict(x, y, kRightFigureX, kRightFigureX + kCell, kFigureY, kFigureY + kFigureBoxHeight);
        if (overLeft || overRight) p.CursorWanted = 1;
    } else if (sceneState == -3) {
        for (int i = 0; i < 5; ++i) {
            const auto [ix, iy] = IconPos[i];
            // The icon of the open page is left out here, in HandleTitleClick and in the key
            // targets, as choosing it would change nothing.
            if (i != Page && InsideStrict(x, y, ix, ix + kIconBox, iy, iy + kIconBox)) p.CursorWanted = 1;
        }
        const int rows = GamesInCategory(Page);
        for (int r = 0; r < rows; ++r) {
            const int top = kListTop + kRowStep * r;
            if (InsideStrict(x, y, kListLeft, kListRight, top, top + kRowHoverHeight)) p.CursorWanted = 1;
        }
    }
}

void GameTitle::MouseUp(int& sceneState, int16_t& button, int& x, int& y) {
    const int before = sceneState;
    ClickButtons(p, x, y);
    // A click that took a button to another screen must not act on that screen as well.
    if (sceneState == before) HandleTitleClick(button, x, y);
}

void GameTitle::HandleTitleClick(int button, int x, int y) {
    if (button != 1) return;
    if (p.SceneState == -4) {
        PlayerRecord* r = CurrentProfile();
        if (!r) return;
        if (InsideStrict(x, y, kLeftFigureX, kLeftFigureX + kCell, kFigureY, kFigureY + kFigureBoxHeight)) {
            // True stands for column 1 of the figure sheet in DrawHeadInfo, false for column 0.
            r->FigureChoice = true;
        }
        if (InsideStrict(x, y, kRightFigureX, kRightFigureX + kCell, kFigureY, kFigureY + kFigureBoxHeight)) {
            r->FigureChoice = false;
        }
    } else if (p.SceneState == -3) {
        for (int i = 0; i < 5; ++i) {
            const auto [ix, iy] = IconPos[i];
            if (i == Page || !InsideStrict(x, y, ix, ix + kIconBox, iy, iy + kIconBox)) continue;
            PlaySound(p, 12);
            Page = i;
            DrawSin(i);
            // Row numbers belong to a page: a selection kept from the old one would point at
            // another game in the new list.
            SelectedRow = -1;
            return;
        }
        // Only rows that hold a game can be selected.
        const int rows = GamesInCategory(Page);
        for (int r = 0; r < rows; ++r) {
            const int top = kListTop + kRowStep * r;
            if (InsideStrict(x, y, kListLeft, kListRight, top, top + kRowClickHeight)) SelectedRow = r;
        }
    }
}

void GameTitle::Dblclick() {
    if (p.SceneState != -3 || SelectedRow < 0) return;
    const int top = kListTop + kRowStep * SelectedRow;
    // The pointer must still be on the selected row, so a double click elsewhere on the screen
    // starts nothing.
    if (!InsideStrict(p.MouseX, p.MouseY, kListLeft, kListRight, top, top + kRowClickHeight)) return;
    int command = title::kPractise;
    myButton_Click(command);
}

}  // namespace tessaly

namespace tessaly {

// ---------------------------------------------------------------- keys

namespace {

// A point of the button that a click there would hit: its middle, or else the first visible pixel
// of the row through the middle, then of the rows above and below it.
bool ButtonPoint(const Program& p, int entry, int& x, int& y) {
    const ButtonEntry& b = p.ButtonTable[entry];
    // The search widens from the middle in both directions: with Top 50 and Bottom 60 it tries
    // rows 55, 54, 56, 53, 57 and so on, and columns likewise. A box of no size, or one without a
    // pixel that can be hit, gives false.
    const int cx = (b.Left + b.Right) / 2, cy = (b.Top + b.Bottom) / 2;
    for (int dy = 0; cy - dy > b.Top || cy + dy < b.Bottom; ++dy) {
        for (int row : {cy - dy, cy + dy}) {
            for (int dx = 0; cx - dx > b.Left || cx + dx < b.Right; ++dx) {
                for (int column : {cx - dx, cx + dx}) {
                    if (!ButtonHit(p, entry, column, row)) continue;
                    x = column;
                    y = row;
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

// Lists what the keys can reach on the current screen. The one list is cleared and refilled on
// each call, so the returned reference shows the new content after the next call.
const KeyTargets& GameTitle::KeyTargetsNow() const {
    KeyTargets& targets = keyTargets_;
    targets.clear();
    for (int n = 0; n < static_cast<int>(p.ButtonTable.size()); ++n) {
        const ButtonEntry& b = p.ButtonTable[n];
        int x = 0, y = 0;
        // A visible button without a point to hit is left out, since a key press needs a place to
        // put the pointer.
        if (!b.Visible || !ButtonPoint(p, n, x, y)) continue;
        targets.push_back({n, b.Left, b.Right, b.Top, b.Bottom, x, y});
    }
    if (p.SceneState == -4) {
        int i = 0;
        for (int left : {kLeftFigureX, kRightFigureX}) {
            AddKeyTarget(targets, kFigureTarget + i++, left, left + kCell, kFigureY,
                         kFigureY + kFigureBoxHeight);
        }
    } else if (p.SceneState == -3) {
        for (int i = 0; i < 5; ++i) {
            const auto [ix, iy] = IconPos[i];
            if (i != Page) AddKeyTarget(targets, kIconTarget + i, ix, ix + kIconBox, iy, iy + kIconBox);
        }
        const int rows = GamesInCategory(Page);
        for (int r = 0; r < rows; ++r) {
            const int top = kListTop + kRowStep * r;
            // Uses the click height, not the hover height, so that a point inside the target is
            // also one that HandleTitleClick and Dblclick accept.
            AddKeyTarget(targets, kRowTarget + r, kListLeft, kListRight, top, top + kRowClickHeight);
        }
    }
    // Sorted last, when buttons, figures, icons and rows are all in the list, as they were added
    // by kind.
    SortReadingOrder(targets);
    return targets;
}

bool GameTitle::KeyDown(int& sceneState, int& key, bool& shift) {
    // Asked before keys_ handles the key and before the pointer is moved further down.
    const bool leading = keys_.Leading(p.MouseX, p.MouseY);
    // Enter in the name box confirms the name unless the keys took the focus since the last letter.
    if (key == keycode::kEnter && p.Text1.Visible && (!leading || p.Text1.Text != typedAtFocus_))
        return false;
    const KeyTargets& targets = KeyTargetsNow();
    const KeyChoice::Result r = keys_.Key(key, shift, targets, sceneState, p.MouseX, p.MouseY, false);
    if (r.step == KeyChoice::Step::None) return false;
    // Kept so that a later Enter can tell whether letters were typed since: only an unchanged text
    // leaves Enter to the keys.
    typedAtFocus_ = p.Text1.Text;
    int x = r.target.X, y = r.target.Y;
    // The pointer goes where the focus goes, because Dblclick and DrawKeyFocus read the position
    // from p and not from arguments.
    p.MouseX = x;
    p.MouseY = y;
    int16_t none = 0, left = 1;
    MouseMove(sceneState, none, x, y);
    keys_.PointerPlaced(x, y);
    if (r.step != KeyChoice::Step::Press) return true;
    // Button ids are their table entries, so this test holds as long as the table has no more than
    // 1000 of them.
    if (r.target.Id < kFigureTarget) {
        int command = r.target.Id;
        myButton_Click(command);
    } else if (r.target.Id == kRowTarget + SelectedRow) {
        Dblclick();  // Enter on the chosen game plays it, as a double click does
    } else {
        // Figures, icons and rows not yet selected take the ordinary click: the first Enter on a
        // row selects it, the second plays it.
        MouseUp(sceneState, left, x, y);
    }
    return true;
}

void GameTitle::DrawKeyFocus() {
    if (!keys_.Leading(p.MouseX, p.MouseY)) return;
    // The targets are built anew for each drawing, so the ring goes by the buttons visible now and
    // not by those at the last key press.
    keys_.DrawRing(p.CurrentBackBuffer(), KeyTargetsNow(), p.SceneState, p.MouseX, p.MouseY);
}

}  // namespace tessaly
