#pragma once
// Misspelt word repair (game 10 in the Latin-text edition): a word from the level's list is shown in
// letter pictures with one letter moved one step along the alphabet, and a clue line below it. The
// player clicks the arrow above that letter when the right one comes a step earlier, the arrow below
// when it comes a step later.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Surface.h"
#include "platform/CodePage.h"
#include "play/Framework.h"

namespace tessaly {

class MyGame10E final : public MiniGame {
public:
    struct WordRecord {
        std::string Word;
        uint8_t WordKind = 0;  // 0..3, one of the KindLabels
        std::string Hint;
    };
    // Far more draws than any word with a letter needs; the loops then take the first fitting choice.
    static constexpr int kMaxDraws = 1000;
    // The clue line's font: the interface face, the one the pictures' texts are set in.
    static constexpr int kClueFont = 2, kClueFontHeight = 18;

    explicit MyGame10E(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;
    // Besides the arrows' targets: a letter key types the letter the word lacks.
    bool KeyDown(int& sceneState, int& key, bool& shift) override;

    void CheckAnswer(int button);

    // GameDate<level>.cfg: records 0..last, each the counted word, its kind byte and the counted
    // hint. The list ends where the file does (a record it no longer holds whole is not taken), and a
    // record whose word has no letter is left out: there is nothing in it to alter.
    static std::vector<WordRecord> ReadWordRecords(const std::string& path, int64_t last, CodePage cp);
    // Row offset of a character's glyph in the letter strips: a..z are glyphs 0..25, A..Z 26..51,
    // and anything else glyph 0.
    static int GlyphOffset(const std::string& c);
    static bool IsLetter(const std::string& c);
    // x of the shown word's first letter: the word is centred on x 360.
    int WordLeft() const;
    // x of both arrows, over and under the altered letter.
    int ArrowLeft() const;

    const std::vector<WordRecord>& WordRecords() const { return wordRecords_; }
    int WordMax() const { return wordMax_; }
    const std::array<std::string, 4>& KindLabels() const { return kindLabels_; }
    int WordIndex() const { return wordIndex_; }
    int WrongPos() const { return wrongPos_; }
    const std::vector<std::string>& Chars() const { return chars_; }
    int HoverArrow() const { return hoverArrow_; }
    // The clue line under the word: the kind's label, a space and the hint.
    // Made again only for another word, so that drawing it every frame costs nothing.
    const std::string& ClueLine() const;

private:
    const WordRecord* Current() const;
    // -1 on the upper arrow, +1 on the lower one, 0 elsewhere.
    int ArrowStep() const;

    std::vector<WordRecord> wordRecords_;
    int wordMax_ = -1;
    std::array<std::string, 4> kindLabels_;
    int wordIndex_ = -1;
    mutable std::string clue_;
    mutable int clueFor_ = -1;
    int wrongPos_ = 0;
    std::vector<std::string> chars_;
    int hoverArrow_ = -1;
    // Carries the question's font for measuring the clue line: the back buffers get it only in the
    // event pass after the question starts, one frame after the first clue is laid out.
    CGDISurface clueFont_;
};

}  // namespace tessaly
