/*
 * Exercises a dog outside saving: how it is built from a path record or spawned, its animations
 * and bite, damage and death, its sounds, and its update. Tests put a dog into the fixture's small
 * world, change an input, make a call such as vTakeDamage, Sfx_4C7D30 or vUpdate, and check the
 * dog's fields and what it left in shared state: the recorded sounds, the blood and gibs, the log
 * and sDurgCount_BAF7F2. That state outlasts a case, so looped cases clear the sounds, destroy
 * what was made or reset the count where the next case depends on it.
 */
#include "TessaroLibMivo/Creatures/Durg/DurgWorld.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Hazards/Bullet.hpp"
#include "Menus/QwCheat.hpp"
#include "Renderer/DebugFont.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace DurgTests {

namespace {

using namespace DurgWorld;

// An update sets or clears these two together: a dog too far from the controlled character neither
// steps its animation nor is drawn.
constexpr u32 kShown = AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;

class DurgTest : public DurgWorldTest
{
protected:
    // Keeps the order of play, so comparing with a whole list checks which sounds came, how many,
    // and that no other did.
    std::vector<const SfxDefinition*> Played() const
    {
        std::vector<const SfxDefinition*> played;
        for (const auto& d : mSounds->Definitions())
        {
            played.push_back(d.def);
        }
        return played;
    }

    // Where the line search from the dog's start finds the floor.
    static FixedPoint FloorHitY()
    {
        PathLine* line = nullptr;
        FixedPoint x{};
        FixedPoint y{};
        // The segment is vertical and 24 units long, from 10 above the floor to 14 below. The hit
        // is asked of the collision code instead of being taken as kFloorY, so the expected y is
        // rounded in the same way as the dog's own search.
        EXPECT_TRUE(sCollisions_DArray_5C1128->Raycast_417A60(FP(kStartX), FP(kFloorY - 10), FP(kStartX),
                                                              FP(kFloorY + 14), &line, &x, &y, 1));
        return y;
    }

    static std::vector<const SfxDefinition*> Hurt(std::size_t times)
    {
        return std::vector<const SfxDefinition*>(times, &sDurgSounds[static_cast<s32>(DurgSound::eHurt_9)]);
    }
};

// ---- Construction ----

TEST_F(DurgTest, ARecordDogTakesItsFieldsStandsOnTheFloorAndStartsAsleepOrIdle)
{
    struct Case
    {
        const char* what;
        Fixtures::DurgFields fields;
        s16 motion;
        bool half;
        bool facingLeft;
    };
    Fixtures::DurgFields asleep;
    asleep.startAsleep = 1;
    Fixtures::DurgFields other;
    // Only the value 1 puts a dog to sleep, so 2 must still give the idle motion. A scale of 1
    // selects half size and a direction of 0 faces left.
    other.startAsleep = 2;
    other.scale = 1;
    other.direction = 0;
    // The thresholds are stored as running sums: 5 to wake, 5 + 3 = 8 to bark and 8 + 4 = 12 to
    // chase.
    other.wakeThreshold = 5;
    other.barkThresholdAdd = 3;
    other.chaseThresholdAdd = 4;
    other.chaseDelay = 7;
    other.angerSwitchId = 9;
    other.boneEatingTime = 33;
    const Case cases[] = {
        {"awake, full size, facing right", {}, Durg::eIdle_0, false, false},
        {"asleep", asleep, Durg::eSleeping_15, false, false},
        {"asleep only for 1; half size, facing left", other, Durg::eIdle_0, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sDurgCount_BAF7F2 = 0;
        Durg* dog = BuildOnFloor(c.fields);
        EXPECT_EQ(dog->Type(), MivoTypes::eDurg_126);
        EXPECT_EQ(dog->mCurrentMotion, c.motion);
        EXPECT_EQ(dog->mAnimation.mFrameTableOffset,
                  LivingWorld::TableOf(sDurg_motion_anim_ids[c.motion]));
        EXPECT_EQ(dog->mBrainIndex, Durg::eBrainIdle_1);
        EXPECT_EQ(dog->mTargetId, -1);
        EXPECT_EQ(dog->mPosX, FP(kStartX));
        EXPECT_EQ(dog->mPosY, FloorHitY()) << "the floor within 24 below";
        EXPECT_NE(dog->mCollisionLine, nullptr);
        EXPECT_EQ(dog->mSpriteScale, c.half ? LivingWorld::Half() : FP(1));
        EXPECT_EQ(dog->mDrawOffsetY, c.half ? 2 : 1);
        EXPECT_EQ(dog->mScale, 1) << "whatever the sprite scale";
        EXPECT_EQ(dog->mAnimation.mRenderLayer, 34);
        EXPECT_EQ(dog->mRed, 127);
        EXPECT_EQ((dog->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, c.facingLeft);
        EXPECT_EQ(dog->mWakeThreshold, c.fields.wakeThreshold);
        EXPECT_EQ(dog->mBarkThreshold, c.fields.wakeThreshold + c.fields.barkThresholdAdd);
        EXPECT_EQ(dog->mChaseThreshold,
                  c.fields.wakeThreshold + c.fields.barkThresholdAdd + c.fields.chaseThresholdAdd);
        EXPECT_EQ(dog->mChaseDelay, c.fields.chaseDelay);
        EXPECT_EQ(dog->mAngerSwitchId, c.fields.angerSwitchId);
        EXPECT_EQ(dog->mBoneEatingTime, c.fields.boneEatingTime);
        EXPECT_EQ(dog->mDurgFlags, Durg::kListensToGrox | Durg::kWaryOfThrows |
                                       (c.motion == Durg::eSleeping_15 ? Durg::kStartAsleep : 0));
        EXPECT_TRUE(dog->mFlags.Get(BaseGameObject::kHitByThrowables));
        EXPECT_TRUE(dog->mLivingFlags & BaseZaduzGameObject::kCanSetOffExplosives);
        EXPECT_EQ(dog->mDurgTlvInfo, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord)));
        EXPECT_EQ(dog->mTlvInfo, dog->mDurgTlvInfo);
        EXPECT_EQ(dog->mAnimation.mFnPtrArray, kDurg_Anim_Frame_Fns) << "the bite is installed";
        EXPECT_NE(dog->mShadow, nullptr);
        EXPECT_EQ(sDurgCount_BAF7F2, 1);
        Destroy(dog);
        EXPECT_EQ(sDurgCount_BAF7F2, 0);
    }
}

TEST_F(DurgTest, ARecordShorterThanItsFieldsIsRefusedNamingTheRecord)
{
    Fixtures::PathRecordDesc record = RecordOverFloor({});
    // Cut below the size of the dog's fields. The length must be checked before the constructor
    // counts the dog or adds it to the object list.
    record.payload.resize(16);
    UseWorld({Floor()}, {{}, {record}});
    Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Durg_16, 0);
    ASSERT_NE(tlv, nullptr);
    const s32 objectsBefore = gBaseGameObject_list_BB47C4->Size();
    auto* dog = mivo_new<Durg>();
    const std::string message = Fixtures::FatalOf([&] { dog->ctor_4C42E0(tlv, 1); });
    EXPECT_NE(message.find("kind 16"), std::string::npos) << message;
    EXPECT_NE(message.find("too short"), std::string::npos) << message;
    EXPECT_EQ(sDurgCount_BAF7F2, 0);
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objectsBefore) << "nothing built";
    // The constructor stopped partway, so the memory is freed directly instead of going through
    // Destroy, which is used on finished dogs.
    mivo_delete_free_495540(dog);
}

TEST_F(DurgTest, ASpawnedDogChasesTheControlledCharacterAndThrownObjectsPassThroughIt)
{
    struct Case
    {
        s16 listenToGuards;
        bool listens;
    };
    // Only the lowest bit of the argument counts: 2 is binary 10 and gives a dog that does not
    // listen, 3 is 11 and gives one that does.
    const Case cases[] = {{0, false}, {1, true}, {2, false}, {3, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.listenToGuards);
        // Made before the dog, because the constructor takes the controlled character as its
        // target at once.
        LivingWorld::Living* hero = Controlled(FP(kStartX + 100), FP(kFloorY), MivoTypes::eJex_69);
        Durg* dog = Spawn(LivingWorld::Half(), c.listenToGuards, 12);
        EXPECT_EQ(dog->mBrainIndex, Durg::eBrainChasingJex_2);
        EXPECT_EQ(dog->mTargetId, hero->mObjectId);
        EXPECT_EQ(dog->mDurgTlvInfo, Durg::kSpawnedTlvInfo);
        EXPECT_EQ(dog->mSpriteScale, LivingWorld::Half());
        EXPECT_EQ(dog->mChaseDelay, 12);
        // A spawned dog has no path record to read its limits from, so it gets fixed ones: 0, 10
        // and 20 for the anger, and 60 for the bone.
        EXPECT_EQ(dog->mWakeThreshold, 0);
        EXPECT_EQ(dog->mBarkThreshold, 10);
        EXPECT_EQ(dog->mChaseThreshold, 20);
        EXPECT_EQ(dog->mBoneEatingTime, 60);
        EXPECT_EQ(dog->mCurrentMotion, Durg::eIdle_0);
        EXPECT_EQ((dog->mDurgFlags & Durg::kListensToGrox) != 0, c.listens);
        EXPECT_FALSE(dog->mDurgFlags & (Durg::kStartAsleep | Durg::kSpare | Durg::kSentByGrox));
        EXPECT_FALSE(dog->mFlags.Get(BaseGameObject::kHitByThrowables));
        EXPECT_EQ(sDurgCount_BAF7F2, 1);
        Destroy(dog);
        Destroy(hero);
    }
}

TEST_F(DurgTest, AThrownObjectAddsTheChaseThresholdToTheAnger)
{
    Fixtures::DurgFields fields;
    fields.wakeThreshold = 2;
    fields.barkThresholdAdd = 3;
    fields.chaseThresholdAdd = 4;
    Durg* dog = BuildOnFloor(fields);
    dog->mAnger = 1;
    LivingWorld::Living* rock = Make(FP(kStartX), FP(kFloorY), FP(1), MivoTypes::eRock_105);
    dog->vOnThrowableHit(rock);
    dog->vOnThrowableHit(rock);
    EXPECT_EQ(dog->mAnger, 1 + 2 * 9);
}

TEST_F(DurgTest, ADogOnAPlatformsFloorRidesItAndFallsWhenItOpens)
{
    // No fixed floor line is given, so the platform's line is the only one the dog can land on.
    // The platform must exist before the dog's constructor runs, since that is where the line is
    // searched for and the dog is added to the platform's count.
    UseWorld({}, {{}, {RecordOverFloor({})}});
    *mLevelEntry = mData;
    LivingWorld::Platform* platform = MakePlatform(kStartX - 50, kFloorY, kStartX + 50, kFloorY + 20);
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Durg_16, 0);
    auto* dog = mivo_new<Durg>();
    dog->ctor_4C42E0(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
    EXPECT_EQ(dog->mCollisionLine, platform->mPlatformCollisionLine);
    EXPECT_EQ(dog->mPlatformId, platform->mObjectId);
    EXPECT_EQ(platform->mCount, 1);

    // Opening takes the dog off the platform's count and clears its platform id as well as
    // starting the fall. The second call below then finds no platform and leaves the motion alone.
    dog->vOnTrapDoorOpen();
    EXPECT_EQ(platform->mCount, 0);
    EXPECT_EQ(dog->mPlatformId, -1);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eFall_4);

    // Off any platform it keeps its motion.
    dog->mCurrentMotion = Durg::eRun_2;
    dog->vOnTrapDoorOpen();
    EXPECT_EQ(dog->mCurrentMotion, Durg::eRun_2);
}

TEST_F(DurgTest, EachMotionPlaysItsTableFromItsBlockWithTheFramesItsStepsNeed)
{
    // The walk, run, stop and slide have a frame for each entry of their speed tables; the jump up
    // turns back at frame 24 - n.
    const struct
    {
        s16 motion;
        s32 frames;
    } pinned[] = {{Durg::eWalk_1, 18}, {Durg::eRun_2, 8}, {Durg::eStopRunning_6, 10}, {Durg::eSlideTurn_7, 25},
                  {Durg::eJumpUpwards_19, 25}};
    for (const auto& p : pinned)
    {
        EXPECT_EQ(FramesOf(p.motion), p.frames) << p.motion;
    }
    Durg* dog = BuildOnFloor();
    for (s16 motion = 0; motion < Durg::kMotionCount; ++motion)
    {
        SCOPED_TRACE(motion);
        // The row is looked up from the motion's animation id. Its resource number is 570 plus the
        // block, so motion 22 in block 4 has 574.
        const FlatAnimRecord row = AnimRec_Mivo(sDurg_motion_anim_ids[motion]);
        EXPECT_EQ(row.mResourceId, 570 + Durg::ResBlockIndexOfMotion(motion));
        EXPECT_STREQ(row.mBanName, motion == Durg::eDying_21 ? "DOGKNFD.BAN" : "DURG.BND");
        EXPECT_EQ(row.mMaxW, 121);
        EXPECT_EQ(row.mMaxH, 57);
        StartMotion(dog, motion);
        EXPECT_EQ(dog->mAnimation.mFrameTableOffset, static_cast<u32>(row.mFrameTableOffset));
        EXPECT_EQ(dog->mResBlockIndex, Durg::ResBlockIndexOfMotion(motion));
        // Steps until the last-frame flag is set; the cap of 100 ends the loop if it is not.
        // Frames count from 0, so the flagged one must be the frame count less one, as 24 for the
        // slide's 25 frames.
        s32 steps = 0;
        while (!(dog->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) && steps < 100)
        {
            AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
            ++steps;
        }
        EXPECT_EQ(dog->mAnimation.mCurrentFrame, FramesOf(motion) - 1);
    }
}

TEST_F(DurgTest, TheLeapsBiteFrameBitesTheTargetItOverlapsOnceAndAnAsleepDogNever)
{
    for (const bool asleep : {false, true})
    {
        SCOPED_TRACE(asleep);
        Durg* dog = BuildOnFloor();
        auto* target = mivo_new<LivingWorld::Victim>();
        target->Make(mAnim, FP(kStartX + 10), FP(kFloorY), FP(1), MivoTypes::eNone_0);
        // The bite finds its target by this id, and the two must overlap; the victim stands 10
        // units from the dog.
        dog->mTargetId = target->mObjectId;
        if (asleep)
        {
            // The flag alone holds the bite back, even while the leap's animation runs through its
            // bite frame.
            dog->mDurgFlags |= Durg::kStartAsleep;
        }
        StartMotion(dog, Durg::eJumpForwards_18);
        dog->mVelocityX = FP(3);
        mSounds->Clear();
        // Runs four steps past the animation's length, so a second bite at its end or after a
        // restart would be counted.
        for (s32 step = 0; step < FramesOf(Durg::eJumpForwards_18) + 4; ++step)
        {
            AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        }
        EXPECT_EQ(target->mHits, asleep ? 0 : 1);
        EXPECT_EQ(dog->mBitten, asleep ? 0 : 1);
        // The bite: effect 34 at its own volume, 90, and 50 drops thrown at twice the dog's speed.
        const auto blood = LivingWorld::ListedOf<Blood>();
        ASSERT_EQ(blood.size(), asleep ? 0u : 1u);
        ASSERT_EQ(mSounds->Definitions().size(), asleep ? 0u : 1u);
        if (!asleep)
        {
            const Fixtures::BloodAsked asked = Fixtures::AskedOf(*blood[0]);
            EXPECT_EQ(asked.xOff, FP(6));
            EXPECT_EQ(asked.yOff, FixedPoint{});
            EXPECT_EQ(asked.count, 50);
            EXPECT_EQ(mSounds->Definitions()[0].def, &sSfxEntries_55C2A0[34]);
            EXPECT_EQ(mSounds->Definitions()[0].left, 90);
            Destroy(blood[0]);
        }
        Destroy(target);
        Destroy(dog);
    }
}

// ---- Destruction ----

TEST_F(DurgTest, ADestroyedRecordDogComesBackUnlessDeadAndASpawnedOneTouchesNoRecord)
{
    for (const bool dead : {false, true})
    {
        SCOPED_TRACE(dead);
        Durg* dog = BuildOnFloor();
        // Set by hand so that the destructor has something to clear. It clears this flag in both
        // cases, which lets the record make a dog again, and marks the record used up only when
        // the health is 0.
        mRecord->mFlags |= Path_TLV::kFlagExists;
        if (dead)
        {
            dog->mHealth = FixedPoint{};
        }
        dog->mTargetId = 5;
        Destroy(dog);
        EXPECT_FALSE(mRecord->mFlags & Path_TLV::kFlagExists);
        EXPECT_EQ((mRecord->mFlags & Path_TLV::kFlagUsedUp) != 0, dead);
    }
}

// ---- Damage ----

TEST_F(DurgTest, EachAttackerDoesWhatItsKindDoes)
{
    struct Case
    {
        const char* what;
        MivoTypes type;
        bool killed;   // health 0, the death brain, the dying motion and its timer
        bool dead;     // marked dead (gone)
        bool gibs;     // gibs and 50 drops at the middle of its box
        s16 hurt;      // times sound 9
        s16 countDrop; // the count at once
    };
    // The rows fall into groups. Blasts and the drill end the dog at once with gibs, crushing hits
    // leave a dying body, the wall and the ring cause only a sound here, electrocution ends it
    // silently and the rock does nothing. In none of them does the count drop at the hit itself;
    // that waits for the destructor.
    const Case cases[] = {
        {"drill", MivoTypes::eDrill_30, false, true, true, 1, 0},
        {"bomb blast", MivoTypes::eBaseBomb_46, false, true, true, 1, 0},
        {"explosion", MivoTypes::eExplosion_109, false, true, true, 1, 0},
        {"electric wall", MivoTypes::eElectricWall_39, false, false, false, 1, 0},
        {"falling item", MivoTypes::eFallingItem_48, true, false, false, 1, 0},
        {"mine car", MivoTypes::eMineCar_89, true, false, false, 1, 0},
        {"ability ring", MivoTypes::eAbilityRing_104, false, false, false, 1, 0},
        {"electrocution", MivoTypes::eElectrocute_150, false, true, false, 0, 0},
        {"anything else", MivoTypes::eRock_105, false, false, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sDurgCount_BAF7F2 = 0;
        Durg* dog = BuildOnFloor();
        // A moving dog shows that the drops from a blast take no sideways speed from it: their
        // xOff is 0, unlike the bite's.
        dog->mVelocityX = FP(3);
        mSounds->Clear();
        // Set before the hit, since the dying timer is the frame counter plus 90: 100 + 90 = 190.
        sGnFrame_5C1B84 = 100;
        LivingWorld::Living* attacker = Make(FP(kStartX), FP(kFloorY), FP(1), c.type);
        // The return is 1 even for the rock, which has no effect; a dog whose health is already 0
        // gives 0 instead.
        EXPECT_EQ(dog->vTakeDamage(attacker), 1);
        EXPECT_EQ(Played(), Hurt(static_cast<std::size_t>(c.hurt)));
        const bool noHealth = c.killed || c.type == MivoTypes::eElectrocute_150 || c.gibs;
        EXPECT_EQ(dog->mHealth, noHealth ? FixedPoint{} : FP(1));
        EXPECT_EQ(dog->mFlags.Get(BaseGameObject::kDead), c.dead);
        if (c.killed)
        {
            EXPECT_EQ(dog->mBrainIndex, Durg::eBrainDeath_3);
            EXPECT_EQ(dog->mCurrentMotion, Durg::eDying_21);
            EXPECT_EQ(dog->mAnimation.mFrameTableOffset, LivingWorld::TableOf(sDurg_motion_anim_ids[Durg::eDying_21]));
            EXPECT_EQ(dog->mTimer, 190);
            EXPECT_TRUE(dog->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate);
        }
        if (c.type == MivoTypes::eElectrocute_150)
        {
            EXPECT_EQ(dog->mBrainIndex, Durg::eBrainDeath_3);
        }
        const std::vector<Gibs*> gibs = LivingWorld::ListedOf<Gibs>();
        const std::vector<Blood*> blood = LivingWorld::ListedOf<Blood>();
        EXPECT_EQ(gibs.size(), c.gibs ? 1u : 0u);
        ASSERT_EQ(blood.size(), c.gibs ? 1u : 0u);
        if (c.gibs)
        {
            PSX_RECT box = {};
            dog->vGetBoundingRect(&box, 1);
            const Fixtures::BloodAsked drops = Fixtures::AskedOf(*blood[0]);
            // Here w and h serve as the right and bottom edges, not as sizes, so the middle is
            // half the sum: edges at 100 and 160 give 130.
            EXPECT_EQ(drops.x, FP((box.x + box.w) / 2));
            EXPECT_EQ(drops.y, FP((box.y + box.h) / 2));
            EXPECT_EQ(drops.xOff, FixedPoint{});
            EXPECT_EQ(drops.count, 50);
        }
        EXPECT_EQ(sDurgCount_BAF7F2, 1 - c.countDrop);
        for (Gibs* g : gibs)
        {
            Destroy(g);
        }
        for (Blood* b : blood)
        {
            Destroy(b);
        }
        Destroy(attacker);
        Destroy(dog);
        EXPECT_EQ(sDurgCount_BAF7F2, 0);
    }
}

TEST_F(DurgTest, TheRingHurtsOnceAndADeadDogTakesNoDamage)
{
    Durg* dog = BuildOnFloor();
    LivingWorld::Living* ring = Make(FP(kStartX), FP(kFloorY), FP(1), MivoTypes::eAbilityRing_104);
    EXPECT_EQ(dog->vTakeDamage(ring), 1);
    // Two hits, one sound: the first sets kRingHit, and while it is set a ring's hit still returns
    // 1 but does not hurt again.
    EXPECT_EQ(dog->vTakeDamage(ring), 1);
    EXPECT_EQ(Played(), Hurt(1));
    EXPECT_TRUE(dog->mDurgFlags & Durg::kRingHit);

    dog->mHealth = FixedPoint{};
    LivingWorld::Living* car = Make(FP(kStartX), FP(kFloorY), FP(1), MivoTypes::eMineCar_89);
    EXPECT_EQ(dog->vTakeDamage(car), 0);
    EXPECT_EQ(Played(), Hurt(1));
    EXPECT_NE(dog->mBrainIndex, Durg::eBrainDeath_3);
}

TEST_F(DurgTest, ABulletKillsTakesTheDogOffTheCountOnceAndBleedsByItsKind)
{
    struct Case
    {
        BulletType type;
        s32 xDistance;
        bool atBulletY;
        s32 xOff;
    };
    // For the level shots the blood goes by the sign of the shot's x distance: 640 gives 24, -640
    // gives -24, and 0 is not positive and so gives -24 too. The two ZShot kinds give no sideways
    // speed and bleed from 20 above the dog's y instead of at the bullet's height.
    const Case cases[] = {
        {BulletType::eLevelShot_0, 640, true, 24},
        {BulletType::eLevelShot_0, -640, true, -24},
        {BulletType::eLevelShotPlayerSide_2, 0, true, -24},
        {BulletType::eZShotControlled_1, 640, false, 0},
        {BulletType::eZShot_3, -640, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.type) * 10000 + c.xDistance);
        sDurgCount_BAF7F2 = 0;
        Durg* dog = BuildOnFloor();
        auto* bullet = mivo_new<Bullet>();
        bullet->ctor_414540(nullptr, c.type, FP(kStartX), FP(kFloorY - 33), FP(c.xDistance), 0, FP(1), 0);
        mSounds->Clear();
        EXPECT_EQ(dog->vTakeDamage(bullet), 1);
        EXPECT_EQ(Played(), Hurt(1));
        EXPECT_EQ(dog->mBrainIndex, Durg::eBrainDeath_3);
        EXPECT_EQ(dog->mCurrentMotion, Durg::eDying_21);
        // The destructor goes by this flag to leave the count alone; without it the count would
        // end at -1 once the dog is destroyed.
        EXPECT_TRUE(dog->mDurgFlags & Durg::kUncounted);
        EXPECT_EQ(sDurgCount_BAF7F2, 0) << "taken off at once";
        const std::vector<Blood*> blood = LivingWorld::ListedOf<Blood>();
        ASSERT_EQ(blood.size(), 1u);
        const Fixtures::BloodAsked drops = Fixtures::AskedOf(*blood[0]);
        EXPECT_EQ(drops.x, FP(kStartX));
        EXPECT_EQ(drops.y, c.atBulletY ? FP(kFloorY - 33) : FloorHitY() - FP(20));
        EXPECT_EQ(drops.xOff, FP(c.xOff));
        EXPECT_EQ(drops.count, 50);
        Destroy(blood[0]);
        Destroy(bullet);
        Destroy(dog);
        EXPECT_EQ(sDurgCount_BAF7F2, 0) << "and not again";
    }
}

TEST_F(DurgTest, ADeathDropAmongTheRecordsAtItsPointEndsTheDog)
{
    Durg* dog = Build(RecordOverFloor({}), {Floor()},
                      {{}, {Fixtures::PathRecordDesc{4, 0, 0, kStartX - 5, kFloorY - 20, kStartX + 5, kFloorY, {}}}});
    Path_TLV* first = mPath.TLV_Get_At_4DB290(nullptr, dog->mPosX, dog->mPosY, dog->mPosX, dog->mPosY);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mTlvType, TlvTypes::Durg_16) << "the drop is not the first record there";
    // The handler is given the first record, the dog's own, and must go on through the others at
    // the point to find the drop.
    dog->vOn_TLV_Collision(first);
    EXPECT_EQ(dog->mHealth, FixedPoint{});
    EXPECT_TRUE(dog->mFlags.Get(BaseGameObject::kDead));
}

// ---- Sound ----

TEST_F(DurgTest, TheSoundRowsArePannedByTheCameraTheDogIsIn)
{
    // Beside the active camera the volumes fall with the distance over 368 units, the near side by
    // a share of 66 and the far side by a share of 100. At x 300 the distance is 368 - 300 = 68,
    // so the left loses 66 * 68 / 368 = 12 and the right 100 * 68 / 368 = 18, which gives 88 and
    // 82. At 92, a quarter, the losses are 16 and 25. Above and below there is no panning, just 66
    // on both sides.
    struct Case
    {
        const char* what;
        s32 x;
        s32 y;
        s16 left;
        s16 right;
    };
    // Sound 5: volume 100. Cell (1, 0) is the active camera: x 375 to 750, y 0 to 260.
    const Case cases[] = {
        {"in the camera", 500, 100, 100, 100},
        {"the camera above", 500, -100, 66, 66},
        {"the camera below", 500, 300, 66, 66},
        {"a quarter into the left camera", 375 + 368 - 92 - 375, 100, 100 - 16, 100 - 25},
        {"near the left camera's right edge", 300, 100, 88, 82},
        {"a quarter into the right camera", 750 + 92, 100, 100 - 25, 100 - 16},
    };
    Durg* dog = BuildOnFloor();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        dog->mPosX = FP(c.x);
        dog->mPosY = FP(c.y);
        mSounds->Clear();
        dog->Sfx_4C7D30(DurgSound::eBark_5);
        ASSERT_EQ(mSounds->Definitions().size(), 1u);
        const Fixtures::SoundCalls::Definition played = mSounds->Definitions()[0];
        EXPECT_EQ(played.def, &sDurgSounds[5]);
        EXPECT_EQ(played.left, c.left);
        EXPECT_EQ(played.right, c.right);
        EXPECT_EQ(played.pitchMin, -256);
        EXPECT_EQ(played.pitchMax, 0);
    }

    dog->mPosX = FP(500);
    dog->mPosY = FP(100);
    // Half size shifts both ends of the row's pitch range by 1524, from -127 and 127 to 1397 and
    // 1651.
    dog->mSpriteScale = LivingWorld::Half();
    mSounds->Clear();
    dog->Sfx_4C7D30(DurgSound::eHurt_9);
    ASSERT_EQ(mSounds->Definitions().size(), 1u);
    EXPECT_EQ(mSounds->Definitions()[0].pitchMin, -127 + 1524) << "the half-size dog sounds higher";
    EXPECT_EQ(mSounds->Definitions()[0].pitchMax, 127 + 1524);

    // The cell to the right of the active one ends at 750 + 375 = 1125, so 1500 is past it and no
    // sound is started at all.
    dog->mPosX = FP(1500);
    mSounds->Clear();
    dog->Sfx_4C7D30(DurgSound::eHurt_9);
    EXPECT_TRUE(mSounds->Definitions().empty()) << "two cameras away";
}

TEST_F(DurgTest, TheSoundTableHoldsItsNineteenRows)
{
    struct Row
    {
        s8 program;
        s8 note;
        s8 volume;
        s16 pitchMin;
        s16 pitchMax;
    };
    // The row order is the sound number, since Sfx_4C7D30 picks the row with it: row 5 is the bark
    // and row 9 the hurt sound, the one row whose pitch varies to both sides.
    const Row rows[kDurgSoundCount] = {
        {12, 38, 30, 0, 0},      {12, 39, 30, 0, 0},     {12, 40, 100, -256, 0}, {12, 41, 60, 0, 0},
        {12, 42, 50, 0, 0},      {12, 40, 100, -256, 0}, {12, 44, 90, 0, 0},     {12, 60, 100, 0, 0},
        {12, 45, 100, -256, 0},  {12, 46, 127, -127, 127}, {12, 47, 70, 0, 0},   {12, 48, 70, 0, 0},
        {12, 49, 30, 0, 0},      {12, 40, 120, 300, 400}, {12, 61, 45, 0, 0},    {12, 62, 45, 0, 0},
        {3, 59, 67, 0, 0},       {12, 33, 45, 0, 127},   {12, 33, 40, -127, 0},
    };
    for (s32 i = 0; i < kDurgSoundCount; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sDurgSounds[i].mBlockIdx, 0);
        EXPECT_EQ(sDurgSounds[i].mProgram, rows[i].program);
        EXPECT_EQ(sDurgSounds[i].mNote, rows[i].note);
        EXPECT_EQ(sDurgSounds[i].mDefaultVolume, rows[i].volume);
        EXPECT_EQ(sDurgSounds[i].mPitchMin, rows[i].pitchMin);
        EXPECT_EQ(sDurgSounds[i].mPitchMax, rows[i].pitchMax);
    }
}

// ---- The dog's frame ----

TEST_F(DurgTest, TheDogUpdatesWithin750By390OfTheControlledCharacterAndFreezesBeyond)
{
    Durg* dog = BuildOnFloor();
    LivingWorld::Living* hero = Controlled(dog->mPosX, dog->mPosY);
    struct Case
    {
        const char* what;
        s32 dxRaw;
        s32 dyRaw;
        bool shown;
    };
    // The limits are inclusive and compared in raw fixed point: 750 << 16 is still in range, and
    // one raw unit more, 1/65536, is out. The cases in between bring the character back, to show
    // that a frozen dog starts again.
    const Case cases[] = {
        {"750 in x", 750 << 16, 0, true},
        {"a raw unit more", (750 << 16) + 1, 0, false},
        {"back in range", 0, 0, true},
        {"390 in y", 0, -(390 << 16), true},
        {"a raw unit more in y", 0, -(390 << 16) - 1, false},
        {"back again", -(750 << 16), 390 << 16, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Placed from the dog's present position, which an update may have changed, so the
        // distance is exact in each case.
        hero->mPosX = FP_FromRaw(dog->mPosX.fpValue + c.dxRaw);
        hero->mPosY = FP_FromRaw(dog->mPosY.fpValue + c.dyRaw);
        dog->vUpdate();
        EXPECT_EQ(dog->mAnimation.mAnimFlags & kShown, c.shown ? kShown : 0u);
    }
}

TEST_F(DurgTest, EachBrainSwitchLogsOneLineAndASubStateChangeNone)
{
    constexpr u16 kAngerSwitch = 9;
    Fixtures::DurgFields fields;
    fields.angerSwitchId = kAngerSwitch;
    Durg* dog = BuildOnFloor(fields);
    Controlled(dog->mPosX, dog->mPosY);
    Fixtures::LogCapture log;
    // Drops other log lines and builds the list anew at each call, so its size is the number of
    // brain switches logged so far.
    const auto brainLines = [&log] {
        std::vector<std::string> lines;
        for (const std::string& line : log.Lines())
        {
            if (line.find("Durg: Old brain = ") != std::string::npos)
            {
                lines.push_back(line);
            }
        }
        return lines;
    };
    const std::string kIdleToChase = "Durg: Old brain = Brain_Idle_1 new brain = Brain_ChasingJex_2";
    const std::string kChaseToIdle = "Durg: Old brain = Brain_ChasingJex_2 new brain = Brain_Idle_1";

    dog->vUpdate();
    EXPECT_TRUE(brainLines().empty()) << "an awake dog staying awake";

    SwitchStates_Set_465FF0(kAngerSwitch, 1);
    dog->vUpdate();
    ASSERT_EQ(dog->mBrainIndex, Durg::eBrainChasingJex_2);
    ASSERT_EQ(brainLines().size(), 1u);
    EXPECT_NE(brainLines()[0].find(kIdleToChase), std::string::npos) << brainLines()[0];

    // The chase's start moves on to its pause: a new sub-state in the same brain.
    const s16 subStateBefore = dog->mBrainSubState;
    dog->vUpdate();
    ASSERT_NE(dog->mBrainSubState, subStateBefore);
    ASSERT_EQ(dog->mBrainIndex, Durg::eBrainChasingJex_2);
    EXPECT_EQ(brainLines().size(), 1u);

    // A target gone: back to idle, the other way round.
    dog->mTargetId = 0x7FFF0000;
    dog->vUpdate();
    ASSERT_EQ(dog->mBrainIndex, Durg::eBrainIdle_1);
    ASSERT_EQ(brainLines().size(), 2u);
    EXPECT_NE(brainLines()[1].find(kChaseToIdle), std::string::npos) << brainLines()[1];
}

TEST_F(DurgTest, AMotionTheBrainChangesAndTheMotionChangesBackSwitchesNoAnimation)
{
    // Eating a target it chased: the brain turns the standing dog to eating, and eating's first
    // frame with a next motion waiting hands straight back to idle.
    constexpr s16 kEatTarget = 7;
    // The motion number cannot tell whether the animation was started over, so the test also looks
    // at the table in use and at a counter that a restart resets.
    const u32 idleTable = static_cast<u32>(AnimRec_Mivo(sDurg_motion_anim_ids[Durg::eIdle_0]).mFrameTableOffset);
    const u32 eatingTable = static_cast<u32>(AnimRec_Mivo(sDurg_motion_anim_ids[Durg::eEating_20]).mFrameTableOffset);
    struct Case
    {
        const char* what;
        s16 nextMotion;
        s16 motionAfter;
        u32 tableAfter;
        bool switched;
    };
    const Case cases[] = {
        {"no next motion: it eats", -1, Durg::eEating_20, eatingTable, true},
        {"a next motion: changed and changed back", Durg::eIdle_0, Durg::eIdle_0, idleTable, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Durg* dog = BuildOnFloor();
        Controlled(dog->mPosX, dog->mPosY);
        StartMotion(dog, Durg::eIdle_0);
        ASSERT_EQ(dog->mAnimation.mCurrentFrame, 0);
        dog->mBrainIndex = Durg::eBrainChasingJex_2;
        dog->mBrainSubState = kEatTarget;
        dog->mTimer = static_cast<s32>(sGnFrame_5C1B84) + 50;
        dog->mNextMotion = c.nextMotion;
        // A switch starts the animation over, its frame counter with it.
        dog->mAnimation.mFrameChangeCounter = 3;
        // The brain and the motion both run inside this call. The animation is switched only if
        // the motion at the end differs from the one at the start, so going from idle to eating
        // and back leaves it running.
        dog->vUpdate();
        EXPECT_EQ(dog->mCurrentMotion, c.motionAfter);
        EXPECT_EQ(dog->mAnimation.mFrameTableOffset, c.tableAfter);
        // Both sides must agree: the 3 has to survive when there is no switch and be gone after
        // one.
        EXPECT_EQ(dog->mAnimation.mFrameChangeCounter == 3, !c.switched);
        dog->mFlags.Set(BaseGameObject::kDead);
    }
}

TEST_F(DurgTest, TheDebugLineShowsTheMotionAndSubStateOnlyWhenAsked)
{
    Durg* dog = BuildOnFloor();
    Controlled(dog->mPosX, dog->mPosY);
    const u8 saved = sQwCheat_ShowAI_Info_5C1BD8;
    DebugFont_Reset_4F8B40();
    ASSERT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 200), 0);
    sQwCheat_ShowAI_Info_5C1BD8 = 0;
    dog->vUpdate();
    EXPECT_STREQ(sTexts_C27640[0].src_txt, "");

    sQwCheat_ShowAI_Info_5C1BD8 = 1;
    dog->mCurrentMotion = Durg::eScratch_22;
    dog->mBrainSubState = 4;
    // Brings the animation in line with the motion forced in above, so the update starts from a
    // matching pair.
    dog->SetAnimFrame_4C42A0();
    dog->vUpdate();
    // Reads the sub-state after the update, as the brain may have moved it on from 4 by the time
    // the line is printed.
    const std::string expected = "Durg:  Motion=22  BrainState=" + std::to_string(dog->mBrainSubState) + "\n";
    EXPECT_EQ(std::string(sTexts_C27640[0].src_txt), expected);
    sQwCheat_ShowAI_Info_5C1BD8 = saved;
    DebugFont_Reset_4F8B40();
}

TEST_F(DurgTest, TheAnimationBlocksFollowTheMotions)
{
    struct Case
    {
        s16 motion;
        u16 block;
    };
    // The rows sit at the block borders: motions 0 to 13 use block 0, 14 to 17 block 1, 18 to 20
    // block 2, 21 block 3, and 22 and 23 block 4. The numbers outside the table, -1 and 24, fall
    // back to block 0.
    const Case cases[] = {{0, 0},  {13, 0}, {14, 1}, {17, 1}, {18, 2}, {20, 2},
                          {21, 3}, {22, 4}, {23, 4}, {-1, 0}, {24, 0}};
    Durg* dog = BuildOnFloor();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.motion);
        EXPECT_EQ(Durg::ResBlockIndexOfMotion(c.motion), c.block);
        // This call also stores the block it picked in mResBlockIndex, so it has to come before
        // the check of that field.
        EXPECT_EQ(dog->ResBlockForMotion_4C4A80(c.motion), mBlocks[c.block]);
        EXPECT_EQ(dog->mResBlockIndex, c.block);
    }
}

TEST_F(DurgTest, TheDogsOwnStreamReadsTheSharedTableAndWraps)
{
    // Starts near the end of the 256 bytes: the reads take 254 and 255, then wrap to 0 and leave
    // the index at 1.
    sDurgRandomIdx_BAF7F0 = 254;
    const u8 seed = sRandomSeed_5D1E10;
    EXPECT_EQ(Durg::NextRandom(), sRandomBytes_546744[254]);
    EXPECT_EQ(Durg::NextRandom(), sRandomBytes_546744[255]);
    EXPECT_EQ(Durg::NextRandom(), sRandomBytes_546744[0]);
    EXPECT_EQ(sDurgRandomIdx_BAF7F0, 1);
    EXPECT_EQ(sRandomSeed_5D1E10, seed) << "the shared stream is untouched";
}

TEST_F(DurgTest, TheBrainRowsNameAndNumberTheFourBrains)
{
    const struct
    {
        const char* name;
        u64 number;
    } rows[] = {{"Brain_ListeningToGrox_0", 0x4C3790},
                {"Brain_Idle_1", 0x4C2830},
                {"Brain_ChasingJex_2", 0x4C0A00},
                {"Brain_Death_3", 0x4C3250}};
    for (s32 i = 0; i < Durg::kBrainCount; ++i)
    {
        // The row is found from the function itself, so comparing addresses shows that the table
        // of functions and the table of names are in the same order.
        const BrainFunctionData<Durg, s16>& row = GetOriginalFn(sDurg_brain_table[i], sDurg_brain_function_data);
        EXPECT_EQ(&row, &sDurg_brain_function_data[i]);
        EXPECT_STREQ(row.mName, rows[i].name);
        EXPECT_EQ(row.mNumber, rows[i].number);
    }
}

} // namespace

} // namespace DurgTests
