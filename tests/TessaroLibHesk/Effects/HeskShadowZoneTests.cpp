/*
 * Checks how shadow zones tint a colour by position and scale, and how a zone is made from a path
 * record and gives that record back. A test first loads a chain of records into a path block, then
 * turns records into zones by calling the factory directly, and last queries the zones or the
 * static colour calculation. That calculation takes no zone argument: it works on the global zone
 * list, so each test needs the fresh list that SetUp installs.
 */
#include "Effects/HeskShadowZone.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskObjectFactory.hpp"
#include "Map/HeskPathTables.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Hesk/HeskFactoryTest.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"
#include "fixtures/Hesk/HeskPathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HeskShadowZoneTests {

namespace {

using Fixtures::HeskPathRecord;
using Fixtures::HeskShadowZoneFields;
using Hesk::ShadowZone;

constexpr s16 kLevel = 1;
constexpr s16 kPath = 20;
// These are the planes an object can be on. A zone's mScaleKind counts differently: 0 is both
// planes, 1 the half-size one and 2 the full-size one.
constexpr s16 kFullScale = 1;
constexpr s16 kHalfScale = 0;

// The components are signed 16-bit so that a case can pass in values outside 0 to 255, such as -4
// and 300, and see them clamped.
struct Colour
{
    s16 r = 0;
    s16 g = 0;
    s16 b = 0;
    bool operator==(const Colour&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show both colours when a
// comparison fails.
void PrintTo(const Colour& c, std::ostream* os)
{
    *os << "{" << c.r << ", " << c.g << ", " << c.b << "}";
}

// Works on its own copy of the colour, because the calculation changes the components in place
// through the pointers.
Colour Tinted(Colour c, s32 x, s32 y, s16 scale)
{
    ShadowZone::ShadowZones_Calculate_Colour_435FF0(x, y, scale, &c.r, &c.g, &c.b);
    return c;
}

// The zones' records in cell 0 of level 1's path 20, made as the factory makes them when the
// camera is entered. Each test starts with no zone.
class HeskShadowZoneTest : public Fixtures::HeskFactoryTest
{
protected:
    void SetUp() override
    {
        HeskFactoryTest::SetUp();
        mSavedObjects = Hesk::gBaseGameObject_list_9F2DF0;
        mSavedZones = Hesk::sShadowZone_dArray_507B08;
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(10);
        Hesk::sShadowZone_dArray_507B08 = Hesk::NewObjectList<ShadowZone>(4);
        // Events are global too: a death reset left pending by another test could kill a zone on
        // its first update.
        Hesk::sEventPtrs_4FF9A8 = {};
    }

    void TearDown() override
    {
        Hesk::DynamicArrayT<Hesk::BaseGameObject>* objects = Hesk::gBaseGameObject_list_9F2DF0;
        // RemoveAt_SwapLast keeps the remaining objects packed from index 0, so taking the first
        // entry until the list is empty reaches each of them. The zones are destroyed while both
        // lists still exist, since a zone leaves the zone list as it is destroyed.
        while (!objects->IsEmpty())
        {
            Hesk::BaseGameObject* obj = objects->ItemAt(0);
            objects->RemoveAt_SwapLast(0);
            obj->Vdtor(1);
        }
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        Hesk::DeleteObjectList(Hesk::sShadowZone_dArray_507B08);
        Hesk::gBaseGameObject_list_9F2DF0 = mSavedObjects;
        Hesk::sShadowZone_dArray_507B08 = mSavedZones;
        Hesk::sEventPtrs_4FF9A8 = {};
        HeskFactoryTest::TearDown();
    }

    // Has to run before OffsetOf, RecordAt or Enter, which rely on the handle and first offset set
    // here. The records form one chain, and index entry 0 is where that chain begins.
    void Load(std::vector<HeskPathRecord> records)
    {
        Fixtures::HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(kLevel, kPath);
        desc.chains = {std::move(records)};
        mHandle = Fixtures::LoadHeskPathBlock(kLevel, kPath, desc);
        mFirstOffset = static_cast<u16>(Fixtures::HeskPathIndexEntries(desc).at(0));
        Fixtures::PutHeskMapOnCell(kLevel, kPath, 0, 0);
    }

    // Records differ in length, so the offset is found by walking the chain: each step adds the
    // current record's mLength. Index 0 takes no step and gives the first offset.
    u16 OffsetOf(s32 index) const
    {
        u16 offset = mFirstOffset;
        for (s32 i = 0; i < index; ++i)
        {
            offset = static_cast<u16>(offset + RecordAt(offset)->mLength);
        }
        return offset;
    }

    // The offset counts from the start of the block's object data, not of the block. The handle is
    // dereferenced on each call instead of keeping a raw pointer to the block.
    Hesk::Path_TLV* RecordAt(u16 offset) const
    {
        const Hesk::PathData* data = Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(kLevel), kPath)->mPathData;
        return reinterpret_cast<Hesk::Path_TLV*>(*mHandle + data->mObjectOffset + offset);
    }

    // Record `index` of the chain made into its zone, as entering the camera makes it.
    ShadowZone* Enter(s32 index = 0)
    {
        const u16 offset = OffsetOf(index);
        Hesk::Path_TLV* tlv = RecordAt(offset);
        // Calling the factory directly skips the step that marks the record as created, so it is
        // marked by hand. The test of the zone's death relies on the mark to see it cleared.
        tlv->mFlags |= Hesk::Path_TLV::kFlagCreated;
        const s32 before = Hesk::sShadowZone_dArray_507B08->Size();
        Hesk::Factory_ShadowZone_482080(tlv, &Hesk::gMap_507BA8, Hesk::TlvItemInfoUnion::Make(offset, kLevel, kPath),
                                        static_cast<s16>(Hesk::LoadMode::Construct_0));
        EXPECT_EQ(Hesk::sShadowZone_dArray_507B08->Size(), before + 1);
        // A new zone goes to the end of the list, so the old size is its index.
        return Hesk::sShadowZone_dArray_507B08->ItemAt(before);
    }

    void Destroy(ShadowZone* zone)
    {
        Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(zone);
        zone->Vdtor(1);
    }

    static HeskPathRecord Zone(s16 x1, s16 y1, s16 x2, s16 y2, HeskShadowZoneFields fields = {})
    {
        return Fixtures::HeskShadowZoneRecord(x1, y1, x2, y2, fields);
    }

    u8** mHandle = nullptr;
    u16 mFirstOffset = 0;

private:
    Hesk::DynamicArrayT<Hesk::BaseGameObject>* mSavedObjects = nullptr;
    Hesk::DynamicArrayT<ShadowZone>* mSavedZones = nullptr;
};

TEST_F(HeskShadowZoneTest, StrengthIsFullInTheCoreAndFadesSidewaysToTheEdges)
{
    // A 300-wide zone has half-width 150 and a core of 75; a 100-wide one a core of 0; a 128-wide
    // one fades over its whole half-width of 64, which divides evenly.
    Load({Zone(0, 0, 300, 300), Zone(1000, 0, 1100, 100), Zone(2000, 0, 2128, 100)});
    const ShadowZone* wide = Enter(0);
    const ShadowZone* narrow = Enter(1);
    const ShadowZone* even = Enter(2);
    EXPECT_EQ(wide->mHalfWidth, 150);
    EXPECT_EQ(wide->mCoreHalfWidth, 75);
    EXPECT_EQ(wide->mCoreHalfHeight, 75);
    EXPECT_EQ(narrow->mHalfWidth, 50);
    EXPECT_EQ(narrow->mCoreHalfWidth, 0);

    struct Case
    {
        const ShadowZone* zone;
        s16 x;
        s16 y;
        s32 raw;
    };
    // Strength is 1 up to the core's half-width from the centre and then falls in a line to 0 at
    // the edge. For the wide zone at x 10 the distance is 140, which gives (150 - 140) / 75 = 10 /
    // 75.
    const Case cases[] = {
        {wide, 150, 150, 0x10000},
        {wide, 75, 150, 0x10000},        // the core's edge
        {wide, 225, 150, 0x10000},
        {wide, 74, 150, 74 * 0x10000 / 75}, // one past the core: (150 - 76) / 75
        {wide, 0, 150, 0},               // the left edge: the fade ends at 0
        {wide, 300, 150, 0},
        {wide, -1, 150, 0},              // outside
        {wide, 150, 0, 0x10000},         // the top and bottom edges are inside at full strength
        {wide, 150, 300, 0x10000},
        {wide, 150, -1, 0},
        {wide, 150, 301, 0},
        {wide, 10, 0, 10 * 0x10000 / 75}, // a corner fades by x alone
        {narrow, 1050, 50, 0x10000},     // only the centre column is at full strength
        {narrow, 1051, 50, 49 * 0x10000 / 50},
        {narrow, 1100, 50, 0},
        {even, 2064, 50, 0x10000},
        {even, 2032, 50, 0x8000},
        {even, 2096, 50, 0x8000},
        {even, 2016, 50, 0x4000},
    };
    for (const Case& c : cases)
    {
        FixedPoint amount{};
        EXPECT_EQ(c.zone->GetColourAmount_435E40(&amount, c.x, c.y), &amount);
        EXPECT_EQ(amount.fpValue, c.raw) << "at " << c.x << ", " << c.y;
    }
}

TEST_F(HeskShadowZoneTest, ColourAddsEveryZoneThatAppliesThenClamps)
{
    // Zone 0: red +10, green +20, blue +30 over both planes; zone 1 on top of it: red +40, half
    // size only; zone 2: full size only, and strong; zone 3: darkening, alone at x 2000.
    Load({Zone(0, 0, 1000, 1000, {.red = 10, .green = 20, .blue = 30, .scaleKind = 0}),
          Zone(0, 0, 1000, 1000, {.red = 40, .scaleKind = 1}),
          Zone(1500, 0, 1700, 200, {.red = 20, .green = 20, .blue = 20, .scaleKind = 2}),
          Zone(1900, 0, 2100, 200, {.red = -300, .green = -5, .blue = 5})});
    for (s32 i = 0; i < 4; ++i)
    {
        Enter(i);
    }

    struct Case
    {
        const char* what;
        Colour in;
        s32 x;
        s32 y;
        s16 scale;
        Colour out;
    };
    // The points at x 500, 1600 and 2000 are the centre columns of their zones, so the amounts
    // apply at full strength. At 1600 red becomes 250 + 20 = 270, cut to 255; at 2000 it becomes
    // 100 - 300 = -200, raised to 0.
    const Case cases[] = {
        {"each amount into its own component", {100, 100, 100}, 500, 500, kFullScale, {110, 120, 130}},
        {"two zones add up", {100, 100, 100}, 500, 500, kHalfScale, {150, 120, 130}},
        {"full size only, and clamped to 255", {250, 250, 240}, 1600, 100, kFullScale, {255, 255, 255}},
        {"full size only skips the half-size plane", {250, 250, 240}, 1600, 100, kHalfScale, {250, 250, 240}},
        {"darkened below 0 is 0", {100, 100, 100}, 2000, 100, kFullScale, {0, 95, 105}},
        {"outside every zone only clamps", {-4, 300, 7}, 3000, 100, kFullScale, {0, 255, 7}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Tinted(c.in, c.x, c.y, c.scale), c.out) << c.what;
    }
}

TEST_F(HeskShadowZoneTest, EachZonesShareIsCutToAWholeNumberBeforeTheNext)
{
    // Half strength at x 1032 in both: +3 and -3 at 0.5 each move a component by 1.5, and each sum's
    // whole part is kept before the next zone adds its share.
    Load({Zone(1000, 0, 1128, 100, {.red = 3, .green = -3}), Zone(1000, 0, 1128, 100, {.red = 3, .green = -3})});
    // The zone's centre is 1064 and its half-width 64, so x 1032 has strength 32 / 64. One zone
    // gives 101.5 and 98.5, cut to 101 and 98; the second gives 102.5 and 96.5, cut to 102 and 96.
    // Adding both shares before cutting would give 103 and 97.
    Enter(0);
    EXPECT_EQ(Tinted({100, 100, 100}, 1032, 50, kFullScale), (Colour{101, 98, 100}));
    Enter(1);
    EXPECT_EQ(Tinted({100, 100, 100}, 1032, 50, kFullScale), (Colour{102, 96, 100}));
}

TEST_F(HeskShadowZoneTest, ScaleFilterPicksThePlanes)
{
    Load({Zone(0, 0, 10, 10)});
    ShadowZone* zone = Enter();
    struct Case
    {
        s16 filter;
        bool full;
        bool half;
    };
    for (const Case& c : {Case{0, true, true}, Case{1, false, true}, Case{2, true, false}, Case{3, false, false}})
    {
        zone->mScaleKind = c.filter;
        EXPECT_EQ(zone->AppliesToScale(kFullScale), c.full) << c.filter;
        EXPECT_EQ(zone->AppliesToScale(kHalfScale), c.half) << c.filter;
    }
}

TEST_F(HeskShadowZoneTest, ZoneDiesOnScreenChangeAndDeathResetAndFreesItsRecord)
{
    Load({Zone(0, 0, 300, 300, {.id = 7}), Zone(400, 0, 700, 300)});
    ShadowZone* first = Enter(0);
    ShadowZone* second = Enter(1);
    EXPECT_EQ(first->mId, 7);
    EXPECT_EQ(first->mLevel, kLevel);
    EXPECT_EQ(first->mPath, kPath);

    first->VUpdate();
    EXPECT_FALSE(first->IsDead());
    Hesk::Event_Broadcast_417220(Hesk::kEventDeathReset, second);
    // A broadcast event is not readable at once. This call, which the game loop would otherwise
    // make, turns it active for the update that follows.
    Hesk::Events_Reset_Active_417320();
    first->VUpdate();
    EXPECT_TRUE(first->IsDead());
    second->VScreenChanged();
    EXPECT_TRUE(second->IsDead());

    // The first leaves the list, the last taking its place, and its record makes it again.
    Destroy(first);
    ASSERT_EQ(Hesk::sShadowZone_dArray_507B08->Size(), 1);
    EXPECT_EQ(Hesk::sShadowZone_dArray_507B08->ItemAt(0), second);
    EXPECT_EQ(RecordAt(OffsetOf(0))->mFlags & Hesk::Path_TLV::kFlagCreated, 0);
    // The second zone is dead but not yet destroyed, and its record stays marked: the mark goes
    // with destruction, not with death.
    EXPECT_NE(RecordAt(OffsetOf(1))->mFlags & Hesk::Path_TLV::kFlagCreated, 0);
}

TEST_F(HeskShadowZoneTest, ShortRecordIsFatalAndMakesNothing)
{
    HeskPathRecord record = Zone(0, 0, 300, 300);
    // Dropping two bytes leaves the record at 36 of the 38 bytes that the factory reads, the
    // lengths named in the message below.
    record.fields.resize(record.fields.size() - 2);
    Load({record});
    Hesk::Path_TLV* tlv = RecordAt(OffsetOf(0));
    const std::string fatal = Fixtures::FatalOf([&] {
        Hesk::Factory_ShadowZone_482080(tlv, &Hesk::gMap_507BA8, Hesk::TlvItemInfoUnion::Make(mFirstOffset, kLevel, kPath),
                                        static_cast<s16>(Hesk::LoadMode::Construct_0));
    });
    EXPECT_NE(fatal.find("type 7"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find("is 36 bytes long; its factory reads 38"), std::string::npos) << fatal;
    // The length is checked before anything is built, so the failure leaves no half-made zone in
    // either list.
    EXPECT_EQ(Hesk::sShadowZone_dArray_507B08->Size(), 0);
    EXPECT_EQ(Hesk::gBaseGameObject_list_9F2DF0->Size(), 0);
}

} // namespace

} // namespace HeskShadowZoneTests
