#include "support/TraceBot.h"

#include <gtest/gtest.h>

#include "support/HeadlessRun.h"

namespace tessaly::test {

namespace {

const TraceEntry* QuestionLine(const std::vector<TraceEntry>& trace, int index) {
    for (const TraceEntry& e : trace) {
        if (e.Word == "question" && e.Details.size() >= 4 && e.Details[0] == std::to_string(index) &&
            e.Details[1] == "click") {
            return &e;
        }
    }
    return nullptr;
}

}  // namespace

void PlaysToFullScoreFromTrace(const std::string& programFolder, const std::string& plan, int questions,
                               uint64_t seed, const TraceBotOptions& options) {
    HeadlessRun run(programFolder);
    PlaysToFullScoreFromTrace(run, plan, questions, seed, options);
}

void PlaysToFullScoreFromTrace(HeadlessRun& run, const std::string& plan, int questions, uint64_t seed,
                               const TraceBotOptions& options) {
    std::string script = HeadlessRun::Click(options.StartFrame, 360, 300);
    int lastClick = options.StartFrame;
    for (int q = 0; q < questions; ++q) {
        ASSERT_EQ(run.Run(seed, lastClick + options.Window, script, plan), 0);
        const auto trace = run.Trace();
        const TraceEntry* line = QuestionLine(trace, q);
        ASSERT_NE(line, nullptr) << "question " << q << " never came";
        ASSERT_EQ(line->Details.size() % 2, 0u) << "question " << q;
        for (size_t k = 2; k + 1 < line->Details.size(); k += 2) {
            lastClick = line->Frame + options.ClickDelay + options.PointStep * static_cast<int>(k / 2 - 1);
            script += HeadlessRun::Click(lastClick, std::stoi(line->Details[k]), std::stoi(line->Details[k + 1]));
        }
    }
    ASSERT_EQ(run.Run(seed, lastClick + options.Window, script, plan), 0);
    int results = -1, rights = 0;
    for (const TraceEntry& e : run.Trace()) {
        if (e.Word == "state" && e.Details == std::vector<std::string>{"3"} && results < 0) results = e.Frame;
        if (e.Word == "result") {
            EXPECT_EQ(e.Details, std::vector<std::string>{"1"}) << "frame " << e.Frame;
            rights += e.Details == std::vector<std::string>{"1"};
        }
        EXPECT_NE(e.Word, "timeout") << "frame " << e.Frame;
    }
    EXPECT_EQ(rights, questions);
    ASSERT_GT(results, 0) << "no results screen";
    script += HeadlessRun::Click(results + options.ResultsDelay, 360, 300);
    ASSERT_EQ(run.Run(seed, results + options.ResultsDelay + 60, script, plan), 0);
    const auto launched = run.LaunchLog();
    ASSERT_EQ(launched.size(), 1u);
    // The next process gets the plan with its index advanced and this game's 100 booked.
    const std::string handedOn = plan.substr(0, 6) + "01" + plan.substr(8, 2) + "100";
    EXPECT_NE(launched[0].find(handedOn), std::string::npos) << launched[0];
}

}  // namespace tessaly::test
