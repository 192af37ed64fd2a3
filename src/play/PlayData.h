#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "play/AnswerTimes.h"
#include "play/GameClock.h"
#include "play/PlayerRecord.h"

namespace tessaly {

struct PlayStateType {
    // An index, so a round has LastIndex + 1 questions.
    int LastIndex = 0;
    int TimeLimit = 0;  // ms per question; <= 0 no limit
    int Level = 0;
    std::array<int, 100> Results{};  // 1 right, -1 wrong or timed out, 0 not yet answered
    int ResultCount = 0;
};

struct PlayTimerType {
    int32_t ShownTime = 0;
    int32_t QuestionStart = 0;
    int32_t TotalTime = 0;
};

struct PlayData {
    PlayStateType PlayState;
    PlayTimerType PlayTimer;
    GameClock PlayClock;  // what TickNow reads: stands still while the game does
    int GameFPS = 20;
    bool InputOpen = false;
    int MarkState = 0;
    std::string GameDir;
    std::vector<std::string> GameText;
    int ThemeValue = 0, BoardX = 0, BoardY = 0;
    std::array<PlayerRecord, 3> PlayerRecords;
    int StampZoom = 100;
    AnswerTimesState AnswerTimes;
};

}  // namespace tessaly
