#pragma once
// Four-character word rebuilding (game 10 in the Chinese-text edition): the four characters of a
// word from the level's list stand shuffled in a 2 x 2 grid, and the player clicks them in the order
// that spells it; the right button takes the last one back. Another real word of the same characters,
// listed among the pack's other accepted words, counts as right too.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "play/Framework.h"

namespace tessaly {

class MyGame10 final : public MiniGame {
public:
    static constexpr int kCells = 4;

    explicit MyGame10(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    void CheckAnswer(int button);

    // GD<level>.cfg: the words 0..last one after another, each a counted text. The list ends where
    // the file does: a word the file no longer holds whole is not taken, so no question is ever
    // drawn from a word the file lacks.
    static std::vector<std::string> ReadWords(const std::string& path, int64_t last, CodePage cp);
    // The four typed characters are right when they spell the chosen word or stand anywhere in the
    // text of other accepted words, which is searched as one piece.
    static bool Accepted(const std::string& typed, const std::string& answer, const std::string& others);
    // The centre of cell k (column k / 2, row k % 2), where a click takes its character.
    static std::pair<int, int> CellCentre(int k);

    const std::vector<std::string>& Words() const { return words_; }
    const std::string& Answer() const { return answer_; }
    const std::string& Typed() const { return typed_; }
    const std::string& TypedCells() const { return typedCells_; }
    const std::array<std::string, kCells>& Letters() const { return letters_; }
    const std::array<bool, kCells>& CellUsed() const { return cellUsed_; }
    int HoverCell() const { return hoverCell_; }

private:
    bool InCell(int c, int r) const;
    // The cells to click, in order, to spell the chosen word.
    std::vector<std::pair<int, int>> RightClicks() const;

    std::vector<std::string> words_;
    std::string answer_;
    std::string typed_;
    std::string typedCells_;
    std::array<std::string, kCells> letters_;
    std::array<bool, kCells> cellUsed_{};
    int hoverCell_ = -1;
};

}  // namespace tessaly
