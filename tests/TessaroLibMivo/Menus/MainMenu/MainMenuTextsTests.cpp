/*
 * Checks the text drawing of the main menu by comparing quads: the tested call links its glyphs
 * into one ordering table, a reference is drawn straight through the font into a second one, and
 * the two lists must match. The fixture builds the menu's font inside the controller and swaps in
 * a small table of key names, so that control codes in a text expand to known words. Three groups
 * follow: single menu lines (expansion, placement, colour), the scrolling name list with its
 * motion, and whole menu pages. Both drawings take their polygons from the same font, so a
 * reference must either use slots of its own or be drawn after the tested quads have been copied.
 */
#include "Menus/MainMenu/MainMenuTexts.hpp"

#include "Input/Input.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Menus/SaveFileList.hpp"
#include "TessaroLibMivo/Menus/MainMenu/MainMenuDrawFixture.hpp"
#include "TessaroLibMivo/Screen/FontFixture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <tuple>
#include <vector>

namespace MainMenuTextsTests {

namespace {

constexpr s32 kTextLayer = 39;
constexpr s32 kShadowLayer = 32;
// Reference strings start at this polygon slot, far above the ones the tests draw into, so quads
// still being examined are not overwritten. The font is built with 240, which leaves 40 slots; the
// longest reference here has 31 characters.
constexpr s32 kScratchSlot = 200;

// Command bits whose keyboard names the texts below use; a control code is its bit plus 1.
constexpr s32 kUpBit = 4;      // code 5
constexpr s32 kJumpBit = 8;    // code 9
constexpr s32 kComboBit = 10;  // code 11
constexpr s32 kSpeak1Bit = 23; // code 24
constexpr s32 kSpeak2Bit = 24; // code 25

// What a quad shows and where: its corners and its atlas cell.
using MainMenuDraw::Controller;
using MainMenuDraw::QuadShape;
using MainMenuDraw::ShapeOf;
using MainMenuDraw::Shapes;

// Each test starts with a freshly built menu font, five named keys and an empty reference table;
// the key names and the joystick flag are global and go back to their old values afterwards.
class MainMenuTextsTest : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        LoadBuiltIn(kFontResourceId1);
        mFont = &Controller()->mMenuFont;
        // The font is a member of the controller, so its constructor is called by hand on existing
        // storage and has to be paired with the destructor call in TearDown.
        mFont->ctor_433590(240, reinterpret_cast<const u8*>(Fixtures::FontPalette().data()), &mFont1);

        std::memcpy(mSavedNames, sKeyboardDisplayKeyNames_5C9E30, sizeof(mSavedNames));
        mSavedJoystick = sJoystickEnabled_5C9F70;
        sJoystickEnabled_5C9F70 = 0;
        // With the whole table cleared first, a code whose bit is not named below expands to an
        // empty string; the unbound key case depends on that.
        std::memset(sKeyboardDisplayKeyNames_5C9E30, 0, sizeof(mSavedNames));
        std::strcpy(sKeyboardDisplayKeyNames_5C9E30[kUpBit], "Up");
        std::strcpy(sKeyboardDisplayKeyNames_5C9E30[kJumpBit], "Jump");
        std::strcpy(sKeyboardDisplayKeyNames_5C9E30[kComboBit], "Alt+Q");
        std::strcpy(sKeyboardDisplayKeyNames_5C9E30[kSpeak1Bit], "Say");
        std::strcpy(sKeyboardDisplayKeyNames_5C9E30[kSpeak2Bit], "Ask");
        std::fill(std::begin(mRefOt), std::end(mRefOt), kOrderingTableEnd);
    }

    void TearDown() override
    {
        // The font was built on mFont1 from the base fixture, so it is taken down before the base
        // is.
        mFont->dtor_433540();
        std::memcpy(sKeyboardDisplayKeyNames_5C9E30, mSavedNames, sizeof(mSavedNames));
        sJoystickEnabled_5C9F70 = mSavedJoystick;
        FontTest::TearDown();
    }

    // The quads of `text` drawn directly on an ordering table of its own, in 640-wide units
    // unless inMenuUnits.
    std::vector<QuadShape> Expected(const char* text, s32 x, s32 y, FixedPoint scale, bool inMenuUnits = false)
    {
        // Emptied on every call, because quads linked by an earlier call would otherwise be
        // returned along with the new ones.
        std::fill(std::begin(mRefOt), std::end(mRefOt), kOrderingTableEnd);
        sFontDrawScreenSpace_5CA4B4 = !inMenuUnits;
        // Layer and colour are fixed because a QuadShape holds neither; the result can therefore
        // also be compared with quads taken from the shadow layer.
        mFont->DrawString_4337D0(mRefOt, text, x, static_cast<s16>(y), TPageAbr::eBlend_0, 1, 0,
                                 static_cast<Layer>(kTextLayer), 0, 255, 0, kScratchSlot, scale, 640, 0);
        // The flag ends up false on every call, whatever it was before.
        sFontDrawScreenSpace_5CA4B4 = false;
        return Shapes(mRefOt, kTextLayer);
    }

    // Returns the slot after the last glyph drawn. The index is taken by value and its own copy is
    // advanced, so callers pass only the starting slot.
    s32 Draw(const MainMenuText& line, s8 strip, s32 primIndex = 0)
    {
        MainMenuController::DrawMenuText_4D20D0(&line, mOt, mFont, &primIndex, strip);
        return primIndex;
    }

    // Points into the controller and is not owned; it is set in SetUp.
    Tessaro::Font* mFont = nullptr;
    PrimHeader* mRefOt[kLayers] = {};
    char mSavedNames[32][kDisplayNameSize] = {};
    s32 mSavedJoystick = 0;
};

struct ExpansionCase
{
    // Becomes part of the test's name, so it must be unique within the table and hold only
    // letters, digits or underscores.
    const char* name;
    const char* text;
    // Non-zero keeps the "+" from being appended after a lone speak key.
    u8 joinFlag;
    // Non-zero drops everything up to and including the first "+" of the expanded text.
    s8 strip;
    // The text after all steps. Its length is also the number of slots the line must use.
    const char* drawn;
};

// Codes are expanded before the strip: "\x0B" becomes "Alt+Q", which is then cut to "Q". When
// adding a case, do not let a hex escape be followed by a letter A to F or a digit, since C++
// would read it as part of the escape.
const ExpansionCase kExpansionCases[] = {
    {"PlainTextAsItIs", "AB", 0, 0, "AB"},
    {"FirstSpeakKeyAloneGetsAPlus", "\x18", 0, 0, "Say+"},
    {"SecondSpeakKeyAloneGetsAPlus", "A\x19", 0, 0, "AAsk+"},
    {"BothSpeakKeysGetNoPlus", "\x18\x19", 0, 0, "SayAsk"},
    {"JoinFlagNeverAppends", "\x18", 1, 0, "Say"},
    {"AnUnboundKeyExpandsToNothing", "\x0D\x18", 0, 0, "Say+"},
    {"StripKeepsWhatFollowsTheFirstPlus", "\x05+\x09", 0, 1, "Jump"},
    {"WithoutStripTheCombinationStays", "\x05+\x09", 0, 0, "Up+Jump"},
    {"StripCutsAKeyNameHoldingAPlus", "\x0B", 0, 1, "Q"},
    {"StripWithoutAPlusChangesNothing", "\x09", 0, 1, "Jump"},
    {"StripComesBeforeTheSpeakPlus", "\x05+\x18", 0, 1, "Say+"},
    // 27 bytes before a 3-byte name leave room for the "+" (31 bytes in all).
    {"APlusThatFitsTheBuffer", "AAAAAAAAAAAAAAAAAAAAAAAAAAA\x18", 0, 0, "AAAAAAAAAAAAAAAAAAAAAAAAAAASay+"},
    // One byte more fills the 31 bytes, and the "+" would run past the buffer.
    {"AFullBufferGetsNoPlus", "AAAAAAAAAAAAAAAAAAAAAAAAAAAA\x18", 0, 0, "AAAAAAAAAAAAAAAAAAAAAAAAAAAASay"},
};

class MainMenuTextExpansionTest : public MainMenuTextsTest, public ::testing::WithParamInterface<ExpansionCase>
{
};

TEST_P(MainMenuTextExpansionTest, DrawsTheExpandedText)
{
    const ExpansionCase& c = GetParam();
    const MainMenuText line = {23, 100, c.text, MainMenuTextAlign::Left, 1.0f, c.joinFlag};
    // Starting at 3 rather than 0 shows that the given index is continued: "Say+" has four glyphs
    // and must return 7.
    const s32 next = Draw(line, c.strip, 3);
    EXPECT_EQ(next, 3 + static_cast<s32>(std::strlen(c.drawn)));
    // A left-aligned x is only converted from menu units to 640-wide ones: 23 * 40 / 23 = 40.
    EXPECT_EQ(Shapes(mOt, kTextLayer), Expected(c.drawn, 40, 100 + 1 - 10, FP_FromInteger(1)));
}

INSTANTIATE_TEST_SUITE_P(Lines, MainMenuTextExpansionTest, ::testing::ValuesIn(kExpansionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTextsTest, AnEmptyExpansionGetsNoPlusAndDrawsNothing)
{
    // The key's code stays in the text but its name is now empty, so the index must come back
    // unchanged.
    sKeyboardDisplayKeyNames_5C9E30[kSpeak1Bit][0] = '\0';
    const MainMenuText line = {100, 100, "\x18", MainMenuTextAlign::Centre, 0.75f, 0};
    EXPECT_EQ(Draw(line, 1, 7), 7);
    EXPECT_TRUE(QuadsAt(mOt, kTextLayer).empty());
}

struct PlacementCase
{
    const char* name;
    MainMenuTextAlign alignment;
    float scale;
    // The scale actually drawn and how far the top of the text moves from the line's y.
    double drawnScale;
    // The values follow 1 minus the whole part of 10 times the drawn scale: 0.88 gives 1 - 8 = -7,
    // and 0.75 gives 1 - 7 = -6.
    s32 dy;
};

const PlacementCase kPlacementCases[] = {
    {"LeftAtThreeQuarters", MainMenuTextAlign::Left, 0.75f, 0.75, -6},
    {"ZeroScaleMeansDefault", MainMenuTextAlign::Left, 0.0f, 0.84, -7},
    {"CentredAtTheColumnScale", MainMenuTextAlign::Centre, 0.88f, 0.88, -7},
    {"RightAtFullScale", MainMenuTextAlign::Right, 1.0f, 1.0, -9},
    {"UnknownAlignmentIsCentred", static_cast<MainMenuTextAlign>(7), 0.75f, 0.75, -6},
};

class MainMenuTextPlacementTest : public MainMenuTextsTest, public ::testing::WithParamInterface<PlacementCase>
{
};

TEST_P(MainMenuTextPlacementTest, PlacesAndScalesTheText)
{
    const PlacementCase& c = GetParam();
    constexpr s32 kX = 200;
    constexpr s32 kY = 120;
    // This is what "\x09" expands to, so the width used for alignment is that of the key's name
    // and not of the one-byte code.
    const char* text = "Jump";
    const FixedPoint scale = FP_FromDouble(c.drawnScale);
    // Measured in menu units, before the text is drawn in 640-wide units.
    const s32 width = mFont->MeasureWidth_4336C0(text, scale);
    // Integer division drops the fraction: 200 * 40 / 23 is 347.
    s32 x = (kX * 40) / 23;
    if (c.alignment == MainMenuTextAlign::Right)
    {
        // The width is subtracted before the conversion, and the 4 is added after it. A width of
        // 30 gives 170 * 40 / 23 = 295, then 299.
        x = ((kX - width) * 40) / 23 + 4;
    }
    else if (c.alignment != MainMenuTextAlign::Left)
    {
        // Half the width is subtracted here: a width of 30 gives 185 * 40 / 23 = 321, then 325.
        x = ((kX - width / 2) * 40) / 23 + 4;
    }

    const MainMenuText line = {kX, kY, "\x09", c.alignment, c.scale, 0};
    Draw(line, 0);
    EXPECT_EQ(Shapes(mOt, kTextLayer), Expected(text, x, kY + c.dy, scale));
    EXPECT_FALSE(sFontDrawScreenSpace_5CA4B4);
}

INSTANTIATE_TEST_SUITE_P(Lines, MainMenuTextPlacementTest, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTextsTest, LinesAreGreenSemiTransparentAndLeaveTheCoordinateModeAsItWas)
{
    // Starting from true tells restoring the mode apart from merely clearing it after the draw.
    sFontDrawScreenSpace_5CA4B4 = true;
    const MainMenuText line = {23, 100, "A", MainMenuTextAlign::Left, 1.0f, 0};
    Draw(line, 0);
    EXPECT_TRUE(sFontDrawScreenSpace_5CA4B4);
    const std::vector<Poly_FT4*> quads = QuadsAt(mOt, kTextLayer);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0]->mBase.mR0, 0);
    EXPECT_EQ(quads[0]->mBase.mG0, 255);
    EXPECT_EQ(quads[0]->mBase.mB0, 0);
    // The code's semi-transparency bit.
    EXPECT_NE(quads[0]->mBase.mCode & 2, 0);
}

TEST_F(MainMenuTextsTest, AListSharesOneGlyphIndexFromZero)
{
    Controller()->DrawMenuTexts(mOt, kMainMenuControllerChoiceTexts, 3, 1);
    const std::vector<Poly_FT4*> quads = QuadsAt(mOt, kTextLayer);
    // "x", "esc" and "c": five glyphs in slots 0 to 4, in the list's order.
    ASSERT_EQ(quads.size(), 5u);
    // Each slot holds two polygons, one per display buffer, so slot 2 is polygon 4 or 5 depending
    // on the buffer being drawn.
    const s32 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    for (s32 i = 0; i < 5; ++i)
    {
        EXPECT_EQ(quads[i], &mFont->mPolys[2 * i + buffer]) << i;
    }
    // The first line is "x" centred on 34 at scale 0.75, 6 units above y 27.
    EXPECT_EQ(quads[0]->mY0, 21);
}

TEST_F(MainMenuTextsTest, ShadowedTextIsDrawnThenItsBlackCopyTwoUnitsDownRight)
{
    // Two glyphs drawn twice take four slots, so both the return value and the index must move
    // from 4 to 8.
    s32 index = 4;
    const s32 next = MainMenu_DrawShadowedText(mOt, mFont, "AB", 50, 60, 10, 20, 30, &index);
    EXPECT_EQ(next, 8);
    EXPECT_EQ(index, 8);
    const std::vector<Poly_FT4*> quads = QuadsAt(mOt, kShadowLayer);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0]->mY0, 60);
    const std::vector<QuadShape> shapes = Shapes(mOt, kShadowLayer);
    // This text is placed in menu units without the 40/23 conversion, hence the last argument.
    // Quads 0 and 1 are the coloured text, 2 and 3 the shadow.
    EXPECT_EQ(std::vector<QuadShape>(shapes.begin(), shapes.begin() + 2), Expected("AB", 50, 60, FP_FromInteger(1), true));
    EXPECT_EQ(std::vector<QuadShape>(shapes.begin() + 2, shapes.end()), Expected("AB", 52, 62, FP_FromInteger(1), true));
    EXPECT_EQ(quads[0]->mBase.mR0, 10);
    EXPECT_EQ(quads[0]->mBase.mG0, 20);
    EXPECT_EQ(quads[0]->mBase.mB0, 30);
    EXPECT_EQ(quads[3]->mBase.mR0 | quads[3]->mBase.mG0 | quads[3]->mBase.mB0, 0);
}

// Raw 16.16 values of the list's motion.
constexpr s32 kStart = 1409024;      // 21.5
// Fractions are cut when converted: 4.3 * 65536 is 281804.8, and 0.2 * 65536 is 13107.2.
constexpr s32 kSpeed = 281804;       // 4.3
constexpr s32 kSlowDown = 13107;     // 0.2
constexpr s32 kTen = 10 * 65536;

struct DrawnRow
{
    s32 entry;
    s32 y;
    bool operator==(const DrawnRow&) const = default;
};

// One call of the list: the state before it, the state expected after it, and the rows it must
// draw.
struct ListCase
{
    const char* name;
    s32 count;
    // The entry the rows are arranged around. When the selection differs from it, the call either
    // takes the selection over and starts a scroll, or puts the selection back.
    s32 shown;
    s32 selected;
    s32 offset;
    s32 speed;
    s32 shownAfter;
    s32 selectedAfter;
    // The row shift is this value plus a half with the fraction dropped towards zero: 21.5 gives
    // 22, -21.5 gives -21 and -17.2 gives -16.
    s32 offsetAfter;
    s32 speedAfter;
    // The range reaches two entries either side of the shown one and is cut at the list's ends.
    // While scrolling it has a third entry on the side being uncovered: above for a positive
    // offset, below for a negative one.
    s32 firstEntry;
    // A value below firstEntry means that no row is drawn.
    s32 lastEntry;
    // Added to every row's y.
    s32 scroll;
};

// A selection that is taken sets the offset to 21.5 and the speed to 4.3 without moving in that
// call. Otherwise the offset moves towards zero by the speed, and only then does the speed lose
// 0.2: 21.5 becomes 17.2 and 4.3 becomes 4.1. A step that would pass zero stops there and leaves
// the speed as it was.
const ListCase kListCases[] = {
    {"StillListDrawsTwoRowsEachSide", 7, 3, 3, 0, 0, 3, 3, 0, 0, 1, 5, 0},
    {"LaterSelectionStartsScrolling", 7, 3, 4, 0, 0, 4, 4, kStart, kSpeed, 1, 6, 22},
    {"EarlierSelectionStartsScrolling", 7, 3, 2, 0, 0, 2, 2, -kStart, kSpeed, 0, 5, -21},
    {"LaterSelectionWhileScrollingLaterSnapsBack", 7, 4, 5, kStart, kSpeed, 4, 4, kStart - kSpeed,
     kSpeed - kSlowDown, 1, 6, 17},
    {"EarlierSelectionWhileScrollingLaterSnapsBack", 7, 4, 3, kTen, kSpeed, 4, 4, kTen - kSpeed, kSpeed - kSlowDown,
     1, 6, 6},
    {"EarlierSelectionWhileScrollingEarlierIsTaken", 7, 2, 1, -kTen, kSpeed, 1, 1, -kStart, kSpeed, 0, 4, -21},
    {"ScrollingEarlierSlowsDown", 7, 2, 2, -kStart, kSpeed, 2, 2, -kStart + kSpeed, kSpeed - kSlowDown, 0, 5, -16},
    {"ScrollingEarlierStopsAtZero", 7, 2, 2, -65536, kSpeed, 2, 2, 0, kSpeed, 0, 4, 0},
    {"ScrollingLaterStopsAtZero", 7, 4, 4, 3 * 65536, kSpeed, 4, 4, 0, kSpeed, 2, 6, 0},
    {"SpeedNeverFallsBelowZero", 7, 4, 4, kTen, 6553, 4, 4, kTen - 6553, 0, 1, 6, 10},
    {"RowsPastTheEndsAreNotDrawn", 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
    {"EmptyListDrawsNothing", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0},
};

class MainMenuScrollingListTest : public MainMenuTextsTest, public ::testing::WithParamInterface<ListCase>
{
protected:
    // Entry n is named by the letter 'A' + n.
    void SetUp() override
    {
        MainMenuTextsTest::SetUp();
        std::memset(mNames, 0, sizeof(mNames));
        for (s32 i = 0; i < 7; ++i)
        {
            mNames[i][0] = static_cast<char>('A' + i);
        }
    }

    // The entry each coloured row shows, by its first glyph's atlas cell, and its y.
    std::vector<DrawnRow> ColouredRows()
    {
        std::vector<DrawnRow> rows;
        for (const Poly_FT4* quad : QuadsAt(mOt, kShadowLayer))
        {
            // The OR is zero only if all three parts are, which marks the black shadow copy of a
            // row.
            if ((quad->mBase.mR0 | quad->mBase.mG0 | quad->mBase.mB0) == 0)
            {
                continue;
            }
            for (s32 entry = 0; entry < 7; ++entry)
            {
                const char letter[2] = {static_cast<char>('A' + entry), '\0'};
                // Position and coordinate mode do not matter here, since only the atlas cell is
                // compared. The reference goes into the scratch slots, so the list's quads stay
                // intact while they are walked.
                const QuadShape shape = Expected(letter, 0, 0, FP_FromInteger(1)).at(0);
                if (std::get<4>(shape) == quad->mU0 && std::get<5>(shape) == quad->mV0)
                {
                    // Names have a single letter, so one coloured quad stands for one row.
                    rows.push_back({entry, quad->mY0});
                }
            }
        }
        return rows;
    }

    char mNames[7][kMainMenuListNameStride] = {};
};

TEST_P(MainMenuScrollingListTest, MovesAndDrawsTheRows)
{
    const ListCase& c = GetParam();
    s32 shown = c.shown;
    s32 selected = c.selected;
    FixedPoint offset = FP_FromRaw(c.offset);
    FixedPoint speed = FP_FromRaw(c.speed);
    s32 index = 0;
    MainMenu_DrawScrollingList(mOt, &shown, &selected, c.count, &offset, &speed, &mNames[0][0], mFont, &index);

    EXPECT_EQ(shown, c.shownAfter);
    EXPECT_EQ(selected, c.selectedAfter);
    EXPECT_EQ(offset.fpValue, c.offsetAfter);
    EXPECT_EQ(speed.fpValue, c.speedAfter);

    std::vector<DrawnRow> expected;
    for (s32 entry = c.firstEntry; entry <= c.lastEntry; ++entry)
    {
        // The shown entry sits at y 112 and its neighbours 26 apart. With entry 4 shown and a
        // shift of 22, entry 3 is at 112 - 26 + 22 = 108.
        expected.push_back({entry, 112 + 26 * (entry - c.shownAfter) + c.scroll});
    }
    EXPECT_EQ(ColouredRows(), expected);
    // Each row is one glyph and its shadow, so it uses two slots.
    EXPECT_EQ(index, 2 * static_cast<s32>(expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Lists, MainMenuScrollingListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuScrollingListTest, TheShownRowIsBrightAndNamesAreCentredUnlessWide)
{
    // Entry 1 fills its whole row without a terminator: it is drawn cut at the row's end.
    std::memset(mNames[1], 'W', kMainMenuListNameStride);
    s32 shown = 0;
    s32 selected = 0;
    FixedPoint offset = FP_FromInteger(0);
    FixedPoint speed = FP_FromInteger(0);
    s32 index = 0;
    MainMenu_DrawScrollingList(mOt, &shown, &selected, 2, &offset, &speed, &mNames[0][0], mFont, &index);

    // A terminated copy of the row, because measuring needs a C string and the row itself has no
    // end mark.
    const std::string wide(kMainMenuListNameStride, 'W');
    const s32 wideWidth = mFont->MeasureWidth_4336C0(wide.c_str(), FP_FromInteger(1));
    // The left-aligned placement checked below applies only from a width of 336 on, so the test
    // would prove nothing with a narrower name.
    ASSERT_GE(wideWidth, 336);
    EXPECT_EQ(index, 2 * (1 + kMainMenuListNameStride));

    const std::vector<Poly_FT4*> quads = QuadsAt(mOt, kShadowLayer);
    ASSERT_EQ(quads.size(), 2u + 2u * kMainMenuListNameStride);
    const s32 narrowWidth = mFont->MeasureWidth_4336C0("A", FP_FromInteger(1));
    // Narrow names are centred on x 184: a width of 8 would start at 180.
    EXPECT_EQ(ShapeOf(quads[0]), Expected("A", (368 - narrowWidth) / 2, 112, FP_FromInteger(1), true).at(0));
    EXPECT_EQ(quads[0]->mBase.mR0, 255);
    EXPECT_EQ(quads[0]->mBase.mG0, 218);
    EXPECT_EQ(quads[0]->mBase.mB0, 140);
    // Quads 0 and 1 are "A" and its shadow, so the wide name begins at 2.
    const Poly_FT4* other = quads[2];
    EXPECT_EQ(ShapeOf(other), Expected("W", 16, 112 + 26, FP_FromInteger(1), true).at(0));
    EXPECT_EQ(other->mBase.mR0, 210);
    EXPECT_EQ(other->mBase.mG0, 150);
    EXPECT_EQ(other->mBase.mB0, 80);
}

// The list pages draw the titles of the entries two above to one below the selection, row 0 at
// y 117 and 26 apart, moved by the scroll offset rounded; the selection bright (255, 218, 140),
// the others (210, 150, 80), each with its black shadow.
TEST_F(MainMenuTextsTest, TheListPagesDrawFourTitlesAroundTheSelection)
{
    struct Case
    {
        const char* what;
        s16 selection;
        double offset;
        s32 scroll;
        // First row relative to the selection; 0 at the top of the list, where no entries lie
        // above.
        s32 firstRow;
    };
    const Case cases[] = {
        {"in the middle", 5, 0.0, 0, -2},
        {"at the top", 0, 0.0, 0, 0},
        {"scrolling", 5, 13.6, 14, -2},
    };
    MainMenuController* menu = Controller();
    const MainMenuListEntry* savedList = pDemosOrFmvs_BB4414;
    const s32 savedCount = sMenuItemCount_561538;
    pDemosOrFmvs_BB4414 = sMainMenuDemoList;
    sMenuItemCount_561538 = kMainMenuDemoListCount;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        word_BB4418 = 0;
        sDoesCreditsControllerExist_5C1B90 = 0;
        menu->mListSelectionOrSpeechKey = c.selection;
        // Selection and shown entry agree and the speed is 0, so the render starts no scroll and
        // leaves the offset at the case's value.
        menu->mListShownEntry = c.selection;
        menu->mListOffset = FP_FromDouble(c.offset);
        menu->mListSpeed = FP_FromInteger(0);
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        menu->Demo_And_FMV_List_Render_4D4F30(mOt);
        using Drawn = std::tuple<QuadShape, u8, u8, u8>;
        // Shapes and colours are copied out before the reference is drawn, because that drawing
        // starts again at slot 0 of the same font and can overwrite these polygons.
        std::vector<Drawn> drawn;
        for (const Poly_FT4* quad : QuadsAt(mOt, kShadowLayer))
        {
            drawn.emplace_back(ShapeOf(quad), quad->mBase.mR0, quad->mBase.mG0, quad->mBase.mB0);
        }

        std::fill(std::begin(mRefOt), std::end(mRefOt), kOrderingTableEnd);
        s32 index = 0;
        for (s32 row = c.firstRow; row <= 1; ++row)
        {
            const char* title = sMainMenuDemoList[c.selection + row].mTitle;
            const s32 width = mFont->MeasureWidth_4336C0(title, FP_FromInteger(1));
            const s32 x = width < 336 ? (368 - width) / 2 : 16;
            const bool bright = row == 0;
            index = MainMenu_DrawShadowedText(mRefOt, mFont, title, x, 117 + 26 * row + c.scroll, bright ? 255 : 210,
                                              bright ? 218 : 150, bright ? 140 : 80, &index);
        }
        std::vector<Drawn> expected;
        for (const Poly_FT4* quad : QuadsAt(mRefOt, kShadowLayer))
        {
            expected.emplace_back(ShapeOf(quad), quad->mBase.mR0, quad->mBase.mG0, quad->mBase.mB0);
        }
        // Two empty lists would compare equal, so the reference must have drawn something.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(drawn, expected);
    }
    // The checks in the loop are EXPECTs, which carry on after a failure, so these globals are put
    // back even then; an ASSERT would leave the test before this point.
    pDemosOrFmvs_BB4414 = savedList;
    sMenuItemCount_561538 = savedCount;
}

// With no saves the load page says "No Saved Games" shadowed at (120, 110) in (255, 218, 140).
TEST_F(MainMenuTextsTest, TheLoadPageWithoutSavesSaysSo)
{
    const s32 savedCount = sTotalSaveFilesCount_BB43E0;
    sTotalSaveFilesCount_BB43E0 = 0;
    Controller()->tLoadGame_Render_4D44D0(mOt);
    // Restored straight after the render, ahead of the ASSERT below that may leave the test early.
    sTotalSaveFilesCount_BB43E0 = savedCount;
    using Drawn = std::tuple<QuadShape, u8, u8, u8>;
    std::vector<Drawn> drawn;
    for (const Poly_FT4* quad : QuadsAt(mOt, kShadowLayer))
    {
        drawn.emplace_back(ShapeOf(quad), quad->mBase.mR0, quad->mBase.mG0, quad->mBase.mB0);
    }
    s32 index = 0;
    MainMenu_DrawShadowedText(mRefOt, mFont, "No Saved Games", 120, 110, 255, 218, 140, &index);
    std::vector<Drawn> expected;
    for (const Poly_FT4* quad : QuadsAt(mRefOt, kShadowLayer))
    {
        expected.emplace_back(ShapeOf(quad), quad->mBase.mR0, quad->mBase.mG0, quad->mBase.mB0);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(drawn, expected);
}

} // namespace

} // namespace MainMenuTextsTests
