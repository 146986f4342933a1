#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Asks for a piece of music when the controlled character enters its area or after a delay. Not
// built yet: it dies at once.
class MusicTrigger : public BaseGameObject
{
public:
    void ctor_47FE40(Path_TLV* pTlv, s32 tlvInfo);
    // A trigger made by code: plays the music type for the duration.
    void ctor_47FF10(s16 musicType, s16 triggeredBy, s32 duration, s16 unused);
};
