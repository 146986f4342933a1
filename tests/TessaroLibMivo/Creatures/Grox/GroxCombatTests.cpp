#include "TessaroLibMivo/Creatures/Grox/GroxWorld.hpp"

#include "Animation/FrameCallbacks.hpp"
#include "Effects/BulletShell.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Hazards/Bullet.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GroxCombatTests {

namespace {

using namespace GroxWorld;

constexpr s32 kGunshot = 5;

template <class T>
std::vector<T*> LiveObjects()
{
    std::vector<T*> found;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        if (auto* obj = dynamic_cast<T*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
        {
            if (!obj->mFlags.Get(BaseGameObject::kDead))
            {
                found.push_back(obj);
            }
        }
    }
    return found;
}

// The guard's world with the files of its background shot, its fall to death and its beat, and
// those of the muzzle flashes and the spent case.
class GroxCombatTest : public GroxWorldTest
{
protected:
    void SetUp() override
    {
        GroxWorldTest::SetUp();
        for (s32 id : {417, 418, 426, 319, 360, 344})
        {
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::GroxAnimation(id)).bytes, static_cast<u32>(id));
        }
    }

    // Volumes of the gunshots played since the last clear.
    std::vector<s16> GunshotVolumes() const
    {
        std::vector<s16> volumes;
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def == &sSfxEntries_55C2A0[kGunshot])
            {
                EXPECT_EQ(d.left, d.right);
                volumes.push_back(d.left);
            }
        }
        return volumes;
    }

    static s32 Shoot(Grox* guard)
    {
        s16 muzzle[2] = {Fixtures::kGroxMuzzleX, Fixtures::kGroxMuzzleY};
        return Animation_OnFrame_Grox_4C0600(guard, muzzle);
    }
};

TEST_F(GroxCombatTest, TheShotBySideSizeAndAllegiance)
{
    enum class Side
    {
        eGuards,
        ePossessed,
        eBoss,
    };
    const struct
    {
        Side side;
        bool half;
        bool left;
        BulletType kind;
    } cases[] = {
        {Side::eGuards, false, false, BulletType::eLevelShotPlayerSide_2},
        {Side::eGuards, false, true, BulletType::eLevelShotPlayerSide_2},
        {Side::eGuards, true, true, BulletType::eLevelShotPlayerSide_2},
        {Side::ePossessed, false, true, BulletType::eLevelShot_0},
        {Side::ePossessed, true, false, BulletType::eLevelShot_0},
        {Side::eBoss, false, false, BulletType::eLevelShot_0},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(static_cast<s32>(c.side)) + (c.half ? " half" : " full") +
                                 (c.left ? " left" : " right");
        Grox* guard = MakeGuard(kGuardX, c.left, c.half);
        if (c.side == Side::ePossessed)
        {
            guard->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        }
        else if (c.side == Side::eBoss)
        {
            guard->SetBrain(&Grox::Brain_ListeningToBostrel_4_4B9D20);
        }
        mSounds->Clear();
        Events_Reset_422D70();
        EXPECT_EQ(Shoot(guard), 1);
        Events_Reset_Active_422DA0();

        const FixedPoint scale = c.half ? Raw(0x8000) : FP(1);
        const FixedPoint muzzleY = FP_Add(guard->mPosY, FP_Multiply(FP(Fixtures::kGroxMuzzleY), scale));
        const auto bullets = LiveObjects<Bullet>();
        ASSERT_EQ(bullets.size(), 1u) << what;
        EXPECT_EQ(bullets[0]->mBulletType, c.kind) << what;
        EXPECT_EQ(bullets[0]->mXPos, guard->mPosX) << what;
        EXPECT_EQ(bullets[0]->mYPos, muzzleY) << what;
        EXPECT_EQ(bullets[0]->mXDistance, FP(c.left ? -640 : 640)) << what;
        EXPECT_EQ(bullets[0]->mSpriteScale, scale) << what;
        EXPECT_EQ(bullets[0]->mShooterId, guard->mObjectId) << what;
        EXPECT_EQ(bullets[0]->UpdateDelay(), 1) << what;

        const auto flashes = LiveObjects<Particle>();
        ASSERT_EQ(flashes.size(), 1u) << what;
        const FixedPoint dx = FP_Multiply(FP(Fixtures::kGroxMuzzleX), scale);
        EXPECT_EQ(flashes[0]->mPosX, c.left ? FP_Subtract(guard->mPosX, dx) : FP_Add(guard->mPosX, dx)) << what;
        EXPECT_EQ(flashes[0]->mPosY, muzzleY) << what;
        EXPECT_EQ((flashes[0]->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, c.left) << what;

        // From the background the shot is quieter and drops no case; the case flies out behind.
        const auto shells = LiveObjects<BulletShell>();
        EXPECT_EQ(GunshotVolumes(), std::vector<s16>{static_cast<s16>(c.half ? 85 : 127)}) << what;
        ASSERT_EQ(shells.size(), c.half ? 0u : 1u) << what;
        if (!c.half)
        {
            EXPECT_EQ(shells[0]->mPosX, guard->mPosX) << what;
            EXPECT_EQ(shells[0]->mPosY, muzzleY) << what;
            EXPECT_EQ((shells[0]->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, !c.left) << what;
        }
        EXPECT_EQ(Event_Get_422C00(kEventShooting), guard) << what;
        EXPECT_EQ(Event_Get_422C00(kEventLoudNoise), guard) << what;

        for (BaseGameObject* obj : LiveObjects<BaseGameObject>())
        {
            obj->mFlags.Set(BaseGameObject::kDead);
        }
        Destroy(guard);
    }
}

TEST_F(GroxCombatTest, AGuardWhoseUpdateIsDelayedDoesNotFire)
{
    Grox* guard = MakeGuard();
    guard->SetUpdateDelay(1);
    mSounds->Clear();
    EXPECT_EQ(Shoot(guard), 1);
    Events_Reset_Active_422DA0();
    EXPECT_TRUE(LiveObjects<Bullet>().empty());
    EXPECT_TRUE(LiveObjects<Particle>().empty());
    EXPECT_TRUE(LiveObjects<BulletShell>().empty());
    EXPECT_TRUE(GunshotVolumes().empty());
    EXPECT_EQ(Event_Get_422C00(kEventShooting), nullptr);
    Destroy(guard);
}

} // namespace

} // namespace GroxCombatTests
