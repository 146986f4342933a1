/*
 * Tests the bird portal in a small built world without the real game loop: Step stands in for one
 * frame, and RunTo repeats it while noting the states passed through. MakePortal builds floors,
 * records and the portal together; the tests then chant, force a state or make the hero's calls on
 * the portal themselves, and check its states, effects, events, saved bytes and clean-up. The
 * object list, map, events and frame counter are globals shared by all of these, so looped cases
 * destroy their portal before the next is built. Step never deletes a portal, which lets a test
 * read one that has died.
 */
#include "Hero/BirdPortal.hpp"

#include "Animation/AnimResources.hpp"
#include "Creatures/Dove.hpp"
#include "Effects/AbilityRing.hpp"
#include "Effects/Flash.hpp"
#include "Effects/ScreenClipper.hpp"
#include "Errors/Errors.hpp"
#include "Hero/BirdPortalTerminator.hpp"
#include "Map/Path.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PortalFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace BirdPortalTests {

namespace {

using namespace JexTesting;
using Fixtures::FatalOf;
using LivingWorld::Half;

// The portal stands in the hero's cell (1, 0) over the full-size floor at y 200; a half-size floor
// at y 180 runs under it too. Its exit lies in the cell to the right, over the full-size floor only.
constexpr s16 kHalfFloorY = 180;
// The middle is (560 + 600) / 2 = 580, which lies 205 into the cell that starts at 375.
constexpr s16 kPortalLeft = 560;
constexpr s16 kPortalRight = 600;
// The middle is 920, beyond the end of the half-size floor at 700. An exit of half scale therefore
// also finds the floor at y 200.
constexpr s16 kExitLeft = 900;
constexpr s16 kExitRight = 940;


class BirdPortalTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        // The portal's files and those a destroyer portal's restore asks for.
        std::vector<s32> ids = Fixtures::BirdPortalResourceIds();
        ids.push_back(355);
        ids.push_back(117);
        for (s32 id : ids)
        {
            // The handles are kept because TearDown has to free each one itself.
            mPortalFiles.push_back(
                PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(id)).bytes, static_cast<u32>(id)));
        }
        mHero = MakeHero();
        mHero->mPosX = FP(450);
        mHero->mPosY = FP(kFloorY);
        mHero->mCurrentMotion = 0;
    }

    void TearDown() override
    {
        // The hook is cleared first, then the world goes down, and the portal's animation files
        // are freed after it, since the world's objects use them while they live.
        SetFatalErrorHook(nullptr);
        LivingWorldTest::TearDown();
        for (u8** handle : mPortalFiles)
        {
            ResourceManager::FreeResource_49C330(handle);
        }
        mFiles.reset();
    }

    // The world with the portal's record (and, in the next cell, its exit), and the map on the
    // portal's camera.
    void World(const Fixtures::BirdPortalFields& fields, std::vector<Fixtures::PathRecordDesc> portalCell = {},
               s16 exitScale = 0)
    {
        // The portal's record goes in front, so extra records a test passes in follow it within
        // the same cell. Cell 0 stays empty, cell 1 holds the portal and cell 2 its exit.
        portalCell.insert(portalCell.begin(), Fixtures::BirdPortalRecord(kPortalLeft, 100, kPortalRight, 230, fields));
        UseWorld({Floor(0, 1125, kFloorY), Floor(0, 700, kHalfFloorY, true)},
                 {{}, portalCell, {Fixtures::BirdPortalExitRecord(kExitLeft, 100, kExitRight, 230, 0, exitScale)}});
        *mLevelEntry = mData;
        // PortalRecord searches by camera, so the map must stand on cell 1 before the record can
        // be found.
        SetCamera(1, 0);
    }

    Path_TLV* PortalRecord() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::BirdPortal_28, 0); }
    // The record's reference in the form the portal keeps in mTlvInfo and a saved state stores.
    u32 PortalInfo() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(PortalRecord()); }

    BirdPortal* MakePortal(const Fixtures::BirdPortalFields& fields)
    {
        // Builds the world anew on each call. A second portal on the same record must therefore be
        // constructed directly, as the test of the open events does.
        World(fields);
        auto* portal = mivo_new<BirdPortal>();
        portal->ctor_497E00(PortalRecord(), static_cast<s32>(PortalInfo()));
        return portal;
    }

    // One frame of the main loop without the hero: the events of the last frame (with the chant
    // when asked), every other object's update, the animations' step, then the delete pass for all
    // but the portals, which the tests look at after they die.
    void Step(bool chant, bool deleteDead = true)
    {
        if (chant)
        {
            Event_Broadcast_422BC0(kEventJexOhm, mHero);
        }
        // Makes the events broadcast since the last call readable. The chant sent just above is
        // thus heard by the updates below, while an event raised by one of those updates is heard
        // in the next Step.
        Events_Reset_Active_422DA0();
        // The size is read again each round, so an object that an update appends to the list is
        // reached in the same frame.
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (!obj)
            {
                break;
            }
            if (obj == mHero || obj->mFlags.Get(BaseGameObject::kDead) ||
                !obj->mFlags.Get(BaseGameObject::kUpdatable))
            {
                continue;
            }
            // Each frame of delay costs one update: an object with a delay of 1 is passed over now
            // and updated in the next Step.
            if (obj->UpdateDelay() > 0)
            {
                obj->SetUpdateDelay(obj->UpdateDelay() - 1);
                continue;
            }
            obj->vUpdate();
        }
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        if (deleteDead)
        {
            for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
            {
                BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
                if (!obj)
                {
                    break;
                }
                // A dead portal stays in the list and in memory, so its state can still be read,
                // and the test has to hand it to Destroy.
                if (obj->mFlags.Get(BaseGameObject::kDead) && obj->Type() != MivoTypes::eBirdPortal_99)
                {
                    // Taken out of the list before it is deleted. The index RemoveAt returns
                    // replaces i, because a removal changes what lies at each place.
                    i = gBaseGameObject_list_BB47C4->RemoveAt(i);
                    delete obj;
                }
            }
        }
        // Raised last, so the updates of this Step saw a value one lower than what a test reads
        // afterwards.
        sGnFrame_5C1B84++;
    }

    static bool Dead(const BaseGameObject* obj) { return obj->mFlags.Get(BaseGameObject::kDead); }

    // Steps until the portal is in the state (or dead, or out of frames), noting each state it
    // passes through; -1 stands for its death.
    std::vector<s16> RunTo(BirdPortal* portal, s16 until, bool chant, std::vector<s16> seen = {}, s32 frames = 200)
    {
        // The check comes before the Step, so a portal already in the state takes none. No portal
        // reaches state 99, so passing it runs all the frames or up to the death. A state equal to
        // the last one noted is not added again: starting in state 1 with seen = {1}, a full
        // opening gives 1 to 6 without a second 1.
        for (s32 f = 0; f < frames && portal->mState != until && !Dead(portal); ++f)
        {
            Step(chant);
            if (Dead(portal))
            {
                seen.push_back(-1);
            }
            else if (seen.empty() || seen.back() != portal->mState)
            {
                seen.push_back(portal->mState);
            }
        }
        return seen;
    }

    // Counts the dead as well, as long as they are still in the list. Tests that compare counts
    // must let Step delete the leftovers of an earlier case first.
    static std::vector<BaseGameObject*> OfType(MivoTypes type)
    {
        std::vector<BaseGameObject*> found;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->Type() == type)
            {
                found.push_back(obj);
            }
        }
        return found;
    }

    static BirdPortalTerminator* End(s32 id)
    {
        // The cast is unchecked, so the id must be one of a portal's two terminator ids.
        return static_cast<BirdPortalTerminator*>(sObjectIds_5C1B70.Find_449CF0(id));
    }

    Jex* mHero = nullptr;
    std::vector<u8**> mPortalFiles;
};

// Level 0 and path 1 are the exit that the map's next level and path are held against in the
// screen change test. With no workers needed, a destroyer portal goes on to grant the power once
// the chant stops.
Fixtures::BirdPortalFields Fields(PortalType type, s16 scale = 0, s16 workers = 0)
{
    Fixtures::BirdPortalFields fields;
    fields.portalType = static_cast<s16>(type);
    fields.scale = scale;
    fields.workersNeeded = workers;
    fields.exitLevel = 0;
    fields.exitPath = 1;
    fields.exitCamera = 7;
    return fields;
}

// ---- Construction and states ----------------------------------------------------------------------

TEST_F(BirdPortalTest, EachKindRunsItsStatesFromTheChantToItsEnd)
{
    struct Case
    {
        PortalType type;
        std::vector<s16> opening;
        std::vector<s16> closing;
    };
    // State 1 is the idle one with the doves waiting, and 6 is kStateOpen.
    const std::vector<s16> opening = {1, 2, 3, 4, 5, 6};
    const Case cases[] = {
        // The hero jumps in (slot 10), the map changes, the portal opens at the exit (slot 12), the
        // hero walks out (slot 14).
        {PortalType::Jex_0, opening, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, -1}},
        // The chant stops: the workers' portal fades away.
        {PortalType::Qel_1, opening, {22, -1}},
        // The chant stops with no worker needed: the power grant.
        {PortalType::Vortaal_2, opening, {7, 9, 10, 11, 12, 13, 14, 15, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        BirdPortal* portal = MakePortal(Fields(c.type));
        ASSERT_FALSE(Dead(portal));
        // The constructor leaves state 0, and the first Step moves it to 1. That is why the ten
        // idle frames below note a single 1.
        EXPECT_EQ(portal->mState, 0);

        // Idle doves stay idle without the chant.
        EXPECT_EQ(RunTo(portal, 99, false, {}, 10), std::vector<s16>{1});
        EXPECT_EQ(RunTo(portal, BirdPortal::kStateOpen, true, {1}), c.opening);
        EXPECT_EQ(portal->vActivePortal_499830(), 1);
        // Open as long as the chant goes on (the hero's portal, whatever the chant).
        RunTo(portal, 99, true, {}, 20);
        EXPECT_EQ(portal->mState, BirdPortal::kStateOpen);

        std::vector<s16> seen;
        if (c.type == PortalType::Jex_0)
        {
            // Five frames without the chant would close either of the other kinds, which leave the
            // open state on the first such frame.
            RunTo(portal, 99, false, {}, 5);
            ASSERT_EQ(portal->mState, BirdPortal::kStateOpen) << "the hero's portal waits for him";
            // Called in the hero's place. It moves the state from 6 to 10 at once, so the list of
            // closing states is started with 10.
            portal->vGiveVortaal_499680(1);
            seen = RunTo(portal, BirdPortal::kStateJexInside, false, {portal->mState});
            ASSERT_EQ(portal->vJexInsidePortal_499850(), 1);
            // The exit record is in cell 2, and vExitPortal searches the camera the map is on, so
            // the camera must move first.
            SetCamera(2, 0);
            portal->vExitPortal_499870();
            // RunTo notes a state only after a Step, so one set by a direct call has to be added
            // by hand: vExitPortal goes straight to 17. The same holds for the state after
            // vIncreaseTimerAndKillPortalClipper below.
            seen.push_back(portal->mState);
            seen = RunTo(portal, BirdPortal::kStateJexExiting, false, seen);
            portal->vIncreaseTimerAndKillPortalClipper_499A20();
            seen.push_back(portal->mState);
        }
        seen = RunTo(portal, 99, false, seen, 300);
        EXPECT_EQ(seen, c.closing);
        Destroy(portal);
    }
}

TEST_F(BirdPortalTest, AHalfSizePortalSitsHalfAsHighAndOpensHalfAsFastButNotAtItsExit)
{
    struct Case
    {
        s16 recordScale;
        FixedPoint scale;
        s16 floorY;
        // The portal's height above its floor: 55 over y 200 puts it near 145, and 27.5 over y 180
        // near 152.5.
        FixedPoint rise;
        // How far each end travels in one frame of state 5.
        FixedPoint step;
    };
    const Case cases[] = {
        {0, FP(1), kFloorY, FP(55), FP_FromDouble(3.5)},
        {1, Half(), kHalfFloorY, FP_FromDouble(27.5), FP_FromDouble(1.75)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.recordScale);
        BirdPortal* portal = MakePortal(Fields(PortalType::Jex_0, c.recordScale));
        EXPECT_EQ(portal->mSpriteScale, c.scale);
        // The ray runs corner to corner, so it meets the floor a fraction above the line's y.
        EXPECT_EQ(FP_GetExponent(FP_Add(portal->mHitY, FP(1))), c.floorY) << "the floor of the portal's own plane";
        EXPECT_EQ(portal->mXPos, FP((kPortalLeft + kPortalRight) / 2));
        EXPECT_EQ(portal->mYPos, FP_Subtract(portal->mHitY, c.rise));

        RunTo(portal, 5, true);
        ASSERT_EQ(portal->mState, 5);
        BirdPortalTerminator* upper = End(portal->mTerminatorId1);
        BirdPortalTerminator* lower = End(portal->mTerminatorId2);
        ASSERT_TRUE(upper && lower);
        EXPECT_EQ(upper->mSpriteScale, c.scale);
        EXPECT_EQ(upper->mAnimation.mRenderLayer, c.recordScale ? 20 : 39);
        // Both places are noted before a single Step, so the difference is one frame's travel: the
        // upper end rises and the lower one sinks by the same amount.
        const FixedPoint upperY = upper->mPosY;
        const FixedPoint lowerY = lower->mPosY;
        Step(true);
        EXPECT_EQ(upper->mPosY, FP_Subtract(upperY, c.step));
        EXPECT_EQ(lower->mPosY, FP_Add(lowerY, c.step));

        // At an exit of either scale: 55 above the exit's floor.
        for (s16 exitScale : {0, 1})
        {
            // Replaces the records under the living portal, so the exit's scale changes while the
            // portal keeps the scale it was built with.
            World(Fields(PortalType::Jex_0, c.recordScale), {}, exitScale);
            SetCamera(2, 0);
            // Put back by hand, since the round before left the portal in 17.
            portal->mState = BirdPortal::kStateJexInside;
            portal->vExitPortal_499870();
            EXPECT_EQ(portal->mState, 17);
            EXPECT_EQ(portal->mExitX, FP((kExitLeft + kExitRight) / 2));
            EXPECT_EQ(FP_GetExponent(FP_Add(portal->mExitY, FP(1))), kFloorY);
            EXPECT_EQ(portal->mXPos, portal->mExitX);
            EXPECT_EQ(portal->mYPos, FP_Subtract(portal->mExitY, FP(55)));
            EXPECT_EQ(portal->mSpriteScale, exitScale ? Half() : FP(1));
            EXPECT_EQ(mHero->mSpriteScale, portal->mSpriteScale);
            EXPECT_EQ(mHero->mAnimation.mRenderLayer, exitScale ? 11 : 30);
            // The hero's mScale runs the other way round from the record's: a half-size exit has 1
            // in the record and gives him 0.
            EXPECT_EQ(mHero->mScale, exitScale ? 0 : 1);
        }
        Destroy(portal);
    }
}

TEST_F(BirdPortalTest, OnlyTheFirstPortalOfTheListRaisesThePortalOpenEvent)
{
    BirdPortal* first = MakePortal(Fields(PortalType::Jex_0));
    // Built in the world of the first portal, because MakePortal would replace it. The portals
    // share one record and differ only in their place in the list.
    auto* second = mivo_new<BirdPortal>();
    second->ctor_497E00(PortalRecord(), static_cast<s32>(PortalInfo()));
    EXPECT_EQ(first->GetEvent_499A70(), kEventPortalOpen);
    EXPECT_EQ(second->GetEvent_499A70(), kEventOtherPortalOpen);

    // The Step without the chant brings both from 0 to idle, and the one with it moves them to 2,
    // where the events are raised.
    Step(false);
    Step(true);
    ASSERT_EQ(first->mState, 2);
    ASSERT_EQ(second->mState, 2);
    // What the last Step raised is still pending, and this call makes it readable for Event_Get.
    Events_Reset_Active_422DA0();
    EXPECT_EQ(Event_Get_422C00(kEventPortalOpen), first);
    EXPECT_EQ(Event_Get_422C00(kEventOtherPortalOpen), second);
}

TEST_F(BirdPortalTest, AWorkersPortalFadesTheFirstFrameWithoutTheChant)
{
    BirdPortal* portal = MakePortal(Fields(PortalType::Qel_1));
    RunTo(portal, BirdPortal::kStateOpen, true);
    ASSERT_EQ(portal->mState, BirdPortal::kStateOpen);
    // Read before the Step, which raises the counter at its end. If the update runs on frame 100,
    // the timer becomes 130.
    const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
    Step(false);
    EXPECT_EQ(portal->mState, 22);
    EXPECT_EQ(portal->mTimer, frame + 30);
}

TEST_F(BirdPortalTest, ScaredOrShotAtTheDovesFlyAndTheIdlePortalDies)
{
    struct Case
    {
        const char* what;
        s32 guardX;
        bool shot;
        bool dies;
    };
    // The portal's middle is at 580, so the guards stand 20, 75 and 280 away. At 280 the guard's
    // nearness plays no part, and only the shot can send the doves off.
    const Case cases[] = {
        {"a guard close by", 560, false, true},
        {"a guard 75 away", 505, false, false},
        {"a shot", 300, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BirdPortal* portal = MakePortal(Fields(PortalType::Jex_0));
        LivingWorld::Living* guard = Make(FP(c.guardX), FP(kFloorY), FP(1), MivoTypes::eGrox_125);
        mHero->mPosX = FP(300);
        Step(false);
        ASSERT_EQ(portal->mState, 1);
        if (c.shot)
        {
            // Sent between two Steps, so it becomes readable at the start of the next one and the
            // idle portal hears it there.
            Event_Broadcast_422BC0(kEventShooting, guard);
        }
        Step(false);
        EXPECT_EQ(Dead(portal), c.dies);
        Destroy(portal);
        // The guard has to go as well: left at 560, it would scare the doves of the next case too.
        Destroy(guard);
    }
}

// ---- Rings, clippers and the destination -----------------------------------------------------------

TEST_F(BirdPortalTest, AnOpenPortalMakesARingAtEachEndOnEveryEighthFrame)
{
    BirdPortal* portal = MakePortal(Fields(PortalType::Jex_0));
    RunTo(portal, BirdPortal::kStateOpen, true);
    ASSERT_EQ(portal->mState, BirdPortal::kStateOpen);
    for (u32 frame : {8u, 9u, 12u, 16u, 17u})
    {
        SCOPED_TRACE(frame);
        // Step updates at exactly this value and raises it afterwards. 8 and 16 divide by eight
        // and give two rings, one at each end; 12 shows that every fourth frame is not enough.
        sGnFrame_5C1B84 = frame;
        // Rings of earlier rounds may still be alive, so only those missing from this list count
        // as new.
        const std::vector<BaseGameObject*> before = OfType(MivoTypes::eAbilityRing_104);
        // Without the delete pass even a ring that died within this frame would still be found and
        // counted.
        Step(false, false);
        std::vector<BaseGameObject*> rings;
        for (BaseGameObject* ring : OfType(MivoTypes::eAbilityRing_104))
        {
            if (std::find(before.begin(), before.end(), ring) == before.end())
            {
                rings.push_back(ring);
            }
        }
        EXPECT_EQ(rings.size(), frame % 8 == 0 ? 2u : 0u);
        for (BaseGameObject* ring : rings)
        {
            EXPECT_EQ(static_cast<AbilityRing*>(ring)->mKind, RingTypes::ePortal_6);
        }
        // Clears away dead rings. It runs on frames 9, 10, 13, 17 and 18, none of which divides by
        // eight, so it adds no rings of its own.
        Step(false);
    }
}

TEST_F(BirdPortalTest, TheClippersHideWhatGoesInOnlyWhileOpen)
{
    struct Case
    {
        // Side 1 gives the first clipper the part left of the portal, x 0 to 357, and side 0 the
        // part to its right, 357 to 640.
        s16 enterSide;
        s16 scale;
        PSX_Point topLeft;
        PSX_Point bottomRight;
        // One layer below and one above the hero's own: his 30 at full size gives 29 and 31, his
        // 11 at half size gives 10 and 12.
        s16 layers[2];
    };
    // The portal is at x 580, 205 into its camera: 357 on the 640-wide screen.
    const Case cases[] = {
        {1, 0, {0, 0}, {357, 240}, {29, 31}},
        {0, 1, {357, 0}, {640, 240}, {10, 12}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.enterSide);
        Fixtures::BirdPortalFields fields = Fields(PortalType::Jex_0, c.scale);
        fields.enterSide = c.enterSide;
        BirdPortal* portal = MakePortal(fields);
        EXPECT_EQ(portal->vPortalClipper(1), 0) << "not open yet";
        // An id of -1 means that there is no clipper.
        EXPECT_EQ(portal->mScreenClipperId1, -1);
        // Forcing the state is enough, since the clippers depend on it and not on the chant or the
        // ends.
        portal->mState = BirdPortal::kStateOpen;
        ASSERT_EQ(portal->vPortalClipper(1), 1);
        auto* behind = static_cast<ScreenClipper*>(sObjectIds_5C1B70.Find_449CF0(portal->mScreenClipperId1));
        auto* cover = static_cast<ScreenClipper*>(sObjectIds_5C1B70.Find_449CF0(portal->mScreenClipperId2));
        ASSERT_TRUE(behind && cover);
        EXPECT_EQ(behind->mTopLeft.x, c.topLeft.x);
        EXPECT_EQ(behind->mBottomRight.x, c.bottomRight.x);
        EXPECT_EQ(behind->mBottomRight.y, 240);
        EXPECT_EQ(behind->mLayer, c.layers[0]);
        EXPECT_EQ(cover->mBottomRight.x, 640);
        EXPECT_EQ(cover->mLayer, c.layers[1]);
        EXPECT_EQ(portal->vPortalClipper(0), 1);
        EXPECT_EQ(OfType(MivoTypes::eScreenClipper_114).size(), 2u) << "asked again, none is made";

        portal->vKillPortalClipper_499610();
        EXPECT_EQ(portal->mScreenClipperId1, -1);
        // Killing only marks them dead. No Step has run since, so both pointers can still be read
        // here.
        EXPECT_TRUE(Dead(behind) && Dead(cover));
        Destroy(portal);
        // Deletes the two dead clippers. OfType counts dead objects too, so the next case would
        // otherwise find four and not two.
        Step(false);
    }
}

TEST_F(BirdPortalTest, TheDestinationCarriesTheMovieOnlyWhenThereIsOne)
{
    struct Case
    {
        s16 movie;
        CameraSwapEffects effect;
        u16 movieAfter;
    };
    // A negative movie id counts as no movie, just as 0 does.
    for (const Case& c : {Case{0, CameraSwapEffects::eInstantChange_0, 77}, Case{-3, CameraSwapEffects::eInstantChange_0, 77},
                          Case{9, CameraSwapEffects::ePlay1FMV_5, 9}})
    {
        Fixtures::BirdPortalFields fields = Fields(PortalType::Jex_0);
        fields.movieId = c.movie;
        // Three different numbers, so that values written to the wrong output would show.
        fields.exitLevel = 3;
        fields.exitPath = 4;
        fields.exitCamera = 5;
        BirdPortal* portal = MakePortal(fields);
        LevelIds level = LevelIds::eNone;
        u16 path = 0;
        u16 camera = 0;
        CameraSwapEffects effect = CameraSwapEffects::ePlay1FMV_5;
        // A marker value: without a movie the portal must leave this output alone, so 77 has to
        // come back unchanged.
        u16 movie = 77;
        portal->vGetMapChange_499AE0(&level, &path, &camera, &effect, &movie);
        EXPECT_EQ(static_cast<s16>(level), 3);
        EXPECT_EQ(path, 4);
        EXPECT_EQ(camera, 5);
        EXPECT_EQ(effect, c.effect);
        EXPECT_EQ(movie, c.movieAfter);
        Destroy(portal);
    }
}

TEST_F(BirdPortalTest, WithoutAnExitRecordThePortalWarnsAndStaysClosed)
{
    BirdPortal* portal = MakePortal(Fields(PortalType::Jex_0));
    portal->mState = BirdPortal::kStateJexInside;
    const FixedPoint x = portal->mXPos;
    // Cell 0 holds no records, so the search for an exit comes up empty.
    SetCamera(0, 0);
    Fixtures::LogCapture log;
    portal->vExitPortal_499870();
    EXPECT_TRUE(log.Contains("Bird portal exit object not found!"));
    EXPECT_EQ(portal->mState, BirdPortal::kStateJexInside);
    EXPECT_EQ(portal->mXPos, x);
    // Ten more frames show that the portal does not open later by itself either.
    RunTo(portal, 99, false, {}, 10);
    EXPECT_EQ(portal->vPortalExit_JexExitting_499A00(), 0) << "the hero waits inside";
}

TEST_F(BirdPortalTest, TheHerosPortalSurvivesTheMapChangeToItsExitOnly)
{
    struct Case
    {
        s16 state;
        s16 nextPath;
        bool dies;
    };
    const Case cases[] = {
        {1, 1, true},                          // idle doves go with any screen change
        {6, 1, false},                         // open, same path
        {6, 2, true},                          // open, another path
        {BirdPortal::kStateJexInside, 1, false}, // inside, going to the exit's path
        {BirdPortal::kStateJexInside, 2, true},  // inside, going elsewhere
        {21, 1, true},
    };
    for (const Case& c : cases)
    {
        // The trace joins the two numbers: 62 is state 6 with the map going to path 2.
        SCOPED_TRACE(c.state * 10 + c.nextPath);
        BirdPortal* portal = MakePortal(Fields(PortalType::Jex_0));
        portal->mState = c.state;
        // The states that would make the ends were skipped by setting mState, so they are made
        // directly.
        portal->CreateTerminators_497D10();
        // Looked up now, because a dying portal resets its id to -1 and the end could no longer be
        // found through it.
        BaseGameObject* upper = sObjectIds_5C1B70.Find_449CF0(portal->mTerminatorId1);
        gMap_5C3030.nextLevel = 0;
        gMap_5C3030.nextPath = c.nextPath;
        // The exit is on path 1 of level 0; the portal lives there too until the exit.
        portal->mCurrentPath = c.state == BirdPortal::kStateJexInside ? 5 : 1;
        // Reads the map's next level and path, so both are set beforehand. With the hero inside,
        // the portal is on path 5 yet survives a change to path 1: the exit's path decides, not
        // its own.
        portal->vScreenChanged();
        EXPECT_EQ(Dead(portal), c.dies);
        EXPECT_EQ(Dead(upper), c.dies) << "a dying portal takes its ends";
        EXPECT_EQ(portal->mTerminatorId1 == -1, c.dies);
        Destroy(portal);
        Step(false);
    }
}

// ---- The power grant ------------------------------------------------------------------------------

TEST_F(BirdPortalTest, TheDestroyerPortalSendsSevenDovesThenGrantsThePower)
{
    BirdPortal* portal = MakePortal(Fields(PortalType::Vortaal_2));
    EXPECT_EQ(OfType(MivoTypes::eThrowableTotalIndicator_53).size(), 0u);
    // The counter and the six idle doves are there after the first update; the constructor alone
    // makes no counter.
    Step(false, false);
    EXPECT_EQ(OfType(MivoTypes::eThrowableTotalIndicator_53).size(), 1u) << "the workers' counter";
    EXPECT_EQ(OfType(MivoTypes::eDove_35).size(), 6u);
    RunTo(portal, BirdPortal::kStateOpen, true);
    ASSERT_EQ(portal->mState, BirdPortal::kStateOpen);

    // Set so that the grant can be seen to take it away.
    mHero->mHasInvisibilityPower = 1;
    // The idle doves must be gone by now, for the loop below counts each dove it finds and expects
    // only the seven that are sent.
    s32 doves = 0;
    s32 grantFrame = -1;
    for (s32 f = 0; f < 400 && !Dead(portal); ++f)
    {
        const s16 before = portal->mState;
        // The delete pass is left out, since it would free a dove that dies in the frame it was
        // made before it could be counted.
        Step(false, false);
        // Doves die at once: count each once.
        for (BaseGameObject* dove : OfType(MivoTypes::eDove_35))
        {
            doves++;
            Destroy(dove);
        }
        if (before == 9 && portal->mState == 10)
        {
            // The move from 9 to 10 is the grant. Step has already raised the counter, so one is
            // taken off: a reading of 500 means the grant fell on frame 499 and the power ends on
            // 32499.
            grantFrame = static_cast<s32>(sGnFrame_5C1B84) - 1;
        }
        ASSERT_NE(portal->mState, 22) << "no fading away";
    }
    EXPECT_EQ(portal->mDovesSent, 7);
    EXPECT_EQ(doves, 7);
    ASSERT_NE(grantFrame, -1);
    EXPECT_EQ(mHero->mPowerExpiryFrame, grantFrame + 32000);
    EXPECT_EQ(mHero->mHasVortaalPower, 1);
    EXPECT_EQ(mHero->mHasInvisibilityPower, 0);
}

TEST_F(BirdPortalTest, WorkersStillNeededCloseTheDestroyerPortalWithoutThePower)
{
    BirdPortal* portal = MakePortal(Fields(PortalType::Vortaal_2, 0, 1));
    RunTo(portal, BirdPortal::kStateOpen, true);
    ASSERT_EQ(portal->mState, BirdPortal::kStateOpen);
    // One worker still needed sends the portal from 6 to 22 when the chant stops; with none needed
    // it would go to 7.
    Step(false);
    EXPECT_EQ(portal->mState, 22);
    // Runs on to the portal's death, so that a grant at any later point would show too.
    RunTo(portal, 99, false);
    EXPECT_EQ(mHero->mHasVortaalPower, 0);
}

// ---- Save and restore ----------------------------------------------------------------------------

TEST_F(BirdPortalTest, TheSavedStateCountsTheRescuedAndARestoreSubtractsThem)
{
    BirdPortal* portal = MakePortal(Fields(PortalType::Vortaal_2, 0, 3));
    RunTo(portal, BirdPortal::kStateOpen, true);
    // Each call takes one off the workers needed, so the record's 3 becomes 1.
    portal->vQelSaved_499A50();
    portal->vQelSaved_499A50();
    EXPECT_EQ(portal->mWorkersNeeded, 1);

    u8 bytes[8] = {};
    ASSERT_EQ(portal->vGetSaveState(bytes), 8);
    // Holds state 6, the 2 workers saved and the record's reference. A restore starts again from
    // the record's 3 and takes the 2 off, which leaves 1.
    EXPECT_EQ(std::vector<u8>(bytes, bytes + 8), Fixtures::BirdPortalSaveRecord(6, 2, PortalInfo()));
    // Must go before the restore, or the list would hold two portals and the count of one would
    // fail.
    Destroy(portal);

    ASSERT_EQ(BirdPortal::CreateFromSaveState_499C90(bytes, sizeof(bytes)), 8);
    std::vector<BaseGameObject*> portals = OfType(MivoTypes::eBirdPortal_99);
    ASSERT_EQ(portals.size(), 1u);
    auto* restored = static_cast<BirdPortal*>(portals[0]);
    EXPECT_EQ(restored->mWorkersNeeded, 1);
    EXPECT_EQ(restored->mState, BirdPortal::kStateOpen);
    // The restored portal sits out one frame before its first update.
    EXPECT_EQ(restored->UpdateDelay(), 1);
    EXPECT_EQ(restored->mTlvInfo, static_cast<s32>(PortalInfo()));
}

TEST_F(BirdPortalTest, ARestoreOpensThePortalAtOnceOrStartsItAgain)
{
    struct Case
    {
        u8 saved;
        s16 scale;
        s16 state;
        bool ends;
    };
    // Saved states 2 and 4, partway through the opening, come back fully open as 6, and 7 and 9
    // both come back as 9. The idle 1, the 16 with the hero inside and 200, which is no state at
    // all, start over from 0 without ends.
    const Case cases[] = {
        {4, 0, 6, true}, {4, 1, 6, true}, {2, 0, 6, true}, {7, 0, 9, true},
        {9, 1, 9, true}, {1, 0, 0, false}, {16, 0, 0, false}, {200, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.saved) * 10 + c.scale);
        World(Fields(PortalType::Vortaal_2, c.scale));
        // A fixed frame makes the timer of state 9 predictable: 50 + 20 = 70.
        sGnFrame_5C1B84 = 50;
        const std::vector<u8> bytes = Fixtures::BirdPortalSaveRecord(c.saved, 0, PortalInfo());
        ASSERT_EQ(BirdPortal::CreateFromSaveState_499C90(bytes.data(), bytes.size()), 8);
        std::vector<BaseGameObject*> portals = OfType(MivoTypes::eBirdPortal_99);
        ASSERT_EQ(portals.size(), 1u);
        auto* portal = static_cast<BirdPortal*>(portals[0]);
        EXPECT_EQ(portal->mState, c.state);
        if (c.state == 9)
        {
            EXPECT_EQ(portal->mTimer, 70);
        }
        BirdPortalTerminator* upper = c.ends ? End(portal->mTerminatorId1) : nullptr;
        BirdPortalTerminator* lower = c.ends ? End(portal->mTerminatorId2) : nullptr;
        EXPECT_EQ(upper != nullptr, c.ends);
        if (upper && lower)
        {
            const FixedPoint scale = c.scale ? Half() : FP(1);
            // The ends stand 45 to either side of the portal's y, 90 apart. At half size that is
            // 22.5 and 45.
            EXPECT_EQ(FP_Subtract(lower->mPosY, upper->mPosY), FP_Multiply(FP(90), scale));
            EXPECT_EQ(upper->mPosY, FP_Subtract(portal->mYPos, FP_Multiply(FP(45), scale)));
        }
        Destroy(portal);
        Step(false);
    }
}

TEST_F(BirdPortalTest, ARestoreOfAMissingRecordMakesNothing)
{
    World(Fields(PortalType::Jex_0));
    const std::vector<u8> bytes = Fixtures::BirdPortalSaveRecord(6, 0, PortalInfo() + 2);
    // The eight bytes count as read even though nothing is built, so whatever is saved after them
    // stays in step.
    EXPECT_EQ(BirdPortal::CreateFromSaveState_499C90(bytes.data(), bytes.size()), 8);
    EXPECT_TRUE(OfType(MivoTypes::eBirdPortal_99).empty());
}

TEST_F(BirdPortalTest, AMalformedSavedStateIsFatal)
{
    // A record of another kind in the portal's cell, after the portal's record.
    World(Fields(PortalType::Jex_0), {Fixtures::DeathDropRecord(400, 100, 420, 230)});
    const u32 otherRecord =
        mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::DeathDrop_4, 0));

    // State 8 is refused outright, whereas a number beyond the states, such as 200, merely starts
    // the portal again.
    const std::vector<u8> unused = Fixtures::BirdPortalSaveRecord(8, 0, PortalInfo());
    EXPECT_EQ(FatalOf([&] { BirdPortal::CreateFromSaveState_499C90(unused.data(), unused.size()); }),
              "PortalStates::Unused_8 never expected to be used");

    // The state is a good one, but the reference leads to the death drop, whose kind is the 4
    // expected in the message.
    const std::vector<u8> wrongKind = Fixtures::BirdPortalSaveRecord(6, 0, otherRecord);
    const std::string message =
        FatalOf([&] { BirdPortal::CreateFromSaveState_499C90(wrongKind.data(), wrongKind.size()); });
    // The text takes 2 + 8 characters and the closing zero, 11 bytes in all, so 16 are enough.
    char reference[16];
    std::snprintf(reference, sizeof(reference), "0x%08X", otherRecord);
    EXPECT_NE(message.find("Bird portal save record"), std::string::npos) << message;
    EXPECT_NE(message.find("record reference"), std::string::npos) << message;
    EXPECT_NE(message.find(reference), std::string::npos) << message;
    EXPECT_NE(message.find("kind 4"), std::string::npos) << message;
    // Neither failed restore may leave a portal behind in the list.
    EXPECT_TRUE(OfType(MivoTypes::eBirdPortal_99).empty());
}

TEST_F(BirdPortalTest, AShortPortalRecordIsFatal)
{
    Fixtures::PathRecordDesc record = Fixtures::BirdPortalRecord(kPortalLeft, 100, kPortalRight, 230, Fields(PortalType::Jex_0));
    record.payload.resize(16);
    // The world is put together here because World always writes a record of full length.
    UseWorld({Floor(0, 1125, kFloorY)}, {{}, {record}});
    *mLevelEntry = mData;
    const std::string message = FatalOf([&] {
        auto* portal = mivo_new<BirdPortal>();
        portal->ctor_497E00(PortalRecord(), static_cast<s32>(PortalInfo()));
    });
    EXPECT_FALSE(message.empty());
}

// ---- Destruction ---------------------------------------------------------------------------------

TEST_F(BirdPortalTest, ADestroyedPortalTakesItsObjectsAndReleasesItsRecord)
{
    struct Case
    {
        bool deleteSwitchOn;
        u8 usedUp;
    };
    for (const Case& c : {Case{false, 0}, Case{true, Path_TLV::kFlagUsedUp}})
    {
        SCOPED_TRACE(c.deleteSwitchOn);
        Fixtures::BirdPortalFields fields = Fields(PortalType::Vortaal_2, 0, 2);
        fields.deleteSwitch = 9;
        BirdPortal* portal = MakePortal(fields);
        SwitchStates_Set_465FF0(9, c.deleteSwitchOn ? 1 : 0);
        // Set by hand so that the release has something to clear: the flag must be gone in both
        // cases, and the used-up flag present only when the delete switch is on.
        PortalRecord()->mFlags |= Path_TLV::kFlagExists;
        portal->CreateTerminators_497D10();
        // Has to come before the clippers are asked for, as none are made unless the portal is
        // open.
        portal->mState = BirdPortal::kStateOpen;
        portal->vPortalClipper(1);
        // Collected while the portal still exists, since its ids cannot be read once it is
        // destroyed.
        std::vector<BaseGameObject*> owned = {sObjectIds_5C1B70.Find_449CF0(portal->mTerminatorId1),
                                              sObjectIds_5C1B70.Find_449CF0(portal->mTerminatorId2),
                                              sObjectIds_5C1B70.Find_449CF0(portal->mScreenClipperId1),
                                              sObjectIds_5C1B70.Find_449CF0(portal->mScreenClipperId2)};
        Destroy(portal);
        for (BaseGameObject* obj : owned)
        {
            ASSERT_NE(obj, nullptr);
            // The four objects are dead but not yet deleted, because no Step has run in between,
            // so reading their flags is still valid.
            EXPECT_TRUE(Dead(obj));
        }
        EXPECT_EQ(PortalRecord()->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), c.usedUp);
        Step(false);
    }
}

} // namespace

} // namespace BirdPortalTests
