// The first game's hero in the air: the hop, the running jump, the fall and its entries, the
// landings, the deadly drop, and the ledges caught from a jump or a fall.
#include "Effects/HeskScreenShake.hpp"
#include "Hero/HeskBirdPortal.hpp"
#include "TessaroLibHesk/Hero/HeskJexAirWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace HeskJexJumpsAndFallsTests {

namespace {

using namespace HeskJexAirTestSupport;
using Hesk::EnvironmentSfx;
using Hesk::Jex;
using HeskSoundTestSupport::StartedSequence;

// The 16.16 values of the take-offs and slow-downs, cut toward zero.
constexpr FixedPoint kHopSpeedX = FP_FromRaw(889323);      // 13.57
// Negative y is up. -2.7 * 65536 is -176947.2, so cutting toward zero gives -176947; rounding down
// would give -176948 and the exact comparisons of mSpeedY below would miss by one raw unit.
constexpr FixedPoint kHopSpeedY = FP_FromRaw(-176947);     // -2.7
constexpr FixedPoint kRunJumpSpeedX = FP_FromRaw(498073);  // 7.6
constexpr FixedPoint kRunJumpSpeedY = FP_FromRaw(-629145); // -9.6
constexpr FixedPoint kHopSlowDown = FP_FromRaw(36044);     // 0.55
// 0.75 is the one value of this group that 16.16 holds exactly (49152 / 65536), so nothing is cut
// here.
constexpr FixedPoint kRunJumpSlowDown = FP_FromRaw(49152); // 0.75

// The flag of each screen shake, in order. It lives at namespace scope because the observer that
// fills it captures nothing.
std::vector<s16> sShakes;

// Adds a record of screen shakes to the airborne fixture. The observer and the invulnerability
// cheat are globals that outlive a test, so both are put back in TearDown.
class HeskJexJumpsAndFallsTest : public HeskJexAirTest
{
protected:
    void SetUp() override
    {
        HeskJexAirTest::SetUp();
        sShakes.clear();
        Hesk::gScreenShakeObserverForTests = [](s16 flag) { sShakes.push_back(flag); };
    }

    // The hook and the cheat are cleared before the base takes the world down, so a cheat left at
    // 1 by the last soft-landing case cannot reach the next test.
    void TearDown() override
    {
        Hesk::gScreenShakeObserverForTests = nullptr;
        Hesk::gJexInvulnerableCheat_5076E4 = 0;
        HeskJexAirTest::TearDown();
    }
};

// ---- The hop ----

TEST_F(HeskJexJumpsAndFallsTest, TheHopStepsAtFrame9AndTakesOffAtItsEnd)
{
    for (const FixedPoint scale : {kFullScale, kHalfScale})
    {
        for (const bool left : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "scale " << FP_GetDouble(scale) << (left ? " left" : " right"));
            Jex* hero = Hero(scale);
            Face(hero, left);
            hero->mCurrentMotion = 29;
            // Everything sideways is mirrored by this factor, so one set of expectations serves
            // both facings; the vertical ones do not use it.
            const FixedPoint sign = left ? FP(-1) : FP(1);
            AtFrame(hero, 9);
            hero->Motion_29_HopBegin_4267B0();
            EXPECT_EQ(hero->mPosX, FP(kHeroX) + sign * Scaled(scale, 17));
            EXPECT_EQ(hero->mCurrentMotion, 29);

            // Taken after the step at frame 9, so the take-off is measured from where that step
            // left him and not from kHeroX.
            const FixedPoint x = hero->mPosX;
            AtFrame(hero, 10, true);
            hero->Motion_29_HopBegin_4267B0();
            // The height of the floor he leaves is kept at take-off. A later fall measures its
            // drop from it, as TheDeadlyDrop shows.
            EXPECT_EQ(hero->mLastLineY, FP(kFloorY));
            EXPECT_EQ(hero->mSpeedX, sign * FP_Multiply(scale, kHopSpeedX));
            // The take-off call sets the speed and already moves him by it: at full scale facing
            // right, x grows by 13.57 and y goes up by 2.7 in the same frame.
            EXPECT_EQ(hero->mPosX, x + hero->mSpeedX);
            EXPECT_EQ(hero->mSpeedY, FP_Multiply(scale, kHopSpeedY));
            EXPECT_EQ(hero->mPosY, FP(kFloorY) + hero->mSpeedY);
            EXPECT_EQ(hero->mCurrentMotion, 30);
            EXPECT_EQ(hero->mCurrentLine, nullptr);
        }
    }
}

// A wall within the hop's step stops it at frame 9, unless a portal was chosen when it began.
TEST_F(HeskJexJumpsAndFallsTest, AHopIntoAWallStopsUnlessAPortalIsChosen)
{
    for (const bool portalChosen : {false, true})
    {
        SCOPED_TRACE(portalChosen ? "portal chosen" : "no portal");
        // The wall stands 10 ahead and the step at full scale is 17, so the step would cross it.
        // The path is loaded anew for each run, before the hero is made.
        LoadPath({Floor(), Wall(kHeroX + 10, kFloorY - 100, kFloorY)}, {});
        Jex* hero = Hero();
        hero->mCurrentMotion = 29;
        // A bare portal is enough here, since the test depends on whether mBirdPortal is set and
        // not on what the portal holds.
        Hesk::BirdPortal portal;
        hero->mBirdPortal = portalChosen ? &portal : nullptr;
        AtFrame(hero, 9);
        hero->Motion_29_HopBegin_4267B0();
        EXPECT_EQ(hero->mSpeedX, portalChosen ? FP(17) : FixedPoint{});
        EXPECT_EQ(hero->mPosX, portalChosen ? FP(kHeroX + 17) : FP(kHeroX));
        // The portal is a local that ends with this iteration while the hero lives on, so his
        // pointer to it has to go first.
        hero->mBirdPortal = nullptr;
    }
}

// The hop looks for a travel portal two grids ahead of where it takes off; a hop buffered over a
// running jump's landing looks three grids ahead.
TEST_F(HeskJexJumpsAndFallsTest, APortalIsLookedForTwoGridsAheadOfAHopAndThreeOfALandingsHop)
{
    const struct Case
    {
        const char* what;
        s16 motion;
        // Where the reach is measured from. The hop looks after its take-off has moved him, hence
        // the 13.57 added to kHeroX; the landing looks after its snap to the grid.
        FixedPoint from;
        s32 ahead;
        // One grid is 25 at full scale, so the hop reaches 2 * 25 = 50 and the landing 3 * 25 =
        // 75. The limit itself is still in reach, and one pixel more is not.
        bool taken;
    } cases[] = {
        {"hop, 2 grids", 29, FP(kHeroX) + kHopSpeedX, 50, true},
        {"hop, a pixel more", 29, FP(kHeroX) + kHopSpeedX, 51, false},
        // The landing snaps him to x 490 first.
        {"landing, 3 grids", 34, FP(490), 75, true},
        {"landing, a pixel more", 34, FP(490), 76, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* portal = Hesk::hesk_new<Hesk::BirdPortal>();
        portal->ctor_487E10(1);
        portal->mTypeId = Hesk::Types::eBirdPortal_65;
        portal->mXPos = c.from + FP(c.ahead);
        portal->mYPos = FP(kFloorY);
        // Side 1 suits a hero facing right, as he does in these cases. The rows therefore differ
        // in the motion and the distance alone.
        portal->mEnterSide = 1;
        portal->mState = Hesk::BirdPortal::kStateOpen;
        portal->mPortalType = Hesk::BirdPortal::eTravel;
        mObjects.push_back(portal);
        Jex* hero = Hero();
        hero->mCurrentMotion = c.motion;
        hero->mInputBuffer = Keys::kHop;
        AtFrame(hero, 10, true);
        // With no key held, the hop has to come from the input buffer. For the landing this is the
        // row "nothing, hop buffered" of the landing table, which leads to motion 29.
        Hold(0);
        if (c.motion == 29)
        {
            hero->Motion_29_HopBegin_4267B0();
            EXPECT_EQ(hero->mCurrentMotion, 30);
        }
        else
        {
            hero->Motion_34_RunJumpLand_427560();
            EXPECT_EQ(hero->mCurrentMotion, 29);
        }
        // The motions above are the same in both rows of a pair: he hops with or without a portal,
        // and the distance decides just whether one is remembered.
        EXPECT_EQ(hero->mBirdPortal, c.taken ? portal : nullptr);
        hero->mBirdPortal = nullptr;
        portal->SetDead();
        // The portal must not be found by the next case. If the one 50 ahead were still met, the
        // row with 51 would wrongly see a portal taken.
        portal->mTypeId = Hesk::Types::eNone_0;
    }
}

// With a portal chosen, the hop and the jump leave the air to the portal's entry.
TEST_F(HeskJexJumpsAndFallsTest, WithAPortalChosenTheAirborneStepIsThePortals)
{
    for (const s16 motion : {30, 33})
    {
        SCOPED_TRACE(testing::Message() << "motion " << motion);
        Hesk::BirdPortal portal;
        Jex* hero = Airborne(motion, kHeroX, kFloorY - 100);
        hero->mSpeedX = FP(5);
        hero->mBirdPortal = &portal;
        // The animation is at its end on purpose. Without a portal that would turn motion 30 into
        // 96 and motion 33 into 97, so staying in the motion shows that the portal branch comes
        // before it.
        AtFrame(hero, 9, true);
        if (motion == 30)
        {
            hero->Motion_30_HopMid_4264D0();
        }
        else
        {
            hero->Motion_33_RunJumpMid_426FA0();
        }
        EXPECT_EQ(hero->mCurrentMotion, motion);
        // Neither the sideways speed of 5 nor gravity is applied: position and vertical speed are
        // as Airborne left them.
        EXPECT_EQ(hero->mPosX, FP(kHeroX));
        EXPECT_EQ(hero->mPosY, FP(kFloorY - 100));
        EXPECT_EQ(hero->mSpeedY, FixedPoint{});
        hero->mBirdPortal = nullptr;
    }
}

// In the air, a wall stops the hop; over a creature-start record it also thuds (sound effect 9).
TEST_F(HeskJexJumpsAndFallsTest, AWallInTheAirKnocksBackAndSoundsOverACreatureStartRecord)
{
    for (const s16 motion : {30, 33})
    {
        for (const bool record : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "motion " << motion << (record ? " over the record" : ""));
            std::vector<Fixtures::HeskPathRecord> records;
            if (record)
            {
                // The box holds the wall's x but not his feet: it starts 10 to the right of them
                // and ends 30 above them. The record is thus not looked up at his own position.
                records.push_back(
                    {38, 0, kHeroX + 10, kFloorY - 100, kHeroX + 30, kFloorY - 60, 0, {}, std::nullopt});
            }
            LoadPath({Floor(), Wall(kHeroX + 15, kFloorY - 150, kFloorY)}, records);
            Jex* hero = Airborne(motion, kHeroX, kFloorY - 30);
            // A step of 20 would pass the wall 15 ahead, which makes this the frame in which he
            // meets it.
            hero->mSpeedX = FP(20);
            // Any value other than 0 will do. It lets the check below tell a cleared mNextMotion
            // from one that was 0 all along.
            hero->mNextMotion = 5;
            ForgetAll();
            if (motion == 30)
            {
                hero->Motion_30_HopMid_4264D0();
            }
            else
            {
                hero->Motion_33_RunJumpMid_426FA0();
            }
            EXPECT_EQ(hero->mNextMotion, 0);
            EXPECT_EQ(hero->mPosY, FP(kFloorY - 30)) << "no step was taken";
            // The wall alone makes no sound of its own: without the record the list has to be
            // empty, not merely free of effect 9.
            const std::vector<PlayedDefinition> expected =
                record ? std::vector<PlayedDefinition>{SoundEffect(9, 0)} : std::vector<PlayedDefinition>{};
            EXPECT_EQ(Played(), expected);
        }
    }
}

TEST_F(HeskJexJumpsAndFallsTest, TheHopLandsOnAFloorOrTurnsIntoAFall)
{
    // Onto the floor: standing where the line was met, still.
    Jex* hero = Airborne(30, kHeroX, kFloorY);
    // This replaces the height given to Airborne. He starts 4 above the floor at a speed of 6.2,
    // gravity of 1.8 makes it 8, and the step from 4 above to 4 below meets the line at its
    // middle.
    AboutToLand(hero);
    hero->mNextMotion = 7;
    ForgetAll();
    hero->Motion_30_HopMid_4264D0();
    EXPECT_EQ(hero->mCurrentMotion, 31);
    EXPECT_EQ(hero->mCurrentLine, Line(0));
    EXPECT_EQ(hero->mPosY, FP(kFloorY));
    EXPECT_EQ(hero->mSpeedX, FixedPoint{});
    EXPECT_EQ(hero->mSpeedY, FixedPoint{});
    EXPECT_EQ(hero->mNextMotion, 0);
    // The expected sound comes from the sound routine itself. Body puts the recorded list back
    // afterwards, so asking for it does not add to what was played.
    EXPECT_EQ(Played(), Body(EnvironmentSfx::eLanding_6, 0, 0x7FFF, hero));

    // The animation over with nothing met: half the speed, a step back, the hop's slow-down.
    for (const bool left : {false, true})
    {
        SCOPED_TRACE(left ? "left" : "right");
        hero = Airborne(30, kHeroX, kFloorY - 100);
        Face(hero, left);
        hero->mSpeedX = left ? FP(-8) : FP(8);
        AtFrame(hero, 6, true);
        hero->Motion_30_HopMid_4264D0();
        EXPECT_EQ(hero->mCurrentMotion, 96);
        EXPECT_EQ(hero->mSpeedX, left ? FP(-4) : FP(4));
        // The full speed of 8 is applied first and the step back of 5 follows, which leaves him 3
        // further on. The halved speed of 4 counts from the next frame.
        EXPECT_EQ(hero->mPosX, left ? FP(kHeroX - 8 + 5) : FP(kHeroX + 8 - 5));
        EXPECT_EQ(hero->mVelXDecay, kHopSlowDown);
        // Gravity's first 1.8 and a further 2 down are both applied in this frame, so he ends 3.8
        // lower.
        EXPECT_EQ(hero->mPosY, FP(kFloorY - 100) + kGravity + FP(2));
    }
}

TEST_F(HeskJexJumpsAndFallsTest, HopHeldAtTheLandingsFrame2HopsOnFromFrame5)
{
    Jex* hero = Hero();
    hero->mCurrentMotion = 31;
    AtFrame(hero, 2);
    Hold(Keys::kHop);
    hero->Motion_31_HopLand_426940();
    // The landing does not change the motion at once. It queues motion 29 with a start frame and
    // raises this flag, which marks the queued motion as the one to go on with.
    EXPECT_TRUE(hero->mJexFlags1.Get(Jex::eResumePreviousMotion));
    EXPECT_EQ(hero->mQueuedMotion, 29);
    // Frame 5 lies before the step at frame 9, so a hop that goes on from a landing still makes
    // that step before it takes off.
    EXPECT_EQ(hero->mQueuedMotionFrame, 5);

    hero = Hero();
    hero->mCurrentMotion = 31;
    AtFrame(hero, 4, true);
    // With hop not held and nothing queued, the end of the landing's animation leads to motion 0.
    Hold(0);
    hero->Motion_31_HopLand_426940();
    EXPECT_EQ(hero->mCurrentMotion, 0);
}

// ---- The running jump ----

TEST_F(HeskJexJumpsAndFallsTest, TheRunningJumpTakesOffAtItsEnd)
{
    for (const bool left : {false, true})
    {
        SCOPED_TRACE(left ? "left" : "right");
        Jex* hero = Hero(kHalfScale);
        Face(hero, left);
        hero->mCurrentMotion = 32;
        hero->mSpeedX = left ? FP(-3) : FP(3);
        AtFrame(hero, 7, true);
        hero->Motion_32_RunJumpBegin_427440();
        // Unlike the hop, the jump moves by the speed he ran in with, 3, in the take-off frame.
        // The new sideways speed of 7.6 * 0.5 = 3.8 is set but not yet applied.
        EXPECT_EQ(hero->mPosX, FP(kHeroX + (left ? -3 : 3)));
        EXPECT_EQ(hero->mLastLineY, FP(kFloorY));
        EXPECT_EQ(hero->mSpeedX, (left ? FP(-1) : FP(1)) * FP_Multiply(kHalfScale, kRunJumpSpeedX));
        EXPECT_EQ(hero->mSpeedY, FP_Multiply(kHalfScale, kRunJumpSpeedY));
        // The upward speed does count at once: at half size he is 9.6 * 0.5 = 4.8 above the floor
        // when motion 33 begins.
        EXPECT_EQ(hero->mPosY, FP(kFloorY) + hero->mSpeedY);
        EXPECT_EQ(hero->mCurrentMotion, 33);
        EXPECT_EQ(hero->mCurrentLine, nullptr);
    }
}

TEST_F(HeskJexJumpsAndFallsTest, TheRunningJumpLandsOrSlowsIntoAFall)
{
    Jex* hero = Airborne(33, kHeroX, kFloorY);
    AboutToLand(hero);
    hero->Motion_33_RunJumpMid_426FA0();
    EXPECT_EQ(hero->mCurrentMotion, 34);
    EXPECT_EQ(hero->mCurrentLine, Line(0));
    EXPECT_EQ(hero->mPosY, FP(kFloorY));

    // 150 above the floor is too high for one frame's step to meet the line, so the end of the
    // animation decides and gives the entry to a fall.
    hero = Airborne(33, kHeroX, kFloorY - 150);
    AtFrame(hero, 9, true);
    hero->Motion_33_RunJumpMid_426FA0();
    EXPECT_EQ(hero->mCurrentMotion, 97);
    EXPECT_EQ(hero->mVelXDecay, kRunJumpSlowDown);
}

// Only a moving platform's line under a landing run jump puts the hero on the platform.
TEST_F(HeskJexJumpsAndFallsTest, ARunningJumpOntoAPlatformLineRidesThePlatform)
{
    for (const u8 type : {u8{32}, u8{0}})
    {
        SCOPED_TRACE(testing::Message() << "line type " << static_cast<s32>(type));
        LoadPath({Floor(100, 900, type)}, {});
        // The platform lies under him in both runs, its top level with the floor. The type of the
        // line is then the one thing that can decide whether he boards it.
        TestPlatform* platform = Platform({kHeroX - 30, kFloorY, kHeroX + 30, kFloorY + 10});
        Jex* hero = Airborne(33, kHeroX, kFloorY);
        AboutToLand(hero);
        hero->Motion_33_RunJumpMid_426FA0();
        EXPECT_EQ(hero->mCurrentMotion, 34);
        EXPECT_EQ(hero->mPlatform, type == 32 ? platform : nullptr);
        if (hero->mPlatform)
        {
            // Alight goes through mPlatform, so it may run just where he boarded. It also takes
            // back the platform's reference count.
            Alight(hero, platform);
        }
    }
}

// The landing's table, row by row: what is held, the buffered hop, the facing, a wall ahead.
TEST_F(HeskJexJumpsAndFallsTest, TheRunningJumpLandingTable)
{
    // The landing sets speeds from a grid of 25: a quarter is 6.25 for running or sliding to a
    // stop, and a ninth is about 2.78 for walking.
    const FixedPoint quarter = FP(25) / FP(4);
    const FixedPoint ninth = FP(25) / FP(9);
    // Differs from both 6.25 and 2.78, so a row that expects 7 shows that the landing left the
    // speed alone.
    const FixedPoint jumpSpeed = FP(7);
    const struct Case
    {
        const char* what;
        u16 held;
        bool hopBuffered;
        bool facingLeft;
        bool wallLeft;
        bool wallRight;
        s16 motion;
        FixedPoint speed;
        // Whether the slide's sound follows the landing's. It is heard when he turns round or
        // stops with nothing held, but not when a wall stops him with the key held.
        bool skid;
    } cases[] = {
        {"left, hop buffered", Keys::kLeft, true, true, false, false, 32, jumpSpeed, false},
        {"left, facing left, running", Keys::kLeft | Keys::kRun, false, true, false, false, 56, -quarter, false},
        {"left, facing left, clear", Keys::kLeft, false, true, false, false, 57, -ninth, false},
        {"left, facing left, wall", Keys::kLeft, false, true, true, false, 27, -quarter, false},
        {"left, facing right", Keys::kLeft, false, false, false, false, 28, quarter, true},
        {"right, hop buffered", Keys::kRight, true, false, false, false, 32, jumpSpeed, false},
        {"right, facing left keeps the jump's speed", Keys::kRight, false, true, false, false, 28, jumpSpeed, true},
        {"right, facing right, running", Keys::kRight | Keys::kRun, false, false, false, false, 56, quarter, false},
        {"right, facing right, wall", Keys::kRight, false, false, false, true, 27, quarter, false},
        {"right, facing right, clear", Keys::kRight, false, false, false, false, 57, ninth, false},
        {"nothing, hop buffered", 0, true, false, false, false, 29, jumpSpeed, false},
        {"nothing, facing right", 0, false, false, false, false, 27, quarter, true},
        {"nothing, facing left", 0, false, true, false, false, 27, -quarter, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Fixtures::HeskPathLine> lines = {Floor()};
        if (c.wallLeft)
        {
            lines.push_back(Wall(kHeroX - 20, kFloorY - 100, kFloorY));
        }
        if (c.wallRight)
        {
            // The landing's snap takes him to x 490 first.
            lines.push_back(Wall(kHeroX + 10, kFloorY - 100, kFloorY));
        }
        LoadPath(lines, {});
        Jex* hero = Hero();
        Face(hero, c.facingLeft);
        hero->mCurrentMotion = 34;
        // The speed is positive for either facing. A row such as "left, facing left, running",
        // which goes from 7 to -6.25, therefore shows that the sign comes from the facing and not
        // from the old speed.
        hero->mSpeedX = jumpSpeed;
        hero->mInputBuffer = c.hopBuffered ? Keys::kHop : 0;
        AtFrame(hero, 5, true);
        Hold(c.held);
        ForgetAll();
        hero->Motion_34_RunJumpLand_427560();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mSpeedX, c.speed);
        // The buffered hop is used up whichever key is held. Rows without one start with an empty
        // buffer and have nothing to show.
        if (c.hopBuffered)
        {
            EXPECT_EQ(hero->mInputBuffer, 0);
        }
        // The lists are compared in order: the landing's sound comes first in each row, and the
        // slide's, where there is one, after it.
        std::vector<PlayedDefinition> heard = Body(EnvironmentSfx::eLanding_6, 0, 0x7FFF, hero);
        if (c.skid)
        {
            const std::vector<PlayedDefinition> skid = Body(EnvironmentSfx::eRunSlide_4, 0, 0x7FFF, hero);
            heard.insert(heard.end(), skid.begin(), skid.end());
        }
        EXPECT_EQ(Played(), heard);
    }

    // Before its end the landing only makes noise.
    Jex* hero = Hero();
    hero->mCurrentMotion = 34;
    AtFrame(hero, 2);
    // At the landing's end this key would start a run or a walk or turn him, so the unchanged
    // motion shows that input has to wait for the last frame.
    Hold(Keys::kRight);
    hero->Motion_34_RunJumpLand_427560();
    EXPECT_EQ(hero->mCurrentMotion, 34);
}

TEST_F(HeskJexJumpsAndFallsTest, TheLandingsRunOrWalkOnAndAWallStopsThem)
{
    using Handler = void (Jex::*)();
    const struct Case
    {
        s16 motion;
        Handler handler;
        // The motion that follows at the end of the animation when the way is clear: 35 after the
        // running landing, 1 after the walking one.
        s16 then;
    } cases[] = {{56, &Jex::Motion_56_RunJumpLandRun_4278E0, 35}, {57, &Jex::Motion_57_RunJumpLand_Walk_427980, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "motion " << c.motion);
        LoadPath({Floor()}, {});
        Jex* hero = Hero();
        hero->mCurrentMotion = c.motion;
        hero->mSpeedX = FP(4);
        AtFrame(hero, 3, true);
        (hero->*c.handler)();
        EXPECT_EQ(hero->mPosX, FP(kHeroX + 4));
        EXPECT_EQ(hero->mCurrentMotion, c.then);

        // The wall is 3 ahead and the step is 4. He stops where he stood, without the part of the
        // step that would have fitted.
        LoadPath({Floor(), Wall(kHeroX + 3, kFloorY - 100, kFloorY)}, {});
        hero = Hero();
        hero->mCurrentMotion = c.motion;
        // No frame is set for this hero: the wall ends the motion without waiting for the
        // animation's last frame.
        hero->mSpeedX = FP(4);
        (hero->*c.handler)();
        EXPECT_EQ(hero->mCurrentMotion, 0);
        EXPECT_EQ(hero->mPosX, FP(kHeroX));
    }
}

// ---- The fall and its landings ----

// A drop is measured from the last line stood on; over 240 it is remembered as 240 less, once.
TEST_F(HeskJexJumpsAndFallsTest, TheDeadlyDrop)
{
    // The limit is 180 at full size and 90 at half. Past 240 the drop counts as 240 less: 300
    // becomes 60 and 419 becomes 179, both survived, while 420 becomes 180 and kills. For 600,
    // taking 240 off once leaves 360, which kills; taking it off twice would leave a harmless 120.
    // The 240 is not halved with the size: 241 at half size becomes 1 and is survived, where 241 -
    // 120 = 121 would kill.
    const struct Case
    {
        FixedPoint scale;
        s32 drop;
        bool dies;
    } cases[] = {
        {kFullScale, 179, false}, {kFullScale, 180, true},  {kFullScale, 200, true},  {kFullScale, 240, true},
        {kFullScale, 241, false}, {kFullScale, 300, false}, {kFullScale, 419, false}, {kFullScale, 420, true},
        {kFullScale, 600, true},  {kHalfScale, 89, false},  {kHalfScale, 90, true},   {kHalfScale, 241, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "drop " << c.drop << " at scale " << FP_GetDouble(c.scale));
        // The floor's line type goes with his size: 0 for the full one, 4 for the half one. A line
        // of the other type would not catch him.
        LoadPath({Floor(100, 900, c.scale == kFullScale ? 0 : 4)}, {});
        Jex* hero = Airborne(3, kHeroX, kFloorY, c.scale);
        AboutToLand(hero);
        // AboutToLand has him meet the line at its exact height, so the measured drop is c.drop to
        // the unit, and 179 and 180 fall on different sides of the limit.
        hero->mLastLineY = FP(kFloorY - c.drop);
        // A marker: it has to survive a landing he walks away from, and be replaced by a time 900
        // frames ahead when he dies.
        hero->mHealthRegenFrame = 5;
        hero->Motion_3_Fall_42E7F0();
        EXPECT_EQ(hero->mCurrentMotion, c.dies ? 86 : 98);
        EXPECT_EQ(hero->mPosY, FP(kFloorY));
        EXPECT_EQ(hero->mCurrentLine, Line(0));
        EXPECT_EQ(hero->mStateTimer, Hesk::gnFrameCount_507670 + 30);
        // The motion he came from is kept here for the landing, which picks its sound by it.
        EXPECT_EQ(hero->mQueuedMotion, 3);
        EXPECT_EQ(hero->mHealth, c.dies ? FixedPoint{} : FP(1));
        EXPECT_EQ(hero->mHealthRegenFrame, c.dies ? Hesk::gnFrameCount_507670 + 900 : 5);
    }
}

// The pending soft landing, a soft-landing record (while he lives), or the cheat after a short drop
// (even at 0 health) land softly.
TEST_F(HeskJexJumpsAndFallsTest, SoftLandings)
{
    const struct Case
    {
        const char* what;
        // 500 still counts as 260 after the 240 is taken off, so it would kill without a soft
        // landing. 50 is harmless at full health, and 200 lies between 180 and 240, where nothing
        // is taken off.
        s32 drop;
        bool pendingSoft;
        bool softRecord;
        bool cheat;
        FixedPoint health;
        s16 motion;
    } cases[] = {
        {"pending soft landing from high up", 500, true, false, false, FP(1), 98},
        {"a soft-landing record from high up", 500, false, true, false, FP(1), 98},
        {"a soft-landing record at 0 health", 500, false, true, false, FixedPoint{}, 86},
        {"a short drop at 0 health", 50, false, false, false, FixedPoint{}, 86},
        {"a short drop at 0 health with the cheat", 50, false, false, true, FixedPoint{}, 98},
        {"the cheat does not soften a high drop", 200, false, false, true, FP(1), 86},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Fixtures::HeskPathRecord> records;
        if (c.softRecord)
        {
            // The box reaches from 20 above the floor to 5 below it, so it holds the spot where he
            // lands.
            records.push_back({114, 0, kHeroX - 20, kFloorY - 20, kHeroX + 20, kFloorY + 5, 0, {}, std::nullopt});
        }
        LoadPath({Floor()}, records);
        Jex* hero = Airborne(3, kHeroX, kFloorY);
        AboutToLand(hero);
        // Has to come after Airborne, which clears this flag.
        hero->mJexFlags1.SetTo(Jex::eSoftLanding, c.pendingSoft);
        hero->mHealth = c.health;
        Hesk::gJexInvulnerableCheat_5076E4 = c.cheat ? 1 : 0;
        hero->mLastLineY = FP(kFloorY - c.drop);
        hero->Motion_3_Fall_42E7F0();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
    }
}

TEST_F(HeskJexJumpsAndFallsTest, TheFallSlowsSidewaysAndLandsOnAPlatformNearTheFeet)
{
    Jex* hero = Airborne(3, kHeroX, kFloorY - 100);
    hero->mSpeedX = FP(3);
    hero->mVelXDecay = FP(2);
    hero->Motion_3_Fall_42E7F0();
    // The slow-down is applied before the step: 3 - 2 = 1, and he moves by 1 and not by 3.
    EXPECT_EQ(hero->mSpeedX, FP(1));
    EXPECT_EQ(hero->mPosX, FP(kHeroX + 1));
    hero->Motion_3_Fall_42E7F0();
    // 1 - 2 would be -1; the speed is held at 0 so that slowing down cannot send him backwards.
    EXPECT_EQ(hero->mSpeedX, FixedPoint{}) << "stops at 0";
    EXPECT_EQ(hero->mSpeedY, kGravity + kGravity);

    // 25 around the feet reaches a platform that the hop's 5 below would not.
    TestPlatform* platform = Platform({kHeroX - 10, kFloorY + 20, kHeroX + 10, kFloorY + 40});
    hero = Airborne(3, kHeroX, kFloorY);
    AboutToLand(hero);
    // A drop of 10 keeps the landing harmless, so that the platform is all this part is about.
    hero->mLastLineY = FP(kFloorY - 10);
    hero->Motion_3_Fall_42E7F0();
    // An assertion that ends the test on failure, because Alight goes through mPlatform.
    ASSERT_EQ(hero->mPlatform, platform);
    Alight(hero, platform);
}

TEST_F(HeskJexJumpsAndFallsTest, AFallIntoAWellOfHisSizeEntersIt)
{
    const struct Case
    {
        s16 type;
        // 0 fits a hero of full size and 1 one of half size, for both record types. A well of the
        // other size is fallen past, and so is a fitting one at 0 health.
        u8 wellScale;
        FixedPoint scale;
        FixedPoint health;
        bool enters;
    } cases[] = {
        {11, 0, kFullScale, FP(1), true},  {45, 0, kFullScale, FP(1), true},       {11, 1, kFullScale, FP(1), false},
        {45, 1, kHalfScale, FP(1), true},  {11, 0, kFullScale, FixedPoint{}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " scale word " << static_cast<s32>(c.wellScale));
        // The box runs from 200 to 50 above the floor around his 100, and the floor is too far
        // down to be met in this frame. What is left to decide is the record and his health.
        LoadPath({Floor()},
                 {{c.type, 0, kHeroX - 20, kFloorY - 200, kHeroX + 20, kFloorY - 50, 0, {c.wellScale, 0}, std::nullopt}});
        Jex* hero = Airborne(3, kHeroX, kFloorY - 100, c.scale);
        hero->mHealth = c.health;
        hero->Motion_3_Fall_42E7F0();
        EXPECT_EQ(hero->mCurrentMotion, c.enters ? 74 : 3);
        EXPECT_EQ(hero->mJexFlags1.Get(Jex::eInWell), c.enters);
    }
}

// Each entry falls every frame and becomes the plain fall at its animation's end; the hop's also
// steps back and falls faster.
TEST_F(HeskJexJumpsAndFallsTest, TheFallEntries)
{
    using Handler = void (Jex::*)();
    const struct Case
    {
        s16 motion;
        Handler handler;
    } cases[] = {
        {87, &Jex::Motion_87_ToFall_428FA0},         {93, &Jex::Motion_93_WalkOffEdge_429840},
        {94, &Jex::Motion_94_RunOffEdge_429860},     {95, &Jex::Motion_95_SneakOffEdge_429880},
        {96, &Jex::Motion_96_HopToFall_4298A0},      {97, &Jex::Motion_97_RunJumpToFall_429930},
        {100, &Jex::Motion_100_RollOffLedge_429950},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "motion " << c.motion);
        Jex* hero = Airborne(c.motion, kHeroX, kFloorY - 150);
        (hero->*c.handler)();
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        // The entry after a hop adds 4 to gravity's 1.8, so its first frame falls at 5.8 where the
        // others fall at 1.8.
        const FixedPoint firstSpeed = c.motion == 96 ? FP(4) + kGravity : kGravity;
        EXPECT_EQ(hero->mSpeedY, firstSpeed);
        EXPECT_EQ(hero->mPosX, c.motion == 96 ? FP(kHeroX - 5) : FP(kHeroX));
        AtFrame(hero, 4, true);
        (hero->*c.handler)();
        // For motion 87 itself this means that it goes on unchanged at the end of its animation.
        EXPECT_EQ(hero->mCurrentMotion, 87);
    }
}

TEST_F(HeskJexJumpsAndFallsTest, TheDeadlyLandingShakesAndDiesOnceItsWaitIsOver)
{
    Jex* hero = Hero();
    hero->mCurrentMotion = 86;
    hero->mHealth = {};
    // The same 30 frames that the fall sets when it hands over to this motion.
    hero->mStateTimer = Hesk::gnFrameCount_507670 + 30;
    AtFrame(hero, 0);
    hero->Motion_86_FallLandDie_42EDD0();
    EXPECT_EQ(Played(), std::vector<PlayedDefinition>{SoundEffect(78, 85)});
    EXPECT_EQ(HeskSoundTestSupport::sHeskStartedSequences, (std::vector<StartedSequence>{{10, 1, 95, 95}}));
    // The sound, the sequence and the single shake with flag 1 all belong to frame 0.
    EXPECT_EQ(sShakes, std::vector<s16>{1});

    AtFrame(hero, 6, true);
    // The animation is over but the wait has one frame to go, so he stays in motion 86. Both have
    // to be over, and the wait ends on the very frame that mStateTimer names.
    Hesk::gnFrameCount_507670 = hero->mStateTimer - 1;
    hero->Motion_86_FallLandDie_42EDD0();
    EXPECT_EQ(hero->mCurrentMotion, 86);
    Hesk::gnFrameCount_507670 = hero->mStateTimer;
    hero->Motion_86_FallLandDie_42EDD0();
    EXPECT_EQ(hero->mCurrentMotion, 60);
    EXPECT_TRUE(hero->mJexFlags1.Get(Jex::eDead));
    EXPECT_EQ(hero->mStateTimer, 0);
    // Still the one shake from frame 0: the two later calls added none.
    EXPECT_EQ(sShakes.size(), 1u);
}

TEST_F(HeskJexJumpsAndFallsTest, TheSoftLandingSoundsByWhatLedToIt)
{
    const struct Case
    {
        // Goes into mQueuedMotion, where the fall leaves the motion it came from.
        s16 previous;
        bool pendingSoft;
        EnvironmentSfx sound;
    } cases[] = {
        {3, false, EnvironmentSfx::eHeavyLanding_5},
        {91, false, EnvironmentSfx::eLanding_6},
        {3, true, EnvironmentSfx::eHeavyLanding_5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "after " << c.previous << (c.pendingSoft ? ", pending" : ""));
        Jex* hero = Hero();
        hero->mCurrentMotion = 98;
        hero->mQueuedMotion = c.previous;
        hero->mJexFlags1.SetTo(Jex::eSoftLanding, c.pendingSoft);
        AtFrame(hero, 2);
        ForgetAll();
        // An event raised in one frame can be read after the next reset, as the check further down
        // does. Two resets in a row therefore push out any noise that an earlier case raised.
        Hesk::Events_Reset_Active_417320();
        Hesk::Events_Reset_Active_417320();
        hero->Motion_98_LandSoft_42ED40();
        // The pending soft landing is used up here, so it cannot soften the next fall as well.
        EXPECT_FALSE(hero->mJexFlags1.Get(Jex::eSoftLanding));
        EXPECT_EQ(Played(), Body(c.sound, 0, 0x7FFF, hero));
        Hesk::Events_Reset_Active_417320();
        // A pending soft landing still makes the heavy sound but raises no noise event, so the
        // first and third rows differ in this check alone.
        EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventNoise) != nullptr, !c.pendingSoft);

        AtFrame(hero, 5, true);
        hero->Motion_98_LandSoft_42ED40();
        EXPECT_EQ(hero->mCurrentMotion, 0);
    }
}

// ---- Ledges caught in the air ----

// A ledge floor 40 above the feet, from 450 to 550, with its record around the hands.
constexpr s32 kLedgeY = kFloorY - 40;

Fixtures::HeskPathLine LedgeLine(u8 type = 0)
{
    return Fixtures::HeskPathLine{450, kLedgeY, 550, kLedgeY, type, -1, -1};
}

TEST_F(HeskJexJumpsAndFallsTest, ALedgeIsCaughtFromAFallOnlyWhileMovingSideways)
{
    const struct Case
    {
        const char* what;
        s16 type;
        // The entries are read differently by type. For an edge (4) the first gives the side and
        // the third whether it can be caught; for a hoist (3) the third gives the side it is faced
        // from.
        std::vector<u8> fields;
        FixedPoint speedX;
        bool facingLeft;
        bool caught;
    } cases[] = {
        {"an edge, moving", 4, {2, 0, 1, 0}, FP(2), false, true},
        {"an edge, falling straight", 4, {2, 0, 1, 0}, FixedPoint{}, false, false},
        {"an edge that cannot be caught", 4, {2, 0, 0, 0}, FP(2), false, false},
        {"an edge to the other side", 4, {0, 0, 1, 0}, FP(2), false, false},
        {"a hoist at the hands, faced", 3, {0, 0, 1, 0}, FP(2), false, true},
        {"a hoist at the hands, moving left", 3, {0, 0, 0, 0}, FP(-2), true, true},
        {"a hoist to the other side", 3, {0, 0, 0, 0}, FP(2), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The edge lies below the hands, the hoist where the hands are.
        const s16 top = c.type == 4 ? kFloorY - 60 : kFloorY - 45;
        // The ledge line is 40 above the floor. The edge's box ends on it, while the hoist's box,
        // from 45 to 25 above the floor, spans it.
        const s16 bottom = c.type == 4 ? kFloorY - 40 : kFloorY - 25;
        LoadPath({Floor(100, 400), LedgeLine()},
                 {{c.type, 0, 490, top, 540, bottom, 0, c.fields, std::nullopt}});
        Jex* hero = Airborne(3, kHeroX, kFloorY - 10);
        Face(hero, c.facingLeft);
        hero->mSpeedX = c.speedX;
        hero->Motion_3_Fall_42E7F0();
        EXPECT_EQ(hero->mCurrentMotion, c.caught ? 68 : 3);
        // The record is found in the refused rows as well. This proves that they fail by its
        // fields or his speed, not because the box missed him.
        ASSERT_NE(hero->mCurrentTlv, nullptr);
        EXPECT_EQ(hero->mCurrentTlv->mTlvType, c.type);
        if (c.caught)
        {
            // The record's middle is a grid line.
            EXPECT_EQ(hero->mPosX, FP(515));
            ExpectOnHeight(hero->mPosY, kLedgeY);
            EXPECT_EQ(hero->mCurrentLine, Line(1));
            EXPECT_EQ(hero->mSpeedX, FixedPoint{});
            EXPECT_EQ(hero->mSpeedY, FixedPoint{});
        }
    }
}

TEST_F(HeskJexJumpsAndFallsTest, ALedgeIsCaughtInARunningJumpWhereTheHandsWere)
{
    const struct Case
    {
        const char* what;
        s16 type;
        s16 width;
        std::vector<u8> fields;
        FixedPoint scale;
        bool caught;
    } cases[] = {
        {"a hoist within the camera", 3, 40, {0, 0, 1, 0}, kFullScale, true},
        {"a hoist into the camera above", 3, 40, {2, 0, 1, 0}, kFullScale, false},
        {"a hoist too narrow for him", 3, 18, {0, 0, 1, 0}, kFullScale, false},
        {"a hoist faced the other way", 3, 40, {0, 0, 0, 0}, kFullScale, false},
        {"an edge that can be caught", 4, 40, {1, 0, 1, 0}, kFullScale, true},
        {"an edge that cannot", 4, 40, {1, 0, 0, 0}, kFullScale, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The hands were at x 510 before this frame's step of 5.
        const s16 left = static_cast<s16>(515 - c.width / 2);
        LoadPath({Floor(100, 400), LedgeLine()},
                 {{c.type, 0, left, kLedgeY, static_cast<s16>(left + c.width), kLedgeY + 40, 0, c.fields,
                   std::nullopt}});
        Jex* hero = Airborne(33, 510, kLedgeY + 30, c.scale);
        hero->mSpeedX = FP(5);
        // He is still rising, so a running jump can catch a ledge before its highest point.
        hero->mSpeedY = FP(-3);
        hero->mNextMotion = 4;
        hero->Motion_33_RunJumpMid_426FA0();
        // Where nothing is caught he stays in the jump, since the animation is not at its end and
        // the floor stops at 400.
        EXPECT_EQ(hero->mCurrentMotion, c.caught ? 68 : 33);
        ASSERT_NE(hero->mCurrentTlv, nullptr);
        EXPECT_EQ(hero->mCurrentTlv->mTlvType, c.type);
        if (c.caught)
        {
            EXPECT_EQ(hero->mPosX, FP(515));
            ExpectOnHeight(hero->mPosY, kLedgeY);
            EXPECT_EQ(hero->mCurrentLine, Line(1));
            EXPECT_EQ(hero->mSpeedX, FixedPoint{});
            // The 4 set above is dropped with the catch, so no motion chosen in the air is carried
            // into the hang.
            EXPECT_EQ(hero->mNextMotion, 0);
        }
    }
}

} // namespace

} // namespace HeskJexJumpsAndFallsTests
