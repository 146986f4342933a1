// The tongue: its states, the strike and the reel-in, the ledge reach, and its drawing.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Animation/Animation.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Creatures/BeastBody.hpp"
#include "Effects/Blood.hpp"
#include "Effects/ShadowZone.hpp"
#include "Hero/Jex.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using BeastBody::FacesLeft;

constexpr FixedPoint kFullScale = FP_FromRaw(0x10000);
constexpr FixedPoint kQuarter = FP_FromRaw(0x4000);
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);
constexpr u8 kTipRed = 150;
constexpr u8 kTipGreenBlue = 100;
// The strike reaches 7 times this far, by the max-plus-half-min distance.
constexpr s32 kReachStepFull = 20;
constexpr s32 kReachStepHalf = 10;
constexpr s32 kReachSteps = 7;
constexpr s32 kBoundingPoint = 1;
constexpr s16 kStrikeBloodDrops = 20;
constexpr FixedPoint kStrikeBloodSpeedX = FP_FromInteger(2);
constexpr FixedPoint kStrikeBloodSpeedY = FP_FromInteger(1);
// The mouth before the animation first names it, this far above the feet (twice, as built).
constexpr s32 kMouthAboveFull = 10;
constexpr s32 kMouthAboveHalf = 5;
// Angles (of 256) within which the glow leans one way.
constexpr s32 kGlowFlipFrom = 64;
constexpr s32 kGlowFlipTo = 192;
constexpr s32 kWaveAngleStep = 32;

// Each coordinate (a + b) / 2 in 16.16, whole units.
s16 Midpoint(FixedPoint a, FixedPoint b)
{
    // The sum is made in 64 bits because two large coordinates could overflow 32. For example
    // 100.5 and 200 give 150.25, stored as 150.
    return static_cast<s16>(FP_GetExponent(FP_FromRaw(static_cast<s32>((static_cast<s64>(a.fpValue) + b.fpValue) / 2))));
}

// The middle height of a rectangle, rounding down.
s16 MiddleY(const PSX_RECT& rect)
{
    // The rectangle's h is used as its bottom coordinate, not as a height: a top of 200 and a
    // bottom of 240 give 220.
    return static_cast<s16>((rect.y + rect.h) >> 1);
}

// floor(sqrt(dx * dx + dy * dy)) in 16.16 for whole-unit sides, in 128 bits: exact for any tongue
// the coordinates can hold.
FixedPoint Length(s32 dx, s32 dy)
{
    using u128 = unsigned __int128;
    // Shifting the square by 32 bits makes its root come out shifted by 16, which is the
    // fixed-point form. Sides 3 and 4 give 25 << 32, whose root is 5 << 16.
    const u128 square = (static_cast<u128>(static_cast<s64>(dx) * dx) + static_cast<u128>(static_cast<s64>(dy) * dy))
                        << 32;
    // The floating-point root is only an estimate. The two loops move it down or up to the exact
    // floor, so the result does not depend on the precision of long double.
    u128 root = static_cast<u128>(std::sqrt(static_cast<long double>(square)));
    while (root * root > square)
    {
        --root;
    }
    while ((root + 1) * (root + 1) <= square)
    {
        ++root;
    }
    return FP_FromRaw(static_cast<s32>(root));
}

BaseZaduzGameObject* LivingById(s32 id)
{
    if (id == -1)
    {
        return nullptr;
    }
    // The cast gives null for an object of another class. Health is not checked, and the reel-in
    // relies on that, because its prey has already died.
    return dynamic_cast<BaseZaduzGameObject*>(sObjectIds_5C1B70.Find_449CF0(id));
}

void SetRender(BaseAnimatedWithPhysicsGameObject& obj, bool on)
{
    obj.mAnimation.mAnimFlags = on ? (obj.mAnimation.mAnimFlags | AnimationBase::eBit3_Render)
                                   : (obj.mAnimation.mAnimFlags & ~AnimationBase::eBit3_Render);
}

} // namespace

void Wurmel::InitTonguePolys_42B6E0()
{
    mTongueFlags &= static_cast<u16>(~(kTongueActive | kTongueDrawn));
    mTongueOriginX = static_cast<s16>(FP_GetExponent(mPosX));
    const s32 above = mSpriteScale >= kFullScale ? kMouthAboveFull : kMouthAboveHalf;
    mTongueOriginY = static_cast<s16>(FP_GetExponent(FP_Multiply(FP_FromInteger(2), mPosY - FP_FromInteger(above))));
    mTongueState = eTongueIdle_1;
    mTongueTipX = -1;
    mTongueTipY = -1;
    // One set of polygons exists per display buffer, and RenderEx_42C5A0 picks the set by the
    // buffer index. The body is opaque and the glow semi-transparent.
    for (s32 buffer = 0; buffer < 2; ++buffer)
    {
        for (s32 segment = 0; segment < kTongueSegments; ++segment)
        {
            for (Poly_G4* poly : {&mTonguePolys[buffer][segment], &mTongueGlowPolys[buffer][segment]})
            {
                PolyG4_Init_4F88B0(poly);
                Prim_SetRGB0(poly, kTipRed, kTipGreenBlue, kTipGreenBlue);
                Prim_SetRGB1(poly, kTipRed, kTipGreenBlue, kTipGreenBlue);
                Prim_SetRGB2(poly, kTipRed, kTipGreenBlue, kTipGreenBlue);
                Prim_SetRGB3(poly, kTipRed, kTipGreenBlue, kTipGreenBlue);
            }
            Poly_Set_SemiTrans_4F8A60(&mTonguePolys[buffer][segment].mBase, 0);
            Poly_Set_SemiTrans_4F8A60(&mTongueGlowPolys[buffer][segment].mBase, 1);
        }
    }
}

// Sets the drawn flag but not the active one, so a hanging tongue is visible without being
// reported by TongueActive_42B8A0.
void Wurmel::TongueHangingFromWall_42B9A0(s32 x, s32 y)
{
    mTongueFlags |= kTongueDrawn;
    mTongueState = eTongueHanging_2;
    mTongueTipX = static_cast<s16>(x);
    mTongueTipY = static_cast<s16>(y);
    mTongueWave = 0;
}

// Starts the reach for a ledge, with mHoistX and mHoistY already set by then. The tip is shown
// halfway for now, and step 0 of the next update puts it on the ledge.
void Wurmel::sub_42BA10()
{
    mTongueFlags |= kTongueActive | kTongueDrawn;
    mTongueState = eTongueReachingLedge_3;
    mTongueStep = 0;
    mTongueTipX = Midpoint(mPosX, FP_FromInteger(mHoistX));
    // Halfway between the feet and the ledge: feet at 300 and a ledge at 200 put the tip at 250.
    mTongueTipY = Midpoint(mPosY, FP_FromInteger(mHoistY));
    mTongueWave = 0;
}

void Wurmel::PullTargetIn_42BAF0()
{
    BaseZaduzGameObject* prey = LivingById(mTargetId);
    // With no prey to be found the tongue keeps its present state, and no strike begins.
    if (!prey)
    {
        return;
    }
    mTongueFlags |= kTongueActive | kTongueDrawn;
    mTongueState = eTongueStriking_6;
    // The step counter is shared by the ledge reach, the strike and the reel-in, so each has to
    // start it from zero.
    mTongueStep = 0;
    PSX_RECT rect = {};
    prey->vGetBoundingRect(&rect, kBoundingPoint);
    mTongueTargetX = static_cast<s16>(FP_GetExponent(prey->mPosX));
    mTongueTargetY = static_cast<s16>((rect.y + rect.h) / 2);
    // The tip covers half the way at first. StrikeStep then places it on the prey.
    mTongueTipX = Midpoint(mPosX, FP_FromInteger(mTongueTargetX));
    mTongueTipY = Midpoint(mPosY, FP_FromInteger(mTongueTargetY));
    mTongueWave = 0;
}

void Wurmel::sub_42B8C0()
{
    ResetTarget_42CF70();
    // States below eTongueHanging_2 have no tongue out, so there is nothing to pull back.
    if (mTongueState < eTongueHanging_2)
    {
        mTongueFlags &= static_cast<u16>(~kTongueDrawn);
        mTongueState = eTongueIdle_1;
        return;
    }
    // Shown halfway back for a moment. The next update makes the state idle and the one after
    // clears both flags, so TongueActive_42B8A0 may still report 1 until then.
    mTongueState = eTongueWithdrawn_10;
    mTongueTipX = Midpoint(FP_FromInteger(mTongueTipX), mPosX);
    mTongueTipY = Midpoint(FP_FromInteger(mTongueTipY), mPosY);
    mTongueWave = 0;
}

s16 Wurmel::TongueActive_42B8A0() const
{
    return (mTongueFlags & kTongueActive) ? 1 : 0;
}

// Changes only the state. The active and drawn flags last until the idle case of the next
// TongueUpdate_42BD30.
void Wurmel::SetTongueState1_42B9F0()
{
    mTongueState = eTongueIdle_1;
}

// The ledge is released over two updates: the first turns this state into idle, the second clears
// the flags.
void Wurmel::SetTongueState5_42BAD0()
{
    mTongueState = eTongueLetGoLedge_5;
}

// Moves the root of the tongue to the mouth point that comes with the animation frame. The point
// is scaled, and mirrored when facing left: at scale 0.5 and position (100, 200), the point (20,
// -30) gives x 90, before the draw offset, and y 185.
void Wurmel::vOnFrame_42BC50(s16* pPoint)
{
    const FixedPoint dx = FP_Multiply(mSpriteScale, FP_FromInteger(pPoint[0]));
    const FixedPoint x = FacesLeft(*this) ? mPosX - dx : mPosX + dx;
    mTongueOriginX = static_cast<s16>(FP_GetExponent(x) + mDrawOffsetX);
    mTongueOriginY = static_cast<s16>(FP_GetExponent(FP_Multiply(mSpriteScale, FP_FromInteger(pPoint[1])) + mPosY));
}

void Wurmel::TongueUpdate_42BD30()
{
    // Looked up by id on every update rather than kept as a pointer, so prey that has been
    // destroyed meanwhile shows up as null and the tongue is withdrawn.
    BaseZaduzGameObject* prey = LivingById(mTargetId);
    if (!BeastBody::InActiveCamera(*this))
    {
        mTongueFlags &= static_cast<u16>(~kTongueDrawn);
    }

    switch (mTongueState)
    {
        case eTongueIdle_1:
            mTongueFlags &= static_cast<u16>(~(kTongueActive | kTongueDrawn));
            break;

        case eTongueHanging_2:
        case eTongueOnLedge_4:
            mTongueFlags |= kTongueDrawn;
            break;

        case eTongueReachingLedge_3:
        {
            mTongueFlags |= kTongueDrawn;
            // Advances one step per update. The tip arrives at step 0, then the wave of 6, -6, 3,
            // -3 and 0 lets the tongue swing and settle.
            const s16 step = mTongueStep++;
            switch (step)
            {
                case 0:
                    mTongueTipX = mHoistX;
                    mTongueTipY = mHoistY;
                    Sound_430520(WurmelSound::kTongueToLedge);
                    break;
                case 1:
                    mTongueWave = 6;
                    break;
                case 2:
                    mTongueWave = -6;
                    break;
                case 3:
                    mTongueWave = 3;
                    break;
                case 4:
                    mTongueWave = -3;
                    break;
                case 5:
                    mTongueWave = 0;
                    mTongueState = eTongueOnLedge_4;
                    // Clearing the active flag tells whoever waits on TongueActive_42B8A0 that the
                    // tongue has hold of the ledge. It stays drawn.
                    mTongueFlags &= static_cast<u16>(~kTongueActive);
                    break;
                default:
                    break;
            }
            break;
        }

        case eTongueLetGoLedge_5:
        case eTongueWithdrawn_10:
            // Only the state changes in this update. The idle case of the next one hides the
            // tongue.
            mTongueState = eTongueIdle_1;
            break;

        case eTongueStriking_6:
            if (!prey)
            {
                sub_42B8C0();
                break;
            }
            StrikeStep(*prey);
            break;

        case eTongueReelingIn_7:
            if (!prey)
            {
                sub_42B8C0();
                break;
            }
            ReelInStep(*prey);
            break;

        case eTongueSwallowed_8:
            // The reel-in has already hidden the tongue, so just the active flag is left to clear.
            mTongueFlags &= static_cast<u16>(~kTongueActive);
            mTongueState = eTongueIdle_1;
            break;

        case eTongueLetGoPrey_9:
        {
            if (!prey)
            {
                sub_42B8C0();
                break;
            }
            PSX_RECT rect = {};
            prey->vGetBoundingRect(&rect, kBoundingPoint);
            // The tip drops back to halfway between the crawler and the prey, at the prey's middle
            // height. The drawn flag is not touched here, and the next update's idle case clears
            // it.
            mTongueTargetX = static_cast<s16>(FP_GetExponent(FP_Multiply(mPosX + prey->mPosX, kHalf)));
            mTongueTipX = mTongueTargetX;
            mTongueTargetY = MiddleY(rect);
            mTongueTipY = mTongueTargetY;
            mTongueFlags &= static_cast<u16>(~kTongueActive);
            mTongueState = eTongueIdle_1;
            break;
        }

        default:
            break;
    }
}

void Wurmel::StrikeStep(BaseZaduzGameObject& prey)
{
    PSX_RECT rect = {};
    prey.vGetBoundingRect(&rect, kBoundingPoint);
    mTongueFlags |= kTongueDrawn;
    // The tip is set on the prey again in every step, so the tongue follows prey that moves during
    // the strike.
    mTongueTargetX = static_cast<s16>(FP_GetExponent(prey.mPosX));
    mTongueTargetY = MiddleY(rect);
    mTongueTipX = mTongueTargetX;
    mTongueTipY = mTongueTargetY;

    const s32 reach = kReachSteps * (mSpriteScale >= kFullScale ? kReachStepFull : kReachStepHalf);
    // At full size, 120 across and 30 down count as 135 and are in reach, while 120 across and 50
    // down count as 145 and are not. The test comes before the step, and damage waits for step 5,
    // so prey that gets away earlier is not hurt.
    if (Math_Distance_496EB0(FP_GetExponent(mPosX), FP_GetExponent(mPosY), mTongueTipX, mTongueTipY) > reach)
    {
        // Out of reach: it snaps back.
        mTongueFlags &= static_cast<u16>(~kTongueActive);
        mTongueState = eTongueIdle_1;
        return;
    }

    const s16 step = mTongueStep++;
    switch (step)
    {
        case 0:
            Sound_430520(WurmelSound::kTongueHit);
            // The blood is sprayed from the prey back towards the crawler. When no memory is left
            // for it, the strike goes on without it.
            if (auto* blood = mivo_new<Blood>())
            {
                blood->ctor_40F0B0(FP_FromInteger(mTongueTargetX), FP_FromInteger(mTongueTargetY),
                                   FacesLeft(*this) ? kStrikeBloodSpeedX : FP_Negate(kStrikeBloodSpeedX),
                                   kStrikeBloodSpeedY, mSpriteScale, kStrikeBloodDrops);
            }
            break;
        case 1:
            mTongueWave = 9;
            break;
        case 2:
            mTongueWave = -6;
            ResetTarget_42CF70();
            break;
        case 3:
            mTongueWave = 5;
            break;
        case 4:
            mTongueWave = -3;
            break;
        case 5:
            // Letting go is the normal end, and it is replaced below only when this very blow
            // kills. Prey that was already dead is neither hurt again nor reeled in.
            mTongueState = eTongueLetGoPrey_9;
            mTongueWave = 0;
            if (prey.mHealth > FixedPoint{})
            {
                prey.vTakeDamage(this);
                if (prey.mHealth <= FixedPoint{})
                {
                    mTongueState = eTongueReelingIn_7;
                    // The reel-in counts its own steps from zero with the same counter.
                    mTongueStep = 0;
                    Sound_430520(WurmelSound::kDevour);
                }
            }
            break;
        default:
            break;
    }
}

void Wurmel::ReelInStep(BaseZaduzGameObject& prey)
{
    PSX_RECT rect = {};
    prey.vGetBoundingRect(&rect, kBoundingPoint);
    const s16 step = mTongueStep++;
    switch (step)
    {
        // Six steps each take a quarter of the remaining distance. From 100 units away the prey is
        // at about 75, 56, 42, 32, 24 and 18, and step 6 removes the rest.
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            if (step == 4)
            {
                // Queued two steps before the prey arrives, so that the swallowing motion can
                // follow on.
                mNextMotion = eConsume_18;
            }
            // The counter was already raised above, so 5 here means step 4. A Vorn therefore
            // vanishes two steps before other prey does.
            if (mTongueStep == 5 && prey.Type() == MivoTypes::eVorn_112)
            {
                SetRender(prey, false);
            }
            // A quarter of the way in.
            prey.mPosX -= FP_Multiply(prey.mPosX - mPosX, kQuarter);
            prey.mPosY -= FP_Multiply(prey.mPosY - mPosY, kQuarter);
            break;
        case 6:
            // The prey is hidden and placed on the crawler, and the tongue disappears with it. The
            // active flag stays until the swallowed state is handled in the next update.
            mTongueFlags &= static_cast<u16>(~kTongueDrawn);
            mTongueState = eTongueSwallowed_8;
            SetRender(prey, false);
            prey.mPosX = mPosX;
            prey.mPosY = mPosY;
            // Only the active hero needs its own death to be started here.
            if (&prey == sActiveHero_5C1B68)
            {
                sActiveHero_5C1B68->WurmelDeath_459350();
            }
            break;
        default:
            break;
    }
    // The x follows the prey's new position, while the height comes from the rectangle taken
    // before this step moved it.
    mTongueTargetX = static_cast<s16>(FP_GetExponent(prey.mPosX));
    mTongueTipX = mTongueTargetX;
    mTongueTargetY = MiddleY(rect);
    mTongueTipY = mTongueTargetY;
}

void Wurmel::RenderEx_42C5A0(PrimHeader** ppOt)
{
    if (!(mTongueFlags & kTongueDrawn) || !pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    const s32 camX = FP_GetExponent(pScreenManager_5BB5F4->mCameraOffset->x);
    const s32 camY = FP_GetExponent(pScreenManager_5BB5F4->mCameraOffset->y);

    FP_Point p[kTongueSegments + 1];
    // From here on the points are relative to the camera. The world position is restored where the
    // shadow zones need it.
    p[0] = {FP_FromInteger(mTongueOriginX - camX), FP_FromInteger(mTongueOriginY - camY)};
    const FP_Point tip = {FP_FromInteger(mTongueTipX - camX), FP_FromInteger(mTongueTipY - camY)};

    const FixedPoint length = Length(mTongueOriginX - mTongueTipX, mTongueOriginY - mTongueTipY);
    // The angle is measured so that sine runs along x and cosine along y: 0 points straight down
    // the screen.
    const s32 angle = FP_GetExponent(Math_Tan_496F70(p[0].y - tip.y, tip.x - p[0].x));
    const FixedPoint cosA = Math_Cosine_496CD0(static_cast<u8>(angle));
    const FixedPoint sinA = Math_Sine_496DD0(static_cast<u8>(angle));
    const FixedPoint wave = FP_FromInteger(mTongueWave);
    for (s32 i = 0; i < kTongueSegments; ++i)
    {
        // A quarter per point reaches the full length at the fourth, so kQuarter, here and in the
        // correction below, ties this loop to four segments.
        const FixedPoint t = FP_Multiply(FP_Multiply(length, FP_FromInteger(i + 1)), kQuarter);
        // The cosine is taken at 32, 64, 96 and 128 of 256, giving about 0.7, 0, -0.7 and -1. The
        // result is a sideways shift, at right angles to the tongue.
        const FixedPoint w = FP_Multiply(wave, Math_Cosine_496CD0(static_cast<u8>(kWaveAngleStep * (i + 1))));
        p[i + 1].x = p[0].x + FP_Multiply(sinA, t) - FP_Multiply(w, cosA);
        p[i + 1].y = p[0].y + FP_Multiply(sinA, w) + FP_Multiply(cosA, t);
    }
    // The rounding of the steps is spread over the points so that the last ends on the tip.
    const FP_Point error = {p[kTongueSegments].x - tip.x, p[kTongueSegments].y - tip.y};
    // This also takes out the wave's own shift at the tip. With a wave of 6, the shifts of about
    // 4.2, 0, -4.2 and -6 become 5.7, 3, 0.3 and 0, so the tongue bends but still ends on its
    // target.
    for (s32 j = 0; j < kTongueSegments; ++j)
    {
        const FixedPoint share = FP_Multiply(FP_FromInteger(j + 1), kQuarter);
        p[j + 1].x -= FP_Multiply(error.x, share);
        p[j + 1].y -= FP_Multiply(error.y, share);
    }

    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    PrimHeader** ppSlot = OrderingTable_Layer(ppOt, mAnimation.mRenderLayer);
    // Angles up to 64 or from 192 point level or down the screen and lean one way, and the rest
    // point up and lean the other.
    const s16 glowLean = (angle <= kGlowFlipFrom || angle >= kGlowFlipTo) ? 1 : -1;
    for (s32 s = 0; s < kTongueSegments; ++s)
    {
        // The colour grows from black at the mouth to the full tip colour. Each segment's far
        // colour equals the next one's near colour before shading, which keeps the gradient even.
        // With four segments red runs 0, 37, 75, 112, 150.
        s16 nearR = static_cast<s16>(s * kTipRed / kTongueSegments);
        s16 nearG = static_cast<s16>(s * kTipGreenBlue / kTongueSegments);
        s16 nearB = nearG;
        s16 farR = static_cast<s16>((s + 1) * kTipRed / kTongueSegments);
        s16 farG = static_cast<s16>((s + 1) * kTipGreenBlue / kTongueSegments);
        s16 farB = farG;
        const s32 worldX = FP_GetExponent(p[s].x) + camX;
        const s32 worldY = FP_GetExponent(p[s].y) + camY;
        // Both ends of a segment are shaded by the zones at its near point.
        ShadowZone::ShadowZones_Calculate_Colour_463CE0(worldX, worldY, mScale, &nearR, &nearG, &nearB);
        ShadowZone::ShadowZones_Calculate_Colour_463CE0(worldX, worldY, mScale, &farR, &farG, &farB);

        // Only x is converted to the PC screen width, while y is used unchanged.
        const s16 nearX = ScaleX_PsxToPc16(static_cast<s16>(FP_GetExponent(p[s].x)), 0);
        const s16 nearY = static_cast<s16>(FP_GetExponent(p[s].y));
        const s16 farX = ScaleX_PsxToPc16(static_cast<s16>(FP_GetExponent(p[s + 1].x)), 0);
        const s16 farY = static_cast<s16>(FP_GetExponent(p[s + 1].y));

        // Paints a band from one unit above the line to one unit below it. Vertices 0 and 2 are
        // the near end, 1 and 3 the far end. A lean of 0 keeps the band upright for the body, and
        // a lean of 1 or -1 slants the glow.
        const auto paint = [&](Poly_G4* poly, s16 lean) {
            Prim_SetXY0(poly, static_cast<s16>(nearX - lean), static_cast<s16>(nearY - 1));
            Prim_SetXY1(poly, static_cast<s16>(farX - lean), static_cast<s16>(farY - 1));
            Prim_SetXY2(poly, static_cast<s16>(nearX + lean), static_cast<s16>(nearY + 1));
            Prim_SetXY3(poly, static_cast<s16>(farX + lean), static_cast<s16>(farY + 1));
            Prim_SetRGB0(poly, static_cast<u8>(nearR), static_cast<u8>(nearG), static_cast<u8>(nearB));
            Prim_SetRGB1(poly, static_cast<u8>(farR), static_cast<u8>(farG), static_cast<u8>(farB));
            Prim_SetRGB2(poly, static_cast<u8>(nearR), static_cast<u8>(nearG), static_cast<u8>(nearB));
            Prim_SetRGB3(poly, static_cast<u8>(farR), static_cast<u8>(farG), static_cast<u8>(farB));
            OrderingTable_Add_4F8AA0(ppSlot, &poly->mBase);
        };
        paint(&mTonguePolys[buffer][s], 0);
        Poly_G4* glow = &mTongueGlowPolys[buffer][s];
        paint(glow, glowLean);

        // The glow's corners give the area to redraw, as it is the wider of the two bands. mVerts
        // starts at vertex 1, so its entries 0, 1 and 2 are vertices 1, 2 and 3.
        s32 x1 = std::min(glow->mX0, glow->mVerts[1].mX);
        s32 x2 = std::max(glow->mVerts[0].mX, glow->mVerts[2].mX);
        s32 y1 = std::min(glow->mY0, glow->mVerts[0].mY);
        s32 y2 = std::max(glow->mVerts[1].mY, glow->mVerts[2].mY);
        // When the tongue points left, its far end has the smaller x and the two sides change
        // places.
        if (x1 > x2)
        {
            std::swap(x1, x2);
        }
        if (y1 > y2)
        {
            std::swap(y1, y2);
        }
        pScreenManager_5BB5F4->InvalidateRect_40EC90(x1, y1, x2, y2, static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }

    // The glow is semi-transparent and needs a blend mode, which this primitive sets. It is kept
    // once per buffer like the polygons and goes into the same layer.
    Init_SetTPage_4F5B60(&mTongueTPage[buffer], 1, 0, PSX_getTPage_4F60E0(TPageMode::e4Bit_0, TPageAbr::eBlend_0, 0, 0));
    OrderingTable_Add_4F8AA0(ppSlot, &mTongueTPage[buffer].mBase);
}
