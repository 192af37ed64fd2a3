#include "games/MyGame16.h"

#include <algorithm>
#include <numeric>

#include "core/Program.h"
#include "play/GameDataFile.h"
#include "play/RandomDraws.h"

namespace tessaly {

namespace {

// The panel behind the choices is composed at (492, 62) from its top-left 228 x 444, the title strip
// at (100, 70) from its 308 x 32.
constexpr int kPanelX = 492, kPanelY = 62, kPanelW = 228, kPanelH = 444;
constexpr int kTitleX = 100, kTitleY = 70, kTitleW = 308, kTitleH = 32;
// The tray under every layout's discs (event surfaces 106 and 107), composed in between the two.
constexpr int kTray = 106, kTrayMask = 107, kTrayX = 50, kTrayY = 108, kTrayW = 412, kTrayH = 394;
// The disc: a 60 x 60 fill seen through its mask, 15 left of and 5 below the number's text origin.
constexpr int kDisc = 102, kDiscMask = 103, kDiscSize = 60, kDiscDx = -15, kDiscDy = 5;
constexpr int kDiscRed = 0, kDiscGreen = 45, kDiscBlue = 77;
constexpr uint32_t kShadow = 0x646464, kNumberColour = 0x69EFFF;
// The wrong sums stay this far from the right one.
constexpr int kSumSpread = 5;
// Every draw below fits with a chance of more than a half, so a thousand draws only run out when
// the generator is stuck; a fixed value that fits then keeps the question sound.
constexpr int kDrawTries = 1000;

}  // namespace

bool MyGame16::ReadGameDate(const std::string& path, Positions& positions) {
    GameDataFile file = GameDataFile::Open(path, CodePage::Cp1252);
    positions.fill(0);
    const bool whole = file.I32s(positions);
    for (int32_t& v : positions)
        v = std::clamp<int32_t>(v, INT16_MIN, INT16_MAX);
    return whole;
}

std::pair<int, int> MyGame16::NumberAt(int i) const {
    const int layout = numberMax_ - 1;
    return {numberPos_[PosIndex(layout, i, 0)], numberPos_[PosIndex(layout, i, 1)]};
}

void MyGame16::GameInit() {
    GameInitPrologue();
    LoadPackPicture(100, "bot0.bmp");
    LoadPackPicture(101, "bot1.bmp");
    DrawOp(12, 0, 0, 0, 0, kDiscSize, kDiscSize, kDisc, 0, 0);
    DrawOp(14, 0, 0, 0, 0, 0, 0, kDiscRed, kDiscGreen, kDiscBlue, std::to_string(kDisc));
    LoadPackPicture(kDiscMask, "bk.bmp");
    LoadPackPicture(104, "txt0.bmp");
    LoadPackPicture(105, "txt1.bmp");
    // The tray the discs lie on, left of the panel and under the title strip.
    LoadPackPicture(kTray, "bd0.bmp");
    LoadPackPicture(kTrayMask, "bd1.bmp");
    DrawOp(5, kPanelX, kPanelY, 0, 0, kPanelH, kPanelW, 3, 100, 101, "32");
    DrawOp(5, kTrayX, kTrayY, 0, 0, kTrayH, kTrayW, 3, kTray, kTrayMask, "32");
    DrawOp(5, kTitleX, kTitleY, 0, 0, kTitleH, kTitleW, 3, 104, 105, "32");
    ReadGameDate(p.GameDir + "GameDate.cfg", numberPos_);
    // More time at the higher levels, where there are more numbers to take in.
    p.PlayState.TimeLimit = 5000 + 500 * std::clamp(p.PlayState.Level, 0, 2);
}

void MyGame16::DrawNumbers(int level) {
    numberMax_ = (level + 7) - DrawBelow(p, 7 - level);
    const int previous = baseValue_;
    if (!DrawUntilFits(kDrawTries, [&] {
            baseValue_ = 9 - DrawBelow(p, 8);
            return baseValue_ != previous;
        }))
        baseValue_ = previous == 9 ? 8 : 9;
    numbers_.fill(0);
    std::fill_n(numbers_.begin(), numberMax_ + 1, baseValue_);

    for (int n = 0; n < level; ++n) {
        int i = 0;
        if (!DrawUntilFits(kDrawTries, [&] {
                i = numberMax_ - DrawBelow(p, numberMax_ + 1);
                return numbers_[i] == baseValue_;
            })) {
            i = static_cast<int>(std::find(numbers_.begin(), numbers_.end(), baseValue_) - numbers_.begin());
        }
        if (!DrawUntilFits(kDrawTries, [&] {
                numbers_[i] = 9 - DrawBelow(p, 9);
                return numbers_[i] != baseValue_;
            }))
            numbers_[i] = baseValue_ == 9 ? 8 : 9;
    }
    sumTotal_ = std::accumulate(numbers_.begin(), numbers_.begin() + numberMax_ + 1, 0);
}

void MyGame16::RubricInit() {
    hoverOption_ = -1;
    // Beyond level 2 there would be more numbers than places.
    DrawNumbers(std::clamp(p.PlayState.Level, 0, 2));
    sumOptions_ = DrawChoices(p, sumTotal_, kSumSpread);
    RubricInitTail(0, 64);

    for (int k = 0; k < 4; ++k) {
        if (sumOptions_[k] == sumTotal_) TraceQuestion({grid_.Centre(k)});
    }
}

void MyGame16::DrawRubric() {
    DrawRubricCommon();
    for (int i = 0; i <= numberMax_; ++i) {
        const auto [x, y] = NumberAt(i);
        DrawOp(5, x + kDiscDx, y + kDiscDy, 0, 0, kDiscSize, kDiscSize, 0, kDisc, kDiscMask, "32");
        const std::string text = std::to_string(numbers_[i]);
        DrawText(0, text, x + 2, y + 2, kShadow);
        DrawText(0, text, x, y, kNumberColour);
    }
    grid_.Draw(p, sumOptions_, hoverOption_);
    DrawRubricMark();
}

void MyGame16::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    hoverOption_ = grid_.Hover(p);
}

void MyGame16::OfferKeyTargets(KeyTargets& targets) const {
    grid_.Offer(targets);
}

void MyGame16::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) CheckAnswer(button);
}

void MyGame16::CheckAnswer(int button) {
    if (button != 1) return;
    const int k = grid_.Under(p);
    // Booked one second on.
    if (k >= 0) BookAnswer(sumOptions_[k] == sumTotal_, p.GameFPS);
}

}  // namespace tessaly
