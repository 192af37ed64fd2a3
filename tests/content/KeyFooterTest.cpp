// The explanation screen's footer in both editions: every game's keys line and the shared line fit
// the screen in the loading screen's font, the shared one beside the hint on its right.
#include <gtest/gtest.h>

#include <string>

#include "app/LangText.h"
#include "core/Program.h"
#include "gfx/Text.h"
#include "play/KeyHints.h"

namespace tessaly {
namespace {

TEST(KeyFooter, EveryGamesKeysFitBesideTheHintInBothEditions) {
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(folder);
        Program p;
        p.ProgramFolder = std::string(folder) + "/";
        LoadLangText(p);
        InitFonts(p.Fonts, p.EditionFlag);
        CGDISurface back;
        back.Create(724, 544);
        SelectFont(p.Fonts, back, 2, 15);  // the back buffers' font while loading
        auto width = [&](int entry) { return MeasureText(p.LangText[entry], back).right; };
        for (int game = 0; game <= 99; ++game) {
            const int entry = GameKeysText(game, p.EditionFlag);
            if (game <= 20 || game == 99) {
                ASSERT_GE(entry, kInterfaceTexts) << game;
                EXPECT_LE(kKeysFooterX + width(entry), 708) << game;
            } else {
                EXPECT_EQ(entry, -1) << game;
            }
        }
        // The hint stands right-aligned at 708 on the shared line's row; a gap of a few letters.
        EXPECT_LE(kKeysFooterX + width(kKeysCommonText) + 24, 708 - width(67));
    }
}

}  // namespace
}  // namespace tessaly
