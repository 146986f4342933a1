#include "Effects/ScreenShake.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void ScreenShake::ctor_4ACF70(s16 enableShakeEvent, s16 softerShakes)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, -1);
    mEnableShakeEvent = enableShakeEvent;
    mSofterShakes = softerShakes;
}
