// The shared frame commands on living objects in a small world: the footstep's step-watch points
// and the hero's dust, the vapour puff, and the guard dog's bite.
#include "Animation/FrameCallbacks.hpp"
#include "Creatures/Durg/Durg.hpp"
#include "Effects/Blood.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"
#include "Effects/Particle.hpp"
#include "Errors/Errors.hpp"
#include "Hero/JexSounds.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FrameCommandsTests {

namespace {

using LivingWorld::Floor;

constexpr s16 kFloorY = 200;
constexpr s32 kVapourResourceId = 305;
constexpr s32 kDustResourceId = 303;
// Raw fixed-point values carry 16 fractional bits, so 0x10000 is 1.0 and 0x8000 is 0.5. The tables
// below use 19660 for about 0.3 and 39321 for about 0.6.
constexpr FixedPoint kFull = FP_FromRaw(0x10000);
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);

// Carries the fatal error's text out of the command under test, so that a test can catch it and
// compare the message.
struct FatalSeen
{
    std::string message;
};

// Installed as the fatal error hook. Throwing means control does not return to the code that
// raised the error: the command is abandoned and the stack unwinds to the test's catch. The text
// is copied into a string first, so it does not depend on the caller's buffer.
void ThrowFatal(const char* message)
{
    throw FatalSeen{message};
}

// A guard dog with the test animation; its target and flags are set by the test.
class TestDog : public Durg
{
public:
    // Builds the dog by hand at full scale, with its frame command table attached to the
    // animation. The bite tests call the command directly and don't play frames.
    void Make(u8** resource, FixedPoint x, FixedPoint y)
    {
        ctor_408240(0);
        SetType(MivoTypes::eDurg_126);
        mSpriteScale = kFull;
        mScale = 1;
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW, LivingWorld::kFrameH,
                              resource, 1, 1);
        mAnimation.SetFrameCallbacks(kDurg_Anim_Frame_Fns);
        mPosX = x;
        mPosY = y;
    }
};

// A target that counts the damage it is asked to take and answers as told.
class Target : public LivingWorld::Living
{
public:
    // Records the call before answering, so a refused bite still counts as asked. With
    // mTakesDamage at 0 a test can tell a command that stopped early from one that asked and was
    // turned down.
    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        ++mDamageCalls;
        mDamageFrom = pFrom;
        return mTakesDamage;
    }

    s32 mDamageCalls = 0;
    BaseGameObject* mDamageFrom = nullptr;
    s16 mTakesDamage = 1;
};

// Calls the frame commands directly with hand-made parameter words, then looks for their effects
// in the global object list and in the step-watch arrays.
class FrameCommandsTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // Only the vapour's id is passed here, yet the footstep tests also ask this helper for the
        // dust's handle, so they rely on it holding that resource too.
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{kVapourResourceId});
        // One floor line from x 0 to 1125 at y 200. It is the line LineAt(0) gives to whatever has
        // to stand on something.
        UseWorld({Floor(0, 1125, kFloorY)}, {});
        // The step-watch points, their counts and the index of the set being filled are globals,
        // so a test would otherwise start with the points of the one before it.
        std::memset(sQuibb_Step_Watch_Points_5C1B28, 0, sizeof(sQuibb_Step_Watch_Points_5C1B28));
        std::memset(sQuibb_Step_Watch_Points_Count_5BD4DC, 0, sizeof(sQuibb_Step_Watch_Points_Count_5BD4DC));
        sQuibb_Step_Watch_Points_Idx_5C1C08 = 0;
    }

    void TearDown() override
    {
        // The world is torn down while mFiles still holds the resources, since objects in it may
        // have animations that point into them.
        LivingWorldTest::TearDown();
        mFiles.reset();
        sQuibb_Step_Watch_Points_Idx_5C1C08 = 0;
        std::memset(sQuibb_Step_Watch_Points_Count_5BD4DC, 0, sizeof(sQuibb_Step_Watch_Points_Count_5BD4DC));
    }

    // The hero on the floor line at (500, 200).
    Jex* Hero(FixedPoint scale, s16 motion)
    {
        // Also makes this hero the active one, which the footstep command needs before it raises
        // dust. Whoever destroys the hero must point sActiveHero_5C1B68 elsewhere if the world
        // lives on.
        Jex* hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57);
        sActiveHero_5C1B68 = hero;
        hero->mPosX = FP(500);
        hero->mPosY = FP(kFloorY);
        hero->mSpriteScale = scale;
        // mScale goes with the sprite scale: 1 at full scale, 0 at any other, here half.
        hero->mScale = FP_Equal(scale, kFull) ? 1 : 0;
        hero->mCollisionLine = LineAt(0);
        hero->mCurrentMotion = motion;
        return hero;
    }

    // Gives the particles in the order of the global list, whichever command or step made them. A
    // test that expects exactly one must destroy those of its earlier cases. The dynamic_cast
    // passes over objects of other types.
    static std::vector<Particle*> Particles()
    {
        std::vector<Particle*> found;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            if (auto* p = dynamic_cast<Particle*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
            {
                found.push_back(p);
            }
        }
        return found;
    }

    static std::vector<Blood*> Bloods()
    {
        std::vector<Blood*> found;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            if (auto* b = dynamic_cast<Blood*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
            {
                found.push_back(b);
            }
        }
        return found;
    }

    // The two 16-bit values are the command's one 32-bit parameter word. The return value is the
    // number of words consumed, hence the 1 the tests expect.
    static s32 Footstep(BaseGameObject* owner, s16 x, s16 y)
    {
        s16 words[2] = {x, y};
        return Animation_OnFrame_Common_4561B0(owner, words);
    }

    static s32 Vapour(BaseGameObject* owner, s16 x, s16 y)
    {
        s16 words[2] = {x, y};
        return Animation_OnFrame_Common_434130(owner, words);
    }

    static s32 Bite(BaseGameObject* dog, s16 x, s16 y)
    {
        s16 words[2] = {x, y};
        return Animation_OnFrame_DurgBite(dog, words);
    }

    std::unique_ptr<Fixtures::JexResourcesInHeap> mFiles;
};

// ---- Footstep ----

TEST_F(FrameCommandsTest, AHeroFootstepAddsAWatchPointAndDustByHisScaleAndMotion)
{
    // The x offset of 10 is scaled and mirrored with the hero, who stands at 500: 500 + 10 = 510
    // at full scale, 500 - 10 = 490 facing left, 500 + 10 * 0.5 = 505 at half scale. The motion
    // picks the dust's scale, which is then multiplied by the hero's: walking at half scale gives
    // about 0.3 * 0.5 = 0.15. Sneaking still makes a particle, but with a scale of zero.
    const struct
    {
        const char* what;
        FixedPoint scale;
        s16 motion;
        bool facingLeft;
        s32 dustX;
        s32 dustDy;
        FixedPoint dustScale;
        s16 layer;
    } cases[] = {
        {"walking at full scale", kFull, 1, false, 510, 16, FP_FromRaw(19660), 36},
        {"walking facing left", kFull, 1, true, 490, 16, FP_FromRaw(19660), 36},
        {"running", kFull, 33, false, 510, 21, FP_FromRaw(39321), 36},
        {"knocked back", kFull, 71, false, 510, 21, kFull, 36},
        {"sneaking", kFull, 40, false, 510, 21, FixedPoint{}, 36},
        {"walking at half scale", kHalf, 1, false, 505, 4, FP_Multiply(FP_FromRaw(19660), kHalf), 17},
        {"knocked back at half scale", kHalf, 71, false, 505, 14, kHalf, 17},
        {"running at half scale", kHalf, 33, false, 505, 9, FP_Multiply(FP_FromRaw(39321), kHalf), 17},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case looks for its point in slot 0, so the count has to start from zero again.
        sQuibb_Step_Watch_Points_Count_5BD4DC[0] = 0;
        Jex* hero = Hero(c.scale, c.motion);
        if (c.facingLeft)
        {
            hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        EXPECT_EQ(Footstep(hero, 10, -4), 1);

        ASSERT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], 1);
        EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][0].x, c.dustX);
        // The point's height is 195 in each case: neither the offset of -4 nor the hero's scale
        // moves it.
        EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][0].y, kFloorY - 5);

        const std::vector<Particle*> dust = Particles();
        ASSERT_EQ(dust.size(), 1u);
        EXPECT_EQ(dust[0]->mPosX, FP(c.dustX));
        EXPECT_EQ(dust[0]->mPosY, FP(kFloorY + c.dustDy));
        EXPECT_EQ(dust[0]->mSpriteScale, c.dustScale);
        EXPECT_EQ(dust[0]->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(dust[0]->mAnimation.mBlendMode, 1);
        EXPECT_EQ(dust[0]->mAnimation.mFrameTableOffset, 4488u);
        EXPECT_EQ(dust[0]->mAnimation.mAnimRes, mFiles->Handle(kDustResourceId));
        EXPECT_EQ((std::vector<s16>{dust[0]->mRed, dust[0]->mGreen, dust[0]->mBlue}), (std::vector<s16>{45, 35, 5}));

        // Left in the list, this particle would be counted in the next case.
        Destroy(dust[0]);
        Destroy(hero);
        // The hero just destroyed was the active one, so the global is put back to spJex_554D5C
        // before anything can follow the old pointer.
        sActiveHero_5C1B68 = spJex_554D5C;
    }
}

TEST_F(FrameCommandsTest, AFullSetKeepsItsFivePointsButTheDustStillRises)
{
    Jex* hero = Hero(kFull, 1);
    // Fills the second set, so that a write to the wrong one shows up in the count of the first.
    sQuibb_Step_Watch_Points_Idx_5C1C08 = 1;
    for (s32 i = 0; i < 6; ++i)
    {
        // The steps fall at 400, 410, 420, 430, 440 and 450. The fifth, 440, lands in the last
        // slot, and the sixth is dropped rather than replacing an older point.
        hero->mPosX = FP(400 + 10 * i);
        Footstep(hero, 0, 0);
    }
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], 0) << "only the set being filled";
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[1], 5);
    EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[1][4].x, 440);
    EXPECT_EQ(Particles().size(), 6u);

    // A set index the critters never use records nothing.
    sQuibb_Step_Watch_Points_Idx_5C1C08 = 2;
    // The dust does not depend on the set index: a seventh particle appears.
    Footstep(hero, 0, 0);
    EXPECT_EQ(Particles().size(), 7u);
}

TEST_F(FrameCommandsTest, OnlyTheActiveHeroRaisesDustAndOnlyOnALine)
{
    // A worker on the line: a point, no dust.
    auto* worker = Make(FP(300), FP(kFloorY), kFull, MivoTypes::eTallek_110);
    // Being on a line is enough for a watch point. The dust also needs the owner to be the active
    // hero.
    worker->mCollisionLine = LineAt(0);
    Footstep(worker, 0, 0);
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], 1);
    EXPECT_TRUE(Particles().empty());

    // The hero in the air: nothing at all.
    Jex* hero = Hero(kFull, 1);
    hero->mCollisionLine = nullptr;
    Footstep(hero, 0, 0);
    // The count is not reset between the parts of this test, so 1 is still the worker's point, and
    // the 2 further down adds the hero's.
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], 1);
    EXPECT_TRUE(Particles().empty());

    // The dust's file not loaded: the point, no dust.
    hero->mCollisionLine = LineAt(0);
    // Changing the id in the header hides the dust from a lookup by id without unloading it. The
    // header is fetched first, while the handle can still be found, and the id is put back
    // straight after the step.
    ResourceManager::Header* dustHeader = ResourceManager::Get_Header_49C410(mFiles->Handle(kDustResourceId));
    dustHeader->mResourceId = 9999;
    Footstep(hero, 0, 0);
    dustHeader->mResourceId = kDustResourceId;
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], 2);
    EXPECT_TRUE(Particles().empty());
}

// ---- Vapour ----

// A living object with eight resource entries, as the flying guard has.
class Guard : public BaseZaduzGameObject
{
public:
    void Make(u8** resource, FixedPoint scale)
    {
        // Makes room for eight resource entries. MakeGuard puts the vapour's file into index 7,
        // the last of them.
        ctor_408240(8);
        SetType(MivoTypes::eFlyingGrox_54);
        mSpriteScale = scale;
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW, LivingWorld::kFrameH,
                              resource, 1, 1);
        mPosX = FP(600);
        mPosY = FP(150);
        // The vapour command makes no puff for an owner without health, so the guard starts with
        // some.
        mHealth = kFull;
    }
};

class VapourTest : public FrameCommandsTest
{
protected:
    // A flying guard holding the vapour's file in its eighth resource entry (or not).
    Guard* MakeGuard(FixedPoint scale, bool withVapour = true)
    {
        auto* guard = mivo_new<Guard>();
        guard->Make(mAnim, scale);
        if (withVapour)
        {
            // Finds the resource among those already loaded, which is why SetUp must have put the
            // vapour's file in the heap.
            guard->mResources.mItems[7] =
                ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kVapourResourceId, 1, 0);
        }
        return guard;
    }
};

TEST_F(VapourTest, APuffRisesFromTheOwnerByItsScale)
{
    // Both offsets scale with the owner at (600, 150). At full scale the puff is at 600 + 12 = 612
    // and 150 - 5 + 25 = 170. At half scale it is at 600 + 6 = 606 and 150 + 20 / 2 = 160. Facing
    // left mirrors x alone, to 588.
    const struct
    {
        FixedPoint scale;
        bool facingLeft;
        s32 x;
        s32 y;
        FixedPoint puffScale;
    } cases[] = {
        {kFull, false, 612, 150 + (-5 + 25), FP_FromRaw(39321)},
        {kFull, true, 588, 150 + (-5 + 25), FP_FromRaw(39321)},
        {kHalf, false, 606, 160, FP_Multiply(FP_FromRaw(39321), kHalf)},
    };
    for (const auto& c : cases)
    {
        Guard* guard = MakeGuard(c.scale);
        if (c.facingLeft)
        {
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        EXPECT_EQ(Vapour(guard, 12, -5), 1);
        const std::vector<Particle*> puffs = Particles();
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(puffs[0]->mPosX, FP(c.x));
        EXPECT_EQ(puffs[0]->mPosY, FP(c.y));
        EXPECT_EQ(puffs[0]->mSpriteScale, c.puffScale);
        EXPECT_EQ(puffs[0]->mAnimation.mRenderLayer, 36);
        EXPECT_EQ(puffs[0]->mAnimation.mBlendMode, 1);
        EXPECT_EQ(puffs[0]->mAnimation.mFrameTableOffset, 5264u);
        EXPECT_EQ((std::vector<s16>{puffs[0]->mRed, puffs[0]->mGreen, puffs[0]->mBlue}),
                  (std::vector<s16>{64, 64, 64}));
        // Without a death reset the puff leaves its owner alive.
        EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
        Destroy(puffs[0]);
        Destroy(guard);
    }
}

// The three guards share one world. The first two must leave no particle, so the single one
// counted at the end belongs to the third.
TEST_F(VapourTest, NoPuffWithoutHealthOrWithoutTheFileAndADeathResetKillsTheOwner)
{
    Guard* dead = MakeGuard(kFull);
    dead->mHealth = FixedPoint{};
    Vapour(dead, 0, 0);
    EXPECT_TRUE(Particles().empty());

    Guard* bare = MakeGuard(kFull, false);
    Vapour(bare, 0, 0);
    EXPECT_TRUE(Particles().empty());

    Guard* resetting = MakeGuard(kFull);
    // Makes the event look raised in the frame before, where the command looks for it.
    RaisedLastFrame(kEventDeathReset, resetting);
    Vapour(resetting, 0, 0);
    EXPECT_TRUE(resetting->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(Particles().size(), 1u) << "the puff is still made";
}

TEST_F(VapourTest, OnTheHeroOrAWorkerItIsFatal)
{
    for (const MivoTypes type : {MivoTypes::eJex_69, MivoTypes::eTallek_110, static_cast<MivoTypes>(81)})
    {
        auto* owner = Make(FP(600), FP(150), kFull, type);
        // With health the command cannot simply leave early as it does for a dead owner, so the
        // type check is what gets tested.
        owner->mHealth = kFull;
        Fixtures::LogCapture log;
        SetFatalErrorHook(&ThrowFatal);
        std::string fatal;
        try
        {
            Vapour(owner, 0, 0);
        }
        catch (const FatalSeen& seen)
        {
            fatal = seen.message;
        }
        // The hook is global. It is removed after the catch so that a later fatal error does not
        // throw FatalSeen where nobody expects it.
        SetFatalErrorHook(nullptr);
        EXPECT_EQ(fatal, "got wrong type id");
        EXPECT_TRUE(log.Contains("never expected pObj type id to be jex or tallek in Animation_OnFrame_Common_434130"));
    }
}

// ---- Guard dog bite ----

class BiteTest : public FrameCommandsTest
{
protected:
    void SetUp() override
    {
        FrameCommandsTest::SetUp();
        MakePair();
    }

    // A dog moving right at 3 with its target overlapping it.
    void MakePair()
    {
        // Makes a new pair at each call and points mDog and mTarget at it. The table test calls it
        // once per case, so changes made to one pair don't reach the next.
        mDog = mivo_new<TestDog>();
        mDog->Make(mAnim, FP(500), FP(kFloorY));
        mDog->mVelocityX = FP(3);
        mTarget = mivo_new<Target>();
        mTarget->Make(mAnim, FP(504), FP(kFloorY), kFull, MivoTypes::eTallek_110);
        // The dog knows its target by object id, not by pointer. An id of -1 stands for no target.
        mDog->mTargetId = mTarget->mObjectId;
    }

    TestDog* mDog = nullptr;
    Target* mTarget = nullptr;
};

TEST_F(BiteTest, ABiteThatHurtsSpraysBloodAndSoundsOnce)
{
    Fixtures::SoundCalls sounds;
    EXPECT_EQ(Bite(mDog, 7, -12), 1);
    EXPECT_EQ(mTarget->mDamageCalls, 1);
    EXPECT_EQ(mTarget->mDamageFrom, mDog);
    EXPECT_EQ(mDog->mBitten, 1);
    const std::vector<Blood*> blood = Bloods();
    ASSERT_EQ(blood.size(), 1u);
    // The dog's position plus the bite's offset: 500 + 7 = 507. The height is 200 - 12 and a
    // further 8 up, 180.
    EXPECT_EQ(Fixtures::AskedOf(*blood[0]).x, FP(507));
    EXPECT_EQ(Fixtures::AskedOf(*blood[0]).y, FP(kFloorY - 12 - 8));
    EXPECT_EQ(Fixtures::AskedOf(*blood[0]).xOff, FP(6)) << "twice the dog's speed";
    EXPECT_EQ(Fixtures::AskedOf(*blood[0]).yOff, FixedPoint{});
    EXPECT_EQ(blood[0]->mSpriteScale, kFull);
    EXPECT_EQ(Fixtures::AskedOf(*blood[0]).count, 50);
    ASSERT_EQ(sounds.Definitions().size(), 1u);
    EXPECT_EQ(sounds.Definitions()[0].def, &sSfxEntries_55C2A0[34]);

    // Once bitten, the next bite does nothing.
    sounds.Clear();
    // mBitten is still 1 from the first bite, so the command stops before it asks for damage. The
    // sounds were cleared so that the first bite's does not count here.
    Bite(mDog, 7, -12);
    EXPECT_EQ(mTarget->mDamageCalls, 1);
    EXPECT_EQ(Bloods().size(), 1u);
    EXPECT_TRUE(sounds.Definitions().empty());
}

TEST_F(BiteTest, FacingLeftTheBloodIsOnTheOtherSide)
{
    mDog->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    Bite(mDog, 7, -12);
    ASSERT_EQ(Bloods().size(), 1u);
    // The offset is mirrored about the dog: 500 - 7 = 493.
    EXPECT_EQ(Fixtures::AskedOf(*Bloods()[0]).x, FP(493));
}

TEST_F(BiteTest, NoBiteWhenAnythingStandsInTheWay)
{
    // Each arrange function spoils one condition of a pair that would otherwise bite. damageAsked
    // separates the cases stopped before vTakeDamage from the last one, where the target is asked
    // and refuses.
    const struct
    {
        const char* what;
        void (*arrange)(TestDog* dog, Target* target);
        bool damageAsked;
    } cases[] = {
        {"no target", [](TestDog* dog, Target*) { dog->mTargetId = -1; }, false},
        {"the hero hoisting off screen",
         [](TestDog*, Target* target) {
             // It takes both the hero's type and this motion to shield the target.
             target->SetType(MivoTypes::eJex_69);
             target->mCurrentMotion = 68;
         },
         false},
        {"the dog told not to bite", [](TestDog* dog, Target*) { dog->mDurgFlags |= Durg::kStartAsleep; }, false},
        {"apart", [](TestDog*, Target* target) { target->mPosX = FP(520); }, false},
        {"a target at half scale", [](TestDog*, Target* target) { target->mSpriteScale = kHalf; }, false},
        {"already bitten", [](TestDog* dog, Target*) { dog->mBitten = 1; }, false},
        {"the target not hurt", [](TestDog*, Target* target) { target->mTakesDamage = 0; }, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        MakePair();
        c.arrange(mDog, mTarget);
        Bite(mDog, 0, 0);
        EXPECT_EQ(mTarget->mDamageCalls, c.damageAsked ? 1 : 0);
        EXPECT_TRUE(Bloods().empty());
        // A refused bite leaves mBitten at 0, so the dog is not marked as having bitten. The name
        // is compared as a std::string, by its text and not by its address.
        EXPECT_EQ(mDog->mBitten, c.what == std::string("already bitten") ? 1 : 0);
    }
}

} // namespace

} // namespace FrameCommandsTests
