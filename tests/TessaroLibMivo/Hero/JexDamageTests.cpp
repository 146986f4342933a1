// The hero's damage: what each kind of attacker does to him, the bullet rules, the knockback and
// the tests that keep him from harm.
#include "Animation/AnimResources.hpp"
#include "Core/Grid.hpp"
#include "Effects/Blood.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/OrbWhirlWind.hpp"
#include "Effects/Shadow.hpp"
#include "Effects/Spark.hpp"
#include "TessaroLibMivo/Hazards/PlainThrowable.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/JexSounds.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/GibFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace JexDamageTests {

namespace {

using namespace JexTesting;
using Played = Fixtures::SoundCalls::Definition;

// Hands the hero one source of damage at a time through vTakeDamage, or calls the knockback
// directly, and checks his health, motion, velocity and flags along with the blood, sparks, gibs
// and sounds that result. The fixture builds the attackers and bullets, and small recording
// classes note what the hero does to other objects. In the tables each blow falls on a new hero,
// but objects from earlier rows are not destroyed, so checks take the newest object or a
// difference in counts. The random seed, the cheats and the controlled character are globals and
// have to be written before the call.
constexpr s32 kHeroX = 512;
// Fixed point with 16 fraction bits: raw 0x10000 is 1.0. Full health and full sprite scale
// therefore share one raw value.
constexpr FixedPoint kFull = FP_FromRaw(0x10000);
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);
// 0.34, 0.15075, 0.07 and 7.8 cut toward zero.
constexpr s32 kBulletRaw = 22282;
// 0.15075 * 65536 is 9879.55, and the fraction is dropped.
constexpr s32 kBiteRaw = 9879;
constexpr s32 kSlapRaw = 4587;
constexpr s32 kKnockbackRaw = 511180;

// Gives the address of the entry, since recorded sounds are compared by their definition pointer.
const SfxDefinition* Voice(s32 entry)
{
    return &sTallek_sfx_table[static_cast<std::size_t>(entry)];
}

const SfxDefinition* Env(s32 entry)
{
    return &sEnvironmentSfx_table[static_cast<std::size_t>(entry)];
}

// A sound effect as SFX_Play_46FA90 plays it at full scale.
Played Effect(s32 id, s16 volume)
{
    const SfxDefinition* def = &sSfxEntries_55C2A0[id];
    // A volume of 0 asks for the entry's own default; any other value replaces it.
    const s16 v = volume ? volume : def->mDefaultVolume;
    return {def, v, v, kSfxOwnPitch, kSfxOwnPitch};
}

// The record expected of an environment sound at its default volume with the pitch left alone.
Played EnvAtOwnVolume(s32 entry)
{
    const s16 v = Env(entry)->mDefaultVolume;
    return {Env(entry), v, v, kSfxOwnPitch, kSfxOwnPitch};
}

// Finds objects by their C++ class and not by their type number. The tests rely on the order of
// making: back() is taken as the newest.
template <typename T>
std::vector<T*> Made()
{
    return Fixtures::ObjectsOfClass<T>();
}

// Changes the flip bit only. The render bit in the same flags has to survive, since a hero without
// it takes no damage.
void Face(BaseAnimatedWithPhysicsGameObject* obj, bool left)
{
    if (left)
    {
        obj->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    else
    {
        obj->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }
}

// A creature that notes being let go of by the possessing hero.
class Possessed : public LivingWorld::Living
{
public:
    // Counts and does nothing else, so letting go has no further effect on the creature.
    void vUnPosses() override { ++mLetGo; }
    s32 mLetGo = 0;
};

// A plain object of a type, with no animation: it has no place or velocity to read.
class PlainObject : public BaseGameObject
{
public:
    // Runs only the root constructor. It serves as a source of damage that is neither a bullet nor
    // animated.
    void Make(MivoTypes type)
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
        SetType(type);
    }
};

// A throwable that notes how it was thrown.
class ScatteredThrowable : public PlainThrowable
{
public:
    // Stores the velocities instead of moving the object, so the test can compare the exact
    // numbers the hero worked out.
    void vThrow(FixedPoint xVelocity, FixedPoint yVelocity) override
    {
        mThrownX = xVelocity;
        mThrownY = yVelocity;
        ++mThrows;
    }
    // Copies the scale at the moment the fuse is started, which shows that the hero has set it by
    // then.
    void vTimeToExplodeRandom() override { mScaleAtFuse = mSpriteScale; }

    FixedPoint mMadeX;
    FixedPoint mMadeY;
    // Starts at -1, so that a 0 read later is known to have been passed by the hero.
    s16 mMadeCount = -1;
    FixedPoint mThrownX;
    FixedPoint mThrownY;
    FixedPoint mScaleAtFuse;
    s32 mThrows = 0;
};

// Used as the level's maker, and also called directly for a throwable already in the hero's hand.
// It keeps the arguments for later checks.
BaseThrowable* MakeScattered(FixedPoint x, FixedPoint y, s16 count)
{
    auto* throwable = mivo_new<ScatteredThrowable>();
    throwable->ctor_408240(0);
    throwable->SetType(MivoTypes::eRock_105);
    throwable->mMadeX = x;
    throwable->mMadeY = y;
    throwable->mMadeCount = count;
    return throwable;
}

// A wheel that notes how it was stopped.
class TurnedWheel : public WorkWheel
{
public:
    // Goes straight to the animated base constructor and past the wheel's own; the test needs only
    // its id, its type and the override below.
    void Make()
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::eWorkWheel_148);
    }
    // A list, so that one stop with argument 1 can be told from two stops or from another
    // argument.
    void vStopTurning_4E3A60(s16 bResetSwitch) override { mStops.push_back(bResetSwitch); }
    std::vector<s16> mStops;
};

// Adds builders for the hero, his attackers and bullets to the hero fixture, and records the
// sounds each blow makes.
class JexDamageTest : public JexTest
{
protected:
    void TearDown() override
    {
        // Removes the recording maker before the base teardown, so it does not stay behind for the
        // next test.
        Make_Throwable_SetMakerForTests(nullptr);
        JexTest::TearDown();
    }

    // The records are passed on to the world he stands in, which is how a test puts him behind
    // cover.
    Jex* Hero(s32 x = kHeroX, std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        Jex* hero = StandingHero(x, {}, std::move(records));
        // Damage is refused while he is not rendered, so without this bit the harm expected below
        // would not come about.
        EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        return hero;
    }

    // Stands at floor height, and by default faces right and does not move. The velocity is given
    // in whole units.
    LivingWorld::Living* Attacker(MivoTypes type, s32 x, bool facesLeft = false, s32 xVelocity = 0)
    {
        LivingWorld::Living* obj = Make(FP(x), FP(kFloorY), kFull, type);
        Face(obj, facesLeft);
        obj->mVelocityX = FP(xVelocity);
        return obj;
    }

    Bullet* Shot(BulletType kind, bool movingRight, FixedPoint y = FP(kFloorY - 20))
    {
        auto* bullet = mivo_new<Bullet>();
        // Starts 200 to the side it comes from and heads towards him: a shot moving right starts
        // at 312 for a hero at 512. There is no shooter, so the first argument is null.
        bullet->ctor_414540(nullptr, kind, FP(kHeroX + (movingRight ? -200 : 200)), y, FP(movingRight ? 640 : -640), 0,
                            kFull, 0);
        return bullet;
    }

    // His size is kept in two fields, and both have to be set for him to count as half size.
    static void SetHalfScale(Jex* hero)
    {
        hero->mSpriteScale = kHalf;
        hero->mScale = 0;
    }

    Fixtures::SoundCalls mSounds;
};

// ---- Bullets ----

TEST_F(JexDamageTest, ThreeBulletsKillAndTheFloorSparkComesNearerAsHealthFalls)
{
    Jex* hero = Hero();
    // Facing left, towards the first shot, which moves right.
    Face(hero, true);
    hero->mCurrentMotion = 17; // crouching: the killing shot leaves the hit pending
    // One grid block at full scale, the measure for how far from him the sparks appear.
    const FixedPoint g = ScaleToGridSize_4498B0(kFull);

    // In raw numbers: 65536 - 22282 = 43254, then 20972, then -1310. A bullet does not cut health
    // to 0, so the last value stays negative.
    EXPECT_EQ(hero->vTakeDamage(Shot(BulletType::eLevelShotPlayerSide_2, true)), 0);
    // 1.0, 0.66, 0.32, -0.02.
    EXPECT_EQ(hero->mHealth.fpValue, 43254);
    EXPECT_EQ(hero->mHealthRegainFrame, static_cast<s32>(sGnFrame_5C1B84) + 180);
    EXPECT_EQ(hero->mCurrentMotion, 17) << "a wound is no knockback";
    // Above half health two blocks away, on the side the shot comes from.
    ASSERT_EQ(Made<Spark>().size(), 1u);
    // The shot moves right and so comes from the left, which puts the spark at his x less two
    // blocks.
    EXPECT_EQ(Made<Spark>()[0]->mXPos, FP_Subtract(hero->mPosX, FP_Add(g, g)));
    EXPECT_EQ(Made<Spark>()[0]->mYPos, FP(kFloorY));
    EXPECT_EQ(Made<Spark>()[0]->mCount, 9);
    EXPECT_EQ(Made<Spark>()[0]->mMinAngle, -31);
    EXPECT_EQ(Made<Spark>()[0]->mMaxAngle, 159);

    // Health is 43254 before this shot and 20972 after it, below the half of 32768, so the nearer
    // distance applies.
    EXPECT_EQ(hero->vTakeDamage(Shot(BulletType::eLevelShot_0, false)), 0);
    EXPECT_EQ(hero->mHealth.fpValue, 20972);
    // At half health or less one block away; a shot moving left strikes to his right.
    ASSERT_EQ(Made<Spark>().size(), 2u);
    EXPECT_EQ(Made<Spark>()[1]->mXPos, FP_Add(hero->mPosX, g));
    EXPECT_TRUE(Made<Blood>().empty());

    // Returns 1 because he is crouching: the killing hit is left pending and not handled at once.
    EXPECT_EQ(hero->vTakeDamage(Shot(BulletType::eLevelShot_0, true)), 1);
    EXPECT_EQ(hero->mHealth.fpValue, -1310);
    EXPECT_EQ(Made<Spark>().size(), 2u) << "the killing shot strikes no floor";
    EXPECT_EQ(Made<Blood>().size(), 1u);
}

TEST_F(JexDamageTest, AWoundByADepthShotOrOffTheFloorMakesNoSpark)
{
    Jex* hero = Hero();
    // A depth shot takes as much health as a level shot, but leaves no spark even with the floor
    // under him.
    hero->vTakeDamage(Shot(BulletType::eZShot_3, true));
    EXPECT_EQ(hero->mHealth.fpValue, 0x10000 - kBulletRaw);
    EXPECT_TRUE(Made<Spark>().empty());

    // No floor where the shot strikes.
    Jex* airborne = Hero();
    airborne->mPosY = FP(kFloorY - 40);
    airborne->vTakeDamage(Shot(BulletType::eLevelShot_0, true));
    EXPECT_TRUE(Made<Spark>().empty());
}

TEST_F(JexDamageTest, ALevelShotKillsByPostureAndDirection)
{
    struct Case
    {
        const char* what;
        s16 motion;
        bool facesLeft;
        bool shotMovesRight;
        bool halfScale;
        s16 motionAfter;
        s16 shotMotion; // -1: no hit left pending
        s32 velocityRaw;
    };
    // A shot that flies the way he faces strikes from behind and gives 101, or 102 when pending;
    // against his facing it gives 71 or 74. The velocity takes the sign of the shot's direction
    // and is halved at half scale, 511180 / 2 = 255590. Hanging, he only drops, with no velocity.
    const Case cases[] = {
        {"upright, shot from behind", 0, false, true, false, 101, -1, kKnockbackRaw},
        {"upright, shot from the front", 0, true, true, false, 71, -1, kKnockbackRaw},
        {"upright facing left, from behind", 0, true, false, false, 101, -1, -kKnockbackRaw},
        {"upright at half scale", 0, false, false, true, 71, -1, -(kKnockbackRaw / 2)},
        {"hanging", 67, false, true, false, 92, -1, 0},
        {"crouching, shot from behind", 17, true, false, false, 17, 102, 0},
        {"crouching, shot from the front", 17, true, true, false, 17, 74, 0},
        {"rolling, shot from behind", 23, false, true, false, 23, 102, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = Hero();
        if (c.halfScale)
        {
            SetHalfScale(hero);
        }
        Face(hero, c.facesLeft);
        hero->mCurrentMotion = c.motion;
        // Less than the 0.34 a bullet takes, so one shot kills.
        hero->mHealth = FP_FromDouble(0.2);
        // Cleared first, so that finding the flag set later shows that this hit changed the
        // motion.
        hero->mLivingFlags &= ~BaseZaduzGameObject::kMotionChanged;
        // 150 is not the helper's default height, so blood found at 150 must have taken its height
        // from the bullet.
        Bullet* bullet = Shot(BulletType::eLevelShot_0, c.shotMovesRight, FP(150));

        const s16 result = hero->vTakeDamage(bullet);

        EXPECT_EQ(hero->mCurrentMotion, c.motionAfter);
        EXPECT_EQ(hero->mVelocityX.fpValue, c.velocityRaw);
        // The two outcomes are checked as alternatives: a pending hit keeps the old motion and
        // stores the one to come, while a hit handled at once changes the motion now.
        const bool pending = (hero->mLivingFlags & BaseZaduzGameObject::kHitPending) != 0;
        EXPECT_EQ(pending, c.shotMotion != -1);
        EXPECT_EQ(result, pending ? 1 : 0) << "a hit handled at once is reported as none";
        if (pending)
        {
            EXPECT_EQ(hero->mShotMotion, c.shotMotion);
            EXPECT_EQ(hero->mNextMotion, c.shotMotion);
        }
        else
        {
            EXPECT_TRUE(hero->mLivingFlags & BaseZaduzGameObject::kMotionChanged);
        }
        Blood* blood = Made<Blood>().back();
        EXPECT_EQ(Fixtures::AskedOf(*blood).x, FP(kHeroX));
        EXPECT_EQ(Fixtures::AskedOf(*blood).y, FP(150)) << "at the bullet's height";
        // The blood is thrown 24 in the direction of the shot, whichever way he faces.
        EXPECT_EQ(Fixtures::AskedOf(*blood).xOff, FP(c.shotMovesRight ? 24 : -24));
        EXPECT_EQ(blood->mSpriteScale, hero->mSpriteScale);
        EXPECT_EQ(Fixtures::AskedOf(*blood).count, 50);
    }
}

TEST_F(JexDamageTest, AKillingShotPlaysTheWoundSounds)
{
    Jex* hero = Hero();
    // Crouching leaves the hit pending, so no knockback sounds join the list.
    hero->mCurrentMotion = 17;
    hero->mHealth = FP_FromDouble(0.2);
    // Dropped here, so that the list below holds the sounds of this shot alone.
    mSounds.Clear();
    hero->vTakeDamage(Shot(BulletType::eLevelShot_0, true));
    // The effect is asked for with volume 0, so the definition is played at the entry's default.
    const s16 shotVolume = sSfxEntries_55C2A0[65].mDefaultVolume;
    // The whole list is compared in order, so an extra, lost or moved sound fails the test.
    EXPECT_EQ(mSounds.Definitions(),
              (std::vector<Played>{EnvAtOwnVolume(17),
                                   {Voice(9), 127, 127, 0, 0},
                                   EnvAtOwnVolume(16),
                                   {&sSfxEntries_55C2A0[65], shotVolume, shotVolume, -500, -500},
                                   Effect(64, 0)}));
    // The call for entry 65 is noted at effect level too, still with volume 0, before the default
    // is put in.
    EXPECT_EQ(mSounds.Effects(), (std::vector<Fixtures::SoundCalls::Effect>{{65, 0, -500, 0x10000}}));
}

TEST_F(JexDamageTest, DepthShotsWoundOnlyAnUncoveredFullSizeHeroOnCamera)
{
    struct Case
    {
        const char* what;
        s16 motion;
        s16 motionAfter;
        s16 shotMotion;
        s32 bloodHeight;
    };
    // The heights are added to the floor's y, which grows downwards: -45 is above the floor and 45
    // below it, where the hanging hero's blood goes.
    const Case cases[] = {
        {"upright", 0, 0, 110, -45},
        {"hanging", 66, 92, -1, 45},
        {"crouching", 17, 17, 109, -25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = Hero();
        hero->mCurrentMotion = c.motion;
        hero->mHealth = FP_FromDouble(0.2);
        mSounds.Clear();
        hero->vTakeDamage(Shot(BulletType::eZShotControlled_1, true));
        EXPECT_EQ(hero->mCurrentMotion, c.motionAfter);
        // The hanging hero drops to 92 at once. The other two keep their motion and hold the hit
        // as pending.
        EXPECT_EQ((hero->mLivingFlags & BaseZaduzGameObject::kHitPending) != 0, c.shotMotion != -1);
        if (c.shotMotion != -1)
        {
            EXPECT_EQ(hero->mShotMotion, c.shotMotion);
        }
        Blood* blood = Made<Blood>().back();
        EXPECT_EQ(Fixtures::AskedOf(*blood).x, hero->mPosX);
        EXPECT_EQ(Fixtures::AskedOf(*blood).y, FP(kFloorY + c.bloodHeight));
        // No offset, unlike the 24 to either side for a level shot: a depth shot has no sideways
        // direction.
        EXPECT_EQ(Fixtures::AskedOf(*blood).xOff, FP(0));
        EXPECT_EQ(Fixtures::AskedOf(*blood).yOff, FP(0));
        EXPECT_EQ(blood->mSpriteScale, kFull);
        // As many sounds as the killing level shot makes.
        EXPECT_EQ(mSounds.Definitions().size(), 5u);
    }
}

TEST_F(JexDamageTest, DepthShotsHealAHeroTheyCannotReachSilently)
{
    // In cover: a z-cover record holding his whole rectangle.
    PSX_RECT rect{};
    // This hero serves only to give his rectangle at full size, from which the cover record is
    // made. The fit is exact, and the edges count as inside.
    Jex* probe = Hero();
    probe->vGetBoundingRect(&rect, 1);
    const auto cover = Record(TlvTypes::ZGroxCover_50, rect.x, rect.y, rect.w, rect.h);

    struct Case
    {
        const char* what;
        bool covered;
        bool halfScale;
        s32 y;
    };
    const Case cases[] = {
        {"in cover", true, false, kFloorY},
        {"half size", false, true, kFloorY},
        // His feet on the camera, the top of his rectangle above it.
        {"head off camera", false, false, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = c.covered ? Hero(kHeroX, {{}, {cover}}) : Hero();
        if (c.halfScale)
        {
            SetHalfScale(hero);
        }
        hero->mPosY = FP(c.y);
        // Read again because his height, and in one case his scale, has changed since the probe.
        hero->vGetBoundingRect(&rect, 1);
        if (c.y == 10)
        {
            // Checks the case itself: the top of the rectangle has to be above 0, or his head
            // would still be on camera.
            ASSERT_LT(rect.y, 0);
        }
        // Low enough for a bullet to kill. Afterwards he has full health, so the shot that cannot
        // reach him not only spares him but heals him.
        hero->mHealth = FP_FromDouble(0.2);
        hero->mCurrentMotion = 0;
        mSounds.Clear();
        // The cover and size cases share the object list with whatever came before, so the count
        // is compared and not expected to be 0.
        const auto bloodBefore = Made<Blood>().size();

        EXPECT_EQ(hero->vTakeDamage(Shot(BulletType::eZShot_3, true)), 0);

        EXPECT_EQ(hero->mHealth, FP(1));
        EXPECT_FALSE(hero->mLivingFlags & BaseZaduzGameObject::kHitPending);
        EXPECT_EQ(hero->mCurrentMotion, 0);
        EXPECT_EQ(Made<Blood>().size(), bloodBefore);
        EXPECT_TRUE(mSounds.Definitions().empty());
        EXPECT_TRUE(mSounds.Effects().empty());
    }
}

TEST_F(JexDamageTest, ZCoverHoldsARectangleOnlyWhollyInsideTheRecord)
{
    const auto cover = Record(TlvTypes::ZGroxCover_50, 500, 150, 540, 200);
    // A larger record of another type over the same point, listed first. It has to be passed over
    // without ending the search.
    const auto notCover = Record(TlvTypes::Hoist_2, 400, 100, 700, 230);
    UseWorld({}, {{}, {notCover, cover}});
    struct Case
    {
        PSX_RECT rect;
        bool inCover;
    };
    // The first rectangle equals the record and is in cover. One unit beyond any single edge is
    // enough to be out.
    const Case cases[] = {
        {{500, 150, 540, 200}, true}, // on the edges
        {{510, 160, 520, 190}, true},
        {{499, 150, 540, 200}, false},
        {{500, 149, 540, 200}, false},
        {{500, 150, 541, 200}, false},
        {{500, 150, 540, 201}, false},
    };
    for (const Case& c : cases)
    {
        // The point 520, 170 lies in both records, so only the rectangle decides here.
        EXPECT_EQ(Bullet_InZCover(FP(520), FP(170), c.rect), c.inCover) << c.rect.x << "," << c.rect.y;
    }
    // Only records at the point count.
    EXPECT_FALSE(Bullet_InZCover(FP(600), FP(170), {510, 160, 520, 190}));
}

// ---- Never hurt ----

TEST_F(JexDamageTest, WellsDoorsTheTransformationAndInvisibilityKeepHimFromHarm)
{
    std::vector<s16> safeMotions = {75, 76, 77, 78, 79, 80, 81, 82, 83, 114, 115, 119, 120};
    for (s16 motion : safeMotions)
    {
        Jex* hero = Hero();
        hero->mCurrentMotion = motion;
        EXPECT_EQ(hero->CantBeDamaged_44BAB0(), 1) << motion;
        EXPECT_EQ(hero->vTakeDamage(Attacker(MivoTypes::eTallek_110, kHeroX - 20)), 0) << motion;
        EXPECT_EQ(hero->mHealth, FP(1)) << motion;
        // Refused damage leaves the healing delay alone as well; a wound would set it to the
        // present frame plus 180.
        EXPECT_EQ(hero->mHealthRegainFrame, 0) << motion;
    }

    struct Case
    {
        const char* what;
        bool visible;
        bool dead;
        bool electrocuted;
        bool harmed;
    };
    // Being electrocuted outranks the other two states: the invisible and the dead can then be
    // hurt again.
    const Case cases[] = {
        {"visible", true, false, false, true},
        {"invisible", false, false, false, false},
        {"invisible, electrocuted", false, false, true, true},
        {"dead", true, true, false, false},
        {"dead, electrocuted", true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = Hero();
        if (!c.visible)
        {
            hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        }
        if (c.dead)
        {
            hero->mJexFlags |= Jex::eDead;
        }
        if (c.electrocuted)
        {
            hero->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
        }
        // The method returns 1 when he cannot be hurt, the reverse of the harmed column.
        EXPECT_EQ(hero->CantBeDamaged_44BAB0(), c.harmed ? 0 : 1);
        hero->vTakeDamage(Attacker(MivoTypes::eTallek_110, kHeroX - 20));
        // A slap leaves 65536 - 4587 = 60949.
        EXPECT_EQ(hero->mHealth.fpValue, c.harmed ? 0x10000 - kSlapRaw : 0x10000);
    }
}

TEST_F(JexDamageTest, TheCheatAndTeleportingRefuseDamageButTheChantAndWhirlwindStillStop)
{
    for (const bool teleporting : {false, true})
    {
        Jex* hero = Hero();
        auto* whirlWind = mivo_new<OrbWhirlWind>();
        whirlWind->ctor_4E3C90(FP(1), FP(2), kFull, 0);
        // The hero knows the whirlwind by id only. A refused blow has to stop the object and also
        // forget the id.
        hero->mOrbWhirlWindId = whirlWind->mObjectId;
        // A voice waiting to be heard, there to show that a refused blow still cancels it.
        hero->mPendingVoice = 8;
        // One reason to refuse at a time: first the cheat, then teleporting with the cheat off.
        gJexBulletProof_5C1BDA = teleporting ? 0 : 1;
        if (teleporting)
        {
            hero->mLivingFlags |= BaseZaduzGameObject::kTeleporting;
        }
        // The drill kills from full health in the table below, so the unchanged health must come
        // from the refusal.
        EXPECT_EQ(hero->vTakeDamage(Attacker(MivoTypes::eDrill_30, kHeroX)), 0);
        EXPECT_EQ(hero->mHealth, FP(1));
        EXPECT_EQ(whirlWind->mState, OrbWhirlWind::eSpinningOrStopping_2);
        EXPECT_EQ(hero->mOrbWhirlWindId, -1);
        EXPECT_EQ(hero->mPendingVoice, -1);
    }
}

// ---- By attacker ----

TEST_F(JexDamageTest, EachAttackerTypeHasItsEffect)
{
    struct Case
    {
        MivoTypes type;
        s16 result;
        s32 healthRaw;
        s16 motion;
        bool hitPending;
        bool rendered;
        size_t gibs;
    };
    // He may change motion at once, keep motion 0 with the hit pending, or just lose health. One
    // bite leaves 65536 - 9879 = 55657 and one slap 60949. Where he is hidden and gibs are made he
    // is blown apart, in two bursts for the drill; type 150 hides him without gibs. The ability
    // ring alone returns 0.
    const Case cases[] = {
        {MivoTypes::eGasCountDown_23, 1, 0, 129, false, true, 0},
        {MivoTypes::eDrill_30, 1, 0, 71, false, false, 2},
        {MivoTypes::eElectricWall_39, 1, 0x10000, 0, false, true, 0},
        {static_cast<MivoTypes>(46), 1, 0, 0, true, false, 1},
        {MivoTypes::eSecurityOrb_83, 1, 0x10000, 71, false, true, 0},
        {static_cast<MivoTypes>(47), 1, 0x10000, 71, false, true, 0},
        {MivoTypes::eFallingItem_48, 1, 0, 71, false, true, 0},
        {MivoTypes::eWurmel_50, 1, 0x10000 - kBiteRaw, 0, false, true, 0},
        {MivoTypes::eGreeter_64, 1, 0, 0, true, true, 0},
        {MivoTypes::eMineCar_89, 1, 0, 0, true, false, 1},
        {MivoTypes::eSpindrel_96, 1, 0, 71, false, true, 0},
        {MivoTypes::eAbilityRing_104, 0, 0x10000, 0, false, true, 0},
        {static_cast<MivoTypes>(107), 1, 0, 71, false, true, 0},
        {static_cast<MivoTypes>(109), 1, 0, 0, true, false, 1},
        {MivoTypes::eVorn_112, 1, 0, 71, false, true, 0},
        {MivoTypes::eTallek_110, 1, 0x10000 - kSlapRaw, 71, false, true, 0},
        {MivoTypes::eSlamDoor_122, 1, 0x10000, 71, false, true, 0},
        {MivoTypes::eDurg_126, 1, 0, 71, false, true, 0},
        {static_cast<MivoTypes>(150), 1, 0, 57, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.type));
        Jex* hero = Hero();
        // Facing the attacker, who stands to his right facing him.
        Face(hero, false);
        // Gibs from earlier rows are still in the list, so only the growth is compared.
        const size_t gibsBefore = Made<Gibs>().size();

        const s16 result = hero->vTakeDamage(Attacker(c.type, kHeroX + 20, true));

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(hero->mHealth.fpValue, c.healthRaw);
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ((hero->mLivingFlags & BaseZaduzGameObject::kHitPending) != 0, c.hitPending);
        EXPECT_EQ((hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0, c.rendered);
        EXPECT_EQ(Made<Gibs>().size() - gibsBefore, c.gibs);
    }
}

TEST_F(JexDamageTest, GasKillsAStandingHeroAndKnocksARunningOneBack)
{
    Jex* hero = Hero();
    // The source is at x 0, far from him, and the gas takes effect all the same.
    EXPECT_EQ(hero->vTakeDamage(Attacker(MivoTypes::eGasCountDown_23, 0)), 1);
    EXPECT_EQ(hero->mCurrentMotion, 129);
    EXPECT_EQ(hero->mMotionCounter, 1);
    EXPECT_EQ(hero->mHealth, FP(0));
    EXPECT_TRUE(hero->mLivingFlags & BaseZaduzGameObject::kMotionChanged);

    // In these three motions the gas only knocks him down and leaves his health alone. It can kill
    // him when it strikes again once he stands.
    for (const s16 motion : {33, 1, 17})
    {
        Jex* runner = Hero();
        runner->mCurrentMotion = motion;
        EXPECT_EQ(runner->vTakeDamage(Attacker(MivoTypes::eGasCountDown_23, 0)), 1);
        EXPECT_EQ(runner->mCurrentMotion, 71) << motion;
        EXPECT_EQ(runner->mHealth, FP(1)) << "he dies when he stands";
    }
    // Already knocked down: nothing more.
    for (const s16 motion : {71, 72})
    {
        Jex* down = Hero();
        down->mCurrentMotion = motion;
        // Cleared so that a second knockback would show by setting it again, even though the
        // motion number would stay 71.
        down->mLivingFlags &= ~BaseZaduzGameObject::kMotionChanged;
        down->vTakeDamage(Attacker(MivoTypes::eGasCountDown_23, 0));
        EXPECT_EQ(down->mCurrentMotion, motion);
        EXPECT_FALSE(down->mLivingFlags & BaseZaduzGameObject::kMotionChanged);
    }
    // Hanging: he drops and the gas waits.
    Jex* hanging = Hero();
    // 68 is one of the hanging motions, 65 to 69, that are walked through in the next test.
    hanging->mCurrentMotion = 68;
    EXPECT_EQ(hanging->vTakeDamage(Attacker(MivoTypes::eGasCountDown_23, 0)), 1);
    EXPECT_EQ(hanging->mCurrentMotion, 92);
    EXPECT_EQ(hanging->mHealth, FP(1));
}

TEST_F(JexDamageTest, HangingHeroesDropInsteadOfFlyingBack)
{
    for (const MivoTypes type : {MivoTypes::eFallingItem_48, MivoTypes::eGreeter_64, MivoTypes::eDurg_126,
                                 static_cast<MivoTypes>(107)})
    {
        Jex* hero = Hero();
        hero->mCurrentMotion = 65;
        // A hit still pending has to be cancelled by the drop, or it would be waiting while he
        // falls.
        hero->mLivingFlags |= BaseZaduzGameObject::kHitPending;
        EXPECT_EQ(hero->vTakeDamage(Attacker(type, kHeroX - 20)), 1);
        EXPECT_EQ(hero->mCurrentMotion, 92) << static_cast<s32>(type);
        EXPECT_EQ(hero->mMotionCounter, 0);
        EXPECT_FALSE(hero->mLivingFlags & BaseZaduzGameObject::kHitPending);
        // He drops instead of flying back, but the blow is just as deadly.
        EXPECT_EQ(hero->mHealth, FP(0));
    }
    // Goes past both ends of the hanging range: 64 and 70 have to return 0 and keep their motion.
    for (s16 motion = 60; motion < 75; ++motion)
    {
        Jex* hero = Hero();
        hero->mCurrentMotion = motion;
        const bool hanging = motion >= 65 && motion <= 69;
        EXPECT_EQ(hero->ForceDownIfHoisting_44BA30(), hanging ? 1 : 0) << motion;
        EXPECT_EQ(hero->mCurrentMotion, hanging ? 92 : motion);
    }
}

TEST_F(JexDamageTest, BeastsThrowHimInTheirDirectionWithBloodAndSounds)
{
    struct Case
    {
        MivoTypes type;
        s32 attackerX;
        bool attackerFacesLeft;
        s32 attackerVelocity;
        bool heroFacesLeft;
        s16 motion;
        s32 velocityRaw;
        s32 bloodOffset;
        bool crunch;
    };
    // The last row parts facing from speed: the attacker faces left but moves right at 2. The hero
    // is thrown left, at -511180, while the blood goes right, at 24.
    const Case cases[] = {
        // Bitten to death: forward when he faces away from the crawler.
        {MivoTypes::eWurmel_50, kHeroX - 20, false, 0, true, 101, kKnockbackRaw, 24, true},
        {MivoTypes::eWurmel_50, kHeroX - 20, false, 0, false, 71, kKnockbackRaw, 24, true},
        {MivoTypes::eWurmel_50, kHeroX + 20, true, 0, true, 71, -kKnockbackRaw, -24, true},
        // The others: forward when he faces the attacker's way; blood by its speed.
        {MivoTypes::eDurg_126, kHeroX - 20, false, 3, false, 101, kKnockbackRaw, 24, true},
        {MivoTypes::eDurg_126, kHeroX + 20, true, -3, false, 71, -kKnockbackRaw, -24, true},
        {MivoTypes::eSpindrel_96, kHeroX + 20, true, 0, true, 101, -kKnockbackRaw, -24, false},
        {MivoTypes::eVorn_112, kHeroX - 20, true, 2, true, 71, -kKnockbackRaw, 24, true},
    };
    for (const Case& c : cases)
    {
        // A type occurs in more than one row, so the attacker's x is added to tell the rows apart.
        SCOPED_TRACE(static_cast<s32>(c.type) * 1000 + c.attackerX);
        Jex* hero = Hero();
        Face(hero, c.heroFacesLeft);
        if (c.type == MivoTypes::eWurmel_50)
        {
            // Below the 0.15075 of one bite, so this bite kills. The other attackers kill from
            // full health.
            hero->mHealth = FP_FromDouble(0.1);
        }
        LivingWorld::Living* attacker = Attacker(c.type, c.attackerX, c.attackerFacesLeft, c.attackerVelocity);
        PSX_RECT rect{};
        // Taken before the blow, as the blood's height is worked out from the rectangle he has
        // now.
        hero->vGetBoundingRect(&rect, 1);
        mSounds.Clear();

        EXPECT_EQ(hero->vTakeDamage(attacker), 1);

        EXPECT_EQ(hero->mHealth, FP(0));
        EXPECT_EQ(hero->mCurrentMotion, c.motion);
        EXPECT_EQ(hero->mVelocityX.fpValue, c.velocityRaw);
        Blood* blood = Made<Blood>().back();
        EXPECT_EQ(Fixtures::AskedOf(*blood).x, FP(kHeroX));
        // h holds the bottom edge and not a height, so half the sum of y and h is the middle of
        // his body.
        EXPECT_EQ(Fixtures::AskedOf(*blood).y, FP((rect.y + rect.h) / 2));
        EXPECT_EQ(Fixtures::AskedOf(*blood).xOff, FP(c.bloodOffset));
        const auto& played = mSounds.Definitions();
        ASSERT_GE(played.size(), 2u);
        const Played crunch = Effect(47, 90);
        // The crunch comes last if there is one, and effect 64 is then the sound before it.
        // Otherwise effect 64 is the last itself.
        EXPECT_EQ(played.back() == crunch, c.crunch);
        EXPECT_EQ(played[played.size() - (c.crunch ? 2 : 1)], Effect(64, 127));
    }
}

TEST_F(JexDamageTest, ACrawlersBitesRiseInPitch)
{
    Jex* hero = Hero();
    LivingWorld::Living* crawler = Attacker(MivoTypes::eWurmel_50, kHeroX - 20);
    for (s32 k = 1; k <= 2; ++k)
    {
        // The seed is set to the same value before the expected pitch is drawn and before the
        // bite, so both draw the same number. The first bite draws from 200 to 400 and the second
        // from 400 to 600. This holds only while the pitch is the first number the bite draws.
        sRandomSeed_5D1E10 = 40;
        const s16 pitch = Math_RandomRange_496AB0(static_cast<s16>(200 * k), static_cast<s16>(200 * k + 200));
        sRandomSeed_5D1E10 = 40;
        mSounds.Clear();
        EXPECT_EQ(hero->vTakeDamage(crawler), 1);
        // 55657 after the first bite and 45778 after the second.
        EXPECT_EQ(hero->mHealth.fpValue, 0x10000 - k * kBiteRaw);
        EXPECT_EQ(mSounds.Definitions(), (std::vector<Played>{{Voice(9), Voice(9)->mDefaultVolume,
                                                               Voice(9)->mDefaultVolume, pitch, pitch}}));
        EXPECT_EQ(hero->mCurrentMotion, 0) << "a bite that does not kill is no knockback";
    }
    // The last bite: the voice of a death.
    hero->mHealth = FP_FromRaw(kBiteRaw - 1);
    // His health is one raw step short of a bite: 9878 - 9879 is -1, which ends up as 0.
    mSounds.Clear();
    hero->vTakeDamage(crawler);
    ASSERT_FALSE(mSounds.Definitions().empty());
    EXPECT_EQ(mSounds.Definitions()[0], (Played{Voice(10), Voice(10)->mDefaultVolume, Voice(10)->mDefaultVolume,
                                                1000, 1000}));
    EXPECT_EQ(hero->mHealth, FP(0));
}

TEST_F(JexDamageTest, AWorkersSlapKnocksHimBackButNotOffALiftUnlessItKills)
{
    Jex* hero = Hero();
    EXPECT_EQ(hero->vTakeDamage(Attacker(MivoTypes::eTallek_110, kHeroX + 20)), 1);
    // The blow takes health as well as knocking him back; the next slap finds him in motion 71 and
    // takes nothing.
    EXPECT_EQ(hero->mHealth.fpValue, 0x10000 - kSlapRaw);
    EXPECT_EQ(hero->mCurrentMotion, 71);
    // Already knocked back: no further slap.
    EXPECT_EQ(hero->vTakeDamage(Attacker(MivoTypes::eTallek_110, kHeroX + 20)), 1);
    EXPECT_EQ(hero->mHealth.fpValue, 0x10000 - kSlapRaw);

    // In these motions a slap that he survives costs health but leaves the motion alone.
    for (const s16 motion : {123, 124, 125})
    {
        Jex* rider = Hero();
        rider->mCurrentMotion = motion;
        rider->vTakeDamage(Attacker(MivoTypes::eTallek_110, kHeroX + 20));
        EXPECT_EQ(rider->mCurrentMotion, motion);
        EXPECT_EQ(rider->mHealth.fpValue, 0x10000 - kSlapRaw);

        // Less than the 0.07 of a slap, so the next one kills and the lift no longer holds him.
        rider->mHealth = FP_FromDouble(0.05);
        mSounds.Clear();
        rider->vTakeDamage(Attacker(MivoTypes::eTallek_110, kHeroX + 20));
        EXPECT_EQ(rider->mCurrentMotion, 71);
        EXPECT_EQ(rider->mHealth, FP(0)) << "cut to 0";
        const auto& played = mSounds.Definitions();
        ASSERT_GE(played.size(), 2u);
        // Only the last two sounds are compared, the voice at pitch 1000 and then the environment
        // sound. Others may come before them.
        EXPECT_EQ(played[played.size() - 2], (Played{Voice(9), Voice(9)->mDefaultVolume, Voice(9)->mDefaultVolume,
                                                     1000, 1000}));
        EXPECT_EQ(played.back(), EnvAtOwnVolume(16));
    }
}

TEST_F(JexDamageTest, AnExplosionBlowsAVisibleHeroApartOnce)
{
    Jex* hero = Hero();
    ASSERT_NE(hero->mShadow, nullptr);
    // Switched on by hand, so that finding it off later shows that the blast did it.
    hero->mShadow->mFlags |= Shadow::kEnabled;
    // The pieces are built from this resource, so it has to be in the heap before the blast.
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({1, 2, 3})).bytes, Fixtures::kJexGibsResourceId);
    // Nothing draws before the pieces do.
    const u8 seed = sRandomSeed_5D1E10;
    // The expected velocities are worked out from this value and the seed, so both are copied
    // before the blast. A random number drawn in between would shift them all.
    const s16 shift = sGibRandom_550E80;
    hero->vTakeDamage(Attacker(static_cast<MivoTypes>(109), kHeroX));
    // The blast leaves its hit pending, with the knockback as the motion to come.
    EXPECT_EQ(hero->mShotMotion, 71);
    EXPECT_EQ(hero->mNextMotion, 71);
    EXPECT_EQ(hero->mRed, 30);
    EXPECT_EQ(hero->mGreen, 30);
    EXPECT_EQ(hero->mBlue, 30);
    EXPECT_FALSE(hero->mShadow->mFlags & Shadow::kEnabled);
    ASSERT_EQ(Made<Gibs>().size(), 1u);
    const Gibs* gibs = Made<Gibs>()[0];
    EXPECT_FALSE(gibs->mFlags.Get(BaseGameObject::kDead));
    // The hero's pieces: his head is the burst's own animation, which the workers' share; his
    // tint on level 0 tells them apart.
    EXPECT_EQ(gibs->mAnimation.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(1).mFrameTableOffset));
    // The tint of 102 belongs to level 0, so the level is made sure of first.
    ASSERT_EQ(gMap_5C3030.currentLevel, 0);
    EXPECT_EQ(gibs->mRed, 102);
    EXPECT_EQ(gibs->mGreen, 102);
    EXPECT_EQ(gibs->mBlue, 102);
    // Where he stood, the head 2 below.
    EXPECT_EQ(gibs->mPosX, hero->mPosX);
    EXPECT_EQ(gibs->mPosY, hero->mPosY + FP(2));
    EXPECT_EQ(gibs->mSpriteScale, kFull);
    EXPECT_EQ(gibs->mMakeSmaller, 0);
    // Made still: every velocity is its spread alone.
    const Fixtures::StillGibVelocities still = Fixtures::StillGibs(seed, shift, kFull);
    EXPECT_EQ(gibs->mVelocityX, still.headX);
    EXPECT_EQ(gibs->mVelocityY, still.headY);
    // The head is checked above; these are the four other pieces of the same burst.
    for (s32 p = 0; p < 4; ++p)
    {
        EXPECT_EQ(gibs->mParts[p].mDx, still.partX[p]);
        EXPECT_EQ(gibs->mParts[p].mDy, still.partY[p]);
    }

    // Gone from view: a second blast finds nothing to blow apart.
    EXPECT_EQ(hero->vTakeDamage(Attacker(static_cast<MivoTypes>(46), kHeroX)), 0);
    // Still the one burst from the first blast.
    EXPECT_EQ(Made<Gibs>().size(), 1u);

    // A drill does nothing to the dead.
    EXPECT_EQ(hero->vTakeDamage(Attacker(MivoTypes::eDrill_30, kHeroX)), 0);
}

TEST_F(JexDamageTest, TheOrbScattersEveryThrowableUpwards)
{
    Make_Throwable_SetMakerForTests(&MakeScattered);
    Jex* hero = Hero();
    hero->mCurrentMotion = 124; // on a lift: no knockback, so the scatter draws the first numbers
    hero->mThrowableCount = 3;
    sRandomSeed_5D1E10 = 77;
    std::vector<u8> bytes;
    // Draws ahead the six numbers the scatter will use, two for each of the three throwables. The
    // seed is then set back, so the hero draws the same ones.
    for (s32 i = 0; i < 6; ++i)
    {
        bytes.push_back(Math_NextRandom());
    }
    sRandomSeed_5D1E10 = 77;

    EXPECT_EQ(hero->vTakeDamage(Attacker(MivoTypes::eSecurityOrb_83, kHeroX)), 1);

    EXPECT_EQ(hero->mCurrentMotion, 124);
    EXPECT_EQ(hero->mThrowableCount, 0);
    // The same voice and the same 27 frames of delay as a knockback gives, although there is no
    // knockback here.
    EXPECT_EQ(hero->mPendingVoice, 5);
    EXPECT_EQ(hero->mPendingVoiceFrame, static_cast<s32>(sGnFrame_5C1B84) + 27);
    const auto thrown = Made<ScatteredThrowable>();
    ASSERT_EQ(thrown.size(), 3u);
    for (size_t i = 0; i < thrown.size(); ++i)
    {
        const ScatteredThrowable* t = thrown[i];
        EXPECT_EQ(t->mMadeX, hero->mPosX);
        // Made 30 above his feet, not at them.
        EXPECT_EQ(t->mMadeY, FP(kFloorY - 30));
        // Each is made with a count of 0; the recorder's -1 would mean that it was not made by the
        // maker.
        EXPECT_EQ(t->mMadeCount, 0);
        EXPECT_EQ(t->mThrows, 1);
        // The first byte of each pair sets the sideways speed: 127 gives 0, 255 gives 128 / 32 = 4
        // and 0 gives -127 / 32, about -3.97.
        EXPECT_EQ(t->mThrownX, FP_Divide(FP(bytes[2 * i] - 127), FP(32)));
        // About -2: the random term is below 0.0002.
        EXPECT_EQ(t->mThrownY.fpValue, -0x20000 + ((2048 * bytes[2 * i + 1]) >> 16));
        // The largest byte adds (2048 * 255) >> 16 = 7 raw steps, so the upward speed stays very
        // close to -2.
        EXPECT_GE(t->mThrownY.fpValue, -0x20000);
        EXPECT_LT(t->mThrownY.fpValue, -0x20000 + 14);
        // The scale was already his when the fuse was started.
        EXPECT_EQ(t->mScaleAtFuse, kFull);
        EXPECT_EQ(t->mScale, hero->mScale);
    }

    // Off a lift he is knocked back too; with nothing to throw nothing is made.
    Make_Throwable_SetMakerForTests(nullptr);
    Jex* other = Hero();
    // Without a maker his stock is still emptied: 2 goes to 0 although nothing is thrown.
    other->mThrowableCount = 2;
    other->vTakeDamage(Attacker(MivoTypes::eSecurityOrb_83, kHeroX));
    EXPECT_EQ(other->mCurrentMotion, 71);
    EXPECT_EQ(other->mThrowableCount, 0);
}

TEST_F(JexDamageTest, AnElectricWallOnlyZapsAndAnElectrocutionKills)
{
    Jex* hero = Hero();
    mSounds.Clear();
    EXPECT_EQ(hero->vTakeDamage(Attacker(MivoTypes::eElectricWall_39, kHeroX)), 1);
    // The wall answers with one sound sequence and takes no health.
    EXPECT_EQ(mSounds.Sequences().size(), 1u);
    EXPECT_EQ(hero->mHealth, FP(1));

    hero->vTakeDamage(Attacker(static_cast<MivoTypes>(150), kHeroX));
    EXPECT_EQ(hero->mCurrentMotion, 57);
    // The dead flag is set by this blow itself, not by a later motion.
    EXPECT_TRUE(hero->mJexFlags & Jex::eDead);
}

TEST_F(JexDamageTest, ASlamDoorKnocksHimBackAndFindsHisFloorAgain)
{
    Jex* hero = Hero();
    // Lifted 3 above the floor, so that landing on the line again can be seen in his height.
    hero->mPosY = FP(kFloorY - 3);
    EXPECT_EQ(hero->vTakeDamage(Attacker(MivoTypes::eSlamDoor_122, kHeroX)), 1);
    EXPECT_EQ(hero->mCurrentMotion, 71);
    // On the floor line again (the ray's hit point, a fraction above 200).
    EXPECT_GT(hero->mPosY, FP(kFloorY - 1));
    EXPECT_LE(hero->mPosY, FP(kFloorY));
    EXPECT_EQ(hero->mCollisionLine, LineAt(0));
    EXPECT_EQ(hero->mHealth, FP(1));
}

TEST_F(JexDamageTest, ShotsByOtherObjectsNeedABulletOrAnAnimatedShooter)
{
    // A bullet type is no error.
    {
        Jex* hero = Hero();
        Fixtures::LogCapture log;
        hero->vTakeDamage(Shot(BulletType::eLevelShot_0, true));
        EXPECT_FALSE(log.Contains("Expected default case to be bullets only"));
    }
    // An animated object of another type is an ordinary shot from its height and direction.
    {
        Jex* hero = Hero();
        // Crouching leaves the hit pending, so the kind of hit can be read from mShotMotion.
        hero->mCurrentMotion = 17;
        Face(hero, false);
        hero->mHealth = FP_FromDouble(0.2);
        // Its height of 160 and its velocity to the left are its own, so the blood at 160 and the
        // offset of -24 show that both were read from the shooter.
        LivingWorld::Living* shooter = Make(FP(kHeroX + 100), FP(160), kFull, MivoTypes::eBackgroundAnimation_7);
        shooter->mVelocityX = FP(-4);
        Fixtures::LogCapture log;
        EXPECT_EQ(hero->vTakeDamage(shooter), 1);
        EXPECT_TRUE(log.Contains("Expected default case to be bullets only but got: 7"));
        // He faces right and the shot moves left, so it strikes from the front: 74.
        EXPECT_EQ(hero->mShotMotion, 74);
        EXPECT_EQ(Fixtures::AskedOf(*Made<Blood>().back()).y, FP(160));
        EXPECT_EQ(Fixtures::AskedOf(*Made<Blood>().back()).xOff, FP(-24));
    }
    // Anything else does no harm and leaves his pending voice alone; a wound restores it too.
    const struct
    {
        const char* what;
        bool plain;
        s32 healthRaw;
    } cases[] = {{"plain object", true, 0x10000}, {"wounding shot", false, 0x10000 - kBulletRaw}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = Hero();
        // Set before the blow, so that a voice lost on the way would show.
        hero->mPendingVoice = 8;
        BaseGameObject* from = nullptr;
        if (c.plain)
        {
            // This object has no animation, place or velocity, so he has to tell by its type that
            // there is nothing to read.
            auto* plain = mivo_new<PlainObject>();
            plain->Make(MivoTypes::eText_87);
            from = plain;
            // Even with an earlier hit of the frame still pending.
            hero->mLivingFlags |= BaseZaduzGameObject::kHitPending;
        }
        else
        {
            from = Shot(BulletType::eLevelShot_0, true);
        }
        Fixtures::LogCapture log;
        EXPECT_EQ(hero->vTakeDamage(from), 0);
        EXPECT_EQ(hero->mHealth.fpValue, c.healthRaw);
        EXPECT_EQ(hero->mPendingVoice, 8);
        // The complaint is logged for the plain object only; a bullet is an expected source.
        EXPECT_EQ(log.Contains("Expected default case to be bullets only but got: 87"), c.plain);
    }
}

// ---- Possession ----

TEST_F(JexDamageTest, WhilePossessingHeIsKnockedBackOnlyWhenDeadAndThenTakesControlBack)
{
    struct Case
    {
        const char* what;
        MivoTypes type;
        s32 healthRaw; // before
        s16 motionAfter;
        s32 letGo;
    };
    // Control comes back only at a health of exactly 0. A slap from 4587 leaves 0, but a bullet
    // from 22272 leaves -10: he is knocked back and the creature is not let go of.
    const Case cases[] = {
        {"a slap that wounds", MivoTypes::eTallek_110, 0x10000, 0, 0},
        {"a slap to exactly 0", MivoTypes::eTallek_110, kSlapRaw, 71, 1},
        {"a slamming door", MivoTypes::eSlamDoor_122, 0x10000, 0, 0},
        {"a falling item", MivoTypes::eFallingItem_48, 0x10000, 71, 1},
        // Shot below 0: not exactly 0, so the creature keeps him.
        {"a killing shot", MivoTypes::eBullet_15, kBulletRaw - 10, 71, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = Hero();
        hero->mHealth = FP_FromRaw(c.healthRaw);
        auto* creature = mivo_new<Possessed>();
        creature->Make(mAnim, FP(kHeroX + 100), FP(kFloorY), kFull, MivoTypes::eGrox_125);
        // The creature carries the possessed flag and is also the controlled character, so both
        // sides of the possession are in place before the blow.
        creature->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        sControlledCharacter_5C1B8C = creature;
        // The cast gives both branches of the choice a common pointer type, as a bullet and a
        // living creature are different classes.
        BaseGameObject* from = c.type == MivoTypes::eBullet_15 ? static_cast<BaseGameObject*>(Shot(BulletType::eLevelShot_0, true))
                                                             : Attacker(c.type, kHeroX + 20);
        hero->vTakeDamage(from);
        // Either knockback counts, 71 or 101, because the one he gets depends on the side he is
        // struck from.
        EXPECT_EQ(hero->mCurrentMotion == 71 || hero->mCurrentMotion == 101, c.motionAfter == 71);
        EXPECT_EQ(creature->mLetGo, c.letGo);
    }
}

// ---- Knockback ----

TEST_F(JexDamageTest, AKnockbackTakesOneMoreStepSnapsAndStopsRising)
{
    Jex* hero = Hero(490);
    // Moving right and rising, so that both the extra step and the stop of the rise can be seen.
    hero->mVelocityX = FP(10);
    hero->mVelocityY = FP(-3);
    auto* whirlWind = mivo_new<OrbWhirlWind>();
    whirlWind->ctor_4E3C90(FP(1), FP(2), kFull, 0);
    hero->mOrbWhirlWindId = whirlWind->mObjectId;
    auto* wheel = mivo_new<TurnedWheel>();
    wheel->Make();
    // The hero knows the wheel by id, as he does the whirlwind, and both ids have to be back at -1
    // afterwards.
    hero->mWorkWheelId = wheel->mObjectId;
    mSounds.Clear();

    hero->ToKnockback_44E700(1, 1);

    // 490 + 10 snaps to the grid line at 512; without the extra step it would be 487.
    EXPECT_EQ(hero->mPosX, FP(512));
    EXPECT_EQ(hero->mVelocityX, FP(0));
    EXPECT_EQ(hero->mVelocityY, FP(0));
    EXPECT_EQ(hero->mCurrentMotion, 71);
    EXPECT_EQ(hero->mPendingVoice, 5);
    EXPECT_EQ(hero->mPendingVoiceFrame, static_cast<s32>(sGnFrame_5C1B84) + 27);
    EXPECT_EQ(whirlWind->mState, OrbWhirlWind::eSpinningOrStopping_2);
    EXPECT_EQ(hero->mOrbWhirlWindId, -1);
    // Stopped once, with argument 1.
    EXPECT_EQ(wheel->mStops, std::vector<s16>{1});
    EXPECT_EQ(hero->mWorkWheelId, -1);
    const auto& played = mSounds.Definitions();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].def, Voice(9));
    // The pitch is drawn at random, so only its range is checked.
    EXPECT_GE(played[0].pitchMin, -127);
    EXPECT_LE(played[0].pitchMin, 127);
    EXPECT_EQ(played[1], EnvAtOwnVolume(9)) << "level 0 thud";

    // Falling stays falling; silent and without the ouch.
    Jex* faller = Hero();
    // Positive is downwards, so this is a fall and has to be kept; only a rise is set to 0.
    faller->mVelocityY = FP(4);
    mSounds.Clear();
    // With 0 for both arguments neither a sound nor a pending voice results.
    faller->ToKnockback_44E700(0, 0);
    EXPECT_EQ(faller->mVelocityY, FP(4));
    EXPECT_EQ(faller->mPendingVoice, -1);
    EXPECT_TRUE(mSounds.Definitions().empty());
}

TEST_F(JexDamageTest, AKnockbackDropsTheHeldThrowableBackIntoTheStock)
{
    for (const bool infinite : {false, true})
    {
        gInfiniteGrenades_5C1BDE = infinite ? 1 : 0;
        Jex* hero = Hero();
        hero->mThrowableCount = 2;
        // Made directly and not through the hero's throw, so the count of 2 does not include it.
        BaseThrowable* held = MakeScattered(hero->mPosX, hero->mPosY, 0);
        hero->mThrowableId = held->mObjectId;
        hero->ToKnockback_44E700(0, 0);
        EXPECT_TRUE(held->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(hero->mThrowableId, -1);
        // The held one is destroyed and counted back in, 2 + 1 = 3. With the cheat on the count
        // stays at 2.
        EXPECT_EQ(hero->mThrowableCount, infinite ? 2 : 3);
    }
}

TEST_F(JexDamageTest, APossessingHeroAliveIsNotKnockedBack)
{
    Jex* hero = Hero(490);
    hero->mVelocityX = FP(10);
    auto* creature = Make(FP(kHeroX + 100), FP(kFloorY), kFull, MivoTypes::eGrox_125);
    // While another character is controlled and the hero has health, the whole knockback is
    // refused.
    sControlledCharacter_5C1B8C = creature;
    hero->ToKnockback_44E700(1, 1);
    EXPECT_EQ(hero->mCurrentMotion, 0);
    // Not even the extra step is taken: 490 stays, where the earlier test ended at 512.
    EXPECT_EQ(hero->mPosX, FP(490));
    EXPECT_EQ(hero->mVelocityX, FP(10));

    // The creature is still the controlled one. Health of 0 alone lets the same call through.
    hero->mHealth = FP(0);
    hero->ToKnockback_44E700(1, 1);
    EXPECT_EQ(hero->mCurrentMotion, 71);
}

} // namespace

} // namespace JexDamageTests
