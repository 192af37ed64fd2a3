/*
 * Writes small archives with ZipWriter, reads them back through ZipArchive and checks listing,
 * contents, passwords, damage and names. BuildSample makes the four-entry archive that several
 * tests share, and those tests address its entries by index, so the order of its Add calls
 * matters. PatchBytes alters a finished archive on disk to produce states that the tests do not
 * get from the writer itself.
 */
#include "platform/Zip.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Replaces every occurrence of a marker in the archive's bytes (names are not covered by a CRC).
void PatchBytes(const std::string& path, const std::string& from, const std::string& to) {
    // Equal lengths keep the offsets and sizes recorded in the archive true after the patch. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_EQ(from.size(), to.size());
    std::string bytes = ReadBytes(path);
    size_t hits = 0;
    // A ZIP holds an entry's name twice, in the local header and in the central directory, so the
    // search goes on after the first hit.
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1), ++hits) {
        bytes.replace(at, from.size(), to);
    }
    // A marker that was not found would leave the archive intact, and the test would then check
    // nothing.
    ASSERT_GT(hits, 0u);
    WriteBytes(path, bytes);
}

std::string BuildSample(const std::string& path) {
    auto w = ZipWriter::Create(path);
    EXPECT_TRUE(w);
    ZipAddOptions stored;
    stored.Compress = false;
    // ZIP stores seconds in steps of two, so an even value such as 30 comes back unchanged.
    stored.Time = {2021, 12, 31, 23, 58, 30};
    ZipAddOptions secret;
    secret.Password = "s3cret";
    EXPECT_TRUE(w->AddFile("plain.txt", "stored text", stored));
    EXPECT_TRUE(w->AddFile("sub/packed.txt", std::string(5000, 'p')));
    EXPECT_TRUE(w->AddFile("secret.txt", "hidden words", secret));
    EXPECT_TRUE(w->AddDirectory("sub/"));
    // The archive has to be closed before the path is returned, since the callers open or read the
    // file at once.
    EXPECT_TRUE(w->Close());
    return path;
}

TEST(Zip, WrittenEntriesListAndReadBack) {
    TempFolder dir;
    auto zip = ZipArchive::Open(BuildSample(dir / "a.zip"));
    ASSERT_TRUE(zip);
    ASSERT_EQ(zip->EntryCount(), 4u);

    auto plain = zip->Entry(0);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->RawName, "plain.txt");
    EXPECT_TRUE(plain->NameIsUtf8);
    EXPECT_EQ(plain->Size, 11u);
    EXPECT_EQ(plain->Method, kZipStored);
    EXPECT_FALSE(plain->Encrypted);
    EXPECT_EQ(plain->Crc, 0x0FAF01B5u);
    EXPECT_EQ(plain->Time.Year, 2021);
    EXPECT_EQ(plain->Time.Month, 12);
    EXPECT_EQ(plain->Time.Day, 31);
    EXPECT_EQ(plain->Time.Hour, 23);
    EXPECT_EQ(plain->Time.Minute, 58);
    EXPECT_EQ(plain->Time.Second, 30);

    auto packed = zip->Entry(1);
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->Method, kZipDeflated);
    // 5000 equal letters deflate to a tiny fraction, so a size below 100 shows that the data
    // really was compressed.
    EXPECT_LT(packed->CompressedSize, 100u);
    EXPECT_TRUE(zip->Entry(2)->Encrypted);
    EXPECT_EQ(zip->Entry(3)->RawName, "sub/");
    // Index 4 is one past the last of the four entries and gives an empty result.
    EXPECT_FALSE(zip->Entry(4));

    std::string data;
    EXPECT_EQ(zip->Read(0, nullptr, 1000, data), ZipReadResult::Ok);
    EXPECT_EQ(data, "stored text");
    // The third argument limits the unpacked size and is inclusive: 5000 bytes are refused at a
    // limit of 1000 and accepted at exactly 5000.
    EXPECT_EQ(zip->Read(1, nullptr, 1000, data), ZipReadResult::TooLarge);
    EXPECT_EQ(zip->Read(1, nullptr, 5000, data), ZipReadResult::Ok);
    EXPECT_EQ(data, std::string(5000, 'p'));
    EXPECT_EQ(zip->Read(3, nullptr, 1000, data), ZipReadResult::Ok);
    EXPECT_EQ(data, "");
}

TEST(Zip, PasswordResults) {
    TempFolder dir;
    auto zip = ZipArchive::Open(BuildSample(dir / "a.zip"));
    ASSERT_TRUE(zip);
    // Starts filled so that the check after the first Read proves a failed read empties the
    // output.
    std::string data = "left over";
    const std::string right = "s3cret", wrong = "guess";
    EXPECT_EQ(zip->Read(2, nullptr, 1000, data), ZipReadResult::PasswordRequired);
    EXPECT_EQ(data, "");
    EXPECT_EQ(zip->Read(2, &right, 1000, data), ZipReadResult::Ok);
    EXPECT_EQ(data, "hidden words");
    EXPECT_EQ(zip->Read(0, &wrong, 1000, data), ZipReadResult::Ok) << "a plain entry ignores the password";

    // About one wrong password in 256 passes the header's check byte; its data must still fail.
    int passedCheck = 0;
    // At one in 256, 5000 guesses would pass the check byte about 19 times, so the loop normally
    // ends early, at the third pass.
    for (int i = 0; i < 5000 && passedCheck < 3; ++i) {
        const std::string guess = "guess" + std::to_string(i);
        ZipReadResult r = zip->Read(2, &guess, 1000, data);
        ASSERT_TRUE(r == ZipReadResult::WrongPassword || r == ZipReadResult::Damaged) << guess;
        EXPECT_EQ(data, "");
        // Damaged rather than WrongPassword marks a guess that got past the check byte and failed
        // later.
        passedCheck += r == ZipReadResult::Damaged;
    }
    // Without at least one such guess the rarer path would not have been tested at all.
    EXPECT_GT(passedCheck, 0);
}

TEST(Zip, DamagedAndForeignFiles) {
    TempFolder dir;
    const std::string good = ReadBytes(BuildSample(dir / "a.zip"));
    // The last two cases lose the end of the archive, where a ZIP keeps the record that leads to
    // its directory. That record takes 22 bytes when there is no archive comment, so cutting 30
    // removes it whole.
    struct Case {
        const char* what;
        std::string bytes;
        ZipOpenResult expected;
    } cases[] = {
        {"empty file", "", ZipOpenResult::NotZip},
        {"not an archive", std::string(300, 'x'), ZipOpenResult::NotZip},
        {"cut in half", good.substr(0, good.size() / 2), ZipOpenResult::NotZip},
        {"directory cut", good.substr(0, good.size() - 30), ZipOpenResult::NotZip},
    };
    for (const Case& c : cases) {
        WriteBytes(dir / "bad.zip", c.bytes);
        // Set to Ok before each call, so an Open that failed without reporting a reason would be
        // noticed.
        ZipOpenResult r = ZipOpenResult::Ok;
        EXPECT_FALSE(ZipArchive::Open(dir / "bad.zip", &r)) << c.what;
        EXPECT_EQ(r, c.expected) << c.what;
    }
    ZipOpenResult r = ZipOpenResult::Ok;
    EXPECT_FALSE(ZipArchive::Open(dir / "missing.zip", &r));
    EXPECT_EQ(r, ZipOpenResult::Missing);

    // A changed byte in stored data shows only in the CRC.
    PatchBytes(dir / "a.zip", "stored text", "stored t3xt");
    auto zip = ZipArchive::Open(dir / "a.zip");
    ASSERT_TRUE(zip);
    std::string data;
    EXPECT_EQ(zip->Read(0, nullptr, 1000, data), ZipReadResult::Damaged);
    EXPECT_EQ(data, "");
}

TEST(Zip, EmptyArchive) {
    TempFolder dir;
    auto w = ZipWriter::Create(dir / "empty.zip");
    ASSERT_TRUE(w && w->Close());
    auto zip = ZipArchive::Open(dir / "empty.zip");
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->EntryCount(), 0u);
}

TEST(Zip, NamesAsStored) {
    TempFolder dir;
    auto w = ZipWriter::Create(dir / "n.zip");
    ASSERT_TRUE(w);
    ZipAddOptions raw;
    raw.Encoding = ZipNameEncoding::Raw;
    ASSERT_TRUE(w->AddFile("\xC4\xE3\xBA\xC3.txt", "cp936", raw));
    ASSERT_TRUE(w->AddFile("caf\xC3\xA9.txt", "utf8"));
    // The name is written with a plain marker, aQQNULQQb, which the patch below turns into one
    // containing a NUL.
    ASSERT_TRUE(
        w->AddFile("a"
                   "QQNULQQ"
                   "b",
                   "nul"));
    ASSERT_TRUE(w->Close());
    // The explicit length 7 is needed: built from the bare literal, the string would end at the
    // NUL after one character and no longer match the marker's size.
    PatchBytes(dir / "n.zip", "QQNULQQ", std::string("Q\0NULQQ", 7));

    auto zip = ZipArchive::Open(dir / "n.zip");
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->Entry(0)->RawName, "\xC4\xE3\xBA\xC3.txt");
    EXPECT_FALSE(zip->Entry(0)->NameIsUtf8);
    EXPECT_EQ(zip->Entry(1)->RawName, "caf\xC3\xA9.txt");
    EXPECT_TRUE(zip->Entry(1)->NameIsUtf8);
    EXPECT_FALSE(zip->Entry(1)->NameHasNul);
    EXPECT_TRUE(zip->Entry(2)->NameHasNul);
}

TEST(Zip, PlainArchivesComeOutTheSameBytes) {
    TempFolder dir;
    // Both archives get the same entries and no options, so the bytes agree only if the defaults
    // bring in nothing that changes from one archive to the next.
    for (const char* name : {"1.zip", "2.zip"}) {
        auto w = ZipWriter::Create(dir / name);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->AddFile("a.txt", "same"));
        ASSERT_TRUE(w->AddDirectory("d/"));
        ASSERT_TRUE(w->Close());
    }
    EXPECT_EQ(ReadBytes(dir / "1.zip"), ReadBytes(dir / "2.zip"));
}

}  // namespace
}  // namespace tessaly
