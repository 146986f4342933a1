#include "Effects/Electrocute.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Electrocute::ctor_4E5E80(BaseZaduzGameObject* pTarget, s16 /*bExtraOverwriter*/, s16 /*bKillTarget*/)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eElectrocute_150, -1);
    if (pTarget)
    {
        mTargetId = pTarget->mObjectId;
        mRed = pTarget->mRed;
        mGreen = pTarget->mGreen;
        mBlue = pTarget->mBlue;
    }
}

s32 Electrocute::vSub_4E6630()
{
    return 0;
}
