#include "gfx/PreparedPictures.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/Bmp.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

std::vector<uint16_t> PixelsOf(const CGDISurface& s) {
    std::vector<uint16_t> out;
    for (int y = 0; y < s.Height(); ++y)
        out.insert(out.end(), s.Row(y), s.Row(y) + s.Width());
    return out;
}

// A prepared picture is exactly what reading its file gives, handed out once and only while the
// file is the one decoded; everything else comes from the file.
TEST(PreparedPictures, HandOutWhatReadingTheFileGives) {
    test::TempFolder dir;
    auto picture = [](int shade) {
        return test::EncodeBmp(5, 3, [shade](int x, int y) {
            return static_cast<uint32_t>((x * 40 + y * 70 + shade) * 0x010101);
        });
    };
    test::WriteBytes(dir / "a.bmp", picture(1));
    test::WriteBytes(dir / "B.GIF", "not a picture");
    test::WriteBytes(dir / "Explain.bmp", picture(2));
    test::WriteBytes(dir / "c.bmp", picture(3));
    test::WriteBytes(dir / "notes.txt", "text");
    PreparedPictures prepared;
    prepared.NoteFolder(dir.Path(), {"Explain.bmp"});
    EXPECT_EQ(prepared.Waiting, (std::vector<std::string>{dir / "B.GIF", dir / "a.bmp", dir / "c.bmp"}));
    while (prepared.PrepareNext()) {
    }
    ASSERT_EQ(prepared.Ready.size(), 2u);  // the damaged one is left to the file

    CGDISurface direct, handed;
    direct.Read(dir / "a.bmp");
    handed.TranColor = 7;
    ASSERT_TRUE(prepared.Read(handed, dir / "a.bmp"));
    EXPECT_EQ(PixelsOf(handed), PixelsOf(direct));
    EXPECT_EQ(handed.TranColor, direct.TranColor);
    EXPECT_EQ(prepared.Ready.size(), 1u);
    CGDISurface again;
    ASSERT_TRUE(prepared.Read(again, dir / "a.bmp"));  // from the file now
    EXPECT_EQ(PixelsOf(again), PixelsOf(direct));

    // A file replaced after it was decoded is read anew.
    test::WriteBytes(dir / "new.bmp", picture(60));
    ASSERT_EQ(std::rename((dir / "new.bmp").c_str(), (dir / "c.bmp").c_str()), 0);
    CGDISurface fresh, changed;
    fresh.Read(dir / "c.bmp");
    ASSERT_TRUE(prepared.Read(changed, dir / "c.bmp"));
    EXPECT_EQ(PixelsOf(changed), PixelsOf(fresh));
    EXPECT_TRUE(prepared.Ready.empty());

    CGDISurface keeps;
    keeps.Create(2, 2);
    EXPECT_FALSE(prepared.Read(keeps, dir / "B.GIF"));
    EXPECT_EQ(keeps.Width(), 2);  // a file that does not read leaves the surface as it was
    prepared.NoteFolder(dir.Path(), {});
    prepared.Drop();
    EXPECT_TRUE(prepared.Waiting.empty());
    EXPECT_FALSE(prepared.PrepareNext());
}

}  // namespace
}  // namespace tessaly
