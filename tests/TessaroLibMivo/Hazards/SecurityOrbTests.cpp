/*
 * Drives a SecurityOrb one update at a time: built from a path record, it waits for the hero's
 * chant, charges, fires a bolt at him and goes idle again. SecurityOrbTest puts the art, an active
 * hero and a start frame in place, then MakeOrb builds a world with one orb record and the orb
 * from it. Chant, Step and UpdatesToTheBolt move the orb through its states by events and the
 * global frame counter, so a chant must come before the step meant to answer it. Results are read
 * from the lists of live effects, captured sound calls, the blows TestHero counts and the flags
 * left in the record.
 */
#include "Hazards/SecurityOrb.hpp"

#include "Effects/Explosion.hpp"
#include "Effects/Flash.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Effects/ScreenShake.hpp"
#include "Effects/Sparks.hpp"
#include "Effects/ZapLine.hpp"
#include "Events/Events.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ElectricHazardsFiles.hpp"
#include "fixtures/Mivo/ZapFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SecurityOrbTests {

namespace {

using LivingWorld::ListedOf;

// The orb hovers in the camera's cell; the hero stands on the floor beside it.
constexpr s16 kOrbX = 500;
constexpr s16 kOrbY = 120;
constexpr s32 kHeroX = 560;
constexpr s32 kHeroY = 200;
constexpr u32 kStartFrame = 50;

// Counts the blows it takes.
class TestHero : public Jex
{
public:
    // Keeps the blow to itself and does not pass it on to Jex, so mHealth stays at whatever the
    // test set and a hit shows only in mHits and mFrom.
    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        ++mHits;
        mFrom = pFrom;
        return 1;
    }
    s32 mHits = 0;
    BaseGameObject* mFrom = nullptr;
};

// The semi-transparency mode sits in bits 5 and 6 of a texture page value: a page with 0x60 set
// gives 3, one with only 0x20 set gives 1.
s32 TPageBlend(const Flash* flash)
{
    return (flash->mTPages[0].mTPage >> 5) & 3;
}

class SecurityOrbTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::SecurityOrbAnimation()).bytes,
                  Fixtures::kSecurityOrbResourceId);
        // The bolt's art, without which a bolt is gone at once.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::SplineAnimation()).bytes, Fixtures::kSplineResourceId);
        mHero = mivo_new<TestHero>();
        mHero->ctor_408240(0);
        mHero->SetType(MivoTypes::eJex_69);
        mHero->mSpriteScale = FP(1);
        mHero->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                     LivingWorld::kFrameH, mAnim, 1, 1);
        mHero->mPosX = FP(kHeroX);
        mHero->mPosY = FP(kHeroY);
        // Must be above zero for the orb to deal its blow; the test of a hero with no health left
        // sets it back to 0.
        mHero->mHealth = FP(1);
        // The orb's constructor takes no hero. The tests make this one the active hero and also
        // name him as the sender of the chant.
        sActiveHero_5C1B68 = mHero;
        // The orb's timers are absolute frame numbers, so a known start makes them predictable: a
        // chant answered at frame 50 sets the timer to 70.
        sGnFrame_5C1B84 = kStartFrame;
    }

    SecurityOrb* MakeOrb(s16 scale = 0, s16 level = 0)
    {
        // Has to be set before the constructor runs, because the tint the orb is built with
        // depends on the level.
        gMap_5C3030.currentLevel = level;
        UseWorld({}, {{}, {Fixtures::SecurityOrbRecord(kOrbX, kOrbY, kOrbX + 20, kOrbY + 20, scale)}});
        *mLevelEntry = mData;
        Path_TLV* record = Record();
        // Set by hand, so that the tests which destroy the orb can see the flag cleared again.
        record->mFlags |= Path_TLV::kFlagExists;
        auto* orb = mivo_new<SecurityOrb>();
        // The orb gets the record together with the id worked out from it. Once the orb is
        // destroyed, the record's flags tell whether it may come back.
        orb->ctor_466350(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
        return orb;
    }

    // Looks the record up at each call; a pointer should not be kept across MakeOrb, which calls
    // UseWorld again.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::SecurityOrb_19, 0); }

    // One frame of the main loop for the orb: last frame's events go, it updates, animations step,
    // the frame counter moves on.
    static void Step(SecurityOrb* orb)
    {
        Frame(orb);
        // The counter moves after the update, so a test reading it after Step sees one more than
        // the orb saw. Expectations built on it have to allow for that one frame.
        ++sGnFrame_5C1B84;
    }

    // The hero chants in the frame before the orb's next update.
    void Chant() { Event_Broadcast_422BC0(kEventJexOhm, mHero); }

    // Updates until the orb makes its bolt; the updates taken, or -1 past the limit.
    static s32 UpdatesToTheBolt(SecurityOrb* orb, s32 limit = 40)
    {
        // Counts from 1, so the result includes the update that made the bolt. Any ZapLine in the
        // list ends the count, so no earlier bolt may still be listed when this is called.
        for (s32 i = 1; i <= limit; ++i)
        {
            Step(orb);
            if (!ListedOf<ZapLine>().empty())
            {
                return i;
            }
        }
        return -1;
    }

    TestHero* mHero = nullptr;
};

TEST_F(SecurityOrbTest, ItHoversAtItsRecordsCornerOnThePlaneAndInTheTintItsRecordAndLevelName)
{
    struct Case
    {
        const char* what;
        s16 scale;
        s16 level;
        s32 spriteScaleRaw;
        s16 plane;
        s16 layer;
        s16 tint;
    };
    // Only a scale of 1 means half size; the case with 3 shows that other values are not read as
    // half. Half size also moves the orb to plane 0 and from layer 27 to layer 8.
    const Case cases[] = {
        {"full size", 0, 0, 0x10000, 1, 27, 127},
        {"another scale value: full size", 3, 0, 0x10000, 1, 27, 127},
        {"half size", 1, 0, 0x8000, 0, 8, 127},
        {"on level 2", 0, 2, 0x10000, 1, 27, 137},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SecurityOrb* orb = MakeOrb(c.scale, c.level);
        EXPECT_EQ(orb->Type(), MivoTypes::eSecurityOrb_83);
        EXPECT_FALSE(orb->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(orb->mFlags.Get(BaseGameObject::kHitByThrowables));
        EXPECT_TRUE(orb->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kPurpleLightTarget);
        EXPECT_EQ(orb->mPosX.fpValue, FP(kOrbX).fpValue);
        EXPECT_EQ(orb->mPosY.fpValue, FP(kOrbY).fpValue);
        EXPECT_EQ(orb->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(orb->mScale, c.plane);
        EXPECT_EQ(orb->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(orb->mRed, c.tint);
        EXPECT_EQ(orb->mGreen, c.tint);
        EXPECT_EQ(orb->mBlue, c.tint);
        EXPECT_EQ(orb->mAnimation.mFrameTableOffset, LivingWorld::TableOf(819));
        EXPECT_EQ(orb->mState, SecurityOrb::eIdle_0);
        Destroy(orb);
    }
}

TEST_F(SecurityOrbTest, ARecordTooShortForItsScaleIsFatal)
{
    Fixtures::PathRecordDesc cut = Fixtures::SecurityOrbRecord(kOrbX, kOrbY, kOrbX + 20, kOrbY + 20);
    // Without a payload the record stops before the scale, which the constructor reads at offset
    // 16.
    cut.payload.clear();
    UseWorld({}, {{}, {cut}});
    auto* bare = mivo_new<SecurityOrb>();
    const std::string message = Fixtures::FatalOf([&] { bare->ctor_466350(Record(), 0); });
    EXPECT_NE(message.find("too short for its field at 16"), std::string::npos) << message;
    // Freed directly and not through Destroy, since the constructor stopped before the orb was
    // complete.
    mivo_delete_free_495540(bare);
}

TEST_F(SecurityOrbTest, ItHumsOnItsSecondSixthAndTenthFramesSofterAndHigherAtHalfSize)
{
    struct Case
    {
        s16 scale;
        s16 volume;
        s32 pitch;
        s32 scaleRaw;
    };
    for (const Case& c : {Case{0, 55, 700, 0x10000}, Case{1, 35, 720, 0x8000}})
    {
        SCOPED_TRACE(c.scale);
        SecurityOrb* orb = MakeOrb(c.scale);
        Fixtures::SoundCalls sounds;
        std::vector<s16> humFrames;
        for (s32 i = 0; i < Fixtures::kOrbFrames; ++i)
        {
            const std::size_t before = sounds.Effects().size();
            // Read before the step, because the animation moves on after the update: this is the
            // frame the orb saw when it chose whether to hum.
            const s16 frame = orb->mAnimation.mCurrentFrame;
            Step(orb);
            if (sounds.Effects().size() != before)
            {
                humFrames.push_back(frame);
                EXPECT_EQ(sounds.Effects().back(), (Fixtures::SoundCalls::Effect{48, c.volume, c.pitch, c.scaleRaw}));
            }
        }
        EXPECT_EQ(humFrames, (std::vector<s16>{2, 6, 10}));
        Destroy(orb);
    }
}

TEST_F(SecurityOrbTest, TheBoltStrikesTheHerosMiddleOnTheTwentyFirstFrameAfterTheChant)
{
    SecurityOrb* orb = MakeOrb();
    Chant();
    // Answered at frame 50, the chant sets the timer to 70. The bolt comes once the counter is
    // past that, at frame 71, which is the 22nd update counting frame 50 as the first.
    EXPECT_EQ(UpdatesToTheBolt(orb), 22) << "the chant's own update, then 20 frames of charging";
    EXPECT_EQ(orb->mState, SecurityOrb::eDischarging_2);

    const std::vector<ZapLine*> bolts = ListedOf<ZapLine>();
    ASSERT_EQ(bolts.size(), 1u);
    // The hero's box runs from x - 5 to x + 5 and from y - 20 to y.
    EXPECT_TRUE(Fixtures::BoltEndsAt(*bolts[0], FP(kOrbX), FP(kOrbY - 8), FP(kHeroX), FP(kHeroY - 10)));
    // Shows that the check above can tell the difference: the bolt leaves from 8 above the orb's
    // position, y 112, and not from y 120.
    EXPECT_FALSE(Fixtures::BoltEndsAt(*bolts[0], FP(kOrbX), FP(kOrbY), FP(kHeroX), FP(kHeroY - 10)));
    EXPECT_EQ(bolts[0]->mAliveTime, 8);
    EXPECT_EQ(bolts[0]->mType, ZapLineType::eThick_0);
    // One layer above the orb, which is on 27 at full size.
    EXPECT_EQ(static_cast<s16>(bolts[0]->mAnimation.mRenderLayer), 28);

    const std::vector<PossessionFlicker*> flickers = ListedOf<PossessionFlicker>();
    ASSERT_EQ(flickers.size(), 1u);
    EXPECT_EQ(flickers[0]->mTargetId, mHero->mObjectId);
    EXPECT_EQ(flickers[0]->mFlickerRed, 255);
    EXPECT_EQ(flickers[0]->mFlickerGreen, 100);
    EXPECT_EQ(flickers[0]->mFlickerBlue, 100);

    EXPECT_EQ(mHero->mHits, 1);
    EXPECT_EQ(mHero->mFrom, orb);

    const std::vector<ScreenShake*> shakes = ListedOf<ScreenShake>();
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0]->mEnableShakeEvent, 1);
    EXPECT_EQ(shakes[0]->mSofterShakes, 0);

    // Two where the bolt leaves the orb, nine where it strikes, all tinted red.
    const std::vector<Sparks*> sparks = ListedOf<Sparks>();
    ASSERT_EQ(sparks.size(), 11u);
    // Relies on the list keeping the order of creation: the two sparks at the orb are made before
    // the nine at the hero.
    for (std::size_t i = 0; i < sparks.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sparks[i]->mPosX.fpValue, FP(i < 2 ? kOrbX : kHeroX).fpValue);
        EXPECT_EQ(sparks[i]->mPosY.fpValue, FP(i < 2 ? kOrbY - 8 : kHeroY - 10).fpValue);
        EXPECT_EQ(sparks[i]->mRed, 255);
        EXPECT_EQ(sparks[i]->mGreen, 65);
        EXPECT_EQ(sparks[i]->mBlue, 65);
    }
}

TEST_F(SecurityOrbTest, ItsDischargeFlashesRedAndSoundsAtItsFramesAndThenItIdles)
{
    SecurityOrb* orb = MakeOrb();
    Chant();
    ASSERT_GT(UpdatesToTheBolt(orb), 0);
    // Capture starts after the bolt, so sounds made while charging or firing do not count here.
    Fixtures::SoundCalls sounds;

    struct Seen
    {
        s32 left; // frames until the discharge ends
        std::vector<s32> flashModes;
        std::vector<s32> sounds;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    std::vector<Flash*> known;
    s32 updates = 0;
    // The cap of 20 ends the loop even if the orb never leaves the discharge; the count of updates
    // below then fails.
    while (orb->mState == SecurityOrb::eDischarging_2 && updates < 20)
    {
        // Taken before the step, while the counter still holds the frame this update will see.
        const s32 left = orb->mTimer - static_cast<s32>(sGnFrame_5C1B84);
        sounds.Clear();
        Step(orb);
        ++updates;
        Seen s{left, {}, {}};
        for (Flash* flash : ListedOf<Flash>())
        {
            // Flashes from earlier updates can still be in the list, so only those not met before
            // belong to this update.
            if (std::find(known.begin(), known.end(), flash) == known.end())
            {
                known.push_back(flash);
                EXPECT_EQ(flash->mRed, 255);
                EXPECT_EQ(flash->mGreen, 0);
                EXPECT_EQ(flash->mBlue, 0);
                EXPECT_EQ(static_cast<s16>(flash->mEffectLayer), 39);
                // The step has already moved the counter, so the flash ends on the frame after the
                // one that made it.
                EXPECT_EQ(flash->mEndFrame, sGnFrame_5C1B84);
                s.flashModes.push_back(TPageBlend(flash));
            }
        }
        for (const auto& d : sounds.Definitions())
        {
            // The distance from the start of the sound table is the index of the entry played.
            s.sounds.push_back(static_cast<s32>(d.def - sSfxEntries_55C2A0));
        }
        if (!s.flashModes.empty() || !s.sounds.empty())
        {
            seen.push_back(s);
        }
    }
    // The bolt came at frame 71 and the timer stands at 79, so 5, 4 and 1 frames left are frames
    // 74, 75 and 78. Updates with neither flash nor sound are left out.
    EXPECT_EQ(seen, (std::vector<Seen>{{5, {3}, {}}, {4, {1}, {49}}, {1, {3}, {50}}}));
    EXPECT_EQ(orb->mState, SecurityOrb::eIdle_0);
    // The nine updates run from frame 72 to frame 80, the first one past the timer at 79.
    EXPECT_EQ(updates, 9) << "idle once the frame counter is past the timer";
}

TEST_F(SecurityOrbTest, TheDestroyerPowerAtFullSizeAloneKeepsTheOrbFromWaking)
{
    struct Case
    {
        const char* what;
        s32 ringTimer;
        s16 destroyer;
        s32 heroScaleRaw;
        bool wakes;
    };
    // All three conditions must hold together to keep the orb asleep: a running ring, the power
    // flag and a hero at full size. The last three cases each take one of them away.
    const Case cases[] = {
        {"plain chant", 0, 0, 0x10000, true},
        {"the destroyer power at full size", 900, 1, 0x10000, false},
        {"the destroyer power at half size", 900, 1, 0x8000, true},
        {"a ring without the destroyer power", 900, 0, 0x10000, true},
        {"the destroyer flag with no ring running", 0, 1, 0x10000, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SecurityOrb* orb = MakeOrb();
        // The hero is shared by the cases, so all three values are set anew each time and nothing
        // carries over from the case before.
        mHero->mPowerExpiryFrame = c.ringTimer;
        mHero->mHasVortaalPower = c.destroyer;
        mHero->mSpriteScale = FP_FromRaw(c.heroScaleRaw);
        Chant();
        Step(orb);
        EXPECT_EQ(orb->mState, c.wakes ? SecurityOrb::eCharging_1 : SecurityOrb::eIdle_0);
        Destroy(orb);
    }
}

TEST_F(SecurityOrbTest, AHeroWithNoHealthLeftIsStillZappedButNotDamaged)
{
    mHero->mHealth = FP(0);
    SecurityOrb* orb = MakeOrb();
    Chant();
    ASSERT_GT(UpdatesToTheBolt(orb), 0);
    // Health decides only whether the blow is dealt; the flicker and all 11 sparks appear just as
    // they do for a living hero.
    EXPECT_EQ(mHero->mHits, 0);
    EXPECT_EQ(ListedOf<PossessionFlicker>().size(), 1u);
    EXPECT_EQ(ListedOf<Sparks>().size(), 11u);
}

TEST_F(SecurityOrbTest, ChantsWhileBusyChangeNothingAndAChantOnceIdleStartsTheWaitAgain)
{
    SecurityOrb* orb = MakeOrb();
    Chant();
    Step(orb);
    const s32 timer = orb->mTimer;
    for (s32 i = 0; i < 5; ++i)
    {
        Chant();
        Step(orb);
    }
    EXPECT_EQ(orb->mTimer, timer);
    // Six updates have gone by, the first chant's and the five in the loop, which leaves 16 of the
    // usual 22. A chant that restarted the charge would make this longer.
    EXPECT_EQ(UpdatesToTheBolt(orb), 16);
    // Chanting all through the discharge.
    while (orb->mState == SecurityOrb::eDischarging_2)
    {
        // The last of these chants reaches the orb in the very update that turns it idle, and it
        // is not kept for later: waking it takes the new chant below.
        Chant();
        Step(orb);
    }
    EXPECT_EQ(ListedOf<ZapLine>().size(), 1u);
    Chant();
    Step(orb);
    EXPECT_EQ(orb->mState, SecurityOrb::eCharging_1);
    // The update ran one frame before the counter's present value, and the wait is 20 frames from
    // that update.
    EXPECT_EQ(orb->mTimer, static_cast<s32>(sGnFrame_5C1B84) - 1 + 20);
}

TEST_F(SecurityOrbTest, AnyBlowDestroysItForGoodAndOnlyTheCarARingAndTheDestroyerBlowItUp)
{
    struct Case
    {
        MivoTypes attacker;
        bool explodes;
    };
    const Case cases[] = {
        {MivoTypes::eBullet_15, false},      {MivoTypes::eExplosion_109, false}, {MivoTypes::eBaseBomb_46, false},
        {MivoTypes::eMineCar_89, true},      {MivoTypes::eAbilityRing_104, true}, {MivoTypes::eVortaal_121, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.attacker));
        SecurityOrb* orb = MakeOrb();
        // The attackers differ only in type, so the type alone decides whether the orb blows up.
        LivingWorld::Living* attacker = Make(FP(0), FP(0), FP(1), c.attacker);
        EXPECT_EQ(orb->vTakeDamage(attacker), 1);
        EXPECT_TRUE(orb->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(orb->mHealth.fpValue, 0);
        // A second blow is refused with 0, and the counts below show that it adds no further
        // explosion or gibs.
        EXPECT_EQ(orb->vTakeDamage(attacker), 0) << "already destroyed";

        const std::vector<Explosion*> explosions = ListedOf<Explosion>();
        const std::vector<Gibs*> gibs = ListedOf<Gibs>();
        EXPECT_EQ(explosions.size(), c.explodes ? 1u : 0u);
        EXPECT_EQ(gibs.size(), c.explodes ? 1u : 0u);

        // The record is read only after this, as the orb's destruction is what settles its flags.
        Destroy(orb);
        EXPECT_EQ(Record()->mFlags & Path_TLV::kFlagUsedUp, Path_TLV::kFlagUsedUp) << "it does not come back";
        EXPECT_EQ(Record()->mFlags & Path_TLV::kFlagExists, 0);
        // The effects are removed so that the next case counts its own from zero.
        for (BaseGameObject* obj : std::vector<BaseGameObject*>(explosions.begin(), explosions.end()))
        {
            Destroy(obj);
        }
        for (BaseGameObject* obj : std::vector<BaseGameObject*>(gibs.begin(), gibs.end()))
        {
            Destroy(obj);
        }
        Destroy(attacker);
    }
}

TEST_F(SecurityOrbTest, AThrownRockDoesNothingAndAScreenChangeOrDeathResetEndsItToComeBack)
{
    SecurityOrb* orb = MakeOrb();
    LivingWorld::Living* rock = Make(FP(kOrbX), FP(kOrbY), FP(1), MivoTypes::eRock_105);
    // The orb carries kHitByThrowables, so a throwable can reach it, yet the hit itself leaves it
    // alive.
    orb->vOnThrowableHit(rock);
    EXPECT_FALSE(orb->mFlags.Get(BaseGameObject::kDead));
    EXPECT_GT(orb->mHealth.fpValue, -1);

    // Even a camera change within the path ends it.
    orb->vScreenChanged();
    EXPECT_TRUE(orb->mFlags.Get(BaseGameObject::kDead));
    Destroy(orb);
    // Both flags are clear, unlike after a blow, which leaves kFlagUsedUp set; the record can
    // therefore make the orb again.
    EXPECT_EQ(Record()->mFlags & (Path_TLV::kFlagUsedUp | Path_TLV::kFlagExists), 0);

    SecurityOrb* again = MakeOrb();
    Event_Broadcast_422BC0(kEventDeathReset, mHero);
    // The reset is an event like the chant, so the orb acts on it in its next update and not at
    // the broadcast.
    Step(again);
    EXPECT_TRUE(again->mFlags.Get(BaseGameObject::kDead));
}

} // namespace

} // namespace SecurityOrbTests
