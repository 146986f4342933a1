#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Steps through the cameras of the closing credits. Not built yet: it dies at once, but while it
// exists it keeps sDoesCreditsControllerExist_5C1B90 set, as every credits controller does.
class CreditsController : public BaseGameObject
{
public:
    ~CreditsController() override;

    void ctor_418A10(Path_TLV* pTlv, s32 tlvInfo);
};
