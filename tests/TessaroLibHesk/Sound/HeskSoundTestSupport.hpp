/*
 * Gives sound tests a fixture that runs the sound code over three fake device calls, two of which
 * log what they are asked for. SetUp saves the current variables and the SoundApi table, puts the
 * fakes in and resets the sequence state; TearDown releases what a test left loaded and puts the
 * saved state back. The fakes are plain functions, so they reach the running test's log through
 * the global sSlotLog, which is set between SetUp and TearDown.
 */
#pragma once

// The first game's sound front over the real sequencer and resource heap, with its variables
// installed and the device's sample slots faked: what was created and loaded is logged.
#include "Core/Types.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Sound/HeskMidiVars.hpp"
#include "Sound/HeskPsxSpuApiVars.hpp"
#include "Sound/HeskSound.hpp"
#include "Sound/MidiVars.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundEntry.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace HeskSoundTests {

struct SlotLoad
{
    const SoundEntry* entry;
    s32 frames;
    std::vector<u8> bytes;
};

struct SlotLog
{
    struct Created
    {
        const SoundEntry* entry;
        s32 frames;
        s32 rate;
        s32 bits;
    };
    std::vector<Created> created;
    std::vector<SlotLoad> loads;
    bool refuseNew = false;
};

inline SlotLog* sSlotLog = nullptr;

inline s32 FakeSlotNew(SoundEntry* entry, s32 frames, s32 rate, s32 bits, s32 /*flags*/)
{
    // A refused slot is not logged, so created lists successes alone.
    if (sSlotLog->refuseNew)
    {
        return -1;
    }
    sSlotLog->created.push_back({entry, frames, rate, bits});
    return 0;
}

// Copies the samples at once, so a test can compare them after the caller's buffer is gone. Two
// bytes are taken per frame whatever bit depth the slot was created with: 100 frames copy 200
// bytes.
inline s32 FakeSlotLoad(SoundEntry* entry, const void* data, s32 frames)
{
    const auto* bytes = static_cast<const u8*>(data);
    sSlotLog->loads.push_back({entry, frames, std::vector<u8>(bytes, bytes + frames * 2)});
    return 0;
}

inline s32 FakeSlotFree(SoundEntry* /*entry*/)
{
    return 0;
}

class HeskSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must be read before SND_InstallVars puts other variables in their place.
        mSecondGameMidiVars = &GetMidiVars();
        mSecondGameSpuVars = &GetSpuApiVars();
        mSavedApi = GetSoundAPI();
        sSlotLog = &mSlots;
        SoundApi& api = GetSoundAPI();
        api.mNew = &FakeSlotNew;
        api.mLoad = &FakeSlotLoad;
        api.mFree = &FakeSlotFree;
        Hesk::SND_InstallVars();
        Hesk::ResourceManager::Init_454DA0();
        std::fill(std::begin(Hesk::sSeq_Ids_word_9F12D8), std::end(Hesk::sSeq_Ids_word_9F12D8), static_cast<s16>(-1));
        Hesk::sSeqsPlaying_count_word_9F1DC0 = 0;
        Hesk::sNeedToHashSeqNames_4D0000 = 1;
        Hesk::sHeskGlobalVolumeLevel_left = 100;
        Hesk::sHeskGlobalVolumeLevel_right = 100;
    }

    void TearDown() override
    {
        // Runs while the fakes and the log are still in place, since FakeSlotNew and FakeSlotLoad
        // dereference sSlotLog.
        Hesk::SND_Reset_476BA0();
        SoundBlockInfo& resident = Hesk::sMonkVh_Vb_4D0008;
        if (resident.mBankId >= 0)
        {
            Hesk::ResourceManager::FreeResource_Impl_4555B0(resident.mHeader);
            resident.mHeader = nullptr;
            resident.mBankId = -1;
        }
        Hesk::sSeqDataTable_9F1DBC = nullptr;
        Hesk::ResourceManager::Init_454DA0();
        GetSoundAPI() = mSavedApi;
        sSlotLog = nullptr;
        // The second game's variables are the ones installed outside the first game's tests.
        SetMidiApiVars(mSecondGameMidiVars);
        SetSpuApiVars(mSecondGameSpuVars);
    }

    SlotLog mSlots;
    SoundApi mSavedApi;
    IMidiVars* mSecondGameMidiVars = nullptr;
    IPsxSpuApiVars* mSecondGameSpuVars = nullptr;
};

} // namespace HeskSoundTests
