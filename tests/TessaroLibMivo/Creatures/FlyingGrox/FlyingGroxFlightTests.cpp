/*
 * Checks how a flying guard moves, bumps, bobs, sounds and sees by putting it in a small world of
 * path lines, setting its fields by hand, running a call and comparing what it leaves. Flyer
 * builds a guard that follows its line, and Fly turns it into a free flyer whose bumps show in its
 * position, motion, sounds and particle bursts. The recorded sounds, the frame counter, the random
 * seed and the burst list are shared within a test, so tests set or empty them before a measured
 * call where they matter. The randomised tests run a shortcut (kept lines, looked-up roots, a
 * separate division) against the plain computation on the same input and demand equal results.
 */
#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Creatures/Grox/GroxSounds.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Math/Math.hpp"
#include "TessaroLibMivo/Creatures/FlyingGrox/FlyingGroxWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace FlyingGroxFlightTests {

namespace {

using Fixtures::FlyingGroxFields;
using FlyingGroxWorld::kLineY;

// The limit written into the test record. A guard that accelerates from 4.9 by 0.4 has to end at 5
// and not at 5.3.
constexpr s16 kMaxVelocity = 5;
// 0.4 as the guard holds it, and the deceleration it brakes by.
constexpr s32 kAccelerationRaw = 0x6666;
// A free flyer's speed of 5 after a frame's braking.
constexpr FixedPoint kBraked5 = FP_FromRaw((5 << 16) - kAccelerationRaw);

// Takes the 16.16 bits themselves, so that an expected value such as 0x10000 - 0x6666 is compared
// bit for bit; Decimal goes through a double and suits values written as fractions.
FixedPoint Raw(s32 raw)
{
    return FP_FromRaw(raw);
}

FixedPoint Decimal(double d)
{
    return FP_FromDouble(d);
}

// A startDirection of 0 makes the attached guard travel forward and 1 backward, which the
// attaching test checks through kForward.
FlyingGroxFields Fields(s16 startDirection = 0)
{
    FlyingGroxFields fields;
    fields.maxVelocity = kMaxVelocity;
    fields.startDirection = startDirection;
    return fields;
}

// A line of a test's own through (x1, y1) and (x2, y2) of the type, linked to none.
Fixtures::PathLineDesc Plain(s16 x1, s16 y1, s16 x2, s16 y2, u8 type)
{
    return LivingWorld::Line(x1, y1, x2, y2, type);
}

// The ray cast finds its hits to within a tenth of a pixel.
constexpr double kRayPrecision = 0.1;

// Adds guards placed on given lines or in free flight to the world fixture, and counts of the
// sounds and bursts they cause. Guards are raw pointers that each test destroys itself, so that
// its next case starts without the last one's guard.
class FlyingGroxFlightTest : public FlyingGroxWorldTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the resource goes into the heap of the world it
        // prepares. The resource is filed under the id that the sparks' animation record names.
        FlyingGroxWorldTest::SetUp();
        // The bumps' sparks.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kBurstSparksAnimId)).bytes,
                  static_cast<u32>(AnimRec_Mivo(kBurstSparksAnimId).mResourceId));
    }

    // The guard on the lines (the level chain unless given), at the start of the first, which its
    // record's rectangle crosses.
    FlyingGrox* Flyer(const std::vector<Fixtures::PathLineDesc>& lines = FlyingGroxWorld::LevelChain(),
                      std::vector<std::vector<Fixtures::PathRecordDesc>> records = {}, s16 startDirection = 0)
    {
        // The rectangle is 20 wide and 40 high, about the middle of the line in x and its first
        // end in y. A level line from 400 to 500 gives x 440 to 460, which the line crosses; a
        // steep line could miss its own rectangle, so the first line given should be level.
        const Fixtures::PathLineDesc& first = lines.front();
        const s16 midX = static_cast<s16>((first.x1 + first.x2) / 2);
        return Build(Fixtures::FlyingGroxRecord(static_cast<s16>(midX - 10), static_cast<s16>(first.y1 - 20),
                                                static_cast<s16>(midX + 10), static_cast<s16>(first.y1 + 20),
                                                Fields(startDirection)),
                     lines, records);
    }

    // A free-flying guard at (x, y) with its speed, steered by (dirX, dirY) this frame.
    static void Fly(FlyingGrox* guard, FixedPoint x, FixedPoint y, FixedPoint vx, FixedPoint vy,
                    FixedPoint dirX = {}, FixedPoint dirY = {})
    {
        // This brain makes Movement_4396E0 take the free-flight way, with braking, steering and
        // collisions, in place of following the line. The position goes into mPosX and mPosY
        // because the movement starts from these and writes mPathX and mPathY itself.
        guard->SetBrain(&FlyingGrox::Brain_12_Possessed_436040);
        guard->mPosX = x;
        guard->mPosY = y;
        guard->mVelocityX = vx;
        guard->mVelocityY = vy;
        guard->mMoveDirX = dirX;
        guard->mMoveDirY = dirY;
    }

    static void DestroyBursts()
    {
        // Bursts stay listed after the call that made them, so a test that expects an exact number
        // removes them before its next case.
        for (ParticleBurst* burst : LivingWorld::ListedOf<ParticleBurst>())
        {
            Destroy(burst);
        }
    }

    s32 Played(const SfxDefinition* def) const
    {
        // Counts the sound calls recorded since the last Clear whose definition is the very table
        // entry asked for. The comparison is by address, so two entries with equal contents are
        // told apart.
        s32 n = 0;
        for (const auto& d : mSounds->Definitions())
        {
            n += d.def == def ? 1 : 0;
        }
        return n;
    }

    s32 BumpWords() const
    {
        // Entry 13 is the word spoken at a floor and 14 the one at a ceiling; wall bumps are
        // checked by the sum, which accepts either.
        return Played(&sGroxVoxcallEntries_560868[13]) + Played(&sGroxVoxcallEntries_560868[14]);
    }
};

TEST_F(FlyingGroxFlightTest, PathSpeedAcceleratesToTheLimitAndBrakesByTheDeceleration)
{
    // Braking applies when there is no acceleration: 1.0 with none becomes 0.6, while 1.0 with 0.4
    // becomes 1.4 and is not braked as well. A speed no larger than the deceleration becomes 0 and
    // does not swing past it to the other sign.
    const struct
    {
        s32 acceleration;
        double speed;
        s32 after;
    } cases[] = {
        {0, 0.3, 0},                                   // within the deceleration: stops
        {0, 0.4, 0},                                   // at it: stops
        {0, -0.3, 0},
        {0, -1.0, -0x10000 + kAccelerationRaw},        // -0.6
        {0, 1.0, 0x10000 - kAccelerationRaw},          // 0.6
        {kAccelerationRaw, 1.0, 0x10000 + kAccelerationRaw},
        {kAccelerationRaw, 4.9, kMaxVelocity << 16},   // held at the limit
        {-kAccelerationRaw, -4.9, -(kMaxVelocity << 16)},
    };
    for (const auto& c : cases)
    {
        FlyingGrox* guard = Flyer();
        guard->SetLine(LineAt(1));
        guard->mLineDistance = FP(50);
        guard->mPosX = FP(550);
        guard->mPathSpeed = Decimal(c.speed);
        guard->mPathAcceleration = Raw(c.acceleration);
        guard->Movement_4396E0();
        EXPECT_EQ(guard->mPathSpeed.fpValue, c.after) << c.speed << " " << c.acceleration;
        // On a level line the speed is the sideways move.
        EXPECT_EQ(guard->mVelocityX.fpValue, c.after) << c.speed;
        EXPECT_EQ(guard->mVelocityY.fpValue, 0);
        EXPECT_EQ(guard->mPathX, FP(550) + Raw(c.after));
        // The acceleration is a request for one frame. The movement clears it, so it has to be
        // given anew each frame or the guard brakes.
        EXPECT_EQ(guard->mPathAcceleration, FixedPoint{});
        Destroy(guard);
    }
}

TEST_F(FlyingGroxFlightTest, AdvancingPassesOntoLinkedLinesUnlessBrakingOrAtAnEnd)
{
    // 0 and 1 linked; 2 of stored length 0 leads on to 3, whose next index names no line.
    std::vector<Fixtures::PathLineDesc> lines = {
        Fixtures::FlightLine(400, kLineY, 450, kLineY, -1, 1),
        Fixtures::FlightLine(450, kLineY, 500, kLineY, 0, -1),
        Fixtures::FlightLine(600, kLineY, 620, kLineY, -1, 3, 0),
        Fixtures::FlightLine(620, kLineY, 660, kLineY, 2, 99),
    };
    const struct
    {
        s32 line;
        s32 distance;
        s32 step;
        bool braking;
        s32 endLine;
        s32 endDistance;
        s32 endX;
    } cases[] = {
        {0, 49, 3, false, 1, 2, 452},   // 1 left on the line: 2 into the next
        {0, 49, 3, true, 0, 50, 450},   // braking stops at the end point
        {1, 1, -3, false, 0, 48, 448},  // back onto the previous line
        {1, 1, -3, true, 1, 0, 450},
        {1, 49, 3, false, 1, 50, 500},  // no next line
        {0, 1, -3, false, 0, 0, 400},   // no previous line
        {2, 0, 1, false, 3, 1, 621},    // a stored length of 0 is passed over
        {3, 39, 3, false, 3, 40, 660},  // a link outside the path's lines is no line
    };
    for (const auto& c : cases)
    {
        FlyingGrox* guard = Flyer(lines);
        ASSERT_EQ(guard->SetLine(LineAt(c.line)), 1);
        guard->mLineDistance = FP(c.distance);
        // This assigns the whole word after SetLine has written its end flags to it, so the cases
        // at a chain's end run without kNoPreviousLine and kNoNextLine.
        guard->mFlyFlags = static_cast<u16>(c.braking ? FlyingGrox::kBraking : 0);
        FP_Point point{};
        guard->MoveAlongPath(FP(c.step), &point);
        EXPECT_EQ(guard->mCollisionLine, LineAt(c.endLine)) << c.line << " " << c.distance << " " << c.step;
        EXPECT_EQ(guard->mLineDistance, FP(c.endDistance)) << c.line << " " << c.step;
        EXPECT_EQ(point.x, FP(c.endX)) << c.line << " " << c.step;
        EXPECT_EQ(point.y, FP(kLineY));
        Destroy(guard);
    }

    FlyingGrox* guard = Flyer(lines);
    guard->SetLine(LineAt(3));
    EXPECT_EQ(guard->mPreviousLine, LineAt(2));
    EXPECT_EQ(guard->mNextLine, nullptr);
    EXPECT_EQ(guard->mFlyFlags & (FlyingGrox::kNoPreviousLine | FlyingGrox::kNoNextLine), FlyingGrox::kNoNextLine);
    // The result tells whether the guard now has a line. Null is accepted and detaches it.
    EXPECT_EQ(guard->SetLine(nullptr), 0);
    EXPECT_EQ(guard->mCollisionLine, nullptr);
    // Not moving asks for the guard's own point.
    guard->mPosX = FP(1);
    guard->mPosY = FP(2);
    FP_Point point{};
    guard->MoveAlongPath(FixedPoint{}, &point);
    EXPECT_EQ(point.x, FP(1));
    EXPECT_EQ(point.y, FP(2));
    Destroy(guard);
}

// AttachToLine works from the line and position the guard already has. The distance is the
// straight one from the line's first end, so a guard beside the line counts its height too, and
// the path point stays where the guard is instead of being moved onto the line.
TEST_F(FlyingGroxFlightTest, AttachingMeasuresTheDistanceFromTheLinesStartAndTakesTheRecordsDirection)
{
    for (s16 direction : {0, 1})
    {
        FlyingGrox* guard = Flyer(FlyingGroxWorld::LevelChain(), {}, direction);
        guard->mPosX = FP(530);
        guard->mPosY = FP(kLineY + 40);
        // A speed, a throw spot and braking are set beforehand so that the checks can tell that
        // attaching drops them.
        guard->mPathSpeed = FP(3);
        guard->mFlyFlags = FlyingGrox::kHasThrowSpot | FlyingGrox::kBraking;
        // Put in directly, without SetLine, so that the length and link flags checked below come
        // from AttachToLine.
        guard->mCollisionLine = LineAt(1);
        guard->AttachToLine();
        // sqrt(30 * 30 + 40 * 40)
        EXPECT_EQ(guard->mLineDistance, FP(50));
        EXPECT_EQ(guard->mPathSpeed, FixedPoint{});
        EXPECT_EQ(guard->mPathX, FP(530));
        EXPECT_EQ(guard->mPathY, FP(kLineY + 40));
        EXPECT_EQ(guard->mFlyFlags & (FlyingGrox::kHasThrowSpot | FlyingGrox::kBraking), 0);
        EXPECT_EQ((guard->mFlyFlags & FlyingGrox::kForward) != 0, direction == 0);
        EXPECT_EQ(guard->mLineLength, FP(100));
        EXPECT_EQ(guard->mFlyFlags & (FlyingGrox::kNoPreviousLine | FlyingGrox::kNoNextLine), 0);
        Destroy(guard);
    }

    // The reverse angle is half a turn on, wrapped into the turn.
    FlyingGrox* guard = Flyer(
        {Fixtures::FlightLine(400, kLineY, 500, kLineY, -1, -1), Fixtures::FlightLine(500, 50, 400, 50, -1, -1)});
    // A turn has 256 steps. The two lines run opposite ways, so their angles lie 128 apart, and
    // for one of them adding half a turn passes 255 and has to wrap.
    for (s32 line : {0, 1})
    {
        guard->SetLine(LineAt(line));
        const s32 angle = FP_GetExponent(guard->mLineAngle);
        const s32 reverse = FP_GetExponent(guard->mLineReverseAngle);
        EXPECT_GE(reverse, 0) << line;
        EXPECT_LT(reverse, 256) << line;
        EXPECT_EQ((angle + 128) % 256, reverse) << line;
    }
    Destroy(guard);
}

TEST_F(FlyingGroxFlightTest, BoundsAreFoundAroundALineEndAndOnlyTheLeftLookupTakesTheEdgesMagnitude)
{
    // The outer vector has one entry for each cell of the path. The bounds at 495 and 700 go into
    // cell 1 and those at x 0 into cell 0.
    std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
    records[1].push_back(Fixtures::GroxBoundRecord(32, 495, 95, 1));
    records[1].push_back(Fixtures::GroxBoundRecord(45, 700, 95, 1));
    // Near the path's left edge: a point at x 5 looks for a left bound from x 20.
    records[0].push_back(Fixtures::GroxBoundRecord(32, 0, 95, 1));
    records[0].push_back(Fixtures::GroxBoundRecord(45, 0, 195, 1));
    FlyingGrox* guard = Flyer({Fixtures::FlightLine(550, kLineY, 650, kLineY, -1, -1)}, records);
    // The lookup reaches 25 pixels to either side. From 475 it reaches 500 and touches the bound
    // that starts at 495; from 460 it ends at 485 and misses. At x 5 the left edge is -20, whose
    // magnitude is 20, which moves the left lookup off the bound at the path's edge.
    const struct
    {
        s16 x;
        s16 y;
        s32 found;
    } cases[] = {
        {500, 100, 32}, {475, 100, 32}, {460, 100, 0}, {700, 120, 45}, {600, 100, 0},
        {5, 100, 0},    // the left bound at 0..10 lies outside 20..30
        {5, 200, 45},   // the right bound's lookup keeps -20
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(static_cast<s32>(guard->FindLeftOrRightBound_43B0A0(FP(c.x), FP(c.y))), c.found) << c.x << "," << c.y;
    }
    Destroy(guard);
}

// DecidePathAcceleration compares the way left to a stopping place, a heeded bound or the chain's
// end, with the distance needed to stop: at speed 2 that is 2 * 2 / (2 * 0.4) = 5. With 50 left
// the guard speeds up; with 3 left the acceleration is 0, so that the next movement brakes. The
// result is 1 when it has arrived at rest.
TEST_F(FlyingGroxFlightTest, ALeftBoundStopsLeftwardPatrolTravelAndLetsRightwardPass)
{
    // Line 0 runs right to 500 and line 1 on to 600; a left bound at 500, a right bound at 400.
    std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
    records[1].push_back(Fixtures::GroxBoundRecord(32, 495, 95, 1));
    records[1].push_back(Fixtures::GroxBoundRecord(45, 395, 95, 1));
    const std::vector<Fixtures::PathLineDesc> lines = Fixtures::FlightLineChain({{400, kLineY}, {500, kLineY}, {600, kLineY}}, 0);
    const struct
    {
        const char* what;
        s32 line;
        bool forward;
        s32 distance;
        double speed;
        s16 stopAtBounds;
        s16 arrived;
        s32 acceleration; // in units of the guard's acceleration
        bool braking;
    } cases[] = {
        {"leftward at rest beside the left bound: arrived", 1, false, 2, 0, 1, 1, 0, true},
        {"leftward far from it: speeds up", 1, false, 50, -2, 1, 0, -1, true},
        {"leftward within the stopping distance: brakes", 1, false, 3, -2, 1, 0, 0, true},
        {"leftward, bounds not heeded", 1, false, 2, 0, 0, 0, -1, false},
        {"rightward onto the left bound: passes", 0, true, 98, 2, 1, 0, 1, false},
        {"leftward onto the right bound: passes", 0, false, 2, -2, 1, 0, -1, false},
        {"rightward at the chain's end at rest: arrived", 1, true, 98, 0, 0, 1, 0, true},
        {"rightward toward the chain's end, not heeding bounds", 1, true, 50, 2, 0, 0, 1, true},
    };
    for (const auto& c : cases)
    {
        FlyingGrox* guard = Flyer(lines, records);
        guard->SetLine(LineAt(c.line));
        guard->mLineDistance = FP(c.distance);
        guard->mPathSpeed = Decimal(c.speed);
        // kBraking is on before each call, so the cases that expect it off show that the decision
        // clears it. It can stay on while speeding up, as in the leftward case far from the bound.
        guard->mFlyFlags = static_cast<u16>((guard->mFlyFlags & ~FlyingGrox::kForward) |
                                            (c.forward ? FlyingGrox::kForward : 0) | FlyingGrox::kBraking);
        // The decision writes 100 or -100, so a 7 found afterwards means that mMoveDirX was left
        // alone.
        guard->mMoveDirX = FP(7);
        EXPECT_EQ(guard->DecidePathAcceleration(c.stopAtBounds), c.arrived) << c.what;
        EXPECT_EQ(guard->mPathAcceleration.fpValue, c.acceleration * kAccelerationRaw) << c.what;
        EXPECT_EQ((guard->mFlyFlags & FlyingGrox::kBraking) != 0, c.braking) << c.what;
        // The travel direction follows the acceleration and stays without it.
        const s32 dirX = c.acceleration > 0 ? 100 : c.acceleration < 0 ? -100 : 7;
        EXPECT_EQ(guard->mMoveDirX, FP(dirX)) << c.what;
        Destroy(guard);
    }
}

// The spot is measured along the line like mLineDistance, so the way to go is the difference of
// the two. The result stays 0 even at the spot: it does not report reaching it.
TEST_F(FlyingGroxFlightTest, HeadingForABombingSpotAcceleratesOnlyWhileItCanStillStopThere)
{
    const struct
    {
        double speed;
        s32 spot;
        s32 acceleration;
    } cases[] = {
        {2, 80, 1}, // needs 5 to stop, 30 to go
        {2, 54, 0}, // 4 to go
        {0, 50, 0}, // at the spot
    };
    for (const auto& c : cases)
    {
        FlyingGrox* guard = Flyer();
        guard->mLineDistance = FP(50);
        guard->mPathSpeed = Decimal(c.speed);
        guard->mThrowSpotDistance = FP(c.spot);
        guard->mFlyFlags |= FlyingGrox::kHasThrowSpot | FlyingGrox::kForward;
        EXPECT_EQ(guard->DecidePathAcceleration(0), 0);
        EXPECT_EQ(guard->mPathAcceleration.fpValue, c.acceleration * kAccelerationRaw) << c.spot;
        Destroy(guard);
    }
}

// A frame of free flight brakes along the velocity, then adds the steering, then cuts the result
// to mMaxSpeed. The speed it goes by is the root of the sum of squares rounded down, so 0.5 and
// 0.5 count as 0. Without steering such a remainder is dropped; with steering it is kept and added
// to, giving 0.9 and 0.5.
TEST_F(FlyingGroxFlightTest, FreeFlightBrakesSteersAndIsHeldToTheLimit)
{
    const struct
    {
        const char* what;
        double vx;
        double vy;
        double dirX;
        double dirY;
        double wantX;
        double wantY;
    } cases[] = {
        // A whole speed of 0: no braking.
        {"still, no input", 0.5, 0.5, 0, 0, 0, 0},
        {"still, steered", 0.5, 0.5, 0.4, 0, 0.9, 0.5},
        {"braked along its way", 2, 0, 0, 0, 1.6, 0},
        {"braked and steered", 0, -3, 0.4, 0, 0.4, -2.6},
        // 8.5 diagonally, a whole speed of 8: braked to 5.7 each, a whole 8 again, cut to 5.5 / 8 of it.
        {"cut back to the limit", 6, 6, 0, 0, 3.91875, 3.91875},
    };
    for (const auto& c : cases)
    {
        FlyingGrox* guard = Flyer();
        // Braking 6 and 6 takes 0.4 * 6 / 8 = 0.3 from each. As the cut goes by the whole speed,
        // the result is not exactly 5.5 long: 3.91875 in both directions makes about 5.54.
        guard->mMaxSpeed = Decimal(5.5);
        Fly(guard, FP(550), FP(200), Decimal(c.vx), Decimal(c.vy), Decimal(c.dirX), Decimal(c.dirY));
        guard->Movement_4396E0();
        // The raw deceleration is a little under 0.4 and the fixed-point steps round, hence the
        // tolerance. The path point below is the plain sum with the velocity and is compared
        // exactly.
        EXPECT_NEAR(FP_GetDouble(guard->mVelocityX), c.wantX, 0.002) << c.what;
        EXPECT_NEAR(FP_GetDouble(guard->mVelocityY), c.wantY, 0.002) << c.what;
        EXPECT_EQ(guard->mPathX, FP(550) + guard->mVelocityX) << c.what;
        EXPECT_EQ(guard->mPathY, FP(200) + guard->mVelocityY) << c.what;
        // The sprite hangs 20 below the path point.
        EXPECT_EQ(guard->mPosY, guard->mPathY + FP(20)) << c.what;
        // Steering lasts one frame, like the path acceleration.
        EXPECT_EQ(guard->mMoveDirX, FixedPoint{});
        Destroy(guard);
    }
}

// Rising 4.6 from 100 would put the top, 20 above the path point, at 75.4 and past the ceiling.
// The guard is stopped at 98 with its top at 78, then bounces down by the braked speed to 102.6.
TEST_F(FlyingGroxFlightTest, ACeilingBumpStopsTheRiseSpeaksOnceInTenFramesAndSparks)
{
    // A ceiling at 78 over the guard's path point at 100: its top reaches it rising 4.6.
    const std::vector<Fixtures::PathLineDesc> lines = {Fixtures::FlightLine(400, 200, 700, 200, -1, -1),
                                                       Plain(400, 78, 700, 78, 0)};
    const struct
    {
        double dirX;
        s16 motion;
    } steer[] = {{0.05, 20}, {-0.05, 20}, {0.5, 0}, {0.0999, 20}, {0.1, 0}, {-0.1, 0}};
    // Steering of less than 0.1 to either side shows bump motion 20; at 0.1 itself the motion
    // stays 0.
    for (const auto& s : steer)
    {
        FlyingGrox* guard = Flyer(lines);
        sGnFrame_5C1B84 = 11;
        mSounds->Clear();
        Fly(guard, FP(550), FP(100), FixedPoint{}, FP(-5), Decimal(s.dirX));
        // CollisionUp_43A640 is called by itself here, so the position still shows the touch,
        // before the bounce that the whole movement adds.
        EXPECT_EQ(guard->CollisionUp_43A640(-kBraked5), 1);
        EXPECT_EQ(guard->mCurrentMotion, s.motion) << s.dirX;
        // Its top on the ceiling.
        EXPECT_NEAR(FP_GetDouble(guard->mPosY), 98, kRayPrecision);
        DestroyBursts();
        Destroy(guard);
    }

    FlyingGrox* guard = Flyer(lines);
    // A word sets the frame from which the next may be spoken, 10 to 13 frames on. After frame 11
    // that is 24 at the latest, so 16 is silent and 25 speaks; after 25 it is 35 at the earliest,
    // so 30 is silent. A bump with a word plays body sound 12, a silent one 13.
    const struct
    {
        u32 frame;
        s32 words;
        const SfxDefinition* word;
        const SfxDefinition* sound;
    } bumps[] = {
        {11, 1, &sGroxVoxcallEntries_560868[14], &sGroxBodySounds[12]},
        {16, 0, nullptr, &sGroxBodySounds[13]}, // 5 frames on: silent
        {25, 1, &sGroxVoxcallEntries_560868[14], &sGroxBodySounds[12]},
        {30, 0, nullptr, &sGroxBodySounds[13]},
    };
    // Bursts are not removed between these bumps, so this is the running total; a silent bump must
    // add none.
    s32 bursts = 0;
    for (const auto& b : bumps)
    {
        sGnFrame_5C1B84 = b.frame;
        mSounds->Clear();
        // The last bump left the guard lower and moving down, so it goes back to the same start.
        // The guard itself is kept, because mNextBumpVoiceFrame must carry over from bump to bump.
        Fly(guard, FP(550), FP(100), FixedPoint{}, FP(-5));
        guard->Movement_4396E0();
        EXPECT_EQ(BumpWords(), b.words) << b.frame;
        if (b.word)
        {
            EXPECT_EQ(Played(b.word), 1) << b.frame;
            for (const auto& d : mSounds->Definitions())
            {
                if (d.def == b.word)
                {
                    // Volume 127; the pitch is drawn from 256 to 512, whose span of 257 always
                    // gives its lowest value.
                    EXPECT_EQ(d.left, 127) << b.frame;
                    EXPECT_EQ(d.right, 127) << b.frame;
                    EXPECT_EQ(d.pitchMin, 256) << b.frame;
                    EXPECT_EQ(d.pitchMax, 256) << b.frame;
                }
            }
            EXPECT_GE(guard->mNextBumpVoiceFrame, static_cast<s32>(b.frame) + 10);
            EXPECT_LE(guard->mNextBumpVoiceFrame, static_cast<s32>(b.frame) + 13);
            bursts++;
        }
        EXPECT_EQ(Played(b.sound), 1) << b.frame;
        // Bounced: down by the speed it rose from the ceiling's touch.
        EXPECT_NEAR(FP_GetDouble(guard->mPathY - kBraked5), 98, kRayPrecision) << b.frame;
        EXPECT_GT(guard->mVelocityY, FixedPoint{});
        const std::vector<ParticleBurst*> made = LivingWorld::ListedOf<ParticleBurst>();
        ASSERT_EQ(static_cast<s32>(made.size()), bursts) << b.frame;
        if (b.word)
        {
            // The newest burst is the last in the list. Its sparks start 7 below the ceiling line.
            EXPECT_EQ(made.back()->mPosX, FP(550));
            EXPECT_NEAR(FP_GetDouble(made.back()->mPosY), 78 + 7, kRayPrecision);
            EXPECT_EQ(made.back()->mParticleCount, 5);
            EXPECT_EQ(made.back()->mType, BurstType::eGreySparks_6);
        }
    }
    Destroy(guard);
}

// Sinking 4.6 from 100 would put the bottom at 114.6, past the floor at 113. The touch is at 103,
// and the bounce ends at 98.4.
TEST_F(FlyingGroxFlightTest, AFloorBumpShowsTheDownwardBumpAndSpeaksWithoutSparksOrSound)
{
    const std::vector<Fixtures::PathLineDesc> lines = {Fixtures::FlightLine(400, 40, 700, 40, -1, -1),
                                                       Plain(400, 113, 700, 113, 0)};
    FlyingGrox* guard = Flyer(lines);
    sGnFrame_5C1B84 = 20;
    mSounds->Clear();
    Fly(guard, FP(550), FP(100), FixedPoint{}, FP(5));
    guard->Movement_4396E0();
    EXPECT_EQ(guard->mCurrentMotion, 19);
    // Bottom at 10 below the path point touches 113, then the bounce.
    EXPECT_NEAR(FP_GetDouble(guard->mPathY + kBraked5), 103, kRayPrecision);
    EXPECT_EQ(BumpWords(), 1);
    EXPECT_EQ(Played(&sGroxVoxcallEntries_560868[13]), 1);
    EXPECT_EQ(Played(&sGroxBodySounds[12]) + Played(&sGroxBodySounds[13]), 0);
    EXPECT_TRUE(LivingWorld::ListedOf<ParticleBurst>().empty());
    // The next word 10 frames on and the low two bits of the byte drawn last.
    const u8 gap = sRandomBytes_546744[static_cast<u8>(sRandomSeed_5D1E10 - 1)];
    EXPECT_EQ(guard->mNextBumpVoiceFrame, 20 + 10 + (gap & 3));
    Destroy(guard);
}

// The wall is met at the box's top, 20 above the path point, or at its bottom, 10 below: 80 and
// 110 for a guard at 100. A wall from 95 down is missed at 80 and met at 110, so it still turns
// the guard back with a word and sparks, but without the body sound.
TEST_F(FlyingGroxFlightTest, AWallBumpPutsTheFrontEdgeOnTheWallAndBouncesBack)
{
    const struct
    {
        const char* what;
        Fixtures::PathLineDesc wall;
        bool hit;
        bool sound;
    } cases[] = {
        {"a wall at the box's top", Plain(570, 50, 570, 150, 1), true, true},
        {"a wall below the top only", Plain(570, 95, 570, 150, 1), true, false},
        {"a barrier for full-scale flyers", Fixtures::FlyingGroxBarrierLine(570, 50, 570, 150), true, true},
        {"a barrier for half-scale flyers", Fixtures::FlyingGroxBarrierLine(570, 50, 570, 150, true), false, false},
        {"a floor line stood upright", Plain(570, 50, 570, 150, 0), false, false},
    };
    for (const auto& c : cases)
    {
        // Start direction 1 makes the guard face the wall on its right; one built with 0 faces
        // left. The frame is 11 in each case, so a new guard is also needed to keep an earlier
        // word from silencing this one.
        FlyingGrox* guard = Flyer({Fixtures::FlightLine(400, 200, 700, 200, -1, -1), c.wall}, {}, 1);
        sGnFrame_5C1B84 = 11;
        mSounds->Clear();
        Fly(guard, FP(550), FP(100), FP(5), FixedPoint{});
        guard->Movement_4396E0();
        // Unchecked, the front edge would go from 567 to 571.6, past the wall at 570. The path
        // point is put at 553 instead and stands at 548.4 after the bounce.
        if (c.hit)
        {
            // The front edge at 567 touched 570; then back by the braked speed.
            EXPECT_NEAR(FP_GetDouble(guard->mPathX + kBraked5), 553, kRayPrecision) << c.what;
            EXPECT_LT(guard->mVelocityX, FixedPoint{}) << c.what;
            const std::vector<ParticleBurst*> made = LivingWorld::ListedOf<ParticleBurst>();
            ASSERT_EQ(made.size(), 1u) << c.what;
            // The sparks sit 5 beyond the wall and 16 below the height at which it was met: at 96
            // for a hit at the top, at 126 for one at the bottom.
            EXPECT_EQ(made[0]->mPosX, FP(575)) << c.what;
            EXPECT_NEAR(FP_GetDouble(made[0]->mPosY), (c.sound ? 80 : 110) + 16, kRayPrecision) << c.what;
            EXPECT_EQ(BumpWords(), 1) << c.what;
        }
        else
        {
            EXPECT_EQ(guard->mPathX, FP(550) + kBraked5) << c.what;
            EXPECT_EQ(BumpWords(), 0) << c.what;
        }
        EXPECT_EQ(Played(&sGroxBodySounds[12]), c.sound ? 1 : 0) << c.what;
        // No bump motion sideways.
        EXPECT_EQ(guard->mCurrentMotion, 0) << c.what;
        DestroyBursts();
        Destroy(guard);
    }
}

TEST_F(FlyingGroxFlightTest, APathFollowingGuardMeetsNoCollisionAndAGuardWithoutALineHovers)
{
    // Through a wall along its line.
    FlyingGrox* guard = Flyer({Fixtures::FlightLine(400, kLineY, 700, kLineY, -1, -1), Plain(560, 50, 560, 150, 1)});
    // 158 along a line from 400 is x 558, so the step of 4 + 1 takes the path point over a wall at
    // 560 of the type that turns a free flyer back.
    guard->mLineDistance = FP(158);
    guard->mPosX = FP(558);
    guard->mPathSpeed = FP(4);
    guard->mPathAcceleration = FP(1);
    guard->Movement_4396E0();
    EXPECT_EQ(guard->mPathX, FP(563));
    EXPECT_EQ(guard->mVelocityX, FP(5));
    EXPECT_TRUE(LivingWorld::ListedOf<ParticleBurst>().empty());
    Destroy(guard);

    // With no line to attach to, the guard stands at the middle of its record's width, (500 + 521)
    // / 2 = 510 in whole pixels, and at its top. The acceleration and sideways speed given to it
    // must come to nothing.
    FlyingGrox* hovering = Build(Fixtures::FlyingGroxRecord(500, 180, 521, 200, Fields()));
    ASSERT_EQ(hovering->mCollisionLine, nullptr);
    hovering->mPathAcceleration = FP(1);
    hovering->mVelocityX = FP(3);
    for (s32 i = 0; i < 3; i++)
    {
        hovering->Movement_4396E0();
        // The movement leaves mPosY at the sprite's height, while the next one takes it as the
        // path point's, so it is set back between the frames.
        hovering->mPosY = hovering->mPathY;
    }
    EXPECT_EQ(hovering->mPathX, FP(510));
    EXPECT_EQ(hovering->mPathY, FP(180));
    EXPECT_EQ(hovering->mVelocityX, FixedPoint{});
    Destroy(hovering);
}

// What one flyer did in a frame, for comparing two.
struct FlightStep
{
    FixedPoint posX;
    FixedPoint posY;
    FixedPoint pathX;
    FixedPoint pathY;
    FixedPoint velocityX;
    FixedPoint velocityY;
    s16 motion;
    s16 frame;
    bool facesLeft;
    s32 nextBumpVoiceFrame;
    FixedPoint bobOffset;
    s16 bobTable;
    s32 bobStep;
    u16 flyFlags;
    u8 seed;
    std::vector<Fixtures::SoundCalls::Definition> sounds;
    // Raw x and y of the bursts made in this frame. The two flyers make separate burst objects, so
    // positions are compared and not pointers.
    std::vector<std::pair<s32, s32>> bursts;

    bool operator==(const FlightStep&) const = default;
};

TEST_F(FlyingGroxFlightTest, FreeFlightAmongTheLinesNearItIsTheFlightWithEveryRayThroughAllLines)
{
    // Random rooms of lines of every type and slope around the flyers, now and then more of them
    // crowded about the start than the gathered lines hold, and two flyers steered alike from the
    // same start, the second with its bump rays each going through all the lines: frame by frame
    // they must move, bump, speak, sound, spark and draw alike.
    constexpr s32 kRandomLines = 160;
    constexpr s32 kRounds = 400;
    constexpr s32 kFrames = 30;
    std::vector<Fixtures::PathLineDesc> lines = {Fixtures::FlightLine(400, 240, 700, 240, -1, -1)};
    lines.resize(1 + kRandomLines, Plain(0, 0, 1, 0, 0));
    FlyingGrox* near = Flyer(lines);
    // Made from the same record in the same world, and not through Flyer, so that both guards fly
    // among the same lines.
    auto* plain = mivo_new<FlyingGrox>();
    plain->ctor_4342B0(mRecord, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord)));

    // A fixed seed repeats the same rooms from run to run with one standard library; another
    // library's distribution may give other numbers.
    std::mt19937 random(0x3F1C);
    const auto pick = [&](s32 low, s32 high) { return std::uniform_int_distribution<s32>(low, high)(random); };
    const u32 steering[] = {0,
                            InputCommands::eUp,
                            InputCommands::eDown,
                            InputCommands::eLeft,
                            InputCommands::eRight,
                            InputCommands::eUp | InputCommands::eLeft,
                            InputCommands::eUp | InputCommands::eRight,
                            InputCommands::eDown | InputCommands::eLeft,
                            InputCommands::eDown | InputCommands::eRight};
    // Runs one frame of one flyer and records what it did. The seed is set before each flyer's
    // turn, so both draw the same bytes, and the sounds are cleared, so the second does not carry
    // the first's.
    const auto step = [&](FlyingGrox* guard, u8 seed, bool plainRays) {
        // The first flyer's bursts of this frame are still listed when the second moves, so the
        // step owns just those past this count.
        const std::size_t burstsBefore = LivingWorld::ListedOf<ParticleBurst>().size();
        mSounds->Clear();
        sRandomSeed_5D1E10 = seed;
        // The switch is static and shared by the guards, so it is set for this update and put
        // back. Left on, it would make the first flyer use the full rays too, and the comparison
        // would show nothing.
        FlyingGrox::sPlainFlightRays = plainRays;
        guard->vUpdate();
        FlyingGrox::sPlainFlightRays = false;
        FlightStep done{guard->mPosX,
                        guard->mPosY,
                        guard->mPathX,
                        guard->mPathY,
                        guard->mVelocityX,
                        guard->mVelocityY,
                        guard->mCurrentMotion,
                        guard->mAnimation.mCurrentFrame,
                        guard->FacesLeft(),
                        guard->mNextBumpVoiceFrame,
                        guard->mBobOffset,
                        guard->mBobTableIndex,
                        guard->mBobStep,
                        guard->mFlyFlags,
                        sRandomSeed_5D1E10,
                        mSounds->Definitions(),
                        {}};
        const std::vector<ParticleBurst*> bursts = LivingWorld::ListedOf<ParticleBurst>();
        for (std::size_t i = burstsBefore; i < bursts.size(); i++)
        {
            done.bursts.emplace_back(bursts[i]->mPosX.fpValue, bursts[i]->mPosY.fpValue);
        }
        return done;
    };

    s32 bumps = 0;
    for (s32 round = 0; round < kRounds; round++)
    {
        const s32 startX = pick(500, 600);
        const s32 startY = pick(100, 180);
        // In every tenth round the lines start within 30 pixels of the flyers instead of 150 and
        // extend at most 20 in each direction.
        const bool crowded = round % 10 == 0;
        for (s32 i = 1; i <= kRandomLines; i++)
        {
            PathLine* line = LineAt(i);
            const s32 spread = crowded ? 30 : 150;
            line->mRect.x = static_cast<s16>(startX + pick(-spread, spread));
            line->mRect.y = static_cast<s16>(startY + pick(-spread, spread));
            const s32 shape = pick(0, 3);
            const s32 length = pick(0, crowded ? 20 : 120);
            // mRect holds a line's two end points: w and h are the second end's x and y, not a
            // size. Shape 0 is level, 1 is upright and the other two may slope; a length of 0
            // shrinks the line to a point, which both kinds of ray must treat alike.
            line->mRect.w = static_cast<s16>(line->mRect.x + (shape == 1 ? 0 : pick(-length, length)));
            line->mRect.h = static_cast<s16>(line->mRect.y + (shape == 0 ? 0 : pick(-length, length)));
            line->mLineType = static_cast<u8>(pick(0, 31));
            // The line was written directly, so the change has to be announced; otherwise lines
            // gathered in the last round could still be used in this one.
            mCollisions.LineChanged(line);
        }
        // About one round in four is flown at half scale, where mScale is 0 and the speed limit,
        // deceleration and acceleration shrink with the sprite.
        const bool half = pick(0, 3) == 0;
        const bool left = pick(0, 1) == 1;
        // Up to 6 in each direction is above the limit of 5.5, so some rounds begin with a speed
        // that has to be cut.
        const FixedPoint vx = Raw(pick(-6 << 16, 6 << 16));
        const FixedPoint vy = Raw(pick(-6 << 16, 6 << 16));
        for (FlyingGrox* guard : {near, plain})
        {
            guard->SetBrain(&FlyingGrox::Brain_12_Possessed_436040);
            guard->mLivingFlags |= BaseZaduzGameObject::kPossessed;
            guard->mScale = half ? 0 : 1;
            guard->mSpriteScale = half ? LivingWorld::Half() : FP(1);
            guard->mMaxSpeed = FP_Multiply(Decimal(5.5), guard->mSpriteScale);
            guard->mDeceleration = FP_Multiply(Decimal(0.25), guard->mSpriteScale);
            guard->mAcceleration = FP_Multiply(Decimal(0.7), guard->mSpriteScale);
            guard->mPathX = FP(startX);
            guard->mPathY = FP(startY);
            guard->mVelocityX = vx;
            guard->mVelocityY = vy;
            // Voice, bob and flags go back to one state for both guards, so that a later
            // difference can come from the rays alone.
            guard->mNextBumpVoiceFrame = 0;
            guard->mBobTableIndex = 0;
            guard->mBobOffset = {};
            guard->mFlyFlags = FlyingGrox::kSpeechPending;
            guard->vSetMotion_43B1B0(0);
            if (left)
            {
                guard->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
            }
            else
            {
                guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
            }
        }
        // Both from their motion's first frame.
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        for (s32 frame = 0; frame < kFrames; frame++)
        {
            // The count runs on over the rounds: round 2, frame 5 is 65. Both flyers see the same
            // count, on which words and jet sounds depend.
            sGnFrame_5C1B84 = static_cast<u32>(round * kFrames + frame);
            Hold(steering[pick(0, 8)]);
            const u8 seed = static_cast<u8>(pick(0, 255));
            const FlightStep fast = step(near, seed, false);
            const FlightStep full = step(plain, seed, true);
            ASSERT_EQ(fast, full) << "round " << round << ", frame " << frame;
            bumps += static_cast<s32>(fast.bursts.size());
            // Animations advance once, after both flyers have moved, so that both enter the next
            // frame at the same place in their motion.
            AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
            DestroyBursts();
        }
    }
    // The rooms bumped the flyers often.
    EXPECT_GT(bumps, kRounds / 4);
    Destroy(plain);
    Destroy(near);
}

TEST_F(FlyingGroxFlightTest, TheLinesKeptNearAFlyerAreGatheredAgainWhenALineAppearsOrThePathChanges)
{
    // Open air about the flyer, kept after a frame; then a wall just ahead, first as a platform's
    // line, then as a line of a new path's set in the same place in memory.
    FlyingGrox* guard = Flyer({Fixtures::FlightLine(400, 240, 700, 240, -1, -1)});
    // This frame makes the flyer gather the lines about it, with no wall among them. That it still
    // flies right shows the way was open, so the later bounces come from the new walls.
    Fly(guard, FP(550), FP(100), FP(5), FixedPoint{});
    guard->Movement_4396E0();
    ASSERT_GT(guard->mVelocityX, FixedPoint{});

    // Back to the same start, so the flyer's own movement gives no cause to gather again; the
    // added line has to.
    Fly(guard, FP(550), FP(100), FP(5), FixedPoint{});
    mCollisions.Add_Dynamic_Collision_Line_417FA0(568, 50, 568, 150, 1);
    guard->Movement_4396E0();
    EXPECT_LT(guard->mVelocityX, FixedPoint{}) << "a platform's wall";

    // An open path is flown first, so that the kept lines belong to it when its set is replaced by
    // the one with the wall. The address of the set alone would not tell the two apart.
    UseWorld({Fixtures::FlightLine(400, 240, 700, 240, -1, -1)}, {});
    Fly(guard, FP(550), FP(100), FP(5), FixedPoint{});
    guard->Movement_4396E0();
    ASSERT_GT(guard->mVelocityX, FixedPoint{});
    UseWorld({Fixtures::FlightLine(400, 240, 700, 240, -1, -1), Plain(568, 50, 568, 150, 1)}, {});
    Fly(guard, FP(550), FP(100), FP(5), FixedPoint{});
    guard->Movement_4396E0();
    EXPECT_LT(guard->mVelocityX, FixedPoint{}) << "a new path's wall";
    DestroyBursts();
    Destroy(guard);
}

TEST(FlyingGroxFlightArithmeticTest, TheWholeSpeedIsTheRootOfTheSumOfSquares)
{
    // Speeds of flight, where the roots are looked up, and of any size, where they are worked out.
    std::mt19937 random(0x50D7);
    std::uniform_int_distribution<s32> any(std::numeric_limits<s32>::min(), std::numeric_limits<s32>::max());
    std::uniform_int_distribution<s32> flight(-(40 << 16), 40 << 16);
    // In half of the pairs, where i % 4 is 2 or 3, both components are speeds of flight; in the
    // other half either vx or vy may be any raw value.
    for (s32 i = 0; i < 200000; i++)
    {
        const FixedPoint vx = Raw(i % 4 == 0 ? any(random) : flight(random));
        const FixedPoint vy = Raw(i % 4 == 1 ? any(random) : flight(random));
        // The measure goes through FixedPoint's own operators and the integer root. At 40 in both
        // directions the sum is 3200, which 16.16 holds; squares of much larger components do not
        // fit, and WholeSpeed has to give what these operators give there too.
        ASSERT_EQ(FlyingGrox::WholeSpeed(vx, vy), Math_SquareRoot_Int_496E70(FP_GetExponent(vx * vx + vy * vy)))
            << vx.fpValue << ", " << vy.fpValue;
    }
}

TEST(FlyingGroxFlightArithmeticTest, TheFlightsDivisionIsTheFixedPointDivision)
{
    // Every whole divisor the flight can meet and past them, of either sign, fractions and the ends
    // of the range as divisors, with values of every size and sign, the ends of the range among them.
    std::mt19937 random(0x5D1B);
    std::uniform_int_distribution<s32> any(std::numeric_limits<s32>::min(), std::numeric_limits<s32>::max());
    std::uniform_int_distribution<s32> speeds(-(8 << 16), 8 << 16);
    // These serve both as divisors and as values. Zero is among them and among the whole divisors,
    // so Divide has to agree with the operator there as well.
    const s32 edges[] = {0, 1, -1, 0xFFFF, -0xFFFF, 0x10000, std::numeric_limits<s32>::max(),
                         std::numeric_limits<s32>::min(), std::numeric_limits<s32>::min() + 1};
    std::vector<FixedPoint> divisors;
    for (s32 n = -300; n <= 300; n++)
    {
        divisors.push_back(FP(n));
    }
    for (s32 raw : edges)
    {
        divisors.push_back(Raw(raw));
    }
    for (s32 i = 0; i < 200; i++)
    {
        divisors.push_back(Raw(i % 2 ? any(random) : speeds(random)));
    }
    for (FixedPoint b : divisors)
    {
        // Each divisor gets the 9 edges and 1000 random values, which with 601 + 9 + 200 divisors
        // makes 817290 divisions. Odd draws take the full range, even ones speeds up to 8.
        std::vector<s32> values(std::begin(edges), std::end(edges));
        for (s32 i = 0; i < 1000; i++)
        {
            values.push_back(i % 2 ? any(random) : speeds(random));
        }
        for (s32 raw : values)
        {
            ASSERT_EQ(FlyingGrox::Divide(Raw(raw), b).fpValue, (Raw(raw) / b).fpValue) << raw << " / " << b.fpValue;
        }
    }
}

TEST_F(FlyingGroxFlightTest, TheBobTablesPlayThroughAndTheOffsetSettlesAPixelAFrame)
{
    FlyingGrox* guard = Flyer();
    const std::vector<s32> hover = {74785, 85101, 79944, 59312, 23209, -34563, -82422, -98373, -82422, -34563};
    // Writing a table's index starts it. The movement then adds one entry a frame to the sprite's
    // height, on top of the constant 20, and leaves the path point alone.
    guard->mBobTableIndex = 2;
    std::vector<s32> seen;
    // One pass more than there are entries: the eleventh frame meets the table's end, gives an
    // offset of 0 and sets index and step back to 0.
    for (std::size_t i = 0; i <= hover.size(); i++)
    {
        guard->mPosY = guard->mPathY;
        guard->Movement_4396E0();
        seen.push_back((guard->mPosY - guard->mPathY - FP(20)).fpValue);
    }
    std::vector<s32> want = hover;
    want.push_back(0); // the end value closes the table
    EXPECT_EQ(seen, want);
    EXPECT_EQ(guard->mBobTableIndex, 0);
    EXPECT_EQ(guard->mBobStep, 0);

    // With no table playing, a leftover offset shrinks by 1 a frame, and a rest smaller than 1
    // goes straight to 0: -0.25 does not become 0.75. The starts are made of halves and quarters,
    // which fixed point holds exactly, so they can be compared exactly.
    const struct
    {
        double start;
        std::vector<double> offsets;
    } settling[] = {
        {2.5, {1.5, 0.5, 0}},
        {-2.25, {-1.25, -0.25, 0}},
        {-1.0, {0, 0}},
        {0.75, {0}},
    };
    for (const auto& s : settling)
    {
        guard->mBobOffset = Decimal(s.start);
        for (double want : s.offsets)
        {
            guard->mPosY = guard->mPathY;
            guard->Movement_4396E0();
            EXPECT_EQ(guard->mBobOffset, Decimal(want)) << s.start;
            EXPECT_EQ(guard->mPosY - guard->mPathY - FP(20), guard->mBobOffset);
        }
    }

    // An index below or above the tables is reported as a fatal error. FatalOf runs the call and
    // gives back the message, after which the same guard is used again.
    for (s16 index : {4, -1, 300})
    {
        guard->mBobTableIndex = index;
        EXPECT_EQ(Fixtures::FatalOf([&] { guard->Movement_4396E0(); }), "FlyingGrox array out of bounds") << index;
    }
    Destroy(guard);
}

TEST_F(FlyingGroxFlightTest, TheJetSoundsEveryThirdFrameSlowAndEverySecondAtFullSpeed)
{
    // 6 is a multiple of 2 and 3, 4 of 2 alone and 9 of 3 alone, which tells the two rhythms
    // apart. A guard without health is silent even at 6.
    const struct
    {
        u32 frame;
        bool full;
        double health;
        bool sounds;
    } cases[] = {
        {6, false, 1, true}, {6, true, 1, true},  {4, false, 1, false}, {4, true, 1, true},
        {9, false, 1, true}, {9, true, 1, false}, {6, true, 0, false},
    };
    for (const auto& c : cases)
    {
        FlyingGrox* guard = Flyer();
        guard->mHealth = Decimal(c.health);
        guard->mLineDistance = FP(20);
        guard->mPosX = FP(420);
        // Full speed holds at the limit; the slow guard brakes from 1 to 0.6, a whole speed of 0.
        guard->mPathSpeed = c.full ? FP(kMaxVelocity) : FP(1);
        guard->mPathAcceleration = c.full ? Raw(kAccelerationRaw) : FixedPoint{};
        sGnFrame_5C1B84 = c.frame;
        mSounds->Clear();
        guard->Movement_4396E0();
        EXPECT_EQ(Played(&sGroxBodySounds[9]) + Played(&sGroxBodySounds[10]), c.sounds ? 1 : 0)
            << c.frame << " " << c.full << " " << c.health;
        Destroy(guard);
    }

    // Two draws in three give the common jet sound.
    FlyingGrox* guard = Flyer();
    guard->mHealth = FP(1);
    for (u8 seed = 0; seed < 12; seed++)
    {
        sGnFrame_5C1B84 = 6;
        guard->mPosY = guard->mPathY;
        sRandomSeed_5D1E10 = seed;
        // Read before the call, since the choice of jet sound is the first draw of the movement
        // and moves the seed on. A byte of 7 leaves 1 and gives sound 10; a byte of 9 leaves 0 and
        // gives sound 9.
        const u8 byte = sRandomBytes_546744[seed];
        mSounds->Clear();
        guard->Movement_4396E0();
        EXPECT_EQ(Played(&sGroxBodySounds[byte % 3 != 0 ? 10 : 9]), 1) << static_cast<s32>(seed);
    }
    Destroy(guard);
}

TEST_F(FlyingGroxFlightTest, OneFrameRequestsStartTheirMotionsAndAreCleared)
{
    // When speaking and turning are both asked for, turning wins. The lever and throw requests
    // start no motion here, yet are cleared like the others.
    const struct
    {
        u16 flag;
        s16 motion;
    } cases[] = {
        {FlyingGrox::kSpeakRequested, 8},
        {FlyingGrox::kTurnRequested, 2},
        {static_cast<u16>(FlyingGrox::kSpeakRequested | FlyingGrox::kTurnRequested), 2},
        {FlyingGrox::kLeverRequested, 0},
        {FlyingGrox::kThrowRequested, 0},
    };
    for (const auto& c : cases)
    {
        FlyingGrox* guard = Flyer();
        guard->mFlyFlags |= c.flag;
        guard->Movement_4396E0();
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << c.flag;
        EXPECT_EQ(guard->mFlyFlags & (FlyingGrox::kSpeakRequested | FlyingGrox::kTurnRequested |
                                      FlyingGrox::kLeverRequested | FlyingGrox::kThrowRequested),
                  0)
            << c.flag;
        Destroy(guard);
    }
}

TEST_F(FlyingGroxFlightTest, FacingTheMovementAndTurning)
{
    FlyingGrox* guard = Flyer(FlyingGroxWorld::LevelChain(), {}, 0);
    ASSERT_TRUE(guard->FacesLeft());
    // A set FlipX bit means facing left. The answer is 1 for a negative direction with the flip or
    // a positive one without it; a direction of 0 gives 0 either way, so a guard that is not
    // moving does not count as facing its movement.
    const struct
    {
        double dirX;
        bool left;
        s16 facing;
    } facing[] = {{-1, true, 1}, {1, true, 0}, {1, false, 1}, {-1, false, 0}, {0, true, 0}, {0, false, 0}};
    for (const auto& f : facing)
    {
        if (f.left)
        {
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
        guard->mMoveDirX = Decimal(f.dirX);
        EXPECT_EQ(guard->IsFacingMovementDirection_43A510(), f.facing) << f.dirX << " " << f.left;
    }
    for (s16 motion = 0; motion < FlyingGrox::kMotionCount; motion++)
    {
        // Written in directly, without starting the motion, as the answer depends on its number.
        guard->mCurrentMotion = motion;
        const bool turning = motion == 2 || motion == 4 || motion == 6 || motion == 15;
        EXPECT_EQ(guard->IsTurning_436AE0(), turning ? 1 : 0) << motion;
    }
    Destroy(guard);
}

TEST_F(FlyingGroxFlightTest, TheViewIsClearUnlessASightLineLiesBetween)
{
    // The result is 1 for a clear view and 0 for a blocked one, the reverse of what the name
    // IsWallBetween_43A550 suggests. A null figure also gives 0.
    const struct
    {
        const char* what;
        std::vector<Fixtures::PathLineDesc> between;
        s32 clear;
    } cases[] = {
        {"nothing", {}, 1},
        {"a wall", {Plain(580, 50, 580, 150, 1)}, 0},
        {"a ceiling", {Plain(570, 90, 590, 130, 3)}, 0},
        {"a barrier only the flyer meets", {Fixtures::FlyingGroxBarrierLine(580, 50, 580, 150)}, 1},
        {"a half-scale wall", {Plain(580, 50, 580, 150, 5)}, 1},
        {"a wall above the ray", {Plain(580, 20, 580, 60, 1)}, 1},
    };
    for (const auto& c : cases)
    {
        // The flight line has to stay first, since Flyer places the guard by it. At y 200 it lies
        // below the view and does not block it.
        std::vector<Fixtures::PathLineDesc> lines = {Fixtures::FlightLine(400, 200, 700, 200, -1, -1)};
        lines.insert(lines.end(), c.between.begin(), c.between.end());
        FlyingGrox* guard = Flyer(lines);
        guard->mPosX = FP(550);
        guard->mPosY = FP(100);
        // The test figure's box is 20 high over its feet: its middle is 10 above them.
        LivingWorld::Living* other = Make(FP(620), FP(130));
        EXPECT_EQ(FlyingGrox::IsWallBetween_43A550(guard, other), c.clear) << c.what;
        EXPECT_EQ(FlyingGrox::IsWallBetween_43A550(guard, nullptr), 0) << c.what;
        Destroy(other);
        Destroy(guard);
    }
}

TEST_F(FlyingGroxFlightTest, TheViewAmongTheKeptSightLinesIsTheViewThroughAllLines)
{
    // Random rooms of lines of every type about a guard and a figure that wander a few pixels a
    // frame and now and then jump away, now and then crowded with more sight lines than are kept;
    // the guard changes size, path lines are moved (and announced) and platforms' lines appear,
    // move in place and go. The view with the kept lines and a floor ray among them must be what
    // rays through all the lines give, hit point and line alike.
    constexpr s32 kRandomLines = 150;
    std::vector<Fixtures::PathLineDesc> lines = {Fixtures::FlightLine(400, 240, 700, 240, -1, -1)};
    lines.resize(1 + kRandomLines, Plain(0, 0, 1, 0, 0));
    FlyingGrox* guard = Flyer(lines);
    LivingWorld::Living* other = Make(FP(600), FP(200));
    std::mt19937 random(0x51647);
    const auto pick = [&](s32 low, s32 high) { return std::uniform_int_distribution<s32>(low, high)(random); };
    // Two draws in three take types 0 to 9 and the rest 0 to 31, so the low types come up often
    // and the others still appear.
    const auto type = [&] { return static_cast<u8>(pick(0, 2) ? pick(0, 9) : pick(0, 31)); };
    // Moves a coordinate by up to 3 pixels or, about once in 41 times, to a new place within 250
    // of the centre. Small steps let the kept lines be used again; jumps can take the view out of
    // their area.
    const auto near = [&](FixedPoint& v, s32 centre) {
        v = pick(0, 40) == 0 ? FP(centre + pick(-250, 250)) : v + Raw(pick(-3 << 16, 3 << 16));
    };
    std::vector<PathLine*> platforms;
    s32 blocked = 0;
    s32 floors = 0;
    s32 asked = 0;
    for (s32 round = 0; round < 200; round++)
    {
        const bool crowded = round % 8 == 0;
        for (s32 i = 1; i <= kRandomLines; i++)
        {
            PathLine* line = LineAt(i);
            const s32 spread = crowded ? 60 : 250;
            line->mRect.x = static_cast<s16>(550 + pick(-spread, spread));
            line->mRect.y = static_cast<s16>(150 + pick(-spread / 2, spread / 2));
            const s32 length = pick(0, crowded ? 30 : 100);
            const s32 shape = pick(0, 3);
            line->mRect.w = static_cast<s16>(line->mRect.x + (shape == 1 ? 0 : pick(-length, length)));
            line->mRect.h = static_cast<s16>(line->mRect.y + (shape == 0 ? 0 : pick(-length, length)));
            line->mLineType = crowded ? static_cast<u8>(pick(0, 3)) : type();
            mCollisions.LineChanged(line);
        }
        guard->mPosX = FP(550 + pick(-100, 100));
        guard->mPosY = FP(150 + pick(-60, 60));
        other->mPosX = FP(550 + pick(-200, 200));
        other->mPosY = FP(150 + pick(-60, 60));
        for (s32 frame = 0; frame < 40; frame++)
        {
            near(guard->mPosX, 550);
            near(guard->mPosY, 150);
            near(other->mPosX, 550);
            near(other->mPosY, 150);
            // In 16 of 21 draws nothing changes, so the kept lines can last over several frames
            // and a missed change has time to show.
            switch (pick(0, 20))
            {
                case 0:
                    guard->mScale = guard->mScale == 1 ? 0 : 1;
                    break;
                case 1:
                {
                    PathLine* line = LineAt(pick(1, kRandomLines));
                    line->mRect.x = static_cast<s16>(FP_GetExponent(guard->mPosX) + pick(-40, 40));
                    line->mRect.w = static_cast<s16>(line->mRect.x + pick(-5, 5));
                    line->mLineType = type();
                    mCollisions.LineChanged(line);
                    break;
                }
                case 2:
                {
                    const s16 x = static_cast<s16>(FP_GetExponent(guard->mPosX) + pick(-60, 60));
                    const s16 y = static_cast<s16>(FP_GetExponent(guard->mPosY) + pick(-60, 60));
                    platforms.push_back(mCollisions.Add_Dynamic_Collision_Line_417FA0(
                        x, y, static_cast<s16>(x + pick(-40, 40)), static_cast<s16>(y + pick(-40, 40)),
                        static_cast<s8>(type())));
                    break;
                }
                case 3:
                    // A platform moves its own line.
                    if (!platforms.empty())
                    {
                        // There is no LineChanged here: the platform writes to its line
                        // unannounced, and the view with the kept lines has to notice all the
                        // same.
                        PathLine* line = platforms[static_cast<std::size_t>(pick(0, static_cast<s32>(platforms.size()) - 1))];
                        line->mRect.x = static_cast<s16>(line->mRect.x + pick(-20, 20));
                        line->mRect.h = static_cast<s16>(line->mRect.h + pick(-20, 20));
                    }
                    break;
                case 4:
                    if (!platforms.empty())
                    {
                        // The rectangle is emptied and the pointer dropped, so that case 3 cannot
                        // bring back a line that has gone.
                        Rect_Clear_418040(&platforms.back()->mRect);
                        platforms.pop_back();
                    }
                    break;
                default:
                    break;
            }
            // Without the third argument the view goes through all the lines and serves as the
            // measure. The guard's mSightLines is carried from frame to frame; emptying it here
            // would hide lines gone stale.
            const s32 plain = FlyingGrox::IsWallBetween_43A550(guard, other);
            const s32 kept = FlyingGrox::IsWallBetween_43A550(guard, other, &guard->mSightLines);
            ASSERT_EQ(kept, plain) << "round " << round << ", frame " << frame;
            blocked += plain == 0 ? 1 : 0;
            asked++;

            // A floor ray from about the guard's height, of one size's floors or sight lines.
            const FixedPoint x = other->mPosX + Raw(pick(-80 << 16, 80 << 16));
            const FixedPoint y1 = guard->mPosY + Raw(pick(-20 << 16, 20 << 16));
            const FixedPoint y2 = y1 + FP(pick(0, 50));
            const u32 mask = std::array<u32, 5>{0x1, 0x10, 0xF, 0xF0, 0x100}[static_cast<std::size_t>(pick(0, 4))];
            // Both rays start with the same line and the same odd coordinates. These are compared
            // after a miss too, so the ray among the kept lines has to leave or overwrite them
            // just as the full one does.
            PathLine* plainLine = LineAt(0);
            PathLine* keptLine = plainLine;
            FixedPoint plainX = Raw(0x12345);
            FixedPoint plainY = Raw(-0x54321);
            FixedPoint keptX = plainX;
            FixedPoint keptY = plainY;
            const s32 plainHit = RaycastCurrentPath(x, y1, x, y2, &plainLine, &plainX, &plainY, mask);
            const s32 keptHit =
                FlyingGrox::RayAmongSightLines(&guard->mSightLines, x, y1, x, y2, &keptLine, &keptX, &keptY, mask);
            ASSERT_TRUE(keptHit == plainHit && keptLine == plainLine && keptX == plainX && keptY == plainY)
                << "round " << round << ", frame " << frame << ": mask " << mask;
            floors += plainHit;
        }
        for (PathLine* line : platforms)
        {
            // Each line is emptied before its pointer is dropped, or old platforms would still
            // stand in the next round's room.
            Rect_Clear_418040(&line->mRect);
        }
        platforms.clear();
    }
    // The views were now clear, now blocked, and the floor rays often hit.
    EXPECT_GT(blocked, asked / 10);
    EXPECT_LT(blocked, asked * 9 / 10);
    EXPECT_GT(floors, asked / 20);
    Destroy(other);
    Destroy(guard);
}

TEST_F(FlyingGroxFlightTest, TheKeptSightLinesAreGatheredAgainWhenTheLinesOrThePathChange)
{
    // The guard at (550, 100) sees a figure at (620, 130) across open air, and the lines about that
    // view are kept; then, one by one, a wall comes between as a platform's line, the platform moves
    // it away, a path line is moved there and announced, and a new path's set in the same place in
    // memory has a wall there. A figure that walks far off, behind a wall beyond the kept lines,
    // is not seen either.
    const Fixtures::PathLineDesc flight = Fixtures::FlightLine(400, 200, 700, 200, -1, -1);
    FlyingGrox* guard = Flyer({flight, Plain(100, 300, 110, 300, 0), Plain(900, 50, 900, 150, 1)});
    guard->mPosX = FP(550);
    guard->mPosY = FP(100);
    LivingWorld::Living* other = Make(FP(620), FP(130));
    const auto sees = [&] { return FlyingGrox::IsWallBetween_43A550(guard, other, &guard->mSightLines); };
    // The first call gathers the lines and the second can use them, so both ways are known to give
    // a clear view before the changes begin.
    ASSERT_EQ(sees(), 1);
    ASSERT_TRUE(guard->mSightLines.kept);
    ASSERT_EQ(sees(), 1);

    PathLine* platform = mCollisions.Add_Dynamic_Collision_Line_417FA0(580, 50, 580, 150, 1);
    EXPECT_EQ(sees(), 0) << "a platform's wall";
    // Both ends are written straight into the line without LineChanged, as a platform does.
    platform->mRect.x = 300;
    platform->mRect.w = 300;
    EXPECT_EQ(sees(), 1) << "the platform moved its wall away";
    Rect_Clear_418040(&platform->mRect);

    PathLine* moved = LineAt(1);
    moved->mRect = PSX_RECT{580, 50, 580, 150};
    moved->mLineType = 1;
    mCollisions.LineChanged(moved);
    EXPECT_EQ(sees(), 0) << "a path line moved between";
    // Put back and announced again, so that the later blocked views come from the far wall and
    // from the new path.
    moved->mRect = PSX_RECT{100, 300, 110, 300};
    moved->mLineType = 0;
    mCollisions.LineChanged(moved);
    ASSERT_EQ(sees(), 1);

    // The kept lines were gathered for a view that ended at 620. At 950 the view runs beyond them,
    // and the wall at 900 must still be found.
    other->mPosX = FP(950);
    EXPECT_EQ(sees(), 0) << "the figure behind the far wall";
    other->mPosX = FP(620);
    ASSERT_EQ(sees(), 1);

    // The guard and the figure live on over the change of path, so the lines kept for the old one
    // must not answer for the new.
    UseWorld({flight, Plain(580, 50, 580, 150, 1)}, {});
    EXPECT_EQ(sees(), 0) << "a new path's wall";
    Destroy(other);
    Destroy(guard);
}

} // namespace

} // namespace FlyingGroxFlightTests
