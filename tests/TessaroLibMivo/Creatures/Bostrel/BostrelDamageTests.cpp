/*
 * Drives a Bostrel boss through bullets, other attackers, death drops, possession and the loss of
 * its platform, and checks the motion, brain, health, events, sounds and switches it ends with. A
 * test builds the boss, sets the globals its handlers read (frame counter, random seed, switches,
 * controlled character), calls one handler and compares fields. Sounds arrive through an observer
 * that the fixture installs, which stores them in one static list. That list and the events
 * outlast a single call, so they have to be emptied before the call whose effects are checked.
 */
#include "TessaroLibMivo/Creatures/Bostrel/BostrelWorld.hpp"

#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Hazards/Bullet.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace BostrelDamageTests {

using namespace BostrelTesting;

// A static behind a function, because the observer is a plain function pointer and cannot carry a
// list of its own. The list lives on between tests, so SetUp empties it.
std::vector<const SfxDefinition*>& Heard()
{
    static std::vector<const SfxDefinition*> heard;
    return heard;
}

// Keeps just the definition's address, which is what Said compares; the four numbers are dropped.
void Hear(const SfxDefinition* def, s16, s16, s16, s16)
{
    Heard().push_back(def);
}

// Compares addresses in the speech table, not contents, so two words with equal definitions still
// count as different. A match anywhere since the last clear is enough.
bool Said(BostrelSpeak word)
{
    for (const SfxDefinition* def : Heard())
    {
        if (def == &sBostrelSpeakSfx[static_cast<s32>(word)])
        {
            return true;
        }
    }
    return false;
}

// The seed from which the next random byte is the value, when the table holds it.
std::optional<u8> SeedOf(u8 value)
{
    // The table's index doubles as the seed. If the value stands in it more than once the first
    // place wins, which is as good as any other for the next draw.
    for (s32 i = 0; i < 256; ++i)
    {
        if (sRandomBytes_546744[i] == value)
        {
            return static_cast<u8>(i);
        }
    }
    return std::nullopt;
}

class BostrelDamageTest : public BostrelTest
{
protected:
    void SetUp() override
    {
        BostrelTest::SetUp();
        Heard().clear();
        // Installed last, so that sounds played while the base fixture sets up its world are not
        // recorded.
        Sound_SetDefinitionObserverForTests(&Hear);
    }

    void TearDown() override
    {
        // Taken out before the base fixture tears its world down, so that nothing played there
        // reaches the list.
        Sound_SetDefinitionObserverForTests(nullptr);
        BostrelTest::TearDown();
    }

    // The shot starts in the boss's own column, 20 above its feet. Only the sign of xDistance
    // tells which way it flies: 640 goes right, -640 left.
    Bullet* MakeBullet(BulletType type, s32 xDistance)
    {
        auto* bullet = mivo_new<Bullet>();
        bullet->ctor_414540(nullptr, type, FP(kX), FP(kY - 20), FP(xDistance), 0, FP(1), 0);
        return bullet;
    }

    LivingWorld::Living* Attacker(MivoTypes type, s16 x = kX + 30) { return Make(FP(x), FP(kY), FP(1), type); }

    // What the boss raised is looked up after one reset, so asking also moves the event state on.
    // Ask once for each act.
    static bool ToldOfBy(Bostrel* boss)
    {
        Events_Reset_Active_422DA0();
        return Event_Get_422C00(kEventTallekComfort) == boss;
    }

    // Resets twice, one more than ToldOfBy does, so an event left by an earlier case cannot be
    // taken for a new one.
    static void FreshEvents()
    {
        Events_Reset_Active_422DA0();
        Events_Reset_Active_422DA0();
    }

    // Reads the animation's render bit, not the object's kDrawable flag. A burst boss loses this
    // bit, while one waiting to spawn loses the flag.
    static bool Drawn(const Bostrel* boss) { return (boss->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0; }
};

// ---- Bullets ----

TEST_F(BostrelDamageTest, ABulletSpraysByItsKindStartsTheShakeAndDriftsItAwayFromTheShot)
{
    // Types 0 and 2 give two bursts, types 1 and 3 one, and value 5 none. The shake and the death
    // brain start in every row, so they do not depend on the blood.
    const struct
    {
        BulletType type;
        s32 xDistance;
        u8 seed;
        s32 bursts;
    } cases[] = {
        {BulletType::eLevelShot_0, 640, 0, 2},           {BulletType::eLevelShot_0, -640, 77, 2},
        {BulletType::eLevelShotPlayerSide_2, 0, 13, 2},  {BulletType::eZShotControlled_1, 640, 5, 1},
        {BulletType::eZShot_3, -640, 9, 1},              {static_cast<BulletType>(5), 640, 9, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<s32>(c.type) << " " << c.xDistance);
        Bostrel* boss = Standing();
        Bullet* bullet = MakeBullet(c.type, c.xDistance);
        // A distance of 0 counts as left for the blood but as right for the drift checked below,
        // which is why the third row uses it.
        const s32 d = c.xDistance > 0 ? 1 : -1;
        // The two bytes are drawn here just as the handler will draw them, and the seed is then
        // put back so that the handler gets the same pair. Y comes first; swapping the two lines
        // would exchange the expected offsets.
        sRandomSeed_5D1E10 = c.seed;
        const s32 yByte = Math_NextRandom() & 15;
        const s32 xByte = Math_NextRandom() & 15;
        sRandomSeed_5D1E10 = c.seed;
        sGnFrame_5C1B84 = 40;
        FreshEvents();
        EXPECT_EQ(boss->vTakeDamage(bullet), 1);

        const std::vector<Blood*> blood = LivingWorld::ListedOf<Blood>();
        ASSERT_EQ(static_cast<s32>(blood.size()), c.bursts);
        if (c.bursts == 2)
        {
            EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(c.seed + 2)) << "two draws, the y speed's first";
            const Fixtures::BloodAsked spray = Fixtures::AskedOf(*blood[0]);
            EXPECT_EQ(spray.x, FP(kX + 6 * d));
            EXPECT_EQ(spray.y, FP(kY - 25));
            // The byte is 0 to 15, so a shot to the right gives 16 to 31 and one to the left 16
            // down to 1: the spray's x offset stays positive either way. The y offset runs from -8
            // to 7.
            EXPECT_EQ(spray.xOff, FP(16 + d * xByte));
            EXPECT_EQ(spray.yOff, FP(yByte - 8));
            EXPECT_EQ(spray.count, 12);
            const Fixtures::BloodAsked spatter = Fixtures::AskedOf(*blood[1]);
            EXPECT_EQ(spatter.x, FP(kX + 12 * d));
            EXPECT_EQ(spatter.xOff, FP(6 * d));
            EXPECT_EQ(spatter.yOff, FixedPoint{});
            EXPECT_EQ(spatter.count, 8);
        }
        else if (c.bursts == 1)
        {
            const Fixtures::BloodAsked burst = Fixtures::AskedOf(*blood[0]);
            EXPECT_EQ(burst.x, FP(kX));
            EXPECT_EQ(burst.y, FP(kY - 25));
            EXPECT_EQ(burst.xOff, FixedPoint{});
            EXPECT_EQ(burst.count, 25);
        }

        EXPECT_EQ(boss->mCurrentMotion, 21);
        EXPECT_EQ(boss->mNextMotion, -1);
        // 0x41 is a raw 16.16 value, about 0.001, so the drift carries a direction and hardly any
        // distance.
        EXPECT_EQ(boss->mVelocityX.fpValue, c.xDistance >= 0 ? 0x41 : -0x41);
        // With the frame counter at 40, the knockback time is 5 frames ahead and the explode time
        // 20.
        EXPECT_EQ(boss->mShotKnockbackTime, 45);
        EXPECT_EQ(boss->mShotExplodeTime, 60);
        EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_4_Death_442010));
        EXPECT_EQ(boss->mBrainSubState, 4);
        // Health is gone at the first hit, although the shake of substate 4 is still to play.
        EXPECT_EQ(boss->mHealth, FixedPoint{});
        EXPECT_TRUE(ToldOfBy(boss));
        // Blood left in the world would be counted in the next row's number of bursts.
        for (Blood* b : blood)
        {
            Destroy(b);
        }
        Destroy(bullet);
        Destroy(boss);
    }
}

TEST_F(BostrelDamageTest, FireForTheWholeShakeBurstsItAndOneHitLetsItFallBackLieNinetyFramesAndShrink)
{
    // Shot every frame: the shake runs out 20 frames after the first hit and the next brain run
    // bursts it.
    Bostrel* boss = Standing();
    // The first hit at 100 sets the knockback time to 105 and the explode time to 120. Later hits
    // must put off the fall but not the burst: the boss vanishes in round 21, with the counter at
    // 121.
    sGnFrame_5C1B84 = 100;
    s32 burstAt = -1;
    for (s32 frame = 0; frame < 30 && burstAt < 0; ++frame)
    {
        boss->vTakeDamage(MakeBullet(BulletType::eLevelShot_0, 640));
        Frame(boss);
        EXPECT_NE(boss->mCurrentMotion, 3) << "under fire it never falls back";
        if (!Drawn(boss))
        {
            burstAt = frame;
        }
        ++sGnFrame_5C1B84;
    }
    EXPECT_EQ(burstAt, 21);
    EXPECT_FALSE(LivingWorld::ListedOf<Gibs>().empty());
    Destroy(boss);
    // The second half ends by checking that there are no gibs, so those of the burst have to go
    // first.
    for (Gibs* g : LivingWorld::ListedOf<Gibs>())
    {
        Destroy(g);
    }

    // Shot once from the left (the bullet goes right): 5 frames on it falls back facing left,
    // lies and shrinks for 90 frames, and goes.
    boss = Standing();
    sGnFrame_5C1B84 = 100;
    boss->vTakeDamage(MakeBullet(BulletType::eLevelShot_0, 640));
    s32 fellAt = -1;
    s32 lyingFrom = -1;
    s32 goneAt = -1;
    FixedPoint scaleBefore = boss->mSpriteScale;
    for (s32 frame = 0; frame < 200 && goneAt < 0; ++frame)
    {
        // Here the counter moves before the frame runs, so round 5 sees 106, the first value past
        // the knockback time of 105.
        ++sGnFrame_5C1B84;
        Frame(boss);
        if (fellAt < 0 && boss->mCurrentMotion == 3)
        {
            fellAt = frame;
            EXPECT_TRUE(FacesLeft(boss));
        }
        // Substate 1 is the lying one. The scale is taken again at its start, so that the
        // comparison at the end covers just the shrinking.
        if (lyingFrom < 0 && boss->mBrainSubState == 1)
        {
            lyingFrom = frame;
            scaleBefore = boss->mSpriteScale;
        }
        if (boss->mFlags.Get(BaseGameObject::kDead))
        {
            goneAt = frame;
        }
    }
    EXPECT_EQ(fellAt, 5);
    ASSERT_GE(lyingFrom, 0);
    // Ninety frames of lying, and one more in which the dead flag is first seen.
    EXPECT_EQ(goneAt - lyingFrom, 91);
    EXPECT_TRUE(FP_Less(boss->mSpriteScale, scaleBefore)) << "it shrank away";
    EXPECT_TRUE(LivingWorld::ListedOf<Gibs>().empty());
}

// ---- The other attackers ----

TEST_F(BostrelDamageTest, EachAttackerRowHurtsKillsOrLeavesTheBossAsItSays)
{
    struct Case
    {
        s16 type;
        s16 brainSub; // -1: not the death brain
        s16 motion;
        bool dead;
        bool told;
    };
    // Types 30, 46, 86 and 109 start substate 2 with the motion unchanged; 48, 89 and 107 start
    // substate 0 in motion 8. Both groups keep their health for now, since "dead" here means zero
    // health, not the kDead flag. Types 150 and 126 take the health at once. Type 39 gets a cry
    // and type 3 nothing at all.
    const Case cases[] = {
        {30, 2, 0, false, true},   {46, 2, 0, false, true}, {86, 2, 0, false, true}, {109, 2, 0, false, true},
        {48, 0, 8, false, true},   {89, 0, 8, false, true}, {107, 0, 8, false, true}, {150, 3, 0, true, true},
        {126, 5, 3, true, true},   {39, -1, 0, false, false}, {3, -1, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        Bostrel* boss = Standing();
        LivingWorld::Living* attacker = Attacker(static_cast<MivoTypes>(c.type));
        sGnFrame_5C1B84 = 30;
        Heard().clear();
        FreshEvents();
        // The call answers 1 even for the types that change nothing, so its result does not tell
        // whether the boss was hurt.
        EXPECT_EQ(boss->vTakeDamage(attacker), 1);
        EXPECT_EQ(boss->BrainIs(&Bostrel::Brain_4_Death_442010), c.brainSub >= 0);
        if (c.brainSub >= 0)
        {
            EXPECT_EQ(boss->mBrainSubState, c.brainSub);
        }
        EXPECT_EQ(boss->mCurrentMotion, c.motion);
        EXPECT_EQ(boss->mHealth == FixedPoint{}, c.dead);
        EXPECT_EQ(ToldOfBy(boss), c.told);
        EXPECT_EQ(Said(BostrelSpeak::eHurt_9), c.type == 39) << "the electric wall only hurts its voice";
        if (c.type == 150)
        {
            EXPECT_FALSE(Drawn(boss));
            // One frame past the counter's 30.
            EXPECT_EQ(boss->mBrainTimer, 31);
        }

        // Dying, it takes no more damage.
        const s16 sub = boss->mBrainSubState;
        // Type 109 puts a standing boss in substate 2, so the rows left at 0, 3 or 5 show that a
        // second hit is ignored.
        if (c.brainSub >= 0)
        {
            EXPECT_EQ(boss->vTakeDamage(Attacker(MivoTypes::eExplosion_109)), 1);
            EXPECT_EQ(boss->mBrainSubState, sub);
        }
        Destroy(boss);
    }
}

TEST_F(BostrelDamageTest, TheDogKillsAStandingBossTurnedTowardsItButNotOneKnockedBack)
{
    // The dog stands 30 to either side, and the boss must end up facing it although it was built
    // the same way both times.
    const struct
    {
        s16 dogX;
        bool facesLeftAfter;
    } sides[] = {{kX + 30, false}, {kX - 30, true}};
    for (const auto& s : sides)
    {
        Bostrel* boss = Standing();
        // Given a speed first, so that the zero below shows the handler stopped it.
        boss->mVelocityX = FP(2);
        boss->vTakeDamage(Attacker(MivoTypes::eDurg_126, s.dogX));
        EXPECT_EQ(boss->mHealth, FixedPoint{});
        EXPECT_EQ(FacesLeft(boss), s.facesLeftAfter) << s.dogX;
        EXPECT_EQ(boss->mVelocityX, FixedPoint{});
        EXPECT_EQ(boss->mCurrentMotion, 3);
        Destroy(boss);
    }

    Bostrel* knocked = Standing();
    // Motion 3 is the knockback, and that alone shields it: health and the calm brain stay as they
    // were.
    knocked->SetAnim_43F9C0(3, 1);
    knocked->vTakeDamage(Attacker(MivoTypes::eDurg_126));
    EXPECT_EQ(knocked->mHealth, FP(1));
    EXPECT_TRUE(knocked->BrainIs(&Bostrel::Brain_0_Calm_WalkAround_440B40));
}

TEST_F(BostrelDamageTest, ASlapKnocksItBackSayingHeyAbove32AndHurtUpTo32)
{
    // The draw decides the word: 32 is the highest byte for eHurt_9 and 33 the lowest for eHey_0,
    // with 0 and 255 as the ends of the range.
    const struct
    {
        u8 byte;
        BostrelSpeak word;
    } cases[] = {{0, BostrelSpeak::eHurt_9}, {32, BostrelSpeak::eHurt_9}, {33, BostrelSpeak::eHey_0},
                 {255, BostrelSpeak::eHey_0}};
    s32 tried = 0;
    for (const auto& c : cases)
    {
        const std::optional<u8> seed = SeedOf(c.byte);
        // A byte the table lacks can never be drawn, so its row is left out. The count after the
        // loop keeps the test from passing with fewer than two rows tried.
        if (!seed)
        {
            continue;
        }
        ++tried;
        SCOPED_TRACE(static_cast<s32>(c.byte));
        Bostrel* boss = Standing();
        LivingWorld::Living* hero = Attacker(MivoTypes::eJex_69);
        // Motion 62 is what makes the touch a slap; the same hero in motion 0 is tried further
        // down.
        hero->mCurrentMotion = 62;
        sGnFrame_5C1B84 = 70;
        sRandomSeed_5D1E10 = *seed;
        Heard().clear();
        EXPECT_EQ(boss->vTakeDamage(hero), 1);
        EXPECT_TRUE(Said(c.word));
        EXPECT_EQ(Heard().size(), 1u);
        EXPECT_EQ(boss->mLastThreatFrame, 70);
        EXPECT_EQ(boss->mCurrentMotion, 3);
        EXPECT_EQ(boss->mNextMotion, -1);
        EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_2_Slapped_441720));
        EXPECT_EQ(boss->mBrainSubState, 0);
        EXPECT_EQ(boss->mHealth, FP(1)) << "a slap does not hurt";
        Destroy(boss);
    }
    EXPECT_GE(tried, 2);

    // The hero touching it in any other motion does nothing.
    Bostrel* boss = Standing();
    LivingWorld::Living* hero = Attacker(MivoTypes::eJex_69);
    hero->mCurrentMotion = 0;
    Heard().clear();
    boss->vTakeDamage(hero);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(boss->mCurrentMotion, 0);
    EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_0_Calm_WalkAround_440B40));
}

// ---- Death drops and the end of life ----

TEST_F(BostrelDamageTest, ADeathDropEndsItsLifeAndASpawnSwitchBringsItBack)
{
    // The drop clears switch 7 but leaves switch 1 on, so with 1 the boss comes back without
    // anyone setting the switch again.
    const struct
    {
        s16 spawnSwitch;
        bool cleared;
    } cases[] = {{7, true}, {1, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.spawnSwitch);
        Fixtures::BostrelFields f;
        f.spawnSwitchId = c.spawnSwitch;
        f.spawnDelay = 4;
        Bostrel* boss = Standing(f, {}, {Fixtures::DeathDropRecord(560, 60, 600, 140)});
        SwitchStates_Do_Operation_465F00(c.spawnSwitch, SwitchOp::eSetTrue_0);
        // Appeared, it walks into the drop twice and comes back each time.
        for (s32 life = 0; life < 2; ++life)
        {
            s32 frames = 0;
            // The limit of 20 leaves room for the spawn delay of 4 and turns a boss that never
            // appears into a failed check instead of an endless loop.
            while (!boss->mFlags.Get(BaseGameObject::kDrawable) && frames < 20)
            {
                Frame(boss);
                ++sGnFrame_5C1B84;
                ++frames;
            }
            ASSERT_TRUE(boss->mFlags.Get(BaseGameObject::kDrawable));
            EXPECT_EQ(static_cast<s32>(boss->Type()), 67);

            boss->mPosX = FP(580);
            Heard().clear();
            FreshEvents();
            boss->vOn_TLV_Collision(mPath.TLV_Get_At_4DB290(nullptr, boss->mPosX, boss->mPosY, boss->mPosX,
                                                            boss->mPosY));
            EXPECT_TRUE(Said(BostrelSpeak::eHurt_9));
            EXPECT_TRUE(ToldOfBy(boss));
            // The same object is used again, so it must not be marked for removal. While it waits
            // it is hidden and its type is 0 instead of 67.
            EXPECT_FALSE(boss->mFlags.Get(BaseGameObject::kDead));
            EXPECT_FALSE(boss->mFlags.Get(BaseGameObject::kDrawable));
            EXPECT_EQ(static_cast<s32>(boss->Type()), 0);
            EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_5_WaitToSpawn_442490));
            EXPECT_EQ(boss->mBrainSubState, 0);
            EXPECT_EQ(X(boss), kX) << "back at its record";
            EXPECT_EQ(boss->mHealth, FP(1));
            EXPECT_EQ(SwitchStates_Get_466020(static_cast<u16>(c.spawnSwitch)) == 0, c.cleared);
            if (c.cleared)
            {
                // Ten frames are well over the delay of 4, so it is the switch that holds it back
                // and not the delay.
                for (s32 i = 0; i < 10; ++i)
                {
                    Frame(boss);
                    ++sGnFrame_5C1B84;
                }
                EXPECT_FALSE(boss->mFlags.Get(BaseGameObject::kDrawable)) << "it waits for its switch";
                SwitchStates_Do_Operation_465F00(c.spawnSwitch, SwitchOp::eSetTrue_0);
            }
        }
        Destroy(boss);
    }

    // Without a spawn switch the drop removes it; a dead boss falls through a drop unharmed again.
    Bostrel* boss = Standing({}, {}, {Fixtures::DeathDropRecord(560, 60, 600, 140)});
    boss->mPosX = FP(580);
    Path_TLV* drop = mPath.TLV_Get_At_4DB290(nullptr, boss->mPosX, boss->mPosY, boss->mPosX, boss->mPosY);
    boss->vOn_TLV_Collision(drop);
    EXPECT_TRUE(boss->mFlags.Get(BaseGameObject::kDead));
    Heard().clear();
    // The second call meets a boss already marked dead, and the empty list shows that it does not
    // cry out again.
    boss->vOn_TLV_Collision(drop);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(BostrelDamageTest, ItsEndClearsTheHelpSwitchAndASpecialKindSetsItsDeathSwitchUnlessItsMovieSwitchIsOn)
{
    constexpr s16 kHelp = 20;
    constexpr s16 kDeath = 21;
    constexpr s16 kMovie = 22;
    // Kinds 1, 2 and 3 set the death switch and kind 0 does not. The movie switch is tried with
    // kind 3, where it holds the death switch back.
    const struct
    {
        s16 kind;
        bool movieOn;
        bool deathSwitch;
    } cases[] = {{3, false, true}, {3, true, false}, {1, false, true}, {2, false, true}, {0, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.movieOn);
        for (s16 kind = 1; kind < Bostrel::kKindCount; kind++)
        {
            PutKind(kind);
        }
        Fixtures::BostrelFields f;
        f.kind = c.kind;
        f.helpSwitchId = kHelp;
        f.deathSwitchId = kDeath;
        f.playMovieSwitchId = kMovie;
        Bostrel* boss = Standing(f);
        // Wiped after the boss is built, so that the checks see just what this case sets. The help
        // switch is then turned on, or finding it off would prove nothing.
        sSwitchStates_5C1A28 = SwitchStates{};
        SwitchStates_Do_Operation_465F00(kHelp, SwitchOp::eSetTrue_0);
        if (c.movieOn)
        {
            SwitchStates_Do_Operation_465F00(kMovie, SwitchOp::eSetTrue_0);
        }
        boss->ToDead_43F640();
        EXPECT_EQ(SwitchStates_Get_466020(kHelp), 0);
        EXPECT_EQ(SwitchStates_Get_466020(kDeath) != 0, c.deathSwitch);
        EXPECT_TRUE(boss->mFlags.Get(BaseGameObject::kDead));
        Destroy(boss);
    }
}

TEST_F(BostrelDamageTest, APossessedBossThatDiesGivesControlBackAndAsksForThePossessionsCamera)
{
    // A nextLevel of 0 stands for no level to go to: control still returns to the hero, but the
    // camera request is left out.
    for (const s16 nextLevel : {1, 0})
    {
        SCOPED_TRACE(nextLevel);
        Bostrel* boss = Standing();
        sControlledCharacter_5C1B8C = boss;
        boss->mReturnLevel = 1;
        boss->mReturnPath = 2;
        boss->mReturnCamera = 7;
        gMap_5C3030.nextLevel = nextLevel;
        // A marker no request would write, so an untouched field can be told from a requested
        // camera.
        gMap_5C3030.nextCamera = -1;
        boss->ToDead_43F640();
        EXPECT_EQ(sControlledCharacter_5C1B8C, sActiveHero_5C1B68);
        if (nextLevel != 0)
        {
            EXPECT_EQ(gMap_5C3030.nextLevel, 1);
            EXPECT_EQ(gMap_5C3030.nextPath, 2);
            EXPECT_EQ(gMap_5C3030.nextCamera, 7);
            EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eInstantChange_0);
        }
        else
        {
            EXPECT_EQ(gMap_5C3030.nextCamera, -1) << "no camera asked for";
        }
        // The global outlives the case, so it is emptied before the next boss is built.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(boss);
    }
}

TEST_F(BostrelDamageTest, ItsPlatformGoingLeavesItFallingFromWhereItStood)
{
    Bostrel* boss = Standing();
    LivingWorld::Platform* platform = MakePlatform(460, 120, 540, 140);
    // Counts the boss as a rider, so the 0 below shows that it signed off.
    platform->vAddCount(boss);
    boss->mPlatformId = platform->mObjectId;
    // Lifted 3 above the floor, so that mLastLineY can be seen to come from the boss's own
    // position.
    boss->mPosY = FP(kY - 3);
    boss->vOnTrapDoorOpen();
    EXPECT_EQ(platform->mCount, 0);
    EXPECT_EQ(boss->mPlatformId, -1);
    EXPECT_EQ(boss->mLastLineY, FP(kY - 3));
    EXPECT_EQ(boss->mCurrentMotion, 6);
    EXPECT_EQ(boss->mNextMotion, -1);

    // Without a platform nothing happens.
    boss->SetAnim_43F9C0(0, 1);
    // The platform id is -1 since the first call, and motion 0 is put back so that another change
    // to 6 would show.
    boss->vOnTrapDoorOpen();
    EXPECT_EQ(boss->mCurrentMotion, 0);
}

} // namespace BostrelDamageTests
