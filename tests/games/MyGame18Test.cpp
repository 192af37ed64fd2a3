/*
 * Checks a game in which four cards are shown and the one of a different kind must be clicked. The
 * rules of a question are tested on DrawCards directly with seeded random numbers, while clicks,
 * bookings and drawing go through Game18, which unpacks the pictures and paints a plain stage
 * before Start composes the background. Tests that answer questions call StartQuestions after
 * Start and then read OddCard or Cards afresh, because a booked answer brings the next question.
 * The last tests open the packs themselves and let a bot play.
 */
#include "games/MyGame18.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "gfx/Surface.h"
#include "play/Results.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TraceBot.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using test::TempFolder;
using Card = MyGame18::Card;

// A game-18 process on the virtual clock whose GameDir holds the built pack and whose scene
// background (event surface 3) is a plain stage of one colour.
struct Game18 {
    // The stage has to be painted before Start, which draws the strip and the frames onto
    // Surfaces[6]; a later fill would wipe them out.
    explicit Game18(int level, const std::string& programFolder = TESSALY_GAME_DIR) : h(level) {
        EXPECT_TRUE(test::ExtractGamePack(programFolder, 18, folder.Path()));
        h.p.GameDir = folder.Path();
        h.p.Surfaces[6].Create(720, 540);
        h.p.Surfaces[6].FillColor(90, 180, 90);
    }
    MyGame18& Start() { return h.Start<MyGame18>(); }

    // Declared before h, so it is built first and destroyed last: the folder outlives the harness
    // that reads pictures from it.
    TempFolder folder;
    SceneHarness h;
};

// A failed read does not end the test, because EXPECT_TRUE lets it run on; the path in the message
// tells which picture was missing.
CGDISurface ReadPicture(const std::string& path) {
    CGDISurface s;
    EXPECT_TRUE(s.Read(path)) << path;
    return s;
}

TEST(MyGame18, GameInitBurnsInTheStripAndTheFramesAndSetsTheTimeLimit) {
    // Limits are in milliseconds: 4500 is the 4.5 s that the time-out test waits for. Level 99 has
    // a limit of its own and must pass the same surface checks as levels 0 to 2.
    for (auto [level, limit] : {std::pair{0, 4500}, {1, 3500}, {2, 2500}, {99, 30000}}) {
        Game18 t(level);
        t.Start();
        Program& p = t.h.p;
        EXPECT_EQ(p.PlayState.TimeLimit, limit) << level;
        // A sheet is 6 kinds across and 10 pictures down in cells of 232 x 120, hence 6 * 232 =
        // 1392 and 10 * 120 = 1200. Both sheets must be there at each tested level, even where the
        // cards use only one.
        EXPECT_EQ(std::pair(EventSurface(p, 102).Width(), EventSurface(p, 102).Height()),
                  std::pair(1392, 1200));
        EXPECT_EQ(std::pair(EventSurface(p, 103).Width(), EventSurface(p, 103).Height()),
                  std::pair(1392, 1200));
        const CGDISurface& veil = EventSurface(p, 100);
        ASSERT_EQ(std::pair(veil.Width(), veil.Height()), std::pair(240, 128));
        // A grid of 8 x 11 sample points will do for a surface of one colour. 0x7FFF is white:
        // five bits set in each of the three channels.
        for (int y = 0; y < 128; y += 17)
            for (int x = 0; x < 240; x += 23)
                ASSERT_EQ(veil.mGDIGetPixel(x, y), 0x7FFF);
        if (level != 0) continue;

        // The four frames are copied whole onto the background, the strip through its mask.
        const CGDISurface& back = p.Surfaces[6];
        // Read back from the surface instead of written as a constant, since 90, 180, 90 loses its
        // low bits when stored with five bits per channel.
        const uint16_t stage = back.mGDIGetPixel(30, 300);  // where nothing is drawn
        const CGDISurface frame = ReadPicture(t.folder / "border.bmp");
        for (int c = 0; c < 4; ++c) {
            const auto r = MyGame18::CardRect(c);
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 240; ++x)
                    ASSERT_EQ(back.mGDIGetPixel(r.Left + x, r.Top + y), frame.mGDIGetPixel(x, y)) << c;
        }
        const CGDISurface strip = ReadPicture(t.folder / "txt0.bmp"),
                          mask = ReadPicture(t.folder / "txt1.bmp");
        int opaque = 0, clear = 0;
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 632; ++x) {
                // Shifts bind tighter than &, so this is the middle five bits, 0 to 31. At 31 the
                // strip's own pixel must show and at 0 the bare stage; the values between are not
                // compared.
                const int alpha = mask.mGDIGetPixel(x, y) >> 5 & 31;
                const uint16_t shown = back.mGDIGetPixel(44 + x, 80 + y);
                if (alpha == 31) {
                    opaque += 1;
                    ASSERT_EQ(shown, strip.mGDIGetPixel(x, y));
                }
                if (alpha == 0) {
                    clear += 1;
                    ASSERT_EQ(shown, stage);
                }
            }
        }
        // Keeps the loop from passing without comparing anything: more than 12640 of the 22752
        // strip pixels must have been fully opaque, and at least one fully clear.
        EXPECT_GT(opaque, 632 * 20);
        EXPECT_GT(clear, 0);
        EXPECT_EQ(back.mGDIGetPixel(30, 300), stage);
        EXPECT_EQ(back.mGDIGetPixel(356, 224), stage);  // between the columns
    }
}

// The rules of a question: one card of the odd kind, three of one other kind with three different
// pictures, everything in range, the sheet the level names.
void ExpectFair(const std::array<Card, 4>& cards, int oddKind, int level) {
    // The ASSERT macros return from the function they stand in, so a broken rule ends this check
    // but not the test that called it. A common of -1 means that no card of the shared kind has
    // been met yet.
    int odd = 0, common = -1;
    std::set<int> pictures;
    for (const Card& c : cards) {
        ASSERT_GE(c.Picture, 0);
        ASSERT_LT(c.Picture, 10);
        ASSERT_GE(c.CardKind, 0);
        ASSERT_LT(c.CardKind, 6);
        ASSERT_TRUE(c.SheetNo == 0 || c.SheetNo == 1);
        if (level < 2) {
            ASSERT_EQ(c.SheetNo, level);
        }
        if (c.CardKind == oddKind) {
            odd += 1;
            continue;
        }
        // The first card that is not odd sets the shared kind and the later ones are held against
        // it. The odd card has already left this turn of the loop, so its picture never enters the
        // set.
        if (common < 0) common = c.CardKind;
        ASSERT_EQ(c.CardKind, common);
        pictures.insert(c.Picture);
    }
    ASSERT_EQ(odd, 1);
    // Three cards must give three different values: pictures 4, 4 and 7 would leave a set of two
    // and fail.
    ASSERT_EQ(pictures.size(), 3u);
}

TEST(MyGame18, QuestionsKeepTheirRulesOverManySeeds) {
    for (int level = 0; level <= 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Program p;
        // A fixed seed per level makes every run draw the same questions, so the coverage counts
        // below cannot pass once and fail the next time.
        p.rng.Seed(18 + level);
        std::set<int> oddPlaces, oddKinds, commonKinds, rows, mixedSheets;
        int repeatedRow = 0;
        for (int q = 0; q < 3000; ++q) {
            int oddKind = -1;
            const auto cards = MyGame18::DrawCards(p, level, oddKind);
            ExpectFair(cards, oddKind, level);
            int sheets = 0;
            for (int c = 0; c < 4; ++c) {
                const Card& card = cards[c];
                rows.insert(card.Picture);
                // One bit per sheet used: four cards from sheet 0 give 1, four from sheet 1 give
                // 2, and a mixture gives 3.
                sheets |= 1 << card.SheetNo;
                if (card.CardKind == oddKind) {
                    oddPlaces.insert(c);
                    oddKinds.insert(oddKind);
                } else {
                    commonKinds.insert(card.CardKind);
                }
            }
            mixedSheets.insert(sheets);
            const auto odd = std::find_if(cards.begin(), cards.end(),
                                          [&](const Card& c) { return c.CardKind == oddKind; });
            // Addresses are compared to leave out the odd card, which would match its own picture.
            // The result is a bool, so a question adds at most one to the counter.
            repeatedRow += std::any_of(cards.begin(), cards.end(), [&](const Card& c) {
                return &c != &*odd && c.Picture == odd->Picture;
            });
        }
        // With 3000 questions every place, kind and row must have turned up. This catches a draw
        // whose range stops one short, for example one that never puts the odd card last.
        EXPECT_EQ(oddPlaces.size(), 4u);
        EXPECT_EQ(oddKinds.size(), 6u);
        EXPECT_EQ(commonKinds.size(), 6u);
        EXPECT_EQ(rows.size(), 10u);
        // The odd card may repeat another card's row: its column alone sets it apart.
        EXPECT_GT(repeatedRow, 0);
        // Level 2 mixes the sheets, so the sheet is no clue: all-first, all-second and mixed sets.
        const std::set<int> expected = level == 2 ? std::set<int>{1, 2, 3} : std::set<int>{1 << level};
        EXPECT_EQ(mixedSheets, expected);
    }
}

TEST(MyGame18, ABoundedDrawStillGivesAFairQuestion) {
    // With no tries left every redraw falls back to the first free choice.
    for (int level = 0; level <= 2; ++level) {
        Program p;
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            p.rng.Seed(seed);
            int oddKind = -1;
            const auto cards = MyGame18::DrawCards(p, level, oddKind, 0);
            ExpectFair(cards, oddKind, level);
            std::set<int> pictures;
            for (const Card& c : cards) {
                if (c.CardKind != oddKind) pictures.insert(c.Picture);
            }
            ASSERT_EQ(pictures, (std::set<int>{0, 1, 2}));
            // Only one card is odd, so card 0 shows the shared kind unless it is the odd one
            // itself, and then card 1 does.
            const int common = cards[0].CardKind == oddKind ? cards[1].CardKind : cards[0].CardKind;
            // The first free kind is the one after the shared kind, wrapping at six: shared 2
            // gives odd 3, shared 5 gives odd 0.
            ASSERT_EQ(oddKind, (common + 1) % 6);
        }
    }
}

TEST(MyGame18, RightWrongAndTimeOutAreEachBookedOnceOneSecondLater) {
    Game18 t(0);
    MyGame18& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    PlayStateType& s = h.p.PlayState;
    ASSERT_TRUE(h.p.InputOpen);
    EXPECT_EQ(g.HoverCard(), -1);

    // The 80-pixel gap between the columns, the 32-pixel gap between the rows, the frames' own edges
    // (strictly outside) and the space round them: nothing.
    const std::pair<int, int> misses[] = {{356, 224}, {317, 224}, {395, 224}, {196, 304}, {196, 288},
                                          {196, 320}, {76, 224},  {316, 224}, {636, 384}, {516, 448},
                                          {196, 160}, {40, 300},  {680, 300}, {356, 140}, {516, 470}};
    // Frame 0 spans 76 to 316 across and 160 to 288 down. Its edges count as outside, so only x
    // from 77 to 315 hits it. A miss must also leave the question open, which is checked after the
    // loop.
    for (auto [x, y] : misses) {
        h.Click(x, y);
        EXPECT_EQ(g.HoverCard(), -1) << x << "," << y;
        EXPECT_EQ(h.p.CursorWanted, 0) << x << "," << y;
    }
    EXPECT_TRUE(h.p.InputOpen);
    const int odd = g.OddCard();
    ASSERT_GE(odd, 0);
    auto [rx, ry] = MyGame18::CardCentre(odd);
    h.Click(rx, ry, 2);  // the right button only points
    EXPECT_EQ(g.HoverCard(), odd);
    EXPECT_EQ(h.p.CursorWanted, 1);
    EXPECT_TRUE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 0);

    // Right, at a frame's inner corner: booked one second later, with the next question.
    const auto r = MyGame18::CardRect(odd);
    // One pixel in from the corner is the first point that counts, as the edges themselves are
    // misses.
    h.Click(r.Left + 1, r.Top + 1);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    h.Click(rx, ry);  // a closed question takes no second answer
    // Nothing is booked after 20 frames and the result comes with the 21st. The second click must
    // neither shift that moment nor add a result.
    h.Frames(20);
    EXPECT_EQ(s.ResultCount, 0);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 1);
    EXPECT_EQ(s.Results[0], 1);
    // The frame that books the answer also sets up the next question, so input is open again and
    // the hover is reset, although the last click was on a card.
    ASSERT_TRUE(h.p.InputOpen);
    EXPECT_EQ(g.HoverCard(), -1);

    // Wrong: any card of the common kind.
    const int wrong = (g.OddCard() + 1) % 4;
    // OddCard already belongs to the second question here, so a new centre is needed; rx and ry
    // still point at the card of the first.
    auto [wx, wy] = MyGame18::CardCentre(wrong);
    h.Click(wx, wy);
    EXPECT_EQ(h.p.MarkState, -1);
    h.Frames(20);
    EXPECT_EQ(s.ResultCount, 1);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 2);
    EXPECT_EQ(s.Results[1], -1);
    ASSERT_TRUE(h.p.InputOpen);

    // Time-out after 4.5 s, "wrong" half a second later, exactly once.
    h.ExpectTimeOutBooksWrong(4500);
    // Ten more frames show that the time-out is not booked again while the next question is
    // running.
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 3);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame18, EveryCardShowsItsCellAndTheHoveredOneTheVeil) {
    Game18 t(2);
    MyGame18& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    const CGDISurface sheets[2] = {ReadPicture(t.folder / "pic0.bmp"), ReadPicture(t.folder / "pic1.bmp")};
    // The order matters: -1 comes last, so the pixel checks after the loop start from a picture
    // without a veil.
    for (int hovered : {3, 0, -1}) {
        SCOPED_TRACE("hovered " + std::to_string(hovered));
        if (hovered >= 0) {
            h.Move(MyGame18::CardCentre(hovered).first, MyGame18::CardCentre(hovered).second);
        } else {
            h.Move(356, 304);
        }
        ASSERT_EQ(g.HoverCard(), hovered);
        std::vector<G_Event> events = h.FrameEvents();
        // Sounds and music are dropped so that the remaining events can be checked by position,
        // with the first four skipped.
        std::erase_if(events, [](const G_Event& e) { return e.EventType == 4 || e.EventType == 5; });
        size_t e = 4;  // background, time, result icons, sound panel
        // Column by column: cards 0 and 1 on the left, 2 and 3 on the right.
        for (int c = 0; c < 4; ++c) {
            const Card& card = g.Cards()[c];
            ASSERT_LT(e, events.size());
            const G_Event& cell = events[e++];
            EXPECT_EQ(std::tuple(cell.EventType, cell.EventValue, cell.A, cell.B),
                      std::tuple(2, 7, 0, 102 + card.SheetNo));
            // Height and Width carry the bottom and right edges of the source, not its extent:
            // picture 3 of kind 2 gives Top 360, Left 464, Height 480, Width 696. X and Y have
            // Left and Top taken off, so that card in the left column has X = 80 - 464 = -384.
            EXPECT_EQ(std::tuple(cell.Top, cell.Left, cell.Height, cell.Width),
                      std::tuple(120 * card.Picture, 232 * card.CardKind, 120 * card.Picture + 120,
                                 232 * card.CardKind + 232));
            // The cell's corner lands 4 pixels inside the frame.
            EXPECT_EQ(std::pair(cell.X + cell.Left, cell.Y + cell.Top),
                      std::pair(80 + 320 * (c / 2), 164 + 160 * (c % 2)));
            // The veil has to follow its own card's cell directly; drawn before it, the cell would
            // cover it.
            if (c != hovered) continue;
            ASSERT_LT(e, events.size());
            const G_Event& veil = events[e++];
            EXPECT_EQ(std::tuple(veil.EventType, veil.EventValue, veil.B, veil.EventRemark),
                      std::tuple(2, 3, 100, "64"));
            EXPECT_EQ(std::pair(veil.X, veil.Y), std::pair(76 + 320 * (c / 2), 160 + 160 * (c % 2)));
        }
        EXPECT_EQ(e, events.size());
    }

    // What shows in the frames is the cards' cells, whole; the veil lightens only the hovered card.
    const CGDISurface& shown = h.p.Surfaces[3 + h.p.BackIndex];
    for (int c = 0; c < 4; ++c) {
        const Card& card = g.Cards()[c];
        const auto r = MyGame18::CardRect(c);
        for (int y = 0; y < 120; y += 7)
            for (int x = 0; x < 232; x += 11)
                ASSERT_EQ(shown.mGDIGetPixel(r.Left + 4 + x, r.Top + 4 + y),
                          sheets[card.SheetNo].mGDIGetPixel(232 * card.CardKind + x, 120 * card.Picture + y));
    }
    auto brightness = [](uint16_t v) { return (v >> 10 & 31) + (v >> 5 & 31) + (v & 31); };
    const auto r = MyGame18::CardRect(1);
    // The point lies one pixel inside the frame, where the cell, which starts 4 pixels in, does
    // not reach. Its brightness therefore comes from the frame and the veil alone.
    const int plain = brightness(shown.mGDIGetPixel(r.Left + 1, r.Top + 64));
    h.Move(MyGame18::CardCentre(1).first, MyGame18::CardCentre(1).second);
    h.Frame();
    const CGDISurface& lit = h.p.Surfaces[3 + h.p.BackIndex];
    EXPECT_GT(brightness(lit.mGDIGetPixel(r.Left + 1, r.Top + 64)), plain);
    const auto other = MyGame18::CardRect(2);
    EXPECT_EQ(lit.mGDIGetPixel(other.Left + 1, other.Top + 64),
              shown.mGDIGetPixel(other.Left + 1, other.Top + 64));
}

TEST(MyGame18, PacksOfBothEditionsHoldEveryPictureAtItsDrawnSize) {
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"pic0.bmp", {1392, 1200}}, {"pic1.bmp", {1392, 1200}}, {"border.bmp", {240, 128}},
        {"txt0.bmp", {632, 36}},    {"txt1.bmp", {632, 36}},    {"Explain.bmp", {720, 540}}};
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(folder);
        TempFolder dir;
        std::filesystem::create_directories(dir / "pic");
        // Only the zip is copied, so LoadGamePack has to unpack it, and does so away from the
        // program folder. GameDir is read only after that call.
        std::filesystem::copy_file(std::string(folder) + "/pic/game18.zip", dir / "pic/game18.zip");
        Program p;
        p.EditionFlag = std::string(folder) == TESSALY_GAME_DIR ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = 18;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u);
        EXPECT_EQ(p.GameText[1], p.EditionFlag ? "Odd One Out" : "\xE6\x89\xBE\xE5\xBC\x82\xE7\xB1\xBB");
        EXPECT_EQ(p.Surfaces[4].Width(), 720);
        for (const auto& [name, size] : sizes) {
            const CGDISurface s = ReadPicture(p.GameDir + name);
            EXPECT_EQ(std::pair(s.Width(), s.Height()), size) << name;
        }
        // Every cell of a sheet holds a drawing (ink beside the paper), and no two cells are alike.
        for (const char* name : {"pic0.bmp", "pic1.bmp"}) {
            const CGDISurface sheet = ReadPicture(p.GameDir + name);
            std::set<std::vector<uint16_t>> cells;
            for (int k = 0; k < 6; ++k) {
                for (int row = 0; row < 10; ++row) {
                    std::vector<uint16_t> pixels;
                    int dark = 0;
                    for (int y = 0; y < 120; ++y) {
                        for (int x = 0; x < 232; ++x) {
                            const uint16_t v = sheet.mGDIGetPixel(232 * k + x, 120 * row + y);
                            pixels.push_back(v);
                            // The comparison is made after the additions, so each pixel whose
                            // channels sum to less than 30 of 93 adds one. A cell needs more than
                            // 300 of them among its 27840 pixels.
                            dark += (v >> 10 & 31) + (v >> 5 & 31) + (v & 31) < 30;
                        }
                    }
                    EXPECT_GT(dark, 300) << name << " kind " << k << " row " << row;
                    cells.insert(std::move(pixels));
                }
            }
            // Equal cells collapse into one entry of the set, so 6 * 10 = 60 entries prove that
            // all of them differ.
            EXPECT_EQ(cells.size(), 60u) << name;
        }
    }
}

// The helper gets the program folder and not a MyGame18 object, so the play cannot lean on OddCard
// or Cards as the tests above do.
TEST(MyGame18, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000180000", 10, 18, {.ClickDelay = 3});
}

TEST(MyGame18, ABotPlaysTheChineseEditionAtLevelTwoToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00020000180000", 20, 5, {.ClickDelay = 3});
}

}  // namespace
}  // namespace tessaly
