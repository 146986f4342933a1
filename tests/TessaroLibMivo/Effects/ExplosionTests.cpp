/*
 * Builds explosions in a small test world and checks what they do at construction, on the frames
 * of their animation and at a screen change. Construction alone deals damage, starts the sound and
 * makes the screen shake, so a test puts its victims, path records and cameras in place before it
 * calls Blast. Afterwards it either alternates vUpdate with the animation list or writes the
 * current frame by hand and updates once. Results are read from hit counters, lists of live
 * objects and resource reference counts. Tables that count objects clear the lists between cases,
 * since a leftover would be counted again.
 */
#include "Effects/Explosion.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/Flash.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/ScreenShake.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "Map/Camera.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ExplosionFiles.hpp"
#include "fixtures/Mivo/GibFiles.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ExplosionTests {

namespace {

using LivingWorld::TableOf;

// The blast goes off in the current camera's cell (1, 0).
constexpr s32 kX = 560;
// With cells 375 wide, 560 / 375 is 1, so the blast stands 185 units into the second cell of the
// top row.
constexpr s32 kY = 120;

using LivingWorld::Victim;

// Hurt, it scatters living objects far away, as many as grow the living list's storage.
class Scatterer : public Victim
{
public:
    // The spawning comes before the base call raises mHits, so the check for zero lets it scatter
    // on the first hit and not on later ones. The new objects join the living list while the blast
    // is still walking it. mResource must be set before that hit, as the forty are made from it.
    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        if (mHits == 0)
        {
            for (s32 i = 0; i < 40; ++i)
            {
                mivo_new<Victim>()->Make(mResource, FP(10), FP(10), FP(1), MivoTypes::eNone_0);
            }
        }
        return Victim::vTakeDamage(pFrom);
    }
    u8** mResource = nullptr;
};

using LivingWorld::ListedOf;

// Adds the two blast animations and a known bombardment flag to the living world. mLarge and
// mSmall stay null until LoadBlasts runs, which lets a test build a blast without its art.
class ExplosionTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // The flag is global and decides whether the shake raises its event. Saving it and
        // clearing it to 0 gives the tests the same start whatever ran before them; TearDown puts
        // the old value back.
        mSavedEnabled = bEnabled_5C1BB6;
        bEnabled_5C1BB6 = 0;
    }

    void TearDown() override
    {
        bEnabled_5C1BB6 = mSavedEnabled;
        LivingWorldTest::TearDown();
    }

    // Puts both files in the heap under the ids of the two kinds and keeps their handles for the
    // reference-count checks. frameDelay is how many updates a frame stays on show, one unless a
    // test asks for more.
    void LoadBlasts(u16 frameDelay = 1)
    {
        mLarge = PutInHeap(Fixtures::WriteAnimResource(Fixtures::ExplosionAnimation(false, frameDelay)).bytes,
                           Fixtures::kLargeExplosionResourceId);
        mSmall = PutInHeap(Fixtures::WriteAnimResource(Fixtures::ExplosionAnimation(true, frameDelay)).bytes,
                           Fixtures::kSmallExplosionResourceId);
    }

    // Takes whole world units. The constructor itself walks the living objects and looks at guard
    // records, so whatever it should hit must exist before this call. Without the art in the heap
    // the returned object is already dead.
    static Explosion* Blast(s32 x, s32 y, FixedPoint scale, s16 small)
    {
        auto* blast = mivo_new<Explosion>();
        blast->ctor_4A1200(FP(x), FP(y), scale, small);
        return blast;
    }

    // Built from the fixture's mAnim, so victims can be made while no blast art is loaded. The
    // scale also picks the plane: a half-scale figure is not reached by a full-scale blast, nor
    // the other way round.
    Victim* MakeVictim(s32 x, s32 y, FixedPoint scale = FP(1))
    {
        auto* victim = mivo_new<Victim>();
        victim->Make(mAnim, FP(x), FP(y), scale, MivoTypes::eNone_0);
        return victim;
    }

    static s16 RefCount(u8** handle) { return ResourceManager::Get_Header_49C410(handle)->mRefCount; }

    u8** mLarge = nullptr;
    u8** mSmall = nullptr;

private:
    s16 mSavedEnabled = 0;
};

// ---- Construction ------------------------------------------------------------------------------

TEST_F(ExplosionTest, ABlastIsBuiltOnItsPlaneShakesAndHurtsAtOnce)
{
    LoadBlasts();
    struct Case
    {
        const char* what;
        s16 small;
        FixedPoint scale;
        s32 reach;
        s32 spriteScaleRaw;
        s32 blastScaleRaw;
        s16 plane;
        u32 table;
    };
    // The reach is 10 times the blast scale: 10 * 1.0 gives 10, and 10 * 0.5 gives 5 for the small
    // kind and for half scale. Raw values are 16.16 fixed point, so 0x20000 is 2.0 and 0x8000 is
    // 0.5. The sprite scale is twice the scale passed in and ignores the kind; the blast scale is
    // halved by it.
    const Case cases[] = {
        {"large", 0, FP(1), 10, 0x20000, 0x10000, 1, TableOf(756)},
        {"small", 1, FP(1), 5, 0x20000, 0x8000, 1, TableOf(758)},
        {"large at half scale", 0, LivingWorld::Half(), 5, 0x10000, 0x8000, 0, TableOf(756)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const FixedPoint victimScale = c.plane ? FP(1) : LivingWorld::Half();
        // The test figure's box runs 5 either side of its position and 20 above it.
        const s32 r = c.reach;
        struct Placed
        {
            s32 x;
            s32 y;
            bool hit;
        };
        // Touching edges count as a hit. For the large blast r is 10: a figure at kX + 15 has its
        // left side at kX + 10, just on the blast's edge, and one unit further misses. Below the
        // blast the figure's height of 20 matters: at kY + 30 its top is at kY + 10 and it is hit,
        // at kY + 31 it is not.
        const Placed placed[] = {
            {kX + r + 5, kY, true},      {kX + r + 6, kY, false},      {kX - r - 5, kY, true},
            {kX - r - 6, kY, false},     {kX, kY - r, true},           {kX, kY - r - 1, false},
            {kX, kY + r + 20, true},     {kX, kY + r + 21, false},
        };
        // Edges are checked with full-size figures; on the half plane one figure stands on the blast.
        std::vector<Victim*> victims;
        std::vector<bool> hits;
        if (c.plane)
        {
            for (const Placed& p : placed)
            {
                victims.push_back(MakeVictim(p.x, p.y, victimScale));
                hits.push_back(p.hit);
            }
        }
        else
        {
            victims.push_back(MakeVictim(kX, kY, victimScale));
            hits.push_back(true);
        }
        // On the other plane, right on the blast.
        Victim* other = MakeVictim(kX, kY, c.plane ? LivingWorld::Half() : FP(1));

        Explosion* blast = Blast(kX, kY, c.scale, c.small);

        EXPECT_EQ(blast->Type(), MivoTypes::eExplosion_109);
        EXPECT_FALSE(blast->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(blast->mSmall, c.small);
        // This field keeps the scale as it was passed, so a small blast reads 1.0 here while its
        // mBlastScale is 0.5.
        EXPECT_EQ(blast->mExplosionScale, c.scale);
        EXPECT_EQ(blast->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(blast->mBlastScale.fpValue, c.blastScaleRaw);
        EXPECT_EQ(blast->mScale, c.plane);
        EXPECT_EQ(blast->mPosX, FP(kX));
        EXPECT_EQ(blast->mPosY, FP(kY));
        EXPECT_EQ(blast->mAnimation.mFrameTableOffset, c.table);
        // Laid out while the sprite scale was still 1.0.
        EXPECT_EQ(blast->mAnimation.mRenderLayer, 27);
        EXPECT_EQ(blast->mAnimation.mBlendMode, 1);
        EXPECT_EQ(blast->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame, 0u);
        EXPECT_EQ(blast->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour, 0);

        for (std::size_t i = 0; i < victims.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(victims[i]->mHits, hits[i] ? 1 : 0);
            if (hits[i])
            {
                EXPECT_EQ(victims[i]->mFrom, blast);
            }
        }
        // It shares the blast's exact position, so the plane is what spares it.
        EXPECT_EQ(other->mHits, 0);

        const std::vector<ScreenShake*> shakes = ListedOf<ScreenShake>();
        ASSERT_EQ(shakes.size(), 1u);
        EXPECT_EQ(shakes[0]->mEnableShakeEvent, 1);
        EXPECT_EQ(shakes[0]->mSofterShakes, c.small);

        // Clears the shake, the blast and the figures. The next case expects exactly one shake,
        // and a figure left behind would be hit again.
        for (BaseGameObject* obj : ListedOf<BaseGameObject>())
        {
            Destroy(obj);
        }
    }
}

TEST_F(ExplosionTest, DuringABombardmentTheShakeRaisesNoEvent)
{
    LoadBlasts();
    // Must be set before the blast is built, because the shake is made inside the constructor.
    bEnabled_5C1BB6 = 1;
    Blast(kX, kY, FP(1), 0);
    const std::vector<ScreenShake*> shakes = ListedOf<ScreenShake>();
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0]->mEnableShakeEvent, 0);
    EXPECT_EQ(shakes[0]->mSofterShakes, 0);
}

TEST_F(ExplosionTest, WithoutItsArtItIsDeadButStillShakesAndHurts)
{
    Victim* victim = MakeVictim(kX, kY);
    // LoadBlasts has not been called, so there is no animation to use and the blast is marked
    // dead. The rest of the constructor still runs, so a dead result does not mean that nothing
    // was hurt.
    Explosion* blast = Blast(kX, kY, FP(1), 0);
    EXPECT_TRUE(blast->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(victim->mHits, 1);
    EXPECT_EQ(ListedOf<ScreenShake>().size(), 1u);
}

// Sequence 14 once, at the row's own volume, restarted when it still plays, as the blast is made:
// large or small, with its art or without; none of its updates starts it again.
TEST_F(ExplosionTest, ItsConstructionStartsTheBlastSequenceAndNoUpdateDoes)
{
    using PlayedSequence = Fixtures::SoundCalls::PlayedSequence;
    const struct
    {
        const char* what;
        bool art;
        // The case without art has to come first: once LoadBlasts has run, the files stay in the
        // heap for the cases after it.
        s16 small;
    } cases[] = {{"without its art", false, 0}, {"large", true, 0}, {"small", true, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.art && !mLarge)
        {
            LoadBlasts();
        }
        // The recorder is in place before the blast is made, as the sequence starts within the
        // constructor. It is emptied before the updates, so anything found after them was played
        // by an update.
        Fixtures::SoundCalls calls;
        Explosion* blast = Blast(kX, kY, FP(1), c.small);
        EXPECT_EQ(calls.PlayedSequences(), (std::vector<PlayedSequence>{{14, 1, 1}}));
        EXPECT_TRUE(calls.Sequences().empty()) << "no volumes of its own";
        calls.Clear();
        // The blast without art is already dead and gets no update at all; for the others 30 is a
        // bound that keeps the loop finite.
        for (s32 i = 0; i < 30 && !blast->mFlags.Get(BaseGameObject::kDead); ++i)
        {
            Frame(blast);
        }
        EXPECT_TRUE(calls.PlayedSequences().empty());
        for (BaseGameObject* obj : ListedOf<BaseGameObject>())
        {
            Destroy(obj);
        }
    }
}

// ---- The frames ---------------------------------------------------------------------------------

// What the blast did during the updates that showed one frame of its animation.
struct FrameTally
{
    s32 updates = 0;
    // Keyed by the index of the victim in the test's table of positions.
    std::map<s32, s32> hitsByVictim;
    s32 flashesBlend1 = 0;
    s32 flashesBlend3 = 0;
    s32 bursts = 0;
    s32 fireballs = 0;
};

// The parameter is the frame delay of the animation, and so the number of updates on which a frame
// repeats its work.
class ExplosionFramesTest : public ExplosionTest, public ::testing::WithParamInterface<u16>
{
};

TEST_P(ExplosionFramesTest, EachFrameDoesItsPartOnEveryUpdateThatShowsIt)
{
    const u16 delay = GetParam();
    LoadBlasts(delay);

    // Offsets from the blast of victims just inside or just outside the rectangles of the frames
    // (the figure's box: 5 either side, 20 above its position), and the frames that reach them.
    struct Placed
    {
        s32 dx;
        s32 dy;
        std::vector<s32> frames;
    };
    // Read the reaches off the pairs by taking away the figure's box. At dx 25 the near side is 20
    // away and frame 2 hits, at 26 it misses, so frame 2 reaches 20 sideways; frame 4 reaches 38
    // (43 - 5), frames 3 and 6 reach 60 (65 - 5). Downwards the box height counts: 30 - 20 gives
    // 10 for frame 2, 39 - 20 gives 19 for frame 4 and 50 - 20 gives 30 for frames 3 and 6.
    const std::vector<Placed> placed = {
        {25, 0, {2, 3, 4, 6}}, {26, 0, {3, 4, 6}},      {43, 0, {3, 4, 6}}, {44, 0, {3, 6}},
        {65, 0, {3, 6}},       {66, 0, {}},             {-25, 0, {2, 3, 4, 6}},
        {0, 30, {2, 3, 4, 6}}, {0, 31, {3, 4, 6}},      {0, 39, {3, 4, 6}}, {0, 40, {3, 6}},
        {0, 50, {3, 6}},       {0, 51, {}},             {0, -20, {2, 3, 4, 6}}, {0, -21, {3, 4, 6}},
        {0, -60, {3, 6}},      {0, -61, {}},
    };
    std::vector<Victim*> victims;
    for (const Placed& p : placed)
    {
        victims.push_back(MakeVictim(kX + p.dx, kY + p.dy));
    }
    Explosion* blast = Blast(kX, kY, FP(1), 0);
    // Construction, with its reach of 10, has already hit the figure at (0, 30), whose top is 10
    // below the blast. The counters start again from 0 so that this hit is not taken for one of a
    // frame.
    for (Victim* v : victims)
    {
        v->mHits = 0;
    }
    // The texture-page words of a flash of each blend mode the blast uses.
    const std::vector<u8> pages1 = LivingWorld::PagesOfWhiteFlash(TPageAbr::eBlend_1);
    const std::vector<u8> pages3 = LivingWorld::PagesOfWhiteFlash(TPageAbr::eBlend_3);
    // New flashes are told apart by these bytes alone, so equal pages would make the two blend
    // counts below meaningless.
    ASSERT_NE(pages1, pages3);

    std::map<s32, FrameTally> tally;
    std::vector<s32> scales;
    std::vector<s32> framesSeen;
    s32 updates = 0;
    // The bound of 100 ends the loop if the blast never dies; the assertion after it then reports
    // that.
    while (!blast->mFlags.Get(BaseGameObject::kDead) && updates < 100)
    {
        // Read before the update, because this is the frame the update acts on. The animation
        // moves on only at the end of the pass.
        const s32 frame = blast->mAnimation.mCurrentFrame;
        const std::vector<Flash*> flashesBefore = ListedOf<Flash>();
        const std::size_t burstsBefore = ListedOf<ParticleBurst>().size();
        const std::size_t fireballsBefore = ListedOf<Particle>().size();
        std::vector<s32> hitsBefore;
        for (Victim* v : victims)
        {
            hitsBefore.push_back(v->mHits);
        }

        // This reset drops the events the previous pass made active. Those raised by vUpdate wait
        // until the second reset, so the lookup finds nothing in between and finds the blast
        // afterwards. Without the first reset the null check would see the last pass's event.
        Events_Reset_Active_422DA0();
        blast->vUpdate();
        ++updates;
        EXPECT_EQ(Event_Get_422C00(kEventShooting), nullptr) << "raised for the next frame";
        Events_Reset_Active_422DA0();
        EXPECT_EQ(Event_Get_422C00(kEventShooting), blast);
        EXPECT_EQ(Event_Get_422C00(kEventLoudNoise), blast);
        EXPECT_EQ(Event_Get_422C00(kEventSuspiciousNoise), blast);

        FrameTally& t = tally[frame];
        ++t.updates;
        for (std::size_t i = 0; i < victims.size(); ++i)
        {
            // Counters only grow, so the difference over this one update is what gets charged to
            // the frame.
            t.hitsByVictim[static_cast<s32>(i)] += victims[i]->mHits - hitsBefore[i];
        }
        LivingWorld::CountNewWhiteFlashes(flashesBefore, pages1, pages3, frame, t.flashesBlend1, t.flashesBlend3);
        t.bursts += static_cast<s32>(ListedOf<ParticleBurst>().size() - burstsBefore);
        t.fireballs += static_cast<s32>(ListedOf<Particle>().size() - fireballsBefore);
        scales.push_back(blast->mSpriteScale.fpValue);
        framesSeen.push_back(frame);

        // One step per update: with a delay of 2 the same frame is met by two updates in a row,
        // which is what the tallies multiply by.
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }
    ASSERT_TRUE(blast->mFlags.Get(BaseGameObject::kDead));

    for (s32 frame = 0; frame < Fixtures::kExplosionFrames; ++frame)
    {
        SCOPED_TRACE(frame);
        // A frame that was never shown gets a fresh tally with 0 updates here and fails the count
        // below.
        const FrameTally& t = tally[frame];
        // The last frame stays until the animation sees its end.
        if (frame + 1 < Fixtures::kExplosionFrames)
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
            // Damage is dealt anew on every update that shows the frame. With a delay of 2 the
            // figure at (25, 0) takes two hits on frames 2, 3, 4 and 6, eight in all.
            EXPECT_EQ(t.hitsByVictim.at(static_cast<s32>(i)), reached ? delay : 0);
        }
        // The effects repeat with the frame as well: a delay of 2 gives two flashes, two bursts
        // and two fireballs, not one of each. Code that changes frame delays therefore changes how
        // many objects a blast makes.
        EXPECT_EQ(t.flashesBlend1, frame == 4 ? delay : 0);
        EXPECT_EQ(t.flashesBlend3, frame == 8 ? delay : 0);
        EXPECT_EQ(t.bursts, frame == 8 ? delay : 0);
        EXPECT_EQ(t.fireballs, frame == 1 ? delay : 0);
    }

    // It shrinks by 0.2 on every update past frame 9.
    s32 expected = 0x20000;
    // scales and framesSeen were filled together, so index i is the same update in both. The scale
    // stays at 0x20000 up to frame 9; the first update on frame 10 leaves 0x20000 - 0x3333 =
    // 0x1CCCD.
    for (std::size_t i = 0; i < scales.size(); ++i)
    {
        if (framesSeen[i] > 9)
        {
            expected -= 0x3333;
        }
        EXPECT_EQ(scales[i], expected) << "update " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, ExplosionFramesTest, ::testing::Values<u16>(1, 2));

TEST_F(ExplosionTest, TheBurstAndTheSecondFireballFollowTheKind)
{
    LoadBlasts();
    // The sparks have a file of their own, needed for the burst of frame 8 to come out alive.
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kBurstSparksAnimId)).bytes,
              static_cast<u32>(AnimRec_Mivo(kBurstSparksAnimId).mResourceId));
    // The rows copy the handles mLarge and mSmall, so the table has to be built after LoadBlasts.
    struct Case
    {
        s16 small;
        s16 pieces;
        s16 shift;
        // What one update past frame 9 takes off the sprite scale, in 16.16: 0x3333 is about 0.2
        // and 0x10E5 about 0.066, so the small blast shrinks more slowly.
        s32 shrinkRaw;
        u8** resource;
        u32 table;
    };
    // Twenty sparks asked for by the large blast and six by the small one: a burst halves a count
    // above five.
    const Case cases[] = {
        {0, 10, 13, 0x3333, mLarge, TableOf(756)},
        {1, 3, 11, 0x10E5, mSmall, TableOf(758)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.small);
        const s16 refsBefore = RefCount(c.resource);
        Explosion* blast = Blast(kX, kY, FP(1), c.small);
        EXPECT_EQ(RefCount(c.resource), refsBefore + 1);

        // Frame 1: a second fireball at a quarter of the blast's size, never mirrored.
        blast->mAnimation.mCurrentFrame = 1;
        // The update goes by mCurrentFrame alone, so writing it by hand gives one pass of that
        // frame's work without playing the frames before it.
        blast->vUpdate();
        const std::vector<Particle*> fireballs = ListedOf<Particle>();
        ASSERT_EQ(fireballs.size(), 1u);
        const Particle* fireball = fireballs[0];
        EXPECT_EQ(fireball->mPosX, FP(kX));
        EXPECT_EQ(fireball->mPosY, FP(kY));
        EXPECT_EQ(fireball->mAnimation.mFrameTableOffset, c.table);
        // 0x8000 is 0.5, a quarter of the blast's own sprite scale of 2.0; the small kind gets the
        // same.
        EXPECT_EQ(fireball->mSpriteScale.fpValue, 0x8000);
        EXPECT_EQ(fireball->mAnimation.mRenderLayer, 27);
        EXPECT_EQ(fireball->mAnimation.mBlendMode, 1);
        EXPECT_EQ(fireball->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX, 0u);
        EXPECT_EQ(fireball->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour, 0);
        // The blast's own reference, one more for the fireball frame, and the fireball's.
        EXPECT_EQ(RefCount(c.resource), refsBefore + 3);

        // Frame 8: the sparks.
        blast->mAnimation.mCurrentFrame = 8;
        blast->vUpdate();
        const std::vector<ParticleBurst*> bursts = ListedOf<ParticleBurst>();
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_FALSE(bursts[0]->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(bursts[0]->mPosX, FP(kX));
        EXPECT_EQ(bursts[0]->mPosY, FP(kY));
        EXPECT_EQ(bursts[0]->mParticleCount, c.pieces);
        EXPECT_EQ(bursts[0]->mSpriteScale, FP(1));
        EXPECT_EQ(bursts[0]->mType, BurstType::eOrangeSparks_3);
        EXPECT_EQ(bursts[0]->mSpeedShift, c.shift);

        blast->mAnimation.mCurrentFrame = 10;
        // Taken just before the update, as the check is on the change and not on the absolute
        // scale.
        const FixedPoint before = blast->mSpriteScale;
        blast->vUpdate();
        EXPECT_EQ(blast->mSpriteScale.fpValue, before.fpValue - c.shrinkRaw);

        for (BaseGameObject* obj : ListedOf<BaseGameObject>())
        {
            Destroy(obj);
        }
        // Destroying the objects gives back all three references. A count left higher would mean
        // that some owner kept the resource.
        EXPECT_EQ(RefCount(c.resource), refsBefore);
    }
}

// ---- Damage walks and guards --------------------------------------------------------------------

TEST_F(ExplosionTest, AVictimThatAddsLivingObjectsLeavesTheWalkSound)
{
    LoadBlasts();
    auto* scatterer = mivo_new<Scatterer>();
    scatterer->mResource = mAnim;
    scatterer->Make(mAnim, FP(kX), FP(kY), FP(1), MivoTypes::eNone_0);
    Victim* after = MakeVictim(kX, kY);
    // Taken once both figures are listed, so the growth measured below comes from the blast alone.
    const s32 capacityBefore = gBaseZaduzGameObjects_5C1B7C->Size();

    Blast(kX, kY, FP(1), 0);
    EXPECT_EQ(scatterer->mHits, 1);
    EXPECT_EQ(after->mHits, 1);
    // Exactly 40 more: the scatterer was hit once, and the blast itself does not join this list.
    EXPECT_EQ(gBaseZaduzGameObjects_5C1B7C->Size(), capacityBefore + 40);
    // What was scattered lies far from the blast.
    for (s32 i = 2; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        // Entries 0 and 1 are the scatterer and the figure after it, so from index 2 on the
        // entries are the scattered Victims and the cast holds.
        EXPECT_EQ(static_cast<Victim*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i))->mHits, 0);
    }
}

// A sleeping guard in another camera is represented by its path record, not by an object. The
// blast marks that record as used up and, when it lies in a neighbouring camera, makes gibs. In
// the current camera the record is marked but no gibs appear.
TEST_F(ExplosionTest, OnlyASleepingGuardNotYetUsedUpIsBlownApartUnseen)
{
    LoadBlasts();
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({27, 28, 29})).bytes, Fixtures::kGroxGibsResourceId);
    struct Case
    {
        const char* what;
        s32 blastX;
        s16 startState;
        u8 flags;
        // Whether the flag is set afterwards, which includes the row where it was set from the
        // start.
        bool usedUp;
        s32 gibsX; // 0: no gibs
    };
    // The current camera is cell (1, 0); cells are 375 wide.
    const Case cases[] = {
        {"sleeping, left camera", 200, 2, 0, true, 200 + 656},
        {"sleeping, right camera", 950, 2, 0, true, 950 - 656},
        {"sleeping, this camera", kX, 2, 0, true, 0},
        {"sleeping, used up already", 200, 2, Path_TLV::kFlagUsedUp, true, 0},
        {"awake", 200, 0, 0, false, 0},
        {"state 3", 200, 3, 0, false, 0},
    };
    // The current camera and its neighbours either side.
    const std::pair<CameraPos, s16> slots[] = {
        {CameraPos::eCamCurrent_0, 1}, {CameraPos::eCamLeft_3, 0}, {CameraPos::eCamRight_4, 2}};
    std::vector<Camera*> cameras;
    // The side of the gibs depends on which camera slot covers the blast, so cells 0, 1 and 2 of
    // the row get cameras: left, current and right.
    for (const auto& [slot, cellX] : slots)
    {
        auto* camera = mivo_new<Camera>();
        camera->ctor_480DD0();
        camera->cameraCellX = cellX;
        camera->cameraCellY = 0;
        gMap_5C3030.cameras[static_cast<s32>(slot)] = camera;
        cameras.push_back(camera);
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The record starts 5 left of the blast, is 30 wide and ends at the blast's height. At x
        // 200 it spans 195 to 225, so the blast lies on its bottom edge.
        const s16 left = static_cast<s16>(c.blastX - 5);
        // 200 / 375 is 0, 560 / 375 is 1 and 950 / 375 is 2. In the top row this column number is
        // also the index into records.
        const s16 cell = static_cast<s16>(c.blastX / LivingWorld::kCellWidth);
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross *
                                                                   LivingWorld::kCellsDown);
        Fixtures::PathRecordDesc guard =
            Fixtures::GroxRecord(left, kY - 30, static_cast<s16>(left + 30), kY, c.startState);
        guard.flags = c.flags;
        records[cell].push_back(guard);
        // Builds the path again for the case, so a flag set by the previous one is gone. The
        // record is looked up after this, since the pointer must be into the new path.
        UseWorld({}, records);
        Path_TLV* record = mPath.TLV_Get_At_4DB4B0(left, kY - 30, left, kY - 30, TlvTypes::Grox_15);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->mTlvType, TlvTypes::Grox_15);
        const u8 flagsBefore = record->mFlags;
        // Nothing else draws while the blast is made.
        const u8 seed = sRandomSeed_5D1E10;
        const s16 shift = sGibRandom_550E80;

        Blast(c.blastX, kY, FP(1), 0);

        EXPECT_EQ((record->mFlags & Path_TLV::kFlagUsedUp) != 0, c.usedUp);
        // The used-up flag is the one bit the blast may change; the others must come through as
        // they were.
        EXPECT_EQ(record->mFlags & ~Path_TLV::kFlagUsedUp, flagsBefore & ~Path_TLV::kFlagUsedUp);
        const std::vector<Gibs*> gibs = ListedOf<Gibs>();
        if (c.gibsX == 0)
        {
            EXPECT_TRUE(gibs.empty());
        }
        else
        {
            ASSERT_EQ(gibs.size(), 1u);
            const Gibs* g = gibs[0];
            EXPECT_FALSE(g->mFlags.Get(BaseGameObject::kDead));
            // The guard's pieces: its head is the burst's own animation.
            EXPECT_EQ(g->mAnimation.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(27).mFrameTableOffset));
            // The head sits 2 below the blast.
            EXPECT_EQ(g->mPosX, FP(c.gibsX));
            EXPECT_EQ(g->mPosY, FP(kY + 2));
            EXPECT_EQ(g->mSpriteScale, FP(1));
            EXPECT_EQ(g->mMakeSmaller, 0);
            // Made still: every velocity is its spread alone.
            const Fixtures::StillGibVelocities still = Fixtures::StillGibs(seed, shift, FP(1));
            // The seed and shift saved before the blast let StillGibs work out the same random
            // spread. One extra draw before the gibs are made would shift these values.
            EXPECT_EQ(g->mVelocityX, still.headX);
            EXPECT_EQ(g->mVelocityY, still.headY);
            for (s32 p = 0; p < 4; ++p)
            {
                EXPECT_EQ(g->mParts[p].mDx, still.partX[p]);
                EXPECT_EQ(g->mParts[p].mDy, still.partY[p]);
            }
        }
        // Gibs of this case would otherwise be counted in the next one, which may expect none.
        for (BaseGameObject* obj : ListedOf<BaseGameObject>())
        {
            Destroy(obj);
        }
    }
    // The map's slots are emptied before the cameras are freed, so it is not left with pointers to
    // freed memory.
    for (const auto& [slot, cellX] : slots)
    {
        gMap_5C3030.cameras[static_cast<s32>(slot)] = nullptr;
    }
    for (Camera* camera : cameras)
    {
        camera->dtor_480E00();
        mivo_delete_free_495540(camera);
    }
}

TEST_F(ExplosionTest, AGuardRecordTooShortForItsStartStateIsFatal)
{
    LoadBlasts();
    Fixtures::PathRecordDesc guard = Fixtures::GroxRecord(kX - 5, kY - 30, kX + 25, kY, 2);
    // The record keeps its place and type but loses the data behind them, so reading the start
    // state runs past its end.
    guard.payload.clear();
    std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
    records[1].push_back(guard);
    UseWorld({}, records);
    auto* blast = mivo_new<Explosion>();
    // Only the constructor runs inside the capture. It has to stop with a message naming the field
    // instead of reading whatever follows the record.
    const std::string message = Fixtures::FatalOf([&] { blast->ctor_4A1200(FP(kX), FP(kY), FP(1), 0); });
    EXPECT_NE(message.find("too short for its field at 18"), std::string::npos) << message;
}

// ---- Screen changes -----------------------------------------------------------------------------

TEST_F(ExplosionTest, ALevelOrPathChangeEndsItACameraChangeDoesNot)
{
    LoadBlasts();
    struct Case
    {
        s16 nextLevel;
        s16 nextPath;
        bool dies;
    };
    // The blast is made on level 0, path 1. The first row keeps both, as a plain camera change
    // does, and the other two change one of them each.
    const Case cases[] = {{0, 1, false}, {0, 2, true}, {3, 1, true}};
    for (const Case& c : cases)
    {
        Explosion* blast = Blast(kX, kY, FP(1), 0);
        gMap_5C3030.nextLevel = c.nextLevel;
        gMap_5C3030.nextPath = c.nextPath;
        // The map's next level and path are written first, because this call compares them with
        // where the blast is now.
        blast->vScreenChanged();
        EXPECT_EQ(blast->mFlags.Get(BaseGameObject::kDead), c.dies);
        Destroy(blast);
    }
}

} // namespace

} // namespace ExplosionTests
