// The title's button pictures in both editions: every label keeps clear of its button's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "mkcontent/Generator.h"
#include "mkcontent/Title.h"

namespace tessaly::mkcontent {
namespace {

// Where a label's ink may go: inside the button's body (drawn 2 in from the left and top, 4 from
// the right and bottom, with rounded corners) by at least `clear` pixels.
bool Allowed(const ButtonPicture& b, int x, int y, double clear) {
    const double x0 = 2 + clear, y0 = 2 + clear, x1 = b.Width - 4 - clear, y1 = b.Height - 4 - clear;
    const double body = b.Height - 6;
    const double radius = std::max(0.0, (b.Look == ButtonLook::Level   ? 12
                                         : b.Look == ButtonLook::Small ? 8
                                                                       : body / 2) -
                                            clear);
    // The pixel's centre, and the nearest point of the rectangle shrunk by the radius.
    const double px = x + 0.5, py = y + 0.5;
    if (px < x0 || px > x1 || py < y0 || py > y1) return false;
    const double cx = std::clamp(px, x0 + radius, x1 - radius), cy = std::clamp(py, y0 + radius, y1 - radius);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
}

TEST(TitleButtons, LabelsKeepClearOfTheButtonsLines) {
    for (Edition ed : {Edition::Latin, Edition::Chinese}) {
        const Context ctx{Info(ed), TESSALY_SOURCE_DIR "/content", {}};
        const auto words = TitleWords(ctx);
        for (const ButtonPicture& b : TitleButtonPictures()) {
            const std::string& label = words.at(b.Word);
            for (bool lit : {false, true}) {
                SCOPED_TRACE(std::string(Info(ed).Name) + " " + b.Word + (lit ? " lit" : ""));
                // Two clear pixels inside the outline (its inner edge 1 in) of the filled and the
                // back buttons, or inside the coloured rim of the others (1.4 wide, 2 in on the
                // small buttons, else 3), also in the lit frame without a rim, which cross-fades
                // with the resting one.
                const bool plain = b.Look == ButtonLook::Primary || b.Look == ButtonLook::Back;
                const double clear = plain ? 3 : (b.Look == ButtonLook::Small ? 2 : 3) + 0.7 + 2;
                const Image with = TitleButtonFrame(b, label, lit, ed);
                const Image without = TitleButtonFrame(b, "", lit, ed);
                ASSERT_EQ(with.Width, b.Width);
                int ink = 0;
                for (int y = 0; y < with.Height; ++y) {
                    for (int x = 0; x < with.Width; ++x) {
                        const uint32_t a = with.At(x, y), o = without.At(x, y);
                        const int d =
                            std::max({std::abs(R(a) - R(o)), std::abs(G(a) - G(o)), std::abs(B(a) - B(o))});
                        if (d < 48) continue;
                        ++ink;
                        EXPECT_TRUE(Allowed(b, x, y, clear)) << "label ink at " << x << ", " << y;
                    }
                }
                EXPECT_GT(ink, 20);
            }
        }
    }
}

}  // namespace
}  // namespace tessaly::mkcontent
