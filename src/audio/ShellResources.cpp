/*
 * Builds the shared drawing, sound and cursor state in one pass, where fonts must exist before
 * SelectFont and samples before PlaySound, which ignores a 0 handle.
 */
#include "audio/ShellResources.h"

#include "audio/Cursors.h"
#include "audio/Sound.h"
#include "core/Program.h"
#include "gfx/Text.h"
#include "platform/Window.h"

namespace tessaly {

void LoadShellResources(Program& p) {
    p.GameWidth = 720;
    p.GameHeight = 540;
    p.Surfaces[3].Create(724, 544);
    p.Surfaces[2].Create(724, 544);
    InitFonts(p.Fonts, p.EditionFlag);
    SelectFont(p.Fonts, p.Surfaces[3], 2, 15);
    SelectFont(p.Fonts, p.Surfaces[2], 2, 15);
    LoadSoundSamples(p);
    PlaySound(p, 10);
    if (p.window) p.window->SetCaption(p.LangText[11]);
    LoadCursors(p);
    if (p.window && p.Cursors[0]) p.window->SetCursor(&*p.Cursors[0]);

    p.BarFrame.Create(52, 10);
    p.BarFrame.FillColor(60, 60, 60);
    p.BarFill.Create(50, 8);
    p.BarFill.FillColor(148, 175, 204);
    // The 50 x 8 fill at (1, 1) leaves a one-pixel border in the 52 x 10 frame. Copying before the
    // recolour keeps the lighter shade.
    p.BarFrame.FastBlt(p.BarFill, 1, 1);
    p.BarFill.FillColor(108, 135, 164);

    LoadImageBands(p.PicturePath + "mus.bmp", &p.PanelIcons[0], &p.PanelIcons[1], nullptr, nullptr, 2);
    p.PanelIcons[2].Create(p.PanelIcons[0].Width(), p.PanelIcons[0].Height());
}

}  // namespace tessaly
