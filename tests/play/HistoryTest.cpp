#include "play/History.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/Program.h"
#include "platform/Files.h"
#include "play/AnswerTimes.h"
#include "support/HistoryFixture.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

HistoryRecord Practice() {
    return test::SampleRecord(20, {{'R', 812}, {'W', 1205}, {'T', 4250}, {'R', 0}});
}

HistoryRecord SeriesEnd() {
    HistoryRecord r = Practice();
    r.Date = "2025-12-01T23:59:59-05:30";
    r.Edition = "chinese";
    r.Game = 18;
    r.Name = "找不同, \"快\"";  // a comma and quotes need the CSV's quoting
    r.Category = 4;
    r.Level = 99;
    r.Series = true;
    r.Position = 5;
    r.PlanGames = 5;
    r.Questions = 15;
    r.Right = 1;
    r.Score = 7;
    r.Finished = false;
    r.Answers = {{'R', 401}, {'W', 77}};
    r.SeriesResult = std::array<int, 5>{66, 0, 100, 13, 7};
    return r;
}

HistoryRecord AgeTest() {
    HistoryRecord r = Practice();
    r.Game = 99;
    r.Name = "Age Test";
    r.Category = -1;
    r.Questions = 26;
    r.Right = 26;
    r.Score = -1;
    r.Age = 34;
    r.Answers.assign(26, {'R', 650});
    return r;
}

void ExpectSame(const HistoryRecord& a, const HistoryRecord& b) {
    EXPECT_EQ(EncodeHistoryLine(a), EncodeHistoryLine(b));
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Answers.size(), b.Answers.size());
    EXPECT_EQ(a.SeriesResult, b.SeriesResult);
}

TEST(History, LinesReadBackAsWritten) {
    for (const HistoryRecord& r : {Practice(), SeriesEnd(), AgeTest()}) {
        SCOPED_TRACE(r.Name);
        const std::string line = EncodeHistoryLine(r);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const auto back = DecodeHistoryLine(line);
        ASSERT_TRUE(back);
        ExpectSame(*back, r);
        EXPECT_EQ(back->Score, r.Score);
        EXPECT_EQ(back->Age, r.Age);
        EXPECT_EQ(back->Level, r.Level);
        EXPECT_EQ(back->Finished, r.Finished);
        EXPECT_EQ(back->Position, r.Position);
    }
    const std::string line = EncodeHistoryLine(Practice());
    EXPECT_EQ(
        line.substr(0, line.size() - 8),
        "2025-03-14T09:26:53+01:00,latin,6,Quick Sums,0,0,practice,,10,2,20,,yes,RWTR,812 1205 4250 0,,");
    EXPECT_NE(EncodeHistoryLine(SeriesEnd()).find(",free,series,5/5,15,1,7,,no,RW,401 77,66 0 100 13 7,"),
              std::string::npos);
    // A line break in a name would split the record: it becomes a space.
    HistoryRecord broken = Practice();
    broken.Name = "two\nlines";
    EXPECT_EQ(DecodeHistoryLine(EncodeHistoryLine(broken))->Name, "two lines");
}

TEST(History, DamagedOrForeignLinesAreSkipped) {
    const std::string good = EncodeHistoryLine(Practice());
    auto with = [&](size_t at, char c) {
        std::string s = good;
        s[at] = c;
        return s;
    };
    // Lines that differ from a record by one byte, and lines that were never one.
    const std::string bad[] = {
        with(30, 'X'),                                          // the edition
        with(good.size() - 1, good.back() == '0' ? '1' : '0'),  // the check itself
        with(good.find("RWTR"), 'Q'),
        good + ",",
        good.substr(0, good.size() - 1),
        kHistoryHeader,
        "",
        "\"unterminated,latin",
        std::string(400, ','),
    };
    for (const std::string& line : bad)
        EXPECT_FALSE(DecodeHistoryLine(line)) << line;

    // Lines with a right check that hold what no game writes are refused as well.
    HistoryRecord tooManyRight = Practice();
    tooManyRight.Right = 11;
    HistoryRecord tooManyAnswers = Practice();
    tooManyAnswers.Questions = 3;
    HistoryRecord lateQuestion = Practice();
    lateQuestion.Series = true;
    lateQuestion.Position = 6;
    lateQuestion.PlanGames = 5;
    for (const HistoryRecord& r : {tooManyRight, tooManyAnswers, lateQuestion})
        EXPECT_FALSE(DecodeHistoryLine(EncodeHistoryLine(r))) << EncodeHistoryLine(r);

    // In a text: the header (even twice), CR LF line ends and a damaged line in the middle.
    const std::string text = std::string(kHistoryHeader) + "\r\n" + good + "\r\n" + with(3, 'x') + "\n" +
                             kHistoryHeader + "\n" + EncodeHistoryLine(AgeTest()) + "\n";
    const auto records = ParseHistory(text);
    ASSERT_EQ(records.size(), 2u);
    ExpectSame(records[0], Practice());
    ExpectSame(records[1], AgeTest());
}

// A kill while a line is written leaves any prefix of it. Every earlier record still reads, the
// cut line does not (unless only its line end is missing), and the next line appended starts a
// line of its own.
TEST(History, AFileCutAtEveryByteOfItsLastRecord) {
    test::TempFolder dir;
    const std::string path = dir / "savedata/history0.csv";
    ASSERT_TRUE(AppendHistoryRecord(path, Practice()));
    ASSERT_TRUE(AppendHistoryRecord(path, SeriesEnd()));
    const std::string whole = test::ReadBytes(path);
    ASSERT_EQ(whole, std::string(kHistoryHeader) + "\n" + EncodeHistoryLine(Practice()) + "\n" +
                         EncodeHistoryLine(SeriesEnd()) + "\n");
    const size_t lastStart = whole.size() - EncodeHistoryLine(SeriesEnd()).size() - 1;
    for (size_t cut = lastStart; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        test::WriteBytes(path, whole.substr(0, cut));
        const bool lastWhole = cut == whole.size() - 1;  // only the line end is gone
        auto records = ReadHistoryFile(path);
        ASSERT_EQ(records.size(), lastWhole ? 2u : 1u);
        ExpectSame(records[0], Practice());

        ASSERT_TRUE(AppendHistoryRecord(path, AgeTest()));
        records = ReadHistoryFile(path);
        ASSERT_EQ(records.size(), lastWhole ? 3u : 2u);
        ExpectSame(records.back(), AgeTest());
        EXPECT_EQ(SeriesResults(records).size(), lastWhole ? 1u : 0u);
    }
    // A file cut inside its header, or empty, reads as no records and takes new ones.
    for (size_t cut : {size_t{0}, size_t{5}}) {
        test::WriteBytes(path, whole.substr(0, cut));
        EXPECT_TRUE(ReadHistoryFile(path).empty());
        ASSERT_TRUE(AppendHistoryRecord(path, AgeTest()));
        ASSERT_EQ(ReadHistoryFile(path).size(), 1u);
    }
    EXPECT_TRUE(ReadHistoryFile(dir / "missing.csv").empty());
}

TEST(History, OnlyTheNewestPartOfAHugeFileIsRead) {
    test::TempFolder dir;
    const std::string line = EncodeHistoryLine(Practice()) + "\n";
    const size_t copies = (33u << 20) / line.size() + 1;
    std::string text = std::string(kHistoryHeader) + "\n";
    text.reserve(copies * line.size() + 200);
    for (size_t i = 0; i < copies; ++i)
        text += line;
    test::WriteBytes(dir / "big.csv", text);
    AppendHistoryRecord(dir / "big.csv", AgeTest());
    const auto records = ReadHistoryFile(dir / "big.csv");
    ASSERT_FALSE(records.empty());
    EXPECT_LT(records.size(), copies);
    ExpectSame(records.back(), AgeTest());

    bool cut = false;
    const std::string all = test::ReadBytes(dir / "big.csv");
    EXPECT_EQ(ReadFileTail(dir / "big.csv", 10, cut), all.substr(all.size() - 10));
    EXPECT_TRUE(cut);
    EXPECT_EQ(ReadFileTail(dir / "big.csv", all.size(), cut), all);
    EXPECT_FALSE(cut);
}

TEST(History, ANameThatIsNoFileReadsAsNothingAndTakesNothing) {
    test::TempFolder dir;
    const std::string pipe = dir / "pipe.csv", folder = dir / "folder.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    for (const std::string& path : {pipe, folder}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(ReadHistoryFile(path).empty());  // and no wait for a writer
        EXPECT_FALSE(AppendHistoryRecord(path, Practice()));
    }
}

TEST(History, BesideAnExportedProfile) {
    EXPECT_EQ(HistoryBeside("/home/a/Mira.save"), "/home/a/Mira.csv");
    EXPECT_EQ(HistoryBeside("/home/a/Mira"), "/home/a/Mira.csv");
    EXPECT_EQ(HistoryBeside("/home/a.b/Mira"), "/home/a.b/Mira.csv");
    // A profile exported as .csv keeps its file: the history goes after it.
    EXPECT_EQ(HistoryBeside("/home/a/Mira.csv"), "/home/a/Mira.csv.csv");
    // The history lives in the player's data folder, which is the program folder for a portable one.
    Program p;
    p.ProgramFolder = "/games/tessaly/";
    EXPECT_EQ(HistoryPath(p, 2), "/games/tessaly/savedata/history2.csv");
    p.DataFolder = "/home/a/.local/share/tessaly/latin/";
    EXPECT_EQ(HistoryPath(p, 2), "/home/a/.local/share/tessaly/latin/savedata/history2.csv");
}

}  // namespace
}  // namespace tessaly
