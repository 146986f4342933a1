/*
 * Takes a timed mine through its life in a small test world: built from a path record, pressed,
 * ticking, blown up, drawn and ended. MakeMine lays the record and builds the mine, and Step then
 * plays one frame of the main loop for it. Mine and tests share the counter sGnFrame_5C1B84, so
 * ticks and blasts are measured from its value at the press. Sounds are read through
 * Fixtures::SoundCalls, blasts through Blasts(), and ends through the dead flag and the record's
 * flags. Cases run from a table clear away their mine before the next one is built.
 */
#include "Hazards/TimedMine.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ObjectIds.hpp"
#include "Events/Events.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Hazards/MinesWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TimedMineTests {

namespace {

using LivingWorld::TableOf;

// A record over the full-size floor at 200: the mine lies at x 510.
constexpr s16 kX1 = 501;
// The floor is looked for up to 24 below the record's top. From 185 the search reaches 209, so it
// finds the floor at 200.
constexpr s16 kY1 = 185;
constexpr s16 kX2 = 520;
constexpr s16 kY2 = 210;
// The middle of the record, rounded down: (501 + 520) / 2 = 510.
constexpr s32 kX = 510;

constexpr s32 kTickSound = 2;

// A lift that stands at a floor while the test says so; its line runs along its record's top.
class TestLift : public LiftPoint
{
public:
    // Builds the lift from a record made here, so the path needs none for it. The collision line
    // at y1 is what a mine's search for a floor finds, so the lift has to be made before the mine
    // that is to rest on it.
    void Make(u8** resource, s16 x1, s16 y1, s16 x2)
    {
        ctor_408240(0);
        SetType(MivoTypes::eLiftPoint_78);
        Path_TLV record{};
        record.mTopLeft = PSX_Point{x1, y1};
        record.mBottomRight = PSX_Point{x2, static_cast<s16>(y1 + 30)};
        AddDynamicCollision_4971C0(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                   LivingWorld::kFrameH, resource, &record, &gMap_5C3030, -1);
    }
    // Answers from the flag alone, so a test can hold the lift between floors or at one without
    // moving it. A mine on the lift renews its pick-up rectangle only when the answer is yes.
    s16 vOnAnyFloor_461920() override { return mAtFloor ? 1 : 0; }

    bool mAtFloor = false;
};

// A tick: its frame, counted from the press, and the interval it set.
struct Tick
{
    u32 frame;
    u32 interval;
    // Lets whole vectors of ticks be compared in a single EXPECT_EQ.
    bool operator==(const Tick&) const = default;
};

// GoogleTest finds this function through the argument's namespace and prints a tick in a failed
// comparison as {16, 5} instead of as raw bytes. It has to stay in the namespace of Tick for that.
void PrintTo(const Tick& t, std::ostream* os)
{
    *os << "{" << t.frame << ", " << t.interval << "}";
}

// Adds to MinesWorldTest what a timed mine needs: building one, stepping it, and running its fuse
// to the end while noting each tick. The static helpers keep nothing themselves; they work on the
// mine passed in and on the global frame counter and animation list.
class TimedMineTest : public MinesWorldTest
{
protected:
    // Lays a new world with a single record, which is therefore the one at index 0. The defaults
    // give a full-size mine on the floor at 200. A half-size mine needs a top within 24 above the
    // half-size floor at 180 as well as scale 1.
    TimedMine* MakeMine(u16 fuse, u16 scale = 0, s16 top = kY1)
    {
        World({Fixtures::TimedMineRecord(kX1, top, kX2, kY2, fuse, scale)});
        return BuildFrom<TimedMine, &TimedMine::ctor_410600>(0);
    }

    // One frame of the main loop for the mine while it lives.
    static void Step(TimedMine* mine)
    {
        // Comes before the update: a death reset broadcast between two steps is seen by the update
        // of the next step.
        Events_Reset_Active_422DA0();
        // A dead mine is no longer updated but can still be read until the test destroys it, so
        // its fields may be checked after the blast.
        if (!Dead(mine))
        {
            mine->vUpdate();
        }
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        // Moves on last, so whatever happens in a step belongs to the frame number read before the
        // step.
        ++sGnFrame_5C1B84;
    }

    // Presses the mine and runs it to its blast: the frames of its ticks and the interval each set,
    // and the frame of the blast.
    static std::vector<Tick> TicksToTheBlast(TimedMine* mine, u32* blastFrame, const Fixtures::SoundCalls& sounds)
    {
        const u32 pressed = sGnFrame_5C1B84;
        mine->vOnPickUpOrSlapped();
        std::vector<Tick> ticks;
        // The press makes a tick sound of its own. Taking the count after it keeps that sound out
        // of the list of ticks.
        std::size_t heard = sounds.Definitions().size();
        // The limit of 400 lies beyond the longest fuse used, 300, and ends the loop for a mine
        // that does not blow up. In that case blastFrame keeps the value the caller gave it.
        for (s32 i = 0; i < 400 && !Dead(mine); ++i)
        {
            const u32 now = sGnFrame_5C1B84;
            Step(mine);
            // A new sound is the only sign of a tick here, so the mine has to lie where the camera
            // lets it be heard.
            if (sounds.Definitions().size() != heard)
            {
                heard = sounds.Definitions().size();
                // The tick's own frame becomes the start of the next interval. The interval stored
                // with it below is already the new one, worked out from the time left.
                EXPECT_EQ(mine->mLastTickFrame, now);
                ticks.push_back({now - pressed, mine->mTickInterval});
            }
            if (Dead(mine))
            {
                *blastFrame = now - pressed;
            }
        }
        return ticks;
    }

    TestLift* MakeLift(s16 x1, s16 y1, s16 x2)
    {
        auto* lift = mivo_new<TestLift>();
        lift->Make(mAnim, x1, y1, x2);
        return lift;
    }
};

// ---- Construction ------------------------------------------------------------------------------

TEST_F(TimedMineTest, ItLiesIdleOnTheFloorBelowTheMiddleOfItsRecordOnThePlaneItsRecordNames)
{
    struct Case
    {
        const char* what;
        s16 top;
        u16 scale;
        s32 y;
        s32 spriteScaleRaw;
        s16 layer;
        s16 plane;
        // Side of the pick-up rectangle in 16.16 fixed point: 25 units at full size and 13 at half
        // size.
        s32 gridRaw;
    };
    // A top of 174 finds the half-size floor 6 below it, at 180. From 150 the search ends at 174,
    // short of both floors, so the mine stays at its record's top.
    const Case cases[] = {
        {"full size", kY1, 0, 200, 0x10000, 35, 1, 25 << 16},
        {"another scale value: full size", kY1, 7, 200, 0x10000, 35, 1, 25 << 16},
        {"half size on the half-size floor", 174, 1, 180, 0x8000, 16, 0, 13 << 16},
        {"no floor within 24 below", 150, 0, 150, 0x10000, 35, 1, 25 << 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TimedMine* mine = MakeMine(90, c.scale, c.top);
        EXPECT_EQ(mine->Type(), MivoTypes::eTimedMine_10);
        EXPECT_FALSE(Dead(mine));
        EXPECT_EQ(mine->mState, TimedMine::eIdle_0);
        EXPECT_EQ(mine->mFuse, 90);
        // Before the press this holds just the frame of building; the fuse is added when the mine
        // is pressed.
        EXPECT_EQ(mine->mExplodeFrame, MinesWorld::kStartFrame);
        EXPECT_EQ(mine->mPosX.fpValue, FP(kX).fpValue);
        EXPECT_EQ(mine->mPosY.fpValue, FP(c.y).fpValue);
        EXPECT_EQ(mine->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(mine->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(mine->mScale, c.plane);
        EXPECT_EQ(mine->mAnimation.mFrameTableOffset, TableOf(854));

        EXPECT_EQ(mine->mLightAnimation.mFrameTableOffset, TableOf(883));
        EXPECT_EQ(mine->mLightAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(mine->mLightAnimation.mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(mine->mLightAnimation.mBlendMode, 1);
        EXPECT_TRUE(mine->mLightAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_TRUE(mine->mLightAnimation.mAnimFlags & AnimationBase::eBit16_Blending);
        EXPECT_EQ(mine->mLightAnimation.mRed, 128);

        // The rectangle is centred on the mine and stands on its feet. At full size it runs from
        // 497.5 to 522.5 across and from 175 to 200 down.
        EXPECT_EQ(mine->mInteractionRectX1.fpValue, FP(kX).fpValue - c.gridRaw / 2);
        EXPECT_EQ(mine->mInteractionRectX2.fpValue, FP(kX).fpValue + c.gridRaw / 2);
        EXPECT_EQ(mine->mInteractionRectY1.fpValue, FP(c.y).fpValue - c.gridRaw);
        EXPECT_EQ(mine->mInteractionRectY2.fpValue, FP(c.y).fpValue);

        EXPECT_TRUE(mine->mFlags.Get(BaseGameObject::kInteractive));
        // Thrown items pass it by.
        EXPECT_FALSE(mine->mFlags.Get(BaseGameObject::kHitByThrowables));
        EXPECT_TRUE(mine->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
        EXPECT_EQ(mine->mPlatformId, -1);
        EXPECT_EQ(mine->mTimedMineFlags & TimedMine::kStuckToLift, 0u);
        Destroy(mine);
    }
}

// The record has to be checked before the mine enters the object list. An object listed with half
// of its fields read would be found by the search by type.
TEST_F(TimedMineTest, ARecordTooShortForItsScaleIsFatalBeforeAnythingIsBuilt)
{
    Fixtures::PathRecordDesc shortRecord = Fixtures::TimedMineRecord(kX1, kY1, kX2, kY2, 60);
    // Four bytes of payload end where the field at offset 20 would begin, so that is the field the
    // message names.
    shortRecord.payload.resize(4);
    World({shortRecord});
    auto* bare = mivo_new<TimedMine>();
    const std::string message = Fixtures::FatalOf([&] { bare->ctor_410600(RecordAt(0), InfoOf(RecordAt(0))); });
    EXPECT_NE(message.find("too short for its field at 20"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<TimedMine>(MivoTypes::eTimedMine_10).empty());
    // The constructor did not finish, so the memory is given back directly and not through
    // Destroy.
    mivo_delete_free_495540(bare);
}

// A missing light sets kListAddFailed, yet the mine must still be drawn, pressed and taken off the
// lists. An entry left in either list would be drawn or animated after the mine is gone.
TEST_F(TimedMineTest, WithoutItsLightItLivesAndItsBodyStillLeavesTheDrawablesAtTheEnd)
{
    // The light's resource is not loaded.
    ResourceManager::FreeResource_49C330(mHandles[3]);
    TimedMine* mine = MakeMine(60);
    EXPECT_FALSE(Dead(mine));
    EXPECT_TRUE(mine->mFlags.Get(BaseGameObject::kListAddFailed));
    std::vector<PrimHeader*> ot = EmptyOt();
    mine->vRender(ot.data());
    EXPECT_TRUE(MinesWorld::Drawn(ot.data(), 35, mine->mAnimation));
    mine->vOnPickUpOrSlapped();
    EXPECT_EQ(mine->mState, TimedMine::eTicking_1);

    Destroy(mine);
    for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); ++i)
    {
        EXPECT_NE(gObjList_drawables_5C1124->ItemAt(i), mine) << "a destroyed mine is still drawn";
    }
    for (s32 i = 0; i < gObjList_animations_5C1A24->Size(); ++i)
    {
        EXPECT_NE(gObjList_animations_5C1A24->ItemAt(i), &mine->mAnimation);
    }
}

// ---- The press and the fuse --------------------------------------------------------------------

TEST_F(TimedMineTest, APressLightsTheFuseWithAQuarterOfAShortFuseForTheFirstIntervalAndASecondPressDoesNothing)
{
    struct Case
    {
        u16 fuse;
        u32 interval;
    };
    // The quarter is a whole-number division held to 18 at most: 71 / 4 = 17, 72 / 4 = 18, and 300
    // / 4 = 75 becomes 18. A fuse of 0 sets the blast for the frame of the press itself.
    const Case cases[] = {{0, 0}, {60, 15}, {71, 17}, {72, 18}, {300, 18}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fuse);
        TimedMine* mine = MakeMine(c.fuse);
        Fixtures::SoundCalls sounds;
        const u32 now = sGnFrame_5C1B84;
        mine->vOnPickUpOrSlapped();
        EXPECT_EQ(mine->mState, TimedMine::eTicking_1);
        EXPECT_EQ(mine->mTickInterval, c.interval);
        EXPECT_EQ(mine->mLastTickFrame, now);
        EXPECT_EQ(mine->mExplodeFrame, now + c.fuse);
        EXPECT_EQ(mine->mAnimation.mFrameTableOffset, TableOf(853));
        EXPECT_EQ(mine->mLightAnimation.mFrameTableOffset, TableOf(882));
        ASSERT_EQ(sounds.Definitions().size(), 1u);
        EXPECT_EQ(sounds.Definitions()[0].def, &sSfxEntries_55C2A0[kTickSound]);
        EXPECT_EQ(sounds.Definitions()[0].left, sSfxEntries_55C2A0[kTickSound].mDefaultVolume);

        // One frame passes before the second press, so a fuse that was wrongly lit again would
        // show in both frame numbers.
        ++sGnFrame_5C1B84;
        mine->vOnPickUpOrSlapped();
        EXPECT_EQ(mine->mExplodeFrame, now + c.fuse);
        EXPECT_EQ(mine->mLastTickFrame, now);
        EXPECT_EQ(sounds.Definitions().size(), 1u);
        Destroy(mine);
    }
}

TEST_F(TimedMineTest, ItTicksAtItsIntervalThenAtAnEighthOfTheTimeLeftAndBlowsUpWhenTheFuseHasBurnt)
{
    struct Case
    {
        u16 fuse;
        std::vector<Tick> firstTicks;
        std::size_t tickCount;
    };
    // A tick comes once more frames than the interval have passed: an interval of 15 ticks on
    // frame 16. The next interval is an eighth of the rest, (60 - 16) / 8 = 5, so the next tick is
    // on 16 + 5 + 1 = 22. From 54 on fewer than 8 frames are left, the interval is 0 and the mine
    // ticks on each frame, the blast's own included.
    const std::vector<Case> cases = {
        // The first interval is a quarter of the fuse; a tick comes once the interval has passed.
        {60,
         {{16, 5}, {22, 4}, {27, 4}, {32, 3}, {36, 3}, {40, 2}, {43, 2}, {46, 1}, {48, 1}, {50, 1}, {52, 1},
          {54, 0}, {55, 0}, {56, 0}, {57, 0}, {58, 0}, {59, 0}, {60, 0}},
         18},
        // 18 until fewer than 144 frames are left.
        {300,
         {{19, 18}, {38, 18}, {57, 18}, {76, 18}, {95, 18}, {114, 18}, {133, 18}, {152, 18}, {171, 16}, {188, 14}},
         34},
        // No time to tick.
        {0, {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fuse);
        TimedMine* mine = MakeMine(c.fuse);
        Fixtures::SoundCalls sounds;
        u32 blast = 0;
        const std::vector<Tick> ticks = TicksToTheBlast(mine, &blast, sounds);
        EXPECT_EQ(blast, c.fuse);
        EXPECT_EQ(ticks.size(), c.tickCount);
        // Compares only as many ticks as are listed. Taking the smaller size keeps the range
        // inside the vector when the mine ticked less often than expected.
        EXPECT_EQ(std::vector<Tick>(ticks.begin(), ticks.begin() + std::min(ticks.size(), c.firstTicks.size())),
                  c.firstTicks);
        // A fuse of 0 expects blast frame 0, which is also the value blast starts with, so this
        // count is what shows that such a mine went off.
        EXPECT_EQ(Blasts(), 1u);
        // Every tick on screen at full volume, after the press's own sound.
        for (std::size_t i = 1; i < sounds.Definitions().size(); ++i)
        {
            EXPECT_EQ(sounds.Definitions()[i].def, &sSfxEntries_55C2A0[kTickSound]);
            EXPECT_EQ(sounds.Definitions()[i].left, 50);
            EXPECT_EQ(sounds.Definitions()[i].right, 50);
        }
        ClearObjects();
    }
}

TEST_F(TimedMineTest, ItsTicksComeFromTheSideOfTheCameraItLiesOn)
{
    struct Case
    {
        const char* what;
        s32 x;
        s32 y;
        bool heard;
        s16 left;
        s16 right;
    };
    const Case cases[] = {
        {"in view", kX, 200, true, 50, 50},
        {"in the camera to the left", 200, 200, true, 33, 11},
        {"in a camera not loaded", kX, 600, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TimedMine* mine = MakeMine(300);
        mine->mPosX = FP(c.x);
        mine->mPosY = FP(c.y);
        const u32 pressed = sGnFrame_5C1B84;
        mine->vOnPickUpOrSlapped();
        // Listening starts after the press, so the press's own sound is not among those counted.
        Fixtures::SoundCalls sounds;
        // The first interval of a 300 fuse is 18, so the first tick falls on frame 19. Twenty
        // steps cover frames 0 to 19 and hold just that one. The tick's frame is recorded even
        // where the sound is not heard.
        for (s32 i = 0; i < 20; ++i)
        {
            Step(mine);
        }
        EXPECT_EQ(mine->mLastTickFrame, pressed + 19);
        ASSERT_EQ(sounds.Definitions().size(), c.heard ? 1u : 0u);
        if (c.heard)
        {
            EXPECT_EQ(sounds.Definitions()[0].left, c.left);
            EXPECT_EQ(sounds.Definitions()[0].right, c.right);
        }
        Destroy(mine);
    }
}

// ---- Lifts -------------------------------------------------------------------------------------

TEST_F(TimedMineTest, OnALiftItIsCountedOnceKeptPressableAtEachFloorAndTakenOffAtItsEnd)
{
    // Over the lift's line, and one beside it on the floor.
    World({Fixtures::TimedMineRecord(kX1, 144, kX2, 170, 60), Fixtures::TimedMineRecord(601, kY1, 620, kY2, 60)});
    // The line at 150 runs from 480 to 540. It catches the mine at 510, whose record starts 6
    // above it, and misses the one at 610, which comes to rest on the floor.
    TestLift* lift = MakeLift(480, 150, 540);
    // Starting from 2 shows the mine's own share: 3 once it is attached and 2 again when it is
    // gone.
    lift->mCount = 2;
    TimedMine* onLift = BuildFrom<TimedMine, &TimedMine::ctor_410600>(0);
    TimedMine* onFloor = BuildFrom<TimedMine, &TimedMine::ctor_410600>(1);
    EXPECT_EQ(onLift->mPosY.fpValue, FP(150).fpValue);

    // Three steps add one to the count, not three: an update that finds the mine already on the
    // lift must not count it again.
    for (s32 i = 0; i < 3; ++i)
    {
        Step(onLift);
        Step(onFloor);
    }
    EXPECT_EQ(lift->mCount, 3);
    EXPECT_EQ(onLift->mPlatformId, lift->mObjectId);
    EXPECT_EQ(onLift->mTimedMineFlags & TimedMine::kStuckToLift, TimedMine::kStuckToLift);
    EXPECT_EQ(onFloor->mPlatformId, -1);
    EXPECT_EQ(onFloor->mTimedMineFlags & TimedMine::kStuckToLift, 0u);

    // Carried up between floors, its pick-up rectangle waits for the next floor.
    onLift->mPosY = FP(100);
    Step(onLift);
    // The bottom stays at 150 although the mine is at 100. Once the lift is at a floor the
    // rectangle becomes 75 to 100, again 25 high above the feet.
    EXPECT_EQ(onLift->mInteractionRectY2.fpValue, FP(150).fpValue);
    lift->mAtFloor = true;
    Step(onLift);
    EXPECT_EQ(onLift->mInteractionRectY1.fpValue, FP(75).fpValue);
    EXPECT_EQ(onLift->mInteractionRectY2.fpValue, FP(100).fpValue);
    EXPECT_EQ(lift->mCount, 3);

    Destroy(onLift);
    EXPECT_EQ(lift->mCount, 2);
    Destroy(onFloor);
    EXPECT_EQ(lift->mCount, 2);
}

// ---- Going off ---------------------------------------------------------------------------------

TEST_F(TimedMineTest, ThrownItemsAndSomeAttackersBlowItUpAtOnceButBlastsWorkersAndMineCarsDoNot)
{
    struct Case
    {
        const char* what;
        MivoTypes attacker;
        bool thrown;
        s16 answer;
    };
    // A thrown item comes in through vOnThrowableHit, whose call is checked for no answer, so the
    // 0 in the first row is not used.
    const Case cases[] = {
        {"a thrown item", MivoTypes::eRock_105, true, 0},
        {"the hero", MivoTypes::eJex_69, false, 1},
        {"an ability ring", MivoTypes::eAbilityRing_104, false, 1},
        {"an explosion", MivoTypes::eExplosion_109, false, 1},
        {"the destroyer form", MivoTypes::eVortaal_121, false, 1},
        {"a blast", MivoTypes::eBaseBomb_46, false, 0},
        {"a worker", MivoTypes::eTallek_110, false, 0},
        {"a mine car", MivoTypes::eMineCar_89, false, 0},
        {"the greeter", MivoTypes::eGreeter_64, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TimedMine* mine = MakeMine(300);
        LivingWorld::Living* attacker = MakeAttacker(c.attacker);
        const bool blows = c.thrown || c.answer == 1;
        if (c.thrown)
        {
            mine->vOnThrowableHit(attacker);
        }
        else
        {
            EXPECT_EQ(mine->vTakeDamage(attacker), c.answer);
        }
        EXPECT_EQ(Dead(mine), blows);
        EXPECT_EQ(mine->mState, blows ? TimedMine::eTicking_1 : TimedMine::eIdle_0);
        EXPECT_EQ(Blasts(), blows ? 1u : 0u);
        if (blows)
        {
            // A hit takes the current frame as the blast frame, and the blast comes within the
            // call, before any further step.
            EXPECT_EQ(mine->mExplodeFrame, sGnFrame_5C1B84);
            EXPECT_EQ(mine->vTakeDamage(MakeAttacker(MivoTypes::eJex_69)), 0) << "a dead mine takes no more";
            EXPECT_EQ(Blasts(), 1u);
        }
        ClearObjects();
    }
}

// ---- Ending ------------------------------------------------------------------------------------

TEST_F(TimedMineTest, AnIdleMineEndsAtAnyScreenChangeAndATickingOneOnlyOffItsPath)
{
    struct Case
    {
        const char* what;
        bool ticking;
        s16 nextLevel;
        s16 nextPath;
        bool dead;
    };
    // Level 0 and path 1 are the mine's own. The first two rows differ only in whether it ticks,
    // and the last two each change one of the numbers.
    const Case cases[] = {
        {"idle, another camera of the path", false, 0, 1, true},
        {"ticking, another camera of the path", true, 0, 1, false},
        {"ticking, another path", true, 0, 2, true},
        {"ticking, another level", true, 3, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TimedMine* mine = MakeMine(300);
        if (c.ticking)
        {
            mine->vOnPickUpOrSlapped();
        }
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        mine->vScreenChanged();
        EXPECT_EQ(Dead(mine), c.dead);
        Destroy(mine);
    }
}

TEST_F(TimedMineTest, ItsRecordKeepsItFromComingBackOnlyOnceItBlewUp)
{
    struct Case
    {
        const char* what;
        std::function<void(TimedMine*)> ends;
        bool destroyed;
    };
    const Case cases[] = {
        {"its fuse burnt", [](TimedMine* m) {
             m->vOnPickUpOrSlapped();
             // The blast falls on frame 60 after the press, which is the 61st step, so the loop
             // includes 60.
             for (s32 i = 0; i <= 60; ++i)
             {
                 Step(m);
             }
         },
         true},
        {"hit by a thrown item", [](TimedMine* m) { m->vOnThrowableHit(nullptr); }, true},
        {"set off by the hero", [this](TimedMine* m) { m->vTakeDamage(MakeAttacker(MivoTypes::eJex_69)); }, true},
        {"ticking, a death", [this](TimedMine* m) {
             m->vOnPickUpOrSlapped();
             Event_Broadcast_422BC0(kEventDeathReset, mScreen);
             Step(m);
         },
         false},
        {"idle, a death", [this](TimedMine* m) {
             Event_Broadcast_422BC0(kEventDeathReset, mScreen);
             Step(m);
         },
         false},
        {"idle, the camera changed", [](TimedMine* m) { m->vScreenChanged(); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TimedMine* mine = MakeMine(60);
        // The next level and path are set to the mine's own, so the camera change in the last row
        // stays on its path.
        gMap_5C3030.nextLevel = 0;
        gMap_5C3030.nextPath = 1;
        c.ends(mine);
        EXPECT_TRUE(Dead(mine));
        Destroy(mine);
        EXPECT_FALSE(RecordAt(0)->mFlags & Path_TLV::kFlagExists);
        // The exists flag is clear after each of these ends, but the used-up flag is set just
        // where the mine blew up. An idle or ticking mine that merely ended can thus be built
        // again.
        EXPECT_EQ((RecordAt(0)->mFlags & Path_TLV::kFlagUsedUp) != 0, c.destroyed);
        ClearObjects();
        // Events are cleared between cases, as a death reset still standing would end the next
        // mine for the wrong reason.
        Events_Reset_422D70();
    }
}

// ---- Drawing -----------------------------------------------------------------------------------

TEST_F(TimedMineTest, ItsLightIsDrawnFourteenUnitsOfItsScaleAboveItWithItsBodyWhileItIsInView)
{
    struct Case
    {
        u16 scale;
        s16 top;
        s32 y;
        s32 layer;
        s32 above;
    };
    // The height of 14 shrinks with the sprite: 14 * 0.5 = 7 at half size.
    const Case cases[] = {{0, kY1, 200, 35, 14}, {1, 174, 180, 16, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        TimedMine* mine = MakeMine(60, c.scale, c.top);
        std::vector<PrimHeader*> ot = EmptyOt();
        mine->vRender(ot.data());
        EXPECT_TRUE(MinesWorld::Drawn(ot.data(), c.layer, mine->mLightAnimation));
        EXPECT_TRUE(MinesWorld::Drawn(ot.data(), c.layer, mine->mAnimation));
        PSX_RECT drawn{};
        // The rectangle is that of the animation's last draw, so it is read before the same light
        // is drawn again below.
        mine->mLightAnimation.Get_Frame_Rect_409E10(&drawn);

        // The same light drawn at the mine's own position, for comparison.
        ot = EmptyOt();
        // The camera's left edge lies at 375 in the world, so x 510 becomes 135 on the screen.
        mine->mLightAnimation.vRender_40B820(kX - 375, c.y, ot.data(), 0, 0);
        PSX_RECT atFeet{};
        mine->mLightAnimation.Get_Frame_Rect_409E10(&atFeet);
        EXPECT_EQ(drawn.y, atFeet.y - c.above);
        EXPECT_EQ(drawn.x, atFeet.x);

        // Out of view, nothing.
        mine->mPosX = FP(300);
        // At x 300 the mine lies left of the camera's edge at 375. The table is emptied first, or
        // the earlier draws would still be found in it.
        ot = EmptyOt();
        mine->vRender(ot.data());
        EXPECT_TRUE(std::all_of(ot.begin(), ot.end(), [](PrimHeader* p) { return p == kOrderingTableEnd; }));
        Destroy(mine);
    }
}

} // namespace

} // namespace TimedMineTests
