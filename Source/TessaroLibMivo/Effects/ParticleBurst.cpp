#include "Effects/ParticleBurst.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void ParticleBurst::ctor_41CF50(FixedPoint xpos, FixedPoint ypos, u32 particleCount, FixedPoint scale, BurstType type,
                                s16 speedShift)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eParticleBurst_29, -1);
    mXPos = xpos;
    mYPos = ypos;
    mParticleCount = particleCount;
    mSpriteScale = scale;
    mType = type;
    mSpeedShift = speedShift;
}
