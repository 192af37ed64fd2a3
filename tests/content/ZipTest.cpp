// Our zip writer against libzip, the library the game unpacks with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mkcontent/Zip.h"

namespace tessaly::mkcontent {
namespace {

namespace fs = std::filesystem;

// Builds archives in memory with BuildZip, writes them to temporary files and reads them back with
// ReadZip, with the right password, a wrong one and none. The entries from Sample are the
// reference for both the plain and the encrypted archive. The numbers here are libzip error codes,
// which ReadZip reports in Error.
constexpr int kNoPassword = 26;     // ZIP_ER_NOPASSWD
constexpr int kWrongPassword = 27;  // ZIP_ER_WRONGPASSWD

// The process id and the name together make the path unique. The caller removes the file.
std::string Temp(const std::string& name, const std::string& bytes) {
    fs::path p = fs::temp_directory_path() / ("tessaly-zip-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
}

std::vector<ZipEntry> Sample() {
    // The entries cover different compression cases: long text that repeats every 17 lines, bytes
    // over the whole range including zero, and no data at all.
    std::string big;
    for (int i = 0; i < 5000; ++i)
        big += "tile " + std::to_string(i % 17) + "\n";
    std::string binary;
    for (int i = 0; i < 3000; ++i)
        binary += static_cast<char>((i * 7919) >> 3);
    return {{"settings.ini", "[MainSetting]\r\nColumn=11\r\n"},
            {"big.txt", big},
            {"data.bin", binary},
            {"empty", ""}};
}

TEST(Zip, PlainAndEncryptedArchivesExtractWithLibzip) {
    const std::string password = "Tessaly-Stage-2Kq7";
    const auto entries = Sample();
    const std::string plainPath = Temp("plain.zip", BuildZip(entries));
    const std::string lockedPath = Temp("locked.zip", BuildZip(entries, password));

    ZipReadResult plain = ReadZip(plainPath);
    EXPECT_EQ(plain.Error, 0);
    EXPECT_FALSE(plain.AnyEncrypted);
    // The same entries must come out of both archives, so encryption may change nothing but the
    // stored form.
    ZipReadResult locked = ReadZip(lockedPath, password);
    EXPECT_EQ(locked.Error, 0);
    EXPECT_TRUE(locked.AnyEncrypted);
    for (const ZipEntry& e : entries) {
        EXPECT_EQ(plain.Entries[e.Name], e.Data) << e.Name;
        EXPECT_EQ(locked.Entries[e.Name], e.Data) << e.Name;
    }

    EXPECT_EQ(ReadZip(lockedPath).Error, kNoPassword);
    // A wrong password is caught by the one-byte check or, rarely, by the data check after it.
    int wrong = ReadZip(lockedPath, "not-it").Error;
    EXPECT_NE(wrong, 0);
    EXPECT_TRUE(wrong == kWrongPassword || wrong == 21 /* ZIP_ER_CRC */ || wrong == 20 /* ZIP_ER_ZLIB */)
        << wrong;
    fs::remove(plainPath);
    fs::remove(lockedPath);
}

// Nothing that varies between calls, such as the time or a random salt, may reach the bytes. In
// the last check, offset 31 is the 30-byte local header plus a one-letter name, where the 12-byte
// encryption header begins.
TEST(Zip, SameEntriesGiveTheSameBytes) {
    EXPECT_EQ(BuildZip(Sample(), "pw"), BuildZip(Sample(), "pw"));
    EXPECT_EQ(BuildZip(Sample()), BuildZip(Sample()));
    // Equal contents under other names get other encryption headers.
    EXPECT_NE(BuildZip({{"a", "same"}}, "pw").substr(31, 12), BuildZip({{"b", "same"}}, "pw").substr(31, 12));
}

}  // namespace
}  // namespace tessaly::mkcontent
