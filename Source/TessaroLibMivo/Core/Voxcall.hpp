#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Core/VoxcallRing.hpp"

// Spoken words: small values from 0 up, chosen by the speakers; -1 is silence.
enum VoxcallEvents : s16
{
};

// The shared buffer of spoken words: the one object that owns the ring, kept in
// pEventSystem_5BC11C.
class Voxcall : public BaseGameObject, public VoxcallRing
{
public:
    void ctor_421820();
    ~Voxcall() override;
    void dtor_4218A0();

    void vUpdate() override { Update_421920(); }
    void vRender(PrimHeader** /*ot*/) override {}
    // Outlives camera, path and level changes.
    void vScreenChanged() override {}

    virtual void PushEvent_4218D0(VoxcallEvents word);

    void Update_421920();

    // Compares count words with the ring from start (-1: the entry before the newest count
    // entries), skipping pauses. A count of 0 or less, or a start outside the ring, gives no match.
    VoxcallMatch MatchBuffer_4219E0(const u8* words, s16 count, s16 start) const { return MatchBuffer(words, count, start); }

    // Writes the decimal digits of the code, most significant first, into words (room for 10)
    // and returns how many.
    static s32 FillBuffer_421970(s32 code, u8* words) { return CodeFillBuffer(code, words); }
};

extern Voxcall* pEventSystem_5BC11C;

// Number of decimal digits; 0 has none.
inline s16 Code_Length_4C9DB0(u32 code)
{
    return CodeLength(code);
}
// a followed by the digits of b, or a alone when b is 0.
inline s32 Code_Convert_4C9DF0(u16 a, u16 b)
{
    return CodeConvert(a, b);
}
// Digit number index of the code, counted from the most significant (0 first), of a code with
// length digits (0: its own length). An index at or past the length gives 0 with an error line;
// every digit of code 0 is 0.
VoxcallEvents Code_LookUp_4C9E40(u32 code, u16 index, u16 length);
