// The first game's hero running and sneaking: the run loop's footfalls, the slide stop, the run
// turn, the changes between walking, sneaking and running, and the sneak loop.
#include "Core/HeskGrid.hpp"
#include "Mechanisms/HeskDoor.hpp"
#include "TessaroLibHesk/Hero/HeskJexMotionWorld.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace HeskJexRunAndSneakTests {

namespace {

using namespace HeskJexMotionTestSupport;
using Hesk::EnvironmentSfx;
using Hesk::Jex;

constexpr FixedPoint kSlideSlowDown = FP_FromRaw(0x6000); // 0.375
constexpr u16 kRunRight = Keys::kRun | Keys::kRight;

// A door whose answer the test chooses, over a fixed rectangle.
class TestDoor : public Hesk::Door
{
public:
    s16 VIsOpen() override { return mOpen; }
    PSX_RECT* VGetBoundingRect(PSX_RECT* out, s32 /*pointIndex*/) override
    {
        *out = mRect;
        return out;
    }
    s16 mOpen = 1;
    PSX_RECT mRect = {};
};

class HeskJexRunAndSneakTest : public HeskJexMotionTest
{
protected:
    void TearDown() override
    {
        ClearDoors();
        HeskJexMotionTest::TearDown();
    }

    void ClearDoors()
    {
        for (Hesk::BaseGameObject* door : mDoors)
        {
            Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(door);
            door->Vdtor(1);
        }
        mDoors.clear();
    }

    void SetUp() override
    {
        HeskJexMotionTest::SetUp();
        LoadPath(Floors(), {});
    }

    static FixedPoint Grid(FixedPoint scale) { return Hesk::ScaleToGridSize(scale); }

    // The floor of each plane at the same height (slots 0 and 1), and the lines given after them.
    static std::vector<Fixtures::HeskPathLine> Floors(std::vector<Fixtures::HeskPathLine> more = {},
                                                      s16 right = 900)
    {
        std::vector<Fixtures::HeskPathLine> lines = {Floor(100, right, 0), Floor(100, right, 4)};
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    }

    // The hero in the motion at the frame, moving the way he faces at the grid over divisor.
    Jex* InMotion(s16 motion, s16 frame, u16 held, s16 divisor, FixedPoint scale = kFullScale, bool left = false,
                  s32 x = kHeroX)
    {
        Jex* hero = Hero(scale, x);
        hero->mCurrentLine = Line(scale == kFullScale ? 0 : 1);
        Face(hero, left);
        hero->mCurrentMotion = motion;
        const FixedPoint speed = Grid(scale) / FP(divisor);
        hero->mSpeedX = left ? -speed : speed;
        AtFrame(hero, frame);
        Hold(held);
        return hero;
    }

    TestDoor* DoorObject(s16 open, PSX_RECT rect)
    {
        auto* door = Hesk::hesk_new<TestDoor>();
        door->ctor_417C10();
        door->mTypeId = Hesk::Types::eDoor_21;
        door->mOpen = open;
        door->mRect = rect;
        mDoors.push_back(door);
        return door;
    }

    // The body sounds, in turn, that the hero asks for from the present seed.
    static std::vector<PlayedDefinition> Heard(const std::vector<EnvironmentSfx>& ids, Jex* hero)
    {
        const auto before = HeskSoundTestSupport::sHeskPlayedDefinitions;
        const u8 seed = sRandomSeed_5D1E10;
        HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
        for (const EnvironmentSfx id : ids)
        {
            Hesk::Environment_SFX_42A220(id, 0, 0x7FFF, hero);
        }
        const std::vector<PlayedDefinition> played = HeskSoundTestSupport::sHeskPlayedDefinitions;
        HeskSoundTestSupport::sHeskPlayedDefinitions = before;
        sRandomSeed_5D1E10 = seed;
        return played;
    }

    static void ForgetEvents()
    {
        Hesk::Events_Reset_Active_417320();
        Hesk::Events_Reset_Active_417320();
    }
    // Whether the handler run since ForgetEvents broadcast the noise of moving.
    static bool NoiseMade()
    {
        Hesk::Events_Reset_Active_417320();
        return Hesk::Event_Get_417250(Hesk::kEventNoise) != nullptr &&
               Hesk::Event_Get_417250(Hesk::kEventSuspiciousNoise) != nullptr;
    }

    static bool OnGrid(const Jex* hero)
    {
        const s32 x = FP_GetExponent(hero->mPosX);
        return hero->mPosX == FP(x) && Hesk::SnapToXGrid_41FAA0(hero->mSpriteScale, x) == x;
    }

    std::vector<Hesk::BaseGameObject*> mDoors;
};

// ---- The run loop ----

// The run decides only on its footfalls: at 4 and 12 by the pad and what the step gathered, at 0
// and 8 only on a hop; every step is snapped once.
TEST_F(HeskJexRunAndSneakTest, TheRunLoopDecidesOnItsFootfalls)
{
    const struct Case
    {
        const char* what;
        s16 frame;
        u16 held;
        u16 gathered;
        s16 motion;
        std::vector<EnvironmentSfx> sounds;
        bool bufferCleared;
    } cases[] = {
        {"running on at 4", 4, kRunRight, 0, 35, {EnvironmentSfx::eRunningFootstep_2}, true},
        {"running on at 12", 12, kRunRight, 0, 35, {EnvironmentSfx::eRunningFootstep_2}, true},
        {"letting go at 4 slides", 4, 0, 0, 27, {EnvironmentSfx::eRunningFootstep_2, EnvironmentSfx::eRunSlide_4}, true},
        {"letting go at 12 slides", 12, Keys::kRun, 0, 27,
         {EnvironmentSfx::eRunningFootstep_2, EnvironmentSfx::eRunSlide_4}, true},
        {"reversing turns", 4, Keys::kRun | Keys::kLeft, 0, 28,
         {EnvironmentSfx::eRunningFootstep_2, EnvironmentSfx::eRunSlide_4}, true},
        {"reversing beats a hop", 12, Keys::kLeft | Keys::kRight, Keys::kHop, 28,
         {EnvironmentSfx::eRunningFootstep_2, EnvironmentSfx::eRunSlide_4}, true},
        {"a hop gathered jumps", 4, kRunRight, Keys::kHop, 32, {EnvironmentSfx::eRunningFootstep_2}, true},
        {"a hop beats a roll", 12, kRunRight, Keys::kHop | Keys::kRoll, 32, {EnvironmentSfx::eRunningFootstep_2},
         true},
        {"a roll gathered at 4 rolls", 4, kRunRight, Keys::kRoll, 40, {EnvironmentSfx::eRunningFootstep_2}, true},
        {"a roll gathered at 12 rolls", 12, kRunRight, Keys::kRoll, 40, {EnvironmentSfx::eRunningFootstep_2}, true},
        {"run let go at 4 walks", 4, Keys::kRight, 0, 52, {EnvironmentSfx::eRunningFootstep_2}, true},
        {"run let go at 12 walks", 12, Keys::kRight, 0, 53, {EnvironmentSfx::eRunningFootstep_2}, true},
        {"a hop at 0 jumps", 0, kRunRight, Keys::kHop, 32, {}, true},
        {"a hop at 8 jumps", 8, 0, Keys::kHop, 32, {}, true},
        {"nothing decides at 8", 8, 0, Keys::kRoll, 35, {}, false},
        {"nothing decides at 2", 2, 0, Keys::kHop, 35, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = InMotion(35, c.frame, c.held, 4, kFullScale, false, 503);
        hero->mInputBuffer = c.gathered;
        hero->mReleasedBuffer = 0x55;
        hero->mJexFlags1.SetTo(Jex::eStepSnapped, c.frame == 2);
        const std::vector<PlayedDefinition> expected = Heard(c.sounds, hero);
        ForgetAll();
        ForgetEvents();
        hero->Motion_35_RunLoop_425060();
        EXPECT_TRUE(NoiseMade());
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(Played(), expected);
        EXPECT_EQ(hero->mInputBuffer, c.bufferCleared ? 0 : (c.gathered | c.held));
        const bool footfall = c.frame % 4 == 0;
        EXPECT_EQ(hero->mJexFlags1.Get(Jex::eStepSnapped), footfall);
        EXPECT_EQ(OnGrid(hero), footfall);
        // A roll from the first footfall forgets the buttons let go of before it.
        EXPECT_EQ(hero->mReleasedBuffer, c.motion == 40 && c.frame == 4 ? 0 : 0x55);
    }
}

// A hop pressed in the middle of a step is kept until the step's next footfall.
TEST_F(HeskJexRunAndSneakTest, AHopDuringAStepRunJumpsAtTheNextFootfall)
{
    Jex* hero = InMotion(35, 1, kRunRight | Keys::kHop, 4);
    hero->Motion_35_RunLoop_425060();
    for (const s16 frame : {2, 3})
    {
        AtFrame(hero, frame);
        Hold(kRunRight);
        hero->Motion_35_RunLoop_425060();
        ASSERT_EQ(hero->mCurrentMotion, 35) << frame;
    }
    AtFrame(hero, 4);
    hero->Motion_35_RunLoop_425060();
    EXPECT_EQ(hero->mCurrentMotion, 32);
    EXPECT_EQ(hero->mInputBuffer, 0);
}

// Letting go of run at a footfall walks on only when no wall lies a grid ahead of the snapped
// footfall.
TEST_F(HeskJexRunAndSneakTest, LettingGoOfRunBeforeAWallIsAKnockbackNotAWalk)
{
    const struct Case
    {
        bool left;
        s32 wallX;
        s16 motion;
    } cases[] = {
        {false, kHeroX + 20, 35}, {false, kHeroX + 50, 52}, {true, kHeroX - 20, 35}, {true, kHeroX - 50, 52},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.left ? "left" : "right") << ", wall at " << c.wallX);
        LoadPath(Floors({Wall(static_cast<s16>(c.wallX), kFloorY - 100, kFloorY)}), {});
        Jex* hero = InMotion(35, 4, c.left ? Keys::kLeft : Keys::kRight, 4, kFullScale, c.left);
        hero->Motion_35_RunLoop_425060();
        // The knockback is not built yet: the hero is left in the run, not walking.
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mInputBuffer, 0);
    }
}

// Every running motion stops at a wall in this frame's step: a knockback where he runs on his own
// speed, idle (snapped to the grid where the change lands a step) where the speed is set.
TEST_F(HeskJexRunAndSneakTest, AWallInTheStepStopsEveryMotion)
{
    const struct Case
    {
        s16 motion;
        bool idles;
        bool snaps;
    } cases[] = {
        {35, false, false}, {27, false, false}, {28, false, false}, {63, false, false}, {41, true, false},
        {43, true, true},   {44, true, true},   {45, true, true},   {46, true, true},   {47, true, true},
        {50, true, true},   {51, true, true},   {52, true, false},  {53, true, false},  {54, true, false},
        {55, true, false},  {42, true, true},
    };
    const s32 x = 512;
    LoadPath(Floors({Wall(x + 2, kFloorY - 100, kFloorY)}), {});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "motion " << c.motion);
        Jex* hero = InMotion(c.motion, 1, kRunRight, 4, kFullScale, false, x);
        ASSERT_FALSE(OnGrid(hero));
        (hero->*Hesk::sJex_motion_table[static_cast<std::size_t>(c.motion)])();
        EXPECT_EQ(hero->mCurrentMotion, c.idles ? 0 : c.motion);
        EXPECT_EQ(hero->mSpeedX, c.idles ? FixedPoint{} : FP(25) / FP(4));
        EXPECT_EQ(OnGrid(hero), c.snaps);
        if (!c.snaps)
        {
            EXPECT_EQ(hero->mPosX, FP(x)) << "no step was taken";
        }
    }
}

// ---- The slide stop and the run turn ----

// Both slides lose 0.375 a frame at full size, half of it at half size, and move on what is left.
TEST_F(HeskJexRunAndSneakTest, TheSlidesSlowDownBy0375AFrameAtTheirScale)
{
    for (const s16 motion : {27, 28})
    {
        for (const FixedPoint scale : {kFullScale, kHalfScale})
        {
            for (const bool left : {false, true})
            {
                SCOPED_TRACE(testing::Message() << "motion " << motion << " scale " << FP_GetDouble(scale)
                                                << (left ? " left" : " right"));
                Jex* hero = InMotion(motion, 1, 0, 4, scale, left);
                const FixedPoint sign = left ? FP(-1) : FP(1);
                const FixedPoint slowed = sign * (Grid(scale) / FP(4) - FP_Multiply(kSlideSlowDown, scale));
                (hero->*Hesk::sJex_motion_table[static_cast<std::size_t>(motion)])();
                EXPECT_EQ(hero->mSpeedX, slowed);
                EXPECT_EQ(hero->mPosX, FP(kHeroX) + slowed);
            }
        }
    }
}

// Holding back during the slide's first nine frames turns it into a run turn at the same frame.
TEST_F(HeskJexRunAndSneakTest, TheSlideTurnsBackOnlyBeforeFrame9)
{
    for (const bool left : {false, true})
    {
        for (s16 frame = 0; frame <= 14; ++frame)
        {
            for (const bool back : {false, true})
            {
                SCOPED_TRACE(testing::Message() << (left ? "facing left" : "facing right") << " frame " << frame
                                                << (back ? " holding back" : " holding on"));
                const u16 held = (left != back) ? Keys::kLeft : Keys::kRight;
                Jex* hero = InMotion(27, frame, held, 4, kFullScale, left);
                hero->mQueuedMotion = 0;
                hero->Motion_27_RunSlideStop_425B60();
                const bool resumes = back && frame < 9;
                EXPECT_EQ(hero->mJexFlags1.Get(Jex::eResumePreviousMotion), resumes);
                EXPECT_EQ(hero->mCurrentMotion, 27);
                if (resumes)
                {
                    EXPECT_EQ(hero->mQueuedMotion, 28);
                    EXPECT_EQ(hero->mQueuedMotionFrame, frame);
                }
            }
        }
    }
}

// At frame 15 the slide has stopped: its sound, a snap, then a new movement or standing.
TEST_F(HeskJexRunAndSneakTest, TheSlideEndsAtFrame15InANewMovementOrIdle)
{
    const struct Case
    {
        u16 held;
        s16 motion;
    } cases[] = {{0, 0}, {Keys::kRight, 6}, {kRunRight, 41}, {Keys::kLeft, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "held " << c.held);
        Jex* hero = InMotion(27, 15, c.held, 4, kFullScale, false, 503);
        hero->mSpeedX = FP_FromRaw(0x4000);
        const std::vector<PlayedDefinition> expected = Heard({EnvironmentSfx::eSlideStop_0}, hero);
        ForgetAll();
        hero->Motion_27_RunSlideStop_425B60();
        EXPECT_EQ(Played(), expected);
        EXPECT_TRUE(OnGrid(hero));
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
    }
}

// Up held during a slide or turn takes the hero into a door or a well under him once the slide has
// begun, instead of finishing it.
TEST_F(HeskJexRunAndSneakTest, ASlideOrTurnEntersADoorOrAWell)
{
    const struct Case
    {
        const char* what;
        std::vector<Fixtures::HeskPathRecord> records;
        std::optional<s16> doorObject;
        s16 frame;
        u16 held;
        u16 livingFlags;
        FixedPoint scale;
        s16 motion;
    } cases[] = {
        {"a door without its object", {{6, 0, 480, 240, 530, 310, 0, {}, {}}}, {}, 4, Keys::kUp, 0, kFullScale,
         156},
        {"an open door", {{6, 0, 480, 240, 530, 310, 0, {}, {}}}, s16{1}, 4, Keys::kUp, 0, kFullScale, 156},
        {"a closed door", {{6, 0, 480, 240, 530, 310, 0, {}, {}}}, s16{0}, 4, Keys::kUp, 0, kFullScale, -1},
        {"a door too early", {{6, 0, 480, 240, 530, 310, 0, {}, {}}}, {}, 3, Keys::kUp, 0, kFullScale, -1},
        {"a door without up", {{6, 0, 480, 240, 530, 310, 0, {}, {}}}, {}, 4, Keys::kRight, 0, kFullScale, -1},
        {"a door while electrocuted", {{6, 0, 480, 240, 530, 310, 0, {}, {}}}, {}, 4, Keys::kUp, 0x10, kFullScale,
         -1},
        {"a local well", {{11, 0, 480, 240, 530, 310, 0, {0, 0}, {}}}, {}, 4, Keys::kUp, 0, kFullScale, 77},
        {"a local well while electrocuted", {{11, 0, 480, 240, 530, 310, 0, {0, 0}, {}}}, {}, 4, Keys::kUp, 0x10,
         kFullScale, 77},
        {"a local well of the other size", {{11, 0, 480, 240, 530, 310, 0, {1, 0}, {}}}, {}, 4, Keys::kUp, 0,
         kFullScale, -1},
        {"an express well at half size", {{45, 0, 480, 240, 530, 310, 0, {1, 0}, {}}}, {}, 4, Keys::kUp, 0,
         kHalfScale, 80},
        {"a local well of the other size over an express one",
         {{11, 0, 480, 240, 530, 310, 0, {1, 0}, {}}, {45, 0, 480, 240, 530, 310, 0, {0, 0}, {}}},
         {},
         4,
         Keys::kUp,
         0,
         kFullScale,
         80},
    };
    for (const s16 motion : {27, 28})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << " in motion " << motion);
            LoadPath(Floors(), c.records);
            if (c.doorObject)
            {
                DoorObject(*c.doorObject, {490, 250, 520, 300});
            }
            Jex* hero = InMotion(motion, c.frame, c.held, 4, c.scale);
            hero->mLivingFlags = c.livingFlags;
            hero->mSubState = 5;
            hero->mJexFlags1.Set(Jex::eInWell);
            (hero->*Hesk::sJex_motion_table[static_cast<std::size_t>(motion)])();
            const s16 expected = c.motion < 0 ? motion : c.motion;
            EXPECT_EQ(hero->mCurrentMotion, expected);
            const bool entered = c.motion >= 0;
            EXPECT_EQ(hero->mCurrentTlv != nullptr && hero->mCurrentTlv->mTlvType == c.records.back().type, entered);
            if (c.motion == 156)
            {
                EXPECT_EQ(hero->mPosX, FP(Hesk::SnapToXGrid_41FAA0(kFullScale, 505))) << "the door's middle, snapped";
                EXPECT_EQ(hero->mSubState, 0);
            }
            if (c.motion == 77 || c.motion == 80)
            {
                EXPECT_FALSE(hero->mJexFlags1.Get(Jex::eInWell));
            }
            if (!entered)
            {
                EXPECT_FALSE(hero->mJexFlags1.Get(Jex::eResumePreviousMotion));
            }
            ClearDoors();
        }
    }
}

// The run turn ends going the other way: at the run's speed with run held, else the walk's.
TEST_F(HeskJexRunAndSneakTest, TheRunTurnEndsIntoARunOrAWalkTheOtherWay)
{
    for (const FixedPoint scale : {kFullScale, kHalfScale})
    {
        for (const bool left : {false, true})
        {
            for (const bool run : {false, true})
            {
                SCOPED_TRACE(testing::Message() << "scale " << FP_GetDouble(scale) << (left ? " left" : " right")
                                                << (run ? " run held" : ""));
                Jex* hero = InMotion(28, 7, run ? Keys::kRun : 0, 4, scale, left, 503);
                hero->Motion_28_RunTurn_425CE0();
                EXPECT_EQ(hero->mCurrentMotion, 28);
                AtFrame(hero, 8, true);
                hero->Motion_28_RunTurn_425CE0();
                EXPECT_TRUE(OnGrid(hero));
                const FixedPoint speed = Grid(scale) / FP(run ? 4 : 9);
                EXPECT_EQ(hero->mSpeedX, left ? speed : -speed);
                EXPECT_EQ(hero->mCurrentMotion, run ? 54 : 55);
                EXPECT_EQ(FacingLeft(hero), left) << "the turn's end flips him";

                AtFrame(hero, 2);
                const FixedPoint x = hero->mPosX;
                ForgetEvents();
                (hero->*Hesk::sJex_motion_table[static_cast<std::size_t>(hero->mCurrentMotion)])();
                EXPECT_TRUE(NoiseMade());
                EXPECT_EQ(hero->mPosX, x + hero->mSpeedX);
                EXPECT_EQ(FacingLeft(hero), left);
                AtFrame(hero, 3, true);
                (hero->*Hesk::sJex_motion_table[static_cast<std::size_t>(hero->mCurrentMotion)])();
                EXPECT_EQ(FacingLeft(hero), !left);
                EXPECT_EQ(hero->mCurrentMotion, run ? 35 : 1);
            }
        }
    }
}

// The standing turn's run start runs on, and into the run loop at its end.
TEST_F(HeskJexRunAndSneakTest, TheTurnToRunRunsIntoTheRunLoop)
{
    Jex* hero = InMotion(63, 2, kRunRight, 4);
    ForgetEvents();
    hero->Motion_63_TurnToRun_42A0A0();
    EXPECT_TRUE(NoiseMade());
    EXPECT_EQ(hero->mCurrentMotion, 63);
    EXPECT_EQ(hero->mPosX, FP(kHeroX) + FP(25) / FP(4));
    AtFrame(hero, 5, true);
    hero->Motion_63_TurnToRun_42A0A0();
    EXPECT_EQ(hero->mCurrentMotion, 35);

    LoadPath(Floors({}, kHeroX + 2), {});
    hero = InMotion(63, 5, kRunRight, 4);
    AtFrame(hero, 5, true);
    hero->Motion_63_TurnToRun_42A0A0();
    EXPECT_NE(hero->mCurrentMotion, 35) << "off the floor's end he falls";
    EXPECT_EQ(hero->mCurrentLine, nullptr);
}

// ---- The changes between walking, sneaking and running ----

// Each change sets its speed every frame (or keeps the start's), makes the noise of moving or not,
// and at its end goes into its loop, at the loop's frame where the step goes on.
TEST_F(HeskJexRunAndSneakTest, EachChangeHasItsSpeedNoiseAndLoop)
{
    const struct Case
    {
        s16 motion;
        s16 divisor; // 0: kept
        bool noise;
        s16 target;
        s16 resumeFrame; // -1: from its start
        bool clearsBuffer;
    } cases[] = {
        {41, 0, true, 35, -1, false},  {43, 10, false, 42, -1, false}, {44, 9, false, 1, -1, false},
        {45, 10, false, 42, 10, false}, {46, 9, false, 1, 9, false},   {47, 0, false, 42, -1, false},
        {50, 4, true, 35, -1, true},    {51, 4, true, 35, 8, false},   {52, 9, true, 1, -1, false},
        {53, 9, true, 1, 9, false},
    };
    const FixedPoint kept = FP(3);
    for (const Case& c : cases)
    {
        for (const FixedPoint scale : {kFullScale, kHalfScale})
        {
            for (const bool left : {false, true})
            {
                SCOPED_TRACE(testing::Message() << "motion " << c.motion << " scale " << FP_GetDouble(scale)
                                                << (left ? " left" : " right"));
                const FixedPoint sign = left ? FP(-1) : FP(1);
                const FixedPoint speed = c.divisor ? sign * (Grid(scale) / FP(c.divisor)) : sign * kept;
                const auto handler = Hesk::sJex_motion_table[static_cast<std::size_t>(c.motion)];

                Jex* hero = InMotion(c.motion, 1, Keys::kSneak, 1, scale, left);
                hero->mSpeedX = sign * kept;
                hero->mInputBuffer = Keys::kHop;
                ForgetEvents();
                (hero->*handler)();
                EXPECT_EQ(NoiseMade(), c.noise);
                EXPECT_EQ(hero->mSpeedX, speed);
                EXPECT_EQ(hero->mPosX, FP(kHeroX) + speed);
                EXPECT_EQ(hero->mCurrentMotion, c.motion);
                EXPECT_EQ(hero->mInputBuffer, Keys::kHop | Keys::kSneak);

                AtFrame(hero, 2, true);
                (hero->*handler)();
                EXPECT_EQ(hero->mJexFlags1.Get(Jex::eResumePreviousMotion), c.resumeFrame >= 0);
                if (c.resumeFrame >= 0)
                {
                    EXPECT_EQ(hero->mCurrentMotion, c.motion);
                    EXPECT_EQ(hero->mQueuedMotion, c.target);
                    EXPECT_EQ(hero->mQueuedMotionFrame, c.resumeFrame);
                }
                else
                {
                    EXPECT_EQ(hero->mCurrentMotion, c.target);
                }
                EXPECT_EQ(hero->mInputBuffer, c.clearsBuffer ? 0 : Keys::kHop | Keys::kSneak);
            }
        }
    }
}

// ---- The sneak loop ----

// At frames 3 and 13 the sneak goes on only with the way held, no reversal and no wall a grid
// ahead; at 6 and 16 it steps, snaps, and changes to walking when sneak is let go. It is silent.
TEST_F(HeskJexRunAndSneakTest, TheSneakLoopDecidesOnItsSteps)
{
    const struct Case
    {
        const char* what;
        s16 frame;
        u16 held;
        std::optional<s32> wallX;
        s16 motion;
        bool steps;
    } cases[] = {
        {"sneaking on at 3", 3, Keys::kRight, {}, 42, false},
        {"nothing held at 3", 3, 0, {}, 48, false},
        {"nothing held at 13", 13, Keys::kSneak, {}, 49, false},
        {"reversing at 3", 3, Keys::kLeft, {}, 48, false},
        {"both ways at 13", 13, Keys::kLeft | Keys::kRight, {}, 49, false},
        {"a wall a grid ahead at 3", 3, Keys::kRight, kHeroX + 24, 48, false},
        {"a wall beyond a grid at 13", 13, Keys::kRight, kHeroX + 40, 42, false},
        {"a step at 6", 6, Keys::kRight | Keys::kSneak, {}, 42, true},
        {"sneak let go at 6", 6, Keys::kRight, {}, 44, true},
        {"sneak let go at 16", 16, Keys::kLeft, {}, 46, true},
        {"sneak let go, nothing held at 16", 16, 0, {}, 42, true},
        {"nothing decides at 5", 5, 0, {}, 42, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LoadPath(Floors(c.wallX ? std::vector{Wall(static_cast<s16>(*c.wallX), kFloorY - 100, kFloorY)}
                                : std::vector<Fixtures::HeskPathLine>{}),
                 {});
        Jex* hero = InMotion(42, c.frame, c.held, 10, kFullScale, false, 503);
        hero->mInputBuffer = Keys::kRoll;
        const std::vector<PlayedDefinition> expected =
            c.steps ? Heard({EnvironmentSfx::eSneakFootstep_3}, hero) : std::vector<PlayedDefinition>{};
        ForgetAll();
        ForgetEvents();
        hero->Motion_42_SneakLoop_424BB0();
        Hesk::Events_Reset_Active_417320();
        EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventNoise), nullptr);
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(Played(), expected);
        EXPECT_EQ(OnGrid(hero), c.steps);
        EXPECT_EQ(hero->mInputBuffer, c.steps ? 0 : Keys::kRoll);
    }
}

// The two sneak stops step at their start, and stand snapped at their end; sneaking off the
// floor's end on the way falls.
TEST_F(HeskJexRunAndSneakTest, TheSneakStopsEndSnappedInIdle)
{
    for (const s16 motion : {48, 49})
    {
        SCOPED_TRACE(testing::Message() << "motion " << motion);
        const auto handler = Hesk::sJex_motion_table[static_cast<std::size_t>(motion)];
        Jex* hero = InMotion(motion, 0, 0, 10, kFullScale, false, 503);
        const std::vector<PlayedDefinition> expected = Heard({EnvironmentSfx::eSneakFootstep_3}, hero);
        ForgetAll();
        (hero->*handler)();
        EXPECT_EQ(Played(), expected);
        EXPECT_EQ(hero->mPosX, FP(503) + FP(25) / FP(10));
        ForgetAll();
        AtFrame(hero, 1);
        (hero->*handler)();
        EXPECT_TRUE(Played().empty());
        AtFrame(hero, 4, true);
        (hero->*handler)();
        EXPECT_EQ(hero->mCurrentMotion, 0);
        EXPECT_TRUE(OnGrid(hero));

        LoadPath(Floors({}, kHeroX + 1), {});
        hero = InMotion(motion, 4, 0, 10);
        AtFrame(hero, 4, true);
        (hero->*handler)();
        EXPECT_EQ(hero->mCurrentMotion, 95);
        EXPECT_EQ(hero->mCurrentLine, nullptr);
        LoadPath(Floors(), {});
    }
}

} // namespace

} // namespace HeskJexRunAndSneakTests
