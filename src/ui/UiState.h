#pragma once
#include <array>
#include <string>
#include <vector>

#include "gfx/Surface.h"
#include "ui/Event.h"

namespace tessaly {

struct ButtonEntry {
    int Image = 0;
    int Left = 0;
    int Alpha = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    bool Visible = false;
};

struct UiState {
    EventTableType EventTable;
    CGDISurface SpareSurface;  // what an event surface number outside the table reaches

    // Image buttons.
    std::vector<std::array<CGDISurface, 4>> ButtonImages;
    std::vector<int> ButtonKinds;
    int ButtonImageCount = 0;
    std::vector<ButtonEntry> ButtonTable;
    int ButtonCount = -1;
    int ButtonMinAlpha = 0;

    // Message boxes.
    bool MsgBoxOpen = false;
    std::array<CGDISurface, 2> MsgBoxPicture;
    std::array<CGDISurface, 2> MsgBoxSource;  // the two bands of the box picture as loaded
    std::array<std::array<CGDISurface, 4>, 3> MsgBoxButtonImages;
    struct {
        int X = 0, Y = 0, Width = 0, Height = 0, GrabX = 0, GrabY = 0;
    } MsgBoxRect;
    std::array<ButtonEntry, 3> MsgBoxButtons;
    std::array<std::string, 3> MsgBoxCommands;
    bool MsgBoxDragging = false;
    bool MsgBoxSavedTextVisible = false;
};

}  // namespace tessaly
