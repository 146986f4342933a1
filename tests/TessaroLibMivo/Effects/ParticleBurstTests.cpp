/*
 * Builds particle bursts straight through their constructor and checks them in isolation, without
 * running the game loop. Each test sets the global frame counter and random seed itself, calls
 * vUpdate or vRender by hand, then reads the burst's pieces, its recorded sounds or the ordering
 * table. The random generator is a walk through a byte table with the seed as its index, so
 * expected speeds and volumes are worked out by replaying the same draws from the same seed. Draw
 * order is therefore part of what is tested. The fixture puts the frame counter and seed back
 * afterwards, because they are globals that outlive a test.
 */
#include "Effects/ParticleBurst.hpp"

#include "Animation/AnimResources.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/BurstFiles.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <limits>
#include <vector>

namespace ParticleBurstTests {

namespace {

FixedPoint FP(s32 v)
{
    return FP_FromInteger(v);
}

// Raw value 0x8000, as one whole unit is 0x10000.
const FixedPoint kHalf = FP_FromDouble(0.5);

// The burst kinds' animations in the heap under their rows' resource ids, the map and camera of the
// animated-object fixture (camera at 100, 50).
class ParticleBurstTest : public AnimatedObjectTest
{
protected:
    // The base SetUp runs first, since the heap that PutInHeap fills belongs to the base fixture.
    // The animations must be in place before a test makes a burst, because the constructor looks
    // its animation up and the burst is dead without it.
    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        for (s32 animId : Fixtures::BurstAnimIds())
        {
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::BurstAnimResource(animId)).bytes,
                      static_cast<u32>(AnimRec_Mivo(animId).mResourceId));
        }
        // The sparks' animation comes from the particle fixtures, not the burst ones, so the loop
        // above does not cover it.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kBurstSparksAnimId)).bytes,
                  static_cast<u32>(AnimRec_Mivo(kBurstSparksAnimId).mResourceId));
        mSavedFrame = sGnFrame_5C1B84;
        mSavedSeed = sRandomSeed_5D1E10;
        // A fixed start frame makes lifetimes plain numbers: a burst made now has its end frame at
        // 1091.
        sGnFrame_5C1B84 = 1000;
        // A non-zero count of camera swaps would keep vRender from drawing anything.
        sNum_CamSwappers_5C1B66 = 0;
        Events_Reset_Active_422DA0();
        Events_Reset_Active_422DA0();
    }

    void TearDown() override
    {
        // Objects go before the base fixture is torn down, while the heap that holds their blocks
        // and animations is still there.
        DestroyMadeObjects();
        Events_Reset_Active_422DA0();
        Events_Reset_Active_422DA0();
        sGnFrame_5C1B84 = mSavedFrame;
        sRandomSeed_5D1E10 = mSavedSeed;
        AnimatedObjectTest::TearDown();
    }

    // Makes a burst with defaults that suit most tests: rocks at full scale and the top shift, at
    // (300, 150), which is inside the window drawn from the camera at (100, 50). The caller does
    // not delete the result; DestroyMadeObjects does.
    static ParticleBurst* Make(u32 count, FixedPoint scale = FP(1), BurstType type = BurstType::eRocks_0,
                               s16 shift = 13, FixedPoint x = FP(300), FixedPoint y = FP(150))
    {
        auto* burst = mivo_new<ParticleBurst>();
        burst->ctor_41CF50(x, y, count, scale, type, shift);
        return burst;
    }

    // Follows one layer's linked list from its head, so the result is in list order. A null link
    // or the end marker stops the walk, and an untouched layer gives an empty vector.
    static std::vector<const PrimHeader*> Layer(PrimHeader** ot, s32 layer)
    {
        std::vector<const PrimHeader*> prims;
        for (const PrimHeader* p = ot[layer]; p && p != kOrderingTableEnd; p = p->mNext)
        {
            prims.push_back(p);
        }
        return prims;
    }

    // Counts only the sound definition a bounce plays, matched by its address in the table, so
    // other recorded sounds do not disturb the count.
    static s32 Clatters(const Fixtures::SoundCalls& sounds)
    {
        s32 count = 0;
        for (const auto& d : sounds.Definitions())
        {
            count += d.def == &sSfxEntries_55C2A0[27] ? 1 : 0;
        }
        return count;
    }

    u32 mSavedFrame = 0;
    u8 mSavedSeed = 0;
};

// The speed Random_Speed_41CEE0 makes of a table byte.
FixedPoint SpeedOf(u8 seed, s16 shift, FixedPoint scale)
{
    // The byte is centred on 128 and so gives both directions. A byte of 192 at shift 13 is 64 *
    // 8192 = 0x80000 raw, or 8 units a frame; a byte of 128 gives no speed at all.
    return FP_Multiply(FP_FromRaw((sRandomBytes_546744[seed] - 128) * (1 << shift)), scale);
}

struct CountCase
{
    u32 asked;
    s16 shiftAsked;
    s16 pieces;
    s16 shift;
};

TEST_F(ParticleBurstTest, CountAndShiftRulesAndThreeDrawsPerPieceInOrder)
{
    // Counts up to 5 are kept and larger ones are halved, rounding down: 5 stays 5, 6 becomes 3
    // and 35 becomes 17. The shift is held between 1 and 13, so 20 becomes 13 while 0 and -3
    // become 1.
    const CountCase cases[] = {
        {35, 13, 17, 13}, {5, 13, 5, 13}, {6, 13, 3, 13}, {34, 20, 17, 13}, {4, 0, 4, 1}, {2, -3, 2, 1}, {10, 9, 5, 9},
    };
    for (const CountCase& c : cases)
    {
        SCOPED_TRACE(c.asked);
        sRandomSeed_5D1E10 = 7;
        ParticleBurst* burst = Make(c.asked, FP(1), BurstType::eRocks_0, c.shiftAsked);
        ASSERT_FALSE(burst->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(burst->Type(), MivoTypes::eParticleBurst_29);
        EXPECT_EQ(burst->mParticleCount, c.pieces);
        EXPECT_EQ(burst->mSpeedShift, c.shift);
        // Three draws per piece and no others: 17 pieces move the seed from 7 to 58. The cast
        // follows the seed's own wrap at 256.
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(7 + 3 * c.pieces));
        const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(burst->mPiecesResource);
        EXPECT_EQ(header->mResourceType, ParticleBurst::kPiecesResourceType);
        EXPECT_EQ(header->mResourceId, 0u);
        for (s32 i = 0; i < c.pieces; ++i)
        {
            const BurstPiece& piece = burst->mPieces[i];
            const u8 seed = static_cast<u8>(7 + 3 * i);
            EXPECT_EQ(piece.mDx, SpeedOf(seed, c.shift, FP(1))) << i;
            EXPECT_EQ(piece.mDy, SpeedOf(static_cast<u8>(seed + 1), c.shift, FP(1))) << i;
            // The third draw loses its sign and is then negated, so a piece starts out towards the
            // screen plane or, for a byte of 128, not moving in depth.
            EXPECT_EQ(piece.mDz, FP_Negate(FP_Abs(SpeedOf(static_cast<u8>(seed + 2), c.shift, FP(1))))) << i;
            EXPECT_EQ(piece.mX, FP(300));
            EXPECT_EQ(piece.mY, FP(150));
            EXPECT_EQ(piece.mZ, FixedPoint{});
        }
        EXPECT_EQ(burst->mEndFrame, 1000 + 91);
    }
    // Shift 13 at scale 1 spans -16 to 15.875 a frame.
    sRandomSeed_5D1E10 = 0;
    EXPECT_EQ(SpeedOf(0, 13, FP(1)).fpValue, (sRandomBytes_546744[0] - 128) * 8192);
}

// What one burst kind should look like. The kinds that leave the blending flag set have colour 0,
// 0, 0; the tinted sparks clear it and carry their own colour.
struct LookCase
{
    BurstType type;
    s32 animId;
    u8 blendMode;
    bool semiTransparent;
    bool blending;
    u8 r;
    u8 g;
    u8 b;
};

TEST_F(ParticleBurstTest, EachKindTakesItsAnimationAndLookAndHandsThemToItsPieces)
{
    const LookCase cases[] = {
        {BurstType::eRocks_0, 699, 0, false, true, 0, 0, 0},
        {BurstType::eSticks_1, 700, 0, false, true, 0, 0, 0},
        {BurstType::eSparks_2, 682, 1, true, true, 0, 0, 0},
        {BurstType::eOrangeSparks_3, 682, 1, true, false, 254, 148, 18},
        {BurstType::eGreenSparks_5, 682, 1, true, false, 0, 255, 32},
        {BurstType::eGreySparks_6, 682, 1, true, false, 127, 127, 127},
    };
    EXPECT_EQ(std::string(AnimRec_Mivo(699).mBanName), "DEBRIS00.BAN");
    EXPECT_EQ(std::string(AnimRec_Mivo(700).mBanName), "STICK.BAN");
    EXPECT_EQ(std::string(AnimRec_Mivo(682).mBanName), "DEADFLR.BAN");
    for (const LookCase& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.type));
        ParticleBurst* burst = Make(4, FP(1), c.type);
        ASSERT_FALSE(burst->mFlags.Get(BaseGameObject::kDead));
        const Animation& anim = burst->mAnimation;
        // The frame table offset tells which animation row was taken, so a kind that picked the
        // wrong row fails here even if its flags happen to match.
        EXPECT_EQ(anim.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(c.animId).mFrameTableOffset));
        EXPECT_EQ(anim.mBlendMode, c.blendMode);
        EXPECT_EQ((anim.mAnimFlags & AnimationBase::eBit15_SemiTrans) != 0, c.semiTransparent);
        EXPECT_EQ((anim.mAnimFlags & AnimationBase::eBit16_Blending) != 0, c.blending);
        EXPECT_EQ(anim.mRed, c.r);
        EXPECT_EQ(anim.mGreen, c.g);
        EXPECT_EQ(anim.mBlue, c.b);
        for (s32 i = 0; i < burst->mParticleCount; ++i)
        {
            const AnimationUnknown& sprite = burst->mPieces[i].mSprite;
            EXPECT_EQ(sprite.mParent, &anim);
            EXPECT_EQ(sprite.mRenderLayer, 39);
            EXPECT_EQ(sprite.mSpriteScale.fpValue, 0xF333);
            // The whole flag word is compared: two fixed flags plus the two copied from the
            // burst's animation. An extra flag on a piece fails as surely as a missing one.
            const u32 wanted = AnimationBase::eBit3_Render | AnimationBase::eBit25_FrameInVram |
                               (anim.mAnimFlags & (AnimationBase::eBit15_SemiTrans | AnimationBase::eBit16_Blending));
            EXPECT_EQ(sprite.mAnimFlags, wanted);
            EXPECT_EQ(sprite.mRed, c.r);
            EXPECT_EQ(sprite.mGreen, c.g);
            EXPECT_EQ(sprite.mBlue, c.b);
        }
    }

    // Kind 4 loads nothing and draws nothing, but lives.
    ParticleBurst* none = Make(4, FP(1), BurstType::eNone_4);
    EXPECT_FALSE(none->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(none->mAnimation.mAnimRes, nullptr);
    // No burst above has been rendered, so the table is still empty and an entry in it could only
    // come from this one.
    none->vRender(mOt);
    for (s32 layer = 0; layer < kOtLayers; ++layer)
    {
        EXPECT_EQ(mOt[layer], kOrderingTableEnd) << layer;
    }
}

TEST_F(ParticleBurstTest, WithoutItsAnimationLoadedTheBurstIsDead)
{
    // Starting the heap afresh drops the animations SetUp put there.
    ResourceManager::Init_49BCE0();
    ParticleBurst* burst = Make(4, FP(1), BurstType::eSticks_1);
    EXPECT_TRUE(burst->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(burst->mFlags.Get(BaseGameObject::kListAddFailed));
}

TEST_F(ParticleBurstTest, ACountBeyondThePieceCountOrTheHeapIsAFailedAllocationNotAWrappedOne)
{
    // Each of these is halved before it is stored in 16 bits. 0x20000 becomes 0x10000, whose low
    // 16 bits are 0, so a truncated count would look like a valid empty burst. 65534 becomes
    // 32767, which still fits a signed 16-bit count, so there it is the size of the block that
    // must be refused.
    for (u32 asked : {std::numeric_limits<u32>::max(), 0x20000u, 65534u})
    {
        SCOPED_TRACE(asked);
        ParticleBurst* burst = Make(asked);
        EXPECT_TRUE(burst->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(burst->mPiecesResource, nullptr);
        EXPECT_EQ(burst->mParticleCount, 0);
    }
    // The heap is left as it was: a burst that fits still gets its block.
    ParticleBurst* burst = Make(34);
    EXPECT_FALSE(burst->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(burst->mParticleCount, 17);
}

TEST_F(ParticleBurstTest, HalfScaleDrawsOnLayer20WithHalfTheSpeedAndShimmersWithMask2)
{
    sRandomSeed_5D1E10 = 40;
    ParticleBurst* burst = Make(4, kHalf, BurstType::eOrangeSparks_3, 9);
    EXPECT_EQ(burst->mScale, 0);
    EXPECT_EQ(burst->mAnimation.mRenderLayer, 20);
    EXPECT_EQ(burst->mPieces[0].mSprite.mRenderLayer, 20);
    EXPECT_EQ(burst->mPieces[0].mSprite.mSpriteScale, FP_Multiply(FP_FromRaw(0xF333), kHalf));
    EXPECT_EQ(burst->mPieces[0].mDx, SpeedOf(40, 9, kHalf));
    // Halving is exact here: at shift 9 a full-scale raw speed is a multiple of 512, so neither
    // the division nor the fixed-point multiply loses a bit.
    EXPECT_EQ(burst->mPieces[0].mDx.fpValue, SpeedOf(40, 9, FP(1)).fpValue / 2);

    ParticleBurst* full = Make(4, FP(1), BurstType::eOrangeSparks_3, 9);
    EXPECT_EQ(full->mScale, 1);
    EXPECT_EQ(full->mAnimation.mRenderLayer, 39);

    // Still pieces: x moves by the shimmer alone, +1 where (frame + piece) & mask is 0, else -1.
    for (ParticleBurst* b : {burst, full})
    {
        // With the speeds cleared, a change in x can come only from the shimmer. All pieces start
        // from the same x, which leaves the piece index as the one difference between them.
        for (s32 i = 0; i < b->mParticleCount; ++i)
        {
            b->mPieces[i].mDx = b->mPieces[i].mDy = b->mPieces[i].mDz = FixedPoint{};
            b->mPieces[i].mX = FP(300);
        }
    }
    sGnFrame_5C1B84 = 1001;
    burst->vUpdate();
    full->vUpdate();
    for (s32 i = 0; i < 4; ++i)
    {
        // At frame 1001 mask 2 gives +1, -1, -1, +1 for pieces 0 to 3, while mask 4 gives +1, +1,
        // +1, -1. Pieces 1 to 3 differ between the two bursts, so swapped masks would be caught.
        EXPECT_EQ(burst->mPieces[i].mX, FP(((1001 + i) & 2) == 0 ? 301 : 299)) << i;
        EXPECT_EQ(full->mPieces[i].mX, FP(((1001 + i) & 4) == 0 ? 301 : 299)) << i;
        // 0x4000 is a quarter of a unit, added to the vertical speed in one update.
        EXPECT_EQ(burst->mPieces[i].mDy.fpValue, 0x4000) << "gravity";
    }

    // A shift other than 9 does not shimmer.
    ParticleBurst* rocks = Make(2, FP(1), BurstType::eRocks_0, 10);
    rocks->mPieces[0].mDx = rocks->mPieces[0].mDy = rocks->mPieces[0].mDz = FixedPoint{};
    rocks->vUpdate();
    EXPECT_EQ(rocks->mPieces[0].mX, FP(300));
}

TEST_F(ParticleBurstTest, APieceBouncesOffTheScreenPlaneOnItsEighteenthUpdateWithOneClatter)
{
    ParticleBurst* burst = Make(1);
    BurstPiece& piece = burst->mPieces[0];
    piece.mDx = piece.mDy = FixedPoint{};
    piece.mZ = FixedPoint{};
    // The fastest speed the table can give at shift 13 and full scale, set by hand so that the
    // number of updates to the bounce is known.
    piece.mDz = FP(-16);

    Fixtures::SoundCalls sounds;
    for (s32 update = 1; update <= 17; ++update)
    {
        ++sGnFrame_5C1B84;
        burst->vUpdate();
        // The last pass leaves z at -272, and -272 + 300 = 28 is still clear of the limit of 15.
        ASSERT_EQ(piece.mZ, FP(-16 * update)) << update;
    }
    EXPECT_EQ(Clatters(sounds), 0);
    // Taken just before the bounce, so the replay below starts at the very byte the bounce drew
    // first.
    const u8 seed = sRandomSeed_5D1E10;
    ++sGnFrame_5C1B84;
    burst->vUpdate();
    // -288 + 300 is below 15: back by the reversed speed.
    EXPECT_EQ(piece.mDz, FP(16));
    EXPECT_EQ(piece.mZ, FP(-272));
    EXPECT_EQ(Clatters(sounds), 1);
    // The volume's spread is drawn first, then the side; 73 frames left add 73 / 91 = 0.
    const u8 after = sRandomSeed_5D1E10;
    sRandomSeed_5D1E10 = seed;
    const s16 spread = Math_RandomRange_496AB0(-10, 10);
    const u8 side = Math_NextRandom();
    // Puts back the seed the bounce left, so the replay does not change what later updates draw.
    sRandomSeed_5D1E10 = after;
    const s16 volume = static_cast<s16>(25 + spread);
    s16 left = volume;
    s16 right = volume;
    // The nearer side gets two thirds of the volume and the other a third of that. With a spread
    // of 0 the volume is 25, which makes 16 and 5 after integer division.
    if (side < 43)
    {
        left = static_cast<s16>(volume * 2 / 3);
        right = static_cast<s16>(volume * 2 / 9);
    }
    else if (side >= 85)
    {
        left = static_cast<s16>(volume * 2 / 9);
        right = static_cast<s16>(volume * 2 / 3);
    }
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(sounds.Definitions().empty());
    EXPECT_EQ(sounds.Definitions().back().left, left);
    EXPECT_EQ(sounds.Definitions().back().right, right);

    ++sGnFrame_5C1B84;
    burst->vUpdate();
    // Already moving away, the piece goes from -272 to -256 and neither turns again nor makes a
    // second sound.
    EXPECT_EQ(piece.mZ, FP(-256));
    EXPECT_EQ(Clatters(sounds), 1);
}

TEST_F(ParticleBurstTest, TheClatterSoundsLeftBelowSideByte43CentredBelow85AndRightFromThere)
{
    struct Case
    {
        u8 side;
        CameraPos direction;
    };
    // Each threshold is tried from both sides: 42 and 43 for the left, 84 and 85 for the right.
    const Case cases[] = {{42, CameraPos::eCamLeft_3},
                          {43, CameraPos::eCamCurrent_0},
                          {84, CameraPos::eCamCurrent_0},
                          {85, CameraPos::eCamRight_4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.side));
        ParticleBurst* burst = Make(1);
        BurstPiece& piece = burst->mPieces[0];
        piece.mDx = piece.mDy = FixedPoint{};
        // One step takes it to -296, only 4 from the plane, so the first update bounces.
        piece.mZ = FP(-280);
        piece.mDz = FP(-16);
        // The spread draws the byte before the side's.
        s32 at = -1;
        for (s32 i = 0; i < 256 && at < 0; ++i)
        {
            at = sRandomBytes_546744[i] == c.side ? i : -1;
        }
        ASSERT_GE(at, 0);
        // Starts one entry before the wanted byte: the spread uses up that entry and the side then
        // reads the wanted one. If the byte sits at index 0, the cast wraps -1 to 255, which is
        // the entry before it in the generator's cycle.
        sRandomSeed_5D1E10 = static_cast<u8>(at - 1);
        const s16 spread = Math_RandomRange_496AB0(-10, 10);
        // Set again because working out the expected spread has moved the seed on.
        sRandomSeed_5D1E10 = static_cast<u8>(at - 1);
        Fixtures::SoundCalls sounds;
        ++sGnFrame_5C1B84;
        burst->vUpdate();
        ASSERT_EQ(Clatters(sounds), 1);
        // One frame after its making the burst has 90 frames left, so the last term is 90 / 91 =
        // 0.
        const s16 volume = static_cast<s16>(25 + spread + (burst->mEndFrame - sGnFrame_5C1B84) / 91);
        s16 left = volume;
        s16 right = volume;
        if (c.direction == CameraPos::eCamLeft_3)
        {
            left = static_cast<s16>(volume * 2 / 3);
            right = static_cast<s16>(volume * 2 / 9);
        }
        else if (c.direction == CameraPos::eCamRight_4)
        {
            left = static_cast<s16>(volume * 2 / 9);
            right = static_cast<s16>(volume * 2 / 3);
        }
        EXPECT_EQ(sounds.Definitions().back().left, left);
        EXPECT_EQ(sounds.Definitions().back().right, right);
        DestroyMadeObjects();
    }
}

TEST_F(ParticleBurstTest, APieceBouncesOnlyOnceItIsNearerThan15ToTheScreenPlane)
{
    for (const auto& [dz, bounces] : {std::pair<s32, bool>{-15, false}, {-16, true}})
    {
        SCOPED_TRACE(dz);
        ParticleBurst* burst = Make(1);
        BurstPiece& piece = burst->mPieces[0];
        piece.mDx = piece.mDy = FixedPoint{};
        piece.mZ = FP(-270);
        piece.mDz = FP(dz);
        ++sGnFrame_5C1B84;
        burst->vUpdate();
        // -285 + 300 is 15 itself, -286 + 300 is nearer.
        EXPECT_EQ(piece.mDz, FP(bounces ? -dz : dz));
        DestroyMadeObjects();
    }
}

TEST_F(ParticleBurstTest, ThePiecesAreDrawnInPerspectiveTheFirstWithTheBurstsOwnAnimation)
{
    ParticleBurst* burst = Make(3);
    // The animation has decoded its first frame, as a frame's animation pass does.
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    // Size is 100 / (z + 300): 100 / 100 for -200, 100 / 99 for -201, which is over 1, and 100 /
    // 300 for 0.
    const FixedPoint zs[] = {FP(-200), FP(-201), FixedPoint{}};
    for (s32 i = 0; i < 3; ++i)
    {
        burst->mPieces[i].mX = FP(200 + 20 * i);
        burst->mPieces[i].mY = FP(150);
        burst->mPieces[i].mZ = zs[i];
    }

    burst->vRender(mOt);
    // z -200 is scale exactly 1 and drawn with the burst's animation; -201 is too near and hidden;
    // z 0 is a third of the size, a sprite.
    const std::vector<const PrimHeader*> drawn = Layer(mOt, 39);
    ASSERT_EQ(drawn.size(), 2u);
    // The piece drawn later comes first in the layer's list, so the order is the reverse of the
    // drawing order.
    EXPECT_EQ(drawn[0], &burst->mPieces[2].mSprite.mOtData[0].mBase);
    EXPECT_EQ(drawn[1], &burst->mAnimation.mOtData[0].mBase);
    EXPECT_EQ(burst->mAnimation.mSpriteScale, FP(1));
    EXPECT_EQ(burst->mPieces[2].mSprite.mSpriteScale, FP_Divide(FP(100), FP(300)));
    // At (100, 100) of the camera's 368 x 240: x 174 of the 640-wide screen.
    PSX_RECT rect{};
    burst->mAnimation.Get_Frame_Rect_409E10(&rect);
    // The rectangle's w and h are used as its right and bottom edges, not as a size, so the two
    // calls probe opposite corners of the area to repaint.
    EXPECT_EQ(mScreenManager->IsDirty_40EBC0(kCurrentLayer, rect.x, rect.y), 1);
    EXPECT_EQ(mScreenManager->IsDirty_40EBC0(kCurrentLayer, rect.w, rect.h), 1);
    EXPECT_LE(rect.x, 174);
    EXPECT_GE(rect.w, 174);

    // At half scale z 0 gives a sixth, and shift 9 scales by 9/13 again.
    ParticleBurst* sparks = Make(1, kHalf, BurstType::eOrangeSparks_3, 9);
    sparks->mPieces[0].mZ = FixedPoint{};
    sparks->vRender(mOt);
    // The factors are applied in this order because each fixed-point multiply drops low bits;
    // another order could differ in the last bit.
    FixedPoint s = FP_Multiply(FP_Divide(FP(100), FP(300)), kHalf);
    s = FP_Multiply(s, FP_Divide(FP(9), FP(13)));
    EXPECT_EQ(sparks->mAnimation.mSpriteScale, s);
    // A shift-9 burst darkens what it drew by 6 a channel.
    EXPECT_EQ(sparks->mAnimation.mRed, 248);
    EXPECT_EQ(sparks->mAnimation.mGreen, 142);
    EXPECT_EQ(sparks->mAnimation.mBlue, 12);
}

TEST_F(ParticleBurstTest, PiecesOutsideTheWindowAtTheCameraAreNeitherDrawnNorRepainted)
{
    // The window is 640 x 240 from the camera position (100, 50), whatever the screen's width.
    ParticleBurst* burst = Make(4);
    // Each point is one unit past one edge and well inside on the other axis, so each of the four
    // limits is tested alone: x 100 to 740 and y 50 to 290.
    const std::array<std::pair<s32, s32>, 4> outside = {{{99, 100}, {741, 100}, {300, 49}, {300, 291}}};
    for (s32 i = 0; i < 4; ++i)
    {
        burst->mPieces[i].mX = FP(outside[static_cast<std::size_t>(i)].first);
        burst->mPieces[i].mY = FP(outside[static_cast<std::size_t>(i)].second);
    }
    // Cleared first, so a dirty mark found below can only come from this render.
    mScreenManager->UnsetDirtyBits_40EDE0(kCurrentLayer);
    burst->vRender(mOt);
    EXPECT_TRUE(Layer(mOt, 39).empty());
    for (s32 x = 0; x < 640; x += 32)
    {
        for (s32 y = 0; y < 240; y += 16)
        {
            ASSERT_EQ(mScreenManager->IsDirty_40EBC0(kCurrentLayer, x, y), 0) << x << ", " << y;
        }
    }

    // The window's edges are inside; during a camera swap nothing is drawn.
    burst->mPieces[0].mX = FP(740);
    burst->mPieces[0].mY = FP(290);
    sNum_CamSwappers_5C1B66 = 1;
    burst->vRender(mOt);
    EXPECT_TRUE(Layer(mOt, 39).empty());
    sNum_CamSwappers_5C1B66 = 0;
    burst->vRender(mOt);
    EXPECT_EQ(Layer(mOt, 39).size(), 1u);
}

TEST_F(ParticleBurstTest, ABurstDiesAtTheFirstUpdatePastNinetyOneFramesOrOnADeathReset)
{
    ParticleBurst* burst = Make(17);
    s32 updates = 0;
    // The cap of 200 ends the loop if the burst never dies. Update n runs at frame 1000 + n, and
    // the end frame 1091 itself is still survived, so death comes at frame 1092, on update 92.
    while (!burst->mFlags.Get(BaseGameObject::kDead) && updates < 200)
    {
        ++sGnFrame_5C1B84;
        burst->vUpdate();
        ++updates;
    }
    EXPECT_EQ(updates, 92);

    ParticleBurst* reset = Make(2);
    Event_Broadcast_422BC0(kEventDeathReset, reset);
    // Stands between the broadcast and the update because the update after this call is the one
    // that must see the event. The burst was made only now and has its whole lifetime left, so
    // nothing but the event can end it.
    Events_Reset_Active_422DA0();
    reset->vUpdate();
    EXPECT_TRUE(reset->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(ParticleBurstTest, DestructionGivesThePiecesBlockAndTheAnimationBack)
{
    const ResourceManager::Header* anim =
        ResourceManager::Get_Header_49C410(ResourceManager::GetLoadedResource_49C2A0(
            ResourceManager::Resource_Anim, static_cast<u32>(AnimRec_Mivo(699).mResourceId), 0, 0));
    // Read after the lookup, so that the difference below is the burst's own reference alone.
    const s16 before = anim->mRefCount;
    ParticleBurst* burst = Make(17);
    EXPECT_EQ(anim->mRefCount, before + 1);
    // Taken off the object list by hand, so the list does not keep a pointer to the deleted burst.
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(burst);
    delete burst;
    EXPECT_EQ(anim->mRefCount, before);
    // The pieces block is stored under id 0 of its own type, so a lookup by that pair shows
    // whether it has been freed.
    EXPECT_EQ(ResourceManager::GetLoadedResource_49C2A0(ParticleBurst::kPiecesResourceType, 0, 0, 0), nullptr);
    EXPECT_EQ(gObjList_drawables_5C1124->Size(), 0);
}

} // namespace

} // namespace ParticleBurstTests
