#include "Core/Voxcall.hpp"

#include "Game/GameLoop.hpp"
#include "Logging/Logging.hpp"

Voxcall* pEventSystem_5BC11C = nullptr;

namespace {

// Entry k (k >= 1) is 10^(k - 1).
constexpr u32 kPowersOfTen[11] = {0, 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

constexpr u16 kMaxCodeDigits = 10;

// How long a word stays the last word.
constexpr u32 kWordLifeFrames = 60;

s32 NextPos(s32 pos)
{
    return pos == kVoxcallRingSize - 1 ? 0 : pos + 1;
}

} // namespace

void Voxcall::ctor_421820()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    // Outlives clears of the object list.
    mFlags.Set(kKeepOnDestroyAll);
    // The rest of the ring stays as the zero-filled allocation left it.
    mRing[0] = kVoxcallEmpty;
    mLastWord = -1;
    SetType(MivoTypes::eVoxcall_38);
    mWritePos = 0;
}

Voxcall::~Voxcall()
{
    dtor_4218A0();
}

// The base destructor runs after this one.
void Voxcall::dtor_4218A0()
{
    pEventSystem_5BC11C = nullptr;
}

void Voxcall::PutWord(s16 word)
{
    mWritePos = NextPos(mWritePos);
    mRing[mWritePos] = static_cast<u8>(word);
    mLastWord = word;
}

void Voxcall::PushEvent_4218D0(VoxcallEvents word)
{
    PutWord(word);
    mExpiryFrame = sGnFrame_5C1B84 + kWordLifeFrames;
}

void Voxcall::Update_421920()
{
    // The pause marker also moves the write position, which listeners see as a change.
    if (mLastWord != -1 && sGnFrame_5C1B84 > mExpiryFrame)
    {
        PutWord(-1);
    }
}

VoxcallMatch Voxcall::MatchBuffer_4219E0(const u8* words, s16 count, s16 start) const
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

s32 Voxcall::FillBuffer_421970(s32 code, u8* words)
{
    const u32 digits = static_cast<u32>(code);
    const s16 count = Code_Length_4C9DB0(digits);
    for (s16 i = 0; i < count; ++i)
    {
        words[i] = static_cast<u8>(Code_LookUp_4C9E40(digits, static_cast<u16>(i), static_cast<u16>(count)));
    }
    return count;
}

s16 Code_Length_4C9DB0(u32 code)
{
    s16 length = 0;
    while (code)
    {
        code /= 10;
        ++length;
    }
    return length;
}

s32 Code_Convert_4C9DF0(u16 a, u16 b)
{
    if (b == 0)
    {
        return a;
    }
    // Codes too long for 32 bits wrap rather than overflow.
    return static_cast<s32>(a * kPowersOfTen[Code_Length_4C9DB0(b) + 1] + b);
}

VoxcallEvents Code_LookUp_4C9E40(u32 code, u16 index, u16 length)
{
    if (code == 0)
    {
        return static_cast<VoxcallEvents>(0);
    }
    if (length == 0)
    {
        length = static_cast<u16>(Code_Length_4C9DB0(code));
    }
    if (index >= length)
    {
        LOG_ERROR("digit " << index << " asked of a code of " << length << " digits");
        return static_cast<VoxcallEvents>(0);
    }
    // A digit further left than any 32-bit code reaches is 0.
    const u32 entry = static_cast<u32>(length - index);
    if (entry > kMaxCodeDigits)
    {
        return static_cast<VoxcallEvents>(0);
    }
    return static_cast<VoxcallEvents>((code / kPowersOfTen[entry]) % 10);
}
