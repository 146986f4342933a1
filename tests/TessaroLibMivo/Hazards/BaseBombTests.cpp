/*
 * Pins down what a bomb blast does in its constructor and on each animated frame, down to raw
 * fixed-point values and reference counts. The constructor already hurts, shakes the screen and
 * throws rocks, so tests that look at it place their victims first, and tests that look at frames
 * place them out of its reach or create them afterwards. Later effects depend on the animation
 * frame that is current when vUpdate runs; a test either steps the animations itself or writes the
 * frame number directly. Results are read from the global object list, which is why objects left
 * by one case are destroyed before the next.
 */
#include "Hazards/BaseBomb.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/Flash.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/ScreenShake.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/BaseBombFiles.hpp"
#include "fixtures/Mivo/BurstFiles.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace BaseBombTests {

namespace {

using LivingWorld::ListedOf;
using LivingWorld::TableOf;
using LivingWorld::Victim;

// The blast goes off in the current camera's cell (1, 0).
constexpr s32 kX = 560;
constexpr s32 kY = 120;

// Adds to the living-world fixture the blast's art, a shorthand for making blasts and victims, and
// protection for the global that picks the blast's sound sequence.
class BaseBombTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // The toggle is a global that outlives a test. Starting from false makes the first blast
        // play sequence 15; a leftover true would swap the order that the sequence test expects.
        mSavedToggle = sBombBlastSequenceToggle;
        sBombBlastSequenceToggle = false;
    }

    void TearDown() override
    {
        // Put back so that tests outside this fixture find the toggle as it was before.
        sBombBlastSequenceToggle = mSavedToggle;
        LivingWorldTest::TearDown();
    }

    // The blast's fireball, and the rocks and sparks its bursts throw.
    void LoadArt(u16 frameDelay = 1)
    {
        // The handle is kept because the afterglow test watches this resource's reference count.
        // The frame delay applies to the fireball alone; the burst art is the same for every
        // delay.
        mBlast = PutInHeap(Fixtures::WriteAnimResource(Fixtures::BombBlastAnimation(frameDelay)).bytes,
                           Fixtures::kBombBlastResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::BurstAnimResource(kBurstRocksAnimId)).bytes,
                  static_cast<u32>(AnimRec_Mivo(kBurstRocksAnimId).mResourceId));
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kBurstSparksAnimId)).bytes,
                  static_cast<u32>(AnimRec_Mivo(kBurstSparksAnimId).mResourceId));
    }

    // The constructor does real work at once: it hurts, shakes and throws rocks before this
    // returns. Anything that has to be hit by the first rectangle must exist before the call.
    static BaseBomb* Blast(s32 x, s32 y, FixedPoint scale)
    {
        auto* blast = mivo_new<BaseBomb>();
        blast->ctor_423E70(FP(x), FP(y), 0, scale);
        return blast;
    }

    // The scale also decides the plane a victim stands on, so a half-size victim is out of a
    // full-size blast's reach even at the same position.
    Victim* MakeVictim(s32 x, s32 y, FixedPoint scale = FP(1))
    {
        auto* victim = mivo_new<Victim>();
        victim->Make(mAnim, FP(x), FP(y), scale, MivoTypes::eNone_0);
        return victim;
    }

    // Read from the resource's header, so it counts the holders of the art whoever they are, blast
    // and afterglows alike.
    static s16 RefCount(u8** handle) { return ResourceManager::Get_Header_49C410(handle)->mRefCount; }

    // The texture-page words of a white one-frame flash of the blend mode, to tell flashes apart.

    u8** mBlast = nullptr;

private:
    bool mSavedToggle = false;
};

// ---- Construction ------------------------------------------------------------------------------

TEST_F(BaseBombTest, ABlastIsDrawnLargerThanItsMakerOnItsLayerAndHurtsWhatStandsOnItsPlane)
{
    LoadArt();
    struct Case
    {
        const char* what;
        FixedPoint scale;
        // In 16.16 fixed point 0x2C000 is 2.75, and 0x16000 is half of that, 1.375. The fireball
        // is thus 2.75 times its maker's scale.
        s32 spriteScaleRaw;
        s16 layer;
        s32 reach; // of the first rectangle, 10 scaled
    };
    const Case cases[] = {
        {"full size", FP(1), 0x2C000, 36, 10},
        {"half size", LivingWorld::Half(), 0x16000, 17, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The edges count as hits. At full size the reach is 10, so a victim at x 570 is hit and
        // one at 571 is not; at half size the limit moves to 565.
        const s32 r = c.reach;
        // Positions on and just past each edge of the rectangle around the blast.
        const std::vector<std::pair<std::pair<s32, s32>, bool>> placed = {
            {{kX + r, kY}, true},     {{kX + r + 1, kY}, false}, {{kX - r, kY}, true}, {{kX - r - 1, kY}, false},
            {{kX, kY + r}, true},     {{kX, kY + r + 1}, false}, {{kX, kY - r}, true}, {{kX, kY - r - 1}, false},
        };
        // The victims come before the blast, since the constructor deals the one hit checked here
        // and no update follows.
        std::vector<Victim*> victims;
        for (const auto& [at, hit] : placed)
        {
            victims.push_back(MakeVictim(at.first, at.second, c.scale));
        }
        // Stands in the very centre but at the opposite scale, so nothing but its plane can keep
        // it from being hit.
        Victim* otherPlane = MakeVictim(kX, kY, FP_Equal(c.scale, FP(1)) ? LivingWorld::Half() : FP(1));

        BaseBomb* blast = Blast(kX, kY, c.scale);

        EXPECT_EQ(blast->Type(), MivoTypes::eBaseBomb_46);
        EXPECT_FALSE(blast->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(blast->mBombScale, c.scale);
        EXPECT_EQ(blast->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(blast->mPosX, FP(kX));
        EXPECT_EQ(blast->mPosY, FP(kY));
        EXPECT_EQ(blast->mAnimation.mFrameTableOffset, TableOf(757));
        EXPECT_EQ(blast->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(blast->mAnimation.mBlendMode, 1);
        EXPECT_EQ(blast->mAnimation.mRed, 128);
        EXPECT_EQ(blast->mAnimation.mGreen, 128);
        EXPECT_EQ(blast->mAnimation.mBlue, 128);
        // With this flag clear, the blast keeps its own 128, 128, 128 colour instead of taking a
        // shadow zone's.
        EXPECT_EQ(blast->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour, 0);

        for (std::size_t i = 0; i < victims.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(victims[i]->mHits, placed[i].second ? 1 : 0);
            if (placed[i].second)
            {
                EXPECT_EQ(victims[i]->mFrom, blast);
            }
        }
        EXPECT_EQ(otherPlane->mHits, 0);

        const std::vector<ScreenShake*> shakes = ListedOf<ScreenShake>();
        ASSERT_EQ(shakes.size(), 1u);
        EXPECT_EQ(shakes[0]->mEnableShakeEvent, 1);
        EXPECT_EQ(shakes[0]->mSofterShakes, 0);
        // The rocks at the maker's scale; 35 asked for, halved by the burst.
        const std::vector<ParticleBurst*> bursts = ListedOf<ParticleBurst>();
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_FALSE(bursts[0]->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(bursts[0]->mType, BurstType::eRocks_0);
        EXPECT_EQ(bursts[0]->mPosX, FP(kX));
        EXPECT_EQ(bursts[0]->mPosY, FP(kY));
        EXPECT_EQ(bursts[0]->mSpriteScale, c.scale);
        EXPECT_EQ(bursts[0]->mParticleCount, 17);
        EXPECT_EQ(bursts[0]->mSpeedShift, 13);

        // Each case expects exactly one shake and one burst in the global list, so everything is
        // removed before the next scale is tried.
        for (BaseGameObject* obj : ListedOf<BaseGameObject>())
        {
            Destroy(obj);
        }
    }
}

// The toggle is shared by all blasts and flips with each one: 15, then 14, then 15 again. The
// middle blast is half size to show that scale has no say in the choice.
TEST_F(BaseBombTest, BlastsTakeTurnsWithTheirTwoSequencesWhateverMadeThem)
{
    LoadArt();
    Fixtures::SoundCalls sounds;
    Blast(kX, kY, FP(1));
    Blast(kX, kY, LivingWorld::Half());
    Blast(kX, kY, FP(1));
    using Played = Fixtures::SoundCalls::PlayedSequence;
    EXPECT_EQ(sounds.PlayedSequences(), (std::vector<Played>{{15, 1, 1}, {14, 1, 1}, {15, 1, 1}}));
}

// LoadArt is left out on purpose. The constructor marks the blast dead when the art is missing,
// yet still goes on to the shake and the damage, so a missing resource does not make a bomb
// harmless.
TEST_F(BaseBombTest, WithoutItsArtItIsDeadButStillShakesAndHurts)
{
    Victim* victim = MakeVictim(kX, kY);
    BaseBomb* blast = Blast(kX, kY, FP(1));
    EXPECT_TRUE(blast->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(victim->mHits, 1);
    EXPECT_EQ(ListedOf<ScreenShake>().size(), 1u);
}

// ---- The frames ---------------------------------------------------------------------------------

// What the blast did during the updates that showed one frame of its animation.
struct FrameTally
{
    s32 updates = 0;
    // Keyed by the victim's index. An entry is made even when the victim took no hit, so a missing
    // key means that the frame never came up.
    std::map<std::size_t, s32> hitsByVictim;
    s32 flashesBlend1 = 0;
    s32 flashesBlend3 = 0;
    s32 sparks = 0;
    s32 afterglows = 0;
};

// The parameter is the number of updates for which the animation shows each frame.
class BaseBombFramesTest : public BaseBombTest, public ::testing::WithParamInterface<u16>
{
};

// Runs a blast from birth to death and books each effect under the frame that caused it. The
// half-widths tested are 30, 50, 80 and 113 and the half-heights 20, 30, 40 and 50 for frames 0 to
// 3. With a delay of 2, the victim 31 to the right takes nothing on frame 0 and two hits on each
// of frames 1 to 3, six in all. Later frames hurt nobody.
TEST_P(BaseBombFramesTest, EachFrameDoesItsPartOnEveryUpdateThatShowsIt)
{
    const u16 delay = GetParam();
    LoadArt(delay);

    // Offsets from the blast just inside or just past the rectangles of frames 0 to 3, and the
    // frames that reach them.
    struct Placed
    {
        s32 dx;
        s32 dy;
        std::vector<s32> frames;
    };
    const std::vector<Placed> placed = {
        {30, 0, {0, 1, 2, 3}}, {31, 0, {1, 2, 3}},    {-50, 0, {1, 2, 3}}, {-51, 0, {2, 3}},
        {80, 0, {2, 3}},       {81, 0, {3}},          {113, 0, {3}},       {114, 0, {}},
        {-113, 0, {3}},        {-114, 0, {}},         {0, 20, {0, 1, 2, 3}}, {0, -21, {1, 2, 3}},
        {0, 30, {1, 2, 3}},    {0, -31, {2, 3}},      {0, 40, {2, 3}},     {0, -41, {3}},
        {0, 50, {3}},          {0, -50, {3}},         {0, 51, {}},         {0, -51, {}},
    };
    std::vector<Victim*> victims;
    for (const Placed& p : placed)
    {
        victims.push_back(MakeVictim(kX + p.dx, kY + p.dy));
    }
    const std::vector<u8> pages1 = LivingWorld::PagesOfWhiteFlash(TPageAbr::eBlend_1);
    const std::vector<u8> pages3 = LivingWorld::PagesOfWhiteFlash(TPageAbr::eBlend_3);
    // If the two blend modes gave the same texture pages, the flash counts below could not be told
    // apart, so the test stops here.
    ASSERT_NE(pages1, pages3);

    BaseBomb* blast = Blast(kX, kY, FP(1));
    for (Victim* v : victims)
    {
        EXPECT_EQ(v->mHits, 0) << "out of the first rectangle's reach";
    }

    std::map<s32, FrameTally> tally;
    s32 updates = 0;
    // The cap of 100 keeps a blast that never dies from hanging the test; the check after the loop
    // then reports it.
    while (!blast->mFlags.Get(BaseGameObject::kDead) && updates < 100)
    {
        // Taken before the update, because the update acts on the frame now showing and the
        // animation moves on at the end of the pass.
        const s32 frame = blast->mAnimation.mCurrentFrame;
        // Objects from earlier updates may still be in the lists, so each update's share is found
        // by comparing with these snapshots.
        const std::vector<Flash*> flashesBefore = ListedOf<Flash>();
        const std::vector<ParticleBurst*> burstsBefore = ListedOf<ParticleBurst>();
        const std::size_t glowsBefore = ListedOf<Particle>().size();
        std::vector<s32> hitsBefore;
        for (Victim* v : victims)
        {
            hitsBefore.push_back(v->mHits);
        }

        Events_Reset_Active_422DA0();
        blast->vUpdate();
        ++updates;
        // The lookups follow this second reset and still expect the blast under all three events,
        // on every update and not just the first.
        Events_Reset_Active_422DA0();
        EXPECT_EQ(Event_Get_422C00(kEventShooting), blast);
        EXPECT_EQ(Event_Get_422C00(kEventLoudNoise), blast);
        EXPECT_EQ(Event_Get_422C00(kEventSuspiciousNoise), blast);

        FrameTally& t = tally[frame];
        ++t.updates;
        for (std::size_t i = 0; i < victims.size(); ++i)
        {
            t.hitsByVictim[i] += victims[i]->mHits - hitsBefore[i];
        }
        LivingWorld::CountNewWhiteFlashes(flashesBefore, pages1, pages3, frame, t.flashesBlend1, t.flashesBlend3);
        for (ParticleBurst* b : ListedOf<ParticleBurst>())
        {
            // Skips bursts that were there before the update, among them the rocks thrown by the
            // constructor, which have another type and scale.
            if (std::find(burstsBefore.begin(), burstsBefore.end(), b) != burstsBefore.end())
            {
                continue;
            }
            ++t.sparks;
            EXPECT_EQ(b->mType, BurstType::eOrangeSparks_3);
            EXPECT_EQ(b->mPosX, FP(kX));
            EXPECT_EQ(b->mPosY, FP(kY));
            // At the fireball's size; 20 asked for, halved by the burst.
            EXPECT_EQ(b->mSpriteScale.fpValue, 0x2C000);
            EXPECT_EQ(b->mParticleCount, 10);
            EXPECT_EQ(b->mSpeedShift, 13);
        }
        // Only the blast is updated in this loop, not the particles, so the list is expected just
        // to grow and the difference in size counts the new ones.
        t.afterglows += static_cast<s32>(ListedOf<Particle>().size() - glowsBefore);

        // Moves the animation on for the next pass. Without it the blast would stay on frame 0
        // until the cap ended the loop.
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }
    ASSERT_TRUE(blast->mFlags.Get(BaseGameObject::kDead)) << "the blast ends with its animation";

    for (s32 frame = 0; frame < Fixtures::kBombBlastFrames; ++frame)
    {
        SCOPED_TRACE(frame);
        const FrameTally& t = tally[frame];
        // The last frame stays until the animation sees its end.
        if (frame + 1 < Fixtures::kBombBlastFrames)
        {
            EXPECT_EQ(t.updates, delay);
        }
        else
        {
            EXPECT_GE(t.updates, delay);
        }
        for (std::size_t i = 0; i < placed.size(); ++i)
        {
            SCOPED_TRACE(i);
            const bool reached =
                std::find(placed[i].frames.begin(), placed[i].frames.end(), frame) != placed[i].frames.end();
            // If a frame never came up, tally[frame] has just made an empty entry and at() throws,
            // so the gap cannot pass for zero hits.
            EXPECT_EQ(t.hitsByVictim.at(i), reached ? delay : 0);
        }
        // The || binds tighter than the ?:, so this reads as delay on frame 3 or 7 and 0
        // elsewhere.
        EXPECT_EQ(t.flashesBlend3, frame == 3 || frame == 7 ? delay : 0);
        EXPECT_EQ(t.flashesBlend1, frame == 4 ? delay : 0);
        EXPECT_EQ(t.sparks, frame == 3 || frame == 7 ? delay : 0);
        EXPECT_EQ(t.afterglows, frame == 3 ? delay : 0);
    }
}

// A delay of 1 could not tell an effect made once per frame from one made on every update; a delay
// of 2 can.
INSTANTIATE_TEST_SUITE_P(Delays, BaseBombFramesTest, ::testing::Values<u16>(1, 2));

TEST_F(BaseBombTest, AHalfSizeBlastsWidestRectangleIsHalvedAndHurtsOnlyItsPlane)
{
    LoadArt();
    struct Placed
    {
        s32 dx;
        s32 dy;
        bool half;
        bool hit;
    };
    // 113 and 50 halved are 56 and 25.
    const Placed placed[] = {
        {56, 0, true, true},   {57, 0, true, false},  {-56, 0, true, true},  {-57, 0, true, false},
        {0, 25, true, true},   {0, 26, true, false},  {0, -25, true, true},  {0, -26, true, false},
        {0, 0, false, false},  {56, 0, false, false},
    };
    // Made before the victims, the reverse of the construction test, so that its first rectangle
    // finds nobody and cannot add to the hits counted below.
    BaseBomb* blast = Blast(kX, kY, LivingWorld::Half());
    std::vector<Victim*> victims;
    for (const Placed& p : placed)
    {
        victims.push_back(MakeVictim(kX + p.dx, kY + p.dy, p.half ? LivingWorld::Half() : FP(1)));
    }
    // Jumps straight to the widest rectangle, so the single update that follows is the only source
    // of hits. Full-size victims must get none, even at the centre.
    blast->mAnimation.mCurrentFrame = 3;
    blast->vUpdate();
    for (std::size_t i = 0; i < victims.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(victims[i]->mHits, placed[i].hit ? 1 : 0);
    }
}

// Follows the reference count of the fireball's art from the blast to its afterglows and back to
// where it began.
TEST_F(BaseBombTest, EveryUpdateOnFrameThreeLeavesAMirroredAfterglowThatHoldsTheFireballsArt)
{
    LoadArt();
    const s16 refsBefore = RefCount(mBlast);
    BaseBomb* blast = Blast(kX, kY, FP(1));
    EXPECT_EQ(RefCount(mBlast), refsBefore + 1);

    blast->mAnimation.mCurrentFrame = 3;
    // No animation step comes between the two updates, so both run on frame 3 and each leaves a
    // glow of its own.
    blast->vUpdate();
    blast->vUpdate();
    const std::vector<Particle*> glows = ListedOf<Particle>();
    ASSERT_EQ(glows.size(), 2u);
    for (const Particle* glow : glows)
    {
        EXPECT_EQ(glow->mPosX, FP(kX));
        EXPECT_EQ(glow->mPosY, FP(kY));
        EXPECT_EQ(glow->mAnimation.mFrameTableOffset, TableOf(757));
        EXPECT_NE(glow->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX, 0u);
        EXPECT_EQ(glow->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour, 0);
        EXPECT_EQ(glow->mAnimation.mBlendMode, 1);
        // 0.7 of the fireball's 2.75.
        EXPECT_EQ(glow->mSpriteScale.fpValue, FP_Multiply(FP_FromRaw(0x2C000), FP_FromRaw(0xB333)).fpValue);
    }
    // The blast's first reference and one for each update on the frame, and each afterglow's own.
    EXPECT_EQ(RefCount(mBlast), refsBefore + 5);

    // Destroying the blast and both glows must give back all five references; one left over would
    // show in the last check.
    for (BaseGameObject* obj : ListedOf<BaseGameObject>())
    {
        Destroy(obj);
    }
    EXPECT_EQ(RefCount(mBlast), refsBefore);
}

} // namespace

} // namespace BaseBombTests
