/*
 * Checks how the shadow zones of a camera tint a point. Records written into a made-up level go
 * through the factory to become zones, each zone joins the global sShadowZone_dArray_5C1B80, and
 * the colour routine is then asked about single points. The fixture swaps in a list of its own, so
 * the tests see just the zones they build. A zone tints from its construction until it is
 * destroyed, not merely until it is marked dead, so a test that builds zones in turn has to
 * destroy each one before the next.
 */
#include "Effects/ShadowZone.hpp"

#include "Core/GameLists.hpp"
#include "Events/Events.hpp"
#include "Map/ObjectFactory.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ShadowZoneTests {

namespace {

using Fixtures::FatalOf;

// Each channel starts at 127, the base that zones add to, so a point outside every zone comes back
// as 127, 127, 127.
struct Colour
{
    s16 r = 127;
    s16 g = 127;
    s16 b = 127;
};

// The routine adds to the values it is handed instead of replacing them. The scale picks the
// plane: 1 asks as a full-size object, 0 as a half-size one.
Colour At(s32 x, s32 y, s16 scale)
{
    Colour c;
    ShadowZone::ShadowZones_Calculate_Colour_463CE0(x, y, scale, &c.r, &c.g, &c.b);
    return c;
}

class ShadowZoneObjectTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedZones = sShadowZone_dArray_5C1B80;
        sShadowZone_dArray_5C1B80 = Fixtures::NewList<BaseGameObject>(4);
    }

    void TearDown() override
    {
        // Runs while the test's list is still in place, because a zone takes itself off the list
        // when it is destroyed. Deleting the list first would leave such a zone a dangling
        // pointer.
        LivingWorldTest::TearDown();
        Fixtures::DeleteList(sShadowZone_dArray_5C1B80);
        sShadowZone_dArray_5C1B80 = mSavedZones;
    }

    // The zones' records in the camera's cell (1, 0).
    void World(const std::vector<Fixtures::PathRecordDesc>& records)
    {
        UseWorld({}, {{}, records});
        *mLevelEntry = mData;
    }

    // The pointers lead into the level data set up by World, so they are fetched again after each
    // World call.
    std::vector<Path_TLV*> Records()
    {
        std::vector<Path_TLV*> records;
        for (Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Shadow_6, 0); tlv;
             tlv = Path::TLV_Next_Of_Type_4DB720(tlv, TlvTypes::Shadow_6))
        {
            records.push_back(tlv);
        }
        return records;
    }

    // Built as the factory builds it on entering the camera.
    ShadowZone* Enter(Path_TLV* tlv, LoadMode mode = LoadMode::ConstructObject_0)
    {
        // Set by hand since the factory is called directly here. Destroying the zone has to clear
        // it again, which a later test checks.
        tlv->mFlags |= Path_TLV::kFlagExists;
        const s32 before = sShadowZone_dArray_5C1B80->Size();
        Factory_Shadow_4D7200(tlv, &mPath, TlvItemInfoUnion{mPath.TLVInfo_From_TLVPtr_4DB7C0(tlv)}, mode);
        // The list's length tells whether a zone was built: a load mode that builds none leaves it
        // as it was, and the caller gets null.
        if (sShadowZone_dArray_5C1B80->Size() == before)
        {
            return nullptr;
        }
        return static_cast<ShadowZone*>(sShadowZone_dArray_5C1B80->ItemAt(sShadowZone_dArray_5C1B80->Size() - 1));
    }

    // Green, blue and id are fixed, so tests can tell the fields apart while they vary red. A
    // scaleKind of 0 tints both planes, 1 the half-size plane alone and 2 the full-size plane
    // alone.
    static Fixtures::PathRecordDesc Zone(s16 x1, s16 y1, s16 x2, s16 y2, u16 red, s16 scaleKind = 0)
    {
        return Fixtures::ShadowZoneRecord(x1, y1, x2, y2, {.red = red, .green = 7, .blue = 9, .id = 44,
                                                           .scaleKind = scaleKind});
    }

private:
    DynamicArrayT<BaseGameObject>* mSavedZones = nullptr;
};

// Red is full inside the core and falls in a straight line to nothing at the side edges. In the
// 300 wide zone, x 750 is 100 from the centre at 650, so 25 into the 75 of fade: 100 * 50 / 75
// gives 66, and 127 + 66 is 193.
TEST_F(ShadowZoneObjectTest, ItsRecordGivesTheCoreAndTheFadeOfTheZone)
{
    struct Case
    {
        const char* what;
        s16 x1;
        s16 x2;
        s16 halfWidth;
        s16 coreHalfWidth;
        // x, expected red on 127 (y in the middle of the zone).
        std::vector<std::pair<s32, s16>> points;
    };
    const Case cases[] = {
        {"100 wide: no core", 500, 600, 50, 0, {{550, 227}, {525, 177}, {575, 177}, {600, 127}, {449, 127}}},
        {"300 wide: 75 of core, 75 of fade", 500, 800, 150, 75,
         {{650, 227}, {725, 227}, {575, 227}, {750, 193}, {800, 127}, {801, 127}, {499, 127}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World({Zone(c.x1, 100, c.x2, 300, 100)});
        ShadowZone* zone = Enter(Records()[0]);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->mHalfWidth, c.halfWidth);
        // The core is the half extent less 75, but not below 0: 150 gives 75, and 50 gives 0,
        // where the fade starts right at the centre.
        EXPECT_EQ(zone->mCoreHalfWidth, c.coreHalfWidth);
        EXPECT_EQ(zone->mHalfHeight, 100);
        // The same sum on the height of 200: 100 - 75. The checks on the top and bottom edges
        // below show that this core does not make the colour fade vertically.
        EXPECT_EQ(zone->mCoreHalfHeight, 25);
        EXPECT_EQ(zone->mCentreX, c.x1 + c.halfWidth);
        EXPECT_EQ(zone->mCentreY, 200);
        EXPECT_EQ(zone->mRed, FP(100));
        EXPECT_EQ(zone->mGreen, FP(7));
        EXPECT_EQ(zone->mBlue, FP(9));
        EXPECT_EQ(zone->mId, 44);
        EXPECT_EQ(zone->mLevel, gMap_5C3030.currentLevel);
        EXPECT_EQ(zone->mPath, gMap_5C3030.currentPath);
        EXPECT_EQ(zone->mRecordId, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(Records()[0])));
        for (const auto& [x, red] : c.points)
        {
            SCOPED_TRACE(x);
            EXPECT_EQ(At(x, 200, 1).r, red);
        }
        // Vertically full up to its edges.
        EXPECT_EQ(At(zone->mCentreX, 100, 1).r, 227) << "on the top edge";
        EXPECT_EQ(At(zone->mCentreX, 90, 1).r, 127) << "10 above the top";
        EXPECT_EQ(At(zone->mCentreX, 300, 1).r, 227) << "on the bottom edge";
        // Without this the first case's zone would still tint in the second: at x 575 it would add
        // 50 more to the 227 expected there.
        Destroy(zone);
    }
}

// The four zones overlap completely, so one point shows the sum, the clamp and the choice of plane
// together.
TEST_F(ShadowZoneObjectTest, ZonesAddUpClampedAndKeepToTheirPlanes)
{
    World({Zone(0, 0, 1000, 400, 200), Zone(0, 0, 1000, 400, 200), Zone(0, 0, 1000, 400, 60, 1),
           Zone(0, 0, 1000, 400, 30, 2)});
    for (Path_TLV* tlv : Records())
    {
        ASSERT_NE(Enter(tlv), nullptr);
    }
    EXPECT_EQ(sShadowZone_dArray_5C1B80->Size(), 4);
    // 127 + 200 + 200 + 30 on the full-size plane, + 60 on the half-size one: both 255.
    EXPECT_EQ(At(500, 200, 1).r, 255);
    EXPECT_EQ(At(500, 200, 0).r, 255);
    // Green is small enough to stay under the clamp and so counts the zones that took part: three
    // on either plane, 127 + 21 = 148.
    EXPECT_EQ(At(500, 200, 1).g, 127 + 7 * 3);
    EXPECT_EQ(At(500, 200, 0).g, 127 + 7 * 3) << "the half-size zone instead of the full-size one";
}

TEST_F(ShadowZoneObjectTest, AHalfSizeZoneSkipsAFullSizeObjectAndAFullSizeZoneAHalfSizeOne)
{
    World({Zone(0, 0, 1000, 400, 50, 1), Zone(0, 0, 1000, 400, 20, 2)});
    for (Path_TLV* tlv : Records())
    {
        Enter(tlv);
    }
    EXPECT_EQ(At(500, 200, 1).r, 127 + 20);
    EXPECT_EQ(At(500, 200, 0).r, 127 + 50);
}

// The same record is offered three times. The two resource-loading modes must leave the list
// alone, and the record must still be good for the constructing call after them.
TEST_F(ShadowZoneObjectTest, OnlyTheConstructingModeBuildsAZone)
{
    World({Zone(0, 0, 1000, 400, 50)});
    EXPECT_EQ(Enter(Records()[0], LoadMode::LoadResourceFromList_1), nullptr);
    EXPECT_EQ(Enter(Records()[0], LoadMode::LoadResource_2), nullptr);
    EXPECT_NE(Enter(Records()[0]), nullptr);
}

TEST_F(ShadowZoneObjectTest, GoneAfterADeathOrAnyScreenChangeFreeingItsRecordAndItsPlace)
{
    struct Case
    {
        const char* what;
        bool death;
        s16 nextPath;
    };
    const Case cases[] = {
        {"the hero's death", true, 1},
        {"another camera of the path", false, 1},
        {"another path", false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World({Zone(0, 0, 1000, 400, 50)});
        Path_TLV* tlv = Records()[0];
        ShadowZone* zone = Enter(tlv);
        ASSERT_NE(zone, nullptr);
        // An ordinary update must not end the zone, so the death seen below comes from the event
        // or the screen change.
        Frame(zone);
        EXPECT_FALSE(zone->mFlags.Get(BaseGameObject::kDead)) << "lives on by itself";
        if (c.death)
        {
            RaisedLastFrame(kEventDeathReset, zone);
            zone->vUpdate();
        }
        else
        {
            // The level stays the same in both screen changes. Even when the path stays the same
            // too, as in the second case, the zone has to go.
            gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
            gMap_5C3030.nextPath = c.nextPath;
            zone->vScreenChanged();
        }
        EXPECT_TRUE(zone->mFlags.Get(BaseGameObject::kDead));
        // Being marked dead does not take the zone off the list; its destruction below does.
        EXPECT_EQ(At(500, 200, 1).r, 127 + 50) << "colours until it is deleted";
        Destroy(zone);
        EXPECT_EQ(sShadowZone_dArray_5C1B80->Size(), 0);
        EXPECT_EQ(At(500, 200, 1).r, 127);
        // Both flags have to be clear, or the record would count as still in use or spent when the
        // camera is entered again.
        EXPECT_EQ(tlv->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0) << "made again from it";
        // Keeps the death reset out of the next case, whose zone is expected to outlive its first
        // frame.
        Events_Reset_422D70();
    }
}

// The constructor is called directly on a bare object, so the fatal error can be caught as text
// and the object freed afterwards.
TEST_F(ShadowZoneObjectTest, ARecordTooShortForItsFieldsIsFatal)
{
    for (const std::size_t payload : {std::size_t{0}, std::size_t{12}})
    {
        SCOPED_TRACE(payload);
        Fixtures::PathRecordDesc record = Zone(0, 0, 100, 100, 50);
        record.payload.resize(payload);
        World({record});
        auto* bare = mivo_new<ShadowZone>();
        const std::string message =
            FatalOf([&] { bare->ctor_463900(Records()[0], &mPath, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(Records()[0]))); });
        // The offsets count from the start of the record, not of its payload. With no payload the
        // read stops at the field at 20; with 12 bytes it gets as far as the one at 28.
        EXPECT_NE(message.find("too short for its field at " + std::to_string(payload ? 28 : 20)), std::string::npos)
            << message;
        // The failure must not leave a half-built zone on the list, where the colour routine would
        // find it.
        EXPECT_EQ(sShadowZone_dArray_5C1B80->Size(), 0);
        mivo_delete_free_495540(bare);
    }
}

} // namespace

} // namespace ShadowZoneTests
