/*
 * Checks the four-line status board: the globals its record sets, the placing of its numbers, its
 * share in font 2 and the ways it ends. MakeBoard builds a board from a record of area count, zone
 * and hidden flag, and Lines renders it and sorts the glyph quads back into text lines by their y.
 * The numbers come from globals, so a test sets those before it renders. The fatal zone check
 * aborts the process and is therefore run in a child.
 */
#include "Screen/LCDStatusBoard.hpp"

#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Screen/FontAtlas.hpp"
#include "TessaroLibMivo/Screen/HudFixture.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <algorithm>
#include <csignal>

namespace LCDStatusBoardTests {

namespace {

constexpr s16 kBoardX = 300;
constexpr s16 kBoardY = 40;

class LCDStatusBoardTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // Next equals current, so nothing here looks like a change of level or path. Path 1 of
        // level 0 is also the one whose count the number test sets.
        gMap_5C3030.currentLevel = gMap_5C3030.nextLevel = 0;
        gMap_5C3030.currentPath = gMap_5C3030.nextPath = 1;
    }

    LCDStatusBoard* MakeBoard(s16 talleks, s16 zone, s16 hidden = 0)
    {
        mRecords.push_back(Record(TlvTypes::StatusBoard_64, kBoardX, kBoardY, {talleks, zone, hidden}));
        return Make<LCDStatusBoard>(mRecords.back(), &LCDStatusBoard::ctor_47B600);
    }

    // The glyph quads of each of the four lines, left to right.
    std::vector<std::vector<const Poly_FT4*>> Lines(LCDStatusBoard* board)
    {
        ClearOt();
        board->vRender(mOt);
        std::vector<std::vector<const Poly_FT4*>> lines(4);
        for (PrimHeader* prim : OnLayer(22))
        {
            const auto* quad = reinterpret_cast<const Poly_FT4*>(prim);
            // Lines are 16 pixels apart. Division alone would accept a wrong y, since 50 gives (50
            // - 40) / 16 = 0, so the next check also asks for the exact y of the line.
            const s32 line = (quad->mY0 - kBoardY) / 16;
            EXPECT_TRUE(line >= 0 && line < 4 && quad->mY0 == kBoardY + 16 * line) << quad->mY0;
            // The clamp keeps a quad outside the board from making at() throw; the check above has
            // already recorded the failure.
            lines.at(static_cast<std::size_t>(std::clamp(line, 0, 3))).push_back(quad);
        }
        for (auto& quads : lines)
        {
            // The layer holds its primitives newest first, so they are put in reading order here.
            std::sort(quads.begin(), quads.end(), [](const Poly_FT4* a, const Poly_FT4* b) { return a->mX0 < b->mX0; });
        }
        return lines;
    }

    std::vector<std::vector<u8>> mRecords;
};

TEST_F(LCDStatusBoardTest, TheRecordSetsTheAreaAndZoneGlobals)
{
    MakeBoard(12, 20);
    EXPECT_EQ(sTalleksInArea_5C1BC4, 12);
    EXPECT_EQ(sHolletNumber_5C1A20, 20) << "zone 20 is the last one accepted";
    // Only the low byte counts.
    MakeBoard(3, 0x105);
    // 0x105 is 261, whose low byte is 5. Taken whole it would be above 20 and fatal.
    EXPECT_EQ(sHolletNumber_5C1A20, 5);
}

TEST_F(LCDStatusBoardTest, FourNumbersEndAtOneRightEdge)
{
    const u16 savedQels = Path_Get_Qels_In_Level(LevelIds::eMenu_0, 1);
    Path_Set_Qels_In_Level(LevelIds::eMenu_0, 1, 123);
    sSavedKilledQelsPerHollet_5C1B50[4] = 2;
    sRescuedTalleks_5C1BC2 = 5;
    sKilledTalleks_5C1BC0 = 40;
    LCDStatusBoard* board = MakeBoard(9, 4);

    const auto lines = Lines(board);
    // Numbers are padded with spaces to three places, and a space adds no quad. The second line is
    // the area's 9 less the 2 killed in zone 4, which is 7.
    const u32 glyphs[] = {3, 1, 1, 2}; // "123", "  7", "  5", " 40"
    s32 right = -1;
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_EQ(lines[i].size(), glyphs[i]);
        // The first entry of mVerts is the quad's second corner, the one on its right side.
        const s16 lineRight = lines[i].back()->mVerts[0].mX;
        if (right < 0)
        {
            right = lineRight;
        }
        // Each line is placed from its own truncated width: within a pixel of the others.
        EXPECT_LE(std::abs(lineRight - right), 1) << lineRight << " against " << right;
    }
    EXPECT_EQ(board->mTalleksLeftInZone, 7);

    // "  5": the digit two space widths right of where the text starts.
    Tessaro::Font& font = board->mRescuedFont;
    const s32 width = font.MeasureWidth_433700("  5");
    // The text starts at 300 + 33 less its own width, so a wider text starts further left and the
    // right edge stays put. Only this start is divided by 0.575; the two space widths are added to
    // the result as they are.
    const s16 start = static_cast<s16>((kBoardX - width + 33) / 0.575);
    EXPECT_EQ(lines[2][0]->mX0, start + 2 * sFont2Atlas_551FD8[1].width);
    Path_Set_Qels_In_Level(LevelIds::eMenu_0, 1, savedQels);
}

TEST_F(LCDStatusBoardTest, WorkersLeftMayBeNegative)
{
    sSavedKilledQelsPerHollet_5C1B50[2] = 5;
    LCDStatusBoard* board = MakeBoard(3, 2);
    const auto lines = Lines(board);
    // 3 in the area less 5 killed in zone 2 is -2; the count is not held at zero.
    EXPECT_EQ(board->mTalleksLeftInZone, -2);
    EXPECT_EQ(lines[1].size(), 2u) << "\" -2\": the minus sign and the digit";
}

TEST_F(LCDStatusBoardTest, AHiddenBoardDrawsNothing)
{
    LCDStatusBoard* board = MakeBoard(6, 7, 1);
    // Hiding affects the drawing only: the constructor has still set both globals.
    EXPECT_EQ(sTalleksInArea_5C1BC4, 6);
    EXPECT_EQ(sHolletNumber_5C1A20, 7);
    ClearOt();
    board->vRender(mOt);
    for (PrimHeader* slot : mOt)
    {
        EXPECT_EQ(slot, nullptr);
    }
}

TEST_F(LCDStatusBoardTest, BoardsShareFontTwoWhileOneExists)
{
    LCDStatusBoard* first = MakeBoard(1, 1);
    ASSERT_TRUE(sFont2Context_5BC5D8.IsLoaded());
    const PSX_RECT rect = sFont2Context_5BC5D8.mVramRect;
    LCDStatusBoard* second = MakeBoard(1, 1);
    EXPECT_EQ(sFontType2LoadCount_5BC5E8, 2);
    EXPECT_EQ(sFont2Context_5BC5D8.mVramRect.x, rect.x) << "loaded once";
    EXPECT_EQ(sFont2Context_5BC5D8.mVramRect.y, rect.y);

    first->mFlags.Set(BaseGameObject::kDead);
    // Marking a board dead does not release the font; deleting it does, which lowers the count by
    // one. The last board to go unloads the font.
    RemoveDead();
    EXPECT_EQ(sFontType2LoadCount_5BC5E8, 1);
    EXPECT_TRUE(sFont2Context_5BC5D8.IsLoaded());
    EXPECT_EQ(Lines(second)[0].size(), 1u) << "\"  0\" still drawn";

    second->mFlags.Set(BaseGameObject::kDead);
    RemoveDead();
    EXPECT_EQ(sFontType2LoadCount_5BC5E8, 0);
    EXPECT_FALSE(sFont2Context_5BC5D8.IsLoaded());
    EXPECT_EQ(sFont2Context_5BC5D8.mVramRect.x, 0);
}

TEST_F(LCDStatusBoardTest, ItEndsOnADeathResetAndOnEveryCameraChange)
{
    LCDStatusBoard* reset = MakeBoard(1, 1);
    RaiseEvent(kEventDeathReset, reset);
    Frame();
    EXPECT_TRUE(reset->mFlags.Get(BaseGameObject::kDead));
    ClearEvents();

    LCDStatusBoard* camera = MakeBoard(1, 1);
    // Next level and path still equal the current ones, so a change of camera alone is enough to
    // end the board.
    camera->vScreenChanged();
    EXPECT_TRUE(camera->mFlags.Get(BaseGameObject::kDead));
}

TEST(LCDStatusBoardRecordTest, AZoneAbove20IsFatal)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        // The child starts from a bare process: the board registers itself in a list and the id table.
        Fixtures::ScopedObjectList objects(4);
        // Record is a public static of the fixture, so this plain test can use it without the
        // fixture's set-up.
        std::vector<u8> record = HudTest::Record(TlvTypes::StatusBoard_64, 10, 10, {4, 21, 0});
        LCDStatusBoard* board = mivo_new<LCDStatusBoard>();
        board->ctor_47B600(reinterpret_cast<Path_TLV*>(record.data()), 0);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    // The number is printed as a character, so the log holds the single byte 21 and not the digits
    // 2 and 1.
    EXPECT_NE(child.output.find(std::string("sHolletNumber_5C1A20 is ") + static_cast<char>(21) + " max is 20"),
              std::string::npos)
        << child.output;
    EXPECT_NE(child.output.find("Message box \"TESSARO Hook fatal error.\": sHolletNumber_5C1A20 out of bounds, "
                                "don't set your hollet numbe to > 20"),
              std::string::npos)
        << child.output;
}

} // namespace

} // namespace LCDStatusBoardTests
