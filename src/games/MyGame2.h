#pragma once
// Cube count: a heap of cubes on a 5 x 5 floor, up to four high, in an isometric view. The cubes
// have fallen and been pushed against one or two back walls, so the hidden ones follow from the
// visible ones; the player clicks the number of cubes among four choices.
#include <array>
#include <cstdint>
#include <utility>

#include "play/ChoiceGrid.h"
#include "play/Framework.h"

namespace tessaly {

class MyGame2 final : public MiniGame {
public:
    static constexpr int kSide = 5;    // a and b run 0..4
    static constexpr int kLayers = 4;  // h runs 0..3, 0 is the floor

    // Cube(a, b, h): a and b the two floor axes, h the height.
    struct Heap {
        std::array<bool, kSide * kSide * kLayers> Cells{};
        bool& Cube(int a, int b, int h) { return Cells[(h * kSide + b) * kSide + a]; }
        bool Cube(int a, int b, int h) const { return Cells[(h * kSide + b) * kSide + a]; }
        int Count() const;
    };

    explicit MyGame2(Program& p) : MiniGame(p) {}

    void GameInit() override;
    void RubricInit() override;
    void DrawRubric() override;
    void MouseMove(int& sceneState, int16_t& button, int& x, int& y) override;
    void MouseUp(int& sceneState, int16_t& button, int& x, int& y) override;
    void OfferKeyTargets(KeyTargets& targets) const override;

    // Every cube falls until it stands on the floor or on another cube.
    static void Settle(Heap& heap);
    // Every cube slides toward the wall at a = 0 (axis 1) or at b = 0 (axis 2) as far as it can.
    static void PushToWall(Heap& heap, int axis);
    // Where the picture of cube (a, b, h) lands: its top-left corner on the game picture.
    static std::pair<int, int> CubePosition(int a, int b, int h);
    // The first shade (fk0) or the second (fk1): the rows of cubes pushed against the wall of
    // axis `push` take turns in the two shades, which helps to count along them.
    static bool FirstShade(int a, int b, int push);
    // True when every cube stands against the wall at a = 0 (axis 1) or at b = 0 (axis 2) or
    // against another cube on its way there: the heap leans on that wall, so it is drawn.
    static bool LeansOn(const Heap& heap, int axis);

    const Heap& Cubes() const { return heap_; }
    int CubeCount() const { return cubeCount_; }
    const std::array<int, 4>& Choice() const { return choice_; }
    int Push() const { return push_; }
    // The back walls drawn behind the heap: bit 1 the wall at a = 0, bit 2 the one at b = 0.
    int Walls() const { return walls_; }
    int Hover() const { return hover_; }
    const ChoiceGrid& Grid() const { return grid_; }

private:
    void FillHeap(int level);

    ChoiceGrid grid_;
    Heap heap_;
    int cubeCount_ = 0;
    std::array<int, 4> choice_{};
    int push_ = 1;
    int walls_ = 3;
    int hover_ = -1;
};

}  // namespace tessaly
