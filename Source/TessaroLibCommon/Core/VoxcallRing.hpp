#pragma once

#include "Core/Types.hpp"

// The ring of spoken words both games' voice-command buffers keep: the newest 32 words, and the
// last one until 60 frames after it was spoken. Words are small values from 0 up chosen by the
// speakers; -1 is silence, and a pause between utterances is a silence entry in the ring.
// Listeners notice a new word by a write position that differs from the one they saw last.

constexpr s32 kVoxcallRingSize = 32;
// Ring entry for the pause between two utterances.
constexpr u8 kVoxcallEmpty = 255;
// How long a word stays the last word.
constexpr u32 kVoxcallWordLifeFrames = 60;

enum class VoxcallMatch : s16
{
    eNoMatch_0 = 0,
    eFullMatch_1 = 1,
    // The words so far agree but the ring holds no more.
    ePartialMatch_2 = 2,
};

class VoxcallRing
{
public:
    // Write position 0, silence, and a pause at entry 0; the other entries are left as they are
    // (zero, from the owner's zero-filled allocation).
    void StartEmpty();

    // The word becomes the newest entry and the last word until frame + 60.
    void PushWord(s16 word, u32 frame);
    // Once the last word's time is over, a pause enters the ring and the last word becomes -1.
    void ExpireWord(u32 frame);

    // Compares count words with the ring from start (-1: the entry before the newest count
    // entries), skipping pauses. A count of 0 or less, or a start outside the ring, gives no match.
    VoxcallMatch MatchBuffer(const u8* words, s16 count, s16 start) const;

    // What a listener hears, given its copy of the write position: the newest word when the ring
    // moved since (the copy follows), else -2 while the word it saw is still live and -1 after.
    s16 Listen(s32& lastSeenWritePos) const;

    s16 mLastWord = 0;
    u32 mExpiryFrame = 0;
    s32 mWritePos = 0;
    u8 mRing[kVoxcallRingSize] = {};

private:
    void PutWord(s16 word);
};

// Number of decimal digits; 0 has none.
s16 CodeLength(u32 code);
// a followed by the digits of b, or a alone when b is 0.
s32 CodeConvert(u16 a, u16 b);
// Digit number index of the code, counted from the most significant (0 first), of a code with
// length digits (0: its own length). An index at or past the length has no digit: 0, with an error
// line under logAs (so code 0 of its own length, which has no digits, gives 0 too).
s16 CodeLookUp(u32 code, u16 index, u16 length, const char* logAs);
// Writes the decimal digits of the code, most significant first, into words (room for 10) and
// returns how many.
s16 CodeFillBuffer(s32 code, u8* words);
