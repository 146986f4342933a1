/*
 * Checks how a Grox guard answers damage and the changes of state around it: bullets, blasts,
 * bites, blows, bursting, death drops, waking and lift stops. Each case builds a small world with
 * a guard record in it, sets the guard's fields and the global frame counter by hand, makes one
 * call, then reads back motion, brain, timers, health, blood, sounds and events. Timers are
 * absolute frame numbers, so expected values are the frame set in the test plus a fixed delay.
 * World, sounds, events, random seed and controlled character are shared state, which is why cases
 * clear them and destroy what they made before the next one starts.
 */
#include "TessaroLibMivo/Creatures/Grox/GroxWorld.hpp"

#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Events/Events.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace GroxDamageTests {

namespace {

using namespace GroxWorld;
using LivingWorld::Floor;

// Raw record types, in the u16 form that a PathRecordDesc takes as its first field.
constexpr u16 kZCover = 50;
constexpr u16 kDeathDrop = 4;

// Adds to the shared world fixture the means to place a guard among extra path records, make
// attackers, and read effects and the death event. Objects made through it are destroyed by the
// tests themselves.
class GroxDamageTest : public GroxWorldTest
{
protected:
    // A guard of the fields standing at x on the floor at kFloorY, with more records of its camera.
    Grox* MakeGuardWith(const std::vector<Fixtures::PathRecordDesc>& more, Fixtures::GroxFields fields = {},
                        s16 x = kGuardX)
    {
        // One list of records per camera cell. Index 1 is the cell that SetCamera(1, 0) shows, so
        // the guard's record and the extra ones share a camera.
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        records[1].push_back(Fixtures::GroxPathRecord(x, kFloorY, fields));
        records[1].insert(records[1].end(), more.begin(), more.end());
        // The floor follows the guard's scale: a nonzero scale field makes both of them half size.
        UseWorld({Floor(380, 745, kFloorY, fields.scale != 0)}, records);
        *mLevelEntry = mData;
        return RemakeGuard();
    }

    // A guard built again from the camera's guard record.
    Grox* RemakeGuard()
    {
        // Looked up by type rather than kept from the caller, so a second call builds a guard from
        // the same record, including whatever state an earlier guard wrote into it. The waking
        // test relies on this.
        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
        EXPECT_NE(record, nullptr);
        auto* guard = mivo_new<Grox>();
        guard->ctor_4B1370(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
        // -1 means no motion is asked for. Clearing it here lets a test read any other value as a
        // request made by the call under test.
        guard->mNextMotion = -1;
        return guard;
    }

    // The bullet starts at the guard's own x, 20 above the floor. The sign of xDistance gives the
    // way it travels.
    Bullet* MakeBullet(BulletType type, s32 xDistance)
    {
        auto* bullet = mivo_new<Bullet>();
        bullet->ctor_414540(nullptr, type, FP(kGuardX), FP(kFloorY - 20), FP(xDistance), 0, FP(1), 0);
        return bullet;
    }

    // An attacker that is only its type id.
    LivingWorld::Living* Attacker(MivoTypes type, s16 x = kGuardX + 30)
    {
        return Make(FP(x), FP(kFloorY), FP(1), type);
    }

    static std::vector<Blood*> Bloods() { return LivingWorld::ListedOf<Blood>(); }

    // Lists played sounds as pairs of table index and left volume, so {47, 90} is entry 47 at
    // volume 90. Sounds whose definition lies outside this one table are left out; tests that
    // expect those look at mSounds->Definitions() directly.
    std::vector<std::pair<s32, s16>> EffectsPlayed() const
    {
        std::vector<std::pair<s32, s16>> played;
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def >= &sSfxEntries_55C2A0[0] && d.def < &sSfxEntries_55C2A0[kSoundEffectCount])
            {
                // The distance between the two pointers is the entry's index in the table.
                played.emplace_back(static_cast<s32>(d.def - &sSfxEntries_55C2A0[0]), d.left);
            }
        }
        return played;
    }

    // A raised event can be read only after a reset has brought its half of the events forward.
    // The question therefore changes the event state: ask it once per guard, after the damage has
    // been dealt.
    static bool DeathEventRaisedBy(Grox* guard)
    {
        Events_Reset_Active_422DA0();
        return Event_Get_422C00(kEventTallekComfort) == guard;
    }

    // Clears both halves of the events.
    static void FreshEvents()
    {
        Events_Reset_Active_422DA0();
        Events_Reset_Active_422DA0();
    }
};

// ---- Bullets ----

TEST_F(GroxDamageTest, ALevelShotSpraysBloodTowardsItsWayDrawingTheYByteFirst)
{
    const struct
    {
        s32 xDistance;
        // Both level shot types are expected to behave alike, so type and direction vary together
        // here.
        BulletType type;
        u8 seed;
    } cases[] = {
        {640, BulletType::eLevelShot_0, 0}, {-640, BulletType::eLevelShot_0, 77},
        {640, BulletType::eLevelShotPlayerSide_2, 200}, {0, BulletType::eLevelShotPlayerSide_2, 13},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.xDistance << " " << c.seed);
        Grox* guard = MakeGuardWith({});
        Bullet* bullet = MakeBullet(c.type, c.xDistance);
        // A distance of 0 falls on the left side with the negative ones, so the last case expects
        // its blood on the left.
        const s32 d = c.xDistance > 0 ? 1 : -1;
        // The expected bytes are drawn from the same seed beforehand, then the seed is put back so
        // that the guard draws the same two numbers. The y byte has to be drawn first: in the
        // other order the two offsets would be exchanged.
        sRandomSeed_5D1E10 = c.seed;
        const s32 yByte = Math_NextRandom() & 15;
        const s32 xByte = Math_NextRandom() & 15;
        sRandomSeed_5D1E10 = c.seed;
        sGnFrame_5C1B84 = 40;
        EXPECT_EQ(guard->vTakeDamage(bullet), 1);
        // The seed moves on by one for each draw, so 77 has to end as 79. The cast keeps the
        // comparison within a byte.
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(c.seed + 2)) << "two draws";
        const std::vector<Blood*> blood = Bloods();
        ASSERT_EQ(blood.size(), 2u);
        const Fixtures::BloodAsked spray = Fixtures::AskedOf(*blood[0]);
        EXPECT_EQ(spray.x, FP(kGuardX + 6 * d));
        EXPECT_EQ(spray.y, FP(kFloorY - 25));
        // With the byte in 0 to 15, the horizontal offset runs from 16 to 31 for a shot to the
        // right and from 1 to 16 for one to the left, so it stays positive both ways.
        EXPECT_EQ(spray.xOff, FP(16 + d * xByte));
        // Centres the byte around zero: the vertical offset runs from -8 to 7.
        EXPECT_EQ(spray.yOff, FP(yByte - 8));
        EXPECT_EQ(spray.count, 12);
        // The second spatter uses no random number. It sits twice as far from the guard as the
        // first, 12 against 6, and has a fixed sideways offset.
        const Fixtures::BloodAsked spatter = Fixtures::AskedOf(*blood[1]);
        EXPECT_EQ(spatter.x, FP(kGuardX + 12 * d));
        EXPECT_EQ(spatter.y, FP(kFloorY - 25));
        EXPECT_EQ(spatter.xOff, FP(6 * d));
        EXPECT_EQ(spatter.yOff, FixedPoint{});
        EXPECT_EQ(spatter.count, 8);

        // Shot standing: it shakes at once, drifting away from the shot, and bursts 20 frames on.
        EXPECT_EQ(guard->mCurrentMotion, 37);
        // Raw fixed point units, not whole pixels. A distance of 0 counts as positive here, unlike
        // for the blood: the last case bleeds to the left but drifts with +65.
        EXPECT_EQ(guard->mVelocityX.fpValue, c.xDistance < 0 ? -65 : 65);
        // Frame 40 plus 20. The knockdown time below is 5 frames on and the brain timer 60 frames
        // on.
        EXPECT_EQ(guard->mExplodeTime, 60);
        EXPECT_EQ(guard->mKnockdownTime, 45);
        EXPECT_EQ(guard->mBrainTimer, 100);
        EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Death_0_4BBFB0));
        EXPECT_EQ(guard->mHealth.fpValue, 0);
        // The shot was completed inside vTakeDamage, so no motion request and no pending hit
        // remain. A guard that is already shaking or down takes the other path and keeps the hit
        // pending.
        EXPECT_EQ(guard->mNextMotion, -1);
        EXPECT_EQ(guard->mShotMotion, -1);
        EXPECT_EQ(guard->mLivingFlags & BaseZaduzGameObject::kHitPending, 0);
        EXPECT_TRUE(guard->mLivingFlags & BaseZaduzGameObject::kMotionChanged);
        EXPECT_TRUE(DeathEventRaisedBy(guard));
        for (Blood* b : blood)
        {
            Destroy(b);
        }
        Destroy(bullet);
        Destroy(guard);
    }
}

// Background shots depend on whether the guard can be reached: its box must not lie wholly within
// a cover record, and it must be on camera. Cover whose edges only just meet the box still
// protects it, while a left edge 2 short of the guard's middle leaves part of the box exposed and
// lets the shot in.
TEST_F(GroxDamageTest, ABackgroundShotMissesAGuardInCoverOrOffCamera)
{
    const struct
    {
        const char* what;
        std::vector<Fixtures::PathRecordDesc> records;
        bool offCamera;
        // The expected return value of vTakeDamage: 1 when the shot is taken, 0 when it is
        // refused.
        s16 taken;
    } cases[] = {
        {"wholly in cover", {{kZCover, 0, 0, kGuardX - 40, kFloorY - 80, kGuardX + 40, kFloorY + 5, {}}}, false, 0},
        {"cover edges on the guard's box", {{kZCover, 0, 0, kGuardX - 10, kFloorY - 40, kGuardX + 10, kFloorY, {}}},
         false, 0},
        {"half out of cover", {{kZCover, 0, 0, kGuardX - 2, kFloorY - 80, kGuardX + 40, kFloorY + 5, {}}}, false, 1},
        {"out in the open", {}, false, 1},
        {"off camera", {}, true, 0},
    };
    for (const BulletType type : {BulletType::eZShotControlled_1, BulletType::eZShot_3})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << " " << static_cast<s32>(type));
            Grox* guard = MakeGuardWith(c.records);
            if (c.offCamera)
            {
                // Moves the view to the neighbouring cell. The guard stays where it is.
                SetCamera(0, 0);
            }
            Bullet* bullet = MakeBullet(type, 640);
            // A refused shot still changes the guard: it takes back the pending hit and sets
            // health to 1. Starting with the flag set and health at a half makes both visible,
            // since a half is neither the refused result nor the dead one.
            guard->mLivingFlags |= BaseZaduzGameObject::kHitPending;
            guard->mHealth = FP_FromDouble(0.5);
            const u8 seed = sRandomSeed_5D1E10;
            EXPECT_EQ(guard->vTakeDamage(bullet), c.taken);
            // Neither outcome draws a random number, unlike a level shot.
            EXPECT_EQ(sRandomSeed_5D1E10, seed);
            const std::vector<Blood*> blood = Bloods();
            if (c.taken)
            {
                EXPECT_EQ(guard->mHealth.fpValue, 0);
                EXPECT_EQ(guard->mCurrentMotion, 37);
                // One burst of 25 without any sideways or upward offset, where a level shot leaves
                // two directed ones.
                ASSERT_EQ(blood.size(), 1u);
                const Fixtures::BloodAsked spray = Fixtures::AskedOf(*blood[0]);
                EXPECT_EQ(spray.x, FP(kGuardX));
                EXPECT_EQ(spray.y, FP(kFloorY - 25));
                EXPECT_EQ(spray.xOff, FixedPoint{});
                EXPECT_EQ(spray.yOff, FixedPoint{});
                EXPECT_EQ(spray.count, 25);
            }
            else
            {
                EXPECT_EQ(guard->mHealth.fpValue, FP(1).fpValue);
                EXPECT_EQ(guard->mLivingFlags & BaseZaduzGameObject::kHitPending, 0);
                EXPECT_EQ(guard->mCurrentMotion, 0);
                EXPECT_FALSE(guard->BrainIs(&Grox::Brain_Death_0_4BBFB0));
                EXPECT_TRUE(blood.empty());
            }
            for (Blood* b : blood)
            {
                Destroy(b);
            }
            // Brings the guard's cell back into view after the off-camera case, so that the next
            // round starts from the usual camera.
            SetCamera(1, 0);
            Destroy(bullet);
            Destroy(guard);
        }
    }
}

// Motion 37 is shaking, 34 knocked back and 44 smashed. A bullet still kills the guard in these
// motions but neither restarts the motion nor changes its velocity.
TEST_F(GroxDamageTest, AShotGuardAlreadyShakingKnockedOrSmashedKeepsItsMotion)
{
    const struct
    {
        s16 motion;
        s32 explodeIn;
        // For a shaking guard the burst is set to the earlier of its present time and 20 frames
        // from now. At frame 500 a burst due at 550 moves to 520, while one due at 510 stays. In
        // motions 34 and 44 the time is left alone.
        s32 explodeAfter;
    } cases[] = {
        {37, 50, 20}, // shaking: the burst only comes sooner
        {37, 10, 10},
        {34, 0, 0},
        {44, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.motion);
        Grox* guard = MakeGuardWith({});
        Bullet* bullet = MakeBullet(static_cast<BulletType>(7), 640);
        sGnFrame_5C1B84 = 500;
        guard->mCurrentMotion = c.motion;
        guard->mExplodeTime = 500 + c.explodeIn;
        // A speed that the shot would not give by itself, so the check below shows that no drift
        // was written over it.
        guard->mVelocityX = FP(2);
        guard->mLivingFlags = 0;
        EXPECT_EQ(guard->vTakeDamage(bullet), 1);
        EXPECT_TRUE(Bloods().empty()) << "another kind of bullet sprays nothing";
        EXPECT_EQ(guard->mCurrentMotion, c.motion);
        EXPECT_EQ(guard->mExplodeTime, 500 + c.explodeAfter);
        EXPECT_EQ(guard->mKnockdownTime, 505);
        EXPECT_EQ(guard->mVelocityX.fpValue, FP(2).fpValue);
        EXPECT_EQ(guard->mHealth.fpValue, 0);
        EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Death_0_4BBFB0));
        // The pending shot is completed by the next update and keeps the motion.
        EXPECT_TRUE(guard->mLivingFlags & BaseZaduzGameObject::kHitPending);
        // Called by hand in place of the guard's update. It clears the pending flag that
        // vTakeDamage left set.
        guard->vShot_4B2EA0();
        EXPECT_EQ(guard->mCurrentMotion, c.motion);
        EXPECT_EQ(guard->mLivingFlags & BaseZaduzGameObject::kHitPending, 0);
        // Frame 500 plus 60, the same delay as for a guard shot while standing.
        EXPECT_EQ(guard->mBrainTimer, 560);
        Destroy(bullet);
        Destroy(guard);
    }
}

// With health already at 0 the bullet is refused and the motion stays 0. A guard under the
// player's control takes it even then and begins to shake.
TEST_F(GroxDamageTest, ADeadGuardRefusesBulletsUnlessItIsSteered)
{
    for (const bool steered : {false, true})
    {
        Grox* guard = MakeGuardWith({});
        Bullet* bullet = MakeBullet(BulletType::eLevelShot_0, 640);
        guard->mHealth = FixedPoint{};
        if (steered)
        {
            Steer(guard);
        }
        EXPECT_EQ(guard->vTakeDamage(bullet), steered ? 1 : 0) << steered;
        EXPECT_EQ(guard->mCurrentMotion, steered ? 37 : 0) << steered;
        // Cleared before the guard is destroyed, so that the next case does not begin with a
        // controlled character left over.
        sControlledCharacter_5C1B8C = nullptr;
        for (Blood* b : Bloods())
        {
            Destroy(b);
        }
        Destroy(bullet);
        Destroy(guard);
    }
}

// ---- The other attackers ----

TEST_F(GroxDamageTest, ATeleportingGuardIsNotTouched)
{
    // The teleporting flag is tested against both a bullet and a blast, since a blast would
    // otherwise burst a rendered guard. Both return 0 and leave health and rendering as they were.
    Grox* guard = MakeGuardWith({});
    guard->mLivingFlags |= BaseZaduzGameObject::kTeleporting;
    Bullet* bullet = MakeBullet(BulletType::eLevelShot_0, 640);
    LivingWorld::Living* blast = Attacker(MivoTypes::eExplosion_109);
    EXPECT_EQ(guard->vTakeDamage(bullet), 0);
    EXPECT_EQ(guard->vTakeDamage(blast), 0);
    EXPECT_EQ(guard->mHealth.fpValue, FP(1).fpValue);
    EXPECT_TRUE(guard->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    Destroy(blast);
    Destroy(bullet);
    Destroy(guard);
}

// Rendering decides the outcome, not health: the bomb case starts at health 0 and still bursts. A
// guard that is not rendered returns 1 as well, yet nothing about it changes, so the return value
// alone does not show that damage was done.
TEST_F(GroxDamageTest, ABlastBurstsARenderedGuardWhateverItsHealth)
{
    const struct
    {
        MivoTypes type;
        bool rendered;
        bool alive;
    } cases[] = {
        {MivoTypes::eDrill_30, true, true},      {MivoTypes::eBaseBomb_46, true, false},
        {MivoTypes::eExplosion_109, true, true}, {MivoTypes::eExplosion_109, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<s32>(c.type) << " " << c.rendered << " " << c.alive);
        Grox* guard = MakeGuardWith({});
        LivingWorld::Living* blast = Attacker(c.type);
        if (!c.rendered)
        {
            guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        }
        guard->mHealth = c.alive ? FP(1) : FixedPoint{};
        // A motion other than 0, so that both the reset to 0 after a burst and the untouched case
        // can be told apart.
        guard->mCurrentMotion = 2;
        // Making the guard and the attacker may leave sounds and events behind. Both are emptied
        // so that what is found later comes from the blast.
        mSounds->Clear();
        FreshEvents();
        EXPECT_EQ(guard->vTakeDamage(blast), 1);
        if (c.rendered)
        {
            EXPECT_EQ(LivingWorld::ListedOf<Gibs>().size(), 1u);
            EXPECT_EQ(EffectsPlayed(), (std::vector<std::pair<s32, s16>>{{47, 90}}));
            EXPECT_EQ(guard->mHealth.fpValue, 0);
            // The guard object outlives its burst: it is hidden and its animation stopped, and its
            // next brain deals with the end.
            EXPECT_EQ(guard->mAnimation.mAnimFlags & (AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render), 0u);
            EXPECT_EQ(guard->UpdateDelay(), 40);
            EXPECT_TRUE(guard->BrainIs(&Grox::Brain_ReturnControlToJexAndDie_1_4BC410));
            EXPECT_EQ(guard->mCurrentMotion, 0);
            EXPECT_TRUE(DeathEventRaisedBy(guard));
        }
        else
        {
            EXPECT_TRUE(LivingWorld::ListedOf<Gibs>().empty());
            EXPECT_TRUE(mSounds->Definitions().empty());
            EXPECT_EQ(guard->mHealth.fpValue, FP(1).fpValue);
            EXPECT_EQ(guard->mCurrentMotion, 2);
            EXPECT_FALSE(DeathEventRaisedBy(guard));
        }
        // Pieces still listed would be counted in the next case, which expects exactly one or
        // none.
        for (Gibs* g : LivingWorld::ListedOf<Gibs>())
        {
            Destroy(g);
        }
        Destroy(blast);
        Destroy(guard);
    }
}

TEST_F(GroxDamageTest, WallsRingsElectrocutionAndTheRest)
{
    const struct
    {
        const char* what;
        MivoTypes type;
        bool alive;
        std::vector<std::pair<s32, s16>> effects;
        bool dies;
        // Smashing is requested, not carried out, during the call: motion 44 is put in both
        // mNextMotion and mShotMotion, and the hit is left pending.
        bool smash;
        // Electrocution alone sets the kDead flag at once. The other deadly attackers here leave
        // the guard object in place.
        bool markedDead;
    } cases[] = {
        {"ability ring", MivoTypes::eAbilityRing_104, true, {}, false, false, false},
        {"electrocution", MivoTypes::eElectrocute_150, true, {}, true, false, true},
        {"electrocution of the dead", MivoTypes::eElectrocute_150, false, {}, false, false, false},
        {"any other", MivoTypes::eAlarm_1, true, {{64, 127}, {47, 90}}, true, true, false},
        {"any other on the dead", MivoTypes::eAlarm_1, false, {}, false, false, false},
        {"type 8: no sounds", static_cast<MivoTypes>(8), true, {}, true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Grox* guard = MakeGuardWith({});
        LivingWorld::Living* attacker = Attacker(c.type);
        guard->mHealth = c.alive ? FP(1) : FixedPoint{};
        guard->mLivingFlags = 0;
        mSounds->Clear();
        FreshEvents();
        // These attackers return 1 even where they have no effect, such as the ring or a blow to a
        // dead guard.
        EXPECT_EQ(guard->vTakeDamage(attacker), 1);
        EXPECT_EQ(EffectsPlayed(), c.effects);
        // Health stays at 1 only for a living guard whose attacker does not kill. The dead cases
        // start at 0 and remain there.
        EXPECT_EQ(guard->mHealth.fpValue, c.alive && !c.dies ? FP(1).fpValue : 0);
        EXPECT_EQ(DeathEventRaisedBy(guard), c.dies);
        EXPECT_EQ(guard->mFlags.Get(BaseGameObject::kDead), c.markedDead);
        EXPECT_EQ(guard->mNextMotion, c.smash ? 44 : -1);
        EXPECT_EQ(guard->mShotMotion, c.smash ? 44 : -1);
        EXPECT_EQ((guard->mLivingFlags & BaseZaduzGameObject::kHitPending) != 0, c.smash);
        Destroy(attacker);
        Destroy(guard);
    }

    // The electric wall only makes the guard cry out, at its own pitch.
    Grox* guard = MakeGuardWith({});
    LivingWorld::Living* wall = Attacker(MivoTypes::eElectricWall_39);
    // An arbitrary pitch that the cry has to repeat, which shows that it comes from the guard's
    // own field.
    guard->mVoicePitch = 33;
    mSounds->Clear();
    EXPECT_EQ(guard->vTakeDamage(wall), 1);
    ASSERT_EQ(mSounds->Definitions().size(), 1u);
    EXPECT_EQ(mSounds->Definitions()[0].def, &sGroxVoxcallEntries_560868[10]);
    EXPECT_EQ(mSounds->Definitions()[0].pitchMin, 33);
    EXPECT_EQ(guard->mHealth.fpValue, FP(1).fpValue);
    EXPECT_FALSE(guard->BrainIs(&Grox::Brain_Death_0_4BBFB0));
    Destroy(wall);
    Destroy(guard);
}

// Facing decides between two deaths: a guard that faces the dog is thrown back in motion 34, and
// one with the dog behind it gets motion 44 instead.
TEST_F(GroxDamageTest, TheDogsBiteKnocksBackAGuardFacingItAndSmashesOneThatIsNot)
{
    const struct
    {
        bool facingLeft;
        s16 dogX;
        bool faces;
        s32 velocity;
    } cases[] = {
        {false, kGuardX + 20, true, -0x64000},
        {true, kGuardX - 20, true, 0x64000},
        {false, kGuardX - 20, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.facingLeft << " " << c.dogX);
        Fixtures::GroxFields fields;
        // Start direction 0 faces left and 1 faces right.
        fields.startDirection = c.facingLeft ? 0 : 1;
        Grox* guard = MakeGuardWith({}, fields);
        LivingWorld::Living* dog = Attacker(MivoTypes::eDurg_126, c.dogX);
        sGnFrame_5C1B84 = 70;
        mSounds->Clear();
        FreshEvents();
        EXPECT_EQ(guard->vTakeDamage(dog), 1);
        EXPECT_EQ(guard->mHealth.fpValue, 0);
        EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Death_0_4BBFB0));
        EXPECT_TRUE(guard->mLivingFlags & BaseZaduzGameObject::kHitPending);
        EXPECT_TRUE(DeathEventRaisedBy(guard));
        ASSERT_EQ(mSounds->Definitions().size(), 1u);
        // This sound comes from another table than the one EffectsPlayed reads, so its definition
        // is compared directly.
        EXPECT_EQ(mSounds->Definitions()[0].def, &sEnvironmentSfx_table[9]);
        const s16 motion = c.faces ? 34 : 44;
        EXPECT_EQ(guard->mNextMotion, motion);
        EXPECT_EQ(guard->mShotMotion, motion);
        // Knockback starts within the call, although it is also left as the requested motion. The
        // smash is only requested, so the current motion is still 0.
        EXPECT_EQ(guard->mCurrentMotion, c.faces ? 34 : 0);
        // Raw fixed point speed, directed away from the dog: a guard facing right is thrown to the
        // left, hence the negative value.
        EXPECT_EQ(guard->mVelocityX.fpValue, c.velocity);
        if (c.faces)
        {
            // Frame 70 plus 10.
            EXPECT_EQ(guard->mMotionTimer, 80);
        }
        Destroy(dog);
        Destroy(guard);
    }

    // A dead guard in knockback or smash is skipped.
    for (const s16 motion : {34, 44})
    {
        Grox* guard = MakeGuardWith({});
        LivingWorld::Living* dog = Attacker(MivoTypes::eDurg_126);
        guard->mHealth = FixedPoint{};
        guard->mCurrentMotion = motion;
        // All flags start at zero, so any flag set by the bite would show in the check below, even
        // though the call returns 1.
        guard->mLivingFlags = 0;
        EXPECT_EQ(guard->vTakeDamage(dog), 1);
        EXPECT_EQ(guard->mLivingFlags, 0);
        EXPECT_EQ(guard->mNextMotion, -1);
        Destroy(dog);
        Destroy(guard);
    }
}

TEST_F(GroxDamageTest, TheHerosHitFromTheFrontRespondsFromBehindAlertsAndBothPushTheGuardBack)
{
    const struct
    {
        const char* what;
        bool facingLeft;
        s16 heroX;
        bool invisible;
        Grox::TGroxBrainFn brain;
        // The push goes backwards from the way the guard faces, not away from the hero. In the
        // "behind" case the hero stands 20 to the left, and the guard, facing right, still moves
        // 25 to the left.
        s32 x;
    } cases[] = {
        {"in front", false, kGuardX + 20, false, &Grox::Brain_Shooting_29_4BF750, kGuardX - 25},
        {"in front, facing left", true, kGuardX - 20, false, &Grox::Brain_Shooting_29_4BF750, kGuardX + 25},
        {"behind", false, kGuardX - 20, false, &Grox::Brain_GetAlerted_23_4BEC40, kGuardX - 25},
        {"in front but invisible", false, kGuardX + 20, true, &Grox::Brain_GetAlerted_23_4BEC40, kGuardX - 25},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::GroxFields fields;
        fields.startDirection = c.facingLeft ? 0 : 1;
        Grox* guard = MakeGuardWith({}, fields);
        LivingWorld::Living* hero = Attacker(MivoTypes::eJex_69, c.heroX);
        if (c.invisible)
        {
            // Invisibility makes a hero in front count as unseen, so the guard is alerted instead
            // of shooting. The push is the same.
            hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
        }
        sControlledCharacter_5C1B8C = hero;
        sGnFrame_5C1B84 = 90;
        guard->mVelocityX = FixedPoint{};
        // A hero in sight is answered with a shot, one unseen with the alerted brain.
        EXPECT_EQ(guard->vTakeDamage(hero), 1);
        EXPECT_TRUE(guard->BrainIs(c.brain));
        sControlledCharacter_5C1B8C = nullptr;
        EXPECT_EQ(guard->mCurrentMotion, 34);
        EXPECT_EQ(guard->mMotionTimer, 100);
        EXPECT_EQ(guard->mPosX.fpValue, FP(c.x).fpValue) << "one block back";
        // The guard is moved in one step: its position changes during the call and no speed is
        // left over.
        EXPECT_EQ(guard->mVelocityX.fpValue, 0);
        EXPECT_EQ(guard->mHealth.fpValue, FP(1).fpValue);
        Destroy(hero);
        Destroy(guard);
    }

    // Dead, or already knocked back, smashed or getting up: nothing.
    for (const s16 motion : {0, 34, 44, 35})
    {
        Grox* guard = MakeGuardWith({});
        LivingWorld::Living* hero = Attacker(MivoTypes::eJex_69);
        guard->mCurrentMotion = motion;
        // Motion 0 stands for the dead case. In the other three the guard is alive, and its motion
        // alone makes it ignore the hit.
        if (motion == 0)
        {
            guard->mHealth = FixedPoint{};
        }
        EXPECT_EQ(guard->vTakeDamage(hero), 1);
        EXPECT_EQ(guard->mCurrentMotion, motion);
        EXPECT_EQ(guard->mPosX.fpValue, FP(kGuardX).fpValue);
        Destroy(hero);
        Destroy(guard);
    }
}

// ---- Bursting, death drops, waking and lifts ----

TEST_F(GroxDamageTest, BurstingLeavesPiecesBloodAndSmokeAndHandsTheGuardToItsDeath)
{
    // Half scale lowers both volumes and halves the height of the blood above the floor, from 30
    // to 15.
    const struct
    {
        bool half;
        s16 gibsVolume;
        s16 splatVolume;
        s32 bloodY;
    } cases[] = {{false, 127, 90, kFloorY - 30}, {true, 80, 60, kFloorY - 15}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.half);
        Fixtures::GroxFields fields;
        fields.scale = c.half ? 1 : 0;
        Grox* guard = MakeGuardWith({}, fields);
        // Speeds and motion start away from zero so that the burst can be seen to reset them.
        guard->mVelocityX = FP(3);
        guard->mVelocityY = FP(2);
        guard->mCurrentMotion = 36;
        // Taken before the burst, because the blood is expected where the guard stood at that
        // moment.
        const FixedPoint x = guard->mPosX;
        sGnFrame_5C1B84 = 10;
        mSounds->Clear();
        FreshEvents();
        guard->BlowToGibs_4B8020();
        EXPECT_EQ(LivingWorld::ListedOf<Gibs>().size(), 1u);
        const std::vector<Blood*> blood = Bloods();
        ASSERT_EQ(blood.size(), 1u);
        const Fixtures::BloodAsked spray = Fixtures::AskedOf(*blood[0]);
        EXPECT_EQ(spray.x, x);
        EXPECT_EQ(spray.y, FP(c.bloodY));
        EXPECT_EQ(spray.count, 20);
        EXPECT_EQ(EffectsPlayed(), (std::vector<std::pair<s32, s16>>{{64, c.gibsVolume}, {47, c.splatVolume}}));
        EXPECT_EQ(guard->mAnimation.mAnimFlags & AnimationBase::eBit3_Render, 0u);
        EXPECT_EQ(guard->mCurrentMotion, 0);
        EXPECT_EQ(guard->mVelocityX.fpValue, 0);
        EXPECT_EQ(guard->mVelocityY.fpValue, 0);
        EXPECT_EQ(guard->mHealth.fpValue, 0);
        // Frame 10 plus 60. A direct burst goes on to Brain_Death_0_4BBFB0, whereas the one caused
        // by a blast goes to Brain_ReturnControlToJexAndDie_1_4BC410.
        EXPECT_EQ(guard->mBrainTimer, 70);
        EXPECT_EQ(guard->UpdateDelay(), 40);
        EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Death_0_4BBFB0));
        EXPECT_TRUE(DeathEventRaisedBy(guard));
        for (Blood* b : blood)
        {
            Destroy(b);
        }
        for (Gibs* g : LivingWorld::ListedOf<Gibs>())
        {
            Destroy(g);
        }
        Destroy(guard);
    }
}

TEST_F(GroxDamageTest, ADeathDropAmongTheRecordsAtItsPointKillsALivingGuard)
{
    // Both records cover the same rectangle, and the soft landing is placed first, so a lookup at
    // the guard's position meets it before the drop.
    const Fixtures::PathRecordDesc soft{static_cast<u16>(TlvTypes::SoftLanding_75), 0, 0, kGuardX - 30, kFloorY - 30,
                                        kGuardX + 30, kFloorY + 5, {}};
    const Fixtures::PathRecordDesc drop{kDeathDrop, 0, 0, kGuardX - 30, kFloorY - 30, kGuardX + 30, kFloorY + 5, {}};
    for (const bool alive : {true, false})
    {
        SCOPED_TRACE(alive);
        Grox* guard = MakeGuardWith({soft, drop});
        guard->mHealth = alive ? FP(1) : FixedPoint{};
        guard->mVelocityX = FP(2);
        guard->mVelocityY = FP(3);
        // A marker value: it becomes 0 when the guard enters the death brain and stays 9 when a
        // dead guard ignores the drop.
        guard->mBrainSubState = 9;
        guard->mLivingFlags = 0;
        FreshEvents();
        Path_TLV* first = sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, guard->mPosX, guard->mPosY, guard->mPosX,
                                                                 guard->mPosY);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->mTlvType, TlvTypes::DeathDrop_4) << "the drop is found further on";
        // Only the first record at the point is handed over. The guard has to go on through the
        // records there to reach the drop.
        guard->vOn_TLV_Collision(first);
        EXPECT_EQ(guard->BrainIs(&Grox::Brain_DeathDropDeath_3_4BC1E0), alive);
        EXPECT_EQ(guard->mCurrentMotion, alive ? 7 : 0);
        EXPECT_EQ(guard->mBrainSubState, alive ? 0 : 9);
        EXPECT_EQ(guard->mVelocityX.fpValue, alive ? 0 : FP(2).fpValue);
        EXPECT_EQ((guard->mLivingFlags & BaseZaduzGameObject::kMotionChanged) != 0, alive);
        EXPECT_EQ(guard->mHealth.fpValue, 0);
        EXPECT_EQ(DeathEventRaisedBy(guard), alive);
        Destroy(guard);
    }
}

// Waking writes state 1 into the path record whatever the stay-awake field says. That field
// matters when a guard is next built from the record: with 1 it starts inactive, with 0 it sleeps
// again.
TEST_F(GroxDamageTest, AWokenGuardsRecordKeepsAGuardThatStaysAwakeFromSleepingAgain)
{
    for (const s16 stayAwake : {1, 0})
    {
        SCOPED_TRACE(stayAwake);
        Fixtures::GroxFields fields;
        // Start state 2 makes the guard begin in its sleeping brain.
        fields.startState = 2;
        fields.stayAwake = stayAwake;
        Grox* guard = MakeGuardWith({}, fields);
        ASSERT_TRUE(guard->BrainIs(&Grox::Brain_Sleeping_34_4B9170));
        guard->WakeUp_4B93B0();
        EXPECT_EQ(guard->mNextMotion, 33);
        EXPECT_TRUE(guard->BrainIs(&Grox::Brain_WakingUp_31_4B9390));
        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
        EXPECT_EQ(record->mTlvState, 1);
        Destroy(guard);

        // The world is not set up again here, since a fresh record would lose the state written by
        // the first guard.
        Grox* again = RemakeGuard();
        EXPECT_TRUE(again->BrainIs(stayAwake ? &Grox::Brain_Inactive_32_4B9430 : &Grox::Brain_Sleeping_34_4B9170));
        Destroy(again);
    }
}

// The search reaches 50 ahead, two blocks of 25, and is measured to the lift's middle: 45 is found
// and 55 is not. At 55 the near edge of the platform is only 5 away, so the edge does not count. A
// stop 45 behind the guard is ignored, and so is another type of platform at a distance that would
// do.
TEST_F(GroxDamageTest, ALiftStopTwoBlocksAheadIsFoundWhenItsMiddleIsNearer)
{
    const struct
    {
        bool facingLeft;
        s16 middle;
        MivoTypes type;
        bool found;
    } cases[] = {
        {false, kGuardX + 45, MivoTypes::eLiftPoint_78, true},
        {false, kGuardX + 55, MivoTypes::eLiftPoint_78, false},
        {true, kGuardX - 45, MivoTypes::eLiftPoint_78, true},
        {true, kGuardX + 45, MivoTypes::eLiftPoint_78, false},
        {false, kGuardX + 45, MivoTypes::eTrapDoor_142, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.facingLeft << " " << c.middle);
        Fixtures::GroxFields fields;
        fields.startDirection = c.facingLeft ? 0 : 1;
        Grox* guard = MakeGuardWith({}, fields);
        // Its box: 5 either side of the middle, from its line 10 above the guard's feet down 20.
        LivingWorld::Platform* lift =
            MakePlatform(static_cast<s16>(c.middle - 50), kFloorY - 10, static_cast<s16>(c.middle + 50), kFloorY + 10);
        lift->SetType(c.type);
        EXPECT_EQ(guard->FindLiftPoint_4B9B40(), c.found);
        Destroy(lift);
        Destroy(guard);
    }
}

} // namespace

} // namespace GroxDamageTests
