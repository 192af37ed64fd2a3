// Every reader of the game's files, fed seeded damaged copies of good files: no crash, no hang,
// no read outside its bytes (the sanitizer builds check the last).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "config/IniFile.h"
#include "config/Unzip.h"
#include "core/Program.h"
#include "gfx/Surface.h"
#include "platform/Cursor.h"
#include "platform/Zip.h"
#include "play/Framework.h"
#include "play/GameDataFile.h"
#include "play/Profiles.h"
#include "support/Bmp.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

// A damaged copy: bytes flipped or overwritten, a tail cut off or some bytes inserted.
std::string Damage(const std::string& good, std::mt19937& rng) {
    std::string s = good;
    const int kind = static_cast<int>(rng() % 4);
    // Gives a position below n, and 0 for n == 0, where the remainder would be undefined.
    auto at = [&](size_t n) { return n == 0 ? 0 : rng() % n; };
    switch (kind) {
        case 0:
            // The limit is drawn anew on each pass, so the number of flips is 1 to 8 with small
            // counts likelier. The check for an empty string keeps the index valid.
            for (int i = 0; i < 1 + static_cast<int>(rng() % 8) && !s.empty(); ++i) s[at(s.size())] ^= 1 << (rng() % 8);
            break;
        case 1:
            for (int i = 0; i < 1 + static_cast<int>(rng() % 4) && !s.empty(); ++i) {
                // All bits set or none: values that push lengths, counts and offsets to their
                // extremes.
                s[at(s.size())] = static_cast<char>(rng() % 2 ? 0xFF : 0x00);
            }
            break;
        case 2:
            // The + 1 lets the new length be anything from 0 to the full size, so a copy may also
            // come out empty or unchanged.
            s.resize(at(s.size() + 1));
            break;
        default:
            // Adds 1 to 16 copies of a single byte anywhere, both ends included, which shifts all
            // that follows.
            s.insert(at(s.size() + 1), std::string(1 + rng() % 16, static_cast<char>(rng())));
            break;
    }
    return s;
}

template <typename Fn>
void ForDamagedCopies(const std::string& good, int copies, Fn&& fn) {
    // The fixed seed restarts the sequence on each call, so a failing copy turns up again when the
    // same build runs again. The one generator then serves all the copies, which makes them
    // differ.
    std::mt19937 rng(20261218);
    for (int i = 0; i < copies; ++i) fn(Damage(good, rng));
}

TEST(DamagedFiles, ProfileRecords) {
    PlayerRecord r;
    r.InUse = true;
    r.Name = "Zo\xC3\xAB";
    auto good = EncodePlayerRecord(r, CodePage::Cp1252);
    ForDamagedCopies(std::string(good.begin(), good.end()), 2000, [](const std::string& bad) {
        // Read under another code page than it was written in, so the two high bytes of the name
        // are also taken as double-byte text.
        auto decoded = DecodePlayerRecord(std::vector<uint8_t>(bad.begin(), bad.end()), CodePage::Cp936);
        if (decoded) {
            // A byte in the code page grows to at most three bytes of UTF-8.
            EXPECT_LE(decoded->Name.size(), bad.size() * 3);  // a name from within the bytes
        }
    });
}

TEST(DamagedFiles, IniTextsAndDataFiles) {
    test::TempFolder dir;
    const std::string ini = "\xEF\xBB\xBF[MainSetting]\r\nPictureDir=\\pic\\\r\n; note\r\nVer=1.0\r\n[GameTypeName]\r\nA0N=x\r\n";
    const std::string texts = "3\r\n00Name\r\n01\xC4\xE3\r\n02x\r\n03y\r\n";
    std::string data;
    for (int i = 0; i < 40; ++i) data += static_cast<char>(i * 7);
    // The three samples are joined, so each reader also meets the text or binary data meant for
    // the others.
    ForDamagedCopies(ini + texts + data, 600, [&](const std::string& bad) {
        test::WriteBytes(dir / "f", bad);
        classIniFile f(dir / "f", CodePage::Cp936);
        (void)f.GetIniKey("MainSetting", "Ver");
        (void)f.GetIniKey("GameTypeName", "A0N");
        f.WriteIniKey("New", "k", "v");
        auto lines = ReadGameTexts(dir / "f", 0);
        EXPECT_LE(lines.size(), 1000u);
        // Built from the bytes in memory, so the key written to the file above does not affect it.
        GameDataFile g(bad, CodePage::Cp936);
        std::string text;
        int32_t n = 0;
        int16_t many[20] = {};
        // Ends for any input: a full pass uses at least 46 bytes (2 for the count, 4 for the
        // number, 40 for the array), and the first field that does not fit stops the loop.
        while (g.Text(text) && g.I32(n) && g.I16s(many)) {
        }
    });
}

TEST(DamagedFiles, PicturesAndCursors) {
    test::TempFolder dir;
    const std::string bmp = test::EncodeBmp(9, 7, [](int x, int y) { return static_cast<uint32_t>(x * 0x102030 + y); });
    ForDamagedCopies(bmp, 400, [&](const std::string& bad) {
        test::WriteBytes(dir / "p.bmp", bad);
        CGDISurface s;
        // Many copies no longer load, which is a valid outcome; only those that do are checked for
        // width and loaded again in bands. The cursor parser gets the bytes in either case.
        if (s.Read(dir / "p.bmp")) {
            EXPECT_LE(s.Width(), 8192);
            CGDISurface a, b;
            LoadImageBands(dir / "p.bmp", &a, &b, nullptr, nullptr, 2);
        }
        (void)ParseCursor(std::span(reinterpret_cast<const uint8_t*>(bad.data()), bad.size()));
    });
}

TEST(DamagedFiles, Archives) {
    test::TempFolder dir;
    {
        // One deflated, one encrypted and one stored entry, so the damage can strike each way of
        // reading. The block ends the writer's life before the file is read back.
        auto zip = ZipWriter::Create(dir / "good.zip");
        zip->AddFile("a/settings.ini", "[MainSetting]\r\nColumn=3\r\n");
        ZipAddOptions secret;
        secret.Password = "pw";
        zip->AddFile("b.bmp", std::string(3000, 'x'), secret);
        ZipAddOptions stored;
        stored.Compress = false;
        zip->AddFile("c.txt", "plain text", stored);
        zip->Close();
    }
    const std::string good = test::ReadBytes(dir / "good.zip");
    ForDamagedCopies(good, 400, [&](const std::string& bad) {
        test::WriteBytes(dir / "bad.zip", bad);
        Program p;
        // The right password, so an encrypted entry whose header survived is read on into its
        // data.
        p.ArchivePassword = "pw";
        CGUnzipFiles unzip(p);
        // With folders ignored, a/settings.ini has to land directly in out/, where a subfolder
        // would fail the check below.
        unzip.HonorDirectories(false);
        unzip.Unzip(dir / "bad.zip", dir / "out/");
        // The iterator throws if the folder is missing, so out/ has to exist after the first call
        // even when that archive could not be opened. It is not emptied between copies, so files
        // from earlier ones are checked again.
        for (const auto& e : std::filesystem::directory_iterator(dir / "out")) {
            EXPECT_TRUE(e.is_regular_file()) << e.path();  // flat, whatever the damage
        }
    });
}

}  // namespace
}  // namespace tessaly
