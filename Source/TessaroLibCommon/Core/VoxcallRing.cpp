#include "Core/VoxcallRing.hpp"

#include "Logging/Logging.hpp"

namespace {

// Entry k (k >= 1) is 10^(k - 1).
constexpr u32 kPowersOfTen[11] = {0, 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

constexpr u16 kMaxCodeDigits = 10;

s32 NextPos(s32 pos)
{
    return pos == kVoxcallRingSize - 1 ? 0 : pos + 1;
}

} // namespace

void VoxcallRing::StartEmpty()
{
    mRing[0] = kVoxcallEmpty;
    mLastWord = -1;
    mWritePos = 0;
}

void VoxcallRing::PutWord(s16 word)
{
    mWritePos = NextPos(mWritePos);
    mRing[mWritePos] = static_cast<u8>(word);
    mLastWord = word;
}

void VoxcallRing::PushWord(s16 word, u32 frame)
{
    PutWord(word);
    mExpiryFrame = frame + kVoxcallWordLifeFrames;
}

void VoxcallRing::ExpireWord(u32 frame)
{
    // The pause marker also moves the write position, which listeners see as a change.
    if (mLastWord != -1 && frame > mExpiryFrame)
    {
        PutWord(-1);
    }
}

VoxcallMatch VoxcallRing::MatchBuffer(const u8* words, s16 count, s16 start) const
{
    if (count <= 0)
    {
        return VoxcallMatch::eNoMatch_0;
    }

    s32 pos = start;
    if (pos == -1)
    {
        pos = mWritePos - count;
        if (pos < 0)
        {
            pos += kVoxcallRingSize;
        }
    }
    // A start outside the ring (an explicit one, or the default for more words than the ring
    // holds) cannot be compared: no match.
    if (pos < 0 || pos >= kVoxcallRingSize)
    {
        return VoxcallMatch::eNoMatch_0;
    }

    for (s32 i = 0;; ++i)
    {
        // Pauses between words are skipped, so a code may be spoken with breaks.
        while (mRing[pos] == kVoxcallEmpty)
        {
            if (pos == mWritePos)
            {
                return VoxcallMatch::ePartialMatch_2;
            }
            pos = NextPos(pos);
        }

        // Entries compare as signed bytes, so entries of 128 and above never match a word.
        if (static_cast<s32>(words[i]) != static_cast<s32>(static_cast<s8>(mRing[pos])))
        {
            return VoxcallMatch::eNoMatch_0;
        }
        if (i == count - 1)
        {
            return VoxcallMatch::eFullMatch_1;
        }
        if (pos == mWritePos)
        {
            return VoxcallMatch::ePartialMatch_2;
        }
        pos = NextPos(pos);
    }
}

s16 VoxcallRing::Listen(s32& lastSeenWritePos) const
{
    if (mWritePos == lastSeenWritePos)
    {
        return mLastWord != -1 ? -2 : -1;
    }
    lastSeenWritePos = mWritePos;
    return mLastWord;
}

s16 CodeLength(u32 code)
{
    s16 length = 0;
    while (code)
    {
        code /= 10;
        ++length;
    }
    return length;
}

s32 CodeConvert(u16 a, u16 b)
{
    if (b == 0)
    {
        return a;
    }
    // Codes too long for 32 bits wrap rather than overflow.
    return static_cast<s32>(a * kPowersOfTen[CodeLength(b) + 1] + b);
}

s16 CodeLookUp(u32 code, u16 index, u16 length, const char* logAs)
{
    if (length == 0)
    {
        length = static_cast<u16>(CodeLength(code));
    }
    if (index >= length)
    {
        if (::Logging::Enabled(::Logging::Level::Error))
        {
            ::Logging::Line(::Logging::Level::Error, logAs, " [E] ").Stream()
                << "digit " << index << " asked of a code of " << length << " digits";
        }
        return 0;
    }
    // A digit further left than any 32-bit code reaches is 0.
    const u32 entry = static_cast<u32>(length - index);
    if (entry > kMaxCodeDigits)
    {
        return 0;
    }
    return static_cast<s16>((code / kPowersOfTen[entry]) % 10);
}

s16 CodeFillBuffer(s32 code, u8* words)
{
    const u32 digits = static_cast<u32>(code);
    const s16 count = CodeLength(digits);
    for (s16 i = 0; i < count; ++i)
    {
        words[i] = static_cast<u8>(CodeLookUp(digits, static_cast<u16>(i), static_cast<u16>(count), "CodeFillBuffer"));
    }
    return count;
}
