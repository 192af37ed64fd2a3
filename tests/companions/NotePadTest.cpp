#include "companions/NotePad.h"

#include <gtest/gtest.h>

#include "companions/NotesScreen.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "support/TempFolder.h"

namespace tessaly::companion {
namespace {

TEST(NotePad, TypingBackspaceAndEnterAtTheCaret) {
    NotePad pad;
    EXPECT_TRUE(pad.Type("Zoë 中"));
    EXPECT_EQ(pad.Length(), 5u);
    EXPECT_TRUE(pad.NewLine());
    EXPECT_TRUE(pad.Type("🙂"));
    EXPECT_EQ(pad.Text(), "Zoë 中\n🙂");
    EXPECT_EQ(pad.Length(), 7u);
    // Backspace takes whole characters of four, one, three and two bytes.
    for (const char* left : {"Zoë 中\n", "Zoë 中", "Zoë ", "Zoë"}) {
        EXPECT_TRUE(pad.Backspace());
        EXPECT_EQ(pad.Text(), left);
        EXPECT_EQ(pad.Caret(), pad.Text().size());
    }
    EXPECT_TRUE(pad.Backspace());
    EXPECT_EQ(pad.Text(), "Zo");
    EXPECT_EQ(pad.Length(), 2u);

    // In the middle: the caret moves over whole characters, typing goes in before it.
    pad.SetText("añb");
    pad.Left();
    pad.Left();
    EXPECT_EQ(pad.Caret(), 1u);
    EXPECT_TRUE(pad.Type("X"));
    EXPECT_EQ(pad.Text(), "aXñb");
    EXPECT_TRUE(pad.Delete());
    EXPECT_EQ(pad.Text(), "aXb");
    pad.MoveTo(0);
    EXPECT_FALSE(pad.Backspace());
    pad.MoveTo(99);
    EXPECT_FALSE(pad.Delete());
    pad.SetText("ñ");
    pad.MoveTo(1);  // inside the character: its start
    EXPECT_EQ(pad.Caret(), 0u);

    // Typed text brings no line breaks or control characters of its own; a tab is a space.
    pad.SetText("");
    EXPECT_TRUE(pad.Type("a\nb\r\x01\tc\x7F"));
    EXPECT_EQ(pad.Text(), "ab c");
    EXPECT_FALSE(pad.Type("\x02\n"));
}

TEST(NotePad, TheBoundHoldsForTypingAndEnter) {
    NotePad pad(5);
    EXPECT_TRUE(pad.Type("abc"));
    EXPECT_TRUE(pad.Type("中文字"));  // only two fit
    EXPECT_EQ(pad.Text(), "abc中文");
    EXPECT_TRUE(pad.Full());
    const unsigned revision = pad.Revision();
    EXPECT_FALSE(pad.Type("x"));
    EXPECT_FALSE(pad.NewLine());
    EXPECT_EQ(pad.Revision(), revision);
    EXPECT_TRUE(pad.Backspace());
    EXPECT_TRUE(pad.NewLine());
    EXPECT_EQ(pad.Text(), "abc中\n");
    pad.SetText("0123456789");
    EXPECT_EQ(pad.Text(), "01234");
    EXPECT_EQ(NotePad().MaxChars(), 4000u);
}

// Ten pixels a character, twenty for a Chinese one.
int TestWidth(std::string_view ch) {
    return static_cast<unsigned char>(ch[0]) >= 0xE0 ? 20 : 10;
}

std::vector<std::string> Wrapped(std::string_view text, int width) {
    std::vector<std::string> out;
    for (const Row& r : WrapText(text, width, TestWidth))
        out.emplace_back(text.substr(r.Begin, r.End - r.Begin));
    return out;
}

TEST(NotePad, WrapPositions) {
    using Rows = std::vector<std::string>;
    struct Case {
        const char* text;
        int width;
        Rows rows;
    } cases[] = {
        {"", 100, {""}},
        {"short", 100, {"short"}},
        {"aaa bbb ccc", 70, {"aaa bbb ", "ccc"}},  // the space hangs at the row's end
        {"aaa bbb      ccc", 70, {"aaa bbb      ", "ccc"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a long word is cut between characters
        {"one-two-three", 80, {"one-two-", "three"}},
        {"a\n\nb\n", 100, {"a", "", "b", ""}},
        {"中文的句子很长", 60, {"中文的", "句子很", "长"}},
        {"我们好。你", 60, {"我们", "好。你"}},      // a full stop never begins a row
        {"ab（中文）", 40, {"ab", "（中", "文）"}},  // nor does an opening bracket end one
        {"x", 0, {"x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrapped(c.text, c.width), c.rows) << c.text << " in " << c.width;

    // The caret at a soft break shows at the start of the next row; at a line break, on its own row.
    const std::string text = "aaa bbb ccc\nd";
    const auto rows = WrapText(text, 70, TestWidth);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(RowOfCaret(rows, 7), 0u);
    EXPECT_EQ(RowOfCaret(rows, 8), 1u);
    EXPECT_EQ(RowOfCaret(rows, 11), 1u);
    EXPECT_EQ(RowOfCaret(rows, 12), 2u);
}

TEST(NotePad, SaveAndLoadRoundTrip) {
    test::TempFolder dir;
    const std::string path = dir / "savedata/notes.txt";
    EXPECT_EQ(LoadNotes(path), "");  // no file yet
    const std::string text = "Einkauf: Brot, Käse\n\n明天：脑龄测试 🙂\n";
    ASSERT_TRUE(SaveNotes(path, text, true));  // the folder is made
    EXPECT_EQ(test::ReadBytes(path), text);
    EXPECT_EQ(LoadNotes(path), text);
    ASSERT_TRUE(SaveNotes(path, "", false));
    EXPECT_EQ(LoadNotes(path), "");
}

TEST(NotePad, DamagedAndHugeNotesFiles) {
    test::TempFolder dir;
    const std::string path = dir / "notes.txt";
    // A byte order mark, Windows line ends, a NUL, a lone continuation byte and a cut character.
    test::WriteBytes(path, std::string("\xEF\xBB\xBF"
                                       "a\r\nb\rc\0d\x80"
                                       "e\xE4\xB8",
                                       15));
    EXPECT_EQ(LoadNotes(path),
              "a\nb\ncd\xEF\xBF\xBD"
              "e\xEF\xBF\xBD");

    // Far more than the pad holds: only what fits is read, and a character cut by the read is no
    // damage of the file.
    std::string huge;
    for (int i = 0; i < 300'000; ++i)
        huge += "中";
    test::WriteBytes(path, huge);
    const std::string loaded = LoadNotes(path);
    EXPECT_EQ(loaded, huge.substr(0, 3 * NotePad::kMaxChars));
    test::WriteBytes(path, std::string(NotePad::kMaxChars * 4 + 2, '\0') + "中文");
    EXPECT_EQ(LoadNotes(path), "");

    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // not a file at all
    EXPECT_EQ(LoadNotes(path), "");
    EXPECT_FALSE(SaveNotes(path, "x", false));
}

TEST(NotePad, TheNotesWindowSavesEveryFewSecondsAndOnClose) {
    test::TempFolder dir;
    VirtualClock clock;
    Setting setting;
    setting.EditionFlag = 1;
    setting.ProgramFolder = dir.Path();
    InitFonts(setting.Fonts, 1);
    SaveNotes(dir / "savedata/notes.txt", "kept", false);
    NotesScreen notes(setting, clock);
    notes.Layout(520, 420);
    EXPECT_EQ(notes.Pad().Text(), "kept");
    auto send = [&](WindowEvent::Type type, int key = 0, std::string text = {}) {
        WindowEvent e;
        e.type = type;
        e.key = key;
        e.text = std::move(text);
        return notes.OnEvent(e);
    };
    EXPECT_TRUE(send(WindowEvent::Type::Text, 0, " 中文"));
    EXPECT_TRUE(send(WindowEvent::Type::Key, 13));
    EXPECT_TRUE(send(WindowEvent::Type::Text, 0, "x"));
    EXPECT_TRUE(send(WindowEvent::Type::Key, 8));
    notes.Update();
    EXPECT_EQ(test::ReadBytes(notes.FilePath()), "kept");  // not yet
    clock.SleepMs(NotesScreen::kSaveEveryMs);
    notes.Update();
    EXPECT_EQ(test::ReadBytes(notes.FilePath()), "kept 中文\n");
    EXPECT_GT(notes.TextInputArea().w, 0);

    EXPECT_TRUE(send(WindowEvent::Type::Text, 0, "end"));
    notes.OnClose();
    EXPECT_EQ(test::ReadBytes(notes.FilePath()), "kept 中文\nend");
    CGDISurface canvas;
    canvas.Create(520, 420);
    notes.Draw(canvas);
}

}  // namespace
}  // namespace tessaly::companion
