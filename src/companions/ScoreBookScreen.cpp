/*
 * Shows the three profiles as cards, opens one profile's history page on a click, and saves the
 * histories as one CSV file. shown_ chooses the view: -1 for the cards, otherwise the slot whose
 * page is open, and both OnEvent and Draw branch on it. Reload refills cards_, histories_ and
 * pages_ together from disk, at the start, when the window is activated and before saving. Layout
 * sets the size and the button areas that drawing and hit tests use, so it has to run before them.
 * OnEvent and Update return true when the picture should be drawn again.
 */
#include "companions/ScoreBookScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/Files.h"
#include "platform/Window.h"

namespace tessaly::companion {

namespace {

constexpr int kCell = 108;  // a figure's cell in head.bmp
constexpr int kFigure = 80;
constexpr int kMargin = 16, kGap = 10;
constexpr int kChevron = 18;  // room at a card's right edge for the arrow that opens its page
constexpr int kKeyEscape = 27;
// Two columns of 11 hold the 22 entries DescribeHistory makes; another number of games needs
// another value here.
constexpr int kTimeRows = 11;  // rows of a column of the answer-time table (22 games in two)

// Near misses of pure magenta count as the key too, so slightly altered background pixels don't
// show up as a pink rim.
bool IsKey(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r > 240 && g < 16 && b > 240;
}

// Answers always cancelled: a book without a desktop to ask.
class NoDialog final : public FileDialog {
public:
    // No value is what a cancelled dialog gives, so SaveHistories simply returns without writing.
    std::optional<std::string> Run(const FileDialogRequest&) override { return std::nullopt; }
};

}  // namespace

ScoreBookScreen::ScoreBookScreen(Setting& setting, Clock& clock, std::unique_ptr<FileDialog> dialog)
    : setting_(setting), clock_(clock), dialog_(std::move(dialog)), text_(setting.Fonts) {
    // From here on dialog_ is never null, and SaveHistories can call it without a test.
    if (!dialog_) dialog_ = std::make_unique<NoDialog>();
    backdrop_.Load(setting_);
    figures_ = LoadPicture(setting_.PicturePath + "head.bmp");
    back_.Label = setting_.Say(Word::Back);
    saveCsv_.Label = setting_.Say(Word::SaveCsv);
    saveCsv_.Fill = palette::kTeal;
    Reload();
}

// Defined here, where FileDialog is a complete type, as deleting through the unique_ptr requires.
ScoreBookScreen::~ScoreBookScreen() = default;

void ScoreBookScreen::Reload() {
    const auto records = ReadProfiles(setting_);
    histories_ = ReadHistories(setting_);
    // The card comes before the page, which takes the player's name from it.
    for (int n = 0; n < 3; ++n) {
        cards_[n] = DescribeProfile(setting_, n, records[n]);
        pages_[n] = DescribeHistory(setting_, cards_[n], histories_[n]);
    }
    // A profile deleted meanwhile has no page any more.
    if (shown_ >= 0 && !cards_[shown_].InUse) shown_ = -1;
}

void ScoreBookScreen::Show(int slot) {
    // A slot out of range or without a profile falls back to the cards, so shown_ can be used as
    // an index whenever it is not negative. Show(-1) is the way back from a page.
    shown_ = slot >= 0 && slot < 3 && cards_[slot].InUse ? slot : -1;
    // Forgets the highlight, so that no card is lit from an old pointer position when the cards
    // return.
    hoverCard_ = -1;
}

void ScoreBookScreen::Layout(int width, int height) {
    width_ = width;
    height_ = height;
    // Layout gets no canvas, so a surface of one pixel carries the font. Slot and height must be
    // those the buttons draw with, or the labels won't fit the widths found here.
    CGDISurface measure;  // the labels' widths in the buttons' font
    measure.Create(1, 1);
    text_.Use(measure, kBoldSlot, 14);
    const double saveW = std::max(120, text_.Width(measure, saveCsv_.Label) + 40);
    const double backW = std::max(90, text_.Width(measure, back_.Label) + 40);
    // Placed from the right edge inwards: in a width of 800, a save button of 120 starts at 800 -
    // 16 - 120 = 664 and a back button of 90 at 664 - 10 - 90 = 564.
    saveCsv_.Area = {width - kMargin - saveW, 12, saveW, 34};
    back_.Area = {saveCsv_.Area.x - kGap - backW, 12, backW, 34};
}

Box ScoreBookScreen::CardBox(int slot) const {
    const double top = kHeaderHeight + 6;
    // The three cards share the height left after two gaps and the bottom margin: 436 below top
    // gives (436 - 16 - 20) / 3, floored to 133. Below 60 a card shrinks no further. Draw and
    // OnEvent both ask here, so what is clicked is what is seen.
    const double cardH = std::max(60.0, std::floor((height_ - top - kMargin - 2 * kGap) / 3));
    return {kMargin, top + slot * (cardH + kGap), static_cast<double>(width_ - 2 * kMargin), cardH};
}

bool ScoreBookScreen::OnEvent(const WindowEvent& e) {
    // A game played meanwhile shows when the player comes back to the book.
    if (e.type == WindowEvent::Type::Activated) {
        Reload();
        return true;
    }
    bool changed = false;
    // Tested before the views part, since this button is drawn in both of them.
    if (saveCsv_.Handle(e, changed)) {
        SaveHistories();
        changed = true;
    }
    if (shown_ >= 0) {
        if (back_.Handle(e, changed) || (e.type == WindowEvent::Type::Key && e.key == kKeyEscape)) {
            Show(-1);
            changed = true;
        }
        // Returning here keeps the cards, which are not on screen now, from reacting to the
        // pointer.
        return changed;
    }
    int over = -1;
    for (int n = 0; n < 3; ++n) {
        // Empty slots are passed over, so they neither light up nor open.
        if (cards_[n].InUse && CardBox(n).Contains(e.x, e.y)) over = n;
    }
    if (e.type == WindowEvent::Type::MouseMove || e.type == WindowEvent::Type::Deactivated) {
        // A window that loses focus drops its highlight, wherever the pointer is.
        if (e.type == WindowEvent::Type::Deactivated) over = -1;
        // Moving about within one card leaves over equal to hoverCard_ and asks for no redraw.
        changed = changed || over != hoverCard_;
        hoverCard_ = over;
    } else if (e.type == WindowEvent::Type::MouseUp && e.button == 1 && over >= 0) {
        // A card opens when the button is released over it, not when it is pressed.
        Show(over);
        changed = true;
    }
    return changed;
}

bool ScoreBookScreen::Update() {
    // While the message is fresh, or when there is none, nothing changes. Once kStatusMs has
    // passed it is removed, and the single true gets it wiped from the screen.
    if (!status_ || clock_.TickMs() - statusSince_ < kStatusMs) return false;
    status_.reset();
    return true;
}

void ScoreBookScreen::SaveHistories() {
    FileDialogRequest request;
    request.Save = true;
    request.Title = setting_.Say(Word::SaveCsvTitle);
    request.Filter = setting_.Say(Word::CsvFilter);
    request.DefaultExtension = "csv";
    request.FileName = setting_.Say(Word::CsvFileName);
    const std::optional<std::string> path = dialog_->Run(request);
    // Cancelled: no file is written and an earlier status message stays as it was.
    if (!path) return;
    Reload();  // what the files hold now, a game played meanwhile included
    const bool saved = ReplaceFile(*path, CombinedHistoryCsv(cards_, histories_), true);
    status_ = saved ? Word::Saved : Word::SaveFailed;
    // Timed from the end of the save, so the message gets its full kStatusMs however long the
    // dialog was open.
    statusSince_ = clock_.TickMs();
}

void ScoreBookScreen::Draw(CGDISurface& canvas) {
    using namespace palette;
    backdrop_.Draw(canvas);
    DrawHeader(canvas, text_, setting_, Title());
    saveCsv_.Draw(canvas, text_, kBoldSlot);
    if (shown_ >= 0) back_.Draw(canvas, text_, kBoldSlot);
    if (status_) {
        // The message ends 10 pixels left of the leftmost visible button, which is the back button
        // while a page is open.
        const double left = shown_ >= 0 ? back_.Area.x : saveCsv_.Area.x;
        text_.Use(canvas, kBoldSlot, 14);
        text_.RightAligned(canvas, setting_.Say(*status_), static_cast<int>(left) - 10, 21,
                           *status_ == Word::Saved ? kTeal.Darker(0.3) : kCoral.Darker(0.3));
    }
    if (shown_ >= 0) {
        DrawHistory(canvas, cards_[shown_], pages_[shown_]);
        return;
    }
    for (int n = 0; n < 3; ++n)
        DrawCard(canvas, cards_[n], CardBox(n), n == hoverCard_);
}

void ScoreBookScreen::DrawFigure(CGDISurface& canvas, const ScoreCard& card, int x, int y, int size) {
    // A plain disc stands in when the picture is missing or too small. Both figure columns must be
    // there, and enough rows for this one: row 5 needs a height of 6 * 108 = 648. This test is
    // what keeps the index into Pixels below within the picture.
    if (!figures_ || figures_->Width < 2 * kCell || figures_->Height < (card.FigureRow + 1) * kCell) {
        FillDisc(canvas, x + size / 2.0, y + size / 2.0, size / 2.0 - 2, palette::kCream.Darker(0.04));
        return;
    }
    // Each pixel averages a 3 x 3 grid of samples of the cell; the key colour is see-through.
    const int left = card.FigureColumn * kCell, top = card.FigureRow * kCell;
    // Cell pixels per drawn pixel: 108 / 80 = 1.35 on a card, and about 2.35 for the 46-pixel
    // figure of the history page.
    const double step = static_cast<double>(kCell) / size;
    for (int ty = 0; ty < size; ++ty) {
        for (int tx = 0; tx < size; ++tx) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int sy = 0; sy < 3; ++sy) {
                for (int sx = 0; sx < 3; ++sx) {
                    // The samples sit at 1/6, 3/6 and 5/6 of the drawn pixel. At size 80 the last
                    // one is (79 + 5/6) * 1.35 = 107.8, so cell pixel 107; the min guards against
                    // reading the neighbouring cell.
                    const int px = std::min(kCell - 1, static_cast<int>((tx + (sx + 0.5) / 3) * step));
                    const int py = std::min(kCell - 1, static_cast<int>((ty + (sy + 0.5) / 3) * step));
                    const uint32_t v =
                        figures_->Pixels[static_cast<size_t>(top + py) * figures_->Width + left + px];
                    if (IsKey(v)) continue;
                    r += (v >> 16) & 0xFF, g += (v >> 8) & 0xFF, b += v & 0xFF, ++n;
                }
            }
            if (n == 0) continue;
            // The colour is the mean of the n samples that are not key, so no magenta bleeds into
            // the rim. The key samples thin the pixel instead: 6 of 9 kept gives alpha 170.
            BlendPixel(canvas, x + tx, y + ty, {r / n, g / n, b / n}, n * 255 / 9);
        }
    }
}

void ScoreBookScreen::DrawCard(CGDISurface& canvas, const ScoreCard& card, Box box, bool hover) {
    using namespace palette;
    const int x = static_cast<int>(box.x), y = static_cast<int>(box.y);
    const int figureY = y + static_cast<int>((box.h - kFigure) / 2);
    const int textX = x + 24 + kFigure;
    if (!card.InUse) {
        // The low alpha lets the backdrop through, which sets an empty slot apart from a filled
        // card.
        FillRoundRect(canvas, box, 12, kPaper, 150);
        StrokeRoundRect(canvas, box, 12, 2, kSlate.Lighter(0.35));
        FillDisc(canvas, x + 14 + kFigure / 2.0, figureY + kFigure / 2.0, kFigure / 2.0 - 4, kCream);
        // A radius of half the side makes this a circle: a 72-pixel box with radius 36, the same
        // outline as the disc just painted.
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
        // An empty slot gets no arrow and no bars, in keeping with OnEvent, which doesn't open it.
        return;
    }
    Panel(canvas, box, 12, hover ? kPaper.Mix(kSun, 0.08) : kPaper, hover ? kTeal.Darker(0.2) : kInk);
    DrawFigure(canvas, card, x + 14, figureY, kFigure);

    // The arrow at the right edge: the card opens the player's history.
    const double ax = box.x + box.w - 14, ay = box.y + box.h / 2;
    const Rgb arrow = hover ? kTeal.Darker(0.2) : kSlate;
    StrokeLine(canvas, ax - 7, ay - 7, ax, ay, 2.5, arrow);
    StrokeLine(canvas, ax - 7, ay + 7, ax, ay, 2.5, arrow);

    // The five bests on the right, as the game's category colours.
    const int right = static_cast<int>(box.x + box.w) - 14 - kChevron;
    // A quarter of the card, within limits: 400 wide gives 100, while 768 would give 192 and is
    // held at 150.
    const int trackW = std::clamp(static_cast<int>(box.w) / 4, 60, 150);
    const int valueW = 30, labelW = 62;
    const int trackX = right - valueW - trackW;
    const int barsX = trackX - labelW;
    // Rows shrink with a low card: at the least height of 60 they get (60 - 16) / 5 = 8 pixels
    // instead of 17.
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
            // A bar shorter than its height of 10 would lose its round ends, so a best of 3 on a
            // track of 150 is drawn 10 long, not 4.5. A best of 0 gets no bar, which keeps it
            // apart from a small one.
            const double length = std::max(10.0, trackW * card.Bests[c] / 100.0);
            FillRoundRect(canvas, {track.x, track.y, length, track.h}, 5, colour.Lighter(0.2),
                          colour.Darker(0.08));
        }
        // Drawn after the bar, so that the outline runs over its edge too.
        StrokeRoundRect(canvas, track, 5, 1, kInk.Lighter(0.55));
        text_.Use(canvas, kDigitSlot, 12);
        text_.RightAligned(canvas, std::to_string(card.Bests[c]), right, rowY + (rowH - 12) / 2, kInk);
    }

    // Ends 8 pixels before the category names; the four texts below are cut to this width so they
    // can't run into them.
    const int textW = barsX - textX - 8;
    text_.Use(canvas, kBoldSlot, 20);
    text_.At(canvas, text_.Fit(canvas, card.Name, textW), textX, figureY + 2, kInk);
    text_.Use(canvas, kTextSlot, 13);
    // Rows 0 to 4 of the figures share their numbers with the categories; row 5 belongs to none
    // and is written in slate.
    const Rgb typeColour = card.FigureRow < 5 ? CategoryColour(card.FigureRow).Darker(0.25) : kSlate;
    text_.At(canvas, text_.Fit(canvas, card.Type, textW), textX, figureY + 28, typeColour);
    text_.Use(canvas, kTextSlot, 14);
    text_.At(canvas, text_.Fit(canvas, card.Series, textW), textX, figureY + 48, kInk);
    text_.At(canvas, text_.Fit(canvas, card.Age, textW), textX, figureY + 66, card.AgeKnown ? kInk : kSlate);
}

void ScoreBookScreen::DrawHistory(CGDISurface& canvas, const ScoreCard& card, const HistoryPage& page) {
    using namespace palette;
    constexpr int kSmallFigure = 46;
    const int top = kHeaderHeight + 2;
    DrawFigure(canvas, card, kMargin, top, kSmallFigure);
    const int textX = kMargin + kSmallFigure + 10, textW = width_ - textX - kMargin;
    text_.Use(canvas, kBoldSlot, 20);
    text_.At(canvas, text_.Fit(canvas, page.Name, textW), textX, top + 2, kInk);
    text_.Use(canvas, kTextSlot, 13);
    text_.At(canvas, text_.Fit(canvas, card.Series + "    " + card.Age, textW), textX, top + 28, kSlate);

    const double bodyTop = top + kSmallFigure + 8;
    // The gap between the two panels is taken off first, so the table ends exactly kMargin above
    // the window's bottom.
    const double bodyH = height_ - bodyTop - kMargin - kGap;
    // The table gets whatever the floor leaves: a body of 410 gives the chart 192 and the table
    // 218.
    const double chartH = std::floor(bodyH * 0.47);
    const double w = width_ - 2 * kMargin;
    DrawChart(canvas, page, {kMargin, bodyTop, w, chartH});
    DrawTimes(canvas, page, {kMargin, bodyTop + chartH + kGap, w, bodyH - chartH});
}

void ScoreBookScreen::DrawChart(CGDISurface& canvas, const HistoryPage& page, Box box) {
    using namespace palette;
    Panel(canvas, box, 12, kPaper);
    const int n = static_cast<int>(page.Series.size());
    text_.Use(canvas, kBoldSlot, 14);
    // With nothing played the title still speaks of one series rather than of 0.
    const std::string title = FillPattern(setting_.Say(Word::SeriesChart), std::to_string(std::max(n, 1)));
    text_.At(canvas, title, static_cast<int>(box.x) + 14, static_cast<int>(box.y) + 9, kInk);

    // The legend on the title's line, to the right.
    const Word categories[5] = {Word::Cat0, Word::Cat1, Word::Cat2, Word::Cat3, Word::Cat4};
    text_.Use(canvas, kTextSlot, 12);
    int legendX = static_cast<int>(box.x + box.w) - 14;
    // Runs backwards because the legend grows leftwards from the right edge; read from the left,
    // the categories still come in order. Each takes its name's width, 20 for the line sample and
    // 10 of space.
    for (int c = 4; c >= 0; --c) {
        const std::string_view name = setting_.Say(categories[c]);
        legendX -= text_.Width(canvas, name);
        text_.At(canvas, name, legendX, static_cast<int>(box.y) + 11, kSlate);
        legendX -= 20;
        StrokeLine(canvas, legendX + 2, box.y + 18, legendX + 14, box.y + 18, 3, CategoryColour(c));
        legendX -= 10;
    }

    // The left inset leaves room for the scale's numbers and the one at the bottom, below, for the
    // series' numbers.
    const double left = box.x + 42, right = box.x + box.w - 20;
    const double plotTop = box.y + 38, plotBottom = box.y + box.h - 26;
    text_.Use(canvas, kDigitSlot, 11);
    for (int v = 0; v <= 100; v += 25) {
        const double y = plotBottom - (plotBottom - plotTop) * v / 100.0;
        StrokeLine(canvas, left, y, right, y, 1, v == 0 ? kSlate.Lighter(0.4) : kCream.Darker(0.08));
        text_.RightAligned(canvas, std::to_string(v), static_cast<int>(left) - 8, static_cast<int>(y) - 7,
                           kSlate);
    }
    // The grid stays visible behind the message, and the code further down can rely on at least
    // one series.
    if (n == 0) {
        text_.Use(canvas, kTextSlot, 14);
        const Box plot{left, plotTop, right - left, plotBottom - plotTop};
        text_.Centred(canvas, text_.Fit(canvas, setting_.Say(Word::NoSeries), static_cast<int>(plot.w) - 20),
                      plot, kSlate);
        return;
    }
    // A single series stands in the middle; the general formula would divide by n - 1 = 0.
    auto px = [&](int i) { return n == 1 ? (left + right) / 2 : left + (right - left) * i / (n - 1); };
    auto py = [&](int v) { return plotBottom - (plotBottom - plotTop) * std::clamp(v, 0, 100) / 100.0; };
    // The series' numbers under the ends (and the middle) of the lines.
    text_.Use(canvas, kDigitSlot, 11);
    // The chart may hold just the latest series. With 42 played and 30 shown the first number is
    // 13, and the labels read #13, #28 and #42.
    const int firstNumber = page.SeriesPlayed - n + 1;
    for (int i : {0, n / 2, n - 1}) {
        if (n < 3 && i == n / 2 && i != 0 && i != n - 1) continue;
        const std::string label = "#" + std::to_string(firstNumber + i);
        const int lw = text_.Width(canvas, label);
        text_.At(canvas, label, static_cast<int>(px(i)) - lw / 2, static_cast<int>(plotBottom) + 6, kSlate);
    }
    // Where two categories have the same value, the later one covers the earlier.
    for (int c = 0; c < 5; ++c) {
        const Rgb colour = CategoryColour(c).Darker(0.06);
        for (int i = 1; i < n; ++i)
            StrokeLine(canvas, px(i - 1), py(page.Series[i - 1][c]), px(i), py(page.Series[i][c]), 2.4,
                       colour);
        // The points follow the lines so that they lie on top, and they alone show a single
        // series, which has no line. The newest point is larger.
        for (int i = 0; i < n; ++i)
            FillDisc(canvas, px(i), py(page.Series[i][c]), i == n - 1 ? 4.2 : 2.6, colour);
    }
}

void ScoreBookScreen::DrawTimes(CGDISurface& canvas, const HistoryPage& page, Box box) {
    using namespace palette;
    Panel(canvas, box, 12, kPaper);
    text_.Use(canvas, kBoldSlot, 14);
    text_.At(canvas, setting_.Say(Word::AnswerTimes), static_cast<int>(box.x) + 14,
             static_cast<int>(box.y) + 9, kInk);
    const double rowsTop = box.y + 34;
    // 40 pixels go to the title and the bottom edge: a box 218 high leaves 178 / 11, floored to
    // rows of 16.
    const double rowH = std::floor((box.h - 40) / kTimeRows);
    // Two insets of 14 and 20 between the columns: a box 768 wide gives columns of 360.
    const double columnW = (box.w - 28 - 20) / 2;
    const int valueW = 62;
    for (int column = 0; column < 2; ++column) {
        const double cx = box.x + 14 + column * (columnW + 20);
        const int medianRight = static_cast<int>(cx + columnW) - 6;
        const int bestRight = medianRight - valueW;
        // Selected again for each column, since the rows of the one before leave another font on
        // the surface.
        text_.Use(canvas, kTextSlot, 12);
        text_.RightAligned(canvas, setting_.Say(Word::Best), bestRight, static_cast<int>(rowsTop) - 17,
                           kSlate);
        text_.RightAligned(canvas, setting_.Say(Word::Median), medianRight, static_cast<int>(rowsTop) - 17,
                           kSlate);
        for (int row = 0; row < kTimeRows; ++row) {
            // Entries run down the first column and then the second: column 1, row 0 is entry 11,
            // and its last row is entry 21, the age test.
            const size_t index = static_cast<size_t>(column * kTimeRows + row);
            if (index >= page.Games.size()) break;
            const GameTimes& g = page.Games[index];
            const double y = rowsTop + row * rowH;
            if (row % 2 == 0) FillRoundRect(canvas, {cx, y, columnW, rowH}, rowH / 2, kCream, 140);
            const double textY = y + (rowH - 13) / 2;
            // The age test has category -1 and gets rose, which none of the five categories uses.
            FillDisc(canvas, cx + 9, y + rowH / 2, 4, g.Category >= 0 ? CategoryColour(g.Category) : kRose);
            text_.Use(canvas, kTextSlot, 12);
            // The name ends before the best time, which has valueW pixels of its own just as the
            // median does.
            const int nameX = static_cast<int>(cx) + 20, nameW = bestRight - valueW - nameX - 4;
            text_.At(canvas, text_.Fit(canvas, g.Name, nameW), nameX, static_cast<int>(textY),
                     g.Answers > 0 ? kInk : kSlate);
            // Without right answers the times are -1, which AnswerDuration would show as zero
            // seconds; dashes take their place.
            if (g.Answers == 0) {
                text_.RightAligned(canvas, "\xE2\x80\x93", bestRight, static_cast<int>(textY), kSlate);
                text_.RightAligned(canvas, "\xE2\x80\x93", medianRight, static_cast<int>(textY), kSlate);
                continue;
            }
            text_.Use(canvas, kBoldSlot, 12);
            text_.RightAligned(canvas, AnswerDuration(setting_, g.BestMs), bestRight, static_cast<int>(textY),
                               CategoryColour(g.Category).Darker(0.35));
            text_.Use(canvas, kTextSlot, 12);
            text_.RightAligned(canvas, AnswerDuration(setting_, g.MedianMs), medianRight,
                               static_cast<int>(textY), kInk);
        }
    }
}

}  // namespace tessaly::companion
