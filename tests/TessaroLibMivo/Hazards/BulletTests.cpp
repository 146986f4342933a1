// The guards' hit-scan shot: the on-screen check, whom each kind may hit on which plane and which of
// them is taken, the level shot's wall against its victim with the sparks, smoke and ricochets, the
// metal victims, the wound sounds, the shots into the screen with their columns, leads and floor
// rays, the shooter kept by id and plane, and the z-cover record that makes nothing.
#include "Hazards/Bullet.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/Grid.hpp"
#include "Effects/Particle.hpp"
#include "Effects/Spark.hpp"
#include "Map/ObjectFactory.hpp"
#include "Math/Math.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace BulletTests {

namespace {

using LivingWorld::ListedOf;
using LivingWorld::Victim;

// The muzzle of most shots, in the camera's cell (1, 0), which shows x 375 to 743 and y 0 to 240;
// a victim standing at kStandY has its box (10 wide, 20 high) across the shot's band.
constexpr s32 kMuzzleY = 150;
// The victim's box then runs from y 140 to 160, which covers the usual search band of 145 to 155
// around the muzzle.
constexpr s32 kStandY = 160;
// More than the 368 units the camera shows, so a shot from inside it reaches past the far edge in
// either direction.
constexpr s32 kReach = 640;
// Line type 10: the floor that shots into the screen strike.
constexpr u8 kZFloorType = 10;

// The scale of the background plane, where guards stand to shoot into the screen.
FixedPoint Half()
{
    return FP_FromDouble(0.5);
}

// Math_RandomRange_496AB0(lo, hi) from the table's byte at the index: one byte for a span below
// 256, otherwise the byte times 257 (and the next byte skipped).
s16 Draw(u8 index, s16 lo, s16 hi)
{
    const s32 span = hi - lo;
    // Example for 300 to 700: the span is 400, so a byte of 10 becomes 2570, and 2570 % 401 = 164
    // gives 464.
    const s32 n = span < 256 ? sRandomBytes_546744[index] : sRandomBytes_546744[index] * 257;
    // Dividing by span + 1 makes the upper end reachable, so Draw(i, 0, 1) can give 0 or 1.
    return static_cast<s16>(lo + n % (span + 1));
}

using Heard = std::pair<s32, s16>; // sound effect, volume
using Wound = Fixtures::SoundCalls::Effect;

// Builds the three sounds of a wound in playing order. The first has a fixed pitch; the third's
// index is two past the second's, because a span of 400 uses up two table bytes.
std::vector<Wound> WoundSounds(s16 volume, u8 firstPitchDraw)
{
    return {{23, volume, 2000, 0x10000},
            {36, volume, Draw(firstPitchDraw, 300, 700), 0x10000},
            {64, volume, Draw(static_cast<u8>(firstPitchDraw + 2), 900, 1400), 0x10000}};
}

// Sets up a camera, makes victims and bullets, and predicts results from the random table. Tests
// set sRandomSeed_5D1E10 and then count draws, so an added, dropped or reordered draw in the
// bullet shows up as a wrong pitch, ricochet or position.
class BulletTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedScreen = pScreenManager_5BB5F4;
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        // The screen manager is placed at the map's current camera, which the on-screen limits of
        // 375 to 743 depend on.
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        pScreenManager_5BB5F4 = mScreen;
        // One test moves the active hero to set where a floor ray ends, so his height is kept for
        // TearDown.
        mSavedHeroY = sActiveHero_5C1B68->mPosY;
    }

    void TearDown() override
    {
        sActiveHero_5C1B68->mPosY = mSavedHeroY;
        LivingWorldTest::TearDown();
        pScreenManager_5BB5F4 = mSavedScreen;
    }

    // A living object of the type standing at (x, y) that answers a shot with `answer`.
    Victim* Target(MivoTypes type, s32 x, s32 y = kStandY, FixedPoint scale = FP(1), s16 answer = 1)
    {
        auto* victim = mivo_new<Victim>();
        victim->Make(mAnim, FP(x), FP(y), scale, type);
        // What the victim returns when damaged: 1 for damage taken, 0 for refused. The hit is
        // counted in mHits in both cases.
        victim->mAnswer = answer;
        return victim;
    }

    // A guard on the plane of the scale, out of the way of the shots.
    Victim* Shooter(FixedPoint scale = FP(1)) { return Target(MivoTypes::eGrox_125, 380, 50, scale); }

    // Constructs without updating, so a test can call ShootObject_414630 by itself or change the
    // world before the shot runs. The shooter may be null.
    static Bullet* Make(BulletType type, s32 x, s32 y, s32 xDistance, FixedPoint scale, BaseZaduzGameObject* shooter,
                        s16 lead = 0)
    {
        auto* bullet = mivo_new<Bullet>();
        bullet->ctor_414540(shooter, type, FP(x), FP(y), FP(xDistance), 0, scale, lead);
        return bullet;
    }

    // Fired and run through its one update.
    static Bullet* Fire(BulletType type, s32 x, s32 y, s32 xDistance, FixedPoint scale, BaseZaduzGameObject* shooter,
                        s16 lead = 0)
    {
        Bullet* bullet = Make(type, x, y, xDistance, scale, shooter, lead);
        bullet->vUpdate();
        // The bullet is only flagged dead, so the returned pointer can still be compared with a
        // victim's mFrom.
        EXPECT_TRUE(bullet->mFlags.Get(BaseGameObject::kDead)) << "a bullet lives one update";
        return bullet;
    }

    // The sounds played by their table entry, less those of the wound sounds.
    std::vector<Heard> Ricochets() const
    {
        std::vector<Heard> heard;
        for (const Fixtures::SoundCalls::Definition& d : mSounds.Definitions())
        {
            // The entry's distance from the start of the sound table is its id.
            const s32 id = static_cast<s32>(d.def - sSfxEntries_55C2A0);
            const std::vector<Wound>& wounds = mSounds.Effects();
            // Wound sounds also turn up among the definitions, so their ids are filtered out.
            // Nothing is lost, as ricochets are ids 0 and 1 while wounds are 23, 36 and 64.
            if (std::none_of(wounds.begin(), wounds.end(), [id](const Wound& w) { return w.id == id; }))
            {
                heard.push_back({id, d.left});
            }
        }
        return heard;
    }

    // One draw picks between the two ricochet sounds, so the expected list has exactly one entry.
    static std::vector<Heard> Ricochet(u8 choiceDraw, s16 volume) { return {{Draw(choiceDraw, 0, 1), volume}}; }

    // The ricochet a miss plays with the chance, from its roll's draw onwards.
    static std::vector<Heard> MaybeRicochet(u8 rollDraw, s16 chance, s16 volume)
    {
        // The roll has 101 outcomes, 0 to 100, and must be below the chance: with 70, a roll of 69
        // plays and 70 does not. The choice of sound takes the next byte, and only when the roll
        // succeeds.
        if (Draw(rollDraw, 0, 100) < chance)
        {
            return Ricochet(static_cast<u8>(rollDraw + 1), volume);
        }
        return {};
    }

    // Tests that check puffs must call this first; those that leave it out get no smoke, but the
    // bullet's random draws for the puffs still count.
    static void LoadSmoke()
    {
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kSmokeParticleAnimId)).bytes,
                  static_cast<u32>(AnimRec_Mivo(kSmokeParticleAnimId).mResourceId));
    }

    static std::vector<Particle*> Smoke()
    {
        std::vector<Particle*> puffs;
        for (Particle* p : ListedOf<Particle>())
        {
            // Puffs are told from other particles by their animation's frame table, as the class
            // is the same.
            if (p->mAnimation.mFrameTableOffset == LivingWorld::TableOf(kSmokeParticleAnimId))
            {
                puffs.push_back(p);
            }
        }
        return puffs;
    }

    // Three puffs about the point: the first one 3 units (scaled) below it, within 3 either side.
    static void ExpectSmokeAt(FixedPoint x, FixedPoint y, FixedPoint scale)
    {
        const std::vector<Particle*> puffs = Smoke();
        // A failed ASSERT leaves this helper only, so the calling test carries on with its later
        // checks.
        ASSERT_EQ(puffs.size(), 3u);
        // At half size the first puff is 1.5 units below the point, and its x may stray 1.5 either
        // way.
        EXPECT_EQ(puffs[0]->mPosY, FP_Add(y, FP_Multiply(FP(3), scale)));
        EXPECT_GE(puffs[0]->mPosX, FP_Subtract(x, FP_Multiply(FP(3), scale)));
        EXPECT_LE(puffs[0]->mPosX, FP_Add(x, FP_Multiply(FP(3), scale)));
        EXPECT_EQ(puffs[0]->mRed, 128);
        EXPECT_EQ(puffs[0]->mSpriteScale, scale);
    }

    // Compares the spark field by field; the angle limits show which way the streaks fly, which
    // differs between shots to the right, to the left and onto a floor.
    static void ExpectSpark(const Spark* s, FixedPoint x, FixedPoint y, FixedPoint scale, u8 count, s16 minAngle,
                            s16 maxAngle)
    {
        EXPECT_EQ(s->mXPos, x);
        EXPECT_EQ(s->mYPos, y);
        EXPECT_EQ(s->mSpriteScale, scale);
        EXPECT_EQ(s->mCount, count);
        EXPECT_EQ(s->mMinAngle, minAngle);
        EXPECT_EQ(s->mMaxAngle, maxAngle);
        EXPECT_EQ(s->mSparkType, SparkType::eFlash_0);
    }

    void Clear()
    {
        for (BaseGameObject* obj : ListedOf<BaseGameObject>())
        {
            // The screen manager is made once in SetUp and must outlive the cases, or the next
            // shot would have no camera to be checked against.
            if (obj != mScreen)
            {
                Destroy(obj);
            }
        }
        // The controlled character may be one of the objects just destroyed, so the pointer must
        // not stay behind for the next case.
        sControlledCharacter_5C1B8C = nullptr;
        mSounds.Clear();
    }

    ScreenManager* mScreen = nullptr;
    Fixtures::SoundCalls mSounds;

private:
    ScreenManager* mSavedScreen = nullptr;
    FixedPoint mSavedHeroY;
};

TEST_F(BulletTest, TheMuzzleOrAPointTenBesideItMustBeOnScreen)
{
    struct Case
    {
        s32 x;
        s32 y;
        bool onScreen;
    };
    // The camera shows 375 to 743 across and 0 to 240 down, its edges included.
    const Case cases[] = {
        {364, kMuzzleY, false}, {365, kMuzzleY, true}, {753, kMuzzleY, true}, {754, kMuzzleY, false},
        {500, 241, false},      {500, -1, false},      {500, 240, true},
    };
    // The check reaches ten units to either side of the muzzle: 364 + 10 = 374 misses the left
    // edge at 375 and 365 just meets it; likewise 753 - 10 = 743 is the last x on the right. There
    // is no such margin in y.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Victim* shooter = Shooter();
        // Shot across the camera at a worker standing in its way.
        const s32 reach = c.x < 500 ? kReach : -kReach;
        // The victim stands 60 ahead in the firing direction. Its y is held within 0 to 240, so
        // that the muzzle alone is off screen in the cases above and below.
        Victim* victim = Target(MivoTypes::eTallek_110, c.x + (reach > 0 ? 60 : -60), std::clamp(c.y + 10, 0, 240));
        const u8 seed = sRandomSeed_5D1E10;
        Fire(BulletType::eLevelShot_0, c.x, c.y, reach, FP(1), shooter);
        EXPECT_EQ(victim->mHits, c.onScreen ? 1 : 0);
        if (!c.onScreen)
        {
            // The seed has not moved, so the shot was dropped before it took a single random draw.
            EXPECT_EQ(sRandomSeed_5D1E10, seed);
            EXPECT_TRUE(mSounds.Definitions().empty());
            EXPECT_TRUE(mSounds.Effects().empty());
            EXPECT_TRUE(ListedOf<Spark>().empty());
        }
        Clear();
    }

    // The level and path are the map's when the shot is fired.
    Victim* shooter = Shooter();
    Victim* victim = Target(MivoTypes::eTallek_110, 420);
    Bullet* bullet = Make(BulletType::eLevelShot_0, 400, kMuzzleY, kReach, FP(1), shooter);
    // Changed between construction and update, so the shot finds itself on another path than the
    // one it was fired on: it still dies, but hits nobody.
    gMap_5C3030.currentPath = 2;
    bullet->vUpdate();
    gMap_5C3030.currentPath = 1;
    EXPECT_TRUE(bullet->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(victim->mHits, 0);
    EXPECT_TRUE(mSounds.Effects().empty());
}

TEST_F(BulletTest, AllVictimsForTheControlledAndCommandedGuardsPlayerSideOnesForTheOthers)
{
    struct Case
    {
        const char* what;
        MivoTypes type;
        bool controlled;
        s16 motion;
        bool anyVictim;
        bool playerSide;
    };
    // Motion 37 rules out the plain guard, but not the flying one, nor a guard who is controlled.
    // Control brings guards and the boss over to the player's side, yet does nothing for a dog.
    const Case cases[] = {
        {"guard", MivoTypes::eGrox_125, false, 0, true, false},
        {"guard being possessed", MivoTypes::eGrox_125, false, 37, false, false},
        {"controlled guard being possessed", MivoTypes::eGrox_125, true, 37, true, true},
        {"controlled guard", MivoTypes::eGrox_125, true, 0, true, true},
        {"flying guard", MivoTypes::eFlyingGrox_54, false, 37, true, false},
        {"controlled flying guard", MivoTypes::eFlyingGrox_54, true, 0, true, true},
        {"crawling guard", MivoTypes::eCrawlingGrox_26, false, 0, true, false},
        {"controlled crawling guard", MivoTypes::eCrawlingGrox_26, true, 0, true, true},
        {"boss", MivoTypes::eBostrel_67, false, 0, true, false},
        {"controlled boss", MivoTypes::eBostrel_67, true, 0, true, true},
        {"worker", MivoTypes::eTallek_110, false, 0, true, true},
        {"hero", MivoTypes::eJex_69, false, 0, true, true},
        {"mine car", MivoTypes::eMineCar_89, false, 0, true, true},
        {"dog", MivoTypes::eDurg_126, false, 0, true, false},
        {"controlled dog", MivoTypes::eDurg_126, true, 0, true, false},
        {"greeter", MivoTypes::eGreeter_64, false, 0, true, false},
        {"something else", MivoTypes::eNone_0, false, 0, false, false},
        {"a controlled something else", MivoTypes::eParticle_134, true, 0, false, false},
    };
    // Types 0 and 1 are checked against the anyVictim column and types 2 and 3 against playerSide,
    // so each row is run four times.
    const BulletType types[] = {BulletType::eLevelShot_0, BulletType::eZShotControlled_1,
                                BulletType::eLevelShotPlayerSide_2, BulletType::eZShot_3};
    // The rectangle covers the whole camera, so position plays no part and type, control and
    // motion decide.
    const PSX_RECT everywhere = {375, 0, 743, 240};
    for (const Case& c : cases)
    {
        for (const BulletType type : types)
        {
            SCOPED_TRACE(std::string(c.what) + ", bullet type " + std::to_string(static_cast<int>(type)));
            const bool intoTheScreen = type == BulletType::eZShotControlled_1 || type == BulletType::eZShot_3;
            // Shots into the screen come from the half-size plane.
            Victim* shooter = Shooter(intoTheScreen ? Half() : FP(1));
            // Full size for every bullet type: level shots are fired from that same plane, and
            // shots into the screen look for victims there.
            Victim* target = Target(c.type, 500);
            target->mCurrentMotion = c.motion;
            sControlledCharacter_5C1B8C = c.controlled ? target : nullptr;
            Bullet* bullet = Make(type, 400, kMuzzleY, kReach, intoTheScreen ? Half() : FP(1), shooter);

            const bool anyVictim = type == BulletType::eLevelShot_0 || type == BulletType::eZShotControlled_1;
            const bool expected = anyVictim ? c.anyVictim : c.playerSide;
            // Asks for the choice alone, without running the shot, so no damage, sparks or sounds
            // are involved.
            EXPECT_EQ(bullet->ShootObject_414630(&everywhere), expected ? target : nullptr);
            Clear();
        }
    }
}

TEST_F(BulletTest, LevelShotsHitTheirOwnPlaneAndShotsIntoTheScreenTheNearerOne)
{
    struct Case
    {
        BulletType type;
        FixedPoint shooterScale;
        FixedPoint victimScale;
        bool hit;
    };
    // A level shot needs equal scales. A shot into the screen needs a half-size shooter and a
    // full-size victim; fired from full size it finds nobody on either plane.
    const Case cases[] = {
        {BulletType::eLevelShot_0, FP(1), FP(1), true},
        {BulletType::eLevelShot_0, FP(1), Half(), false},
        {BulletType::eLevelShot_0, Half(), Half(), true},
        {BulletType::eLevelShot_0, Half(), FP(1), false},
        {BulletType::eLevelShotPlayerSide_2, FP(1), FP(1), true},
        {BulletType::eLevelShotPlayerSide_2, Half(), FP(1), false},
        {BulletType::eLevelShotPlayerSide_2, Half(), Half(), true},
        {BulletType::eZShotControlled_1, Half(), FP(1), true},
        {BulletType::eZShotControlled_1, Half(), Half(), false},
        {BulletType::eZShotControlled_1, FP(1), FP(1), false},
        {BulletType::eZShotControlled_1, FP(1), Half(), false},
        {BulletType::eZShot_3, Half(), FP(1), true},
        {BulletType::eZShot_3, Half(), Half(), false},
        {BulletType::eZShot_3, FP(1), FP(1), false},
    };
    const PSX_RECT everywhere = {375, 0, 743, 240};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("bullet type " + std::to_string(static_cast<int>(c.type)) + ", shooter scale " +
                     std::to_string(FP_GetDouble(c.shooterScale)) + ", victim scale " +
                     std::to_string(FP_GetDouble(c.victimScale)));
        Victim* shooter = Shooter(c.shooterScale);
        Victim* worker = Target(MivoTypes::eTallek_110, 500, kStandY, c.victimScale);
        Bullet* bullet = Make(c.type, 400, kMuzzleY, kReach, c.shooterScale, shooter);
        // The worker is a victim for every bullet type used here, so a null result can be put down
        // to the planes.
        EXPECT_EQ(bullet->ShootObject_414630(&everywhere), c.hit ? worker : nullptr);
        Clear();
    }
}

TEST_F(BulletTest, TheShooterIsKnownByTheIdAndPlaneItFiredWith)
{
    const PSX_RECT everywhere = {375, 0, 743, 240};
    // A worker shooting (as a stand-in guard would) stands nearest and is never its own victim.
    Victim* shooter = Target(MivoTypes::eTallek_110, 410);
    Victim* further = Target(MivoTypes::eTallek_110, 600);
    Bullet* bullet = Make(BulletType::eLevelShot_0, 400, kMuzzleY, kReach, FP(1), shooter);
    // The id is kept rather than a pointer, which lets the bullet run after its shooter has been
    // destroyed.
    EXPECT_EQ(bullet->mShooterId, shooter->mObjectId);
    // The shooter is 10 from the muzzle and the other worker 200, so choosing the farther one
    // shows the shooter being left out.
    EXPECT_EQ(bullet->ShootObject_414630(&everywhere), further);

    // Its plane as it fired counts, though it changes after.
    shooter->mScale = 0;
    EXPECT_EQ(bullet->ShootObject_414630(&everywhere), further);

    // Gone before the shot runs, as a shooter deleted after its death: the shot goes on without it.
    Destroy(shooter);
    bullet->vUpdate();
    // One hit in total: the two direct calls to ShootObject_414630 above chose this victim without
    // damaging it.
    EXPECT_EQ(further->mHits, 1);
    EXPECT_EQ(further->mFrom, bullet);
    Clear();

    // With no shooter at all, the scale gives the plane.
    Victim* background = Target(MivoTypes::eTallek_110, 600, kStandY, Half());
    Bullet* unowned = Make(BulletType::eLevelShot_0, 400, kMuzzleY, kReach, Half(), nullptr);
    EXPECT_EQ(unowned->mShooterId, -1);
    // The worker is on the half-size plane, so it is found because the scale given to the bullet
    // took the place of a shooter's plane.
    EXPECT_EQ(unowned->ShootObject_414630(&everywhere), background);
}

TEST_F(BulletTest, TheNearestInXIsHitAndTheEarlierOnATie)
{
    struct Case
    {
        const char* what;
        std::vector<s32> xs;
        s32 hit; // index into xs, -1 none
        // Index of a victim whose render bit is cleared, or -1 to leave them all drawn.
        s32 notDrawn = -1;
    };
    // The muzzle is at 500; the search rectangle spans 450 to 560.
    const Case cases[] = {
        {"nearer later in the list", {540, 520}, 1},
        {"nearer earlier in the list", {480, 530}, 0},
        {"equally far either side", {520, 480}, 0},
        {"equally far the other way round", {480, 520}, 0},
        {"the nearer one not drawn", {510, 530}, 1, 0},
        {"touching the rectangle's edges", {565, 445}, 1},
        {"beyond them", {566, 444}, -1},
    };
    // Boxes reach 5 units to each side, and touching counts. Victims at 565 and 445 meet the edges
    // at 560 and 450, and the second wins, being 55 from the muzzle instead of 65; at 566 and 444
    // neither one touches.
    const PSX_RECT rect = {450, 0, 560, 240};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Victim* shooter = Shooter();
        std::vector<Victim*> victims;
        for (const s32 x : c.xs)
        {
            // Victims are created in the order of xs, which is the list order that settles a tie.
            victims.push_back(Target(MivoTypes::eJex_69, x));
        }
        if (c.notDrawn >= 0)
        {
            // An undrawn object is passed over even when it is nearest, so the choice falls on
            // index 1.
            victims[c.notDrawn]->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        }
        Bullet* bullet = Make(BulletType::eLevelShot_0, 500, kMuzzleY, kReach, FP(1), shooter);
        EXPECT_EQ(bullet->ShootObject_414630(&rect), c.hit < 0 ? nullptr : victims[c.hit]);
        Clear();
    }

    // Only what stands in the camera, give or take 6 units, counts.
    const PSX_RECT wide = {300, 0, 800, 300};
    // The camera's edges are 375 and 743, so both start 7 units outside, just too far.
    for (const s32 x : {368, 750})
    {
        Victim* shooter = Shooter();
        Victim* edge = Target(MivoTypes::eJex_69, x);
        Bullet* bullet = Make(BulletType::eLevelShot_0, 500, kMuzzleY, kReach, FP(1), shooter);
        EXPECT_EQ(bullet->ShootObject_414630(&wide), nullptr) << x;
        // One unit inwards makes it 6 outside, which is accepted. The same bullet can be asked
        // again, since choosing a victim does not use it up.
        edge->mPosX = FP(x < 500 ? x + 1 : x - 1);
        EXPECT_EQ(bullet->ShootObject_414630(&wide), edge) << x;
        Clear();
    }
}

TEST_F(BulletTest, ABossWithinOneGridBlockOfTheMuzzleIsNeverHit)
{
    struct Case
    {
        FixedPoint scale;
        s32 dx;
        bool hit;
    };
    // The limit is the grid block, 25 at full size and 13 at half: a distance of 24 or 12 spares
    // the boss and 25 or 13 does not. It holds on both sides of the muzzle.
    const Case cases[] = {
        {FP(1), 24, false}, {FP(1), -24, false}, {FP(1), 25, true}, {FP(1), -25, true}, {FP(1), 0, false},
        {Half(), 12, false}, {Half(), -12, false}, {Half(), 13, true},
    };
    const PSX_RECT everywhere = {375, 0, 743, 240};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(FP_GetDouble(c.scale)) + " at " + std::to_string(c.dx));
        Victim* shooter = Shooter(c.scale);
        Victim* boss = Target(MivoTypes::eBostrel_67, 500 + c.dx, kStandY, c.scale);
        Bullet* bullet = Make(BulletType::eLevelShot_0, 500, kMuzzleY, kReach, c.scale, shooter);
        // The boss is the one possible victim here, so sparing it gives null and not a farther
        // target.
        EXPECT_EQ(bullet->ShootObject_414630(&everywhere), c.hit ? boss : nullptr);
        Clear();
    }
}

TEST_F(BulletTest, TheLevelShotSearchesTheBandAheadOfTheMuzzle)
{
    struct Case
    {
        const char* what;
        s32 muzzleX;
        s32 reach;
        s32 victimX;
        s32 victimY;
        bool heroInControl;
        bool hit;
    };
    // The band is 5 units above and below the muzzle (10 above while the hero is in control); ahead
    // it runs to the camera's left edge, or 640 past it.
    const Case cases[] = {
        {"ahead to the right", 450, kReach, 600, kStandY, false, true},
        {"touching the muzzle", 450, kReach, 445, kStandY, false, true},
        {"behind it", 450, kReach, 444, kStandY, false, false},
        {"ahead to the left", 650, -kReach, 380, kStandY, false, true},
        {"touching the camera's left edge", 650, -kReach, 370, kStandY, false, true},
        {"past it", 650, -kReach, 369, kStandY, false, false},
        {"behind, to the right", 650, -kReach, 656, kStandY, false, false},
        {"standing on the band's top", 450, kReach, 600, kMuzzleY - 5, false, true},
        {"above it", 450, kReach, 600, kMuzzleY - 6, false, false},
        {"above it, the hero in control", 450, kReach, 600, kMuzzleY - 6, true, true},
        {"the hero's band's top", 450, kReach, 600, kMuzzleY - 10, true, true},
        {"above that", 450, kReach, 600, kMuzzleY - 11, true, false},
        {"its head on the band's bottom", 450, kReach, 600, kMuzzleY + 25, false, true},
        {"below it", 450, kReach, 600, kMuzzleY + 26, false, false},
    };
    // In numbers: x 445 + 5 touches the muzzle at 450, and 370 + 5 the camera's edge at 375. In y
    // the band is 145 to 155, so feet at 145 or a head at 155 (feet at 175) still touch it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Victim* shooter = Shooter();
        Victim* victim = Target(MivoTypes::eTallek_110, c.victimX, c.victimY);
        if (c.heroInControl)
        {
            // The hero stands at y 30, far above the band, so he widens it by being in control
            // without becoming a victim himself.
            sControlledCharacter_5C1B8C = Target(MivoTypes::eJex_69, 400, 30);
        }
        Fire(BulletType::eLevelShot_0, c.muzzleX, kMuzzleY, c.reach, FP(1), shooter);
        EXPECT_EQ(victim->mHits, c.hit ? 1 : 0);
        Clear();
    }
}

TEST_F(BulletTest, ALevelShotStrikesTheWallUnlessItsVictimIsAsNear)
{
    // Needed for the puffs that ExpectSmokeAt counts; with no animation loaded Smoke would return
    // nothing.
    LoadSmoke();
    struct Case
    {
        const char* what;
        FixedPoint scale;
        s32 reach;
        s32 victimX; // 0: none
        bool hitsVictim;
    };
    // A wall at 500 on each plane; the muzzle 100 before it.
    const Case cases[] = {
        {"nearer", FP(1), kReach, 450, true},
        {"as near", FP(1), kReach, 500, true},
        {"farther", FP(1), kReach, 501, false},
        {"none", FP(1), kReach, 0, false},
        {"to the left, nearer", FP(1), -kReach, 550, true},
        {"to the left, as near", FP(1), -kReach, 500, true},
        {"to the left, farther", FP(1), -kReach, 499, false},
        {"half size, as near", Half(), kReach, 500, true},
        {"half size, farther", Half(), kReach, 501, false},
        {"half size to the left, farther", Half(), -kReach, 499, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.what) + " at scale " + std::to_string(FP_GetDouble(c.scale)));
        const bool half = FP_Equal(c.scale, Half());
        // The wall is put on the shooter's own plane; the loop at the end tries the other one.
        UseWorld({LivingWorld::Wall(500, 0, 240, half)}, {});
        const bool right = c.reach > 0;
        // The muzzle is 100 from the wall on either side. A victim also 100 away, at 500, takes
        // the shot, and one at 501 (499 to the left) loses it to the wall.
        const s32 muzzleX = right ? 400 : 600;
        Victim* shooter = Shooter(c.scale);
        Victim* victim = c.victimX ? Target(MivoTypes::eTallek_110, c.victimX, kStandY, c.scale) : nullptr;
        Fire(BulletType::eLevelShot_0, muzzleX, kMuzzleY, c.reach, c.scale, shooter);

        if (victim)
        {
            EXPECT_EQ(victim->mHits, c.hitsVictim ? 1 : 0);
        }
        const std::vector<Spark*> sparks = ListedOf<Spark>();
        if (c.hitsVictim)
        {
            EXPECT_TRUE(sparks.empty()) << "the wall gets no spark";
            EXPECT_TRUE(Smoke().empty());
        }
        else
        {
            // The ray runs 10 units (scaled) above the muzzle; the sparks fly 10 below where it hit.
            const FixedPoint s = c.scale;
            // With the muzzle at 150 the ray runs at y 140, or at 145 for half size.
            const FixedPoint hitY = FP_Subtract(FP(kMuzzleY), FP_Multiply(FP(10), s));
            // The mark is set past the wall in the firing direction, by 7 units to the right but 6
            // to the left, scaled: 507 and 494 at full size, 503.5 and 497 at half.
            const FixedPoint x = right ? FP_Add(FP(500), FP_Multiply(FP(7), s)) : FP_Subtract(FP(500), FP_Multiply(FP(6), s));
            ASSERT_EQ(sparks.size(), 1u);
            ExpectSpark(sparks[0], x, FP_Add(hitY, FP_Multiply(FP(10), s)), s, 6, right ? 50 : -76, right ? 205 : 76);
            // The smoke stays at the height of the ray while the sparks are back at the muzzle's
            // height, so the two checks take different y values.
            ExpectSmokeAt(x, hitY, s);
        }
        Clear();
    }

    // A wall of the other plane is not in the way.
    for (const bool half : {false, true})
    {
        UseWorld({LivingWorld::Wall(500, 0, 240, !half)}, {});
        const FixedPoint scale = half ? Half() : FP(1);
        Victim* shooter = Shooter(scale);
        Victim* victim = Target(MivoTypes::eTallek_110, 600, kStandY, scale);
        // The victim stands 100 behind the wall's x, so it could not be hit if the wall counted.
        Fire(BulletType::eLevelShot_0, 400, kMuzzleY, kReach, scale, shooter);
        EXPECT_EQ(victim->mHits, 1) << half;
        EXPECT_TRUE(ListedOf<Spark>().empty()) << half;
        Clear();
    }
}

TEST_F(BulletTest, MetalVictimsShowSparksAndSmokeAndAreNeverHeardWounded)
{
    LoadSmoke();
    struct Case
    {
        MivoTypes type;
        FixedPoint scale;
        s32 reach;
        s16 answer;
        u8 seed;
    };
    // Answers of both 1 and 0 are included, as metal must show the same marks whether or not it
    // takes the damage. The seeds differ so that the two offsets vary.
    const Case cases[] = {
        {MivoTypes::eGreeter_64, FP(1), kReach, 1, 3},  {MivoTypes::eGreeter_64, Half(), -kReach, 0, 9},
        {MivoTypes::eGreeter_64, Half(), kReach, 1, 40}, {MivoTypes::eMineCar_89, FP(1), -kReach, 1, 17},
        {MivoTypes::eMineCar_89, Half(), kReach, 0, 200}, {MivoTypes::eMineCar_89, FP(1), kReach, 0, 123},
    };
    for (const Case& c : cases)
    {
        const bool right = c.reach > 0;
        SCOPED_TRACE(std::string(c.type == MivoTypes::eGreeter_64 ? "greeter" : "mine car") + " at scale " +
                     std::to_string(FP_GetDouble(c.scale)) + (right ? " to the right" : " to the left"));
        const FixedPoint s = c.scale;
        Victim* shooter = Shooter(s);
        Victim* metal = Target(c.type, right ? 550 : 450, kStandY, s, c.answer);
        // Fixes the draws: the x offset comes from this index and the y offset from the next.
        sRandomSeed_5D1E10 = c.seed;
        Bullet* bullet = Fire(BulletType::eLevelShot_0, 500, kMuzzleY, c.reach, s, shooter);

        EXPECT_EQ(metal->mHits, 1);
        EXPECT_EQ(metal->mFrom, bullet);
        // The shot's two offsets: the first a whole number (the greeter's moved 14 units, scaled,
        // further in), the second's fraction dropped once it is added.
        s32 dx = FP_GetExponent(FP_Multiply(FP(Draw(c.seed, 1, 5)), s));
        if (c.type == MivoTypes::eGreeter_64)
        {
            // A greeter at half size with a draw of 3: 1.5 is cut to 1, and 7 more make 8.
            dx = FP_GetExponent(FP_Add(FP(dx), FP_Multiply(FP(14), s)));
        }
        // The same draw of 3 at half size moves y by 1.5 rounded down to 1, so the mark is at 151.
        const FixedPoint y = FP_Add(FP(kMuzzleY), FP_Floor(FP_Multiply(FP(Draw(static_cast<u8>(c.seed + 1), 1, 5)), s)));
        const FixedPoint inset = FP_Multiply(FP(30), s);
        // The mark lies on the side the shot came from. A greeter at 550 shot to the right with a
        // draw of 3 gets 550 + 17 - 30 = 537; a mine car at 450 shot to the left gets 450 + 30 - 3
        // = 477.
        const FixedPoint x = right ? FP_Subtract(FP_Add(metal->mPosX, FP(dx)), inset)
                                   : FP_Subtract(FP_Add(metal->mPosX, inset), FP(dx));
        const std::vector<Spark*> sparks = ListedOf<Spark>();
        ASSERT_EQ(sparks.size(), 1u);
        ExpectSpark(sparks[0], x, y, s, 6, right ? 50 : -76, right ? 205 : 76);
        ExpectSmokeAt(x, y, s);
        EXPECT_TRUE(mSounds.Effects().empty()) << "never the wound sounds";
        Clear();
    }
}

TEST_F(BulletTest, MissesRicochetAtTheirChancesAndTheScalesVolume)
{
    // No smoke animation is loaded: each puff takes only its spread. A wall or metal victim's draws
    // before the roll: the two offsets, two for each of the 6 streaks, 3 for the smoke.
    constexpr u8 kDrawsBeforeRollAtAWall = 2 + 12 + 3;
    struct Case
    {
        const char* what;
        bool wall;
        MivoTypes victim; // eNone_0: none
        s16 chance;
    };
    // A miss in the open has the lower chance; walls and both metal victims share the higher one.
    const Case cases[] = {
        {"in the open", false, MivoTypes::eNone_0, 70},
        {"at a wall", true, MivoTypes::eNone_0, 90},
        {"at a greeter", false, MivoTypes::eGreeter_64, 90},
        {"at a mine car", false, MivoTypes::eMineCar_89, 90},
    };
    for (const Case& c : cases)
    {
        for (const bool half : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (half ? " at half size" : ""));
            UseWorld(c.wall ? std::vector<Fixtures::PathLineDesc>{LivingWorld::Wall(600, 0, 240, half)}
                            : std::vector<Fixtures::PathLineDesc>{},
                     {});
            const FixedPoint scale = half ? Half() : FP(1);
            const s16 volume = half ? 50 : 75;
            s32 heard = 0;
            // Runs through every index the one-byte seed can hold, so the roll is compared for
            // each place in the table.
            for (s32 seed = 0; seed < 256; ++seed)
            {
                Victim* shooter = Shooter(scale);
                if (c.victim != MivoTypes::eNone_0)
                {
                    Target(c.victim, 600, kStandY, scale);
                }
                sRandomSeed_5D1E10 = static_cast<u8>(seed);
                Fire(BulletType::eLevelShot_0, 500, kMuzzleY, kReach, scale, shooter);
                // A shot in the open has drawn just its two offsets, the others 17 values. The
                // cast wraps the index as the byte-sized seed does: seed 250 puts the roll at 267
                // - 256 = 11.
                const u8 roll = static_cast<u8>(seed + (c.wall || c.victim != MivoTypes::eNone_0 ? kDrawsBeforeRollAtAWall : 2));
                ASSERT_EQ(Ricochets(), MaybeRicochet(roll, c.chance, volume)) << "seed " << seed;
                heard += Ricochets().empty() ? 0 : 1;
                // Without this the sounds of one seed would be counted again for the next.
                Clear();
            }
            // Both outcomes must occur over the seeds, or a chance stuck at zero or at certainty
            // might go unnoticed.
            EXPECT_GT(heard, 0);
            EXPECT_LT(heard, 256);
        }
    }
}

TEST_F(BulletTest, AWoundedCreatureIsHeardThriceAtTheShotsVolume)
{
    struct Case
    {
        BulletType type;
        FixedPoint scale;
        s16 volume;
    };
    // Shots into the screen come from the half-size plane and are always heard at full volume.
    const Case cases[] = {
        {BulletType::eLevelShot_0, FP(1), 90},
        {BulletType::eLevelShotPlayerSide_2, Half(), 60},
        {BulletType::eZShotControlled_1, Half(), 90},
        {BulletType::eZShot_3, Half(), 90},
    };
    for (const Case& c : cases)
    {
        for (const s16 answer : {1, 0})
        {
            SCOPED_TRACE("bullet type " + std::to_string(static_cast<int>(c.type)) +
                         (answer ? ", the damage taken" : ", the damage refused"));
            const bool intoTheScreen = c.type == BulletType::eZShotControlled_1 || c.type == BulletType::eZShot_3;
            Victim* shooter = Shooter(c.scale);
            // A level shot's victim shares the shooter's plane; a shot into the screen needs the
            // full-size one in front.
            Victim* worker = Target(MivoTypes::eTallek_110, 500, kStandY, intoTheScreen ? FP(1) : c.scale, answer);
            // Into the screen the shot aims at the controlled character: the worker, or the guard.
            sControlledCharacter_5C1B8C = c.type == BulletType::eZShot_3 ? static_cast<BaseGameObject*>(worker)
                                                                          : static_cast<BaseGameObject*>(shooter);
            // The controlled guard's shot searches the column at his own x, so he has to be above
            // the worker at 500. The level shots start from the muzzle given to Fire and are
            // unaffected.
            shooter->mPosX = FP(500);
            // Fixes the pitches: the level shots use 60 and 61 for their offsets and so start the
            // wound sounds at 62, while the shots into the screen start them at 60.
            sRandomSeed_5D1E10 = 60;
            Fire(c.type, intoTheScreen ? 500 : 400, kMuzzleY, kReach, c.scale, shooter);
            EXPECT_EQ(worker->mHits, 1);
            if (answer)
            {
                // The level shot draws its two offsets first.
                EXPECT_EQ(mSounds.Effects(), WoundSounds(c.volume, intoTheScreen ? 60 : 62));
                EXPECT_TRUE(Ricochets().empty());
            }
            else
            {
                // A creature that refuses the damage is still counted as hit, but none of the
                // three wound sounds follows.
                EXPECT_TRUE(mSounds.Effects().empty());
            }
            Clear();
        }
    }
}

TEST_F(BulletTest, TheControlledGuardsShotIntoTheScreenSearchesItsColumnThenStrikesTheFloor)
{
    // The controlled guard on the half-size plane; its column is 25 either side of its grid line.
    const s32 guardX = 500;
    // Snapped with the full-size grid although the guard himself is half size, because the victims
    // stand on the nearer plane.
    const s32 column = SnapToXGrid_449930(FP(1), guardX);
    struct Case
    {
        const char* what;
        MivoTypes victim; // eNone_0: none
        s32 victimX;
        bool floor;
        bool wounded;
        bool damaged;
    };
    // With 5 units of box, a worker at column + 30 touches the edge at 25 and one at + 31 misses
    // it. The greeter takes damage but counts as no wound, so the shot goes on to the floor.
    const Case cases[] = {
        {"a worker touching the column", MivoTypes::eTallek_110, column + 30, true, true, true},
        {"a worker beside it", MivoTypes::eTallek_110, column + 31, true, false, false},
        {"a worker on the other side", MivoTypes::eTallek_110, column - 30, false, true, true},
        {"a greeter in it", MivoTypes::eGreeter_64, column, true, false, true},
        {"nothing, a floor", MivoTypes::eNone_0, 0, true, false, false},
        {"nothing, no floor", MivoTypes::eNone_0, 0, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The ordinary floor at 180 lies above the type 10 one at 200. A ray from the top that
        // took any floor would stop at 180 and give the wrong spark.
        UseWorld(c.floor ? std::vector<Fixtures::PathLineDesc>{LivingWorld::Line(375, 200, 743, 200, kZFloorType),
                                                               LivingWorld::Floor(375, 743, 180)}
                         : std::vector<Fixtures::PathLineDesc>{LivingWorld::Floor(375, 743, 180)},
                 {});
        Victim* guard = Target(MivoTypes::eGrox_125, guardX, 100, Half());
        sControlledCharacter_5C1B8C = guard;
        Victim* victim = c.victim != MivoTypes::eNone_0 ? Target(c.victim, c.victimX, 230) : nullptr;
        sRandomSeed_5D1E10 = 20;
        Fire(BulletType::eZShotControlled_1, guardX, 88, kReach, Half(), guard);

        if (victim)
        {
            EXPECT_EQ(victim->mHits, c.damaged ? 1 : 0);
        }
        if (c.wounded)
        {
            EXPECT_EQ(mSounds.Effects(), WoundSounds(90, 20));
            // A wound ends the shot: no spark appears even in the row that has a floor of type 10.
            EXPECT_TRUE(ListedOf<Spark>().empty());
            Clear();
            continue;
        }
        EXPECT_TRUE(mSounds.Effects().empty());
        const std::vector<Spark*> sparks = ListedOf<Spark>();
        if (c.floor)
        {
            // Straight down the guard's x from the screen's top: the floor of type 10 only.
            PathLine* line = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            // The mask 0x400 is bit 10, matching kZFloorType, so this reference ray passes through
            // the floor at 180 too.
            ASSERT_TRUE(RaycastCurrentPath(FP(guardX), FP(0), FP(guardX), FP(240), &line, &hitX, &hitY, 0x400));
            ASSERT_EQ(sparks.size(), 1u);
            // The spark is full size though the guard is half size, as the floor struck belongs to
            // the nearer plane.
            ExpectSpark(sparks[0], hitX, hitY, FP(1), 9, -31, 159);
            // Two draws for each of the 9 streaks and one for each puff, then the ricochet's.
            EXPECT_EQ(Ricochets(), Ricochet(20 + 18 + 3, 75));
        }
        else
        {
            EXPECT_TRUE(sparks.empty());
            // With no floor there are no streaks or puffs to draw for, so the choice of sound uses
            // the very first index, 20. There is no chance roll in either branch.
            EXPECT_EQ(Ricochets(), Ricochet(20, 75));
        }
        Clear();
    }
}

TEST_F(BulletTest, AGuardsShotIntoTheScreenLeadsTheControlledCharacter)
{
    struct Case
    {
        s32 muzzleX;
        s16 lead;
        s32 velocityX;
        s32 aimX;
    };
    // The controlled worker at 500: ahead of it by the lead (16 units a step) towards the muzzle's
    // side, back by twice its speed.
    const Case cases[] = {
        {600, 2, 0, 532}, {600, 1, 3, 510}, {500, 1, -2, 520}, {400, 2, -1, 470}, {400, 1, 3, 478},
    };
    // Worked rows: muzzle 600, lead 2 gives 500 + 32 = 532; muzzle 400, lead 1, speed 3 gives 500
    // - 16 - 6 = 478. A muzzle level with the target counts as being to its right: 500 + 16 + 4 =
    // 520.
    for (const Case& c : cases)
    {
        // Two touching and two missing positions pin the aim from both sides, so a shift of one
        // unit either way would fail.
        for (const s32 offset : {-5, -6, 7, 8})
        {
            SCOPED_TRACE("from " + std::to_string(c.muzzleX) + ", lead " + std::to_string(c.lead) + ", speed " +
                         std::to_string(c.velocityX) + ", a bystander at the aim " + std::to_string(offset));
            Victim* guard = Shooter(Half());
            Victim* controlled = Target(MivoTypes::eTallek_110, 500, kStandY);
            controlled->mVelocityX = FP(c.velocityX);
            sControlledCharacter_5C1B8C = controlled;
            // Its box reaches 5 either side: it meets the 2-wide aim from 5 before to 7 after.
            Victim* bystander = Target(MivoTypes::eJex_69, c.aimX + offset, kStandY);
            Fire(BulletType::eZShot_3, c.muzzleX, kMuzzleY, kReach, Half(), guard, c.lead);
            EXPECT_EQ(bystander->mHits, offset == -5 || offset == 7 ? 1 : 0);
            // The aim is ahead of the controlled character and clear of its box in each row, so it
            // is not struck by a shot meant to lead it.
            EXPECT_EQ(controlled->mHits, 0);
            Clear();
        }
    }
}

TEST_F(BulletTest, AShotIntoTheScreenSearchesTenUpFromTheControlledCharactersFeet)
{
    struct Case
    {
        s32 dy; // of the bystander's feet from the controlled character's
        bool hit;
    };
    // The bystander's box reaches 20 up from its feet.
    const Case cases[] = {{-10, true}, {-11, false}, {20, true}, {21, false}};
    // The controlled character's feet are at 160, so y 150 to 160 is searched. A bystander with
    // feet at 150 touches the top, and one with feet at 180 has its head at 160 and touches the
    // bottom.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dy);
        Victim* guard = Shooter(Half());
        Victim* controlled = Target(MivoTypes::eTallek_110, 500, kStandY);
        sControlledCharacter_5C1B8C = controlled;
        Victim* bystander = Target(MivoTypes::eJex_69, 532, kStandY + c.dy);
        // A muzzle at 600 and a lead of 2 put the aim at 532, exactly where the bystander stands.
        Fire(BulletType::eZShot_3, 600, kMuzzleY, kReach, Half(), guard, 2);
        EXPECT_EQ(bystander->mHits, c.hit ? 1 : 0);
        Clear();
    }
}

TEST_F(BulletTest, AGuardsShotIntoTheScreenThatWoundsNothingStrikesTheFloorBelowTheHero)
{
    struct Case
    {
        const char* what;
        MivoTypes atTheAim; // eNone_0: nothing
        bool floor;
        bool damaged;
    };
    // A greeter is no victim of this shot; a mine car is, and its damage does not stop the shot.
    const Case cases[] = {
        {"nothing at the aim, a floor", MivoTypes::eNone_0, true, false},
        {"nothing at the aim, no floor", MivoTypes::eNone_0, false, false},
        {"a greeter at the aim", MivoTypes::eGreeter_64, true, false},
        {"a mine car at the aim", MivoTypes::eMineCar_89, true, true},
        {"a worker refusing the damage", MivoTypes::eTallek_110, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The ray ends 10 below the hero's feet, at the aim; the floor of type 10 lies 5 below.
        sActiveHero_5C1B68->mPosY = FP(kStandY);
        UseWorld(c.floor ? std::vector<Fixtures::PathLineDesc>{LivingWorld::Line(375, kStandY + 5, 743, kStandY + 5,
                                                                                 kZFloorType)}
                         : std::vector<Fixtures::PathLineDesc>{},
                 {});
        Victim* guard = Shooter(Half());
        Victim* controlled = Target(MivoTypes::eJex_69, 500, kStandY);
        sControlledCharacter_5C1B8C = controlled;
        // Created refusing damage; the lines below switch the greeter and mine car to accept it,
        // which leaves the worker as the one that refuses.
        Victim* thing = c.atTheAim != MivoTypes::eNone_0 ? Target(c.atTheAim, 532, kStandY, FP(1), 0) : nullptr;
        if (thing && c.atTheAim != MivoTypes::eTallek_110)
        {
            thing->mAnswer = 1;
        }
        sRandomSeed_5D1E10 = 90;
        // The muzzle is at y 138 and the lead puts the aim at 532, so the ray runs from (600, 138)
        // to (532, 170).
        Fire(BulletType::eZShot_3, 600, kMuzzleY - 12, kReach, Half(), guard, 2);

        if (thing)
        {
            // This counts damage offered, so the refusing worker also shows one hit; what it does
            // not do is stop the shot.
            EXPECT_EQ(thing->mHits, c.damaged ? 1 : 0);
        }
        EXPECT_TRUE(mSounds.Effects().empty());
        const std::vector<Spark*> sparks = ListedOf<Spark>();
        if (c.floor)
        {
            ASSERT_EQ(sparks.size(), 1u);
            // From the muzzle (600, 138) to (532, 170): the floor at 165 is crossed at 600 - 68 * 27 / 32.
            EXPECT_EQ(FP_GetExponent(sparks[0]->mYPos), kStandY + 5);
            // The crossing works out at 542.625. The tolerance of one unit allows for the rounding
            // of fixed-point arithmetic.
            EXPECT_NEAR(FP_GetDouble(sparks[0]->mXPos), 600.0 - 68.0 * 27.0 / 32.0, 1.0);
            EXPECT_EQ(sparks[0]->mSpriteScale, FP(1));
            EXPECT_EQ(sparks[0]->mCount, 9);
            EXPECT_EQ(sparks[0]->mMinAngle, -31);
            EXPECT_EQ(sparks[0]->mMaxAngle, 159);
            // The 18 draws for the streaks and 3 for the smoke come first, so the sound is chosen
            // at index 111.
            EXPECT_EQ(Ricochets(), Ricochet(90 + 18 + 3, 75));
        }
        else
        {
            EXPECT_TRUE(sparks.empty());
            EXPECT_EQ(Ricochets(), Ricochet(90, 75));
        }
        Clear();
    }
}

TEST_F(BulletTest, AnyOtherKindOfBulletDiesSilently)
{
    UseWorld({LivingWorld::Wall(600, 0, 240)}, {});
    // The four known kinds are 0 to 3; these values lie just above, far above and below them.
    for (const s16 kind : {4, 5, 100, -1})
    {
        SCOPED_TRACE(kind);
        Victim* shooter = Shooter();
        Victim* victim = Target(MivoTypes::eTallek_110, 550);
        // Making the victim the controlled character gives a shot into the screen a target as
        // well, so no kind of shot could run here unnoticed.
        sControlledCharacter_5C1B8C = victim;
        const u8 seed = sRandomSeed_5D1E10;
        Fire(static_cast<BulletType>(kind), 500, kMuzzleY, kReach, FP(1), shooter);
        EXPECT_EQ(victim->mHits, 0);
        // An unchanged seed shows that not even the offsets of a level shot were drawn.
        EXPECT_EQ(sRandomSeed_5D1E10, seed);
        EXPECT_TRUE(mSounds.Definitions().empty());
        EXPECT_TRUE(mSounds.Effects().empty());
        EXPECT_TRUE(ListedOf<Spark>().empty());
        Clear();
    }
}

TEST_F(BulletTest, TheZCoverRecordOnlyMarksItsArea)
{
    UseWorld({}, {{}, {Fixtures::ZCoverRecord(500, 150, 540, 200)}});
    Path_TLV* record = reinterpret_cast<Path_TLV*>(*mPath.pathResource + mLayout.RecordStart(1, 0));
    // Makes sure the record read from the path data is the z-cover one before it is handed to the
    // factory.
    ASSERT_EQ(record->mTlvType, TlvTypes::ZGroxCover_50);
    const TlvItemInfoUnion info{mPath.TLVInfo_From_TLVPtr_4DB7C0(record)};
    Fixtures::LogCapture log;
    const s32 objects = gBaseGameObject_list_BB47C4->Size();
    // The factory is called in both loading modes and in the constructing one; none may add an
    // object or write to the log.
    for (const LoadMode mode : {LoadMode::LoadResourceFromList_1, LoadMode::LoadResource_2, LoadMode::ConstructObject_0})
    {
        Factory_ZGroxCover_4D6A60(record, &mPath, info, mode);
    }
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objects);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_TRUE(Bullet_InZCover(FP(520), FP(170), PSX_RECT{500, 150, 540, 200}));
    // The point is the same and still inside the record, but the rectangle is one unit wider, 541
    // against 540, so it sticks out of the cover and is not hidden.
    EXPECT_FALSE(Bullet_InZCover(FP(520), FP(170), PSX_RECT{500, 150, 541, 200}));
}

} // namespace

} // namespace BulletTests
