#include "games/MyGame2.h"

#include <algorithm>

#include "core/Program.h"
#include "play/RandomDraws.h"

namespace tessaly {

namespace {

constexpr int kBoardX = 496, kBoardY = 62, kBoardWidth = 224, kBoardHeight = 444;
constexpr int kCubeWidth = 92, kCubeHeight = 100;
// Cube (0, 0, 0) at the back corner; a steps down-left, b down-right, h up.
constexpr int kOriginX = 204, kOriginY = 220, kStepX = 45, kStepY = 23, kLayerStep = 50;
constexpr int kFirstShade = 102, kSecondShade = 103, kCubeMask = 104;
// The room the heap stands in: the 5 x 5 floor, composed into the background once, and the back
// walls, drawn behind the cubes each frame: one picture of three bands (the wall at b = 0 alone,
// the one at a = 0 alone, both), each the same place on the screen.
constexpr int kFloor = 105, kFloorMask = 106, kWall = 107, kWallMask = 108;
constexpr int kFloorX = 12, kFloorY = 264, kFloorWidth = 476, kFloorHeight = 242;
constexpr int kWallX = 12, kWallY = 62, kWallWidth = 476, kWallHeight = 332;
// The choices stay this far from the right one.
constexpr int kChoiceSpread = 3;
// A floor of 100 cells stays empty at level 0 with a chance of 1 in 1000, so a thousand fillings
// only run out when the generator is stuck; one cube then still makes a question.
constexpr int kFillTries = 1000;

}  // namespace

int MyGame2::Heap::Count() const {
    return static_cast<int>(std::count(Cells.begin(), Cells.end(), true));
}

void MyGame2::Settle(Heap& heap) {
    for (bool moved = true; moved;) {
        moved = false;
        for (int h = 0; h < kLayers - 1; ++h) {
            for (int a = 0; a < kSide; ++a) {
                for (int b = 0; b < kSide; ++b) {
                    if (heap.Cube(a, b, h) || !heap.Cube(a, b, h + 1)) continue;
                    heap.Cube(a, b, h) = true;
                    heap.Cube(a, b, h + 1) = false;
                    moved = true;
                }
            }
        }
    }
}

void MyGame2::PushToWall(Heap& heap, int axis) {
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < kSide - 1; ++i) {
            for (int h = 0; h < kLayers; ++h) {
                for (int j = 0; j < kSide; ++j) {
                    bool& to = axis == 1 ? heap.Cube(i, j, h) : heap.Cube(j, i, h);
                    bool& from = axis == 1 ? heap.Cube(i + 1, j, h) : heap.Cube(j, i + 1, h);
                    if (to || !from) continue;
                    to = true;
                    from = false;
                    moved = true;
                }
            }
        }
    }
}

std::pair<int, int> MyGame2::CubePosition(int a, int b, int h) {
    return {kOriginX - kStepX * a + kStepX * b, kOriginY + kStepY * a + kStepY * b - kLayerStep * h};
}

bool MyGame2::FirstShade(int a, int b, int push) {
    return (b % 2 == 0 && push == 1) || (a % 2 == 0 && push == 2);
}

bool MyGame2::LeansOn(const Heap& heap, int axis) {
    for (int h = 0; h < kLayers; ++h) {
        for (int i = 1; i < kSide; ++i) {
            for (int j = 0; j < kSide; ++j) {
                const bool cube = axis == 1 ? heap.Cube(i, j, h) : heap.Cube(j, i, h);
                const bool before = axis == 1 ? heap.Cube(i - 1, j, h) : heap.Cube(j, i - 1, h);
                if (cube && !before) return false;
            }
        }
    }
    return true;
}

void MyGame2::GameInit() {
    GameInitPrologue();
    LoadPackPicture(100, "bot0.bmp");
    LoadPackPicture(101, "bot1.bmp");
    LoadPackPicture(kFirstShade, "fk0.bmp");
    LoadPackPicture(kSecondShade, "fk1.bmp");
    LoadPackPicture(kCubeMask, "fk2.bmp");
    LoadPackPicture(kFloor, "room0.bmp");
    LoadPackPicture(kFloorMask, "room1.bmp");
    LoadPackPicture(kWall, "wall0.bmp");
    LoadPackPicture(kWallMask, "wall1.bmp");
    hover_ = -1;
    DrawOp(5, kBoardX, kBoardY, 0, 0, kBoardHeight, kBoardWidth, 3, 100, 101, "32");
    DrawOp(5, kFloorX, kFloorY, 0, 0, kFloorHeight, kFloorWidth, 3, kFloor, kFloorMask, "32");
}

void MyGame2::FillHeap(int level) {
    // Present with a chance of 1 in 15, 11 or 7.
    const int last = 14 - 4 * level;
    const bool filled = DrawUntilFits(kFillTries, [&] {
        for (int h = 0; h < kLayers; ++h) {
            for (int b = 0; b < kSide; ++b) {
                for (int a = 0; a < kSide; ++a)
                    heap_.Cube(a, b, h) = last - DrawBelow(p, last + 1) == 0;
            }
        }
        return heap_.Count() > 0;
    });
    if (!filled) heap_.Cube(0, 0, 0) = true;
    cubeCount_ = heap_.Count();
}

void MyGame2::RubricInit() {
    // Beyond level 2 no draw would ever place a cube.
    FillHeap(std::clamp(p.PlayState.Level, 0, 2));
    choice_ = DrawChoices(p, cubeCount_, kChoiceSpread);
    Settle(heap_);
    push_ = 2 - DrawBelow(p, 3);
    if (push_ == 0 || push_ == 1) PushToWall(heap_, 1);
    if (push_ == 0 || push_ == 2) PushToWall(heap_, 2);
    // Pushed both ways: the shades follow one of the two walls.
    if (push_ == 0) push_ = 2 - DrawBelow(p, 2);
    walls_ = (LeansOn(heap_, 1) ? 1 : 0) | (LeansOn(heap_, 2) ? 2 : 0);
    RubricInitTail(0, 64);

    for (int i = 0; i < 4; ++i) {
        if (choice_[i] == cubeCount_) TraceQuestion({grid_.Centre(i)});
    }
}

void MyGame2::DrawRubric() {
    DrawRubricCommon();
    if (walls_ != 0) {
        // Band 0 the wall at b = 0, band 1 the one at a = 0, band 2 both.
        const int top = kWallHeight * (walls_ == 3 ? 2 : walls_ == 1 ? 1 : 0);
        DrawOp(5, kWallX, kWallY - top, top, 0, top + kWallHeight, kWallWidth, 0, kWall, kWallMask, "32");
    }
    // Floor first, and on each layer from the back corner forward, so nearer and higher cubes
    // cover the ones behind and below them.
    for (int h = 0; h < kLayers; ++h) {
        for (int a = 0; a < kSide; ++a) {
            for (int b = 0; b < kSide; ++b) {
                if (!heap_.Cube(a, b, h)) continue;
                const auto [x, y] = CubePosition(a, b, h);
                const int shade = FirstShade(a, b, push_) ? kFirstShade : kSecondShade;
                DrawOp(5, x, y, 0, 0, kCubeHeight, kCubeWidth, 0, shade, kCubeMask, "32");
            }
        }
    }
    grid_.Draw(p, choice_, hover_);
    DrawRubricMark();
}

void MyGame2::MouseMove(int& sceneState, int16_t&, int&, int&) {
    if (sceneState != 2) return;
    hover_ = grid_.Hover(p);
}

void MyGame2::OfferKeyTargets(KeyTargets& targets) const {
    grid_.Offer(targets);
}

void MyGame2::MouseUp(int& sceneState, int16_t& button, int&, int&) {
    if (sceneState != 2 || !p.InputOpen || button != 1) return;
    const int under = grid_.Under(p);
    // Booked half a second on.
    if (under >= 0) BookAnswer(choice_[under] == cubeCount_, p.GameFPS / 2);
}

}  // namespace tessaly
