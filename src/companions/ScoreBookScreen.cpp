/*
 * Shows three profiles as cards stacked under the header. Reload reads the records and rebuilds
 * the cards, once at construction and again when the window is activated, and Draw paints what
 * Reload and Layout have left. DrawCard gives an empty slot a pale card with a plus. A used slot
 * gets its figure and texts from the left and five bars measured from the right, with the texts
 * cut to the room between.
 */
#include "companions/ScoreBookScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/Window.h"

namespace tessaly::companion {

namespace {

constexpr int kCell = 108;  // a figure's cell in head.bmp
constexpr int kFigure = 80;
constexpr int kMargin = 16, kGap = 10;

// Accepts colours close to full magenta as well, such as 250, 8, 248, so slight deviations in the
// picture still count as see-through.
bool IsKey(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r > 240 && g < 16 && b > 240;
}

}  // namespace

ScoreBookScreen::ScoreBookScreen(Setting& setting) : setting_(setting), text_(setting.Fonts) {
    backdrop_.Load(setting_);
    figures_ = LoadPicture(setting_.PicturePath + "head.bmp");
    // Fills the cards before the first Draw, without waiting for an activation.
    Reload();
}

void ScoreBookScreen::Reload() {
    const auto records = ReadProfiles(setting_);
    for (int n = 0; n < 3; ++n)
        cards_[n] = DescribeProfile(setting_, n, records[n]);
}

void ScoreBookScreen::Layout(int width, int height) {
    width_ = width;
    height_ = height;
}

bool ScoreBookScreen::OnEvent(const WindowEvent& e) {
    // A series played meanwhile shows when the player comes back to the book.
    if (e.type != WindowEvent::Type::Activated) return false;
    Reload();
    return true;
}

void ScoreBookScreen::Draw(CGDISurface& canvas) {
    backdrop_.Draw(canvas);
    DrawHeader(canvas, text_, setting_, Title());
    const double top = kHeaderHeight + 6;
    // Three cards and two gaps share the height above the bottom margin: 420 pixels below top give
    // (420 - 16 - 20) / 3 = 128 each. In a low window the cards stay 60 high and the last may pass
    // the lower edge.
    const double cardH = std::max(60.0, std::floor((height_ - top - kMargin - 2 * kGap) / 3));
    for (int n = 0; n < 3; ++n) {
        const Box box{kMargin, top + n * (cardH + kGap), static_cast<double>(width_ - 2 * kMargin), cardH};
        DrawCard(canvas, cards_[n], box);
    }
}

void ScoreBookScreen::DrawFigure(CGDISurface& canvas, const ScoreCard& card, int x, int y, int size) {
    // The sheet must hold both columns and the card's row, or the samples below would read outside
    // its pixels. Row 5 needs a height of 6 * 108 = 648. Otherwise a plain disc stands in.
    if (!figures_ || figures_->Width < 2 * kCell || figures_->Height < (card.FigureRow + 1) * kCell) {
        FillDisc(canvas, x + size / 2.0, y + size / 2.0, size / 2.0 - 2, palette::kCream.Darker(0.04));
        return;
    }
    // Each pixel averages a 3 x 3 grid of samples of the cell; the key colour is see-through.
    const int left = card.FigureColumn * kCell, top = card.FigureRow * kCell;
    const double step = static_cast<double>(kCell) / size;
    for (int ty = 0; ty < size; ++ty) {
        for (int tx = 0; tx < size; ++tx) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int sy = 0; sy < 3; ++sy) {
                for (int sx = 0; sx < 3; ++sx) {
                    // At size 80 the step is 1.35, so the first pixel samples at 0.225, 0.675 and
                    // 1.125, which are columns 0, 0 and 1. The min keeps samples from running into
                    // the neighbouring cell.
                    const int px = std::min(kCell - 1, static_cast<int>((tx + (sx + 0.5) / 3) * step));
                    const int py = std::min(kCell - 1, static_cast<int>((ty + (sy + 0.5) / 3) * step));
                    const uint32_t v =
                        figures_->Pixels[static_cast<size_t>(top + py) * figures_->Width + left + px];
                    // Key samples stay out of the sums, so the figure's edge takes on no tint from
                    // the key colour.
                    if (IsKey(v)) continue;
                    r += (v >> 16) & 0xFF, g += (v >> 8) & 0xFF, b += v & 0xFF, ++n;
                }
            }
            if (n == 0) continue;
            // The colour is the mean of the samples that count, and their share becomes the
            // opacity: 6 of 9 give 170. The test above also keeps n = 0 away from the divisions.
            BlendPixel(canvas, x + tx, y + ty, {r / n, g / n, b / n}, n * 255 / 9);
        }
    }
}

void ScoreBookScreen::DrawCard(CGDISurface& canvas, const ScoreCard& card, Box box) {
    using namespace palette;
    const int x = static_cast<int>(box.x), y = static_cast<int>(box.y);
    const int figureY = y + static_cast<int>((box.h - kFigure) / 2);
    const int textX = x + 24 + kFigure;
    if (!card.InUse) {
        FillRoundRect(canvas, box, 12, kPaper, 150);
        StrokeRoundRect(canvas, box, 12, 2, kSlate.Lighter(0.35));
        FillDisc(canvas, x + 14 + kFigure / 2.0, figureY + kFigure / 2.0, kFigure / 2.0 - 4, kCream);
        // A square of 72 with a radius of 36 is a circle, so this puts a ring around the disc just
        // drawn, about the same centre.
        StrokeRoundRect(canvas, {x + 18.0, figureY + 4.0, kFigure - 8.0, kFigure - 8.0}, kFigure / 2.0 - 4, 2,
                        kSlate.Lighter(0.45));
        // A plus in the empty figure's place: this is where a new player goes.
        const double cx = x + 14 + kFigure / 2.0, cy = figureY + kFigure / 2.0;
        FillRoundRect(canvas, {cx - 12, cy - 2.5, 24, 5}, 2.5, kSlate.Lighter(0.35));
        FillRoundRect(canvas, {cx - 2.5, cy - 12, 5, 24}, 2.5, kSlate.Lighter(0.35));
        text_.Use(canvas, kTextSlot, 13);
        text_.At(canvas, card.Label, textX, figureY + 6, kSlate);
        text_.Use(canvas, kBoldSlot, 20);
        text_.At(canvas, card.Name, textX, figureY + 24, kSlate);
        text_.Use(canvas, kTextSlot, 14);
        text_.At(canvas, text_.Fit(canvas, card.Hint, static_cast<int>(box.x + box.w) - textX - 16), textX,
                 figureY + 54, kSlate);
        return;
    }
    Panel(canvas, box, 12, kPaper);
    DrawFigure(canvas, card, x + 14, figureY, kFigure);

    // The five bests on the right, as the game's category colours.
    const int right = static_cast<int>(box.x + box.w) - 14;
    // Places are worked out from the right edge inwards. A card 468 wide at x = 16 has right = 470
    // and a track of 117, so the track starts at 323 and the labels' space at 261.
    const int trackW = std::clamp(static_cast<int>(box.w) / 4, 60, 150);
    const int valueW = 30, labelW = 62;
    const int trackX = right - valueW - trackW;
    const int barsX = trackX - labelW;
    // Rows shrink in a low card so that five still fit: at a height of 60 they are 44 / 5 = 8
    // high.
    const int rowH = std::min(17, static_cast<int>(box.h - 16) / 5);
    const int barsY = y + static_cast<int>((box.h - 5 * rowH) / 2);
    const Word categories[5] = {Word::Cat0, Word::Cat1, Word::Cat2, Word::Cat3, Word::Cat4};
    for (int c = 0; c < 5; ++c) {
        const int rowY = barsY + c * rowH;
        text_.Use(canvas, kTextSlot, 12);
        text_.RightAligned(canvas, setting_.Say(categories[c]), trackX - 8, rowY + (rowH - 12) / 2, kSlate);
        const Box track{static_cast<double>(trackX), rowY + (rowH - 10) / 2.0, static_cast<double>(trackW),
                        10};
        FillRoundRect(canvas, track, 5, kCream.Darker(0.04));
        const Rgb colour = CategoryColour(c);
        if (card.Bests[c] > 0) {
            // A bar is at least as long as it is high, so its rounded ends keep their shape: a
            // best of 1 on a track of 117 would be 1.17 long and is drawn as 10. A best of 0 gets
            // no bar.
            const double length = std::max(10.0, trackW * card.Bests[c] / 100.0);
            FillRoundRect(canvas, {track.x, track.y, length, track.h}, 5, colour.Lighter(0.2),
                          colour.Darker(0.08));
        }
        // Drawn after the fill, so the rim stays whole over the bar's ends.
        StrokeRoundRect(canvas, track, 5, 1, kInk.Lighter(0.55));
        text_.Use(canvas, kDigitSlot, 12);
        text_.RightAligned(canvas, std::to_string(card.Bests[c]), right, rowY + (rowH - 12) / 2, kInk);
    }

    // The room between the figure and the bars' labels, less 8 pixels. In the example above it is
    // 261 - 120 - 8 = 133, and Fit cuts the four texts to it.
    const int textW = barsX - textX - 8;
    text_.Use(canvas, kBoldSlot, 20);
    text_.At(canvas, text_.Fit(canvas, card.Name, textW), textX, figureY + 2, kInk);
    text_.Use(canvas, kTextSlot, 13);
    // Rows 0 to 4 take the colour of the category with the same number; a row from 5 on has none
    // and gets the neutral slate.
    const Rgb typeColour = card.FigureRow < 5 ? CategoryColour(card.FigureRow).Darker(0.25) : kSlate;
    text_.At(canvas, text_.Fit(canvas, card.Type, textW), textX, figureY + 28, typeColour);
    text_.Use(canvas, kTextSlot, 14);
    text_.At(canvas, text_.Fit(canvas, card.Series, textW), textX, figureY + 48, kInk);
    text_.At(canvas, text_.Fit(canvas, card.Age, textW), textX, figureY + 66, card.AgeKnown ? kInk : kSlate);
}

}  // namespace tessaly::companion
