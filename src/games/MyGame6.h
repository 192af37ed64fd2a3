#pragma once
// The arithmetic game: pick the result of a one-digit sum among four numbers (game 6), or, in the
// alternative mode, the hidden operand (game 8). The five question lines scroll as it goes.
#include <array>
#include <string>
#include <vector>

#include "play/Framework.h"

namespace tessaly {

class MyGame6 final : public MiniGame {
public:
    struct Question {
        int A = 0;
        int B = 0;
        int Op = 0;    // 0 +, 1 -, 2 x, 3 /
        int Hide = 0;  // alternative mode: 0 the first operand is hidden, 1 the second
    };

    explicit MyGame6(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    static int CaseOK(const Question& q);
    static const char* GetMark(int op);
    std::string QuestionText(const Question& q) const;

    const std::vector<Question>& Rubric() const { return rubric_; }
    const std::array<int, 4>& Choice() const { return choice_; }
    int Answer() const { return answer_; }

private:
    std::vector<Question> rubric_;
    int answer_ = 0;
    std::array<int, 4> choice_{};
    int hover_ = -1;
};

}  // namespace tessaly
