#pragma once

// The first game's music controller on a test clock: the record-and-playback tick reads the test's
// milliseconds, and the controller's time is set in whole music units (30 a second).

#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Map/HeskMap.hpp"
#include "Sound/HeskMusicController.hpp"
#include "Sys/SysTicks.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace HeskMusicTests {

inline u64 sClockMs = 0;

inline u64 ReadTestClock()
{
    return sClockMs;
}

// A test with its own object list, the map on a level of its choice and the sound calls recorded.
class HeskMusicTest : public ::testing::Test
{
protected:
    static constexpr u64 kClockBase = 5000;

    void SetUp() override
    {
        sClockMs = kClockBase;
        Sys_SetTicksSource(&ReadTestClock);
        mSavedObjects = Hesk::gBaseGameObject_list_9F2DF0;
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(10);
        mSavedLevel = Hesk::gMap_507BA8.mCurrentLevel;
        mSavedPath = Hesk::gMap_507BA8.mCurrentPath;
        mSavedCamera = Hesk::gMap_507BA8.mCurrentCamera;
        mCalls = std::make_unique<Fixtures::SoundCalls>();
    }

    void TearDown() override
    {
        Hesk::MusicController::Shutdown_4437E0();
        while (Hesk::gBaseGameObject_list_9F2DF0 && !Hesk::gBaseGameObject_list_9F2DF0->IsEmpty())
        {
            Hesk::BaseGameObject* obj = Hesk::gBaseGameObject_list_9F2DF0->ItemAt(0);
            Hesk::gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(0);
            obj->Vdtor(1);
        }
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        Hesk::gBaseGameObject_list_9F2DF0 = mSavedObjects;
        Hesk::gMap_507BA8.mCurrentLevel = mSavedLevel;
        Hesk::gMap_507BA8.mCurrentPath = mSavedPath;
        Hesk::gMap_507BA8.mCurrentCamera = mSavedCamera;
        mCalls.reset();
        Sys_SetTicksSource(nullptr);
    }

    // Sets the clock to this many music units after the controller was made.
    static void At(u32 units) { sClockMs = kClockBase + (static_cast<u64>(units) * 100 + 2) / 3; }

    Fixtures::SoundCalls& Calls() { return *mCalls; }

private:
    Hesk::DynamicArrayT<Hesk::BaseGameObject>* mSavedObjects = nullptr;
    s16 mSavedLevel = -1;
    s16 mSavedPath = -1;
    s16 mSavedCamera = -1;
    std::unique_ptr<Fixtures::SoundCalls> mCalls;
};

} // namespace HeskMusicTests
