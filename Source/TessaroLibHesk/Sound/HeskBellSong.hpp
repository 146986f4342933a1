#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

enum class BellsongTypes : s16
{
    eWhistles_0 = 0,
    eChimes_1 = 1,
};

// Plays a code's decimal digits one by one as whistles or chimes, then raises its done flag and
// waits for its owner to remove it.
class BellSong : public BaseGameObject
{
public:
    BellSong* ctor_4760B0(BellsongTypes kind, u32 code);

    void VUpdate() override;

    BellsongTypes mKind;
    u32 mCode;
    s16 mCodeLength;
    s16 mNextDigit;
    s16 mDone;
};

} // namespace Hesk
