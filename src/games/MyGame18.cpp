/*
 * Deals a question of four cards and books the player's pick of the odd one. GameInit composes the
 * fixed scenery and sets the time limit; RubricInit then deals through DrawCards, which hands back
 * the cards together with the odd kind. CardRect is the one source of geometry for drawing,
 * hovering and key targets. MouseMove stores the card under the pointer and CheckAnswer judges
 * that stored card, not the click's own position, so a move has to come before the click.
 */
#include "games/MyGame18.h"

#include "core/Program.h"
#include "play/RandomDraws.h"

namespace tessaly {

namespace {

// Card frames are 240 x 128, 320 apart across and 160 down; the picture lands 4 pixels inside.
constexpr int kCardLeft = 76, kCardTop = 160, kCardW = 240, kCardH = 128;
constexpr int kColumnStep = 320, kRowStep = 160, kInset = 4;
// The sheets' cells: kind k, picture r at (232 k, 120 r).
constexpr int kCellW = 232, kCellH = 120;
constexpr int kVeil = 100, kSheet0 = 102, kStrip = 104, kStripMask = 105;
// The title strip, 632 x 36, composed into the scene background.
constexpr int kStripX = 44, kStripY = 80, kStripW = 632, kStripH = 36;

}  // namespace

// Cards count down the columns: card 1 lies below card 0, and card 2 starts the right column. Card
// 3 gives left 76 + 320 = 396 and top 160 + 160 = 320, hence right 636 and bottom 448.
MyGame18::Rect MyGame18::CardRect(int c) {
    const int left = kCardLeft + kColumnStep * (c / 2), top = kCardTop + kRowStep * (c % 2);
    return {left, left + kCardW, top, top + kCardH};
}

std::pair<int, int> MyGame18::CardCentre(int c) {
    const Rect r = CardRect(c);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

void MyGame18::GameInit() {
    GameInitPrologue();
    LoadPackPicture(kSheet0, "pic0.bmp");
    LoadPackPicture(kSheet0 + 1, "pic1.bmp");
    DrawOp(12, 0, 0, 0, 0, kCardH, kCardW, kVeil, 0, 0);
    DrawOp(14, 0, 0, 0, 0, 0, 0, 255, 255, 255, std::to_string(kVeil));
    LoadPackPicture(kStrip, "txt0.bmp");
    LoadPackPicture(kStripMask, "txt1.bmp");
    DrawOp(5, kStripX, kStripY, 0, 0, kStripH, kStripW, 3, kStrip, kStripMask, "32");
    // The title is already in the background, so its surface can be reused for the frame picture.
    // Loading this before the draw above would put the frame where the title belongs.
    LoadPackPicture(kStrip, "border.bmp");
    for (int c : {0, 2, 1, 3}) {
        const Rect r = CardRect(c);
        DrawOp(6, r.Left, r.Top, 0, 0, 0, 0, 3, kStrip, 0);
    }
    static constexpr int kLimits[] = {4500, 3500, 2500};
    const int level = p.PlayState.Level;
    // Series level 99 overrides the level's own limit. Otherwise a level outside 0..2 leaves the
    // limit as it was.
    if (p.SeriesLevel == 99) {
        p.PlayState.TimeLimit = 30000;
    } else if (level >= 0 && level <= 2) {
        p.PlayState.TimeLimit = kLimits[level];
    }
    hoverCard_ = -1;
}

std::array<MyGame18::Card, MyGame18::kCards> MyGame18::DrawCards(Program& p, int level, int& oddKind,
                                                                 int tries) {
    auto draw = [&p](int n) { return Int(p.Rnd() * static_cast<float>(n)); };
    // Levels 0 and 1 name their sheet; level 2 lets every card take either.
    auto sheet = [&]() { return level == 0 || level == 1 ? level : 1 - draw(2); };
    std::array<Card, kCards> cards{};
    const int kind = kKinds - 1 - draw(kKinds);
    // A fresh card already holds row 0; without -1 for "not drawn yet", row 0 would count as taken
    // from the start.
    for (int j = 0; j < 3; ++j)
        cards[j].Picture = -1;
    auto taken = [&](int picture) {
        for (int i = 0; i < 3; ++i) {
            if (cards[i].Picture == picture) return true;
        }
        return false;
    };
    for (int j = 0; j < 3; ++j) {
        cards[j].CardKind = kind;
        cards[j].SheetNo = sheet();
        int picture = 0;
        if (!DrawUntilFits(tries, [&] {
                picture = kPictures - 1 - draw(kPictures);
                return !taken(picture);
            })) {
            // When the tries run out, the lowest free row is used. At most two rows are taken by
            // then, so the search ends at row 2 or sooner.
            picture = 0;
            while (taken(picture))
                ++picture;
        }
        cards[j].Picture = picture;
    }
    int odd = 0;
    if (!DrawUntilFits(tries, [&] {
            odd = kKinds - 1 - draw(kKinds);
            return odd != kind;
        })) {
        // The next kind, wrapping from 5 to 0, is sure to differ from the common one.
        odd = (kind + 1) % kKinds;
    }
    oddKind = odd;
    cards[3].CardKind = odd;
    cards[3].SheetNo = sheet();
    // The odd card may repeat a picture row of the others: its column alone sets it apart.
    cards[3].Picture = kPictures - 1 - draw(kPictures);
    // The odd card is built at index 3 and this mixing moves it, so from here on it is known by
    // its kind, not its place.
    for (int i = 0; i < kCards; ++i)
        SwapValues(cards[i], cards[kCards - 1 - draw(kCards)]);
    return cards;
}

int MyGame18::OddCard() const {
    for (int c = 0; c < kCards; ++c) {
        if (cards_[c].CardKind == oddKind_) return c;
    }
    return -1;
}

void MyGame18::RubricInit() {
    hoverCard_ = -1;
    // This call also sets oddKind_, which OddCard needs below; the order of the two matters.
    cards_ = DrawCards(p, p.PlayState.Level, oddKind_);
    RubricInitTail(-1, 0);
    const int odd = OddCard();
    if (odd >= 0) TraceQuestion({CardCentre(odd)});
}

void MyGame18::DrawRubric() {
    DrawRubricCommon();
    for (int b = 0; b < 2; ++b) {
        for (int i = 0; i < 2; ++i) {
            const int c = i + 2 * b;
            const Card& card = cards_[c];
            const Rect r = CardRect(c);
            // The cell's corner lands 4 pixels inside the frame: the point names where the sheet's
            // corner would be.
            const int top = kCellH * card.Picture, left = kCellW * card.CardKind;
            // Card 0 with picture 3 of kind 2 has its cell at (464, 360): the point is (80 - 464,
            // 164 - 360) = (-384, -196), and the cell shows at (80, 164).
            DrawOp(7, r.Left + kInset - left, r.Top + kInset - top, top, left, top + kCellH, left + kCellW, 0,
                   kSheet0 + card.SheetNo, 0);
            if (c == hoverCard_) DrawOp(3, r.Left, r.Top, 0, 0, 0, 0, 0, kVeil, 0, "64");
        }
    }
    DrawRubricMark();
}

void MyGame18::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    p.CursorWanted = 0;
    // Cleared before the search, so that leaving a card drops its veil and a click in the gaps
    // finds no card.
    hoverCard_ = -1;
    for (int c = 0; c < kCards; ++c) {
        const Rect r = CardRect(c);
        if (MouseInRect(p, r.Left, r.Right, r.Top, r.Bottom)) {
            hoverCard_ = c;
            p.CursorWanted = 1;
        }
    }
}

void MyGame18::OfferKeyTargets(KeyTargets& targets) const {
    for (int c = 0; c < kCards; ++c) {
        const Rect r = CardRect(c);
        AddKeyTarget(targets, c, r.Left, r.Right, r.Top, r.Bottom);
    }
}

void MyGame18::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState == 2 && p.InputOpen) CheckAnswer(button);
}

void MyGame18::CheckAnswer(int button) {
    // A click off the cards is ignored rather than booked as wrong.
    if (button != 1 || hoverCard_ < 0 || hoverCard_ >= kCards) return;
    BookAnswer(cards_[hoverCard_].CardKind == oddKind_, p.GameFPS);
}

}  // namespace tessaly
