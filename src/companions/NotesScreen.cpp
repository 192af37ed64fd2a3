/*
 * Shows an editable page of notes and keeps it in a file. Window events change the pad, Rewrap
 * turns its text into rows of byte ranges, and KeepCaretInView scrolls to the caret; drawing,
 * clicks and arrow keys work from those rows. A change to the text or the width must therefore be
 * followed by Rewrap before the rows are used again. Saving compares the pad's revision with the
 * last one written, and happens at intervals in Update, when the window is deactivated and at
 * close.
 */
#include "companions/NotesScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Font.h"
#include "platform/Window.h"

namespace tessaly::companion {

namespace {

constexpr int kTextHeight = 17, kLineHeight = 26;
constexpr int kMarginLine = 40;  // the page's red margin, from its left edge
constexpr uint32_t kBlinkMs = 530;
constexpr int kWidthScale = 8;  // wrapping measures in eighths of a pixel
constexpr int kKeyBackspace = 8, kKeyEnter = 13, kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38,
              kKeyRight = 39, kKeyDown = 40, kKeyDelete = 46;

}  // namespace

// The revision is taken after SetText, so freshly loaded notes count as saved and merely opening
// the window writes nothing.
NotesScreen::NotesScreen(Setting& setting, Clock& clock)
    : setting_(setting), clock_(clock), text_(setting.Fonts) {
    backdrop_.Load(setting_);
    font_ = setting_.Fonts.Get(setting_.Fonts.Slots[kTextSlot], kTextHeight);
    pad_.SetText(LoadNotes(FilePath()));
    savedRevision_ = pad_.Revision();
    lastSaveMs_ = blinkFrom_ = clock_.TickMs();
}

std::string NotesScreen::FilePath() const {
    return setting_.DataPath("savedata/notes.txt");
}

// Returns eighths of a pixel by measuring eight copies in a row: a character 8.4 pixels wide gives
// about 67, where one copy rounded to 8 would give 64. Widths stay cached, which is right as long
// as font_ does not change. Without a font a character counts as 17 / 2 = 8 whole pixels, or 64.
int NotesScreen::CharWidth(std::string_view ch) {
    if (!font_) return kTextHeight / 2 * kWidthScale;
    auto it = widths_.find(std::string(ch));
    if (it == widths_.end()) {
        // Advances are fractional: a whole-pixel width per character would add up short over a row.
        std::string run;
        for (int i = 0; i < kWidthScale; ++i)
            run += ch;
        it = widths_.emplace(std::string(ch), font_->MeasureLine(run)).first;
    }
    return it->second;
}

// In a 520 x 420 window the page is 488 x 338 at (16, 66), the text starts at (68, 78) and is 418
// wide, and (338 - 20) / 26 gives 12 rows. The lower bounds keep width and row count positive in a
// tiny window.
void NotesScreen::Layout(int width, int height) {
    width_ = width;
    height_ = height;
    page_ = {16, kHeaderHeight + 8.0, std::max(80.0, width - 32.0),
             std::max(60.0, height - kHeaderHeight - 24.0)};
    textLeft_ = static_cast<int>(page_.x) + kMarginLine + 12;
    textTop_ = static_cast<int>(page_.y) + 12;
    textWidth_ = std::max(20, static_cast<int>(page_.x + page_.w) - 18 - textLeft_);
    visibleRows_ = std::max(1, static_cast<int>(page_.h - 20) / kLineHeight);
    Rewrap();
}

void NotesScreen::Rewrap() {
    rows_ = WrapText(pad_.Text(), textWidth_ * kWidthScale,
                     [this](std::string_view ch) { return CharWidth(ch); });
    KeepCaretInView();
}

// Scrolls by the least that shows the caret: with 12 rows visible from row 0, a caret on row 12
// makes row 1 the first. The last step pulls the view back after deletions, so no gap opens below
// the text while rows are hidden above.
void NotesScreen::KeepCaretInView() {
    const size_t row = RowOfCaret(rows_, pad_.Caret());
    if (row < firstRow_) firstRow_ = row;
    if (row >= firstRow_ + visibleRows_) firstRow_ = row + 1 - visibleRows_;
    firstRow_ = std::min(firstRow_,
                         rows_.size() > static_cast<size_t>(visibleRows_) ? rows_.size() - visibleRows_ : 0);
}

size_t NotesScreen::RowEnd(size_t row) const {
    const Row& r = rows_[row];
    // At a soft break the end is the next row's start, which shows the caret there: stop before the
    // row's last character (its hanging space) instead.
    const bool soft = row + 1 < rows_.size() && rows_[row + 1].Begin == r.End && r.End > r.Begin;
    if (!soft) return r.End;
    // Steps from the last byte back to the first byte of its character, past UTF-8 continuation
    // bytes (top bits 10): two steps for a three-byte Chinese character.
    size_t end = r.End - 1;
    while (end > r.Begin && (static_cast<unsigned char>(pad_.Text()[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

// Finds the character boundary nearest to x by measuring ever longer pieces from the row's start,
// the same way CaretX does. With boundaries at 0, 10 and 20, x = 16 gives 20, while x = 15 stays
// at 10, because a later boundary must be strictly nearer. Without a font the result is the row's
// start.
size_t NotesScreen::PositionAtX(size_t row, int x) const {
    const Row& r = rows_[row];
    const std::string& text = pad_.Text();
    const size_t end = RowEnd(row);
    size_t best = r.Begin;
    int bestDistance = std::abs(x);
    for (size_t i = r.Begin; i < end;) {
        size_t next = i + 1;
        while (next < end && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        const int at = font_ ? font_->MeasureLine(std::string_view(text).substr(r.Begin, next - r.Begin)) : 0;
        if (std::abs(at - x) < bestDistance) best = next, bestDistance = std::abs(at - x);
        if (at > x) break;
        i = next;
    }
    return best;
}

// Needs at least one row. Spaces hanging at a soft break can measure wider than the row, so the
// result is held at the text width.
int NotesScreen::CaretX() const {
    const Row& r = rows_[RowOfCaret(rows_, pad_.Caret())];
    const size_t length = std::min(pad_.Caret(), r.End) - r.Begin;
    const int x = font_ ? font_->MeasureLine(std::string_view(pad_.Text()).substr(r.Begin, length)) : 0;
    return std::min(x, textWidth_);
}

Box NotesScreen::TextInputArea() const {
    if (rows_.empty()) return {};
    const size_t row = RowOfCaret(rows_, pad_.Caret());
    const int y = textTop_ + static_cast<int>(row - std::min(row, firstRow_)) * kLineHeight;
    return {static_cast<double>(textLeft_ + CaretX()), static_cast<double>(y), 2, kLineHeight};
}

bool NotesScreen::OnEvent(const WindowEvent& e) {
    if (rows_.empty()) Rewrap();  // events before the first layout
    bool edited = false, moved = false;
    const size_t row = RowOfCaret(rows_, pad_.Caret());
    switch (e.type) {
        case WindowEvent::Type::Text:
            edited = pad_.Type(e.text);
            break;
        case WindowEvent::Type::Key:
            switch (e.key) {
                case kKeyEnter:
                    edited = pad_.NewLine();
                    break;
                case kKeyBackspace:
                    edited = pad_.Backspace();
                    break;
                case kKeyDelete:
                    edited = pad_.Delete();
                    break;
                case kKeyLeft:
                    pad_.Left();
                    moved = true;
                    break;
                case kKeyRight:
                    pad_.Right();
                    moved = true;
                    break;
                case kKeyHome:
                    pad_.MoveTo(rows_[row].Begin);
                    moved = true;
                    break;
                case kKeyEnd:
                    pad_.MoveTo(RowEnd(row));
                    moved = true;
                    break;
                case kKeyUp:
                case kKeyDown: {
                    // Keeps the column where a run of Up and Down began: from x = 200 through a
                    // row 50 wide, the caret returns to about 200 on the next long row. This case
                    // returns early to skip the reset to -1 below.
                    if (goalX_ < 0) goalX_ = CaretX();
                    const bool up = e.key == kKeyUp;
                    if (up && row > 0) pad_.MoveTo(PositionAtX(row - 1, goalX_));
                    if (!up && row + 1 < rows_.size()) pad_.MoveTo(PositionAtX(row + 1, goalX_));
                    KeepCaretInView();
                    blinkFrom_ = clock_.TickMs();
                    return true;
                }
                default:
                    return false;
            }
            break;
        case WindowEvent::Type::MouseDown:
        case WindowEvent::Type::DoubleClick:
            if (e.button != 1 || !page_.Contains(e.x, e.y)) return false;
            {
                // Clicks above the first line count as the top visible row, clicks below the text
                // as the last row. With textTop_ at 78, y = 140 gives 62 / 26 = 2, the third row
                // shown.
                const int offset = std::max(0, static_cast<int>(e.y) - textTop_) / kLineHeight;
                const size_t target = std::min(rows_.size() - 1, firstRow_ + static_cast<size_t>(offset));
                pad_.MoveTo(PositionAtX(target, static_cast<int>(e.x) - textLeft_));
                moved = true;
            }
            break;
        case WindowEvent::Type::Deactivated:
            // Leaving the window is a good moment to keep what was written.
            if (pad_.Revision() != savedRevision_) Save(false);
            return true;
        default:
            return false;
    }
    goalX_ = -1;
    if (edited) Rewrap();
    if (edited || moved) {
        KeepCaretInView();
        blinkFrom_ = clock_.TickMs();
    }
    return edited || moved || e.type == WindowEvent::Type::Key;
}

// A failed save leaves savedRevision_ alone, so the text still counts as edited and Update tries
// again. The time moves on either way, which spaces the retries by kSaveEveryMs.
void NotesScreen::Save(bool sync) {
    saveFailed_ = !SaveNotes(FilePath(), pad_.Text(), sync);
    if (!saveFailed_) savedRevision_ = pad_.Revision();
    lastSaveMs_ = clock_.TickMs();
}

bool NotesScreen::Update() {
    const uint32_t now = clock_.TickMs();
    bool redraw = false;
    if (pad_.Revision() != savedRevision_ && now - lastSaveMs_ >= kSaveEveryMs) {
        Save(false);
        redraw = true;
    }
    // Even periods show the caret: 600 ms after blinkFrom_ the quotient is 1 and hides it, at 1100
    // ms it is 2 and shows it again.
    const bool shown = (now - blinkFrom_) / kBlinkMs % 2 == 0;
    if (shown != caretShown_) {
        caretShown_ = shown;
        redraw = true;
    }
    return redraw;
}

void NotesScreen::OnClose() {
    // The last chance to write, so this save asks for the flush to disk that the others leave out.
    if (pad_.Revision() != savedRevision_) Save(true);
}

void NotesScreen::Draw(CGDISurface& canvas) {
    using namespace palette;
    backdrop_.Draw(canvas);
    DrawHeader(canvas, text_, setting_, Title());

    // The header's right side: how much of the page is used, and whether it is kept.
    const int right = width_ - 18;
    text_.Use(canvas, kDigitSlot, 13);
    const std::string count = std::to_string(pad_.Length()) + " / " + std::to_string(pad_.MaxChars());
    text_.RightAligned(canvas, count, right, 14, pad_.Full() ? kCoral.Darker(0.15) : kInk);
    const bool dirty = pad_.Revision() != savedRevision_;
    // Failure outranks a full page, and a full page outranks unsaved changes. The disc's colour
    // leaves the full state out, so on a full page it still tells whether the text is kept.
    const Word status = saveFailed_   ? Word::SaveFailed
                        : pad_.Full() ? Word::Full
                        : dirty       ? Word::Unsaved
                                      : Word::Saved;
    text_.Use(canvas, kTextSlot, 12);
    const Rgb statusColour = saveFailed_ || pad_.Full() ? kCoral.Darker(0.15) : kSlate;
    const int statusW = text_.Width(canvas, setting_.Say(status));
    text_.At(canvas, setting_.Say(status), right - statusW, 33, statusColour);
    FillDisc(canvas, right - statusW - 9, 40, 3.5, saveFailed_ ? kCoral : dirty ? kSun.Darker(0.1) : kLeaf);

    Panel(canvas, page_, 12, kPaper);
    const int pageLeft = static_cast<int>(page_.x), pageRight = static_cast<int>(page_.x + page_.w);
    for (int r = 0; r < visibleRows_; ++r) {
        const int y = textTop_ + (r + 1) * kLineHeight - 2;
        FillRect(canvas, pageLeft + 8, y, pageRight - pageLeft - 16, 1, kSky.Lighter(0.7));
    }
    FillRect(canvas, pageLeft + kMarginLine, static_cast<int>(page_.y) + 3, 2, static_cast<int>(page_.h) - 6,
             kCoral.Lighter(0.5));

    // The rows must be drawn with the font that CharWidth and CaretX measure with, or the caret
    // would drift away from the letters.
    canvas.SelectedFont = font_;
    // This is 26 - 17 - 5 = 4: with textTop_ at 78 the first row's letters start at 82 and end by
    // 99, above the rule at 102.
    const int sink = kLineHeight - kTextHeight - 5;  // the letters sit just on the rule
    if (pad_.Text().empty()) {
        text_.Use(canvas, kTextSlot, 15);
        text_.At(canvas, text_.Fit(canvas, setting_.Say(Word::NotesHint), textWidth_), textLeft_ + 4,
                 textTop_ + kLineHeight - 15 - 5, kSlate.Lighter(0.25));
        canvas.SelectedFont = font_;
    }
    const std::string_view all = pad_.Text();
    for (int r = 0; r < visibleRows_ && firstRow_ + r < rows_.size(); ++r) {
        const Row& row = rows_[firstRow_ + r];
        if (row.End > row.Begin) {
            DrawTextAt(canvas, all.substr(row.Begin, row.End - row.Begin), textLeft_,
                       textTop_ + r * kLineHeight + sink, kInk.TextColour());
        }
    }
    if (caretShown_ && !rows_.empty()) {
        const size_t row = RowOfCaret(rows_, pad_.Caret());
        if (row >= firstRow_ && row < firstRow_ + visibleRows_) {
            const int y = textTop_ + static_cast<int>(row - firstRow_) * kLineHeight + sink;
            FillRect(canvas, textLeft_ + CaretX(), y, 2, kTextHeight + 1, kTeal.Darker(0.2));
        }
    }
    // More rows than the page shows: a small mark at the page's edge tells where the view is.
    if (rows_.size() > static_cast<size_t>(visibleRows_)) {
        // With 12 of 48 rows visible and a 318-pixel track, the mark is 79.5 pixels high, and at
        // firstRow_ 24 it starts 159 below the track's top.
        const double trackTop = page_.y + 10, trackH = page_.h - 20;
        const double share = static_cast<double>(visibleRows_) / rows_.size();
        const double top = trackTop + trackH * firstRow_ / rows_.size();
        FillRoundRect(canvas, {page_.x + page_.w - 9, top, 4, std::max(12.0, trackH * share)}, 2, kSlate,
                      120);
    }
}

}  // namespace tessaly::companion
