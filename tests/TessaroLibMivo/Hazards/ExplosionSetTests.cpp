/*
 * Drives an explosion set through a small in-memory world and checks when it trembles, when and
 * where it drops falling items, and what ends it. A typical test writes a path record, hands it to
 * Init_4151D0, steps frames, then reads back either the items that now exist or the screen offset
 * that a render puts in the ordering table. The set shares its state through globals: the pointer
 * to the one set, the enabled flag, the switches, the map's current and next place and the random
 * seed. The fixture saves the first two and the primary falling item, and clears them before a
 * test. A case must destroy its set before the next one builds another, because a second set is
 * dead from the start.
 */
#include "Hazards/ExplosionSet.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Explosion.hpp"
#include "Hazards/FallingItem.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/Tiles.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/ExplosionFiles.hpp"
#include "fixtures/Mivo/FallingItemFiles.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace ExplosionSetTests {

namespace {

using LivingWorld::ListedOf;

using Offset = std::pair<s16, s16>;

// The set's area, in the camera's cell (1, 0).
constexpr s16 kLeft = 400;
constexpr s16 kTop = 30;
constexpr s16 kRight = 500;
// An ordinary switch, neither 1, which is always on, nor 0, which never enables a set.
constexpr u16 kSwitch = 7;
// The ordering table's layers.
constexpr s32 kLayers = 43;

// Clears the globals that a set and its items register themselves in, and loads the art for the
// falling item and the large explosion, so that a drop can build its item and, on level 1, its
// blast.
class ExplosionSetTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedSet = pExplosionSet_5BBF68;
        mSavedEnabled = bEnabled_5C1BB6;
        mSavedPrimary = pPrimaryFallingItem_5BC208;
        // Must be null before a test makes its first set: a pointer left here would make that set
        // come up dead and undrawn.
        pExplosionSet_5BBF68 = nullptr;
        bEnabled_5C1BB6 = 0;
        pPrimaryFallingItem_5BC208 = nullptr;
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::FallingItemAnimation(false)).bytes,
                  Fixtures::kFallingItemResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ExplosionAnimation(false)).bytes,
                  Fixtures::kLargeExplosionResourceId);
    }

    void TearDown() override
    {
        // The base goes first. Destroying a registered set or item clears its global, so pointers
        // restored any earlier could be wiped by an object that dies during the base's teardown.
        LivingWorldTest::TearDown();
        pExplosionSet_5BBF68 = mSavedSet;
        bEnabled_5C1BB6 = mSavedEnabled;
        pPrimaryFallingItem_5BC208 = mSavedPrimary;
    }

    // Gives a set that is registered and drawable but disabled and not set up. The constructor is
    // an explicit call after the allocation, and it clears the enabled flag, so a test that wants
    // the flag on must write it afterwards.
    static ExplosionSet* MakeSet()
    {
        auto* set = mivo_new<ExplosionSet>();
        set->ctor_414CA0();
        return set;
    }

    // The record becomes the camera cell's only one.
    Path_TLV* SetRecord(const Fixtures::ExplosionSetFields& fields, s16 left = kLeft, s16 top = kTop,
                        s16 right = kRight)
    {
        // The first list, of collision lines, stays empty because nothing here has to land. The
        // second is indexed by cell: the empty entry is cell 0, so the record goes to cell 1, the
        // camera's.
        UseWorld({}, {{}, {Fixtures::ExplosionSetRecord(left, top, right, static_cast<s16>(top + 40), fields)}});
        return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::ExplosionSet_95, 0);
    }

    // A set, set up by a record that drops from the left every update of an area 100 wide.
    ExplosionSet* SetUpBy(const Fixtures::ExplosionSetFields& fields)
    {
        // Construction has to come before Init_4151D0: the constructor zeroes the enabled flag,
        // and the record's startEnabled would be lost the other way round.
        ExplosionSet* set = MakeSet();
        set->Init_4151D0(SetRecord(fields));
        return set;
    }

    // Gap and spacing count blocks, 25 units wide at full size and 13 at half size. The defaults
    // put the first drop 25 in and the next 50 further, so an area 100 wide gets drops at 25 and
    // 75, and 125 falls past the edge.
    static Fixtures::ExplosionSetFields Dropping(s16 gap = 1, s16 spacing = 2)
    {
        Fixtures::ExplosionSetFields f;
        f.startEnabled = 1;
        f.dropItems = 1;
        f.edgeGap = gap;
        f.dropSpacing = spacing;
        return f;
    }

    // One frame of the main loop for the set, then the frame counter moves on.
    static void Step(ExplosionSet* set)
    {
        // Updates the set alone. The items it has made are not stepped, so they stay where they
        // were made and none goes away; tests can therefore count them and read their starting
        // positions after many steps.
        Frame(set);
        ++sGnFrame_5C1B84;
    }

    // What one render puts at layer 0 of a fresh table, if anything.
    static const Prim_ScreenOffset* RenderOffset(ExplosionSet* set)
    {
        // The table starts out null, so whatever is found in it came from this one render. The
        // pointer returned leads into the set's own mScreenOffset, and the next render for the
        // same display buffer writes there again, so callers that compare several frames copy mX
        // and mY out.
        std::array<PrimHeader*, kLayers> ot{};
        set->vRender(ot.data());
        for (s32 layer = 1; layer < kLayers; ++layer)
        {
            EXPECT_EQ(ot[static_cast<std::size_t>(layer)], nullptr) << layer;
        }
        if (!ot[0])
        {
            return nullptr;
        }
        // The code tells which primitive the header belongs to; the cast below holds just for a
        // screen offset.
        EXPECT_EQ(ot[0]->mCode, eScreenOffset);
        return reinterpret_cast<const Prim_ScreenOffset*>(ot[0]);
    }

    // The falling items' x in the order they were made.
    static std::vector<s32> DropsX()
    {
        std::vector<s32> xs;
        for (const FallingItem* item : ListedOf<FallingItem>())
        {
            xs.push_back(FP_GetExponent(item->mPosX));
        }
        return xs;
    }

    // Clears the set along with its items and blasts. A set left over from one case would make the
    // next case's set dead at once, and leftover items would spoil its counts.
    static void DestroyAll()
    {
        for (BaseGameObject* obj : ListedOf<BaseGameObject>())
        {
            Destroy(obj);
        }
    }

private:
    ExplosionSet* mSavedSet = nullptr;
    s16 mSavedEnabled = 0;
    FallingItem* mSavedPrimary = nullptr;
};

// Compares addresses without following obj, so it can also be asked about a set that has already
// been destroyed.
bool InDrawables(const BaseGameObject* obj)
{
    for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); ++i)
    {
        if (gObjList_drawables_5C1124->ItemAt(i) == obj)
        {
            return true;
        }
    }
    return false;
}

// ---- The one set ---------------------------------------------------------------------------------

TEST_F(ExplosionSetTest, TheFirstSetIsTheOneSetAndASecondIsDeadAtOnce)
{
    // Turned on beforehand so that the 0 read below proves the constructor cleared it, rather than
    // that it was never set.
    bEnabled_5C1BB6 = 1;
    ExplosionSet* first = MakeSet();
    EXPECT_EQ(first->Type(), MivoTypes::eExplosionSet_18);
    EXPECT_EQ(pExplosionSet_5BBF68, first);
    EXPECT_FALSE(first->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(first->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_TRUE(InDrawables(first));
    EXPECT_EQ(bEnabled_5C1BB6, 0) << "a new set starts disabled";
    EXPECT_EQ(first->mSpriteScale, FP(1));
    EXPECT_EQ(first->mShakeIndex, 0);
    EXPECT_EQ(first->mShakeStep, 1);
    EXPECT_EQ(first->mCountdown, 0);
    EXPECT_EQ(first->mDropIndex, 0);
    EXPECT_EQ(first->mSetFlags & ExplosionSet::kSetUpByRecord, 0);

    // On again for the opposite proof: a second set must leave the running set's flag untouched.
    bEnabled_5C1BB6 = 1;
    ExplosionSet* second = MakeSet();
    EXPECT_EQ(second->Type(), MivoTypes::eExplosionSet_18);
    EXPECT_TRUE(second->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(second->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_FALSE(InDrawables(second));
    EXPECT_EQ(pExplosionSet_5BBF68, first);
    EXPECT_EQ(bEnabled_5C1BB6, 1) << "the first set's bombardment goes on";

    // The destructor may clear the global just for the set that is registered there. If the
    // rejected set cleared it, the living first set would be lost to everything that finds it
    // through the pointer.
    Destroy(second);
    EXPECT_EQ(pExplosionSet_5BBF68, first);
    EXPECT_TRUE(InDrawables(first));
    Destroy(first);
    EXPECT_EQ(pExplosionSet_5BBF68, nullptr);
    EXPECT_FALSE(InDrawables(first));
    EXPECT_EQ(bEnabled_5C1BB6, 1) << "the flag outlives the set";
    // EXPECT_EQ binds its arguments by reference, so the global is read when the comparison runs,
    // after MakeSet has returned, whichever argument is evaluated first.
    EXPECT_EQ(MakeSet(), pExplosionSet_5BBF68) << "the next set is the one set";
}

// ---- Set-up from a record ----------------------------------------------------------------------

TEST_F(ExplosionSetTest, ARecordSetsUpTheAreaTheTimingAndTheSweep)
{
    struct Case
    {
        const char* what;
        Fixtures::ExplosionSetFields fields;
        s32 scaleRaw;
        u16 flags;
        s16 gap;
        s16 spacing;
    };
    Fixtures::ExplosionSetFields front;
    front.switchId = 12;
    front.dropItems = 1;
    front.startDelay = 4;
    front.dropInterval = 6;
    front.edgeGap = 1;
    front.dropSpacing = 2;
    Fixtures::ExplosionSetFields back = front;
    back.dropItems = 2;
    back.fromTheRight = 1;
    back.background = 3;
    back.dropSpacing = 3;
    Fixtures::ExplosionSetFields odd = front;
    odd.dropItems = 0;
    odd.fromTheRight = 2;
    odd.edgeGap = -1;
    // Scales are 16.16 fixed point, 0x10000 being 1 and 0x8000 a half. Gap and spacing are
    // multiplied by the block: the second row has 1 * 13 and 3 * 13 = 39, the third -1 * 25. The
    // flag 0x1 needs dropItems to be exactly 1 and 0x2 needs fromTheRight to be exactly 1, so a 2
    // gives neither, while 0x4 comes with each of these records.
    const Case cases[] = {
        {"foreground, dropping from the left", front, 0x10000, 0x1 | 0x4, 25, 50},
        {"background, trembling only, from the right", back, 0x8000, 0x2 | 0x4, 13, 39},
        {"other values are neither", odd, 0x10000, 0x4, -25, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExplosionSet* set = MakeSet();
        // A stale index from an earlier sweep; Init_4151D0 must put it back to 0 so that the new
        // area is swept from its first drop.
        set->mDropIndex = 5;
        set->Init_4151D0(SetRecord(c.fields, 380, 25, 520));
        EXPECT_EQ(set->mAreaLeft, 380);
        EXPECT_EQ(set->mAreaTop, 25);
        EXPECT_EQ(set->mAreaWidth, 140);
        EXPECT_EQ(set->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(set->mSetFlags, c.flags);
        EXPECT_EQ(set->mCountdown, 4);
        EXPECT_EQ(set->mDropInterval, 6);
        EXPECT_EQ(set->mEdgeGap, c.gap);
        EXPECT_EQ(set->mDropSpacing, c.spacing);
        EXPECT_EQ(set->mSwitchId, 12);
        EXPECT_EQ(set->mDropIndex, 0);
        Destroy(set);
    }

    // A foreground record leaves a background set's scale alone, and its blocks are the small ones.
    ExplosionSet* set = MakeSet();
    // The background record has to come first. The block size follows the scale the set ends up
    // with, not the record in hand, so the second record's spacing of 2 becomes 2 * 13 = 26
    // instead of 50.
    set->Init_4151D0(SetRecord(back));
    set->Init_4151D0(SetRecord(front));
    EXPECT_EQ(set->mSpriteScale.fpValue, 0x8000);
    EXPECT_EQ(set->mEdgeGap, 13);
    EXPECT_EQ(set->mDropSpacing, 26);
}

TEST_F(ExplosionSetTest, ARecordEnablesOnlyASetThatIsNotEnabledAlready)
{
    struct Case
    {
        s16 before;
        u16 startEnabled;
        s16 after;
    };
    // The record's value is stored as it is, so 5 stays 5, and just over a 0. A flag that is
    // already nonzero wins over the record, even over a record that says 0.
    const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}, {0, 5, 5}, {2, 0, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "enabled " << c.before << ", record " << c.startEnabled);
        ExplosionSet* set = MakeSet();
        // Written after MakeSet, whose constructor resets the flag to 0.
        bEnabled_5C1BB6 = c.before;
        Fixtures::ExplosionSetFields f = Dropping();
        f.startEnabled = c.startEnabled;
        set->Init_4151D0(SetRecord(f));
        EXPECT_EQ(bEnabled_5C1BB6, c.after);
        Destroy(set);
    }
}

TEST_F(ExplosionSetTest, ARecordTooShortForItsLastFieldIsFatalBeforeAnythingChanges)
{
    ExplosionSet* set = MakeSet();
    Fixtures::PathRecordDesc record = Fixtures::ExplosionSetRecord(kLeft, kTop, kRight, kTop + 40, Dropping());
    // Records are padded to whole words: 32 bytes leave out the background word at 32.
    record.payload.resize(16);
    UseWorld({}, {{}, {record}});
    Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::ExplosionSet_95, 0);
    // The record asks for a set that is enabled and dropping, so the zeros checked below show that
    // its length is tested before the first field is stored. FatalOf hands back the message, and
    // the test goes on.
    const std::string message = Fixtures::FatalOf([&] { set->Init_4151D0(tlv); });
    EXPECT_NE(message.find("too short for its field at 32"), std::string::npos) << message;
    EXPECT_EQ(set->mAreaWidth, 0);
    EXPECT_EQ(set->mSetFlags, 0);
    EXPECT_EQ(bEnabled_5C1BB6, 0);
}

// ---- The tremble ---------------------------------------------------------------------------------

TEST_F(ExplosionSetTest, WhileEnabledTheWholeFrameTremblesThroughTheShakeTable)
{
    ExplosionSet* set = MakeSet();
    Step(set);
    EXPECT_EQ(RenderOffset(set), nullptr) << "a disabled set draws nothing";
    EXPECT_EQ(set->mShakeIndex, 0);

    set->Start_415300();
    EXPECT_EQ(bEnabled_5C1BB6, 1);
    std::vector<s16> indices;
    std::vector<Offset> drawn;
    // The index climbs one step an update to 7, turns back to 0 and climbs again, a cycle of 14
    // updates. Sixteen updates cover the whole wave and both turns, and an index gives the same
    // offset on the way up as on the way down.
    for (s32 i = 0; i < 16; ++i)
    {
        Step(set);
        indices.push_back(set->mShakeIndex);
        const Prim_ScreenOffset* offset = RenderOffset(set);
        ASSERT_NE(offset, nullptr);
        EXPECT_EQ(offset, &set->mScreenOffset[0]);
        drawn.emplace_back(offset->mX, offset->mY);
    }
    EXPECT_EQ(indices, (std::vector<s16>{1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2}));
    const std::vector<Offset> expected = {{-2, 0}, {2, -2},  {-2, 2}, {0, -3}, {-3, 0}, {3, -3}, {-3, 3}, {3, -3},
                                          {-3, 0}, {0, -3},  {-2, 2}, {2, -2}, {-2, 0}, {0, -2}, {-2, 0}, {2, -2}};
    EXPECT_EQ(drawn, expected);

    // The second display buffer's frame lies 256 lines down.
    gPsxDisplay_5C1130.mBufferIndex = 1;
    // There was no step since the last render, so the index is still 2 and the offset (2, -2); in
    // the second buffer y becomes 256 - 2 = 254. The buffer index goes back to 0 before the
    // ASSERT, which would leave the test on failure.
    const Prim_ScreenOffset* second = RenderOffset(set);
    gPsxDisplay_5C1130.mBufferIndex = 0;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, &set->mScreenOffset[1]);
    EXPECT_EQ(second->mX, 2);
    EXPECT_EQ(second->mY, 256 - 2);
}

TEST_F(ExplosionSetTest, StartedByTheMinesAlarmWithoutARecordItOnlyTrembles)
{
    ExplosionSet* set = MakeSet();
    set->Start_415300();
    for (s32 i = 0; i < 40; ++i)
    {
        Step(set);
    }
    EXPECT_NE(RenderOffset(set), nullptr);
    EXPECT_TRUE(ListedOf<FallingItem>().empty());

    // A record of the camera sets it up: the drops begin.
    Fixtures::ExplosionSetFields f = Dropping();
    // The alarm has already enabled the set, so the record need not. The drop on the very next
    // update then shows that the missing record was all that held the drops back.
    f.startEnabled = 0;
    set->Init_4151D0(SetRecord(f));
    Step(set);
    EXPECT_EQ(DropsX(), (std::vector<s32>{kLeft + 25}));
}

// ---- The drops -------------------------------------------------------------------------------------

TEST_F(ExplosionSetTest, TheDropsSweepAcrossTheAreaAtTheirSpacingAndStartAgainAtTheEdge)
{
    struct Case
    {
        const char* what;
        u16 fromTheRight;
        u16 background;
        s16 gap;
        s16 spacing;
        s32 updates;
        std::vector<s32> xs;
    };
    // An offset from the starting edge grows by the spacing and returns to the gap once it reaches
    // the width of 100. At half size that gives 13, 39, 65 and 91, and 117 starts over. The fourth
    // row shows the limit: an offset of exactly 100 is already past the area, so the drop on the
    // starting edge repeats.
    const Case cases[] = {
        {"from the left", 0, 0, 1, 2, 4, {kLeft + 25, kLeft + 75, kLeft + 25, kLeft + 75}},
        {"from the right", 1, 0, 1, 2, 4, {kLeft + 75, kLeft + 25, kLeft + 75, kLeft + 25}},
        {"half size, from the left", 0, 1, 1, 2, 5, {kLeft + 13, kLeft + 39, kLeft + 65, kLeft + 91, kLeft + 13}},
        {"on the right edge itself", 1, 0, 0, 4, 3, {kRight, kRight, kRight}},
        {"on the left edge itself", 0, 0, 0, 5, 3, {kLeft, kLeft, kLeft}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::ExplosionSetFields f = Dropping(c.gap, c.spacing);
        f.fromTheRight = c.fromTheRight;
        f.background = c.background;
        ExplosionSet* set = SetUpBy(f);
        for (s32 i = 0; i < c.updates; ++i)
        {
            Step(set);
        }
        EXPECT_EQ(DropsX(), c.xs);
        for (const FallingItem* item : ListedOf<FallingItem>())
        {
            EXPECT_EQ(item->mPosY, FP(kTop));
            EXPECT_EQ(item->mSpriteScale.fpValue, c.background ? 0x8000 : 0x10000);
            // The item is made by code and has no record behind it, hence -1. Switch 1 is always
            // on, and with no delay and a count of one the item falls at once, a single time.
            EXPECT_EQ(item->mTlvInfo, -1);
            EXPECT_EQ(item->mSwitchId, 1);
            EXPECT_EQ(item->mFallDelay, 0);
            EXPECT_EQ(item->mDropCount, 1);
            EXPECT_EQ(item->mResetSwitch, 0);
        }
        DestroyAll();
    }
}

TEST_F(ExplosionSetTest, TheStartDelayAndTheIntervalCountUpdatesBetweenDrops)
{
    struct Case
    {
        s16 startDelay;
        s16 interval;
        std::vector<s32> dropsOn;
    };
    // A drop falls on the update that finds the countdown at 0 or below, and then loads the
    // interval, so drops come interval + 1 updates apart. With delay 2 and interval 4, updates 1
    // and 2 count down, 3 drops, 4 to 7 count down and 8 drops. A negative delay does not wait.
    const Case cases[] = {
        {0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {0, 3, {1, 5, 9}},
        {2, 4, {3, 8}},
        {-5, 1, {1, 3, 5, 7, 9, 11}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "delay " << c.startDelay << ", interval " << c.interval);
        Fixtures::ExplosionSetFields f = Dropping();
        f.startDelay = c.startDelay;
        f.dropInterval = c.interval;
        ExplosionSet* set = SetUpBy(f);
        std::vector<s32> dropsOn;
        for (s32 update = 1; update <= 12; ++update)
        {
            const std::size_t before = ListedOf<FallingItem>().size();
            Step(set);
            if (ListedOf<FallingItem>().size() != before)
            {
                dropsOn.push_back(update);
            }
        }
        EXPECT_EQ(dropsOn, c.dropsOn);
        DestroyAll();
    }
}

TEST_F(ExplosionSetTest, ASetUpSetWaitsForItsRecordOrItsSwitchOrTheAlarm)
{
    enum class Way
    {
        Record,
        Switch,
        SwitchOne,
        NoSwitch,
        NegativeSwitch,
        Alarm,
    };
    struct Case
    {
        const char* what;
        Way way;
        s16 switchId;
        // The update on which it first trembles (0: never in 10), and the first drop.
        s32 trembles;
        s32 drops;
    };
    // The alarm enables the set between two updates, so update 3 both trembles and drops. A switch
    // is noticed only after the update's drop step has passed, so its first drop comes one update
    // after the first tremble. Switch 1 shows the same lag from the start: tremble on 1, drop on
    // 2.
    const Case cases[] = {
        {"enabled by its record", Way::Record, 0, 1, 1},
        {"its switch goes on before the third update", Way::Switch, static_cast<s16>(kSwitch), 3, 4},
        {"switch 1 is always on", Way::SwitchOne, 1, 1, 2},
        {"switch 0 never enables it", Way::NoSwitch, 0, 0, 0},
        {"nor does a negative switch", Way::NegativeSwitch, -3, 0, 0},
        {"the alarm before the third update", Way::Alarm, 0, 3, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        bEnabled_5C1BB6 = 0;
        // Switches keep their state from one case to the next, so the one turned on by the switch
        // case has to go off again. 0 and 1 are not ordinary switches and are left alone.
        for (u16 id = 2; id < 256; ++id)
        {
            SwitchStates_Set_465FF0(id, 0);
        }
        Fixtures::ExplosionSetFields f = Dropping();
        f.startEnabled = c.way == Way::Record ? 1 : 0;
        f.switchId = c.switchId;
        ExplosionSet* set = SetUpBy(f);
        s32 trembles = 0;
        s32 drops = 0;
        for (s32 update = 1; update <= 10; ++update)
        {
            if (update == 3 && c.way == Way::Switch)
            {
                SwitchStates_Set_465FF0(kSwitch, 1);
            }
            if (update == 3 && c.way == Way::Alarm)
            {
                set->Start_415300();
            }
            Step(set);
            if (!trembles && RenderOffset(set))
            {
                trembles = update;
            }
            if (!drops && !ListedOf<FallingItem>().empty())
            {
                drops = update;
            }
        }
        // The switch is seen at the end of an update: the set is drawn trembling from then on and
        // drops from the next update.
        EXPECT_EQ(trembles, c.trembles);
        EXPECT_EQ(drops, c.drops);
        DestroyAll();
    }
}

TEST_F(ExplosionSetTest, OnTheFirstLevelSomeDropsComeWithABlastDrawingYBeforeX)
{
    // A seed whose first byte gives a blast, and whose next two bytes put it elsewhere when x is
    // drawn first, its y byte past 210 so that the range's top of 230 below the area's shows; and a
    // seed whose first byte gives none.
    const s32 dropX = kLeft + 25;
    u8 blastSeed = 0;
    u8 quietSeed = 0;
    bool blastFound = false;
    bool quietFound = false;
    for (s32 s = 0; s < 256; ++s)
    {
        const u8 b0 = sRandomBytes_546744[s];
        const u8 b1 = sRandomBytes_546744[(s + 1) & 0xFF];
        const u8 b2 = sRandomBytes_546744[(s + 2) & 0xFF];
        const bool blast = 1 + b0 % 5 > 3;
        // The y offset takes 211 values, from 20 to 230 below the top, and x takes 26, from the
        // left edge to the drop. With b1 = 215 and b2 = 30, y is 20 + 4 = 24 and x is 4; drawn the
        // other way round they would be 50 and 7, so a swapped order would show.
        if (blast && !blastFound && b1 >= 211 && (b1 % 211 != b2 % 211 || b2 % 26 != b1 % 26))
        {
            blastSeed = static_cast<u8>(s);
            blastFound = true;
        }
        if (!blast && !quietFound)
        {
            quietSeed = static_cast<u8>(s);
            quietFound = true;
        }
    }
    ASSERT_TRUE(blastFound);
    ASSERT_TRUE(quietFound);

    struct Case
    {
        const char* what;
        s16 level;
        u16 background;
        u8 seed;
        bool blast;
        s32 draws;
    };
    // A blast costs three random bytes, for the decision, y and x. A decision against it costs
    // one, and on another level none is drawn, which matters to whatever uses the shared sequence
    // next.
    const Case cases[] = {
        {"a blast", 1, 0, blastSeed, true, 3},
        {"a half-size blast", 1, 1, blastSeed, true, 3},
        {"no blast this time", 1, 0, quietSeed, false, 1},
        {"another level", 2, 0, blastSeed, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gMap_5C3030.currentLevel = c.level;
        Fixtures::ExplosionSetFields f = Dropping();
        f.background = c.background;
        ExplosionSet* set = SetUpBy(f);
        // At half size the first drop is 13 in.
        const s32 x = c.background ? kLeft + 13 : dropX;
        sRandomSeed_5D1E10 = c.seed;
        Step(set);
        // Taken as a byte so that a seed that wraps still counts right: from 254 to 1 is 3 draws.
        EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - c.seed), c.draws);
        const std::vector<Explosion*> blasts = ListedOf<Explosion>();
        ASSERT_EQ(blasts.size(), c.blast ? 1u : 0u);
        if (c.blast)
        {
            const u8 b1 = sRandomBytes_546744[static_cast<u8>(c.seed + 1)];
            const u8 b2 = sRandomBytes_546744[static_cast<u8>(c.seed + 2)];
            EXPECT_EQ(FP_GetExponent(blasts[0]->mPosY), kTop + 20 + b1 % 211);
            EXPECT_EQ(FP_GetExponent(blasts[0]->mPosX), kLeft + b2 % (x - kLeft + 1));
            EXPECT_EQ(blasts[0]->mExplosionScale.fpValue, c.background ? 0x8000 : 0x10000);
            EXPECT_EQ(blasts[0]->mSmall, 0);
        }
        DestroyAll();
        gMap_5C3030.currentLevel = 0;
    }
}

// ---- Ends ----------------------------------------------------------------------------------------

TEST_F(ExplosionSetTest, ACameraChangeWithinThePathSuspendsTheDropsAndAnotherPathEndsIt)
{
    ExplosionSet* set = SetUpBy(Dropping());
    Step(set);
    ASSERT_EQ(ListedOf<FallingItem>().size(), 1u);

    // The next place equals the current one, which is how vScreenChanged tells a mere camera
    // change from leaving the path. It then drops the set-up mark but leaves the enabled flag, so
    // the tremble goes on without drops.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    set->vScreenChanged();
    EXPECT_FALSE(set->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(set->mSetFlags & ExplosionSet::kSetUpByRecord, 0);
    for (s32 i = 0; i < 10; ++i)
    {
        Step(set);
    }
    EXPECT_EQ(ListedOf<FallingItem>().size(), 1u) << "no drops until a record sets it up again";
    EXPECT_NE(RenderOffset(set), nullptr) << "it still trembles";

    gMap_5C3030.nextPath = static_cast<s16>(gMap_5C3030.currentPath + 1);
    set->vScreenChanged();
    EXPECT_TRUE(set->mFlags.Get(BaseGameObject::kDead));
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    // vScreenChanged merely marks the set dead. The global is freed when the set is destroyed, and
    // until then the set made below would be rejected as a second one.
    Destroy(set);
    EXPECT_EQ(pExplosionSet_5BBF68, nullptr);

    ExplosionSet* next = MakeSet();
    gMap_5C3030.nextLevel = static_cast<s16>(gMap_5C3030.currentLevel + 1);
    next->vScreenChanged();
    EXPECT_TRUE(next->mFlags.Get(BaseGameObject::kDead)) << "so does another level";
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
}

TEST_F(ExplosionSetTest, ADeathResetEndsTheSetAfterItsUpdate)
{
    ExplosionSet* set = SetUpBy(Dropping());
    RaisedLastFrame(kEventDeathReset, set);
    // Dead is a mark, not an early return: the same update still moves the shake index from 0 to 1
    // and makes its drop.
    set->vUpdate();
    EXPECT_TRUE(set->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(set->mShakeIndex, 1) << "the update goes on";
    EXPECT_EQ(ListedOf<FallingItem>().size(), 1u);
}

} // namespace

} // namespace ExplosionSetTests
