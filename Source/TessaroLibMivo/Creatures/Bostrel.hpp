#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A word of the boss's speech (0..11).
enum class BostrelSpeak : s8
{
};

// The boss. Not built yet: it dies at once.
class Bostrel : public BaseZaduzGameObject
{
public:
    void ctor_43F030(Path_TLV* pTlv, s32 tlvInfo);

    // Says a word of the boss's speech. The boss's voice is not built yet: nothing is heard.
    static void PlaySound_Voxcall_444AF0(BostrelSpeak sound, s16 volume, s16 pitch,
                                         BaseAnimatedWithPhysicsGameObject* obj);
};
