#include "scenesheet/Scenes.h"

#include <algorithm>
#include <cstdio>

#include "scenesheet/Runner.h"

namespace tessaly::scenesheet {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kSeed = 7;
constexpr int kStages = 6;  // stages 100..105 of stages.cfg

// The bot's timing, in frames.
constexpr int kStartClick = 25;     // the click on the explanation picture, once it is loaded
constexpr int kClickDelay = 10;     // from a question's trace line to its first click
constexpr int kPointStep = 3;       // between the clicks of one question
constexpr int kWindow = 400;        // a replay runs this far past its last click
constexpr int kTimeOutRun = 20000;  // enough for every question to time out
constexpr int kMarkShown = 6;       // from the click to the shot of the answer's mark
constexpr int kResultsShown = 40;   // from the results screen to its shot (the appraisal has landed)
constexpr int kAgeShown = 20;       // from the age test's age to its shot

// A series plan of one game at the easy level for no profile (the hand-over goes to the title).
std::string PlanOf(int game) {
    char plan[16];
    std::snprintf(plan, sizeof plan, "09000000%02d0000", game);
    return plan;
}

// Game_Settings.ini with only stage `stage` (0..5) to choose from.
std::vector<std::string> OnlyStage(int stage) {
    std::vector<std::string> lines{"[StageIEn]"};
    for (int k = 0; k < kStages; ++k)
        lines.push_back("Stage" + std::to_string(100 + k) + "=" + (k == stage ? "True" : "False"));
    return lines;
}

struct Played {
    std::string Script;
    int Question = -1;  // frame of the first question's trace line
    int Answer = -1;    // frame the first question was answered (its last click, or its booking)
    int Results = -1;   // frame to shoot the results at
};

const TraceLine* First(const std::vector<TraceLine>& trace, const std::string& word,
                       const std::string& detail) {
    for (const TraceLine& t : trace) {
        if (t.Word == word && (detail.empty() || (!t.Details.empty() && t.Details[0] == detail))) return &t;
    }
    return nullptr;
}

// Plays the game right where the trace names the clicks; where it names none, lets the rest of
// the questions time out. Each replay starts over with the clicks found so far.
Played Play(Runner& run, const std::string& plan, const std::vector<std::string>& settings) {
    Played p;
    p.Script = Runner::Click(kStartClick, 360, 300);
    int last = kStartClick, handled = 0, firstClick = -1;
    bool waiting = false;
    std::vector<TraceLine> trace;
    for (int round = 0; round < 64; ++round) {
        run.Reset(settings);
        run.Run(kSeed, waiting ? kTimeOutRun : last + kWindow, p.Script, plan);
        trace = run.Trace();
        if (waiting) break;
        std::vector<const TraceLine*> asks, rests;
        for (const TraceLine& t : trace) {
            if (t.Word != "question" || t.Details.size() < 2) continue;
            if (t.Details[1] == "click") asks.push_back(&t);
            if (t.Details[1] == "rest" && t.Details.size() >= 5) rests.push_back(&t);
        }
        if (static_cast<int>(asks.size()) <= handled) {
            if (First(trace, "state", "3") || First(trace, "age", "")) break;
            waiting = true;  // no question to answer by clicks: the rest times out
            continue;
        }
        const TraceLine& ask = *asks[handled++];
        std::vector<std::pair<int, int>> points;
        for (size_t k = 2; k + 1 < ask.Details.size(); k += 2)
            points.push_back({std::stoi(ask.Details[k]), std::stoi(ask.Details[k + 1])});
        int at = ask.Frame + kClickDelay;
        // A moving target is clicked where and when it comes to rest.
        for (const TraceLine* r : rests) {
            if (r->Frame == ask.Frame && r->Details[0] == ask.Details[0] && points.size() == 1) {
                points[0] = {std::stoi(r->Details[2]), std::stoi(r->Details[3])};
                at = std::max(at, std::stoi(r->Details[4]));
            }
        }
        if (points.empty()) {
            last = std::max(last, ask.Frame);
            continue;
        }
        for (auto [x, y] : points) {
            p.Script += Runner::Click(at, x, y);
            last = at;
            at += kPointStep;
        }
        if (firstClick < 0) firstClick = last;  // the answer is given with its last click
    }
    if (const TraceLine* q = First(trace, "question", "")) p.Question = q->Frame;
    // The results screen, or the age test's age once its digits stopped rolling.
    if (const TraceLine* s = First(trace, "state", "3")) p.Results = s->Frame + kResultsShown;
    if (const TraceLine* a = First(trace, "age", "")) p.Results = a->Frame + kAgeShown;
    p.Answer = firstClick;
    if (p.Answer < 0) {
        if (const TraceLine* r = First(trace, "result", "")) p.Answer = r->Frame;
    }
    if (p.Question < 0) {
        if (const TraceLine* s = First(trace, "state", "2")) p.Question = s->Frame + kClickDelay;
    }
    return p;
}

SceneShots ShootGame(const SceneJob& job, Runner& run, const fs::path& out) {
    SceneShots s{job.Name, job.Title, {}, {}};
    const std::vector<std::string> settings = OnlyStage(job.Game % kStages);
    const std::string plan = PlanOf(job.Game);
    const Played p = Play(run, plan, settings);
    std::vector<std::pair<std::string, int>> wanted{{"explanation", kStartClick - 1}};
    // Just before the first click.
    if (p.Question > 0) wanted.push_back({"question", p.Question + kClickDelay - 1});
    if (p.Answer > 0) wanted.push_back({"after an answer", p.Answer + kMarkShown});
    if (p.Results > 0) wanted.push_back({"results", p.Results});
    std::vector<std::pair<int, std::string>> shots;
    int frames = 0;
    for (const auto& [label, frame] : wanted) {
        std::string stem = label;
        std::replace(stem.begin(), stem.end(), ' ', '-');
        const fs::path file = out / (job.Name + "-" + stem + ".png");
        shots.push_back({frame, file.string()});
        s.Shots.push_back({label, file});
        frames = std::max(frames, frame + 2);
    }
    run.Reset(settings);
    if (run.Run(kSeed, frames, p.Script, plan, shots) != 0) s.Problem = "the program failed: " + run.Errors();
    if (p.Results < 0) s.Problem += " no results screen was reached";
    return s;
}

// The first question of a game on every stage.
SceneShots ShootStages(const SceneJob& job, Runner& run, const fs::path& out) {
    SceneShots s{job.Name, job.Title, {}, {}};
    const std::string plan = PlanOf(job.Game);
    const std::string script = Runner::Click(kStartClick, 360, 300);
    for (int k = 0; k < kStages; ++k) {
        run.Reset(OnlyStage(k));
        run.Run(kSeed, kWindow, script, plan);
        const std::vector<TraceLine> trace = run.Trace();
        const TraceLine* q = First(trace, "question", "");
        const TraceLine* music = First(trace, "music", "create");
        if (!q) {
            s.Problem += " no question on stage " + std::to_string(100 + k);
            continue;
        }
        const fs::path file = out / (job.Name + "-" + std::to_string(100 + k) + ".png");
        run.Reset(OnlyStage(k));
        run.Run(kSeed, q->Frame + kClickDelay + 1, script, plan,
                {{q->Frame + kClickDelay - 1, file.string()}});
        s.Shots.push_back({"stage " + std::to_string(100 + k) +
                               (music && music->Details.size() > 1 ? " (" + music->Details[1] + ")" : ""),
                           file});
    }
    return s;
}

// The title's screens: a new player from an empty folder through every sub-screen and question.
SceneShots ShootTitle(const SceneJob& job, Runner& run, const fs::path& out) {
    SceneShots s{job.Name, job.Title, {}, {}};
    struct Step {
        int Frame;
        std::string Input;  // script lines, or a click "x y"
        const char* Shot;   // the label of a shot taken just before the step, or null
    };
    auto click = [](int f, int x, int y) { return Runner::Click(f, x, y); };
    auto key = [](int f, const char* k) { return std::to_string(f) + " key " + k + "\n"; };
    // Button centres from main.ini's title layout.
    const std::vector<Step> steps{
        {30, click(30, 360, 368), "first screen"},         // more
        {50, click(50, 660, 523), "more"},                 // back
        {60, click(60, 360, 312), nullptr},                // start: no profile yet
        {70, "70 text Mira\n", nullptr},                   // the name
        {84, click(84, 316, 382), "name entry"},           // the left figure
        {90, key(90, "enter"), nullptr},                   // confirm: the player menu
        {120, click(120, 503, 490), "player menu"},        // practise, no game chosen
        {135, key(135, "enter"), "message"},               // close the message
        {145, click(145, 515, 64), nullptr},               // training series
        {165, click(165, 660, 523), "level choice"},       // back to the menu
        {175, click(175, 660, 523), nullptr},              // back: profile selection
        {195, click(195, 683, 105), "profile selection"},  // delete
        {210, key(210, "esc"), "delete question"},         // no
        {220, click(220, 683, 68), nullptr},               // rename
        {240, click(240, 526, 494), "rename"},             // cancel
        {250, click(250, 660, 523), nullptr},              // back: first screen
        {260, click(260, 360, 480), nullptr},              // exit
        {275, key(275, "esc"), "exit question"},           // no
    };
    std::string script;
    std::vector<std::pair<int, std::string>> shots;
    for (const Step& st : steps) {
        script += st.Input;
        if (!st.Shot) continue;
        std::string stem = st.Shot;
        std::replace(stem.begin(), stem.end(), ' ', '-');
        const fs::path file = out / (job.Name + "-" + stem + ".png");
        shots.push_back({st.Frame - 1, file.string()});
        s.Shots.push_back({st.Shot, file});
    }
    run.Reset();
    if (run.Run(kSeed, 290, script, "", shots) != 0) s.Problem = "the program failed: " + run.Errors();
    // The player menu after a series of five games, its chart growing, with the profile just made.
    const fs::path chart = out / (job.Name + "-after-a-series.png");
    run.Run(kSeed, 102, "",
            "00000405"
            "06100"
            "08080"
            "13050"
            "14090"
            "18070"
            "0",
            {{100, chart.string()}});
    s.Shots.push_back({"after a series", chart});
    return s;
}

}  // namespace

std::vector<SceneJob> AllScenes() {
    std::vector<SceneJob> jobs{{"title", "Title", SceneJob::Kind::Title, 0}};
    for (int g : {0, 1}) {
        jobs.push_back({"stages-game" + std::to_string(g), "Game " + std::to_string(g) + " on every stage",
                        SceneJob::Kind::Stages, g});
    }
    for (int g = 0; g <= 20; ++g)
        jobs.push_back({"game" + std::to_string(g), "Game " + std::to_string(g), SceneJob::Kind::Game, g});
    jobs.push_back({"game99", "Age test", SceneJob::Kind::Game, 99});
    return jobs;
}

SceneShots Shoot(const SceneJob& job, const fs::path& programFolder, const fs::path& work,
                 const fs::path& out) {
    Runner run(programFolder, work);
    switch (job.What) {
        case SceneJob::Kind::Title:
            return ShootTitle(job, run, out);
        case SceneJob::Kind::Stages:
            return ShootStages(job, run, out);
        case SceneJob::Kind::Game:
            break;
    }
    return ShootGame(job, run, out);
}

}  // namespace tessaly::scenesheet
