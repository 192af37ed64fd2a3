/*
 * Shows a word in which one letter has been moved one step along the alphabet, and lets the player
 * move it back with an arrow or by typing the right letter. GameInit loads the records, and
 * RubricInit copies one word into chars_ and alters the copy, so the record keeps the right
 * spelling for CheckAnswer and the mark row. wrongPos_ counts from 1, hence the - 1 wherever it
 * indexes chars_. Mouse and keyboard share the arrow rectangles, where the upper arrow means one
 * letter back and the lower one letter on.
 */
#include "games/MyGame10E.h"

#include <algorithm>
#include <cctype>

#include "core/Program.h"
#include "gfx/Text.h"
#include "platform/Window.h"
#include "play/GameDataFile.h"
#include "play/PackTexts.h"
#include "play/RandomDraws.h"

namespace tessaly {

namespace {

// The playfield is burned in at (0, 87) from its top-left 720 x 420.
constexpr int kFieldX = 0, kFieldY = 87, kFieldW = 720, kFieldH = 420;
// Letters are 40 x 44 glyphs stacked in the strips; the word stands at y 304, the correct word
// (while the mark shows) at y 177.
constexpr int kGlyphW = 40, kGlyphH = 44, kWordY = 304, kCorrectY = 177;
// The most letters the screen's width holds; a longer word would also draw more letters a frame
// than the event table takes, and its question would never end.
constexpr size_t kMaxLetters = kFieldW / kGlyphW;
// The arrows of jt.bmp, 24 x 16 each: the upper one in rows 0..15, the lower one in rows 16..31, the
// highlighted forms 24 columns to the right.
constexpr int kArrowW = 24, kArrowH = 16, kUpperY = 288, kLowerY = 346;
constexpr int kClueY = 470;
constexpr uint32_t kClueColour = 0x10FFFF, kBlack = 0;

// Testing single bytes is enough: the bytes of a multi-byte UTF-8 character are all 0x80 or above
// and cannot pass for A..Z or a..z.
bool HasLetter(const std::string& word) {
    return std::any_of(word.begin(), word.end(),
                       [](char c) { return MyGame10E::IsLetter(std::string(1, c)); });
}

}  // namespace

std::vector<MyGame10E::WordRecord> MyGame10E::ReadWordRecords(const std::string& path, int64_t last,
                                                              CodePage cp) {
    GameDataFile file = GameDataFile::Open(path, cp);
    std::vector<WordRecord> records;
    for (int64_t i = 0; i <= last; ++i) {
        WordRecord r;
        // The three fields are read in file order, and a record cut short at any of them ends the
        // list without being kept.
        if (!file.Text(r.Word) || !file.Byte(r.WordKind) || !file.Text(r.Hint)) break;
        // A record is filtered only after it has been read whole, so the next read starts at the
        // next record. RubricInit relies on each kept word having a letter to alter, and 18
        // characters of 40 pixels fill the 720 pixel width.
        if (HasLetter(r.Word) && Utf8Characters(r.Word).size() <= kMaxLetters)
            records.push_back(std::move(r));
    }
    return records;
}

bool MyGame10E::IsLetter(const std::string& c) {
    // Blank text and multi-byte characters are ruled out here, so the code below is a whole
    // character.
    if (c.size() != 1) return false;
    const unsigned char code = static_cast<unsigned char>(c[0]);
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

// The strip holds a..z first and A..Z after them, 44 rows each: c is at 44 x 2 = 88, and A, code
// 65, at 44 x 26 = 1144.
int MyGame10E::GlyphOffset(const std::string& c) {
    if (!IsLetter(c)) return 0;
    const int code = static_cast<unsigned char>(c[0]);
    return code >= 'a' ? kGlyphH * (code - 97) : kGlyphH * (code - 39);
}

// Centres the word on x 360. Five letters give (680 - 160) / 2 = 260 and span 260 to 460; the
// longest word allowed, 18 letters, starts at 0.
int MyGame10E::WordLeft() const {
    const int u = static_cast<int>(chars_.size()) - 1;
    return (680 - kGlyphW * u) / 2;
}

// The arrows start 6 pixels right of the altered letter's left edge. In a five-letter word with
// wrongPos_ 3 the letter stands at 340 and the arrows at 346.
int MyGame10E::ArrowLeft() const {
    return WordLeft() + kGlyphW * wrongPos_ - 34;
}

const MyGame10E::WordRecord* MyGame10E::Current() const {
    if (wordIndex_ < 0 || wordIndex_ >= static_cast<int>(wordRecords_.size())) return nullptr;
    return &wordRecords_[wordIndex_];
}

// The line is rebuilt only when the word index changes, so drawing it each frame costs no new
// text. A kind without a label leaves just the space and the hint.
const std::string& MyGame10E::ClueLine() const {
    const WordRecord* r = Current();
    if (!r) {
        clue_.clear();
        clueFor_ = -1;
    } else if (clueFor_ != wordIndex_) {
        clue_ = r->WordKind < kindLabels_.size() ? kindLabels_[r->WordKind] : std::string{};
        clue_ += " ";
        clue_ += r->Hint;
        clueFor_ = wordIndex_;
    }
    return clue_;
}

void MyGame10E::GameInit() {
    GameInitPrologue();
    LoadPackPicture(100, "bot0.bmp");
    LoadPackPicture(101, "bot1.bmp");
    DrawOp(5, kFieldX, kFieldY, 0, 0, kFieldH, kFieldW, 3, 100, 101, "32");
    LoadPackPicture(102, "jt.bmp");
    for (int i = 0; i < 3; ++i)
        LoadPackPicture(103 + i, "num" + std::to_string(i) + ".bmp");
    for (int i = 0; i < 4; ++i)
        kindLabels_[i] = GameTextAt(p, 5 + i);
    const int level = p.PlayState.Level;
    wordRecords_.clear();
    if (const auto last = GameTextNumber(p, level + 2)) {
        wordRecords_ =
            ReadWordRecords(p.GameDir + "GameDate" + std::to_string(level) + ".cfg", *last, p.Cp());
    }
    // Taken from the records kept, not from the number in the pack text, because reading may stop
    // early or skip words. It is -1 for an empty list, which makes RubricInit show no word.
    wordMax_ = static_cast<int>(wordRecords_.size()) - 1;
    // Higher levels lose more time: level 0 takes off 1000 and level 3 takes off 4000.
    p.PlayState.TimeLimit -= 1000 * level + 1000;
}

void MyGame10E::RubricInit() {
    chars_.clear();
    wrongPos_ = 0;
    wordIndex_ = -1;
    int original = 0, shown = 0;
    if (wordMax_ >= 0) {
        wordIndex_ = std::clamp(wordMax_ - Int(p.Rnd() * (wordMax_ + 1)), 0, wordMax_);
        chars_.clear();  // the characters keep the vector's room from word to word
        ForEachUtf8Character(wordRecords_[wordIndex_].Word,
                             [&](std::string_view c) { chars_.emplace_back(c); });
        const int length = static_cast<int>(chars_.size());
        const bool drawn = DrawUntilFits(kMaxDraws, [&] {
            // Gives a position from 1 to length; one that holds no letter, such as a hyphen, is
            // drawn again.
            wrongPos_ = length - Int(p.Rnd() * length);
            return IsLetter(chars_[wrongPos_ - 1]);
        });
        if (!drawn) {
            // Takes the first letter of the word, which exists because ReadWordRecords keeps no
            // word without one.
            wrongPos_ =
                static_cast<int>(std::find_if(chars_.begin(), chars_.end(), IsLetter) - chars_.begin()) + 1;
        }
        // b..y and B..Y: a letter at either end of the alphabet only moves inwards.
        original = static_cast<unsigned char>(chars_[wrongPos_ - 1][0]);
        // The shown letter is never a or z in either case, so a step by either arrow still lands
        // on a letter. It also means b can only become c, and y only x.
        auto fits = [](int c) { return (c >= 98 && c <= 121) || (c >= 66 && c <= 89); };
        const bool moved = DrawUntilFits(kMaxDraws, [&] {
            const int step = 1 - Int(p.Rnd() * 2) == 1 ? 1 : -1;
            shown = original + step;
            return fits(shown);
        });
        // At least one neighbour fits for any letter: z fails with the code after it and becomes
        // y.
        if (!moved) shown = fits(original + 1) ? original + 1 : original - 1;
        chars_[wrongPos_ - 1] = std::string(1, static_cast<char>(shown));
    }
    RubricInitTail(kClueFont, kClueFontHeight);
    // DrawRubric measures the clue with this font to centre it, so it is selected before the
    // question is drawn.
    SelectFont(p.Fonts, clueFont_, kClueFont, kClueFontHeight);
    if (chars_.empty()) {
        TraceQuestion({});
        return;
    }
    // A letter shown one step after the right one is moved back by the upper arrow.
    const int x = ArrowLeft() + kArrowW / 2;
    // The key: the right letter typed.
    const std::string letter(1, static_cast<char>(std::tolower(original)));
    TraceQuestion({{x, shown > original ? kUpperY + kArrowH / 2 : kLowerY + kArrowH / 2}}, letter);
}

int MyGame10E::ArrowStep() const {
    const int ax = ArrowLeft();
    if (MouseInRect(p, ax, ax + kArrowW, kUpperY, kUpperY + kArrowH)) return -1;
    if (MouseInRect(p, ax, ax + kArrowW, kLowerY, kLowerY + kArrowH)) return 1;
    return 0;
}

void MyGame10E::DrawRubric() {
    DrawRubricCommon();
    if (!chars_.empty()) {
        const int b = WordLeft();
        for (size_t a = 0; a < chars_.size(); ++a) {
            const int g = GlyphOffset(chars_[a]);
            // The top is moved up by g to cancel the glyph's row within the strip. For c, g is 88:
            // the strip's top goes to 216 and its row 88 lands on y 304.
            DrawOp(5, b + kGlyphW * static_cast<int>(a), kWordY - g, g, 0, g + kGlyphH, kGlyphW, 0, 103, 105,
                   "32");
        }
        const int at = b + kGlyphW * (wrongPos_ - 1);
        const int g = GlyphOffset(chars_[wrongPos_ - 1]);
        // Draws the altered letter a second time from picture 104, over the copy the loop has just
        // drawn, so that it stands out.
        DrawOp(5, at, kWordY - g, g, 0, g + kGlyphH, kGlyphW, 0, 104, 105, "32");
        const int ax = ArrowLeft();
        const int upper = hoverArrow_ == 0 ? kArrowW : 0, lower = hoverArrow_ == 1 ? kArrowW : 0;
        // The highlighted form lies 24 columns to the right in the picture, so the left edge moves
        // back by the same amount and the arrow stays in place. The lower arrow's 16 rows are
        // cancelled likewise.
        DrawOp(1, ax - upper, kUpperY, 0, upper, kArrowH, upper + kArrowW, 0, 102, 0);
        DrawOp(1, ax - lower, kLowerY - kArrowH, kArrowH, lower, 2 * kArrowH, lower + kArrowW, 0, 102, 0);
    }
    if (Current()) {
        const std::string& clue = ClueLine();
        const int width = MeasureText(clue, clueFont_).right;
        // Centres the clue on x 360: a width of 100 gives 310, and the text ends at 410.
        const int x = (700 - width) / 2 + 10;
        DrawText(0, clue, x + 1, kClueY + 1, kBlack);
        DrawText(0, clue, x, kClueY, kClueColour);
    }
    if (p.MarkState != 0 && Current()) {
        const int b = WordLeft();
        int a = 0;
        // Reads the record rather than chars_, which still holds the altered or answered letter.
        ForEachUtf8Character(Current()->Word, [&](std::string_view c) {
            const int g = GlyphOffset(std::string(c));
            DrawOp(5, b + kGlyphW * a++, kCorrectY - g, g, 0, g + kGlyphH, kGlyphW, 0, 103, 105, "32");
        });
    }
    DrawRubricMark();
}

void MyGame10E::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    p.CursorWanted = 0;
    hoverArrow_ = -1;
    if (chars_.empty()) return;
    const int step = ArrowStep();
    if (step == 0) return;
    hoverArrow_ = step < 0 ? 0 : 1;
    p.CursorWanted = 1;
}

void MyGame10E::OfferKeyTargets(KeyTargets& targets) const {
    if (chars_.empty()) return;
    const int ax = ArrowLeft();
    AddKeyTarget(targets, 0, ax, ax + kArrowW, kUpperY, kUpperY + kArrowH);
    AddKeyTarget(targets, 1, ax, ax + kArrowW, kLowerY, kLowerY + kArrowH);
}

// In state 2 letter keys are consumed here even when they do nothing; other keys go to the base
// class.
bool MyGame10E::KeyDown(int& sceneState, int& key, bool& shift) {
    if (sceneState != 2 || key < keycode::kLetterA || key > keycode::kLetterZ) {
        return MiniGame::KeyDown(sceneState, key, shift);
    }
    // Typing the right letter is the click on the arrow that turns the shown one into it.
    if (chars_.empty()) return true;
    const int shown = std::toupper(static_cast<unsigned char>(chars_[wrongPos_ - 1][0]));
    // With D shown, C clicks the upper arrow and E the lower one, which counts as an answer even
    // if it is the wrong way. Any other letter is ignored and costs nothing.
    const int step = key == shown - 1 ? -1 : key == shown + 1 ? 1 : 0;
    if (step == 0) return true;
    const int ax = ArrowLeft() + kArrowW / 2;
    ClickAt(ax, step < 0 ? kUpperY + kArrowH / 2 : kLowerY + kArrowH / 2);
    return true;
}

void MyGame10E::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) CheckAnswer(button);
}

void MyGame10E::CheckAnswer(int button) {
    // Without a word there is no letter at wrongPos_ - 1 to read, so this test must come first.
    if (button != 1 || chars_.empty() || !Current()) return;
    const int step = ArrowStep();
    if (step == 0) return;
    std::string& shown = chars_[wrongPos_ - 1];
    const std::string repaired(1, static_cast<char>(static_cast<unsigned char>(shown[0]) + step));
    // The step is applied to the shown letter and compared with the record's character at the same
    // place. If c is shown as d, the upper arrow gives c and is right, while the lower gives e and
    // is wrong.
    const bool right = repaired == Utf8Characters(Current()->Word)[wrongPos_ - 1];
    BookAnswer(right, p.GameFPS / 2);
    // After a right answer the letter shows repaired, after a wrong one two steps off.
    shown = repaired;
}

}  // namespace tessaly
