// The first game's hero standing, walking, turning, shrugging, pushing and fidgeting: the motions
// chosen, the sounds heard and the state left behind.
#include "Creatures/HeskYarb.hpp"
#include "Hazards/HeskBeeSwarm.hpp"
#include "Hazards/HeskThrowableTotalIndicator.hpp"
#include "Hero/HeskBirdPortal.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "TessaroLibHesk/Hero/HeskJexMotionWorld.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace HeskJexStandingTests {

namespace {

using namespace HeskJexMotionTestSupport;
using Hesk::Jex;

// The turn's and the push's start: the general sound effect 37 at 35, over its own pitch range.
const PlayedDefinition kTurnOrPushStart = {0, 11, 60, 60, -1, 1, 35, 35, -1, 1};
// The shrug's voice: record 45 of the living objects' table, at its own volume and pitch 0.
constexpr s32 kShrugRecord = 45;

// The observer set in SetUp captures nothing, so what it hears has to go into storage at namespace
// scope. The list therefore outlives each test and is emptied in SetUp, and again wherever one
// test runs several cases.
std::vector<IndicatorCall> sIndicators;

// These tests call one motion function at a time on a hero put into a chosen state and animation
// frame, then read back the motion he chose and the sounds played. Much of the input to those
// functions is global (bees, grenades, mount, indicator flag), so what a test sets there must be
// put back before the next one runs.
class HeskJexStandingTest : public HeskJexMotionTest
{
protected:
    void SetUp() override
    {
        // The base fixture sets up first. The observer goes in after it, and TearDown runs the
        // other way round, with the base last.
        HeskJexMotionTest::SetUp();
        sIndicators.clear();
        Hesk::gThrowableTotalIndicatorObserverForTests = [](FixedPoint x, FixedPoint y, s16 layer, FixedPoint scale,
                                                            s16 count, s16 fade) {
            sIndicators.push_back({x, y, layer, scale, count, fade});
        };
    }

    // This clears the globals the tests below write, even when a test has stopped early at a
    // failed ASSERT, since TearDown still runs then. A new test that sets another global needs its
    // reset added here.
    void TearDown() override
    {
        ::Input().mPads[0].mHeld = 0;
        Hesk::gThrowableTotalIndicatorObserverForTests = nullptr;
        Hesk::bThrowableIndicatorExists_504C70 = 0;
        Hesk::gInfiniteGrenades_5076EC = 0;
        Hesk::gBeeInstanceCount_5076B0 = 0;
        Hesk::gBeesNearJex_5076AC = 0;
        Hesk::gYarb_507680 = nullptr;
        HeskJexMotionTest::TearDown();
    }

    // Chanting is read from the global Input(), not from the pad words that Pad and Hold take, so
    // a case can combine it with any keys. Turning it off writes 0 over the whole held word of pad
    // 0, not just the chant bits.
    static void Chant(bool on) { ::Input().mPads[0].mHeld = on ? static_cast<u32>(::InputCommands::eChant) : 0u; }
};

// ---- Idle ----

// Each step of idle chooses before the ones after it: chant, speech, hop, moving, then the rest.
TEST_F(HeskJexStandingTest, IdleChoosesInItsStepOrder)
{
    const struct Case
    {
        const char* what;
        bool chant;
        u16 held;
        u16 pressed;
        s16 motion;
        // These two come last with defaults, so only the rows about them need to name them. With
        // control just returned the chant is ignored for that call and the hero stays in motion 0.
        bool controlJustReturned = false;
        bool vortaal = false;
    } cases[] = {
        {"nothing", false, 0, 0, 0},
        {"chanting", true, 0, 0, 150},
        {"chanting with the transformation power", true, 0, 0, 162, false, true},
        {"chanting just after control came back", true, 0, 0, 0, true},
        {"chanting beats speaking", true, Keys::kSpeakFirst, Keys::kHop, 150},
        {"speaking", false, Keys::kSpeakFirst, Keys::kAction, 58},
        {"speaking with the second bank", false, Keys::kSpeakSecond | Keys::kRight, Keys::kThrow, 58},
        {"speaking beats hopping", false, Keys::kSpeakFirst | Keys::kHop, Keys::kHop, 58},
        {"hopping", false, Keys::kHop, 0, 29},
        {"hopping beats walking", false, Keys::kHop | Keys::kRight, 0, 29},
        {"hop with a bank held ends the frame", false, Keys::kHop | Keys::kSpeakFirst | Keys::kRight, 0, 0},
        {"hop with up hoists and ends the frame", false, Keys::kHop | Keys::kUp | Keys::kRight, 0, 16},
        {"walking", false, Keys::kRight, 0, 6},
        {"walking beats crouching", false, Keys::kRight | Keys::kDown, 0, 6},
        {"turning", false, Keys::kLeft, 0, 2},
        {"crouching", false, Keys::kDown, 0, 21},
        {"rolling crouches", false, Keys::kRoll, 0, 21},
        {"throwing with nothing shrugs", false, 0, Keys::kThrow, 36},
        {"throwing after a crouch is not a throw", false, Keys::kRoll, Keys::kThrow, 21},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = Hero();
        hero->mJexFlags1.SetTo(Jex::eControlJustReturned, c.controlJustReturned);
        // The ring timer and the power flag are set together, and with both the chant leads to 162
        // instead of 150. Rows without the power write 0 to both.
        hero->mPowerRingTimer = c.vortaal ? 5000 : 0;
        hero->mHasVortaalPower = c.vortaal ? 1 : 0;
        // A value other than 0, so that the check below can tell a sub-state reset by the chant
        // from one that was never touched.
        hero->mSubState = 7;
        Chant(c.chant);
        Pad(c.held, c.pressed);
        hero->Motion_0_Idle_423520();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        if (c.motion == 150 || c.motion == 162)
        {
            EXPECT_EQ(hero->mSubState, 0);
        }
        if (c.motion == 150)
        {
            // The chant at 150 leaves a deadline in the timer, 90 frames past the current count.
            // In idle the same field holds the frame the wait began, so its meaning depends on the
            // motion.
            EXPECT_EQ(hero->mStateTimer, Hesk::gnFrameCount_507670 + 90);
        }
        if (c.motion == 58)
        {
            // Speaking hands on the word of keys pressed this frame, not the held one. In the
            // second-bank row the buffer gets kThrow alone, although a bank key and right are
            // held.
            EXPECT_EQ(hero->mInputBuffer, c.pressed);
        }
    }
}

// The fidget limit is strict: a wait of exactly 150 frames keeps him idle and leaves the timer
// alone, while 151 starts a fidget and sets the timer to the current frame.
TEST_F(HeskJexStandingTest, IdleStrugglesAmongBeesAndFidgetsOnlyAfter150Frames)
{
    Jex* hero = Hero();
    Hesk::gBeeInstanceCount_5076B0 = 1;
    Hesk::gBeesNearJex_5076AC = 1;
    hero->Motion_0_Idle_423520();
    EXPECT_EQ(hero->mCurrentMotion, 140);

    // Only the near count goes back to 0; the instance count stays at 1. The rest of the test thus
    // also shows that a swarm which exists but is not near him does not make him struggle.
    Hesk::gBeesNearJex_5076AC = 0;
    // All three blocks are loaded because no seed is chosen in this test. Whichever fidget is
    // drawn can then start, which is why the check below asks only for a motion other than 0.
    LoadAnim(31);
    LoadAnim(32);
    LoadAnim(33);
    hero = Hero();
    const s32 stopped = hero->mStateTimer;
    Hesk::gnFrameCount_507670 = stopped + 150;
    hero->Motion_0_Idle_423520();
    EXPECT_EQ(hero->mCurrentMotion, 0);
    EXPECT_EQ(hero->mStateTimer, stopped);
    Hesk::gnFrameCount_507670 = stopped + 151;
    hero->Motion_0_Idle_423520();
    EXPECT_NE(hero->mCurrentMotion, 0);
    EXPECT_EQ(hero->mStateTimer, stopped + 151);
}

// The draw picks a fidget; only one whose animation block the level has loaded is taken, and the
// wait starts again either way.
TEST_F(HeskJexStandingTest, TheFidgetIsTheDrawnOneWhenItsBlockIsLoaded)
{
    // Draw 0 stands for motion 161, 1 for 159 and 2 for 160. A missing block is not replaced by
    // another fidget: with 32 and 33 loaded, draw 0 leaves him in idle.
    const struct Case
    {
        std::vector<u32> loaded;
        s16 draw;
        s16 motion;
    } cases[] = {
        {{31, 32, 33}, 0, 161}, {{31, 32, 33}, 1, 159}, {{31, 32, 33}, 2, 160},
        {{32, 33}, 0, 0},       {{31}, 0, 161},         {{31}, 1, 0},
        {{33}, 2, 160},         {{}, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << " with " << c.loaded.size() << " loaded");
        // Each row needs to start without the blocks of the row before. The last row loads nothing
        // and draws 2 straight after a row with block 33, so a block left over would give 160
        // instead of 0.
        Hesk::ResourceManager::Init_454DA0();
        for (const u32 id : c.loaded)
        {
            LoadAnim(id);
        }
        Jex* hero = Hero();
        Hesk::gnFrameCount_507670 = hero->mStateTimer + 151;
        // The seed is set right before the call, after the hero is made and the blocks are loaded,
        // so that the draw in idle is the first to use it.
        sRandomSeed_5D1E10 = SeedDrawing(c.draw);
        hero->Motion_0_Idle_423520();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        // This holds for the rows that end in motion 0 too: a draw without its block costs him the
        // full wait again, rather than a new draw on the next frame.
        EXPECT_EQ(hero->mStateTimer, Hesk::gnFrameCount_507670);
    }
}

// The indicator gets the count from before the throw: with two carried it shows 2 while 1 is left.
// It appears 15 units behind him, so at kHeroX - 15 when he faces right and kHeroX + 15 when he
// faces left, and 50 above the floor.
TEST_F(HeskJexStandingTest, ThrowingTakesOneOfWhatIsCarriedAndShowsTheCount)
{
    const struct Case
    {
        const char* what;
        s8 carried;
        bool infinite;
        bool facingLeft;
        bool indicatorShown;
        s16 motion;
        s8 left;
        std::optional<IndicatorCall> indicator;
    } cases[] = {
        {"nothing carried", 0, false, false, false, 36, 0, std::nullopt},
        {"two carried, facing right", 2, false, false, false, 142, 1,
         IndicatorCall{FP(kHeroX - 15), FP(kFloorY - 50), 32, kFullScale, 2, 1}},
        {"one carried, facing left", 1, false, true, false, 142, 0,
         IndicatorCall{FP(kHeroX + 15), FP(kFloorY - 50), 32, kFullScale, 1, 1}},
        {"a count already shown", 3, false, false, true, 142, 2, std::nullopt},
        {"infinite with none carried", 0, true, false, false, 142, 0,
         IndicatorCall{FP(kHeroX - 15), FP(kFloorY - 50), 32, kFullScale, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sIndicators.clear();
        // With infinite grenades the count is neither needed nor lowered: 0 carried still gives
        // the throw, 142, and stays 0, and the indicator is given 0 as well.
        Hesk::gInfiniteGrenades_5076EC = c.infinite ? 1 : 0;
        // A count already on screen stops only a second indicator. The throw itself goes on and
        // takes one, from 3 to 2.
        Hesk::bThrowableIndicatorExists_504C70 = c.indicatorShown ? 1 : 0;
        Jex* hero = Hero();
        Face(hero, c.facingLeft);
        // The layer and the scale expected in the indicator are the ones of the hero's own
        // animation, so both are fixed here rather than left to what Hero() gives.
        hero->mAnimation.mRenderLayer = 32;
        hero->mAnimation.mSpriteScale = kFullScale;
        hero->mThrowableCount = c.carried;
        Pad(0, Keys::kThrow);
        hero->Motion_0_Idle_423520();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mThrowableCount, c.left);
        EXPECT_EQ(sIndicators.size(), c.indicator ? 1u : 0u);
        // The size check above does not stop the test when it fails, so the list is tested again
        // before its first entry is read.
        if (c.indicator && !sIndicators.empty())
        {
            EXPECT_TRUE(sIndicators[0] == *c.indicator);
        }
    }
}

// Down on a lift near its line's middle grabs it, turning first when facing left; up does the
// same, before the records at the hero are looked at.
TEST_F(HeskJexStandingTest, DownOrUpOnALiftNearItsMiddleGrabsIt)
{
    // The reach is 12 units around x 500, ends included: 512 and 488 grab the lift, while 513
    // falls through to the plain crouch, 21. Facing left, the hero gets the turn, 2, with the
    // grab, 133, stored as the next motion.
    const struct Case
    {
        u16 held;
        bool facingLeft;
        s32 x;
        s16 motion;
        s16 next;
    } cases[] = {
        {Keys::kDown, false, 500, 133, -1}, {Keys::kDown, true, 500, 2, 133}, {Keys::kUp, false, 512, 133, -1},
        {Keys::kDown, false, 513, 21, -1},  {Keys::kUp, false, 488, 133, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "held " << c.held << " at " << c.x);
        Hesk::PlatformBase* lift = Make<Hesk::PlatformBase>(0, 0);
        lift->mTypeId = Hesk::Types::eLiftPoint_51;
        Jex* hero = Hero(kFullScale, c.x);
        Face(hero, c.facingLeft);
        hero->mPlatform = lift;
        // Set to -1, which is not a motion number, so the rows expecting -1 prove that a direct
        // grab leaves the next motion alone. A 0 here could not be told from a reset.
        hero->mNextMotion = -1;
        Hold(c.held);
        hero->Motion_0_Idle_423520();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mNextMotion, c.next);
        // The hero lets go of this lift before the next row makes a new one, so no pointer to an
        // old lift is carried along.
        hero->mPlatform = nullptr;
    }
}

// A hoist record at the feet is a ledge to climb down when its width suits the hero's size.
TEST_F(HeskJexStandingTest, DownAtAHoistRecordDescendsOnlyWhenItsWidthSuitsTheScale)
{
    // The limit lies between 18 and 19 units: full size needs at least 19, half size takes 18 and
    // refuses 19. The grab field gives the side: 1 suits a hero facing right, 0 makes him turn
    // first with 65 stored as next, and 2 suits either way.
    const struct Case
    {
        const char* what;
        FixedPoint scale;
        s16 width;
        s16 grab;
        bool facingLeft;
        s16 motion;
        s16 next;
    } cases[] = {
        {"wide, full size, facing its side", kFullScale, 19, 1, false, 65, 0},
        {"wide, full size, facing away", kFullScale, 19, 0, false, 2, 65},
        {"either side", kFullScale, 40, 2, true, 65, 0},
        {"narrow at full size", kFullScale, 18, 1, false, 0, 0},
        {"narrow at half size", kHalfScale, 18, 1, false, 65, 0},
        {"wide at half size", kHalfScale, 19, 1, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The record starts 10 units below the floor line, under his feet, and spans his x from 5
        // units to the left. With width 19 its right edge is at kHeroX + 14.
        Fixtures::HeskPathRecord hoist{3, 0, kHeroX - 5, kFloorY + 10, static_cast<s16>(kHeroX - 5 + c.width),
                                       kFloorY + 30, 0, {0, 0, static_cast<u8>(c.grab), 0}, std::nullopt};
        LoadPath({Floor()}, {hoist});
        Jex* hero = Hero(c.scale);
        Face(hero, c.facingLeft);
        Hold(Keys::kDown);
        hero->Motion_0_Idle_423520();
        // A record of the wrong width does not fall through to the crouch: down is held, yet he
        // stays in motion 0, where down on bare floor gives 21.
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mNextMotion, c.next);
    }
}

// Up at a door goes in only when the door lets him; pressing up where he cannot shrugs. A well of
// his size takes him in.
TEST_F(HeskJexStandingTest, UpAtRecordsEntersWellsStonesAndDoors)
{
    // Up is held in every row, and pressed says whether it went down this frame. That matters at a
    // refused door: the press shrugs, 36, while merely holding the key does nothing. The grenade
    // machine record shrugs even without a press.
    const struct Case
    {
        const char* what;
        s16 type;
        // For the wells the first byte is the size: 0 takes the hero at full scale, 1 at half
        // scale. A well of the other size is passed over, and up then becomes the ordinary hoist,
        // 16.
        std::vector<u8> fields;
        FixedPoint scale;
        u16 livingFlags;
        u16 pressed;
        s16 motion;
        bool takesRecord;
    } cases[] = {
        {"a door", 6, {}, kFullScale, 0, 0, 156, true},
        {"a door while electrocuted, up pressed", 6, {}, kFullScale, 0x10, Keys::kUp, 36, false},
        {"a door while electrocuted, up held", 6, {}, kFullScale, 0x10, 0, 0, false},
        {"a local well of his size", 11, {0, 0}, kFullScale, 0, 0, 77, true},
        {"a local well of the other size hoists", 11, {1, 0}, kFullScale, 0, 0, 16, false},
        {"an express well at half size", 45, {1, 0}, kHalfScale, 0, 0, 80, true},
        {"a movie stone", 51, {}, kFullScale, 0, 0, 88, true},
        {"a hand stone", 100, {}, kFullScale, 0, 0, 88, true},
        {"a grenade machine record without its machine", 97, {}, kFullScale, 0, 0, 36, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::HeskPathRecord record{c.type, 0, kHeroX - 20, kFloorY - 60, kHeroX + 20, kFloorY + 5, 0, c.fields,
                                        std::nullopt};
        LoadPath({Floor()}, {record});
        Jex* hero = Hero(c.scale);
        hero->mLivingFlags = c.livingFlags;
        // The sub-state and the in-well flag start at values the motion has to change, so the
        // checks below show a real reset. Wells must clear the flag; doors and stones must set the
        // sub-state back to 0.
        hero->mSubState = 9;
        hero->mJexFlags1.Set(Jex::eInWell);
        Pad(Keys::kUp, c.pressed);
        hero->Motion_0_Idle_423520();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        // The record is kept in mCurrentTlv only when he goes in. After a refusal or a hoist the
        // field has to be null.
        EXPECT_EQ(hero->mCurrentTlv != nullptr, c.takesRecord);
        if (c.motion == 77 || c.motion == 80)
        {
            EXPECT_FALSE(hero->mJexFlags1.Get(Jex::eInWell));
        }
        if (c.motion == 156 || c.motion == 88)
        {
            EXPECT_EQ(hero->mSubState, 0);
        }
    }
}

// A hop from standing looks for a portal two grids ahead; only a travel portal takes the hero.
TEST_F(HeskJexStandingTest, AHopTakesATravelPortalAhead)
{
    const struct
    {
        s16 kind;
        bool taken;
    } cases[] = {{Hesk::BirdPortal::eTravel, true}, {Hesk::BirdPortal::eRescue, false},
                 {Hesk::BirdPortal::eRescueAndVortaal, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        auto* portal = Hesk::hesk_new<Hesk::BirdPortal>();
        portal->ctor_487E10(1);
        portal->mTypeId = Hesk::Types::eBirdPortal_65;
        // Two grids of 25 units ahead of a full-size hero facing right.
        portal->mXPos = FP(kHeroX + 50);
        portal->mYPos = FP(kFloorY);
        portal->mEnterSide = 1;
        portal->mState = Hesk::BirdPortal::kStateOpen;
        portal->mPortalType = c.kind;
        mObjects.push_back(portal);
        Jex* hero = Hero();
        // A marker value: only a portal that is taken sets it to 0. With the other kinds the hop,
        // 29, still starts, but the portal pointer stays null and the 4 remains.
        hero->mPortalSubState = 4;
        Hold(Keys::kHop);
        hero->Motion_0_Idle_423520();
        EXPECT_EQ(hero->mCurrentMotion, 29);
        EXPECT_EQ(hero->mBirdPortal, c.taken ? portal : nullptr);
        EXPECT_EQ(hero->mPortalSubState, c.taken ? 0 : 4);
        // The portal stays in mObjects after its row, so it is marked dead and loses its type
        // here. Otherwise the next row's search could meet two portals at the same spot.
        portal->SetDead();
        portal->mTypeId = Hesk::Types::eNone_0;
    }
}

// ---- Walking ----

// Footsteps fall on frames 5 and 14, each one of the walking footstep records, and snap him to
// the grid once a step.
TEST_F(HeskJexStandingTest, WalkFootfallsOnFrames5And14)
{
    Jex* hero = Hero();
    hero->mCurrentMotion = 1;
    // One grid of 25 units in 9 frames, which is also the distance between the two footfalls, 5
    // and 14. Each step therefore covers one grid.
    hero->mSpeedX = FP(25) / FP(9);
    Hold(Keys::kRight);
    const std::vector<PlayedDefinition> footsteps = {Record(10, 0, 0, 0), Record(11, 0, 0, 0), Record(12, 0, 0, 0)};
    for (s16 frame = 0; frame < 18; ++frame)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ForgetAll();
        AtFrame(hero, frame);
        hero->Motion_1_WalkLoop_423F90();
        // The walk also makes its stop decision in this loop, at frames 2 and 11, and goes on
        // because right is held. If it ever left motion 1, the frames after it would mean nothing,
        // so the test ends there.
        ASSERT_EQ(hero->mCurrentMotion, 1);
        const bool footfall = frame == 5 || frame == 14;
        ASSERT_EQ(Played().size(), footfall ? 1u : 0u);
        // The flag is checked on every frame, so it must be down again at frame 6 after the
        // footfall at 5.
        EXPECT_EQ(hero->mJexFlags1.Get(Jex::eStepSnapped), footfall);
        if (footfall)
        {
            const PlayedDefinition& heard = Played()[0];
            // Only program and note are compared. A footstep draws both its record and its default
            // volume at random, so neither the exact record nor the volume is known here.
            const bool isFootstep = std::any_of(footsteps.begin(), footsteps.end(), [&](const PlayedDefinition& f) {
                return f.program == heard.program && f.note == heard.note;
            });
            EXPECT_TRUE(isFootstep);
        }
    }
}

TEST_F(HeskJexStandingTest, TheWalkShiftsIntoRunningOrSneakingOnAFootfall)
{
    // Which foot lands decides the motion: run gives 51 at frame 5 and 50 at 14, sneak gives 43
    // and 45. Run wins when both are held, and one frame after the footfall the keys change
    // nothing yet.
    const struct Case
    {
        s16 frame;
        u16 held;
        s16 motion;
    } cases[] = {
        {5, Keys::kRun, 51},  {14, Keys::kRun, 50}, {5, Keys::kSneak, 43},
        {14, Keys::kSneak, 45}, {5, Keys::kRun | Keys::kSneak, 51}, {6, Keys::kRun, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " held " << c.held);
        Jex* hero = Hero();
        hero->mCurrentMotion = 1;
        hero->mSpeedX = FP(25) / FP(9);
        AtFrame(hero, c.frame);
        Hold(Keys::kRight | c.held);
        hero->Motion_1_WalkLoop_423F90();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
    }
}

// At frames 2 and 11 the walk goes on only with the direction held, no reversal, no hop asked for
// and no wall within one and a half grids.
TEST_F(HeskJexStandingTest, TheMidStepDecisionStopsTheWalk)
{
    // One and a half grids are 37.5 units, so the wall at 35 stops him and the one at 45 does not.
    // The low wall reaches only 30 units above the floor and is ignored, although it is nearer
    // than both.
    const struct Case
    {
        const char* what;
        std::vector<Fixtures::HeskPathLine> walls;
        u16 held;
        u16 buffered;
        s16 motionAt2;
        s16 next;
    } cases[] = {
        {"direction held", {}, Keys::kRight, 0, 1, 0},
        {"nothing held", {}, 0, 0, 5, 0},
        {"reversing", {}, Keys::kLeft, 0, 5, 0},
        {"both held while moving right", {}, Keys::kLeft | Keys::kRight, 0, 5, 0},
        {"a wall 1.4 grids ahead", {Wall(kHeroX + 35, kFloorY - 80, kFloorY - 40)}, Keys::kRight, 0, 5, 0},
        {"a wall 1.7 grids ahead", {Wall(kHeroX + 45, kFloorY - 80, kFloorY - 40)}, Keys::kRight, 0, 1, 0},
        {"a wall only low down", {Wall(kHeroX + 20, kFloorY - 30, kFloorY)}, Keys::kRight, 0, 1, 0},
        {"a hop asked for", {}, Keys::kRight, Keys::kHop, 5, 30},
    };
    for (const s16 frame : {2, 11})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << " at frame " << frame);
            std::vector<Fixtures::HeskPathLine> lines = {Floor()};
            lines.insert(lines.end(), c.walls.begin(), c.walls.end());
            LoadPath(lines, {});
            Jex* hero = Hero();
            hero->mCurrentMotion = 1;
            hero->mSpeedX = FP(25) / FP(9);
            hero->mInputBuffer = c.buffered;
            AtFrame(hero, frame);
            Hold(c.held);
            hero->Motion_1_WalkLoop_423F90();
            const s16 stop = frame == 2 ? 5 : 4;
            // The table names the result for frame 2 only. At frame 11 a 5 is read as 4, since the
            // other half of the step has its own stop motion; a 1 means the walk goes on at both
            // frames.
            EXPECT_EQ(hero->mCurrentMotion, c.motionAt2 == 1 ? 1 : stop);
            EXPECT_EQ(hero->mNextMotion, c.next);
            // The buffered keys are used up in every row, whether the walk stops or not. A hop
            // survives only as the next motion, 30, for the end of the stop.
            EXPECT_EQ(hero->mInputBuffer, 0);
        }
    }
}

// A hop asked for mid-step starts when the stop has ended, not before.
TEST_F(HeskJexStandingTest, TheWalkStopEndsInTheHopAskedForOrInIdle)
{
    // Each of the two stop functions is run under both motion numbers, so they have to behave
    // alike except for the frames tested here.
    for (const s16 motion : {4, 5})
    {
        SCOPED_TRACE(testing::Message() << "motion " << motion);
        Jex* hero = Hero();
        hero->mCurrentMotion = motion;
        // The request is stored as 30, but the hero ends up in 29, the motion in which a hop from
        // standing begins.
        hero->mNextMotion = 30;
        hero->mSpeedX = FP(2);
        AtFrame(hero, 3);
        hero->Motion_4_WalkToIdle_4243C0();
        EXPECT_EQ(hero->mCurrentMotion, motion);
        AtFrame(hero, 4, true);
        hero->Motion_4_WalkToIdle_4243C0();
        EXPECT_EQ(hero->mCurrentMotion, 29);
        EXPECT_EQ(hero->mNextMotion, 0);

        hero = Hero();
        hero->mCurrentMotion = motion;
        hero->mSpeedX = FP(2);
        ForgetAll();
        // The footstep of the stop belongs to its first frame, and the end of the animation is a
        // separate call. There the speed has to be 0 as well as the motion.
        AtFrame(hero, 0);
        hero->Motion_5_MidWalkToIdle_424490();
        EXPECT_EQ(Played().size(), 1u) << "the last footstep";
        AtFrame(hero, 6, true);
        hero->Motion_5_MidWalkToIdle_424490();
        EXPECT_EQ(hero->mCurrentMotion, 0);
        EXPECT_EQ(hero->mSpeedX, FixedPoint{});
    }
}

// Stepping off the floor's end while stopping is a fall, which the stop's end does not undo.
TEST_F(HeskJexStandingTest, WalkingOffTheEndWhileStoppingFalls)
{
    // The floor ends at x 502, so one step of 5 carries the hero past it. The frame is also the
    // last of the stop, which puts the fall and the return to idle in the same call; the fall, 93,
    // has to win.
    LoadPath({Floor(100, 502)}, {});
    Jex* hero = Hero();
    hero->mCurrentMotion = 4;
    hero->mSpeedX = FP(5);
    AtFrame(hero, 8, true);
    hero->Motion_4_WalkToIdle_4243C0();
    EXPECT_EQ(hero->mCurrentMotion, 93);
    EXPECT_EQ(hero->mCurrentLine, nullptr);
}

TEST_F(HeskJexStandingTest, TheWalkBeginsAndStopsAtAWall)
{
    Jex* hero = Hero();
    hero->mCurrentMotion = 6;
    hero->mSpeedX = FP(25) / FP(9);
    AtFrame(hero, 1);
    hero->Motion_6_WalkBegin_424300();
    EXPECT_EQ(hero->mCurrentMotion, 6);
    // One call moves him by exactly one frame's speed, 25/9 or about 2.78 units. The wall further
    // down stands 2 units ahead, inside that step.
    EXPECT_EQ(hero->mPosX, FP(kHeroX) + FP(25) / FP(9));
    AtFrame(hero, 2, true);
    hero->Motion_6_WalkBegin_424300();
    EXPECT_EQ(hero->mCurrentMotion, 1);

    LoadPath({Floor(), Wall(kHeroX + 2, kFloorY - 80, kFloorY - 30)}, {});
    hero = Hero();
    hero->mCurrentMotion = 6;
    hero->mSpeedX = FP(25) / FP(9);
    AtFrame(hero, 1);
    hero->Motion_6_WalkBegin_424300();
    EXPECT_EQ(hero->mCurrentMotion, 0);
    // The blocked step is dropped whole: he stays where he was and is not moved up to the wall.
    EXPECT_EQ(hero->mPosX, FP(kHeroX));
}

// ---- Turning ----

TEST_F(HeskJexStandingTest, TheTurnSoundsAtItsStartAndFlipsAtItsEnd)
{
    Jex* hero = Hero();
    hero->mCurrentMotion = 2;
    AtFrame(hero, 0);
    hero->Motion_2_StandingTurn_426040();
    EXPECT_EQ(Played(), std::vector<PlayedDefinition>{kTurnOrPushStart});
    EXPECT_FALSE(FacingLeft(hero));

    AtFrame(hero, 7, true);
    // A speed is planted so that the check below shows the turn's end clearing it.
    hero->mSpeedX = FP(1);
    hero->Motion_2_StandingTurn_426040();
    EXPECT_TRUE(FacingLeft(hero));
    EXPECT_EQ(hero->mCurrentMotion, 0);
    EXPECT_EQ(hero->mSpeedX, FixedPoint{});
}

// The hero starts facing right, so left is the new way. A stored next motion beats the pad: the
// ledge, 65, is taken although left is held. The mount, 139, is the exception that can be refused,
// and then he just stands.
TEST_F(HeskJexStandingTest, TheTurnEndsInWhatWasAskedOrWhatThePadSays)
{
    Hesk::Yarb mount;
    const struct Case
    {
        const char* what;
        s16 next;
        u16 held;
        std::optional<s16> mountMotion;
        u16 mountFlags;
        s16 motion;
    } cases[] = {
        {"nothing asked, nothing held", 0, 0, std::nullopt, 0, 0},
        {"nothing asked, the new way held", 0, Keys::kLeft, std::nullopt, 0, 6},
        {"nothing asked, the old way held turns back", 0, Keys::kRight, std::nullopt, 0, 2},
        {"a ledge asked", 65, Keys::kLeft, std::nullopt, 0, 65},
        {"the mount, without one", 139, 0, std::nullopt, 0, 0},
        {"the mount, busy", 139, 0, s16{3}, 0, 0},
        {"the mount, stung", 139, 0, s16{1}, Hesk::Yarb::kStungByBees, 0},
        {"the mount, idle", 139, 0, s16{1}, 0, 139},
        {"a lever, without one", 101, 0, std::nullopt, 0, 101},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Taking the mount needs all of this: a mount exists, it is in motion 1, and it is not
        // stung. The lever, 101, starts without any such check, even with no lever there.
        Hesk::gYarb_507680 = c.mountMotion ? &mount : nullptr;
        mount.mCurrentMotion = c.mountMotion.value_or(0);
        mount.mYarbFlags = c.mountFlags;
        Jex* hero = Hero();
        hero->mCurrentMotion = 2;
        hero->mNextMotion = c.next;
        AtFrame(hero, 7, true);
        Hold(c.held);
        hero->Motion_2_StandingTurn_426040();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mNextMotion, 0);
        EXPECT_TRUE(FacingLeft(hero));
    }
    // The mount is a local object, destroyed when this body ends and before TearDown runs, so the
    // global must stop pointing at it here.
    Hesk::gYarb_507680 = nullptr;
}

TEST_F(HeskJexStandingTest, RunHeldAtTheTurnsFourthFrameTurnsIntoARun)
{
    for (const FixedPoint scale : {kFullScale, kHalfScale})
    {
        Jex* hero = Hero(scale);
        hero->mCurrentMotion = 2;
        // A stored ledge request, to show that the run discards it: the next motion must be 0
        // afterwards.
        hero->mNextMotion = 65;
        AtFrame(hero, 4);
        Hold(Keys::kRun | Keys::kLeft);
        hero->Motion_2_StandingTurn_426040();
        EXPECT_EQ(hero->mCurrentMotion, 63);
        EXPECT_EQ(hero->mNextMotion, 0);
        EXPECT_TRUE(FacingLeft(hero));
        // He faces left already at frame 4, without waiting for the turn to end, so the speed is
        // negative. It is a quarter of the grid for his scale, 6.25 units a frame at full size.
        EXPECT_EQ(hero->mSpeedX, -(Hesk::ScaleToGridSize(scale) / FP(4)));
    }
}

// ---- Shrug, push and fidgets ----

TEST_F(HeskJexStandingTest, TheShrugSaysItsVoiceAndHoldsWhileThrowOrActionIsHeld)
{
    const PlayedDefinition shrug = Record(kShrugRecord, Hesk::sEnvironment_sfx_table[kShrugRecord].mDefaultVolume,
                                          0, 0);
    for (const u16 held : {u16{0}, Keys::kThrow, Keys::kAction})
    {
        SCOPED_TRACE(testing::Message() << "held " << held);
        ForgetAll();
        Jex* hero = Hero();
        hero->mCurrentMotion = 36;
        AtFrame(hero, 2);
        Hold(held);
        hero->Motion_36_DunnoBegin_423260();
        EXPECT_EQ(hero->mCurrentMotion, 36);
        AtFrame(hero, 3, true);
        hero->Motion_36_DunnoBegin_423260();
        // The list covers both calls since ForgetAll, so the voice must sound once over the whole
        // opening and not again at its last frame.
        EXPECT_EQ(Played(), std::vector<PlayedDefinition>{shrug});
        EXPECT_EQ(hero->mCurrentMotion, held ? 37 : 38);
    }

    Jex* hero = Hero();
    hero->mCurrentMotion = 37;
    AtFrame(hero, 0);
    // The held pose has two ways out: letting go of the keys ends it at once, in mid-animation,
    // and its last frame ends it even with action still held.
    Hold(Keys::kThrow);
    hero->Motion_37_DunnoMid_4232C0();
    EXPECT_EQ(hero->mCurrentMotion, 37);
    Hold(0);
    hero->Motion_37_DunnoMid_4232C0();
    EXPECT_EQ(hero->mCurrentMotion, 38);
    hero->mCurrentMotion = 37;
    Hold(Keys::kAction);
    AtFrame(hero, 5, true);
    hero->Motion_37_DunnoMid_4232C0();
    EXPECT_EQ(hero->mCurrentMotion, 38);
    AtFrame(hero, 0);
    hero->Motion_38_DunnoEnd_423310();
    EXPECT_EQ(hero->mCurrentMotion, 38);
    AtFrame(hero, 4, true);
    hero->Motion_38_DunnoEnd_423310();
    EXPECT_EQ(hero->mCurrentMotion, 0);
}

// Walking into a wall that reaches low down pushes it, with the push's start sound; at its tenth
// frame the push sounds one time in two.
TEST_F(HeskJexStandingTest, PushingAWall)
{
    // This wall reaches down to the floor and stands 20 units ahead, so pressing right in idle
    // gives the push, 72, where it would otherwise begin the walk.
    LoadPath({Floor(), Wall(kHeroX + 20, kFloorY - 80, kFloorY)}, {});
    Jex* hero = Hero();
    Hold(Keys::kRight);
    hero->Motion_0_Idle_423520();
    EXPECT_EQ(hero->mCurrentMotion, 72);
    EXPECT_EQ(hero->mSpeedX, FixedPoint{});
    EXPECT_EQ(Played(), std::vector<PlayedDefinition>{kTurnOrPushStart});

    const struct
    {
        // The push sounds for bytes up to 0x7F and is silent from 0x80 on. The two middle rows pin
        // that edge and the outer two the ends of the range.
        u8 randomByte;
        bool heard;
    } draws[] = {{0x00, true}, {0x7F, true}, {0x80, false}, {0xFF, false}};
    for (const auto& d : draws)
    {
        SCOPED_TRACE(testing::Message() << "random byte " << static_cast<s32>(d.randomByte));
        s32 seed = 0;
        // The seed is the index of the byte the next draw reads, so the wanted byte is looked up
        // in the table. The search stops at 255, the last index a u8 seed can hold.
        while (sRandomBytes_546744[seed] != d.randomByte && seed < 255)
        {
            ++seed;
        }
        // The loop also ends when the byte is nowhere in the table, and that row is then skipped
        // instead of run with a wrong draw.
        if (sRandomBytes_546744[seed] != d.randomByte)
        {
            continue;
        }
        ForgetAll();
        sRandomSeed_5D1E10 = static_cast<u8>(seed);
        AtFrame(hero, 10);
        hero->Motion_72_PushWall_4292A0();
        EXPECT_EQ(Played().size(), d.heard ? 1u : 0u);
        if (d.heard && !Played().empty())
        {
            // Record 19 of the living objects' table, at its own volume.
            EXPECT_EQ(Played()[0], Record(19, 60, 0x7FFF, 0x7FFF));
        }
    }
    // The sound belongs to frame 10 alone, so frame 11 has to be silent whatever the random byte
    // is.
    AtFrame(hero, 11);
    ForgetAll();
    hero->Motion_72_PushWall_4292A0();
    EXPECT_TRUE(Played().empty());
    AtFrame(hero, 14, true);
    hero->Motion_72_PushWall_4292A0();
    EXPECT_EQ(hero->mCurrentMotion, 0);
}

TEST_F(HeskJexStandingTest, AFidgetEndsInIdle)
{
    // The three fidgets are called through the motion table by number, so this also checks that
    // entries 159 to 161 lead to functions which hold their motion until the last frame and then
    // return to idle.
    for (const s16 motion : {159, 160, 161})
    {
        Jex* hero = Hero();
        hero->mCurrentMotion = motion;
        AtFrame(hero, 3);
        (hero->*Hesk::sJex_motion_table[static_cast<std::size_t>(motion)])();
        EXPECT_EQ(hero->mCurrentMotion, motion);
        AtFrame(hero, 9, true);
        (hero->*Hesk::sJex_motion_table[static_cast<std::size_t>(motion)])();
        EXPECT_EQ(hero->mCurrentMotion, 0);
    }
}

} // namespace

} // namespace HeskJexStandingTests
