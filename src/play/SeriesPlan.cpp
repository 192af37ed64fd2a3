/*
 * Turns the command line into the series plan and back. Decoding fills the slot, level, indices
 * and two parallel vectors, then picks the scene: the game at PlanIndex while that lies within
 * 0..PlanLast, 9999 without a usable plan, 9998 once the index has passed the last entry. On the
 * way it raises the profile's levels when a game starts, and its series count and category bests
 * at the end. Encoding writes the same layout, so a change to one side needs the same change on
 * the other.
 */
#include "play/SeriesPlan.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

#include "core/Program.h"

namespace tessaly {

namespace {

// A field converts only when it is a whole decimal number (spaces around allowed); otherwise the
// value keeps its 0, as a failed conversion does.
int Field(const std::string& s, size_t start, size_t width) {
    if (start >= s.size()) return 0;
    std::string f = s.substr(start, width);
    size_t b = f.find_first_not_of(' '), e = f.find_last_not_of(' ');
    if (b == std::string::npos) return 0;
    f = f.substr(b, e - b + 1);
    size_t i = (f[0] == '-' || f[0] == '+') ? 1 : 0;
    if (i == f.size()) return 0;
    for (size_t k = i; k < f.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(f[k]))) return 0;
    }
    // Cannot overflow: callers ask for at most three characters, so the digits stay below 1000.
    int v = std::stoi(f.substr(i));
    return f[0] == '-' ? -v : v;
}

// Puts width - 1 zeros in front and keeps the last `width` characters: 7 at width 3 gives "007",
// while 123 at width 2 is cut to "23".
std::string Digits(int value, size_t width) {
    std::string s = std::string(width - 1, '0') + std::to_string(value);
    return s.substr(s.size() - width);
}

// The category 0..4 of a game number, -1 for none.
int CategoryOf(const Program& p, int game) {
    if (game < 0 || game >= static_cast<int>(p.GameTable.size())) return -1;
    const int c = p.GameTable[game].Category;
    return c >= 0 && c <= 4 ? c : -1;
}

// Null for a slot without a record; callers test the result before they touch the profile.
PlayerRecord* Profile(Program& p, int slot) {
    return slot >= 0 && slot < static_cast<int>(p.PlayerRecords.size()) ? &p.PlayerRecords[slot] : nullptr;
}

}  // namespace

void DecodeSeriesPlan(Program& p, const std::string& commandLine) {
    std::string cmd = commandLine;
    std::transform(cmd.begin(), cmd.end(), cmd.begin(), [](unsigned char c) { return std::tolower(c); });
    if (cmd.empty()) {
        p.SceneId = 9999;
        return;
    }
    p.PlayerSlot = Field(cmd, 0, 2);
    p.SeriesLevel = Field(cmd, 2, 2);
    p.PlanLast = Field(cmd, 4, 2);
    p.PlanIndex = Field(cmd, 6, 2);
    if (p.PlanLast < 0) {
        // No plan can be sized from it; start the title afresh rather than book a phantom series.
        p.PlanGames.clear();
        p.PlanScores.clear();
        p.SceneId = 9999;
        return;
    }
    p.PlanGames.assign(p.PlanLast + 1, 0);
    p.PlanScores.assign(p.PlanLast + 1, 0);
    for (int k = 0; k <= p.PlanLast; ++k) {
        // Five characters per game follow the eight of the header, so game 2 has its number at 18
        // and its score at 20. Fields past the end of a short line read as 0.
        p.PlanGames[k] = Field(cmd, 8 + 5 * k, 2);
        p.PlanScores[k] = Field(cmd, 10 + 5 * k, 3);
    }
    switch (cmd.back()) {
        case '0':
            p.MainWindowState = WindowState::Normal;
            break;
        case '1':
            p.MainWindowState = WindowState::Minimized;
            break;
        case '2':
            p.MainWindowState = WindowState::Maximized;
            break;
        default:
            break;
    }

    if (p.PlanIndex >= 0 && p.PlanIndex <= p.PlanLast) {
        p.SceneId = p.PlanGames[p.PlanIndex];
        PlayerRecord* r = Profile(p, p.PlayerSlot);
        // A plan of one game and level 99 raise no levels. The range test is needed because
        // SceneId serves as an index here and a field may hold a negative number.
        if (r && p.PlanLast >= 1 && p.SeriesLevel != 99 && p.SceneId >= 0 && p.SceneId < 100) {
            if (r->GameLevel[p.SceneId] < p.SeriesLevel) r->GameLevel[p.SceneId] = p.SeriesLevel;
            if (r->MaxLevel < p.SeriesLevel) r->MaxLevel = p.SeriesLevel;
        }
        return;
    }
    if (p.PlanIndex < 0) {
        p.SceneId = 9999;
        return;
    }

    // The series is over.
    PlayerRecord* r = Profile(p, p.PlayerSlot);
    if (!r) {
        p.SceneId = 9999;
        return;
    }
    // An age test left early booked nothing: the age from before stays.
    if (p.PlanGames[0] == 99 && p.PlanScores[0] > 0) r->GameLevel[99] = p.PlanScores[0];
    // From here on PlanScores holds kept scores. The age result above needs the raw value and so
    // is read first; the category bests below need the kept ones.
    for (int& score : p.PlanScores)
        score = SeriesScore(p.SeriesLevel, score);
    // A damaged or imported profile may already hold the largest count: it stays there.
    if (r->SeriesCount < std::numeric_limits<int32_t>::max()) r->SeriesCount += 1;
    p.SceneId = 9998;
    // Copied before the loop raises CategoryBest, so it holds the bests from before this series.
    p.PreviousCategoryBest = r->CategoryBest;
    if (p.PlanLast >= 1) {
        for (int k = 0; k <= p.PlanLast; ++k) {
            const int c = CategoryOf(p, p.PlanGames[k]);
            if (c >= 0 && r->CategoryBest[c] < p.PlanScores[k]) r->CategoryBest[c] = p.PlanScores[k];
        }
        p.SeriesCategoryScore = SeriesCategoryScores(p, p.PlanScores);
    }
}

int SeriesScore(int seriesLevel, int score) {
    if (seriesLevel == 99) return 0;
    // Multiplies before dividing, so only the end result is truncated: 80 is kept as 26 at level 0
    // and as 53 at level 1.
    return seriesLevel < 2 ? (seriesLevel + 1) * score / 3 : score;
}

std::array<int, 5> SeriesCategoryScores(const Program& p, const std::vector<int>& keptScores) {
    std::array<int, 5> scores{};
    const size_t n = std::min(keptScores.size(), p.PlanGames.size());
    for (size_t k = 0; k < n; ++k) {
        const int c = CategoryOf(p, p.PlanGames[k]);
        if (c >= 0) scores[c] = keptScores[k];
    }
    return scores;
}

std::string EncodeSeriesPlan(const Program& p) {
    std::string s =
        Digits(p.PlayerSlot, 2) + Digits(p.SeriesLevel, 2) + Digits(p.PlanLast, 2) + Digits(p.PlanIndex, 2);
    for (int k = 0; k <= p.PlanLast; ++k) {
        // Entries the vectors lack are written as 0, so the length always fits PlanLast and the
        // window state stays behind the last game.
        int game = k < static_cast<int>(p.PlanGames.size()) ? p.PlanGames[k] : 0;
        int score = k < static_cast<int>(p.PlanScores.size()) ? p.PlanScores[k] : 0;
        s += Digits(game, 2) + Digits(score, 3);
    }
    // Relies on WindowState numbering Normal, Minimized and Maximized as 0, 1 and 2, the digits
    // the decoder expects.
    s += static_cast<char>('0' + static_cast<int>(p.MainWindowState));
    return s;
}

}  // namespace tessaly
