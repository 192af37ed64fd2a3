/*
 * Shows a Stopwatch and lets the pointer and keys drive it. OnEvent turns clicks and keys into
 * calls on the watch, Update reports when the hundredths have moved on, and Draw reads the watch
 * afresh and paints digits, minute track, buttons and laps. Layout has to run before Draw and
 * OnEvent, because both use the boxes it sets. The digits are flat colour blended through masks
 * taken from the pictures, with the font standing in when a picture is not usable.
 */
#include "companions/TimerScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/Window.h"

namespace tessaly::companion {

namespace {

constexpr int kBigCell = 50;  // grade.bmp frames
constexpr int kBigAdvance = 42, kColonAdvance = 22;
constexpr int kSmallW = 20, kSmallH = 28;  // time.bmp frames
constexpr int kKeySpace = 32, kKeyL = 'L', kKeyR = 'R';

// The width DrawDigits will cover, used to centre the digits; the advances and the gap of 6 must
// match the steps of x there. "12:34" takes 4 * 42 + 22 + 6 + 40 = 236.
int FaceWidth(const StopwatchFace& face) {
    int w = 0;
    for (char c : face.Big)
        w += c == ':' ? kColonAdvance : kBigAdvance;
    return w + 6 + 2 * kSmallW;
}

}  // namespace

TimerScreen::TimerScreen(Setting& setting, Clock& clock)
    : setting_(setting), text_(setting.Fonts), watch_(clock) {
    backdrop_.Load(setting_);
    if (bigMask_.Read(setting_.PicturePath + "grade.bmp"))
        bigInk_.Create(bigMask_.Width(), bigMask_.Height());
    // The small digits' mask band (under their picture band) takes the big digits' colour.
    CGDISurface picture;
    if (LoadImageBands(setting_.PicturePath + "time.bmp", &picture, &smallMask_, nullptr, nullptr, 2)) {
        smallInk_.Create(smallMask_.Width(), smallMask_.Height());
    } else {
        // A failed load must leave the mask empty, because that is what DrawDigits tests before it
        // picks the font.
        smallMask_.Release();
    }
    startStop_.Fill = palette::kTeal;
    lap_.Fill = palette::kSun.Lighter(0.35);
    reset_.Fill = palette::kPaper;
    Relabel();
}

// Derives captions, fill and enabled states from the watch alone, so no button state has to be
// kept in step by hand. A stopped watch offers Resume once at least one millisecond has been
// measured, otherwise Start.
void TimerScreen::Relabel() {
    const bool running = watch_.Running();
    const int64_t elapsed = watch_.ElapsedMs();
    startStop_.Label = setting_.Say(running ? Word::Stop : elapsed > 0 ? Word::Resume : Word::Start);
    startStop_.Fill = running ? palette::kCoral : palette::kTeal;
    lap_.Label = setting_.Say(Word::Lap);
    lap_.Enabled = running && watch_.Laps().size() < Stopwatch::kMaxLaps;
    reset_.Label = setting_.Say(Word::Reset);
    reset_.Enabled = running || elapsed > 0;
}

void TimerScreen::Layout(int width, int height) {
    width_ = width;
    height_ = height;
    const double w = width - 32.0;
    display_ = {16, kHeaderHeight + 8.0, w, 118};
    const double buttonsY = display_.y + display_.h + 16;
    const double mainW = 140, sideW = 100, gap = 12;
    // Centres the row of three buttons: they take 140 + 2 * 100 + 2 * 12 = 364, so a width of 460
    // leaves 48 on either side.
    const double left = (width - (mainW + 2 * sideW + 2 * gap)) / 2;
    startStop_.Area = {left, buttonsY, mainW, 42};
    lap_.Area = {left + mainW + gap, buttonsY, sideW, 42};
    reset_.Area = {left + mainW + sideW + 2 * gap, buttonsY, sideW, 42};
    const double lapsY = buttonsY + 42 + 16;
    // The 36 kept free at the bottom hold the line of key hints that Draw puts below the box. In a
    // low window the height stops at zero instead of going negative, and DrawLaps then paints
    // nothing.
    lapsBox_ = {16, lapsY, w, std::max(0.0, height - lapsY - 36)};
}

bool TimerScreen::OnEvent(const WindowEvent& e) {
    bool changed = false;
    bool act = false;
    // All three buttons get the event, whatever the others answered, so that moving from one to
    // the next also clears the hover of the one left behind.
    if (startStop_.Handle(e, changed)) {
        watch_.StartStop();
        act = true;
    }
    // Lap stands before the || so that it is called even when act is already true. A refused lap
    // returns false and asks for no redraw by itself.
    if (lap_.Handle(e, changed)) act = watch_.Lap() || act;
    if (reset_.Handle(e, changed)) {
        watch_.Reset();
        act = true;
    }
    // The display acts on the press, the buttons on the release. DoubleClick counts too, or the
    // second of two quick presses would be lost.
    if ((e.type == WindowEvent::Type::MouseDown || e.type == WindowEvent::Type::DoubleClick) &&
        e.button == 1 && display_.Contains(e.x, e.y)) {
        watch_.StartStop();
        act = true;
    }
    if (e.type == WindowEvent::Type::Key) {
        if (e.key == kKeySpace) {
            watch_.StartStop();
            act = true;
        } else if (e.key == kKeyR) {
            watch_.Reset();
            act = true;
        } else if (e.key == kKeyL) {
            act = watch_.Lap() || act;
        }
    }
    if (act) Relabel();
    return changed || act;
}

// True when the hundredths differ from those of the previous call, so a stopped watch asks for no
// further redraws. The initial -1 matches no elapsed time, which makes the first call true.
bool TimerScreen::Update() {
    const int64_t hundredths = watch_.ElapsedMs() / 10;
    if (hundredths == shownHundredths_) return false;
    shownHundredths_ = hundredths;
    return true;
}

void TimerScreen::DrawDigits(CGDISurface& canvas, const StopwatchFace& face, Rgb colour) {
    const int total = FaceWidth(face);
    int x = static_cast<int>(display_.x + (display_.w - total) / 2);
    const int y = static_cast<int>(display_.y + 24);
    // The ten digit frames lie one below the other, so a picture lower than 500 cannot supply the
    // 9 and is not used at all.
    const bool pictures = !bigMask_.empty() && bigMask_.Height() >= 10 * kBigCell && !bigInk_.empty();
    if (!pictures) {
        // Without the game's digits the edition's bold font stands in.
        text_.Use(canvas, kDigitSlot, 56);
        text_.Centred(canvas, face.Big + "." + face.Small,
                      {display_.x, static_cast<double>(y), display_.w, 56}, colour);
        return;
    }
    for (char c : face.Big) {
        if (c == ':') {
            for (double dy : {16.0, 34.0}) {
                FillDisc(canvas, x + kColonAdvance / 2.0 + 1, y + dy + 2, 4.5, palette::kNight, 50);
                FillDisc(canvas, x + kColonAdvance / 2.0, y + dy, 4.5, colour);
            }
            x += kColonAdvance;
            continue;
        }
        const int d = c - '0';
        // Frames are 50 wide but advance by 42, so each starts 4 to the left of its slot and
        // neighbours overlap.
        const int left = x - (kBigCell - kBigAdvance) / 2;
        // The shadow comes first, 2 right and 3 down at strength 7 against 32, then the digit over
        // it. Both passes share one ink surface, which is why it is refilled before each.
        bigInk_.FillColor(palette::kNight.R, palette::kNight.G, palette::kNight.B);
        canvas.EffectBltClipAlpha(bigInk_, left + 2, y + 3 - d * kBigCell, d * kBigCell, 0,
                                  (d + 1) * kBigCell, kBigCell, bigMask_, 7);
        bigInk_.FillColor(colour.R, colour.G, colour.B);
        // The whole strip is placed d frames higher and clipped to frame d, which brings that
        // frame to y: for a 3 the strip starts at y - 150 and rows 150 to 200 are drawn.
        canvas.EffectBltClipAlpha(bigInk_, left, y - d * kBigCell, d * kBigCell, 0, (d + 1) * kBigCell,
                                  kBigCell, bigMask_, 32);
        x += kBigAdvance;
    }
    x += 6;
    // The hundredths in the game's small time digits, sitting on the big digits' base line.
    const int smallY = y + kBigCell - 4 - 23;
    for (char c : face.Small) {
        const int d = c - '0';
        // The small digits choose their fallback separately, so font hundredths can follow picture
        // digits.
        if (!smallMask_.empty() && smallMask_.Height() >= 11 * kSmallH) {
            smallInk_.FillColor(colour.R, colour.G, colour.B);
            canvas.EffectBltClipAlpha(smallInk_, x, smallY - d * kSmallH, d * kSmallH, 0, (d + 1) * kSmallH,
                                      kSmallW, smallMask_, 32);
        } else {
            text_.Use(canvas, kDigitSlot, 24);
            text_.At(canvas, std::string(1, c), x + 3, smallY, colour);
        }
        x += kSmallW;
    }
}

void TimerScreen::DrawLaps(CGDISurface& canvas) {
    using namespace palette;
    if (lapsBox_.h < 30) return;
    FillRoundRect(canvas, lapsBox_, 10, kPaper, 190);
    StrokeRoundRect(canvas, lapsBox_, 10, 1.5, kSlate.Lighter(0.4));
    const auto& laps = watch_.Laps();
    const int rowH = 21;
    // At least one row even where none fits fully: a box 150 high gives 138 / 21 = 6 rows, one 30
    // high gives 0, raised to 1.
    const int rows = std::max(1, static_cast<int>(lapsBox_.h - 12) / rowH);
    const int x = static_cast<int>(lapsBox_.x) + 18, right = static_cast<int>(lapsBox_.x + lapsBox_.w) - 18;
    if (laps.empty()) {
        text_.Use(canvas, kTextSlot, 14);
        text_.Centred(canvas, setting_.Say(Word::TimerKeys), lapsBox_, kSlate);
        return;
    }
    // The newest lap on top; the quickest of all in the teal of a good result.
    const int64_t best = *std::min_element(laps.begin(), laps.end());
    const int shown = std::min<int>(rows, static_cast<int>(laps.size()));
    const int top = static_cast<int>(lapsBox_.y + (lapsBox_.h - shown * rowH) / 2);
    for (int i = 0; i < shown; ++i) {
        // Counts back from the end: with 5 laps the first row has n = 4 and is labelled 5.
        const size_t n = laps.size() - 1 - i;
        const int y = top + i * rowH;
        if (i > 0) FillRect(canvas, x, y, right - x, 1, kCream.Darker(0.08));
        // A single lap has nothing to beat and stays plain; laps that tie for the best are all
        // highlighted.
        const bool quickest = laps.size() > 1 && laps[n] == best;
        const Rgb colour = quickest ? kTeal.Darker(0.15) : kInk;
        std::string label(setting_.Say(Word::LapN));
        // The text for LapN must contain "@@" in each language, because replace throws
        // std::out_of_range when find comes back empty-handed.
        label.replace(label.find("@@"), 2, std::to_string(n + 1));
        text_.Use(canvas, kTextSlot, 14);
        text_.At(canvas, label, x, y + 3, colour);
        text_.Use(canvas, kDigitSlot, 14);
        text_.RightAligned(canvas, TimeText(laps[n]), right, y + 3, colour);
    }
}

void TimerScreen::Draw(CGDISurface& canvas) {
    using namespace palette;
    backdrop_.Draw(canvas);
    DrawHeader(canvas, text_, setting_, Title());
    // Watch() lets callers change the stopwatch without passing through OnEvent, so the buttons
    // are brought up to date before each painting.
    Relabel();
    const int64_t elapsed = watch_.ElapsedMs();
    Panel(canvas, display_, 14, kPaper);
    const Rgb colour = watch_.Running() ? kTeal.Darker(0.12) : elapsed > 0 ? kInk : kSlate.Lighter(0.1);
    DrawDigits(canvas, FaceOf(elapsed), colour);
    // The seconds of the running minute as a thin track under the digits.
    const Box track{display_.x + 40, display_.y + display_.h - 22, display_.w - 80, 6};
    FillRoundRect(canvas, track, 3, kCream.Darker(0.05));
    // Starts over each minute: 90000 ms leaves 30000, half the track.
    const double share = (elapsed % 60000) / 60000.0;
    // Nothing at exactly zero; otherwise at least 6 wide, so that both rounded ends of radius 3
    // fit.
    if (share > 0)
        FillRoundRect(canvas, {track.x, track.y, std::max(6.0, track.w * share), track.h}, 3, kTeal);
    // Marks at 15, 30 and 45 seconds.
    for (int s = 1; s < 4; ++s)
        FillRect(canvas, static_cast<int>(track.x + track.w * s / 4), static_cast<int>(track.y) - 3, 1, 3,
                 kSlate.Lighter(0.4));

    startStop_.Draw(canvas, text_, kBoldSlot);
    lap_.Draw(canvas, text_, kBoldSlot);
    reset_.Draw(canvas, text_, kBoldSlot);
    DrawLaps(canvas);
    // With no laps the hint stands inside the box, drawn by DrawLaps; once rows fill it, the hint
    // moves below.
    if (!watch_.Laps().empty()) {
        text_.Use(canvas, kTextSlot, 12);
        text_.Centred(canvas, setting_.Say(Word::TimerKeys),
                      {0, lapsBox_.y + lapsBox_.h + 6, static_cast<double>(width_), 22}, kInk.Lighter(0.2));
    }
}

}  // namespace tessaly::companion
