#pragma once
// The game's own message box: one or two centred lines ("[BR]" breaks, "[C]...[/C]" highlights),
// OK or Yes/No buttons with hover fades, dragging, Enter and Esc. Each button carries a command word.
#include <cstdint>
#include <string>

namespace tessaly {

struct Program;

inline constexpr uint32_t kMsgTextColour = 0;
inline constexpr uint32_t kMsgShadowColour = 16777215;
inline constexpr uint32_t kMsgHighlightColour = 16716049;

void LoadMsgBoxGraphics(Program& p);
// buttonSet 4: OK (button 0); 16: Yes and No (buttons 1 and 2); other: no button.
void ShowMsgBox(Program& p, const std::string& text, int buttonSet, const std::string& command0,
                const std::string& command1, const std::string& command2, uint32_t textColour = kMsgTextColour,
                uint32_t shadowColour = kMsgShadowColour, uint32_t highlightColour = kMsgHighlightColour);
// An OK box that only closes.
void ShowMessage(Program& p, int langTextEntry);
void LayoutMsgBoxButtons(Program& p);
void DrawMsgBox(Program& p);
void MsgBoxMouseDown(Program& p, int button, int x, int y);
void MsgBoxMouseMove(Program& p, int button, int x, int y);
bool MsgBoxMouseUp(Program& p, int x, int y);
// Enter (13) and Esc (27); true when a button was pressed.
bool MsgBoxKey(Program& p, int key);
void MsgBoxPress(Program& p, int n);
void RunMsgBoxCommand(Program& p, const std::string& word);
// The update answer: the updater takes over and the program ends; where there is no updater to
// start, an OK box says where new versions come from and the program runs on.
void StartUpdate(Program& p);

}  // namespace tessaly
