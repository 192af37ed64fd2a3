/*
 * Shows a movable message box on a 720 by 540 screen and carries out the word tied to the button
 * pressed. ShowMsgBox paints the text into a working copy of the box picture, and DrawMsgBox puts
 * that copy and the fading buttons on the back buffer. A mouse release or a key can lead to
 * MsgBoxPress, and RunMsgBoxCommand then closes the box and acts on the word. LoadMsgBoxGraphics
 * has to run first, because sizes and positions come from its pictures.
 */
#include "ui/MsgBox.h"

#include <algorithm>
#include <cmath>

#include "config/Settings.h"
#include "core/Geometry.h"
#include "core/Program.h"
#include "gfx/Text.h"
#include "ui/Frames.h"

namespace tessaly {

namespace {

constexpr std::string_view kBreak = "[BR]";
constexpr std::string_view kOpen = "[C]";
constexpr std::string_view kClose = "[/C]";

std::string WithoutMarkers(std::string line) {
    for (std::string_view m : {kOpen, kClose}) {
        // The search resumes at the erased place itself, since the text that moved up may begin
        // with another marker.
        for (size_t at = line.find(m); at != std::string::npos; at = line.find(m, at)) line.erase(at, m.size());
    }
    return line;
}

void CopySurface(const CGDISurface& from, CGDISurface& to) {
    to.Create(from.Width(), from.Height());
    to.FastBlt(from, 0, 0);
}

// Cross-fades two picture and mask pairs, frames 0 and 1 for the resting look and 2 and 3 for the
// highlighted one. The two levels add up to 32: Alpha 12 draws the first pair at 20 and the second
// at 12, and a pair whose level is 0 is skipped.
void DrawButtonFades(CGDISurface& back, const std::array<CGDISurface, 4>& frames, const ButtonEntry& b) {
    const CGDISurface& f0 = frames[0];
    if (b.Alpha != 32) back.EffectBltClipAlpha(f0, b.Left, b.Top, 0, 0, f0.Height(), f0.Width(), frames[1], 32 - b.Alpha);
    const CGDISurface& f2 = frames[2];
    if (b.Alpha != 0) back.EffectBltClipAlpha(f2, b.Left, b.Top, 0, 0, f2.Height(), f2.Width(), frames[3], b.Alpha);
}

}  // namespace

void LoadMsgBoxGraphics(Program& p) {
    LoadImageBands(p.PicturePath + "msgbox0.bmp", &p.MsgBoxSource[0], &p.MsgBoxSource[1], nullptr, nullptr, 2);
    for (int n = 0; n < 3; ++n) {
        LoadFrameStrip(p.PicturePath + "msgbut" + std::to_string(n) + ".bmp", 4, p.MsgBoxButtonImages[n]);
    }
}

void ShowMsgBox(Program& p, const std::string& text, int buttonSet, const std::string& command0,
                const std::string& command1, const std::string& command2, uint32_t textColour, uint32_t shadowColour,
                uint32_t highlightColour) {
    p.MsgBoxOpen = true;
    // The text is painted into copies, so the loaded pictures stay without text for the next box.
    CopySurface(p.MsgBoxSource[0], p.MsgBoxPicture[0]);
    CopySurface(p.MsgBoxSource[1], p.MsgBoxPicture[1]);
    CGDISurface& box = p.MsgBoxPicture[0];
    auto& r = p.MsgBoxRect;
    r.Width = box.Width();
    r.Height = box.Height();
    r.X = (720 - r.Width) / 2;
    r.Y = (540 - r.Height) / 2;
    // Chosen before any line is measured, because the centring rests on the measured widths.
    SelectFont(p.Fonts, box, 2, p.EditionFlag != 0 ? 16 : 18);

    struct Line {
        std::string raw;
        int y;
    };
    std::vector<Line> lines;
    // Only the first break splits the text. A single line sits at 110, two lines at 95 and 125.
    size_t br = text.find(kBreak);
    if (br == std::string::npos) {
        lines.push_back({text, 110});
    } else {
        lines.push_back({text.substr(0, br), 95});
        lines.push_back({text.substr(br + kBreak.size()), 125});
    }
    for (const Line& line : lines) {
        std::string clean = WithoutMarkers(line.raw);
        // Measured without the markers, which are not drawn and would push the line off centre.
        int x = (r.Width - MeasureText(clean, box).right) / 2;
        DrawTextAt(box, clean, x + 1, line.y, shadowColour);
        DrawTextAt(box, clean, x, line.y - 1, textColour);
        size_t open = line.raw.find(kOpen);
        if (open == std::string::npos) continue;
        // Moves x past the text before the marker, so that the highlight covers the same words
        // already drawn in the normal colour. Only the first marked part of a line is painted this
        // way.
        x += MeasureText(line.raw.substr(0, open), box).right;
        std::string rest = line.raw.substr(open + kOpen.size());
        // Without a closing marker the highlight runs to the end of the line.
        size_t close = rest.find(kClose);
        DrawTextAt(box, close == std::string::npos ? rest : rest.substr(0, close), x, line.y - 1, highlightColour);
    }

    p.MsgBoxCommands = {command0, command1, command2};
    for (auto& b : p.MsgBoxButtons) b.Visible = false;
    for (int n = 0; n < 3; ++n) p.MsgBoxButtons[n].Image = n;
    LayoutMsgBoxButtons(p);
    if (buttonSet == 4) p.MsgBoxButtons[0].Visible = true;
    if (buttonSet == 16) p.MsgBoxButtons[1].Visible = p.MsgBoxButtons[2].Visible = true;
    p.MsgBoxSavedTextVisible = p.Text1.Visible;
    p.Text1.Visible = false;
    p.TraceLine("msgbox", text);
}

void ShowMessage(Program& p, int langTextEntry) {
    ShowMsgBox(p, p.LangText[langTextEntry], 4, "", "", "");
}

// Places all three buttons, visible or not, from the box's present position, so it must run again
// after each move. The pair is set apart by the mean of its widths: in a box 400 wide with two
// buttons of 80, the gap is 80 and they start 80 and 240 from the box's left edge.
void LayoutMsgBoxButtons(Program& p) {
    const auto& r = p.MsgBoxRect;
    auto width = [&](int n) { return p.MsgBoxButtonImages[n][0].Width(); };
    const int w0 = width(0), w1 = width(1), w2 = width(2);
    auto& b = p.MsgBoxButtons;
    b[0].Left = r.X + (r.Width - w0) / 2;
    b[1].Left = r.X + (r.Width - w1 - w2 - (w1 + w2) / 2) / 2;
    b[2].Left = b[1].Left + (w1 + w2) / 2 + w1;
    for (int n = 0; n < 3; ++n) {
        const int h = p.MsgBoxButtonImages[n][0].Height();
        b[n].Right = b[n].Left + width(n);
        b[n].Top = r.Y + r.Height - h - 15;
        b[n].Bottom = b[n].Top + h;
    }
}

void DrawMsgBox(Program& p) {
    CGDISurface& back = p.CurrentBackBuffer();
    const auto& r = p.MsgBoxRect;
    const CGDISurface& box = p.MsgBoxPicture[0];
    back.EffectBltClipAlpha(box, r.X, r.Y, 0, 0, box.Height(), box.Width(), p.MsgBoxPicture[1], 32);
    // Reset on each draw, so the cursor request ends once the mouse has left the buttons.
    p.CursorWanted = 0;
    for (int n = 0; n < 3; ++n) {
        ButtonEntry& b = p.MsgBoxButtons[n];
        if (!b.Visible) continue;
        DrawButtonFades(back, p.MsgBoxButtonImages[n], b);
        if (InsideStrict(p.MouseX, p.MouseY, b.Left, b.Right, b.Top, b.Bottom)) {
            // Steps of 4 take a full fade through eight draws. The button was drawn before this
            // change, so the new level shows in the next frame.
            if (b.Alpha < 32) b.Alpha += 4;
            p.CursorWanted = 1;
        } else if (b.Alpha >= 0) {
            b.Alpha -= 4;
        }
        // A button at rest drops from 0 to -4 above; the clamp brings it back before it is used as
        // a blend level.
        b.Alpha = std::clamp(b.Alpha, 0, 32);
    }
}

void MsgBoxMouseDown(Program& p, int button, int x, int y) {
    const auto& r = p.MsgBoxRect;
    if ((button & 1) && InsideStrict(x, y, r.X, r.X + r.Width, r.Y, r.Y + r.Height)) {
        // Keeps the point at which the box was grabbed, so that it follows the mouse without
        // jumping its corner to the pointer.
        p.MsgBoxRect.GrabX = x - r.X;
        p.MsgBoxRect.GrabY = y - r.Y;
        p.MsgBoxDragging = true;
    }
}

void MsgBoxMouseMove(Program& p, int button, int x, int y) {
    if (!(button & 1) || !p.MsgBoxDragging) return;
    auto& r = p.MsgBoxRect;
    // Keeps the box on the screen: with GrabX 30 and a width of 300, a pointer at 700 asks for 670
    // and gets 420. The inner max holds the upper limit at 0 or more for a box wider than the
    // screen, as std::clamp needs limits in order.
    r.X = std::clamp(x - r.GrabX, 0, std::max(0, 720 - r.Width));
    r.Y = std::clamp(y - r.GrabY, 0, std::max(0, 540 - r.Height));
    LayoutMsgBoxButtons(p);
}

bool MsgBoxMouseUp(Program& p, int x, int y) {
    p.MsgBoxDragging = false;
    for (int n = 0; n < 3; ++n) {
        const ButtonEntry& b = p.MsgBoxButtons[n];
        if (b.Visible && InsideStrict(x, y, b.Left, b.Right, b.Top, b.Bottom)) {
            MsgBoxPress(p, n);
            // Leaves the loop at once, because the command may have opened another box whose
            // buttons this release must not press.
            return true;
        }
    }
    return false;
}

// Key 13 presses the single button or the first of the pair, key 27 the single button or the
// second of the pair. False means that the key pressed nothing.
bool MsgBoxKey(Program& p, int key) {
    const auto& b = p.MsgBoxButtons;
    int n = -1;
    if (key == 13) n = b[0].Visible ? 0 : b[1].Visible ? 1 : -1;
    if (key == 27) n = b[0].Visible ? 0 : b[2].Visible ? 2 : -1;
    if (n < 0) return false;
    MsgBoxPress(p, n);
    return true;
}

void MsgBoxPress(Program& p, int n) {
    if (n < 0 || n > 2) return;
    // A copy, since the command may open a new box and so overwrite MsgBoxCommands while the word
    // is still being compared.
    std::string word = p.MsgBoxCommands[n];
    RunMsgBoxCommand(p, word);
}

void RunMsgBoxCommand(Program& p, const std::string& word) {
    // Closed before the word acts, so that a box opened by the word, as StartUpdate may do, stays
    // open. A word that matches no branch does nothing more than close the box.
    p.MsgBoxOpen = false;
    // Restored before the word acts, so that a box the word opens hides what lay under this one.
    p.Text1.Visible = p.MsgBoxSavedTextVisible;
    if (word == "esc") {
        // An age test left early has no age to book; its percentage of marks is no age.
        if (p.SceneId != 99 && p.PlanIndex >= 0 && p.PlanIndex < static_cast<int>(p.PlanScores.size())) {
            p.PlanScores[p.PlanIndex] += p.shell->ScorePercent();
        }
        // Set after the score is booked, which needs the old index, and before LaunchNextScene, so
        // that the plan already stands past its last entry.
        p.PlanIndex = p.PlanLast + 1;
        p.shell->LaunchNextScene();
        p.shell->NoAskToExit();
    } else if (word == "clear") {
        p.shell->DeleteProfile(p.PlayerSlot);
    } else if (word == "exit") {
        SaveSettings(p);
        p.shell->NoAskToExit();
    } else if (word == "update") {
        StartUpdate(p);
    }
}

// Ends the program only when the updater has started; otherwise the program goes on and a new box
// tells the player.
void StartUpdate(Program& p) {
    if (p.shell->RunUpdater()) {
        p.shell->NoAskToExit();
        return;
    }
    ShowMessage(p, kTextNoUpdater);
}

}  // namespace tessaly
