#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The crawling guard, not yet armed or winged. Not built yet: it dies at once.
class CrawlingGrox : public BaseZaduzGameObject
{
public:
    void ctor_418C70(Path_TLV* pTlv, s32 tlvInfo);
};
