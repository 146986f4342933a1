/*
 * Runs the countdown object frame by frame against a counter that starts at 1000, and checks the
 * seconds shown, the ticks, the release of the gas and the hits that follow. MakeCountDown builds
 * the object from a hand-made record; Frame then updates the listed objects before it raises the
 * counter, so the update of step k sees the start frame plus k. The start frame is kept in the
 * shared sGasTimer_5C1BE8, where zero means that no countdown runs, and the seconds left are (900
 * + timer - frame) / 30 in whole numbers.
 */
#include "Screen/GasCountDown.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"
#include "Effects/DeathGas.hpp"
#include "Map/Map.hpp"
#include "TessaroLibMivo/Screen/HudFixture.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <new>

namespace GasCountDownTests {

namespace {

constexpr s16 kAlwaysOn = 1;
constexpr s16 kNeverOn = 0;
constexpr s16 kStopSwitch = 20;
// In frames: the seconds are reckoned at 30 frames each, so 900 gives 30 seconds.
constexpr u16 kGasTime = 900;

// Counts the hits it takes.
class CountingHero : public Jex
{
public:
    s16 vTakeDamage(BaseGameObject* /*pFrom*/) override
    {
        ++mHits;
        return 1;
    }
    s32 mHits = 0;
};

class CountingWorker : public BaseZaduzGameObject
{
public:
    CountingWorker() { SetType(MivoTypes::eTallek_110); }
    s16 vTakeDamage(BaseGameObject* /*pFrom*/) override
    {
        ++mHits;
        return 1;
    }
    s32 mHits = 0;
};

// Made once and never destroyed, like the game's own placeholder hero: they are never constructed
// as game objects, so they have nothing to give back.
template <class T>
T* Stand_in()
{
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* obj = new (storage) T();
    // Callers for the same T share one object, so the count starts again here; the worker's second
    // pass would otherwise end at 22 hits instead of 11.
    obj->mHits = 0;
    return obj;
}

class GasCountDownTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        mSavedHero = sActiveHero_5C1B68;
        mSavedLiving = gBaseZaduzGameObjects_5C1B7C;
        gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(4);
    }

    void TearDown() override
    {
        sActiveHero_5C1B68 = mSavedHero;
        Fixtures::DeleteList(gBaseZaduzGameObjects_5C1B7C);
        gBaseZaduzGameObjects_5C1B7C = mSavedLiving;
        HudTest::TearDown();
    }

    GasCountDown* MakeCountDown(s16 startSwitch = kAlwaysOn, s16 stopSwitch = kNeverOn)
    {
        // The fields follow the record's head in the order start switch, time, stop switch. With
        // the defaults the countdown starts at its first update and is not stopped by a switch.
        mRecords.push_back(Record(TlvTypes::GasCountdown_69, 160, 24,
                                  {startSwitch, static_cast<s16>(kGasTime), stopSwitch}));
        return Make<GasCountDown>(mRecords.back(), &GasCountDown::ctor_417010);
    }

    // The sound effects played are all the countdown's tick: effect 3, volume 55, pitch -1000,
    // full scale. Their number.
    static s32 Ticks(const Fixtures::SoundCalls& calls)
    {
        const Fixtures::SoundCalls::Effect tick{3, 55, -1000, 0x10000};
        for (const Fixtures::SoundCalls::Effect& effect : calls.Effects())
        {
            EXPECT_EQ(effect, tick);
        }
        return static_cast<s32>(calls.Effects().size());
    }

    Jex* mSavedHero = nullptr;
    DynamicArrayT<BaseGameObject>* mSavedLiving = nullptr;
    // When the outer vector grows it moves the inner ones, whose bytes stay where they are, so
    // pointers to earlier records remain valid.
    std::vector<std::vector<u8>> mRecords;
};

TEST_F(GasCountDownTest, CountsDownTicksReleasesTheGasAndThenHurts)
{
    struct Case
    {
        bool withHero;
    };
    for (const Case c : {Case{true}, Case{false}})
    {
        SCOPED_TRACE(c.withHero ? "with a hero" : "without a hero");
        CountingHero* hero = Stand_in<CountingHero>();
        sActiveHero_5C1B68 = c.withHero ? hero : spJex_554D5C;
        CountingWorker* worker = Stand_in<CountingWorker>();
        gBaseZaduzGameObjects_5C1B7C->Push_Back(worker);
        // Both globals outlive the countdown of the first pass. A timer that is not zero would
        // make the new countdown go on from the old start frame.
        sGasTimer_5C1BE8 = 0;
        gGasOn_5C1C00 = 0;

        Fixtures::SoundCalls calls;
        GasCountDown* gas = MakeCountDown();
        EXPECT_EQ(gas->mSecondsLeft, 30);

        const u32 start = sGnFrame_5C1B84;
        s32 gasAt = -1;
        s32 firstHurtAt = -1;
        for (s32 k = 0; k <= 1000; ++k)
        {
            Frame();
            if (k == 0)
            {
                EXPECT_EQ(sGasTimer_5C1BE8, static_cast<s32>(start));
                EXPECT_EQ(LiveOfType(MivoTypes::eAlarm_1), 1);
                EXPECT_EQ(gas->mSecondsLeft, 30);
            }
            if (gasAt < 0 && gGasOn_5C1C00)
            {
                gasAt = k;
                EXPECT_EQ(Ticks(calls), 29) << "a tick at each change down to 00:01";
                EXPECT_EQ(LiveOfType(MivoTypes::eDeathGas_116), 1);
            }
            if (firstHurtAt < 0 && worker->mHits > 0)
            {
                firstHurtAt = k;
            }
        }
        // At step 870 the time left is 30 frames, 30 / 30 = 1 second; at step 871 it is 29 frames,
        // which truncates to 0 and releases the gas. The 29 ticks are the changes from 30 to 29
        // down to 2 to 1; the change to 0 makes none.
        EXPECT_EQ(gasAt, 871);
        EXPECT_EQ(firstHurtAt, 990);
        EXPECT_EQ(worker->mHits, 1000 - 990 + 1) << "every frame from then on";
        EXPECT_EQ(hero->mHits, c.withHero ? worker->mHits : 0);
        EXPECT_EQ(gas->mSecondsLeft, 0);
        EXPECT_EQ(Ticks(calls), 29);
        EXPECT_EQ(gDeathGasCount_5BD24C, 1) << "one gas only";

        // Without this the second pass would have the worker in the list twice.
        gBaseZaduzGameObjects_5C1B7C->Remove_Item_40CB60(worker);
        for (s32 i = 0; i < mObjects->list()->Size(); ++i)
        {
            mObjects->list()->ItemAt(i)->mFlags.Set(BaseGameObject::kDead);
        }
        RemoveDead();
        EXPECT_EQ(gDeathGasCount_5BD24C, 0);
    }
}

TEST_F(GasCountDownTest, TheStopSwitchStopsTheCountdown)
{
    Fixtures::SoundCalls calls;
    GasCountDown* gas = MakeCountDown(kAlwaysOn, kStopSwitch);
    for (s32 k = 0; k < 100; ++k)
    {
        Frame();
    }
    // The hundredth update sees 99 frames gone: (900 - 99) / 30 = 26.7, cut to 26.
    EXPECT_EQ(gas->mSecondsLeft, 26);
    const s32 ticks = Ticks(calls);

    SwitchStates_Set_465FF0(kStopSwitch, 1);
    Frame();
    EXPECT_EQ(sGasTimer_5C1BE8, 0);
    Frame();
    EXPECT_EQ(gas->mSecondsLeft, 30) << "the full time again";
    for (s32 k = 0; k < 1000; ++k)
    {
        Frame();
    }
    EXPECT_EQ(Ticks(calls), ticks);
    EXPECT_EQ(gGasOn_5C1C00, 0);
    EXPECT_EQ(LiveOfType(MivoTypes::eDeathGas_116), 0);
}

TEST_F(GasCountDownTest, TheCountdownHoldsWhileTheWorldResets)
{
    GasCountDown* gas = MakeCountDown();
    Frame();
    for (s32 k = 0; k < 90; ++k)
    {
        RaiseEvent(kEventResetting, gas);
        Frame();
    }
    ClearEvents();
    Frame();
    // One counted frame leaves 899 / 30 = 29. Had the 90 frames with the event counted too, 809 /
    // 30 would give 26.
    EXPECT_EQ(gas->mSecondsLeft, 29) << "the frames with the event do not count";
}

TEST_F(GasCountDownTest, ACameraChangeKeepsTheTimerAndAPathChangeStopsIt)
{
    gMap_5C3030.currentLevel = 0;
    gMap_5C3030.nextLevel = 0;
    gMap_5C3030.currentPath = 1;
    struct Case
    {
        s16 nextPath;
        bool keepsTimer;
    };
    for (const Case c : {Case{1, true}, Case{2, false}})
    {
        SCOPED_TRACE(c.nextPath);
        sGasTimer_5C1BE8 = 0;
        GasCountDown* gas = MakeCountDown();
        for (s32 k = 0; k < 300; ++k)
        {
            Frame();
        }
        const s32 timer = sGasTimer_5C1BE8;
        ASSERT_NE(timer, 0);
        gMap_5C3030.nextPath = c.nextPath;
        gas->vScreenChanged();
        EXPECT_TRUE(gas->mFlags.Get(BaseGameObject::kDead));
        // Read before RemoveDead, so it is the camera change itself, not the deletion, that clears
        // the timer or leaves it.
        EXPECT_EQ(sGasTimer_5C1BE8, c.keepsTimer ? timer : 0);
        RemoveDead();

        // The countdown of the next camera goes on from the shared timer, with its own alarm.
        if (c.keepsTimer)
        {
            GasCountDown* next = MakeCountDown();
            EXPECT_EQ(next->mSecondsLeft, (900 + timer - static_cast<s32>(sGnFrame_5C1B84)) / 30);
            // 300 frames have passed since the timer was set: (900 - 300) / 30 = 20.
            EXPECT_EQ(next->mSecondsLeft, 20);
        }
        for (s32 i = 0; i < mObjects->list()->Size(); ++i)
        {
            mObjects->list()->ItemAt(i)->mFlags.Set(BaseGameObject::kDead);
        }
        RemoveDead();
    }
}

TEST_F(GasCountDownTest, TheTimeIsDrawnAsMinutesAndSeconds)
{
    GasCountDown* gas = MakeCountDown();
    ClearOt();
    gas->vRender(mOt);
    // "00:30": five glyphs, all within the text's own width.
    const std::vector<PrimHeader*> glyphs = OnLayer(22);
    ASSERT_EQ(glyphs.size(), 5u);
    // OnLayer gives the newest primitive first, so the last entry is the glyph drawn first, the
    // leftmost one. Its x is 160 / 0.575 = 278.26, cut to 278.
    const auto* first = reinterpret_cast<const Poly_FT4*>(glyphs.back());
    EXPECT_EQ(first->mX0, static_cast<s16>(160 / 0.575));
    EXPECT_EQ(first->mY0, 24);
}

TEST_F(GasCountDownTest, ADeathResetEndsItAndItsEndClearsTheGas)
{
    constexpr s16 kStartSwitch = 21;
    SwitchStates_Set_465FF0(kStartSwitch, 1);
    GasCountDown* gas = MakeCountDown(kStartSwitch);
    Frame();
    ASSERT_NE(sGasTimer_5C1BE8, 0);
    // Off again, or the same update would start the countdown anew.
    SwitchStates_Set_465FF0(kStartSwitch, 0);
    // Set by hand, because one frame of countdown is far too short to release any gas.
    gGasOn_5C1C00 = 1;
    RaiseEvent(kEventDeathReset, gas);
    RaiseEvent(kEventDeathResetEnd, gas);
    Frame();
    EXPECT_TRUE(gas->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(sGasTimer_5C1BE8, 0);
    EXPECT_EQ(gGasOn_5C1C00, 0);
}

} // namespace

} // namespace GasCountDownTests
