/*
 * Steps through a code one digit per update, using the update delay as the gap between notes. The
 * owner polls the done flag, which is raised one update after the last note, not with it.
 */
#include "Sound/HeskBellSong.hpp"

#include "Core/HeskVoxcall.hpp"
#include "Hero/HeskJexSounds.hpp"
#include "Sound/HeskSfx.hpp"

namespace Hesk {

namespace {

// Update delays in frames.
constexpr s32 kBellSongFirstDelay = 15;
constexpr s32 kWhistleGap = 30;
constexpr s32 kChimeGap = 15;
constexpr s32 kBellSongEndGap = 30;

// Digits 1 and 2 have notes of their own; every other digit shares the third.
constexpr QelSounds kWhistleOne = QelSounds::eWhistleHigh_1;
constexpr QelSounds kWhistleTwo = QelSounds::eWhistleLow_2;
constexpr QelSounds kWhistleOther = QelSounds::eWhistleOther_7;
constexpr SoundEffect kChimeOne = 52;
constexpr SoundEffect kChimeTwo = 51;
constexpr SoundEffect kChimeOther = 50;

} // namespace

BellSong* BellSong::ctor_4760B0(BellsongTypes kind, u32 code)
{
    ctor_487E10(1);
    mKind = kind;
    mCode = code;
    mCodeLength = Code_Length_475FD0(code);
    mNextDigit = 0;
    mDone = 0;
    mUpdateDelay = kBellSongFirstDelay;
    return this;
}

void BellSong::VUpdate()
{
    // A code of length 0 is done on the first update, without a note.
    if (mNextDigit >= mCodeLength)
    {
        mDone = 1;
    }
    if (mDone)
    {
        return;
    }
    const s32 digit = Code_LookUp_476050(mCode, static_cast<u16>(mNextDigit), static_cast<u16>(mCodeLength));
    if (mKind == BellsongTypes::eWhistles_0)
    {
        const QelSounds whistle = digit == 1 ? kWhistleOne : digit == 2 ? kWhistleTwo : kWhistleOther;
        Tallek_SFX_42A4D0(whistle, 0, 0, nullptr);
        mUpdateDelay = kWhistleGap;
    }
    else
    {
        const SoundEffect chime = digit == 1 ? kChimeOne : digit == 2 ? kChimeTwo : kChimeOther;
        SFX_Play_43AD70(chime, 0, nullptr);
        mUpdateDelay = kChimeGap;
    }
    ++mNextDigit;
    // The last note gets its own gap before the done flag. A two-digit chime code sounds at delay
    // 15, again 15 later, and is done 30 after that.
    if (mNextDigit >= mCodeLength)
    {
        mUpdateDelay = kBellSongEndGap;
    }
}

} // namespace Hesk
