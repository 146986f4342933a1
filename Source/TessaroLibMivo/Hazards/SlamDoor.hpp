#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A door that slams shut or slides open when its switch changes. Not built yet: it dies at once.
class SlamDoor : public BaseZaduzGameObject
{
public:
    void ctor_4AF700(Path_TLV* pTlv, s32 tlvInfo);
};
