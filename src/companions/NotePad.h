#pragma once
// The note pad's text: editing at a caret, a bound on its length, soft wrapping into rows, and the
// notes file it is kept in.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::companion {

class NotePad {
public:
    static constexpr size_t kMaxChars = 4000;

    explicit NotePad(size_t maxChars = kMaxChars) : maxChars_(maxChars) {}

    const std::string& Text() const { return text_; }
    size_t Caret() const { return caret_; }    // a byte offset at a character's start (or the end)
    size_t Length() const { return length_; }  // characters; a line break counts as one
    size_t MaxChars() const { return maxChars_; }
    bool Full() const { return length_ >= maxChars_; }
    // Grows with every change; the screen saves when it moved since the last save.
    unsigned Revision() const { return revision_; }

    // Replaces the text (cleaned, cut to the bound); the caret goes to the end.
    void SetText(std::string_view utf8);
    // Inserts typed text at the caret, as much as the bound leaves room for. Line breaks and
    // other control characters are left out (Enter makes lines). False when nothing went in.
    bool Type(std::string_view utf8);
    bool NewLine();
    bool Backspace();  // the character before the caret
    bool Delete();     // the character after it
    void Left();
    void Right();
    void MoveTo(size_t byte);  // a byte inside a character moves to that character's start

private:
    bool Insert(std::string_view clean, size_t chars);

    std::string text_;
    size_t caret_ = 0;
    size_t length_ = 0;
    size_t maxChars_;
    unsigned revision_ = 0;
};

// Text made fit for the pad: bad UTF-8 becomes U+FFFD, a byte order mark goes, CR LF and lone CR
// become LF, a tab a space, other control characters are dropped; at most maxChars characters.
std::string CleanNoteText(std::string_view bytes, size_t maxChars, bool keepLineBreaks = true);

// One row of wrapped text: the bytes [Begin, End). A soft break leaves its spaces at the end of the
// row (End is the next row's Begin); a line break is in neither row.
struct Row {
    size_t Begin = 0, End = 0;
};
// Wraps at spaces, after hyphens and slashes, and between Chinese characters (never before closing
// punctuation or after opening punctuation); a word longer
// than the row is cut between characters. charWidth measures one character in pixels.
std::vector<Row> WrapText(std::string_view text, int maxWidth,
                          const std::function<int(std::string_view)>& charWidth);
// The row that shows the caret: the last row that begins at or before it.
size_t RowOfCaret(const std::vector<Row>& rows, size_t caret);

// The notes file: at most the pad's bound is read (a larger or damaged file is read as far as it
// fits and cleaned). Empty when there is no file.
std::string LoadNotes(const std::string& path, size_t maxChars = NotePad::kMaxChars);
// Writes the text as UTF-8 through a temporary file and a rename; creates the folder. sync: flush
// to the disk first.
bool SaveNotes(const std::string& path, std::string_view text, bool sync);

}  // namespace tessaly::companion
