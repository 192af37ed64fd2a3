/*
 * Loads image buttons from the settings file, draws them with their hover fade and turns clicks
 * into scene commands. LoadButtonImages fills pictures and kinds by image number; LoadButtonLayout
 * then fills ButtonTable, whose entries refer to an image and take their size from it. Drawing and
 * clicking both ask ButtonHit, so the highlight and the click agree on which pixels count. An
 * entry's index in ButtonTable is the command number the scene receives.
 */
#include "ui/Buttons.h"

#include <algorithm>

#include "config/Settings.h"
#include "core/Geometry.h"
#include "core/Program.h"
#include "ui/Frames.h"

namespace tessaly {

namespace {

// Keys come from a hand-editable file: keep the tables to a sane size.
constexpr int kMaxButtonNumber = 999;

// Text that does not convert reads as 0, so a button without a usable BType becomes kind 0.
int IniNumber(const classIniFile& ini, const std::string& section, const std::string& key) {
    return IniToInteger(ini.GetIniKey(section, key)).value_or(0);
}

// A highest number that is missing means an empty table, not one entry 0.
int IniHighest(const classIniFile& ini, const std::string& section) {
    // With -1 a loop from 0 up to the result does not run, and a table of result + 1 entries is
    // empty.
    return std::clamp(IniToInteger(ini.GetIniKey(section, "MaxButton")).value_or(-1), -1, kMaxButtonNumber);
}

// -1 matches no drawing rule, so an entry with an unknown image number is neither drawn nor hit.
int KindOf(const Program& p, int image) {
    return (image >= 0 && image < static_cast<int>(p.ButtonKinds.size())) ? p.ButtonKinds[image] : -1;
}

const std::array<CGDISurface, 4>* ImagesOf(const Program& p, int image) {
    return (image >= 0 && image < static_cast<int>(p.ButtonImages.size())) ? &p.ButtonImages[image] : nullptr;
}

}  // namespace

void LoadButtonImages(Program& p) {
    p.ButtonMinAlpha = std::clamp(IniNumber(p.MainIni, "MainSetting", "ButtonMinAlpha"), 0, 32);
    const int maxButton = IniHighest(p.MainIni, "MainSetting");
    p.Surfaces[7].Read(p.PicturePath + "head.bmp");
    p.Surfaces[8].Read(p.PicturePath + "value.bmp");
    p.ButtonImages.clear();
    // Only images 0 to maxButton are read from files here; the last three entries start empty with
    // kind 0. When MaxButton is missing, maxButton is -1 and just those three exist.
    p.ButtonImages.resize(maxButton + 4);
    p.ButtonKinds.assign(maxButton + 4, 0);
    for (int n = 0; n <= maxButton; ++n) {
        const int kind = IniNumber(p.MainIni, "MainSetting", "BType" + std::to_string(n));
        p.ButtonKinds[n] = kind;
        const std::string file = p.PicturePath + "but" + std::to_string(n) + ".bmp";
        // A missing picture, or a kind without a drawing rule, leaves an empty image that is never hit.
        if (kind == 2) {
            p.ButtonImages[n][0].Read(file);
        } else if (kind == 0 || kind == 1) {
            LoadFrameStrip(file, kind == 0 ? 4 : 2, p.ButtonImages[n]);
        }
    }
    p.ButtonImageCount = maxButton + 3;
    // The scene is called only after the arrays have their final size, since a later resize would
    // discard anything it put there.
    if (p.CurrentScene) p.CurrentScene->DrawSaveBut();
}

void LoadButtonLayout(Program& p, const std::string& section) {
    p.ButtonCount = IniHighest(p.MainIni, section);
    p.ButtonTable.assign(p.ButtonCount + 1, ButtonEntry{});
    for (int n = 0; n <= p.ButtonCount; ++n) {
        ButtonEntry& b = p.ButtonTable[n];
        const std::string key = "Button" + std::to_string(n);
        b.Image = IniNumber(p.MainIni, section, key);
        b.Left = IniNumber(p.MainIni, section, key + "_X");
        b.Top = IniNumber(p.MainIni, section, key + "_Y");
        const auto* images = ImagesOf(p, b.Image);
        // An unknown image number gives a rectangle of no size instead of reading outside the
        // image table.
        b.Right = b.Left + (images ? (*images)[0].Width() : 0);
        b.Bottom = b.Top + (images ? (*images)[0].Height() : 0);
        b.Alpha = p.ButtonMinAlpha;
        b.Visible = true;
    }
}

// The tests run from cheap to exact: visibility, rectangle, picture, then for kinds 0 and 1 the
// mask in frame 1. A mask pixel of 0 is no hit, so a click there can still reach a later entry.
// Kind 2 has no mask and counts as a whole rectangle.
bool ButtonHit(const Program& p, int entry, int x, int y) {
    if (entry < 0 || entry >= static_cast<int>(p.ButtonTable.size())) return false;
    const ButtonEntry& b = p.ButtonTable[entry];
    if (!b.Visible || !InsideStrict(x, y, b.Left, b.Right, b.Top, b.Bottom)) return false;
    const int kind = KindOf(p, b.Image);
    const auto* images = ImagesOf(p, b.Image);
    if (!images || (*images)[0].empty()) return false;
    if (kind == 2) return true;
    if (kind != 0 && kind != 1) return false;
    const CGDISurface& mask = (*images)[1];
    const int mx = x - b.Left, my = y - b.Top;
    if (mx < 0 || my < 0 || mx >= mask.Width() || my >= mask.Height()) return false;
    return mask.mGDIGetPixel(mx, my) != 0;
}

// Draws each visible entry at its present Alpha, then moves Alpha by 4 for the next call, so a
// full fade from 0 to 32 takes eight calls.
void DrawButtons(Program& p, CGDISurface& target) {
    p.CursorWanted = 0;
    for (int n = 0; n < static_cast<int>(p.ButtonTable.size()); ++n) {
        ButtonEntry& b = p.ButtonTable[n];
        if (!b.Visible) continue;
        const int kind = KindOf(p, b.Image);
        const auto* images = ImagesOf(p, b.Image);
        if (images) {
            const CGDISurface& f0 = (*images)[0];
            const CGDISurface& f1 = (*images)[1];
            const CGDISurface& f2 = (*images)[2];
            switch (kind) {
                case 0:
                    // The two pictures share a total weight of 32: at Alpha 12 the normal one gets
                    // 20 and the highlighted one 12. At either end the picture with weight 0 is
                    // skipped.
                    if (b.Alpha != 32) target.EffectBltClipAlpha(f0, b.Left, b.Top, 0, 0, f0.Height(), f0.Width(), f1, 32 - b.Alpha);
                    if (b.Alpha != 0) target.EffectBltClipAlpha(f2, b.Left, b.Top, 0, 0, f2.Height(), f2.Width(), (*images)[3], b.Alpha);
                    break;
                case 1:
                    target.EffectBltClipAlpha(f0, b.Left, b.Top, 0, 0, f0.Height(), f0.Width(), f1, b.Alpha);
                    break;
                case 2:
                    // Alpha is scaled to a byte: 16 gives 128. Full Alpha would give 256, so it is
                    // set to 255 instead.
                    target.EffectBlt(f0, 0, b.Left, b.Top, b.Alpha == 32 ? 255 : b.Alpha * 8);
                    break;
                default:
                    break;
            }
        }
        // While a message box is open the buttons are still drawn, but their fades stand still and
        // they do not claim the cursor.
        if (p.MsgBoxOpen) continue;
        if (ButtonHit(p, n, p.MouseX, p.MouseY)) {
            if (b.Alpha <= 31) b.Alpha += 4;
            p.CursorWanted = 1;
        } else if (kind == 0) {
            if (b.Alpha >= 0) b.Alpha -= 4;
        } else if (b.Alpha >= p.ButtonMinAlpha) {
            b.Alpha -= 4;
        }
        // The steps above can overshoot: 30 becomes 34 and is cut to 32, and 0 becomes -4 and
        // returns to 0.
        b.Alpha = std::clamp(b.Alpha, 0, 32);
    }
}

// Entries are tried in ascending order and the first hit ends the search, so where two buttons
// overlap only the lower number is sent.
void ClickButtons(Program& p, int x, int y) {
    for (int n = 0; n < static_cast<int>(p.ButtonTable.size()); ++n) {
        if (!ButtonHit(p, n, x, y)) continue;
        if (p.CurrentScene) {
            int command = n;
            p.CurrentScene->myButton_Click(command);
        }
        return;
    }
}

}  // namespace tessaly
