/*
 * Builds small archives in temporary folders, runs CGUnzipFiles over them and checks what comes
 * back. A run reports in two ways: the returned result code, and the log, listing, entry count and
 * password flag it leaves in its Program, which also supplies the archive password. BuildZip turns
 * a list of Items into an archive and UnzipFlat runs one extraction without folders; tests of
 * other options set up the extractor themselves. The last test calls the callbacks directly.
 */
#include "config/Unzip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/Program.h"
#include "platform/Zip.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::ListTree;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
using Tree = std::set<std::string>;

// One archive entry to write. A name ending in a slash makes BuildZip add a folder and ignore the
// data. Entries keep the list's order, which matters where one overwrites another or is read by
// its position.
struct Item {
    Item(std::string n, std::string d, std::string pw = "", ZipTime t = {2020, 5, 17, 14, 3, 0},
         bool c = true)
        : name(std::move(n)), data(std::move(d)), password(std::move(pw)), time(t), compress(c) {}
    std::string name;
    std::string data;
    std::string password;
    ZipTime time;
    bool compress;
};

std::string BuildZip(const std::string& path, const std::vector<Item>& items) {
    auto w = ZipWriter::Create(path);
    EXPECT_TRUE(w);
    for (const Item& item : items) {
        ZipAddOptions o;
        o.Password = item.password;
        o.Time = item.time;
        o.Compress = item.compress;
        bool ok = !item.name.empty() && item.name.back() == '/' ? w->AddDirectory(item.name, o)
                                                                : w->AddFile(item.name, item.data, o);
        EXPECT_TRUE(ok) << item.name;
    }
    EXPECT_TRUE(w->Close());
    return path;
}

// Replaces every occurrence, since a zip stores each name twice, in the local header and in the
// central directory. Both strings must have the same length, or the offsets inside the archive no
// longer fit.
void PatchBytes(const std::string& path, const std::string& from, const std::string& to) {
    std::string bytes = ReadBytes(path);
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1)) {
        bytes.replace(at, from.size(), to);
    }
    WriteBytes(path, bytes);
}

// Extraction as the game and stage packs do it: every option at its default but HonorDirectories.
int32_t UnzipFlat(Program& p, const std::string& zip, const std::string& folder) {
    CGUnzipFiles u(p);
    u.HonorDirectories(false);
    return u.Unzip(zip, folder);
}

TEST(Unzip, OptionDefaults) {
    Program p;
    CGUnzipFiles u(p);
    EXPECT_FALSE(u.ExtractNewer() || u.SpaceToUnderScore() || u.PromptOverwrite() || u.WriteToStdOut() ||
                 u.TestZip() || u.ExtractOnlyNewer() || u.DisplayComment() || u.ConvertCRtoCRLF() ||
                 u.Verbose());
    EXPECT_TRUE(u.HonorDirectories() && u.OverWriteFiles() && u.CaseSensitive());
    EXPECT_EQ(u.MessageLevel(), 2);
    EXPECT_EQ(u.ExtractList(), 0);
    EXPECT_EQ(u.Privilege(), 0);
    EXPECT_EQ(u.ZipFileName(), "");
    EXPECT_EQ(u.ExtractDir(), "");
}

TEST(Unzip, APlainPackLandsFlatAndOverwrites) {
    TempFolder dir;
    const std::string zip = BuildZip(dir / "pack.zip", {{"readme.txt", "new"},
                                                        {"pics/", ""},
                                                        {"pics/a.bmp", "BM"},
                                                        {"x/same.txt", "first"},
                                                        {"y/z/same.txt", "second"}});
    Program p;
    // A run must clear what an earlier one left. The entry count ends at 0 because extracting does
    // not fill it in; listing does.
    p.UnzipLog = "stale";
    p.UnzipListing = "stale";
    p.UnzipEntryCount = 5;
    p.PasswordDeclined = 1;
    ASSERT_TRUE(std::filesystem::create_directory(dir / "out"));
    WriteBytes(dir / "out/readme.txt", "old");

    EXPECT_EQ(UnzipFlat(p, zip, dir / "out/"), kUnzipOk) << p.UnzipLog;
    EXPECT_EQ(ListTree(dir / "out"), (Tree{"a.bmp", "readme.txt", "same.txt"}));
    EXPECT_EQ(ReadBytes(dir / "out/readme.txt"), "new");
    // Without folders x/same.txt and y/z/same.txt both become same.txt, and the later entry wins.
    EXPECT_EQ(ReadBytes(dir / "out/same.txt"), "second");
    EXPECT_EQ(p.UnzipLog, "");
    EXPECT_EQ(p.UnzipListing, "");
    EXPECT_EQ(p.UnzipEntryCount, 0);
    EXPECT_EQ(p.PasswordDeclined, 0);

    // Empty arguments keep the stored names; a missing target folder is created.
    CGUnzipFiles u(p);
    u.ZipFileName(zip);
    u.ExtractDir(dir / "new/deeper/");
    u.HonorDirectories(false);
    EXPECT_EQ(u.Unzip("", ""), kUnzipOk);
    EXPECT_EQ(ListTree(dir / "new/deeper"), (Tree{"a.bmp", "readme.txt", "same.txt"}));
}

TEST(Unzip, OnlyTheNamedFilesAreWrittenTestedOrListed) {
    TempFolder dir;
    // What a pack should hold, in another case and inside folders, beside what it should not: a
    // large extra entry (counted against no limit, never read) and a folder.
    const std::string zip = BuildZip(dir / "pack.zip", {{"Settings.INI", "[MainSetting]"},
                                                        {"deep/main.bmp", "BM"},
                                                        {"extra/", ""},
                                                        {"extra/padding.bin", std::string(300000, 'x')},
                                                        {"main.bmp.txt", "x"}});
    Program p;
    CGUnzipFiles u(p);
    u.HonorDirectories(false);
    // Names are compared without regard to case and by their whole last part, so deep/main.bmp
    // matches and main.bmp.txt does not. music.ogg is not in the pack, and that is no error.
    u.OnlyFiles({"settings.ini", "main.bmp", "music.ogg"});
    EXPECT_EQ(u.Unzip(zip, dir / "out/"), kUnzipOk) << p.UnzipLog;
    EXPECT_EQ(ListTree(dir / "out"), (Tree{"Settings.INI", "main.bmp"}));
    // The list of names stays in force for later calls. The folder deep/ is made because a wanted
    // file needs it; extra/ is not.
    u.HonorDirectories(true);
    EXPECT_EQ(u.Unzip(zip, dir / "tree/"), kUnzipOk) << p.UnzipLog;
    EXPECT_EQ(ListTree(dir / "tree"), (Tree{"Settings.INI", "deep/", "deep/main.bmp"}));
    u.ExtractList(1);
    EXPECT_EQ(u.Unzip(zip, dir / "listed/"), kUnzipOk);
    EXPECT_EQ(p.UnzipEntryCount, 2);
    // An empty list lifts the restriction, so all five entries count, the folder too.
    u.OnlyFiles({});
    EXPECT_EQ(u.Unzip(zip, dir / "listed/"), kUnzipOk);
    EXPECT_EQ(p.UnzipEntryCount, 5);
}

TEST(Unzip, AnEncryptedPackNeedsTheArchivePassword) {
    TempFolder dir;
    const std::string zip =
        BuildZip(dir / "stage.zip",
                 {{"open.txt", "o"}, {"s1.txt", "one", "pack-pw"}, {"sub/s2.txt", "two", "pack-pw"}});
    Program p;
    CGUnzipFiles u(p);
    u.HonorDirectories(false);
    const int32_t first = u.Unzip(zip, dir / "out/");
    // The encrypted entries fail but the open one is still written, so this result does not mean
    // an empty folder.
    EXPECT_EQ(first, kUnzipBadPassword);
    EXPECT_EQ(p.PasswordDeclined, 1);
    EXPECT_EQ(ListTree(dir / "out"), Tree{"open.txt"});

    p.ArchivePassword = "pack-pw";
    // Without arguments the archive and folder of the last call are used again. The declined flag
    // from the first run must be cleared on the way, or the password callback would refuse in
    // spite of the new password.
    EXPECT_EQ(u.Unzip(), kUnzipOk) << u.GetLastMessage();
    EXPECT_EQ(p.PasswordDeclined, 0);
    EXPECT_EQ(ListTree(dir / "out"), (Tree{"open.txt", "s1.txt", "s2.txt"}));
    EXPECT_EQ(ReadBytes(dir / "out/s2.txt"), "two");
}

TEST(Unzip, AWrongPasswordWritesNoDamagedFile) {
    TempFolder dir;
    const std::string zip = BuildZip(dir / "stage.zip", {{"open.txt", "o"}, {"s1.txt", "one", "pack-pw"}});

    // Besides a plainly wrong one, find passwords that pass the one-byte header check.
    std::vector<std::string> wrong = {"nope"};
    auto archive = ZipArchive::Open(zip);
    ASSERT_TRUE(archive);
    std::string data;
    // A one-byte check lets about one wrong password in 256 through, so 5000 guesses give about 19
    // where two are needed. Damaged marks a guess that passed the check and then failed on the
    // data.
    for (int i = 0; i < 5000 && wrong.size() < 3; ++i) {
        std::string guess = "guess" + std::to_string(i);
        if (archive->Read(1, &guess, 100, data) == ZipReadResult::Damaged) wrong.push_back(guess);
    }
    ASSERT_EQ(wrong.size(), 3u);

    for (const std::string& password : wrong) {
        TempFolder out;
        Program p;
        p.ArchivePassword = password;
        // A password that slips through the check must be reported as a bad password too, not as a
        // damaged archive.
        EXPECT_EQ(UnzipFlat(p, zip, out.Path()), kUnzipBadPassword) << password;
        EXPECT_EQ(ListTree(out.Path()), Tree{"open.txt"}) << password;
    }
}

TEST(Unzip, ListingGivesTheHeaderAndOneLinePerEntry) {
    TempFolder dir;
    const std::string longName(60, 'n');
    const std::string zip =
        BuildZip(dir / "l.zip", {{"alpha.txt", "12345", "", {2020, 5, 17, 14, 3, 0}},
                                 {"sub/beta.bin", std::string(1234567, 'b'), "", {2021, 1, 2, 9, 7, 0}},
                                 {longName, "", "pw", {1999, 12, 31, 23, 59, 58}}});
    // Names fill 50 columns: alpha.txt is 9 characters and 41 blanks, and the name of 60 is cut.
    // Sizes are right-aligned in 7 columns, hours are padded with a blank and seconds are dropped.
    // The encrypted entry is listed although no password is set.
    const std::string expected = "Filename:" + std::string(43, ' ') + "Size     Date     Time      \r\n" +  //
                                 "alpha.txt" + std::string(41, ' ') + "      5  05/17/20  14:03      \r\n" +
                                 "sub/beta.bin" + std::string(38, ' ') +
                                 "1234567  01/02/21   9:07      \r\n" + std::string(50, 'n') +
                                 "      0  12/31/99  23:59      \r\n";

    Program p;
    CGUnzipFiles u(p);
    u.ExtractList(1);
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(u.Unzip(zip, dir / "out/"), kUnzipOk);
        EXPECT_EQ(p.UnzipEntryCount, 3);
        EXPECT_EQ(p.UnzipListing, expected);
    }
    EXPECT_EQ(ListTree(dir.Path()), Tree{"l.zip"});
}

TEST(Unzip, HostileNamesStayInsideTheFolder) {
    TempFolder dir;
    // Flat extraction keeps the last part of a name and takes a backslash as a separator, so ../x
    // becomes x and the third entry becomes b. Names that leave nothing usable (.., . and sub/..)
    // and the one with a zero byte are skipped with a warning, while the rest is still written.
    const std::string zip = BuildZip(dir / "h.zip", {{"../x", "1"},
                                                     {"/abs", "2"},
                                                     {"a\\..\\..\\b", "3"},
                                                     {"..", "4"},
                                                     {".", "5"},
                                                     {"sub/..", "6"},
                                                     {"dir/", ""},
                                                     {"evil"
                                                      "QQNULQQ",
                                                      "7"},
                                                     {"ok.txt", "8"}});
    PatchBytes(zip, "QQNULQQ", std::string("\0QNULQQ", 7));
    Program p;
    EXPECT_EQ(UnzipFlat(p, zip, dir / "deep/out/"), kUnzipWarning);
    EXPECT_EQ(ListTree(dir.Path()), (Tree{"h.zip", "deep/", "deep/out/", "deep/out/x", "deep/out/abs",
                                          "deep/out/b", "deep/out/ok.txt"}));
    EXPECT_EQ(ReadBytes(dir / "deep/out/b"), "3");
}

TEST(Unzip, HonoredDirectoriesStayInsideTheFolder) {
    TempFolder dir;
    const std::string zip = BuildZip(
        dir / "d.zip",
        {{"a/b/c.txt", "c"}, {"../../up.txt", "u"}, {"/abs/d.txt", "d"}, {"e/", ""}, {"link/evil.txt", "e"}});
    ASSERT_TRUE(std::filesystem::create_directories(dir / "outside"));
    ASSERT_TRUE(std::filesystem::create_directories(dir / "out"));
    // The link leads out of the target folder, so link/evil.txt is refused with kUnzipDisk and not
    // written through it. Leading .. and / parts are merely dropped: ../../up.txt lands at the top
    // of out.
    std::filesystem::create_directory_symlink(dir / "outside", dir / "out/link");
    Program p;
    CGUnzipFiles u(p);
    EXPECT_EQ(u.Unzip(zip, dir / "out"), kUnzipDisk);
    EXPECT_EQ(ListTree(dir / "out"),
              (Tree{"a/", "a/b/", "a/b/c.txt", "up.txt", "abs/", "abs/d.txt", "e/", "link"}));
    EXPECT_TRUE(ListTree(dir / "outside").empty());
}

TEST(Unzip, BadArchivesGiveNonZeroResults) {
    TempFolder dir;
    // The data of good.txt is stored uncompressed so that its letters can be found and changed,
    // after which they no longer fit the checksum. In the damaged case good.txt is therefore the
    // entry that fails and bad.txt the one that is written.
    const std::string good =
        ReadBytes(BuildZip(dir / "good.zip", {{"good.txt", "fine", "", {}, false}, {"bad.txt", "stored"}}));
    std::string damaged = good;
    damaged.replace(damaged.find("fine"), 4, "f1ne");
    // The first central directory record belongs to good.txt. Its size field is little-endian:
    // 0x12C00000 is 314572800, or 300 * 1048576.
    std::string oversized = good;
    // Central directory record +24: the declared uncompressed size, here 300 MiB.
    oversized.replace(oversized.find("PK\x01\x02") + 24, 4, std::string("\x00\x00\xC0\x12", 4));
    auto w = ZipWriter::Create(dir / "empty.zip");
    ASSERT_TRUE(w && w->Close());
    const std::string emptyArchive = ReadBytes(dir / "empty.zip");

    // A damaged entry is left out and the run goes on, but a declared size over the limit ends the
    // run, so there even bad.txt is missing. Cutting ten bytes breaks the end record, without
    // which the file is not taken as a zip.
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nullopt: no file
        int32_t expected;
        Tree written;
    } cases[] = {
        {"missing", std::nullopt, kUnzipNoZip, {}},
        {"empty file", "", kUnzipNoZip, {}},
        {"not an archive", std::string(100, 'z'), kUnzipNoZip, {}},
        {"truncated", good.substr(0, good.size() - 10), kUnzipNoZip, {}},
        {"empty archive", emptyArchive, kUnzipWarning, {}},
        {"damaged entry", damaged, kUnzipError, {"bad.txt"}},
        {"entry larger than allowed", oversized, kUnzipBadError, {}},
    };
    for (const Case& c : cases) {
        TempFolder out;
        std::filesystem::remove(dir / "t.zip");
        if (c.bytes) WriteBytes(dir / "t.zip", *c.bytes);
        Program p;
        EXPECT_EQ(UnzipFlat(p, dir / "t.zip", out.Path()), c.expected) << c.what;
        EXPECT_EQ(ListTree(out.Path()), c.written) << c.what;
        EXPECT_NE(p.UnzipLog, "") << c.what;
    }
    Program p;
    // A new extractor has no archive or folder from earlier calls to fall back on, so leaving out
    // either one is a parameter error.
    EXPECT_EQ(UnzipFlat(p, "", dir / "out"), kUnzipParameter);
    EXPECT_EQ(UnzipFlat(p, dir / "good.zip", ""), kUnzipParameter);
}

TEST(Unzip, TooManyEntriesStop) {
    TempFolder dir;
    std::vector<Item> items;
    // The loop includes 10000 and so makes 10001 folders, one more than the limit. They count
    // although flat extraction creates none of them, and last.txt is never reached.
    for (int i = 0; i <= 10000; ++i)
        items.push_back({"d" + std::to_string(i) + "/", ""});
    items.push_back({"last.txt", "late"});
    const std::string zip = BuildZip(dir / "many.zip", items);
    Program p;
    EXPECT_EQ(UnzipFlat(p, zip, dir / "out"), kUnzipBadError);
    EXPECT_TRUE(ListTree(dir / "out").empty());

    CGUnzipFiles u(p);
    u.ExtractList(1);
    EXPECT_EQ(u.Unzip(zip, dir / "out"), kUnzipBadError);
    EXPECT_EQ(p.UnzipEntryCount, 10000);
}

TEST(Unzip, OptionsBeyondWhatTheGameUses) {
    TempFolder dir;
    const std::string zip = BuildZip(dir / "o.zip", {{"a b.txt", "new"}});
    Program p;
    {
        CGUnzipFiles u(p);
        u.TestZip(true);
        EXPECT_EQ(u.Unzip(zip, dir / "test"), kUnzipOk);
        EXPECT_FALSE(std::filesystem::exists(dir / "test"));
    }
    ASSERT_TRUE(std::filesystem::create_directory(dir / "out"));
    WriteBytes(dir / "out/a b.txt", "old");
    {
        CGUnzipFiles u(p);
        u.OverWriteFiles(false);
        // Keeping an existing file counts as success.
        EXPECT_EQ(u.Unzip(zip, dir / "out"), kUnzipOk);
        EXPECT_EQ(ReadBytes(dir / "out/a b.txt"), "old");
        u.PromptOverwrite(true);  // the replace callback answers: overwrite
        EXPECT_EQ(u.Unzip(zip, dir / "out"), kUnzipOk);
        EXPECT_EQ(ReadBytes(dir / "out/a b.txt"), "new");
    }
    {
        CGUnzipFiles u(p);
        u.SpaceToUnderScore(true);
        EXPECT_EQ(u.Unzip(zip, dir / "out"), kUnzipOk);
        EXPECT_EQ(ListTree(dir / "out"), (Tree{"a b.txt", "a_b.txt"}));
    }
}

TEST(Unzip, Callbacks) {
    Program p;
    // Seven bytes are passed, but the text ends at the zero byte, so abc is logged. A message that
    // begins with a newline adds just a line break and loses the rest.
    EXPECT_EQ(UnzipPrintCallback(p, std::string_view("abc\0def", 7)), 0);
    UnzipPrintCallback(p, "\n");
    UnzipPrintCallback(p, "\nignored");
    UnzipPrintCallback(p, "x");
    EXPECT_EQ(p.UnzipLog, "abc\r\n\r\nx");
    EXPECT_EQ(CGUnzipFiles(p).GetLastMessage(), p.UnzipLog);
    EXPECT_EQ(UnzipReplaceCallback("any"), kUnzipReplaceYes);
    EXPECT_EQ(UnzipServiceCallback("any", 1), 0);

    p.EditionFlag = 1;  // Latin-text edition: the password goes out in CP1252
    std::string buffer(8, 'x');
    // With no password set the callback declines and raises the flag. While the flag is up, a
    // password set later is not used.
    EXPECT_EQ(UnzipPasswordCallback(p, buffer, "prompt", "entry"), 1);
    EXPECT_EQ(p.PasswordDeclined, 1);
    p.ArchivePassword = "caf\xC3\xA9";
    EXPECT_EQ(UnzipPasswordCallback(p, buffer, "prompt", "entry"), 1)
        << "declined once, declined for the run";
    p.PasswordDeclined = 0;
    EXPECT_EQ(UnzipPasswordCallback(p, buffer, "prompt", "entry"), 0);
    // The last letter shrinks from two bytes (C3 A9) to one (E9), and the rest of the buffer is
    // filled with zeros.
    EXPECT_EQ(buffer, std::string("caf\xE9\0\0\0\0", 8));
    p.ArchivePassword = "0123456789";
    EXPECT_EQ(UnzipPasswordCallback(p, buffer, "prompt", "entry"), 0);
    // A longer password is cut to 7 characters, which leaves room for the closing zero.
    EXPECT_EQ(buffer, std::string("0123456\0", 8));
}

}  // namespace
}  // namespace tessaly
