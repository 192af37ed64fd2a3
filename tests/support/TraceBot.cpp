#include "support/TraceBot.h"

#include <fstream>
#include <map>
#include <sstream>

#include "support/HeadlessRun.h"
#include "support/TempFolder.h"

namespace tessaly::test {

namespace {

struct Question {
    int Frame = 0;
    std::vector<std::pair<int, int>> Clicks;
};

struct Trace {
    std::map<int, Question> Questions;
    std::vector<int> Results;
    int ResultsFrame = -1;  // state 3
    int TimeOuts = 0;
};

Trace ReadTrace(const std::string& path) {
    Trace t;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int frame = 0;
        std::string word;
        words >> frame >> word;
        if (word == "question") {
            int index = 0;
            std::string click;
            words >> index >> click;
            Question q{frame, {}};
            int x = 0, y = 0;
            while (words >> x >> y)
                q.Clicks.emplace_back(x, y);
            t.Questions[index] = q;
        } else if (word == "result") {
            int v = 0;
            words >> v;
            t.Results.push_back(v);
        } else if (word == "state") {
            int s = 0;
            words >> s;
            if (s == 3) t.ResultsFrame = frame;
        } else if (word == "timeout") {
            ++t.TimeOuts;
        }
    }
    return t;
}

}  // namespace

BotOutcome PlayFromTrace(const std::string& programFolder, const std::string& plan, int questions,
                         uint64_t seed, int firstDelay, int gap) {
    HeadlessRun run(programFolder);
    std::string script = HeadlessRun::Click(25, 360, 300);  // the explanation picture
    BotOutcome out;
    Trace t;
    std::map<int, size_t> played;
    // Each run ends a few seconds after the last scripted click: long enough for the next question
    // (or the results screen, or the next process) to show in the trace.
    int lastFrame = 25;
    for (int attempt = 0; attempt <= questions + 2; ++attempt) {
        if (run.Run(seed, lastFrame + 200, script, plan) != 0) break;
        t = ReadTrace(run.TraceFile());
        out.Launch = ReadBytes(run.LaunchFile());
        if (!out.Launch.empty()) break;
        // Unanswered questions time out, so the run goes on: answer the first one not yet right, or
        // the results screen once all were.
        int next = 0;
        while (next < static_cast<int>(t.Results.size()) && t.Results[next] == 1)
            ++next;
        if (next < questions) {
            auto q = t.Questions.find(next);
            if (q == t.Questions.end() || played.count(next)) break;  // no question, or its clicks failed
            played[next] = q->second.Clicks.size();
            for (size_t i = 0; i < q->second.Clicks.size(); ++i) {
                const auto [x, y] = q->second.Clicks[i];
                lastFrame = q->second.Frame + firstDelay + gap * static_cast<int>(i);
                script += HeadlessRun::Click(lastFrame, x, y);
            }
        } else if (t.ResultsFrame >= 0) {
            lastFrame = t.ResultsFrame + 20;
            script += HeadlessRun::Click(lastFrame, 360, 300);  // the results screen
        } else {
            break;
        }
    }
    out.Results = t.Results;
    out.TimeOuts = t.TimeOuts;
    for (const auto& [index, count] : played)
        out.ClickCounts.push_back(static_cast<int>(count));
    return out;
}

}  // namespace tessaly::test
