#include "Core/HeskEvents.hpp"

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/HeskBaseGameObject.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace HeskEventsTests {

namespace {

using Hesk::BaseAnimatedWithPhysicsGameObject;
using Hesk::BaseGameObject;

class Raiser final : public BaseAnimatedWithPhysicsGameObject
{
};

class HeskEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Hesk::sEventPtrs_4FF9A8 = {};
        Hesk::sEventsToUse_4FFA48 = 0;
    }

    // Raises the event and lets the frame end, so that it is read now.
    static void RaiseLastFrame(s32 event, BaseGameObject* object)
    {
        Hesk::Event_Broadcast_417220(event, object);
        Hesk::Events_Reset_Active_417320();
    }
};

TEST_F(HeskEventsTest, TheRangeTestWantsADrawnAnimatedRaiserOfTheExactScaleStrictlyWithinTheDisplay)
{
    Raiser raiser;
    raiser.ctor_487E10(0);
    raiser.mFlags.Set(BaseGameObject::kIsAnimatedObject);
    raiser.mFlags.Set(BaseGameObject::kDrawable);
    raiser.mPosX = FP_FromInteger(1000);
    raiser.mPosY = FP_FromInteger(500);
    raiser.mSpriteScale = FP_FromInteger(1);
    RaiseLastFrame(Hesk::kEventSuspiciousNoise, &raiser);

    const FixedPoint one = FP_FromInteger(1);
    const FixedPoint half = FP_FromRaw(0x8000);
    const struct
    {
        const char* what;
        FixedPoint x, y, scale;
        bool found;
    } cases[] = {
        {"same place", FP_FromInteger(1000), FP_FromInteger(500), one, true},
        {"640 to the right", FP_FromInteger(1640), FP_FromInteger(500), one, false},
        {"just under 640 to the right", FP_FromRaw(FP_FromInteger(1640).fpValue - 1), FP_FromInteger(500), one, true},
        {"640 to the left", FP_FromInteger(360), FP_FromInteger(500), one, false},
        {"just under 640 to the left", FP_FromRaw(FP_FromInteger(360).fpValue + 1), FP_FromInteger(500), one, true},
        {"240 below", FP_FromInteger(1000), FP_FromInteger(740), one, false},
        {"just under 240 below", FP_FromInteger(1000), FP_FromRaw(FP_FromInteger(740).fpValue - 1), one, true},
        {"240 above", FP_FromInteger(1000), FP_FromInteger(260), one, false},
        {"just under 240 above", FP_FromInteger(1000), FP_FromRaw(FP_FromInteger(260).fpValue + 1), one, true},
        {"the other plane", FP_FromInteger(1000), FP_FromInteger(500), half, false},
        {"a scale off by the least step", FP_FromInteger(1000), FP_FromInteger(500), FP_FromRaw(0x10001), false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Hesk::Event_Is_Event_In_Range_417270(Hesk::kEventSuspiciousNoise, c.x, c.y, c.scale),
                  c.found ? &raiser : nullptr)
            << c.what;
    }

    const FixedPoint x = raiser.mPosX;
    const FixedPoint y = raiser.mPosY;
    EXPECT_EQ(Hesk::Event_Is_Event_In_Range_417270(Hesk::kEventNoise, x, y, one), nullptr) << "nothing raised";
    raiser.mFlags.Clear(BaseGameObject::kDrawable);
    EXPECT_EQ(Hesk::Event_Is_Event_In_Range_417270(Hesk::kEventSuspiciousNoise, x, y, one), nullptr) << "not drawn";
    raiser.mFlags.Set(BaseGameObject::kDrawable);
    raiser.mFlags.Clear(BaseGameObject::kIsAnimatedObject);
    EXPECT_EQ(Hesk::Event_Is_Event_In_Range_417270(Hesk::kEventSuspiciousNoise, x, y, one), nullptr) << "not animated";
}

TEST_F(HeskEventsTest, AnIdOutsideTheTwentyIsLoggedAndIgnoredOrReadAsNull)
{
    Raiser raiser;
    raiser.ctor_487E10(0);
    Fixtures::LogCapture log;
    for (s32 event : {-1, 20, 22})
    {
        RaiseLastFrame(event, &raiser);
        EXPECT_EQ(Hesk::Event_Get_417250(static_cast<s16>(event)), nullptr) << event;
    }
    EXPECT_EQ(Hesk::sEventPtrs_4FF9A8.field_0_events[0].field_0_event_ptrs[0], nullptr);
    EXPECT_EQ(Hesk::sEventPtrs_4FF9A8.field_0_events[1].field_0_event_ptrs[0], nullptr);
    EXPECT_TRUE(log.Contains("Hesk::Event_Broadcast_417220 [E] event kind 20 is outside 0..19, ignored"))
        << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("Hesk::Event_Get_417250 [E] event kind -1 is outside 0..19"));
}

TEST_F(HeskEventsTest, ADestroyedRaiserLeavesBothHalves)
{
    auto raiser = std::make_unique<Raiser>();
    raiser->ctor_487E10(0);
    Raiser other;
    other.ctor_487E10(0);
    RaiseLastFrame(Hesk::kEventHeroDying, raiser.get());
    Hesk::Event_Broadcast_417220(Hesk::kEventScreenShake, raiser.get());
    Hesk::Event_Broadcast_417220(Hesk::kEventDeathReset, &other);
    raiser.reset();

    EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventHeroDying), nullptr);
    Hesk::Events_Reset_Active_417320();
    EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventScreenShake), nullptr);
    EXPECT_EQ(Hesk::Event_Get_417250(Hesk::kEventDeathReset), &other);
}

} // namespace

} // namespace HeskEventsTests
