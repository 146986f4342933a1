#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/Grox/GroxSounds.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Errors/Errors.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr u32 kCeilingMaskFull = 0x20000 | 0x1 | 0x8;
constexpr u32 kCeilingMaskHalf = 0x40000 | 0x10 | 0x80;
constexpr u32 kFloorMaskFull = 0x20000 | 0x1;
constexpr u32 kFloorMaskHalf = 0x40000 | 0x10;
constexpr u32 kWallMaskFull = 0x20000 | 0x6;
constexpr u32 kWallMaskHalf = 0x40000 | 0x60;
constexpr u32 kSightMaskFull = 0x1 | 0x6 | 0x8;
constexpr u32 kSightMaskHalf = 0x10 | 0x60 | 0x80;

constexpr s16 kNoBound = 0;
constexpr s16 kLeftBound = 32;
constexpr s16 kRightBound = 45;

// The box around the path point, in units of the sprite scale; behind the guard it reaches a third
// of its front.
constexpr s32 kBoxFront = 17;
constexpr s32 kBoxAbove = 20;
constexpr s32 kBoxBelow = 10;
constexpr s32 kWallBurstReach = 25;
constexpr s32 kCeilingBurstDrop = 7;
constexpr s32 kWallBurstDrop = 16;
// The sprite hangs this far below the path point.
constexpr s32 kHangBelow = 20;

constexpr s16 kIdleMotion = 0;
constexpr s16 kTurnMotion = 2;
constexpr s16 kSpeechMotion = 8;
constexpr s16 kBumpDownMotion = 19;
constexpr s16 kBumpUpMotion = 20;

constexpr s16 kBumpWordOddFrame = 14;
constexpr s16 kBumpWordEvenFrame = 13;
constexpr s16 kBumpVolume = 127;
constexpr s16 kBumpPitchMin = 256;
constexpr s16 kBumpPitchMax = 512;
constexpr s32 kBumpVoiceGap = 10;

constexpr s16 kBumpSoundOddFrame = 12;
constexpr s16 kBumpSoundEvenFrame = 13;
constexpr s16 kJetSound = 10;
constexpr s16 kJetSoundRare = 9;

constexpr u32 kBurstPieces = 5;
constexpr s16 kBurstSpeedShift = 9;

// Steering this little sideways, a bump shows the bump motion.
constexpr FixedPoint kBumpSteerLimit = FP_FromRaw(0x1999); // 0.1
constexpr FixedPoint kFreeFlightStill = FP_FromRaw(0xCCC); // 0.05
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);

// The last value of a bobbing table lies above this.
constexpr s32 kBobTableEnd = 990 * 65536;

constexpr s32 kAngleTurn = 256;
constexpr s32 kAngleHalfTurn = 128;

bool HasFlag(const FlyingGrox& g, u16 flag)
{
    return (g.mFlyFlags & flag) != 0;
}

void SetFlag(FlyingGrox& g, u16 flag, bool on)
{
    if (on)
    {
        g.mFlyFlags |= flag;
    }
    else
    {
        g.mFlyFlags &= static_cast<u16>(~flag);
    }
}


PathLine* LineAtIndex(s16 index)
{
    return sCollisions_DArray_5C1128 ? sCollisions_DArray_5C1128->Get_Line_At_Idx_418070(index) : nullptr;
}

void FollowPath(FlyingGrox& g)
{
    // A guard that found no flight line hovers where it is.
    if (!g.mCollisionLine)
    {
        g.mVelocityX = {};
        g.mVelocityY = {};
        return;
    }

    if (g.mPathAcceleration > FixedPoint{})
    {
        g.mPathSpeed += g.mPathAcceleration;
        if (g.mPathSpeed > g.mMaxSpeed)
        {
            g.mPathSpeed = g.mMaxSpeed;
        }
    }
    else if (g.mPathAcceleration < FixedPoint{})
    {
        g.mPathSpeed += g.mPathAcceleration;
        if (g.mPathSpeed < -g.mMaxSpeed)
        {
            g.mPathSpeed = -g.mMaxSpeed;
        }
    }
    else if (g.mPathSpeed >= -g.mDeceleration && g.mPathSpeed <= g.mDeceleration)
    {
        g.mPathSpeed = {};
    }
    else if (g.mPathSpeed > FixedPoint{})
    {
        g.mPathSpeed -= g.mDeceleration;
    }
    else
    {
        g.mPathSpeed += g.mDeceleration;
    }

    FP_Point point{};
    g.MoveAlongPath(g.mPathSpeed, &point);
    g.mVelocityX = point.x - g.mPosX;
    g.mVelocityY = point.y - g.mPosY;
}

// A segment inside a gathered box can only hit the lines gathered, and only those of its types
// whose boxes meet its own: when there are none, its answer is known without a cast. The segment's
// box is taken a pixel wider all round than the cast's whole pixels. types: those of the lines
// gathered; the region must have gathered every type of the mask.
// Inline: each frame's bump and sight rays go through it.
[[gnu::always_inline]] inline bool MissesRegionLines(const Collisions::RayRegion& r, u32 types, FixedPoint x1,
                                                     FixedPoint y1, FixedPoint x2, FixedPoint y2, u32 mask)
{
    if (r.overflowed)
    {
        return false;
    }
    const s32 ax = FP_GetExponent(x1);
    const s32 bx = FP_GetExponent(x2);
    const s32 ay = FP_GetExponent(y1);
    const s32 by = FP_GetExponent(y2);
    const s32 minX = std::min(ax, bx) - 1;
    const s32 maxX = std::max(ax, bx) + 1;
    const s32 minY = std::min(ay, by) - 1;
    const s32 maxY = std::max(ay, by) + 1;
    if (minX < r.minX || maxX > r.maxX || minY < r.minY || maxY > r.maxY)
    {
        return false;
    }
    if (!(types & mask))
    {
        return true;
    }
    for (s32 k = 0; k < r.count; k++)
    {
        const PathLine& line = r.lines[k];
        if ((mask & (1u << (line.mLineType & 31))) && std::min(line.mRect.x, line.mRect.w) <= maxX &&
            std::max(line.mRect.x, line.mRect.w) >= minX && std::min(line.mRect.y, line.mRect.h) <= maxY &&
            std::max(line.mRect.y, line.mRect.h) >= minY)
        {
            return false;
        }
    }
    return true;
}

// Bit t for each line of type t (modulo 32) a region gathered.
u32 TypesOf(const Collisions::RayRegion& r)
{
    u32 types = 0;
    for (s32 k = 0; k < r.count; k++)
    {
        types |= 1u << (r.lines[k].mLineType & 31);
    }
    return types;
}

// A ray among the lines gathered near this frame's flight, or among all the path's lines without them.
s32 CastRay(const FlyingGrox::FlightNearLines* pNearLines, FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2,
            PathLine** ppLine, FixedPoint* pHitX, FixedPoint* pHitY, u32 mask)
{
    if (pNearLines && sCollisions_DArray_5C1128)
    {
        if (MissesRegionLines(pNearLines->region, pNearLines->types, x1, y1, x2, y2, mask))
        {
            // As a cast that hits nothing answers: no line, the hit point left alone.
            *ppLine = nullptr;
            return 0;
        }
        return sCollisions_DArray_5C1128->RaycastInRegion(pNearLines->region, x1, y1, x2, y2, ppLine, pHitX, pHitY,
                                                          mask);
    }
    return RaycastCurrentPath(x1, y1, x2, y2, ppLine, pHitX, pHitY, mask);
}

// The lines near a free flyer's bumps this frame, gathered for their up to six rays instead of each
// ray going through every line of the path. The rays reach the speed past the box's edges, and a
// bump up then one down moves the path point by less than the box's height: so they stay within the
// box's front and the speed to each side of it, and the box's height and the speed above and below
// it (with a margin for the rounding to whole pixels). A ray outside still meets every line. The
// lines are gathered with room to fly on and kept for the next frames while that box stays inside
// and the lines keep their generation.
class NearLines
{
public:
    explicit NearLines(FlyingGrox& g) : mLines(g.mNearLines)
    {
        Collisions* const lines = sCollisions_DArray_5C1128;
        if (FlyingGrox::sPlainFlightRays || !lines || (g.mVelocityX == FixedPoint{} && g.mVelocityY == FixedPoint{}))
        {
            return;
        }
        constexpr s32 kRounding = 3;
        const s32 reachX = FP_GetExponent(Scaled(g.mSpriteScale, kBoxFront) + FP_Abs(g.mVelocityX)) + kRounding;
        const s32 reachY =
            FP_GetExponent(Scaled(g.mSpriteScale, kBoxAbove + kBoxBelow) + FP_Abs(g.mVelocityY)) + kRounding;
        const s32 x = FP_GetExponent(g.mPosX);
        const s32 y = FP_GetExponent(g.mPosY);
        Collisions::RayRegion& r = mLines.region;
        const u32 generation = lines->LinesGeneration();
        if (mLines.kept && mLines.from == lines && mLines.generation == generation && x - reachX >= r.minX &&
            x + reachX <= r.maxX && y - reachY >= r.minY && y + reachY <= r.maxY)
        {
            mUsable = true;
            return;
        }
        // Room for a few frames of flight; a crowd of lines there is gathered again each frame.
        constexpr s32 kRoomToFly = 32;
        Gather(*lines, x, y, reachX + kRoomToFly, reachY + kRoomToFly);
        mLines.kept = !r.overflowed;
        if (r.overflowed)
        {
            Gather(*lines, x, y, reachX, reachY);
        }
        mLines.from = lines;
        mLines.generation = generation;
        mUsable = true;
    }

    const FlyingGrox::FlightNearLines* Lines() const
    {
        return mUsable ? &mLines : nullptr;
    }

private:
    void Gather(Collisions& lines, s32 x, s32 y, s32 reachX, s32 reachY)
    {
        Collisions::RayRegion& r = mLines.region;
        r.minX = x - reachX;
        r.maxX = x + reachX;
        r.minY = y - reachY;
        r.maxY = y + reachY;
        lines.CollectLinesMeeting(r);
        mLines.types = TypesOf(r);
    }

    FlyingGrox::FlightNearLines& mLines;
    bool mUsable = false;
};

void FlyFree(FlyingGrox& g)
{
    // Worked on in locals and stored once, before the bump tests read them.
    FixedPoint vx = g.mVelocityX;
    FixedPoint vy = g.mVelocityY;
    const s32 speed = FlyingGrox::WholeSpeed(vx, vy);
    if (FP(speed) > kFreeFlightStill)
    {
        vx = vx - FlyingGrox::Divide(vx, FP(speed)) * g.mDeceleration + g.mMoveDirX;
        vy = vy - FlyingGrox::Divide(vy, FP(speed)) * g.mDeceleration + g.mMoveDirY;
    }
    else if (g.mMoveDirX != FixedPoint{} || g.mMoveDirY != FixedPoint{})
    {
        vx += g.mMoveDirX;
        vy += g.mMoveDirY;
    }
    else
    {
        vx = {};
        vy = {};
    }

    const s32 whole = FlyingGrox::WholeSpeed(vx, vy);
    if (FP(whole) > g.mMaxSpeed)
    {
        vx = FlyingGrox::Divide(vx, FP(whole)) * g.mMaxSpeed;
        vy = FlyingGrox::Divide(vy, FP(whole)) * g.mMaxSpeed;
    }
    g.mVelocityX = vx;
    g.mVelocityY = vy;

    // Each test sees the velocities the one before it left.
    const NearLines near(g);
    if (g.mVelocityY < FixedPoint{} && g.CollisionUp_43A640(g.mVelocityY, near.Lines()))
    {
        g.mVelocityY = -g.mVelocityY;
    }
    if (g.mVelocityY > FixedPoint{} && g.CollisionDown_43A9E0(g.mVelocityY, near.Lines()))
    {
        g.mVelocityY = -g.mVelocityY;
    }
    if (g.mVelocityX != FixedPoint{} && g.CollisionLeftRight_43AC80(g.mVelocityX, near.Lines()))
    {
        g.mVelocityX = -g.mVelocityX;
    }
}

void Bob(FlyingGrox& g)
{
    if (g.mBobTableIndex != 0)
    {
        if (g.mBobTableIndex < 0 || g.mBobTableIndex >= FlyingGrox::kBobTableCount)
        {
            Sys_FatalError("FlyingGrox array out of bounds");
        }
        g.mBobTable = sBobbingValuesTables_55257C[g.mBobTableIndex];
        g.mBobOffset = FP_FromRaw(g.mBobTable[g.mBobStep]);
        if (g.mBobOffset.fpValue <= kBobTableEnd)
        {
            ++g.mBobStep;
        }
        else
        {
            g.mBobOffset = {};
            g.mBobTableIndex = 0;
            g.mBobStep = 0;
        }
    }
    else if (g.mBobOffset != FixedPoint{})
    {
        // Back to rest by a pixel a frame.
        if (g.mBobOffset <= FP(-1))
        {
            g.mBobOffset += FP(1);
        }
        else if (g.mBobOffset < FP(1))
        {
            g.mBobOffset = {};
        }
        else
        {
            g.mBobOffset -= FP(1);
        }
    }
    g.mPosY += g.mBobOffset;
}

void PlayJetSound(FlyingGrox& g)
{
    const s32 distance =
        std::abs(Math_Distance_496EB0(0, 0, FP_GetExponent(g.mVelocityX), FP_GetExponent(g.mVelocityY)));
    // Every third frame below full speed, every second at it (each a division by a constant).
    const bool due = FP(distance) < g.mMaxSpeed ? sGnFrame_5C1B84 % 3 == 0 : sGnFrame_5C1B84 % 2 == 0;
    if (!due || g.mHealth <= FixedPoint{})
    {
        return;
    }
    const u8 pick = Math_NextRandom();
    Grox_SoundEffect_4BFFE0(pick % 3 != 0 ? kJetSound : kJetSoundRare, &g);
}

bool OddFrame()
{
    return (sGnFrame_5C1B84 & 1) != 0;
}

// The bump's word, at most once in 10 to 13 frames, with sparks at the point when asked.
void SayBump(FlyingGrox& g, bool withBurst, FixedPoint burstX, FixedPoint burstY)
{
    if (static_cast<s32>(sGnFrame_5C1B84) <= g.mNextBumpVoiceFrame)
    {
        return;
    }
    const s16 word = OddFrame() ? kBumpWordOddFrame : kBumpWordEvenFrame;
    const s16 pitch = Math_RandomRange_496AB0(kBumpPitchMin, kBumpPitchMax);
    Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(word), kBumpVolume, pitch, &g);
    const u8 gap = Math_NextRandom();
    g.mNextBumpVoiceFrame = static_cast<s32>(sGnFrame_5C1B84) + kBumpVoiceGap + (gap & 3);
    if (!withBurst)
    {
        return;
    }
    if (auto* burst = mivo_new<ParticleBurst>())
    {
        burst->ctor_41CF50(burstX, burstY, kBurstPieces, g.mSpriteScale, BurstType::eGreySparks_6, kBurstSpeedShift);
    }
}

void PlayBumpSound(FlyingGrox& g)
{
    Grox_SoundEffect_4BFFE0(OddFrame() ? kBumpSoundOddFrame : kBumpSoundEvenFrame, &g);
}

// A vertical ray from the path point's height to toY at the box's left edge, then at its right.
bool VerticalRay(FlyingGrox& g, const FlyingGrox::FlightNearLines* pNearLines, FixedPoint toY, u32 mask, FixedPoint* hitY)
{
    const FixedPoint front = Scaled(g.mSpriteScale, kBoxFront);
    const FixedPoint behind = FlyingGrox::Divide(front, FP(3));
    const FixedPoint left = g.FacesLeft() ? front : behind;
    const FixedPoint right = g.FacesLeft() ? behind : front;

    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    if (CastRay(pNearLines, g.mPosX - left, g.mPosY, g.mPosX - left, toY, &pLine, &hitX, hitY, mask))
    {
        return true;
    }
    return CastRay(pNearLines, g.mPosX + right, g.mPosY, g.mPosX + right, toY, &pLine, &hitX, hitY, mask) != 0;
}

} // namespace

namespace {

// Flight speeds give small sums of squares: their whole roots are looked up.
constexpr s32 kLookedUpSquares = 1024;
constexpr std::array<u8, kLookedUpSquares> kWholeRoots = [] {
    std::array<u8, kLookedUpSquares> roots{};
    s32 root = 0;
    for (s32 i = 0; i < kLookedUpSquares; i++)
    {
        while ((root + 1) * (root + 1) <= i)
        {
            root++;
        }
        roots[static_cast<std::size_t>(i)] = static_cast<u8>(root);
    }
    return roots;
}();

} // namespace

s32 FlyingGrox::WholeSpeed(FixedPoint vx, FixedPoint vy)
{
    const s32 squares = FP_GetExponent(vx * vx + vy * vy);
    if (squares >= 0 && squares < kLookedUpSquares)
    {
        return kWholeRoots[static_cast<std::size_t>(squares)];
    }
    return Math_SquareRoot_Int_496E70(squares);
}

FixedPoint FlyingGrox::Divide(FixedPoint a, FixedPoint b)
{
    constexpr s32 kLargestExact = 255;
    if ((b.fpValue & 0xFFFF) == 0)
    {
        const s32 n = b.fpValue / 65536;
        if (n != 0 && n >= -kLargestExact && n <= kLargestExact)
        {
            const u32 quotient = FixedPointDetail::Magnitude(a.fpValue) / FixedPointDetail::Magnitude(n);
            return FP_FromRaw(static_cast<s32>(FixedPointDetail::NegateIf((a.fpValue < 0) != (n < 0), quotient)));
        }
    }
    return a / b;
}

void FlyingGrox::AttachToLine()
{
    SetFlag(*this, kHasThrowSpot, false);
    SetFlag(*this, kBraking, false);
    mPathY = mPosY;
    mPathX = mPosX;
    mPathSpeed = {};
    mPathAcceleration = {};
    SetLine(mCollisionLine);

    const s32 dy = static_cast<s16>(FP_GetExponent(mPosY - mLineY1));
    const s32 dx = static_cast<s16>(FP_GetExponent(mPosX - mLineX1));
    const u32 squares = static_cast<u32>(dy * dy) + static_cast<u32>(dx * dx);
    mLineDistance = FP(Math_SquareRoot_Int_496E70(static_cast<s32>(squares)));

    SetFlag(*this, kForward, RecordField(FlyingGroxRecord::kStartDirection) == 0);
}

s16 FlyingGrox::SetLine(PathLine* pLine)
{
    mCollisionLine = pLine;
    if (!pLine)
    {
        return 0;
    }
    mLineX1 = FP(pLine->mRect.x);
    mLineY1 = FP(pLine->mRect.y);
    mLineX2 = FP(pLine->mRect.w);
    mLineY2 = FP(pLine->mRect.h);
    // A link naming no line of the path is no line.
    mNextLine = LineAtIndex(pLine->mNext);
    mPreviousLine = LineAtIndex(pLine->mPrevious);
    mLineLength = FP(pLine->mLineLength);

    SetFlag(*this, kNoPreviousLine, mPreviousLine == nullptr);
    SetFlag(*this, kNoNextLine, mNextLine == nullptr);

    mEndBoundType = static_cast<s16>(FindLeftOrRightBound_43B0A0(mLineX2, mLineY2));
    mStartBoundType = static_cast<s16>(FindLeftOrRightBound_43B0A0(mLineX1, mLineY1));

    mLineAngle = Math_Tan_496F70(mLineY1 - mLineY2, mLineX2 - mLineX1);
    mLineReverseAngle = mLineAngle + FP(kAngleHalfTurn);
    if (mLineReverseAngle >= FP(kAngleTurn))
    {
        mLineReverseAngle -= FP(kAngleTurn);
    }
    return 1;
}

void FlyingGrox::MoveAlongPath(FixedPoint distance, FP_Point* pOut)
{
    if (distance == FixedPoint{})
    {
        *pOut = FP_Point{mPosX, mPosY};
        return;
    }

    FixedPoint step = distance;
    if (distance > FixedPoint{})
    {
        if (mLineDistance + distance > mLineLength)
        {
            if (HasFlag(*this, kBraking) || !mNextLine)
            {
                step = {};
                mLineDistance = mLineLength;
            }
            else
            {
                step = mLineDistance + distance - mLineLength;
                if (SetLine(mNextLine))
                {
                    mLineDistance = {};
                }
                else
                {
                    step = {};
                    mLineDistance = mLineLength;
                }
            }
        }
    }
    else if (mLineDistance + distance < FixedPoint{})
    {
        if (HasFlag(*this, kBraking) || !mPreviousLine)
        {
            step = {};
            mLineDistance = {};
        }
        else
        {
            step = mLineDistance + distance;
            if (SetLine(mPreviousLine))
            {
                mLineDistance = mLineLength;
            }
            else
            {
                step = {};
                mLineDistance = {};
            }
        }
    }

    mLineDistance += step;
    // A stored length of 0 divides to 0: the point is the line's start, and the next step passes on.
    pOut->x = mLineX1 + mLineDistance * Divide(mLineX2 - mLineX1, mLineLength);
    pOut->y = mLineY1 + mLineDistance * Divide(mLineY2 - mLineY1, mLineLength);
}

s16 FlyingGrox::DecidePathAcceleration(s16 stopAtBounds)
{
    // The distance the guard needs to stop.
    const FixedPoint brake = FP_Abs(((mPathSpeed * mPathSpeed) / mDeceleration) * kHalf);
    SetFlag(*this, kBraking, false);

    if (HasFlag(*this, kForward))
    {
        if (HasFlag(*this, kNoNextLine) || (mEndBoundType != kNoBound && stopAtBounds != 0))
        {
            FixedPoint v = mPathSpeed + mAcceleration;
            if (v > mMaxSpeed)
            {
                v = mMaxSpeed;
            }
            const FixedPoint d = v <= FixedPoint{} ? mLineX1 - mLineX2 : mLineX2 - mLineX1;
            if ((d > FixedPoint{} && mEndBoundType == kLeftBound) || (d < FixedPoint{} && mEndBoundType == kRightBound) ||
                (d == FixedPoint{} && !HasFlag(*this, kNoNextLine)))
            {
                mPathAcceleration = mAcceleration;
            }
            else
            {
                SetFlag(*this, kBraking, true);
                const FixedPoint left = mLineLength - mLineDistance;
                if (left < mMaxSpeed && mPathSpeed == FixedPoint{})
                {
                    return 1;
                }
                if (brake < left)
                {
                    mPathAcceleration = mAcceleration;
                }
            }
        }
        else if (!HasFlag(*this, kHasThrowSpot) || brake < FP_Abs(mThrowSpotDistance - mLineDistance))
        {
            mPathAcceleration = mAcceleration;
        }
    }
    else
    {
        if (HasFlag(*this, kNoPreviousLine) || (mStartBoundType != kNoBound && stopAtBounds != 0))
        {
            FixedPoint v = mPathSpeed - mAcceleration;
            if (v < -mMaxSpeed)
            {
                v = -mMaxSpeed;
            }
            const FixedPoint d = v <= FixedPoint{} ? mLineX1 - mLineX2 : mLineX2 - mLineX1;
            if ((d > FixedPoint{} && mStartBoundType == kLeftBound) ||
                (d < FixedPoint{} && mStartBoundType == kRightBound) ||
                (d == FixedPoint{} && !HasFlag(*this, kNoPreviousLine)))
            {
                mPathAcceleration = -mAcceleration;
            }
            else
            {
                SetFlag(*this, kBraking, true);
                if (mLineDistance < mMaxSpeed && mPathSpeed == FixedPoint{})
                {
                    return 1;
                }
                if (brake < mLineDistance)
                {
                    mPathAcceleration = -mAcceleration;
                }
            }
        }
        else if (!HasFlag(*this, kHasThrowSpot) || brake < FP_Abs(mThrowSpotDistance - mLineDistance))
        {
            mPathAcceleration = -mAcceleration;
        }
    }

    if (mPathAcceleration > FixedPoint{})
    {
        mMoveDirX = mLineX2 - mLineX1;
        mMoveDirY = mLineY2 - mLineY1;
    }
    else if (mPathAcceleration < FixedPoint{})
    {
        mMoveDirX = mLineX1 - mLineX2;
        mMoveDirY = mLineY1 - mLineY2;
    }
    return 0;
}

TlvTypes FlyingGrox::FindLeftOrRightBound_43B0A0(FixedPoint x, FixedPoint y)
{
    if (!sPath_dword_BB47C0)
    {
        return static_cast<TlvTypes>(kNoBound);
    }
    const FixedPoint g = ScaleToGridSize_4498B0(mSpriteScale);
    const s32 left = FP_GetExponent(x - g);
    const s16 top = static_cast<s16>(FP_GetExponent(y - g));
    const s16 right = static_cast<s16>(FP_GetExponent(x + g));
    const s16 bottom = static_cast<s16>(FP_GetExponent(y + g));
    // Only the left bound's lookup takes the left edge's magnitude.
    if (sPath_dword_BB47C0->TLV_Get_At_4DB4B0(static_cast<s16>(std::abs(left)), top, right, bottom,
                                              TlvTypes::GroxBoundLeft_32))
    {
        return TlvTypes::GroxBoundLeft_32;
    }
    if (sPath_dword_BB47C0->TLV_Get_At_4DB4B0(static_cast<s16>(left), top, right, bottom, TlvTypes::GroxBoundRight_45))
    {
        return TlvTypes::GroxBoundRight_45;
    }
    return static_cast<TlvTypes>(kNoBound);
}

void FlyingGrox::Movement_4396E0()
{
    if (IsPossessed_436A90())
    {
        FlyFree(*this);
    }
    else
    {
        FollowPath(*this);
    }

    mPosX += mVelocityX;
    mPosY += mVelocityY;
    SetActiveCameraDelayedFromDir_408C40();

    if (HasFlag(*this, kThrowRequested) && static_cast<s32>(sGnFrame_5C1B84) > mNextGrenadeFrame &&
        ((mLivingFlags & kPossessed) || SwitchStates_Get_466020(mLaunchSwitchId)) && CanThrowGrenade_43A490() == 1)
    {
        ThrowGrenade_43A1E0();
    }

    if (HasFlag(*this, kSpeakRequested))
    {
        vSetMotion_43B1B0(kSpeechMotion);
    }
    if (HasFlag(*this, kTurnRequested))
    {
        vSetMotion_43B1B0(kTurnMotion);
    }
    if (HasFlag(*this, kLeverRequested) && mCurrentMotion == kIdleMotion)
    {
        TryPullLever_439DB0();
    }

    mPathX = mPosX;
    mPathY = mPosY;
    mPosY += Scaled(mSpriteScale, kHangBelow);

    Bob(*this);
    PlayJetSound(*this);

    SetFlag(*this, kThrowRequested, false);
    SetFlag(*this, kTurnRequested, false);
    SetFlag(*this, kLeverRequested, false);
    SetFlag(*this, kSpeakRequested, false);
    mMoveDirX = {};
    mMoveDirY = {};
    mPathAcceleration = {};
}

s16 FlyingGrox::CollisionUp_43A640(FixedPoint velY, const FlightNearLines* pNearLines)
{
    const FixedPoint top = mPosY - Scaled(mSpriteScale, kBoxAbove) + velY;
    FixedPoint h{};
    if (!VerticalRay(*this, pNearLines, top, mScale == 1 ? kCeilingMaskFull : kCeilingMaskHalf, &h))
    {
        return 0;
    }
    if (FP_Abs(mMoveDirX) < kBumpSteerLimit && mCurrentMotion != kBumpUpMotion)
    {
        vSetMotion_43B1B0(kBumpUpMotion);
    }
    SayBump(*this, true, mPosX, h + Scaled(mSpriteScale, kCeilingBurstDrop));
    PlayBumpSound(*this);
    mPosY = h + Scaled(mSpriteScale, kBoxAbove);
    return 1;
}

s16 FlyingGrox::CollisionDown_43A9E0(FixedPoint velY, const FlightNearLines* pNearLines)
{
    const FixedPoint bottom = mPosY + Scaled(mSpriteScale, kBoxBelow) + velY;
    FixedPoint h{};
    if (!VerticalRay(*this, pNearLines, bottom, mScale == 1 ? kFloorMaskFull : kFloorMaskHalf, &h))
    {
        return 0;
    }
    if (FP_Abs(mMoveDirX) < kBumpSteerLimit && mCurrentMotion != kBumpDownMotion)
    {
        vSetMotion_43B1B0(kBumpDownMotion);
    }
    SayBump(*this, false, {}, {});
    mPosY = h - Scaled(mSpriteScale, kBoxBelow);
    return 1;
}

s16 FlyingGrox::CollisionLeftRight_43AC80(FixedPoint velX, const FlightNearLines* pNearLines)
{
    const FixedPoint reach = Scaled(mSpriteScale, kBoxFront);
    const FixedPoint edge = velX <= FixedPoint{} ? mPosX - reach : mPosX + reach;
    const FixedPoint target = edge + velX;
    const u32 mask = mScale == 1 ? kWallMaskFull : kWallMaskHalf;
    const FixedPoint burstReach = Scaled(mSpriteScale, kWallBurstReach);
    const FixedPoint burstX = FacesLeft() ? mPosX - burstReach : mPosX + burstReach;

    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const FixedPoint highY = mPosY - Scaled(mSpriteScale, kBoxAbove);
    const FixedPoint lowY = mPosY + Scaled(mSpriteScale, kBoxBelow);
    if (CastRay(pNearLines, mPosX, highY, target, highY, &pLine, &hitX, &hitY, mask))
    {
        PlayBumpSound(*this);
    }
    else if (!CastRay(pNearLines, mPosX, lowY, target, lowY, &pLine, &hitX, &hitY, mask))
    {
        return 0;
    }
    SayBump(*this, true, burstX, hitY + Scaled(mSpriteScale, kWallBurstDrop));
    // The front edge touches the wall.
    mPosX += hitX - edge;
    return 1;
}

s16 FlyingGrox::IsFacingMovementDirection_43A510()
{
    if (mMoveDirX > FixedPoint{})
    {
        return FacesLeft() ? 0 : 1;
    }
    if (mMoveDirX < FixedPoint{})
    {
        return FacesLeft() ? 1 : 0;
    }
    return 0;
}

s16 FlyingGrox::IsTurning_436AE0()
{
    return (mCurrentMotion == 2 || mCurrentMotion == 15 || mCurrentMotion == 4 || mCurrentMotion == 6) ? 1 : 0;
}

namespace {

// The sight lines hold the types of both sizes' sight rays, which include their floor rays', so
// that a guard's rays of either kind never make them be gathered again.
constexpr u32 kSightLineTypes = kSightMaskFull | kSightMaskHalf;
// Room around the view for the guard and its target to move on before the lines are gathered again.
constexpr s32 kSightRoom = 48;

bool SightLinesCurrent(const FlyingGrox::SightLines& sight, const Collisions& lines, u32 generation)
{
    return sight.kept && sight.from == &lines && sight.generation == generation;
}

// Gathers the sight lines again unless they still hold the ray from (x1, y1) to (x2, y2) with a
// pixel to spare for the rounding to whole pixels. Crowded lines are kept all the same: the rays
// then search every line, as they would without them.
void KeepSightLines(FlyingGrox::SightLines& sight, Collisions& lines, u32 generation, FixedPoint x1, FixedPoint y1,
                    FixedPoint x2, FixedPoint y2)
{
    const s32 minX = std::min(FP_GetExponent(x1), FP_GetExponent(x2)) - 1;
    const s32 maxX = std::max(FP_GetExponent(x1), FP_GetExponent(x2)) + 1;
    const s32 minY = std::min(FP_GetExponent(y1), FP_GetExponent(y2)) - 1;
    const s32 maxY = std::max(FP_GetExponent(y1), FP_GetExponent(y2)) + 1;
    Collisions::RayRegion& r = sight.region;
    if (SightLinesCurrent(sight, lines, generation) && minX >= r.minX && maxX <= r.maxX && minY >= r.minY &&
        maxY <= r.maxY)
    {
        return;
    }
    r.minX = minX - kSightRoom;
    r.maxX = maxX + kSightRoom;
    r.minY = minY - kSightRoom;
    r.maxY = maxY + kSightRoom;
    r.typeMask = kSightLineTypes;
    lines.CollectLinesMeeting(r);
    sight.types = TypesOf(r);
    sight.from = &lines;
    sight.generation = generation;
    sight.kept = true;
}

// The ray among the sight lines when they are those of the lines as they are now.
s32 SightRay(const FlyingGrox::SightLines* pSightLines, Collisions* lines, u32 generation, FixedPoint x1, FixedPoint y1,
             FixedPoint x2, FixedPoint y2, PathLine** ppLine, FixedPoint* pHitX, FixedPoint* pHitY, u32 mask)
{
    if (pSightLines && lines && SightLinesCurrent(*pSightLines, *lines, generation))
    {
        // Without every type of the mask among those gathered, the region answers nothing.
        if ((mask & ~pSightLines->region.typeMask) == 0 &&
            MissesRegionLines(pSightLines->region, pSightLines->types, x1, y1, x2, y2, mask))
        {
            // As a cast that hits nothing answers: no line, the hit point left alone.
            *ppLine = nullptr;
            return 0;
        }
        return lines->RaycastInRegion(pSightLines->region, x1, y1, x2, y2, ppLine, pHitX, pHitY, mask);
    }
    return RaycastCurrentPath(x1, y1, x2, y2, ppLine, pHitX, pHitY, mask);
}

} // namespace

s32 FlyingGrox::RayAmongSightLines(const SightLines* pSightLines, FixedPoint x1, FixedPoint y1, FixedPoint x2,
                                   FixedPoint y2, PathLine** ppLine, FixedPoint* pHitX, FixedPoint* pHitY, u32 mask)
{
    Collisions* const lines = sCollisions_DArray_5C1128;
    const u32 generation = pSightLines && lines ? lines->LinesGeneration() : 0;
    return SightRay(pSightLines, lines, generation, x1, y1, x2, y2, ppLine, pHitX, pHitY, mask);
}

s32 FlyingGrox::IsWallBetween_43A550(BaseZaduzGameObject* pSelf, BaseZaduzGameObject* pOther, SightLines* pSightLines)
{
    // Nobody to look at: no clear view.
    if (!pSelf || !pOther)
    {
        return 0;
    }
    PSX_RECT rect{};
    pOther->vGetBoundingRect(&rect, 1);
    const FixedPoint middle = FP((rect.y + rect.h) / 2);
    const u32 mask = pSelf->mScale == 1 ? kSightMaskFull : kSightMaskHalf;
    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    Collisions* const lines = sCollisions_DArray_5C1128;
    u32 generation = 0;
    if (pSightLines && lines)
    {
        generation = lines->LinesGeneration();
        KeepSightLines(*pSightLines, *lines, generation, pSelf->mPosX, pSelf->mPosY, pOther->mPosX, middle);
    }
    return SightRay(pSightLines, lines, generation, pSelf->mPosX, pSelf->mPosY, pOther->mPosX, middle, &pLine, &hitX,
                    &hitY, mask)
               ? 0
               : 1;
}
