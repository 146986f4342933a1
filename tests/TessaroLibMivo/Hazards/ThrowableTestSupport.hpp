#pragma once

// What the tests of the four throwables share: a target that remembers what struck it, the
// volumes a sound effect was played at, the noise an item raised, the newest item of a class, an
// item's record as it writes it, and the check that a reader takes every state at both sizes.

#include "Core/GameLists.hpp"
#include "Core/MivoTypes.hpp"
#include "Events/Events.hpp"
#include "Sound/Sound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/ObjectList.hpp"
#include "fixtures/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ThrowableTesting {

// A throwable target that remembers what struck it last and how often it was struck.
struct StruckTarget : LivingWorld::Living
{
    void vOnThrowableHit(BaseGameObject* from) override
    {
        mFrom = from;
        ++mHits;
    }
    BaseGameObject* mFrom = nullptr;
    s32 mHits = 0;
};

// The volumes of the sound effect's plays so far.
inline std::vector<s16> VolumesOf(const Fixtures::SoundCalls& sounds, s32 effect)
{
    std::vector<s16> volumes;
    for (const auto& d : sounds.Definitions())
    {
        if (d.def - sSfxEntries_55C2A0 == effect)
        {
            volumes.push_back(d.left);
        }
    }
    return volumes;
}

// Whether the item raised the creatures' noise events in the update just run, as they read them in
// the next, and nobody spoke.
inline bool MadeNoise(const BaseGameObject* item)
{
    Events_Reset_Active_422DA0();
    return Event_Get_422C00(kEventNoise) == item && Event_Get_422C00(kEventSuspiciousNoise) == item &&
           Event_Get_422C00(kEventSpeaking) == nullptr;
}

// The item of the class listed last, or null.
template <class T>
T* Newest(MivoTypes type)
{
    const std::vector<T*> items = Fixtures::ObjectsOfType<T>(type);
    return items.empty() ? nullptr : items.back();
}

// The item's record, written over bytes of 0xAB.
template <class T>
std::vector<u8> Saved(T* item)
{
    std::vector<u8> out(T::kSaveStateSize, 0xAB);
    EXPECT_EQ(item->vGetSaveState(out.data()), T::kSaveStateSize);
    return out;
}

// Every state from 0 to lastState at both sizes is read, the whole record taken, into an item of
// that state on the plane of its size; the last state's record names line type 255, the highest.
// write(fields) makes the record; the item read back is destroyed.
template <class T, class Fields, class Write, class Read>
void ExpectEveryStateAndSizeTaken(MivoTypes type, s16 lastState, Write write, Read read)
{
    for (s16 state = 0; state <= lastState; ++state)
    {
        for (const std::int32_t scale : {0x8000, 0x10000})
        {
            SCOPED_TRACE(testing::Message() << "state " << state << ", scale " << scale);
            Fields fields;
            fields.state = state;
            fields.spriteScale = scale;
            fields.lineType = static_cast<s16>(state == lastState ? 255 : -1);
            const std::vector<std::uint8_t> record = write(fields);
            EXPECT_EQ(read(record.data(), record.size()), T::kSaveStateSize);
            T* back = Newest<T>(type);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(static_cast<s16>(back->mState), state);
            EXPECT_EQ(back->mScale, scale == 0x10000 ? 1 : 0);
            gBaseGameObject_list_BB47C4->Remove_Item_40CB60(back);
            delete back;
        }
    }
}

} // namespace ThrowableTesting
