// The hoist and edge records' tests of the hero who would take them: the ledge's width for his size
// and his facing against the record's grab side; records too short for their words are fatal.
#include "Map/HeskPathEdge.hpp"
#include "Map/HeskPathHoist.hpp"
#include "TessaroLibHesk/Hero/HeskJexMotionWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace HeskPathLedgeRecordsTests {

namespace {

using namespace HeskJexMotionTestSupport;
using Hesk::Jex;

// Each test loads a path with a floor and a single ledge record, then asks that record about a
// hero of a given size or facing.
class HeskPathLedgeRecordsTest : public HeskJexMotionTest
{
protected:
    // The one record of the type at the hero's feet, its words from offset 24.
    Hesk::Path_TLV* Ledge(Hesk::TlvTypes type, s16 width, std::vector<u8> fields,
                          std::optional<u16> length = std::nullopt)
    {
        // The record starts at the hero's x, so the lookup at his feet finds it even with a width
        // of 0. A given length is written as it stands, even where it disagrees with the fields.
        // Each call loads a path anew, so finish with one record before asking for the next.
        LoadPath({Floor()}, {Fixtures::HeskPathRecord{static_cast<s16>(type), 0, kHeroX, kFloorY - 20,
                                                      static_cast<s16>(kHeroX + width), kFloorY, 0,
                                                      std::move(fields), length}});
        return Hesk::gMap_507BA8.TLV_Get_At_446260(kHeroX, kFloorY, kHeroX, kFloorY, type);
    }
};

TEST_F(HeskPathLedgeRecordsTest, AHoistIsWideForTheFullSizeHeroAndNarrowForTheHalfSize)
{
    // The limit lies between 18 and 19 and splits the sizes: the full-size hero needs at least 19,
    // the half-size hero at most 18. No width suits both.
    const struct Case
    {
        s16 width;
        FixedPoint scale;
        bool fits;
    } cases[] = {
        {18, kFullScale, false}, {19, kFullScale, true}, {60, kFullScale, true},
        {18, kHalfScale, true},  {19, kHalfScale, false}, {0, kHalfScale, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " at scale " << FP_GetDouble(c.scale));
        auto* hoist = static_cast<Hesk::Path_Hoist*>(Ledge(Hesk::TlvTypes::Hoist_3, c.width, {0, 0, 2, 0}));
        ASSERT_NE(hoist, nullptr);
        Jex* hero = Hero(c.scale);
        EXPECT_EQ(hoist->IsWidthForScale(hero), c.fits);
    }
}

// The hoist's word names the side he must face, and any other value lets either; the edge's names
// the side too, 2 lets either, and any other value none.
TEST_F(HeskPathLedgeRecordsTest, GrabSidesOfHoistsAndEdges)
{
    // Side 0 wants him facing left and side 1 facing right. The two kinds part ways only outside 0
    // to 2: with 3 or -1 the hoist still takes him and the edge does not.
    const struct Case
    {
        s16 grab;
        bool facingLeft;
        bool hoistTakes;
        bool edgeTakes;
    } cases[] = {
        {0, true, true, true},   {0, false, false, false}, {1, true, false, false}, {1, false, true, true},
        {2, true, true, true},   {2, false, true, true},   {3, true, true, false},  {-1, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "grab " << c.grab << (c.facingLeft ? " facing left" : " facing right"));
        // Words are stored low byte first, so a grab of 1 becomes 1, 0 and -1 becomes 0xFF, 0xFF.
        const u8 lo = static_cast<u8>(c.grab & 0xFF);
        const u8 hi = static_cast<u8>((c.grab >> 8) & 0xFF);
        // A hoist keeps its grab side in the second word, at offset 26, after the hoist type.
        auto* hoist = static_cast<Hesk::Path_Hoist*>(Ledge(Hesk::TlvTypes::Hoist_3, 30, {0, 0, lo, hi}));
        ASSERT_NE(hoist, nullptr);
        Jex* hero = Hero();
        Face(hero, c.facingLeft);
        EXPECT_EQ(hoist->IsFacingGrabDirection(hero), c.hoistTakes);

        // An edge has the grab side first, at 24, and the can-grab word at 26, so lo and hi move
        // to the front. The 1 behind them keeps CanGrab true whatever the side.
        auto* edge = static_cast<Hesk::Path_Edge*>(Ledge(Hesk::TlvTypes::Edge_4, 30, {lo, hi, 1, 0}));
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->IsFacingGrabDirection(hero), c.edgeTakes);
        EXPECT_TRUE(edge->CanGrab());
    }
}

TEST_F(HeskPathLedgeRecordsTest, TheWordsAreTheirsAndOnlyAnEdgeMarkedOneCanBeCaught)
{
    auto* hoist = static_cast<Hesk::Path_Hoist*>(Ledge(Hesk::TlvTypes::Hoist_3, 30, {2, 0, 7, 0}));
    ASSERT_NE(hoist, nullptr);
    EXPECT_EQ(hoist->HoistType(), Hesk::Path_Hoist::kOffScreen);
    // The word comes back unchanged, even a 7 that names no side.
    EXPECT_EQ(hoist->GrabDirection(), 7);
    // The can-grab word is compared with 1 and not merely tested for being nonzero, so 2 and -1
    // refuse as 0 does.
    for (const s16 canGrab : {0, 2, -1})
    {
        auto* edge = static_cast<Hesk::Path_Edge*>(
            Ledge(Hesk::TlvTypes::Edge_4, 30, {1, 0, static_cast<u8>(canGrab & 0xFF), static_cast<u8>(canGrab >> 8)}));
        ASSERT_NE(edge, nullptr);
        EXPECT_FALSE(edge->CanGrab()) << canGrab;
        EXPECT_EQ(edge->GrabDirection(), 1);
    }
}

// A record shorter than the word asked for is the path block's fatal error naming the record.
TEST_F(HeskPathLedgeRecordsTest, AWordPastTheRecordIsFatal)
{
    // A two-byte word needs the record to reach two bytes past its offset: the 24-byte head alone
    // lacks the word at 24, and a 26-byte record has that one but lacks the word at 26. In the
    // last case both words are written, yet a length of 600 is above the accepted 480, so even the
    // first is refused.
    const struct Case
    {
        const char* what;
        Hesk::TlvTypes type;
        std::vector<u8> fields;
        std::optional<u16> length;
        // Offset of the word to read, which also picks the accessor called below.
        s32 word;
        const char* says;
    } cases[] = {
        {"a hoist of its head alone", Hesk::TlvTypes::Hoist_3, {}, std::nullopt, 24, "too short for its field at 24"},
        {"a hoist without its grab word", Hesk::TlvTypes::Hoist_3, {0, 0}, std::nullopt, 26,
         "too short for its field at 26"},
        {"an edge without its can-grab word", Hesk::TlvTypes::Edge_4, {1, 0}, std::nullopt, 26,
         "too short for its field at 26"},
        {"an edge whose length the block refuses", Hesk::TlvTypes::Edge_4, {1, 0, 1, 0}, u16{600}, 24,
         "too short for its field at 24"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Hesk::Path_TLV* tlv = Ledge(c.type, 30, c.fields, c.length);
        // A refused length does not hide the record from the lookup; only reading its words fails.
        ASSERT_NE(tlv, nullptr);
        // The hero is made outside FatalOf, so the message caught can only come from reading the
        // record.
        Jex* hero = Hero();
        const std::string message = Fixtures::FatalOf([&] {
            if (c.type == Hesk::TlvTypes::Hoist_3)
            {
                auto* hoist = static_cast<Hesk::Path_Hoist*>(tlv);
                if (c.word == 24)
                {
                    (void)hoist->HoistType();
                }
                else
                {
                    (void)hoist->IsFacingGrabDirection(hero);
                }
            }
            else
            {
                auto* edge = static_cast<Hesk::Path_Edge*>(tlv);
                if (c.word == 24)
                {
                    (void)edge->IsFacingGrabDirection(hero);
                }
                else
                {
                    (void)edge->CanGrab();
                }
            }
        });
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        // The message must also hold the record's type number, so that the record at fault can be
        // told from others.
        EXPECT_NE(message.find(std::to_string(static_cast<s32>(c.type))), std::string::npos) << message;
    }
}

} // namespace

} // namespace HeskPathLedgeRecordsTests
