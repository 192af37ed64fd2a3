/*
 * Deals the characters of a randomly drawn word into a 2 x 2 grid and collects the player's clicks
 * until four characters are typed. GameInit must load the word list before RubricInit can draw
 * from it. From then on typed_, typedCells_ and cellUsed_ describe the same clicks and change
 * together in CheckAnswer, while DrawRubric only reads them. A cell's number is 2 x column + row
 * everywhere except in hoverCell_, which counts along the rows.
 */
#include "games/MyGame10.h"

#include <algorithm>

#include "audio/Sound.h"
#include "core/Program.h"
#include "play/GameDataFile.h"
#include "play/PackTexts.h"

namespace tessaly {

namespace {

// The playfield is burned in at (48, 62) from its top-left 672 x 444.
constexpr int kFieldX = 48, kFieldY = 62, kFieldW = 672, kFieldH = 444;
// Cell (c, r) spans x 491 + 90 c .. 563 + 90 c and y 241 + 90 r .. 313 + 90 r; its character
// stands at (502 + 90 c, 252 + 90 r) with a shadow 2 pixels down and right.
constexpr int kCellLeft = 491, kCellTop = 241, kCellSize = 72, kCellStep = 90;
constexpr int kLetterX = 502, kLetterY = 252;
// The typed row and, while the mark shows, the answer row: character i (1..4) at x 70 i.
constexpr int kRowStep = 70, kTypedY = 309, kAnswerY = 184;
constexpr int kFont = 2, kFontHeight = 48;
constexpr uint32_t kShadow = 0x646464, kUsed = 0xCCCCCC, kHover = 0x0000FF, kPlain = 0xABFEFF, kBlack = 0;
constexpr int kTakeSound = 11;

// The text without its last character.
void DropLastCharacter(std::string& utf8) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so bytes are popped up to and including the
    // first one that is not of that form, the lead byte. For E4 B8 AD the loop removes AD, then
    // B8, then E4 and stops; an empty text stays empty.
    while (!utf8.empty()) {
        const unsigned char c = static_cast<unsigned char>(utf8.back());
        utf8.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

std::vector<std::string> MyGame10::ReadWords(const std::string& path, int64_t last, CodePage cp) {
    GameDataFile file = GameDataFile::Open(path, cp);
    std::vector<std::string> words;
    // The bound is inclusive: a last of 9 reads up to ten words, and a negative one reads none.
    for (int64_t i = 0; i <= last; ++i) {
        std::string word;
        if (!file.Text(word)) break;
        words.push_back(std::move(word));
    }
    return words;
}

// An empty typed text is kept out of the search because find would report it at position 0 of any
// text.
bool MyGame10::Accepted(const std::string& typed, const std::string& answer, const std::string& others) {
    // In UTF-8 a character's bytes never match inside another's, so the byte search finds whole
    // characters only.
    return typed == answer || (!typed.empty() && others.find(typed) != std::string::npos);
}

// Cell 3 is column 1, row 1, so its centre is 491 + 90 + 36 = 617 across and 241 + 90 + 36 = 367
// down.
std::pair<int, int> MyGame10::CellCentre(int k) {
    const int c = k / 2, r = k % 2;
    return {kCellLeft + kCellStep * c + kCellSize / 2, kCellTop + kCellStep * r + kCellSize / 2};
}

bool MyGame10::InCell(int c, int r) const {
    const int left = kCellLeft + kCellStep * c, top = kCellTop + kCellStep * r;
    return MouseInRect(p, left, left + kCellSize, top, top + kCellSize);
}

void MyGame10::GameInit() {
    GameInitPrologue();
    const int level = p.PlayState.Level;
    words_.clear();
    // Without a number in the pack text the list stays empty, and RubricInit then deals four blank
    // cells.
    if (const auto last = GameTextNumber(p, level + 2)) {
        words_ = ReadWords(p.GameDir + "GD" + std::to_string(level) + ".cfg", *last, p.Cp());
    }
    LoadPackPicture(100, "bot0.bmp");
    LoadPackPicture(101, "bot1.bmp");
    DrawOp(5, kFieldX, kFieldY, 0, 0, kFieldH, kFieldW, 3, 100, 101, "32");
}

void MyGame10::RubricInit() {
    const int u = static_cast<int>(words_.size()) - 1;
    answer_.clear();
    // Counts down from the last index: with ten words u is 9, and a draw of 0.25 gives 9 - 2 = 7.
    // The clamp keeps the index inside the list whatever is drawn.
    if (u >= 0) answer_ = words_[std::clamp(u - Int(p.Rnd() * (u + 1)), 0, u)];
    typed_.clear();
    typedCells_.clear();
    for (int i = 0; i < kCells; ++i) {
        letters_[i].clear();
        cellUsed_[i] = false;
    }
    int at = 0;
    ForEachUtf8Character(answer_, [&](std::string_view c) {
        // The bound keeps a word of more than four characters from writing past letters_; cells a
        // shorter word does not reach stay blank.
        if (at < kCells) letters_[at++] = c;
    });
    // Two passes of random swaps; a pass may leave the word in order.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < kCells; ++i)
            SwapValues(letters_[i], letters_[3 - Int(p.Rnd() * 4)]);
    }
    RubricInitTail(kFont, kFontHeight);
    // This has to follow the shuffle, since RightClicks looks up where each character ended up.
    if (p.trace.On()) TraceQuestion(RightClicks());
}

std::vector<std::pair<int, int>> MyGame10::RightClicks() const {
    std::vector<std::pair<int, int>> clicks;
    // Each cell is given out once, so a repeated character leads to different cells. For the word
    // ABAC dealt as C, A, B, A the clicks go to cells 1, 2, 3 and 0.
    std::array<bool, kCells> taken{};
    const std::vector<std::string> chars = Utf8Characters(answer_);
    for (size_t i = 0; i < chars.size() && i < kCells; ++i) {
        for (int k = 0; k < kCells; ++k) {
            if (taken[k] || letters_[k] != chars[i]) continue;
            taken[k] = true;
            clicks.push_back(CellCentre(k));
            break;
        }
    }
    return clicks;
}

void MyGame10::DrawRubric() {
    DrawRubricCommon();
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r) {
            const int k = 2 * c + r;
            const int x = kLetterX + kCellStep * c, y = kLetterY + kCellStep * r;
            DrawText(0, letters_[k], x + 2, y + 2, kShadow);
            // The hover code is 2 r + c while the character is 2 c + r: both name the cell (c, r).
            const uint32_t colour = cellUsed_[k] ? kUsed : hoverCell_ == 2 * r + c ? kHover : kPlain;
            DrawText(0, letters_[k], x, y, colour);
        }
    }
    // Characters are short enough to be made without the heap.
    int i = 0;
    ForEachUtf8Character(typed_, [&](std::string_view c) {
        const int x = kRowStep * ++i;
        const std::string ch(c);
        DrawText(0, ch, x + 2, kTypedY + 2, kBlack);
        DrawText(0, ch, x, kTypedY, kPlain);
    });
    // CheckAnswer puts an accepted word into answer_, so after a right answer this row shows the
    // player's own spelling, and after a wrong one the word that was drawn.
    if (p.MarkState != 0) {
        i = 0;
        ForEachUtf8Character(answer_, [&](std::string_view c) {
            if (++i > kCells) return;
            const int x = kRowStep * i;
            const std::string ch(c);
            DrawText(0, ch, x + 2, kAnswerY + 2, kBlack);
            DrawText(0, ch, x, kAnswerY, kPlain);
        });
    }
    DrawRubricMark();
}

// The hover is cleared on each move, so leaving the grid removes it. A used cell still counts as
// hovered here, but DrawRubric tests cellUsed_ first and keeps its used colour.
void MyGame10::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    p.CursorWanted = 0;
    hoverCell_ = -1;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            if (!InCell(c, r)) continue;
            hoverCell_ = 2 * r + c;
            p.CursorWanted = 1;
        }
    }
}

// The rectangles must match those of InCell, or a target would point beside the cell it stands
// for.
void MyGame10::OfferKeyTargets(KeyTargets& targets) const {
    for (int k = 0; k < kCells; ++k) {
        const int left = kCellLeft + kCellStep * (k / 2), top = kCellTop + kCellStep * (k % 2);
        AddKeyTarget(targets, k, left, left + kCellSize, top, top + kCellSize);
    }
}

void MyGame10::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) CheckAnswer(button);
}

void MyGame10::CheckAnswer(int button) {
    if (button == 2) {
        // With nothing typed the right button has nothing to take back.
        if (typed_.empty()) return;
        DropLastCharacter(typed_);
        if (typedCells_.empty()) return;
        // typedCells_ holds one digit per click, the cell's number. After clicks on cells 2, 0 and
        // 3 it reads "203", and the right button frees cell 3 and leaves "20".
        const int d = typedCells_.back() - '0';
        if (d >= 0 && d < kCells) cellUsed_[d] = false;
        typedCells_.pop_back();
        return;
    }
    if (button != 1) return;
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r) {
            const int k = 2 * c + r;
            // CheckAnswer is public and can be called without MouseUp, so the input gate is tested
            // here too.
            if (!p.InputOpen || !InCell(c, r) || cellUsed_[k]) continue;
            cellUsed_[k] = true;
            typed_ += letters_[k];
            typedCells_ += static_cast<char>('0' + k);
            // The length is counted in characters, not bytes, because one character may take
            // several bytes.
            if (Utf8Length(typed_) == kCells) {
                const bool right = Accepted(typed_, answer_, GameTextAt(p, 5));
                if (right) answer_ = typed_;
                BookAnswer(right, p.GameFPS / 2);
            } else {
                PlaySound(p, kTakeSound);
            }
        }
    }
}

}  // namespace tessaly
