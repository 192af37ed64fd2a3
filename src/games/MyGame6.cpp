/*
 * Draws a whole round of sums at load, then asks them one by one, with ResultCount as the index of
 * the current one. Because the list exists up front, the drawing can show the lines before and
 * after the current question. RubricInit sets the answer and the four numbers that drawing,
 * hovering and clicking then share, so it must run before them for each question. All hit tests go
 * through the one grid, which keeps picture and click areas together.
 */
#include "games/MyGame6.h"

#include "core/Program.h"
#include "play/ChoiceGrid.h"

namespace tessaly {

namespace {

constexpr int kLineY = 120, kLineStep = 66;
constexpr std::array<int, 5> kLineX = {128, 156, 180, 156, 128};
constexpr std::array<uint32_t, 5> kLineColour = {0x1099A8, 0x02C5D8, 0x69EFFF, 0x02C5D8, 0x1099A8};
constexpr uint32_t kShadow = 0x646464;
// The four choices: one-digit sums, so the wrong ones lie within 5 of the answer.
constexpr int kChoiceSpread = 5;
const ChoiceGrid kGrid;

}  // namespace

int MyGame6::CaseOK(const Question& q) {
    switch (q.Op) {
        case 0:
            return q.A + q.B;
        case 1:
            return q.A - q.B;
        case 2:
            return q.A * q.B;
        case 3:
            // Zero stands in for a quotient with no divisor, so any Question can be passed.
            return q.B != 0 ? q.A / q.B : 0;
        default:
            return 0;
    }
}

const char* MyGame6::GetMark(int op) {
    switch (op) {
        case 0:
            return "\xEF\xBC\x8B";  // full-width plus
        case 1:
            return "\xEF\xBC\x8D";  // full-width minus
        case 2:
            return "\xC3\x97";  // multiplication sign
        case 3:
            return "\xC3\xB7";  // division sign
        default:
            return "";
    }
}

std::string MyGame6::QuestionText(const Question& q) const {
    const std::string sign = GetMark(q.Op);
    const std::string result = std::to_string(CaseOK(q));
    if (!p.AltMode) return std::to_string(q.A) + " " + sign + " " + std::to_string(q.B) + " = ?";
    if (q.Hide == 1) return std::to_string(q.A) + " " + sign + " ? = " + result;
    return "? " + sign + " " + std::to_string(q.B) + " = " + result;
}

void MyGame6::GameInit() {
    GameInitPrologue();
    LoadPackPicture(100, "bot0.bmp");
    LoadPackPicture(101, "bot1.bmp");
    LoadPackPicture(102, "graw.bmp");
    DrawOp(5, 86, 62, 0, 0, 444, 636, 3, 100, 101, "32");
    PlayStateType& s = p.PlayState;
    s.TimeLimit -= (s.Level + 1) * 1200;
    if (!p.AltMode) s.TimeLimit -= 500;

    auto draw = [&](int n) {
        p.Randomize();
        return Int(p.Rnd() * n);
    };
    rubric_.assign(s.LastIndex + 1, Question{});
    for (Question& q : rubric_) {
        // Higher levels add operators: level 0 draws 0 or 1, level 2 draws 0 to 3.
        q.Op = (s.Level + 1) - draw(s.Level + 2);
        do {
            q.A = 9 - draw(10);
            q.B = 9 - draw(10);
        } while ((q.Op == 3 && (q.A == 0 || q.B == 0)) || (p.AltMode && q.Op == 2 && (q.A == 0 || q.B == 0)));
        // Keeps differences from going negative: 3 and 8 become 8 - 3.
        if (q.Op == 1 && q.A < q.B) SwapValues(q.A, q.B);
        // Makes the division exact: 7 and 3 become 21 / 3, whose result is the 7 first drawn.
        if (q.Op == 3) q.A = q.A * q.B;
        if (p.AltMode) q.Hide = 1 - draw(2);
    }
}

void MyGame6::RubricInit() {
    hover_ = -1;
    const int index = p.PlayState.ResultCount;
    // Out of range, the previous answer and choices stay; only the hover is cleared.
    if (index < 0 || index >= static_cast<int>(rubric_.size())) return;
    const Question& q = rubric_[index];
    answer_ = !p.AltMode ? CaseOK(q) : (q.Hide == 0 ? q.A : q.B);
    choice_ = DrawChoices(p, answer_, kChoiceSpread);
    RubricInitTail(0, 64);

    for (int i = 0; i < 4; ++i) {
        if (choice_[i] == answer_) TraceQuestion({kGrid.Centre(i)});
    }
}

void MyGame6::DrawRubric() {
    DrawRubricCommon();
    const int current = p.PlayState.ResultCount;
    for (int k = 0; k < 5; ++k) {
        // The current question sits on the middle line, k = 2; at question 0 the two lines above
        // stay blank.
        const int i = current - 2 + k;
        if (i < 0 || i >= static_cast<int>(rubric_.size())) continue;
        const std::string text = QuestionText(rubric_[i]);
        const int x = kLineX[k], y = kLineY + kLineStep * k;
        DrawText(0, text, x + 2, y + 2, kShadow);
        DrawText(0, text, x, y, kLineColour[k]);
    }
    const int f = ((p.FrameCount / 2) % 3) * 80;
    // Taking f off y offsets the source row's own top, so all three frames appear at the same
    // height.
    DrawOp(1, 125, 246 - f, f, 0, f + 80, 328, 0, 102, 0);
    kGrid.Draw(p, choice_, hover_);
    DrawRubricMark();
}

void MyGame6::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState == 2) hover_ = kGrid.Hover(p);
}

void MyGame6::OfferKeyTargets(KeyTargets& targets) const {
    kGrid.Offer(targets);
}

void MyGame6::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState != 2 || !p.InputOpen || button != 1) return;
    const int i = kGrid.Under(p);
    // A click outside the choices books nothing and the question stays open.
    if (i >= 0) BookAnswer(choice_[i] == answer_, p.GameFPS);
}

}  // namespace tessaly
