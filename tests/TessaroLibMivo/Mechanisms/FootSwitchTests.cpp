/*
 * Runs a floor plate frame by frame in a small test world and checks who can press it, when it
 * comes back up, what it does to its switch, and which animation, sounds and particles it gives. A
 * test writes a plate record, builds the plate from it, puts a creature or the hero at a chosen
 * point and lets frames pass. The switch table, current level, active hero and object list are
 * shared globals, so looped cases destroy their objects before the next. Tests of a step first run
 * a frame with nobody on the plate, because a hero found on the first frame doesn't work the
 * switch.
 */
#include "Mechanisms/FootSwitch.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/Spark.hpp"
#include "Hero/Jex.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/FootSwitchFiles.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FootSwitchTests {

namespace {

using Fixtures::FatalOf;

// The record, in the camera's cell (1, 0): the plate stands at its bottom middle, (520, 140). Its
// full-size box runs from x 504 to 536 and from y 132 (129 raised) to 140.
constexpr s16 kX1 = 500;
constexpr s16 kY1 = 100;
// Odd on purpose of the sum: 500 + 541 is 1041, whose half is 520.5, so a plate at 520 also shows
// which way the division rounds.
constexpr s16 kX2 = 541;
constexpr s16 kY2 = 140;
constexpr s32 kPlateX = 520;
// The edges lie 16 to either side of the plate's x. Standing exactly on one is a case of its own:
// it holds a pressed plate down but doesn't press an idle one.
constexpr s32 kLeftEdge = 504;
constexpr s32 kRightEdge = 536;

constexpr u16 kSwitch = 30;

using LivingWorld::TableOf;

class FootSwitchTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; then the animations go into its heap, so that they are
        // there before a test builds a plate or a press throws debris.
        LivingWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::FootSwitchAnimation()).bytes,
                  Fixtures::kFootSwitchResourceId);
        // The debris bursts' sparks.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kBurstSparksAnimId)).bytes,
                  static_cast<u32>(AnimRec_Mivo(kBurstSparksAnimId).mResourceId));
    }

    void World(const Fixtures::PathRecordDesc& plate)
    {
        // The first cell's list stays empty and the plate goes into the second, which is the cell
        // (1, 0) that the record's coordinates belong to.
        UseWorld({}, {{}, {plate}});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    // Looked up afresh on each call instead of being kept, so after another World() it gives the
    // new record. World() has to come first.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::FootSwitch_34, 0); }
    s32 Info() { return static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(Record())); }

    FootSwitch* Build()
    {
        // Memory and construction are separate steps here, which is what lets the short-record
        // test run the constructor alone inside FatalOf and still hold the memory afterwards.
        auto* plate = mivo_new<FootSwitch>();
        plate->ctor_4DE090(Record(), Info());
        return plate;
    }

    // Lays out a new world, then builds its plate. Action 2 toggles the switch at each step, and
    // action 0 takes it from 0 to 1 in these tests. Trigger 0 means the hero alone, 1 means
    // anyone. This name hides the base fixture's Make, so creatures have to be made with
    // LivingWorldTest::Make spelled out.
    FootSwitch* Make(u16 action, u16 triggerBy, s16 scale = 0)
    {
        World(Fixtures::FootSwitchRecord(kX1, kY1, kX2, kY2, kSwitch, action, triggerBy, scale));
        return Build();
    }

    // A hero with the test figure's box, standing at the point.
    Jex* Hero(s32 x, s32 y = kY2, FixedPoint scale = FP(1))
    {
        auto* hero = mivo_new<Jex>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        hero->mSpriteScale = scale;
        hero->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                    LivingWorld::kFrameH, mAnim, 1, 1);
        hero->mPosX = FP(x);
        hero->mPosY = FP(y);
        // A hero-only plate looks for its stander through this global, so a hero that isn't stored
        // here wouldn't be found by it.
        sActiveHero_5C1B68 = hero;
        return hero;
    }

    static bool Pressed(const FootSwitch* plate) { return plate->mState == FootSwitch::eWaitForGetOffMe_1; }

    // What the plate's effects were made with; each look takes them off the list, so that the next
    // one finds only new ones.
    struct Burst
    {
        FixedPoint x;
        FixedPoint y;
        s16 count;
        FixedPoint scale;
        BurstType type;
        s16 speedShift;
    };
    struct Sparks
    {
        FixedPoint x;
        FixedPoint y;
        FixedPoint scale;
        s16 count;
        s16 minAngle;
        s16 maxAngle;
        SparkType type;
    };

    // T picks the objects by their real type and Fields is what is kept of them; both must be
    // named by the caller, while Read is deduced from the lambda. Plain values are returned, not
    // pointers, because the objects are gone by then.
    template <class T, class Fields, class Read>
    static std::vector<Fields> Take(Read read)
    {
        std::vector<Fields> made;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            if (auto* obj = dynamic_cast<T*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
            {
                // The fields are copied out before the object is destroyed on the next line; the
                // other way round would read freed memory.
                made.push_back(read(*obj));
                Destroy(obj);
                // Destroying takes the object off the list, so another one may now sit at this
                // index. With effects at 4 and 5, removing 4 sets i back to 3, and the loop looks
                // at 4 again instead of skipping the second effect.
                --i;
            }
        }
        return made;
    }

    static std::vector<Burst> TakeBursts()
    {
        return Take<ParticleBurst, Burst>([](const ParticleBurst& b) {
            return Burst{b.mPosX, b.mPosY, b.mParticleCount, b.mSpriteScale, b.mType, b.mSpeedShift};
        });
    }

    static std::vector<Sparks> TakeSparks()
    {
        return Take<Spark, Sparks>([](const Spark& s) {
            return Sparks{s.mXPos, s.mYPos, s.mSpriteScale, s.mCount, s.mMinAngle, s.mMaxAngle, s.mSparkType};
        });
    }
};

TEST_F(FootSwitchTest, APlateStandsAtItsRecordsBottomMiddleAtItsScaleWithItsLevelsIdleAnimation)
{
    struct Case
    {
        s16 scale;
        s32 scaleRaw;
        s16 plane;
        s16 layer;
    };
    // A record scale of 1 alone gives the half-size plate (0x8000 is 0.5, 0x10000 is 1.0); 2 and
    // -1 count as full size, like 0. The plate's mScale runs the other way from the record's:
    // record 1 becomes plane 0, the rest plane 1.
    const Case cases[] = {{0, 0x10000, 1, 25}, {1, 0x8000, 0, 6}, {2, 0x10000, 1, 25}, {-1, 0x10000, 1, 25}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        FootSwitch* plate = Make(2, 0, c.scale);
        EXPECT_EQ(plate->Type(), MivoTypes::eFootSwitch_56);
        EXPECT_FALSE(plate->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(plate->mTlvInfo, Info());
        EXPECT_EQ(plate->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(plate->mScale, c.plane);
        EXPECT_EQ(plate->mAnimation.mRenderLayer, c.layer);
        // (500 + 541) / 2 toward zero.
        EXPECT_EQ(plate->mPosX, FP(kPlateX));
        EXPECT_EQ(plate->mPosY, FP(kY2));
        EXPECT_EQ(plate->mAnimation.mFrameTableOffset, TableOf(770));
        EXPECT_TRUE(plate->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
        EXPECT_EQ(plate->mRed, 127);
        EXPECT_EQ(plate->mState, FootSwitch::eWaitForStepOnMe_0);
        EXPECT_EQ(plate->mStoodOnMeId, -1);
        // Still set because no frame has run yet. The first update uses it to look for someone
        // already standing there, then clears it.
        EXPECT_EQ(plate->mFindStander, 1);
        EXPECT_EQ(plate->mCreateSparks, 0);
        EXPECT_EQ(plate->mSwitchId, kSwitch);
        Destroy(plate);
    }
}

TEST_F(FootSwitchTest, EachLevelShowsItsOwnIdleAndPressedPlate)
{
    struct Case
    {
        s16 level;
        s32 idle;
        s32 pressed;
    };
    std::vector<Case> cases;
    for (s16 level : {0, 1, 2, 5, 6, 9, 10, 12, 13})
    {
        cases.push_back({level, 770, 771});
    }
    for (s16 level : {3, 4, 7, 11})
    {
        cases.push_back({level, 773, 774});
    }
    for (s16 level : {8, 14})
    {
        cases.push_back({level, 768, 769});
    }
    // Nine, four and two levels make up the 15 from 0 to 14, so a level dropped from a list above
    // stops the test here.
    ASSERT_EQ(cases.size(), 15u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        // Set before the plate is built, because the constructor already picks the idle animation
        // by the current level.
        gMap_5C3030.currentLevel = c.level;
        FootSwitch* plate = Make(2, 1);
        EXPECT_EQ(plate->mAnimation.mFrameTableOffset, TableOf(c.idle));
        Frame(plate);
        LivingWorld::Living* walker = LivingWorldTest::Make(FP(kPlateX), FP(kY2));
        Frame(plate);
        EXPECT_EQ(plate->mAnimation.mFrameTableOffset, TableOf(c.pressed));
        Destroy(walker);
        Frame(plate);
        EXPECT_EQ(plate->mAnimation.mFrameTableOffset, TableOf(c.idle));
        Destroy(plate);
        // The press left a debris burst in the object list; it is taken off so that it doesn't
        // stay behind for the next level.
        TakeBursts();
    }
}

TEST_F(FootSwitchTest, LevelsWithoutPlatesBuildNothingAndSaySoNamingTheRecord)
{
    for (s16 level : {15, 16})
    {
        SCOPED_TRACE(level);
        gMap_5C3030.currentLevel = level;
        // Must exist before Make, since the message is logged while the plate is being
        // constructed.
        Fixtures::LogCapture log;
        FootSwitch* plate = Make(2, 1);
        EXPECT_TRUE(plate->mFlags.Get(BaseGameObject::kDead));
        EXPECT_FALSE(plate->mFlags.Get(BaseGameObject::kDrawable));
        EXPECT_EQ(plate->mAnimation.mAnimRes, nullptr) << "no animation";
        // The message gives the record's top left corner, (500, 100), not the point (520, 140)
        // where a plate would stand.
        const std::string named = "Foot switch record at (500, 100) of level " + std::to_string(level) + " path 1";
        EXPECT_TRUE(log.Contains(named));
        // The plate object itself was still made, just marked dead, so it has to be destroyed like
        // a working one.
        Destroy(plate);
    }
}

TEST_F(FootSwitchTest, ARecordTooShortForItsLastFieldIsFatalAndBuildsNothing)
{
    World(Fixtures::FootSwitchRecord(kX1, kY1, kX2, kY2, kSwitch, 2, 1));
    // Two bytes short: the path's records are laid out in words of four, so the length is cut in
    // place.
    Record()->mLength = FootSwitchRecord::kSize - 2;
    auto* bare = mivo_new<FootSwitch>();
    const std::string message = FatalOf([&] { bare->ctor_4DE090(Record(), Info()); });
    EXPECT_NE(message.find("Path record of kind 34"), std::string::npos) << message;
    EXPECT_NE(message.find("too short for its field at 22"), std::string::npos) << message;
    EXPECT_TRUE(Fixtures::ObjectsOfType<FootSwitch>(MivoTypes::eFootSwitch_56).empty()) << "nothing was built";
    // The constructor never finished and the object isn't in the list, so its memory is handed
    // back directly instead of through Destroy.
    mivo_delete_free_495540(bare);
}

TEST_F(FootSwitchTest, OnlyAnXStrictlyInsideThePlatePressesItButAnXOnItsEdgeKeepsItPressed)
{
    struct Case
    {
        s32 stepOnX;
        bool presses;
        // Where it moves once pressed, and whether the plate stays down.
        s32 moveToX;
        bool staysDown;
    };
    // Pressing needs 504 < x < 536, while staying down needs just 504 <= x <= 536. A step on 505
    // presses, a move to 504 holds, and a move to 503 lets go; someone who arrives on 504 presses
    // nothing. The move is tried only in rows that press.
    const Case cases[] = {
        {kLeftEdge, false, kLeftEdge, false},
        {kRightEdge, false, kRightEdge, false},
        {kLeftEdge - 1, false, kLeftEdge - 1, false},
        {kLeftEdge + 1, true, kLeftEdge, true},
        {kRightEdge - 1, true, kRightEdge, true},
        {kLeftEdge + 1, true, kLeftEdge - 1, false},
        {kRightEdge - 1, true, kRightEdge + 1, false},
        {kPlateX, true, kPlateX, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "on " << c.stepOnX << ", to " << c.moveToX);
        // The switch table outlives the plate, and a pressing case leaves the switch at 1, so
        // without this the next case's expected 0 would fail.
        SwitchStates_Set_465FF0(kSwitch, 0);
        FootSwitch* plate = Make(0, 1);
        Frame(plate);
        LivingWorld::Living* walker = LivingWorldTest::Make(FP(c.stepOnX), FP(kY2));
        Frame(plate);
        EXPECT_EQ(Pressed(plate), c.presses);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), c.presses ? 1 : 0);
        if (c.presses)
        {
            EXPECT_EQ(plate->mStoodOnMeId, walker->mObjectId);
            walker->mPosX = FP(c.moveToX);
            Frame(plate);
            EXPECT_EQ(Pressed(plate), c.staysDown);
            EXPECT_EQ(plate->mStoodOnMeId, c.staysDown ? walker->mObjectId : -1);
        }
        Destroy(walker);
        Destroy(plate);
        TakeBursts();
    }
}

TEST_F(FootSwitchTest, OnlyItsTriggerPressesIt)
{
    struct Case
    {
        const char* what;
        u16 triggerBy;
        bool hero;
        bool presses;
    };
    // A trigger other than 0 or 1 matches nobody, not even the hero.
    const Case cases[] = {
        {"hero-only plate, a creature", 0, false, false},
        {"hero-only plate, the hero", 0, true, true},
        {"anyone's plate, a creature", 1, false, true},
        {"anyone's plate, the hero", 1, true, true},
        {"unknown trigger, the hero", 2, true, false},
        {"unknown trigger, a creature", 2, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SwitchStates_Set_465FF0(kSwitch, 0);
        FootSwitch* plate = Make(0, c.triggerBy);
        Frame(plate);
        // The two branches give pointers to different classes, so one is cast to the shared base
        // for the conditional to have a type.
        BaseZaduzGameObject* stander = c.hero ? static_cast<BaseZaduzGameObject*>(Hero(kPlateX))
                                              : LivingWorldTest::Make(FP(kPlateX), FP(kY2));
        // The search is asked directly first, and the frame below then shows that the plate acts
        // on the same answer.
        EXPECT_EQ(plate->WhoIsStoodOnMe_4DE700(), c.presses ? stander : nullptr);
        Frame(plate);
        EXPECT_EQ(Pressed(plate), c.presses);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), c.presses ? 1 : 0);
        Destroy(stander);
        Destroy(plate);
        TakeBursts();
    }
}

TEST_F(FootSwitchTest, WithoutAHeroAHeroOnlyPlateFindsNobody)
{
    FootSwitch* plate = Make(0, 0);
    // Having no hero comes in two forms, a null pointer and a placeholder object, and the search
    // must answer nobody for both.
    sActiveHero_5C1B68 = nullptr;
    EXPECT_EQ(plate->WhoIsStoodOnMe_4DE700(), nullptr);
    // The placeholder stands for no hero: it is nowhere.
    sActiveHero_5C1B68 = spJex_554D5C;
    EXPECT_EQ(plate->WhoIsStoodOnMe_4DE700(), nullptr);
    Destroy(plate);
}

TEST_F(FootSwitchTest, ObjectsOfTheOtherPlaneNeverPressIt)
{
    struct Case
    {
        s16 plateScale;
        FixedPoint objectScale;
        bool presses;
    };
    // Position is the same in all four rows, so the plane alone decides: full size goes with full,
    // half with half.
    const Case cases[] = {
        {0, FP(1), true},
        {0, LivingWorld::Half(), false},
        {1, LivingWorld::Half(), true},
        {1, FP(1), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.plateScale << " " << c.objectScale.fpValue);
        SwitchStates_Set_465FF0(kSwitch, 0);
        FootSwitch* plate = Make(0, 1, c.plateScale);
        Frame(plate);
        LivingWorld::Living* walker = LivingWorldTest::Make(FP(kPlateX), FP(kY2), c.objectScale);
        Frame(plate);
        EXPECT_EQ(Pressed(plate), c.presses);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), c.presses ? 1 : 0);
        Destroy(walker);
        Destroy(plate);
        TakeBursts();
    }
}

// Touching is enough vertically, unlike the x test. Feet at 129 give a box from 109 to 129, which
// meets the raised top at 132 - 3; feet at 160 give 140 to 160, which meets the plate's bottom.
// One further out, at 128 or 161, misses.
TEST_F(FootSwitchTest, FeetMustReachThePlateRaisedByThree)
{
    struct Case
    {
        s32 feetY;
        bool presses;
    };
    // The figure's box reaches 20 above its feet: its bottom must reach 129 and its top 140.
    const Case cases[] = {{129, true}, {128, false}, {160, true}, {161, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.feetY);
        FootSwitch* plate = Make(0, 1);
        LivingWorld::Living* walker = LivingWorldTest::Make(FP(kPlateX), FP(c.feetY));
        EXPECT_EQ(plate->WhoIsStoodOnMe_4DE700() == walker, c.presses);
        Destroy(walker);
        Destroy(plate);
    }
}

TEST_F(FootSwitchTest, JumpingStraightUpKeepsItDownButDyingOrGoingLetsItUp)
{
    FootSwitch* plate = Make(2, 1);
    Frame(plate);
    LivingWorld::Living* walker = LivingWorldTest::Make(FP(kPlateX), FP(kY2));
    Frame(plate);
    ASSERT_TRUE(Pressed(plate));
    walker->mPosY = FP(kY2 - 200);
    Frame(plate);
    EXPECT_TRUE(Pressed(plate)) << "only x counts while pressed";

    walker->mPosY = FP(kY2);
    // The walker is flagged dead but still in the object list, so the plate has to look at the
    // flag and not just at whether its presser can be found.
    walker->mFlags.Set(BaseGameObject::kDead);
    Frame(plate);
    EXPECT_FALSE(Pressed(plate)) << "its presser died";
    EXPECT_EQ(plate->mStoodOnMeId, -1);
    EXPECT_EQ(plate->mAnimation.mFrameTableOffset, TableOf(770));
    Destroy(walker);

    LivingWorld::Living* another = LivingWorldTest::Make(FP(kPlateX), FP(kY2));
    Frame(plate);
    ASSERT_TRUE(Pressed(plate));
    // This time the object itself is gone, so nothing carries the remembered id any more, and the
    // plate must take that as stepping off.
    Destroy(another);
    Frame(plate);
    EXPECT_FALSE(Pressed(plate)) << "its presser is gone";
    // Leaving it never touches the switch: toggled twice, by two steps.
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
    Destroy(plate);
}

TEST_F(FootSwitchTest, ToggleSwitchesOncePerStepOnAndNeverOnSteppingOff)
{
    SwitchStates_Set_465FF0(kSwitch, 0);
    FootSwitch* plate = Make(2, 1);
    // Starts off the plate, so the first frame finds nobody and the arrival in the second row
    // counts as a step.
    LivingWorld::Living* walker = LivingWorldTest::Make(FP(kPlateX - 100), FP(kY2));
    // x per frame, the switch after it.
    const std::vector<std::pair<s32, s32>> walk = {
        {kPlateX - 100, 0}, {kPlateX, 1}, {kPlateX + 5, 1}, {kPlateX, 1},     {kPlateX + 100, 1},
        {kPlateX + 100, 1}, {kPlateX, 0}, {kPlateX, 0},     {kPlateX - 100, 0}, {kPlateX, 1},
    };
    // The walker arrives in rows 1, 6 and 9, so the switch goes 1, 0, 1. Moving about on the plate
    // (rows 2 and 3) and leaving it (rows 4 and 8) change nothing, and the single frame away in
    // row 8 is enough to make row 9 a new step.
    for (std::size_t i = 0; i < walk.size(); ++i)
    {
        SCOPED_TRACE(i);
        walker->mPosX = FP(walk[i].first);
        Frame(plate);
        EXPECT_EQ(SwitchStates_Get_466020(kSwitch), walk[i].second);
    }
    Destroy(walker);
    Destroy(plate);
}

TEST_F(FootSwitchTest, TheHeroOnThePlateAsItIsBuiltLeavesTheSwitchAloneAndShowsItPressed)
{
    SwitchStates_Set_465FF0(kSwitch, 0);
    // The hero has to be in place before the plate's first frame, the one on which mFindStander is
    // still set.
    Jex* hero = Hero(kPlateX);
    Fixtures::SoundCalls sounds;
    FootSwitch* plate = Make(2, 0);
    Frame(plate);
    EXPECT_TRUE(Pressed(plate));
    EXPECT_EQ(plate->mStoodOnMeId, hero->mObjectId);
    EXPECT_EQ(plate->mFindStander, 0);
    EXPECT_EQ(plate->mAnimation.mFrameTableOffset, TableOf(771));
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);
    // The plate goes down silently and without debris: this is a state being restored, not a
    // press.
    EXPECT_TRUE(sounds.Definitions().empty());
    EXPECT_TRUE(TakeBursts().empty());

    Frame(plate);
    EXPECT_TRUE(Pressed(plate)) << "still standing there";
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0);

    // Off and on again: now it is a step.
    hero->mPosX = FP(kPlateX + 100);
    // The plate needs this frame to notice that the hero has left; moving him away and back
    // between two frames would show it no step at all.
    Frame(plate);
    hero->mPosX = FP(kPlateX);
    Frame(plate);
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 1);
    Destroy(hero);
    Destroy(plate);
}

TEST_F(FootSwitchTest, APressSoundsByLevelAndThrowsDebris)
{
    using Effect = Fixtures::SoundCalls::Effect;
    // The first number of each effect is its sound entry, as the definitions checked below
    // confirm. The order matters too: 80 is played before 76.
    const std::vector<Effect> wooden = {{80, 30, 400, 0x10000}, {76, 60, 800, 0x10000}};
    for (s16 level = 0; level <= 14; ++level)
    {
        SCOPED_TRACE(level);
        const bool isWooden = level == 1 || level == 5 || level == 6 || level == 8 || level == 9;
        gMap_5C3030.currentLevel = level;
        for (const s16 scale : {0, 1})
        {
            SCOPED_TRACE(scale);
            FootSwitch* plate = Make(0, 1, scale);
            Frame(plate);
            // The walker's size follows the plate's, since someone on the other plane wouldn't
            // press it.
            LivingWorld::Living* walker =
                LivingWorldTest::Make(FP(kPlateX), FP(kY2), scale == 1 ? LivingWorld::Half() : FP(1));
            // Made after the first frame, so it records the press and nothing before it.
            Fixtures::SoundCalls sounds;
            Frame(plate);
            ASSERT_TRUE(Pressed(plate));
            if (isWooden)
            {
                // Whatever the plate's size.
                EXPECT_EQ(sounds.Effects(), wooden);
                ASSERT_EQ(sounds.Definitions().size(), 2u);
                EXPECT_EQ(sounds.Definitions()[0].def, &sSfxEntries_55C2A0[80]);
                EXPECT_EQ(sounds.Definitions()[1].def, &sSfxEntries_55C2A0[76]);
            }
            else
            {
                EXPECT_TRUE(sounds.Effects().empty());
                ASSERT_EQ(sounds.Definitions().size(), 1u);
                EXPECT_EQ(sounds.Definitions()[0].def, &sSfxEntries_55C2A0[55]);
                EXPECT_EQ(sounds.Definitions()[0].left, sSfxEntries_55C2A0[55].mDefaultVolume);
            }

            const std::vector<Burst> bursts = TakeBursts();
            ASSERT_EQ(bursts.size(), 1u);
            EXPECT_EQ(bursts[0].x, FP(kPlateX));
            // 10 below the plate at either size.
            EXPECT_EQ(bursts[0].y, FP(kY2 + 10));
            EXPECT_EQ(bursts[0].count, 3);
            EXPECT_EQ(bursts[0].scale, plate->mSpriteScale);
            EXPECT_EQ(bursts[0].type, BurstType::eOrangeSparks_3);
            EXPECT_EQ(bursts[0].speedShift, 9);
            // A press gives debris alone; the flash belongs to the idle plate.
            EXPECT_TRUE(TakeSparks().empty());
            Destroy(walker);
            Destroy(plate);
        }
    }
}

TEST_F(FootSwitchTest, AnIdlePlateSparksOncePerLoopOfItsAnimation)
{
    struct Case
    {
        s16 scale;
        FixedPoint spriteScale;
        s32 sparkDrop;
        s32 debrisDrop;
    };
    // Idle effects drop by the plate's scale: 6 and 10 at full size become 3 and 5 at half. A
    // press's debris stays 10 below at both sizes.
    const Case cases[] = {{0, FP(1), 6, 10}, {1, LivingWorld::Half(), 3, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        FootSwitch* plate = Make(0, 1, c.scale);
        std::vector<s32> sparkedOnFrames;
        for (s32 frame = 0; frame < 3 * Fixtures::kFootSwitchIdleFrames; ++frame)
        {
            // Read before the frame runs, because this is the animation frame the plate's update
            // sees; afterwards the animation may have moved on.
            const s16 shown = plate->mAnimation.mCurrentFrame;
            Frame(plate);
            const std::vector<Sparks> sparks = TakeSparks();
            const std::vector<Burst> bursts = TakeBursts();
            // A flash and its debris come together or not at all. The checks below look only at
            // whether sparks is empty before they read bursts[0], so unequal sizes must stop the
            // test here.
            ASSERT_EQ(sparks.size(), bursts.size());
            if (shown == 0)
            {
                EXPECT_EQ(plate->mCreateSparks, 1) << "armed on the idle animation's first frame";
            }
            if (sparks.empty())
            {
                continue;
            }
            sparkedOnFrames.push_back(shown);
            EXPECT_EQ(plate->mCreateSparks, 0);
            EXPECT_EQ(sparks[0].x, FP(kPlateX));
            EXPECT_EQ(sparks[0].y, FP(kY2 + c.sparkDrop));
            EXPECT_EQ(sparks[0].scale, c.spriteScale);
            EXPECT_EQ(sparks[0].count, 10);
            EXPECT_EQ(sparks[0].minAngle, 100);
            EXPECT_EQ(sparks[0].maxAngle, 255);
            EXPECT_EQ(sparks[0].type, SparkType::eFlash_0);
            EXPECT_EQ(bursts[0].x, FP(kPlateX));
            EXPECT_EQ(bursts[0].y, FP(kY2 + c.debrisDrop));
            EXPECT_EQ(bursts[0].count, 1);
            EXPECT_EQ(bursts[0].scale, c.spriteScale);
            EXPECT_EQ(bursts[0].type, BurstType::eOrangeSparks_3);
            EXPECT_EQ(bursts[0].speedShift, 9);
        }
        // The first update sees frame 0 and arms; the one after each loop's first frame sparks.
        EXPECT_EQ(sparkedOnFrames, std::vector<s32>(3, 1));

        // Pressed, it gives off none.
        LivingWorld::Living* walker = LivingWorldTest::Make(FP(kPlateX), FP(kY2), c.spriteScale);
        // Two whole idle loops, long enough that a plate still sparking would have done so.
        for (s32 frame = 0; frame < 2 * Fixtures::kFootSwitchIdleFrames; ++frame)
        {
            Frame(plate);
        }
        EXPECT_TRUE(Pressed(plate));
        EXPECT_TRUE(TakeSparks().empty());
        TakeBursts();
        Destroy(walker);
        Destroy(plate);
    }
}

TEST_F(FootSwitchTest, EveryCameraChangeEndsItAndItsRecordIsBuiltAgain)
{
    struct Case
    {
        s16 nextLevel;
        s16 nextPath;
    };
    // The first row keeps the same level and path, the second changes the path and the third the
    // level; the plate dies in all three.
    const Case cases[] = {{0, 1}, {0, 2}, {3, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nextLevel << " " << c.nextPath);
        FootSwitch* plate = Make(2, 1);
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        plate->vScreenChanged();
        EXPECT_TRUE(plate->mFlags.Get(BaseGameObject::kDead));

        // Both bits are set by hand after the screen change, so finding them clear later shows
        // that destroying the plate cleared them.
        Record()->mFlags |= 0x3;
        // The destination goes back to the world's own level and path before the plate is
        // destroyed, so the record is reset under the same conditions in all three cases.
        gMap_5C3030.nextLevel = 0;
        gMap_5C3030.nextPath = 1;
        // A plate stores nothing in its record's state byte, so the value must come through the
        // destruction unchanged.
        const u8 state = Record()->mTlvState;
        Destroy(plate);
        EXPECT_EQ(Record()->mFlags & 0x3, 0);
        EXPECT_EQ(Record()->mTlvState, state);
    }
}

} // namespace

} // namespace FootSwitchTests
