#include "Effects/Explosion.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Explosion::ctor_4A1200(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 bSmall)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eExplosion_109, -1);
    mPosX = xpos;
    mPosY = ypos;
    mSpriteScale = scale;
    mSmall = bSmall;
}
