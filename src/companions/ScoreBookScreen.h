#pragma once
// The score book window: one card per profile, read again whenever the window comes to the front.
#include <array>
#include <optional>

#include "companions/Companion.h"
#include "companions/ScoreBook.h"
#include "platform/Picture.h"

namespace tessaly::companion {

class ScoreBookScreen final : public Screen {
public:
    explicit ScoreBookScreen(Setting& setting);
    Word Title() const override { return Word::ScoreBook; }
    void Layout(int width, int height) override;
    bool OnEvent(const WindowEvent& e) override;
    bool Update() override { return false; }
    void Draw(CGDISurface& canvas) override;

    const std::array<ScoreCard, 3>& Cards() const { return cards_; }
    void Reload();

private:
    void DrawCard(CGDISurface& canvas, const ScoreCard& card, Box box);
    void DrawFigure(CGDISurface& canvas, const ScoreCard& card, int x, int y, int size);

    Setting& setting_;
    Writer text_;
    Backdrop backdrop_;
    std::optional<Picture> figures_;  // head.bmp: 108 x 108 cells, keyed magenta
    std::array<ScoreCard, 3> cards_;
    int width_ = 0, height_ = 0;
};

}  // namespace tessaly::companion
