/*
 * Finds the answers to a game by replaying it from the start with a script that grows by one
 * answer a round. Each round runs the program, looks up the next question in the trace and appends
 * the events that answer it; the same seed and the same earlier events are what keep the questions
 * in place. The script and the frame of its last event carry over from round to round. Two more
 * runs then check the results and the hand-over.
 */
#include "support/TraceBot.h"

#include <gtest/gtest.h>

#include "support/HeadlessRun.h"

namespace tessaly::test {

namespace {

// The line "question I click ..." or, by keys, "keys I ...".
const TraceEntry* QuestionLine(const std::vector<TraceEntry>& trace, int index, bool byKeys) {
    for (const TraceEntry& e : trace) {
        // Four details are the least for a click line: the index, "click", X and Y. A key line
        // needs only the index and one key. The pointer returned points into the caller's trace,
        // which must outlive it.
        const bool clicks = e.Word == "question" && e.Details.size() >= 4 && e.Details[1] == "click";
        const bool keys = e.Word == "keys" && e.Details.size() >= 2;
        if ((byKeys ? keys : clicks) && e.Details[0] == std::to_string(index)) return &e;
    }
    return nullptr;
}

std::string Key(int frame, const std::string& name) {
    return std::to_string(frame) + " key " + name + "\n";
}

// The script of one question's answer from its trace line; `last` becomes the frame of its last event.
std::string Answer(const TraceEntry& line, const TraceBotOptions& options, int& last) {
    std::string script;
    if (!options.ByKeys) {
        for (size_t k = 2; k + 1 < line.Details.size(); k += 2) {
            // With the default options a line at frame 100 with two points gives clicks at 102 (k
            // = 2) and 104 (k = 4).
            last = line.Frame + options.ClickDelay + options.PointStep * static_cast<int>(k / 2 - 1);
            script += HeadlessRun::Click(last, std::stoi(line.Details[k]), std::stoi(line.Details[k + 1]));
        }
        return script;
    }
    int frame = line.Frame + options.ClickDelay;
    bool together = false;
    for (size_t k = 1; k < line.Details.size(); ++k) {
        const std::string& token = line.Details[k];
        if (token[0] == '@') {
            // The offset counts from the question's line, not from the key before. With the
            // default options "0 a b @10 c d" at frame 100 presses a at 102, b at 104, and c and d
            // both at 110.
            frame = line.Frame + std::stoi(token.substr(1));
            together = true;
            continue;
        }
        script += Key(frame, token);
        last = frame;
        if (!together) frame += options.PointStep;
    }
    return script;
}

}  // namespace

void PlaysToFullScoreFromTrace(const std::string& programFolder, const std::string& plan, int questions,
                               uint64_t seed, const TraceBotOptions& options) {
    HeadlessRun run(programFolder);
    PlaysToFullScoreFromTrace(run, plan, questions, seed, options);
}

void PlaysToFullScoreFromTrace(HeadlessRun& run, const std::string& plan, int questions, uint64_t seed,
                               const TraceBotOptions& options) {
    std::string script =
        options.ByKeys ? Key(options.StartFrame, "enter") : HeadlessRun::Click(options.StartFrame, 360, 300);
    int lastClick = options.StartFrame;
    for (int q = 0; q < questions; ++q) {
        // The run ends Window frames after the last event, by default at 25 + 300 = 325 in the
        // first round, so the next question must appear within that time.
        ASSERT_EQ(run.Run(seed, lastClick + options.Window, script, plan), 0);
        const auto trace = run.Trace();
        const TraceEntry* line = QuestionLine(trace, q, options.ByKeys);
        ASSERT_NE(line, nullptr) << "question " << q << " never came";
        // The index and "click" make two, and each point adds two more; an odd count would mean a
        // coordinate without its partner.
        if (!options.ByKeys) ASSERT_EQ(line->Details.size() % 2, 0u) << "question " << q;
        script += Answer(*line, options, lastClick);
    }
    // The loop appended the last answer after its last run, so this is the first run that contains
    // them all.
    ASSERT_EQ(run.Run(seed, lastClick + options.Window, script, plan), 0);
    int results = -1, rights = 0;
    for (const TraceEntry& e : run.Trace()) {
        // Only the first change to state 3 counts, as the closing event is timed from it.
        if (e.Word == "state" && e.Details == std::vector<std::string>{"3"} && results < 0) results = e.Frame;
        if (e.Word == "result") {
            EXPECT_EQ(e.Details, std::vector<std::string>{"1"}) << "frame " << e.Frame;
            rights += e.Details == std::vector<std::string>{"1"};
        }
        EXPECT_NE(e.Word, "timeout") << "frame " << e.Frame;
    }
    EXPECT_EQ(rights, questions);
    ASSERT_GT(results, 0) << "no results screen";
    script += options.ByKeys ? Key(results + options.ResultsDelay, "enter")
                             : HeadlessRun::Click(results + options.ResultsDelay, 360, 300);
    ASSERT_EQ(run.Run(seed, results + options.ResultsDelay + 60, script, plan), 0);
    const auto launched = run.LaunchLog();
    ASSERT_EQ(launched.size(), 1u);
    // The next process gets the plan with its index advanced and this game's 100 booked.
    const std::string handedOn = plan.substr(0, 6) + "01" + plan.substr(8, 2) + "100";
    // A plan "00000000060000" must be handed on with "0000000106100" in it: six characters kept,
    // "01", the two characters "06", then "100". A search is used because the launch line may hold
    // more than this part.
    EXPECT_NE(launched[0].find(handedOn), std::string::npos) << launched[0];
}

}  // namespace tessaly::test
