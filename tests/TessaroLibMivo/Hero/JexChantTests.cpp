// The hero's chant: the search and the whirlwind, the flight of the orbs and what cancels it, the
// possession and the waking up after it, the end of the chant, and the granted powers.
#include "Effects/AbilityRing.hpp"
#include "Effects/InvisibleEffect.hpp"
#include "Effects/OrbWhirlWind.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Hero/JexSounds.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace JexChantTests {

namespace {

using namespace JexTesting;

// Creatures the hero is meant to find stand near this, at 600 to 650, while x 200 is used for one
// that is off the camera.
constexpr s32 kHeroX = 512;

// A creature that counts how often it was possessed.
class Creature : public LivingWorld::Living
{
public:
    // Only counts and does not call the base version, so being possessed changes nothing else on
    // the creature. A test can thus check that control was handed over exactly once.
    void vPossessed() override { mPossessed++; }
    s32 mPossessed = 0;
};

// Tests drive the chant, motion 112, through its action states: 0 waits and searches, 1 is the
// flight of the orbs, 2 takes control, 3 is the trance while the creature is played, 4 is the
// waking. Motion 113 ends the chant. A test either enters from the idle motion with Frame or jumps
// straight to a state with Chanting and then calls Step.
class JexChantTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        mHero = StandingHero(kHeroX);
        // Control starts with the hero, so a possession shows as a change of this pointer and a
        // cancelled one as no change.
        sControlledCharacter_5C1B8C = mHero;
        // Chant is held from the start, so a chant that ends in a test was not ended by letting
        // go, unless the test calls Hold again.
        Hold(Cmd::eChant);
        // Drops whatever was recorded during the setup, so that later sound checks see what the
        // chant itself plays.
        mSounds.Clear();
    }

    // Places a creature on the floor line with the kind the search looks at. Tests that loop over
    // cases destroy it themselves, since one left over would be a candidate in the next case.
    Creature* Put(MivoTypes type, s32 x, bool possessable = true)
    {
        auto* obj = mivo_new<Creature>();
        obj->Make(mAnim, FP(x), FP(kFloorY), FP(1), type);
        if (possessable)
        {
            obj->mLivingFlags |= BaseZaduzGameObject::kCanBePossessed;
        }
        return obj;
    }

    // The hero in the chant at the state, on a middle frame of its animation so that the end test
    // does not fire.
    void Chanting(u16 state, s32 counter, s32 targetId = -1)
    {
        // The motion is written directly, with its matching animation, so the code that enters the
        // chant does not run and cannot overwrite the state, counter or target set below. The
        // counter is an absolute frame number, not a duration.
        mHero->mCurrentMotion = 112;
        mHero->mAnimation.Set_Animation_Data_409C80(OffsetOf(sJex_motion_anim_ids[112]),
                                                    mHero->MotionToAnimResource_44AAB0(112));
        mHero->mActionState = state;
        mHero->mMotionCounter = counter;
        mHero->mPossessTargetId = targetId;
        MidFrame();
    }

    // Puts the animation on frame 1 without the last-frame flag: letting go of the button ends the
    // chant on frame 3 and on the last frame, so neither may be current by accident.
    void MidFrame()
    {
        mHero->mAnimation.mCurrentFrame = 1;
        mHero->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
    }

    // Sets the flag alone and leaves mCurrentFrame as it is. Step does no animation update of its
    // own, so tests set the flag again before each frame that depends on it.
    void LastFrame() { mHero->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame; }

    // One frame of the chant motion alone.
    void Step()
    {
        (mHero->*sJex_motion_table[mHero->mCurrentMotion])();
        // Advanced after the motion has run, so the motion sees the old number and the global is
        // one ahead once Step returns. A test that needs the frame of an event must read it before
        // the call.
        sGnFrame_5C1B84++;
    }

    template <typename T>
    static std::vector<T*> All(MivoTypes type)
    {
        return Fixtures::ObjectsOfType<T>(type);
    }

    // Picks the whirlwinds by class through a cast over the whole object list, so no type number
    // is needed.
    static std::vector<OrbWhirlWind*> WhirlWinds()
    {
        std::vector<OrbWhirlWind*> found;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            if (auto* w = dynamic_cast<OrbWhirlWind*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
            {
                found.push_back(w);
            }
        }
        return found;
    }

    // Compares the address of the definition, not its contents: another table entry with equal
    // values does not count as this voice. The number must be a valid index into the table.
    bool SaidVoice(s32 voice) const
    {
        for (const auto& played : mSounds.Definitions())
        {
            if (played.def == &sTallek_sfx_table[static_cast<std::size_t>(voice)])
            {
                return true;
            }
        }
        return false;
    }

    Jex* mHero = nullptr;
    Fixtures::SoundCalls mSounds;
};

// Entry at frame 1000 sets the counter to 1090. The whirlwind appears when 70 frames are left, at
// 1020, and the hero acts once the frame is past the counter, at 1091. The counter then becomes
// 1121, the end of the 30-frame flight.
TEST_F(JexChantTest, TheChantFirstActsNinetyFramesAfterEntryWithTheWhirlwindGatheredInTheLastSeventy)
{
    Creature* guard = Put(MivoTypes::eGrox_125, 600);
    sGnFrame_5C1B84 = 1000;
    Frame(mHero); // the idle motion enters the chant at frame 1000
    ASSERT_EQ(mHero->mCurrentMotion, 112);
    ASSERT_EQ(mHero->mMotionCounter, 1090);

    s32 whirlWindFrame = -1;
    s32 actFrame = -1;
    // The bound of 1200 ends the loop if the chant never acts; actFrame then stays -1 and the
    // check below fails instead of the test hanging.
    while (sGnFrame_5C1B84 < 1200 && actFrame == -1)
    {
        MidFrame();
        const s32 now = static_cast<s32>(sGnFrame_5C1B84);
        Step();
        if (whirlWindFrame == -1 && mHero->mOrbWhirlWindId != -1)
        {
            whirlWindFrame = now;
        }
        if (mHero->mActionState == 1)
        {
            actFrame = now;
        }
    }
    EXPECT_EQ(whirlWindFrame, 1020);
    EXPECT_EQ(actFrame, 1091);
    EXPECT_EQ(mHero->mPossessTargetId, guard->mObjectId);
    EXPECT_EQ(mHero->mMotionCounter, 1091 + 30);

    const std::vector<OrbWhirlWind*> winds = WhirlWinds();
    ASSERT_EQ(winds.size(), 1u) << "one whirlwind for the whole wait";
    EXPECT_EQ(winds[0]->mXPos, FP(kHeroX + 4));
    EXPECT_EQ(winds[0]->mYPos, FP(kFloorY - 38));
    EXPECT_EQ(winds[0]->mSpinTargetId, guard->mObjectId) << "the orbs are sent to the guard";

    const auto flickers = All<PossessionFlicker>(MivoTypes::ePossessionFlicker_51);
    ASSERT_EQ(flickers.size(), 1u);
    EXPECT_EQ(flickers[0]->mTargetId, mHero->mObjectId);
    EXPECT_EQ(flickers[0]->mEndFrame, 1091 + 30);
    EXPECT_EQ(mSounds.Effects(), (std::vector<Fixtures::SoundCalls::Effect>{{17, 0, -600, 0x10000}}));
}

// The run ends at frame 1300, so the last check needs a counter above 1360 although it began at
// 1090: without a candidate the wait is pushed ahead again and again, and never runs out.
TEST_F(JexChantTest, WithoutACandidateTheChantKeepsWaitingAndGathersNoWhirlwind)
{
    Chanting(0, 1090);
    sGnFrame_5C1B84 = 1000;
    for (s32 i = 0; i < 300; ++i)
    {
        MidFrame();
        Step();
    }
    EXPECT_EQ(mHero->mActionState, 0);
    EXPECT_EQ(mHero->mCurrentMotion, 112);
    EXPECT_TRUE(WhirlWinds().empty());
    EXPECT_GT(mHero->mMotionCounter, static_cast<s32>(sGnFrame_5C1B84) + 60);
}

// Each case flies from frame 500 towards counter 530 and meets its fault at frame 510, in
// mid-flight. The case without a fault proves that the cancelling comes from the fault and not
// from the setup.
TEST_F(JexChantTest, TheFlightIsCancelledWhenTheTargetDiesLeavesTheCameraOrIsMarkedDead)
{
    enum class Fault
    {
        eNone,
        eNoHealth,
        eOffCamera,
        eMarkedDead,
        eDeleted,
    };
    struct Case
    {
        const char* name;
        Fault fault;
    };
    const Case cases[] = {{"stays", Fault::eNone},
                          {"dies", Fault::eNoHealth},
                          {"leaves the camera", Fault::eOffCamera},
                          {"marked dead", Fault::eMarkedDead},
                          {"deleted", Fault::eDeleted}};
    // The same hero serves all cases. Chanting resets his motion, state, counter and target, and
    // the guard and whirlwind are destroyed at the end of each pass so that they do not reach the
    // next one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Creature* guard = Put(MivoTypes::eGrox_125, 600);
        sGnFrame_5C1B84 = 500;
        auto* wind = mivo_new<OrbWhirlWind>();
        wind->ctor_4E3C90(FP(kHeroX), FP(kFloorY - 38), FP(1), 0);
        mHero->mOrbWhirlWindId = wind->mObjectId;
        Chanting(1, 530, guard->mObjectId);

        for (s32 i = 0; i < 10; ++i)
        {
            Step();
        }
        ASSERT_EQ(mHero->mActionState, 1);
        switch (c.fault)
        {
            case Fault::eNone: break;
            case Fault::eNoHealth: guard->mHealth = FixedPoint{}; break;
            case Fault::eOffCamera: guard->mPosX = FP(200); break;
            case Fault::eMarkedDead: guard->mFlags.Set(BaseGameObject::kDead); break;
            // From here on the guard pointer dangles; the target can be looked up by id only, and
            // the cleanup below must skip this case.
            case Fault::eDeleted: Destroy(guard); break;
        }
        Step();
        if (c.fault == Fault::eNone)
        {
            EXPECT_EQ(mHero->mCurrentMotion, 112);
            EXPECT_EQ(mHero->mPossessTargetId, guard->mObjectId);
            // Runs up to and including frame 530, which still belongs to the flight. The step
            // after it runs at 531 and moves on to state 2.
            while (sGnFrame_5C1B84 <= 530)
            {
                Step();
            }
            EXPECT_EQ(mHero->mActionState, 1) << "still flying on the counter's frame";
            Step();
            EXPECT_EQ(mHero->mActionState, 2);
            Destroy(guard);
        }
        else
        {
            EXPECT_EQ(mHero->mCurrentMotion, 113);
            EXPECT_EQ(mHero->mPossessTargetId, -1);
            EXPECT_EQ(mHero->mOrbWhirlWindId, -1);
            EXPECT_EQ(wind->mState, OrbWhirlWind::eSpinningOrStopping_2) << "the whirlwind is stopped";
            if (c.fault != Fault::eDeleted)
            {
                Destroy(guard);
            }
        }
        Destroy(wind);
        EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
    }
}

// Follows one possession from taking control to the end of the chant. ePossessionSucceeded is set
// on the handover for guards and the boss, survives the trance, and picks the ending: motion 9
// with voice 8, or motion 0 in silence.
TEST_F(JexChantTest, AfterAGuardOrABossTheHeroSpeaksWhenHeWakesAfterAnythingElseHeStandsUp)
{
    struct Case
    {
        MivoTypes type;
        bool speaks;
    };
    const Case cases[] = {{MivoTypes::eGrox_125, true},    {MivoTypes::eFlyingGrox_54, true},
                          {MivoTypes::eCrawlingGrox_26, true}, {MivoTypes::eBostrel_67, true},
                          {MivoTypes::eSpindrel_96, false}, {MivoTypes::eVorn_112, false},
                          {MivoTypes::eEvilFart_45, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.type));
        Creature* creature = Put(c.type, 600);
        // The previous case left control with a creature that has since been destroyed, so both
        // control and the flags must be reset before the hero can chant again.
        sControlledCharacter_5C1B8C = mHero;
        mHero->mJexFlags = 0;
        sGnFrame_5C1B84 = 700;
        Chanting(2, 0, creature->mObjectId);
        Step();
        EXPECT_EQ(sControlledCharacter_5C1B8C, creature);
        EXPECT_EQ(creature->mPossessed, 1);
        EXPECT_EQ(mHero->mPossessTargetId, -1);
        EXPECT_EQ(mHero->mActionState, 3);
        EXPECT_EQ(static_cast<bool>(mHero->mJexFlags & Jex::ePossessionSucceeded), c.speaks);
        const auto flickers = All<PossessionFlicker>(MivoTypes::ePossessionFlicker_51);
        ASSERT_FALSE(flickers.empty());
        // Flickers of earlier cases are not destroyed in this loop, so the one just made is taken
        // from the end of the list.
        EXPECT_EQ(flickers.back()->mTargetId, creature->mObjectId);
        EXPECT_EQ(flickers.back()->mEndFrame, 700 + 60);

        // Entranced while the creature is played.
        for (s32 i = 0; i < 20; ++i)
        {
            LastFrame();
            Step();
        }
        EXPECT_EQ(mHero->mActionState, 3);

        // Stands for the creature giving control back. Until this call the trance goes on, even
        // with the animation on its last frame.
        mHero->GiveControlBackToMe_44BA10();
        const s32 back = static_cast<s32>(sGnFrame_5C1B84);
        Step();
        EXPECT_EQ(mHero->mActionState, 4);
        EXPECT_EQ(mHero->mMotionCounter, back + 15);
        // Awake only after the 15 frames, on the animation's last frame.
        while (static_cast<s32>(sGnFrame_5C1B84) <= back + 15)
        {
            LastFrame();
            Step();
        }
        EXPECT_EQ(mHero->mCurrentMotion, 112);
        MidFrame();
        Step();
        EXPECT_EQ(mHero->mCurrentMotion, 112);
        LastFrame();
        Step();
        ASSERT_EQ(mHero->mCurrentMotion, 113);

        // Cleared here so that voice 8 can only come from the ending motion, not from the waking
        // before it.
        mSounds.Clear();
        MidFrame();
        Step();
        EXPECT_EQ(mHero->mCurrentMotion, 113) << "the end waits for its last frame";
        LastFrame();
        Step();
        EXPECT_EQ(mHero->mCurrentMotion, c.speaks ? 9 : 0);
        EXPECT_EQ(SaidVoice(8), c.speaks);
        EXPECT_FALSE(mHero->mJexFlags & Jex::ePossessionSucceeded);
        Destroy(creature);
    }
}

// Chant stays held and a guard stands in reach in every case, so with no valid target the hero
// must neither take control of a bystander nor leave before the animation's last frame.
TEST_F(JexChantTest, TakingControlNeedsALivingTargetAndEndsOnTheLastFrameWithout)
{
    enum class Kind
    {
        eMarkedDead,
        eNoHealth,
        eNone,
    };
    for (const Kind kind : {Kind::eMarkedDead, Kind::eNoHealth, Kind::eNone})
    {
        SCOPED_TRACE(static_cast<s32>(kind));
        Creature* guard = Put(MivoTypes::eGrox_125, 600);
        if (kind == Kind::eMarkedDead)
        {
            // Deleted at the end of this frame: control must not go to it.
            guard->mFlags.Set(BaseGameObject::kDead);
        }
        if (kind == Kind::eNoHealth)
        {
            guard->mHealth = FixedPoint{};
        }
        Chanting(2, 0, kind == Kind::eNone ? -1 : guard->mObjectId);
        Step();
        EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
        EXPECT_EQ(guard->mPossessed, 0);
        EXPECT_EQ(mHero->mCurrentMotion, 112) << "not before the last frame";
        EXPECT_EQ(mHero->mActionState, 2);
        // A guard marked dead is forgotten at once and the id becomes -1, whereas one without
        // health keeps its id and is merely not possessed.
        EXPECT_EQ(mHero->mPossessTargetId, kind == Kind::eNoHealth ? guard->mObjectId : -1);
        LastFrame();
        Step();
        EXPECT_EQ(mHero->mCurrentMotion, 113);
        EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
        EXPECT_FALSE(mHero->mJexFlags & Jex::ePossessionSucceeded);
        Destroy(guard);
    }
}

// Frame 3 is an exact match, not a lower bound: frame 4 does not end the chant. The last two rows
// repeat both ending frames with the button held, which keeps the chant and its whirlwind going.
TEST_F(JexChantTest, LettingGoEndsTheChantOnlyOnTheLastFrameOrFrameThree)
{
    struct Case
    {
        s16 frame;
        bool last;
        bool held;
        bool ends;
    };
    const Case cases[] = {{0, false, false, false}, {1, false, false, false}, {2, false, false, false},
                          {3, false, false, true},  {4, false, false, false}, {6, true, false, true},
                          {3, false, true, false},  {6, true, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        Creature* guard = Put(MivoTypes::eGrox_125, 600);
        sGnFrame_5C1B84 = 100;
        // With 50 frames left the hero is still waiting, so nothing but the release can change the
        // motion.
        Chanting(0, 150);
        auto* wind = mivo_new<OrbWhirlWind>();
        wind->ctor_4E3C90(FP(kHeroX), FP(kFloorY - 38), FP(1), 0);
        mHero->mOrbWhirlWindId = wind->mObjectId;
        Hold(c.held ? static_cast<u32>(Cmd::eChant) : 0u);
        // Must come after Chanting, which puts the animation back on frame 1 and clears the
        // last-frame flag.
        mHero->mAnimation.mCurrentFrame = c.frame;
        if (c.last)
        {
            LastFrame();
        }
        Step();
        EXPECT_EQ(mHero->mCurrentMotion, c.ends ? 113 : 112);
        EXPECT_EQ(mHero->mOrbWhirlWindId, c.ends ? -1 : wind->mObjectId);
        Destroy(wind);
        Destroy(guard);
    }
}

// A granted ring does not wait out the 90 frames. The guard in reach shows that firing it uses up
// the power without starting a possession.
TEST_F(JexChantTest, AGrantedRingFiresOnTheFirstFrameOfTheChant)
{
    Put(MivoTypes::eGrox_125, 600);
    sGnFrame_5C1B84 = 300;
    mHero->mPowerExpiryFrame = 32000;
    Frame(mHero);
    ASSERT_EQ(mHero->mCurrentMotion, 112);
    EXPECT_TRUE(All<AbilityRing>(MivoTypes::eAbilityRing_104).empty()) << "the idle motion only enters the chant";
    Frame(mHero);
    const auto rings = All<AbilityRing>(MivoTypes::eAbilityRing_104);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0]->mKind, RingTypes::eGrantedPower_1);
    // The hero's box is his figure around his feet.
    PSX_RECT box = {};
    mHero->vGetBoundingRect(&box, 1);
    // The box holds its right and bottom edges in w and h, so the centre is half the sum: x 500
    // and w 524 would give 512.
    EXPECT_EQ(rings[0]->mXPos, FP((box.x + box.w) / 2));
    EXPECT_EQ(rings[0]->mYPos, FP((box.y + box.h) / 2));
    EXPECT_EQ(rings[0]->mScale, FP(1));
    EXPECT_EQ(mHero->mPowerExpiryFrame, 0);
    EXPECT_EQ(mHero->mPossessTargetId, -1) << "no possession yet";

    // The destroyer power is no ring: it turns the idle motion into the transformation instead.
    mHero->mCurrentMotion = 112;
    mHero->mActionState = 0;
    mHero->mPowerExpiryFrame = 32000;
    mHero->mHasVortaalPower = 1;
    MidFrame();
    Step();
    // Still the one ring from before, and the expiry frame is untouched: the chant leaves this
    // power for the idle motion to use.
    EXPECT_EQ(All<AbilityRing>(MivoTypes::eAbilityRing_104).size(), 1u);
    EXPECT_EQ(mHero->mPowerExpiryFrame, 32000);
}

// At frame 400 a hero who is not invisible gets 400 + 250 = 650. One invisible until 600 has the
// time added to that end, giving 850, so the remaining 200 frames are not lost.
TEST_F(JexChantTest, TheInvisibilityPowerStartsOrLengthensTheInvisibility)
{
    struct Case
    {
        s32 invisibleUntil;
        s32 expected;
    };
    for (const Case& c : {Case{0, 400 + 250}, Case{600, 600 + 250}})
    {
        SCOPED_TRACE(c.invisibleUntil);
        sGnFrame_5C1B84 = 400;
        Chanting(0, 490);
        mHero->mPowerExpiryFrame = 32000;
        mHero->mHasInvisibilityPower = 1;
        mHero->mInvisibilityDuration = 250;
        mHero->mInvisibleUntilFrame = c.invisibleUntil;
        mHero->mChantReleased = 1;
        // Cleared for each case so that the id found afterwards belongs to an effect made in this
        // step.
        mHero->mInvisibleEffectId = -1;
        Step();
        EXPECT_EQ(mHero->mInvisibleUntilFrame, c.expected);
        EXPECT_EQ(mHero->mPowerExpiryFrame, 0);
        EXPECT_EQ(mHero->mHasInvisibilityPower, 0);
        EXPECT_EQ(mHero->mChantReleased, 0);
        BaseGameObject* effect = sObjectIds_5C1B70.Find_449CF0(mHero->mInvisibleEffectId);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Type(), MivoTypes::eInvisibleEffect_75);
        EXPECT_TRUE(All<AbilityRing>(MivoTypes::eAbilityRing_104).empty());
    }
}

// Each of the three workers fails exactly one condition. While none qualifies the power is kept,
// with its expiry frame unchanged, and the chant tries again on the next frame; the fourth worker
// meets all conditions and the ring fires.
TEST_F(JexChantTest, TheHealingRingWaitsForAWorkerOnTheCamera)
{
    sGnFrame_5C1B84 = 400;
    Chanting(0, 490);
    mHero->mPowerExpiryFrame = 32000;
    mHero->mJexFlags |= Jex::eHealingPower;
    // Workers that cannot take it: off the camera, not possessable, without health.
    Put(MivoTypes::eTallek_110, 200);
    Put(MivoTypes::eTallek_110, 600, false);
    Put(MivoTypes::eTallek_110, 620)->mHealth = FixedPoint{};
    Step();
    EXPECT_TRUE(All<AbilityRing>(MivoTypes::eAbilityRing_104).empty());
    EXPECT_EQ(mHero->mPowerExpiryFrame, 32000);

    Put(MivoTypes::eTallek_110, 650);
    MidFrame();
    Step();
    const auto rings = All<AbilityRing>(MivoTypes::eAbilityRing_104);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0]->mKind, RingTypes::eGrantedHealing_12);
    EXPECT_EQ(mHero->mPowerExpiryFrame, 0);
    EXPECT_FALSE(mHero->mJexFlags & Jex::eHealingPower);
}

// Button released and animation on its last frame would end the chant in state 0, yet neither
// state reacts, even with a guard in reach. They differ in the event alone: state 6 raises
// kEventJexOhm and state 5 does not.
TEST_F(JexChantTest, ChantingWithoutPossessingAndStateFiveChangeNothingButTheChant)
{
    for (const u16 state : {5, 6})
    {
        SCOPED_TRACE(state);
        Put(MivoTypes::eGrox_125, 600);
        Hold(0);
        sGnFrame_5C1B84 = 800;
        Chanting(state, 0);
        LastFrame();
        // The step has to run between the two event calls: the first clears what came before, and
        // the lookup after the second then finds what this step raised.
        Events_Reset_422D70();
        Step();
        Events_Reset_Active_422DA0();
        EXPECT_EQ(mHero->mCurrentMotion, 112);
        EXPECT_EQ(mHero->mActionState, state);
        EXPECT_EQ(Event_Get_422C00(kEventJexOhm) != nullptr, state == 6);
    }
}

} // namespace

} // namespace JexChantTests
