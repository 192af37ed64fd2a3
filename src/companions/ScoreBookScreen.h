#pragma once
// The score book window: one card per profile, read again whenever the window comes to the front;
// a card opens its profile's history page (the category scores of the last series as lines, and
// each game's best and median answer time); a button saves every profile's history as one CSV.
#include <array>
#include <memory>
#include <optional>

#include "companions/Companion.h"
#include "companions/ScoreBook.h"
#include "companions/Widgets.h"
#include "platform/FileDialog.h"
#include "platform/Picture.h"

namespace tessaly {

class Clock;

namespace companion {

class ScoreBookScreen final : public Screen {
public:
    static constexpr uint32_t kStatusMs = 4000;  // how long "Saved" shows

    // The dialog asks where the CSV goes; null gives one that always answers as cancelled.
    ScoreBookScreen(Setting& setting, Clock& clock, std::unique_ptr<FileDialog> dialog = nullptr);
    ~ScoreBookScreen() override;
    Word Title() const override { return Word::ScoreBook; }
    void Layout(int width, int height) override;
    bool OnEvent(const WindowEvent& e) override;
    bool Update() override;
    void Draw(CGDISurface& canvas) override;

    const std::array<ScoreCard, 3>& Cards() const { return cards_; }
    const std::array<HistoryPage, 3>& Pages() const { return pages_; }
    void Reload();
    // The card page (-1) or a profile's history page (its slot).
    int Shown() const { return shown_; }
    void Show(int slot);
    // Asks for a file and writes every profile's history into it; the status says how it went.
    void SaveHistories();
    std::optional<Word> Status() const { return status_; }
    // Where a profile's card lies, and the header's buttons.
    Box CardBox(int slot) const;
    Box BackArea() const { return back_.Area; }
    Box SaveArea() const { return saveCsv_.Area; }

private:
    void DrawCard(CGDISurface& canvas, const ScoreCard& card, Box box, bool hover);
    void DrawFigure(CGDISurface& canvas, const ScoreCard& card, int x, int y, int size);
    void DrawHistory(CGDISurface& canvas, const ScoreCard& card, const HistoryPage& page);
    void DrawChart(CGDISurface& canvas, const HistoryPage& page, Box box);
    void DrawTimes(CGDISurface& canvas, const HistoryPage& page, Box box);

    Setting& setting_;
    Clock& clock_;
    std::unique_ptr<FileDialog> dialog_;
    Writer text_;
    Backdrop backdrop_;
    std::optional<Picture> figures_;  // head.bmp: 108 x 108 cells, keyed magenta
    std::array<ScoreCard, 3> cards_;
    std::array<std::vector<HistoryRecord>, 3> histories_;
    std::array<HistoryPage, 3> pages_;
    PushButton back_, saveCsv_;
    int shown_ = -1;
    int hoverCard_ = -1;
    std::optional<Word> status_;
    uint32_t statusSince_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace companion
}  // namespace tessaly
