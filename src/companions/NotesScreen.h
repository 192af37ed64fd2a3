#pragma once
// The notes window: one ruled page, typed on at a caret (with the desktop's input methods), kept in
// the profile folder as savedata/notes.txt.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "companions/Companion.h"
#include "companions/NotePad.h"

namespace tessaly {

class Font;

namespace companion {

class NotesScreen final : public Screen {
public:
    static constexpr uint32_t kSaveEveryMs = 3000;

    NotesScreen(Setting& setting, Clock& clock);
    Word Title() const override { return Word::Notes; }
    void Layout(int width, int height) override;
    bool OnEvent(const WindowEvent& e) override;
    bool Update() override;
    void Draw(CGDISurface& canvas) override;
    void OnClose() override;
    Box TextInputArea() const override;

    NotePad& Pad() { return pad_; }
    std::string FilePath() const;

private:
    void Rewrap();
    void KeepCaretInView();
    void Save(bool sync);
    size_t PositionAtX(size_t row, int x) const;
    size_t RowEnd(size_t row) const;
    int CaretX() const;
    int CharWidth(std::string_view ch);

    Setting& setting_;
    Clock& clock_;
    Writer text_;
    Backdrop backdrop_;
    NotePad pad_;
    std::shared_ptr<const Font> font_;
    std::unordered_map<std::string, int> widths_;
    std::vector<Row> rows_;
    Box page_;
    int width_ = 0, height_ = 0;
    int textLeft_ = 0, textTop_ = 0, textWidth_ = 1, visibleRows_ = 1;
    size_t firstRow_ = 0;
    int goalX_ = -1;  // where Up and Down aim, kept while they repeat
    unsigned savedRevision_ = 0;
    bool saveFailed_ = false;
    uint32_t lastSaveMs_ = 0;
    uint32_t blinkFrom_ = 0;
    bool caretShown_ = true;
};

}  // namespace companion
}  // namespace tessaly
