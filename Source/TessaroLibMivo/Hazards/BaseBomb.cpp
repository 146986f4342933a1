#include "Hazards/BaseBomb.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void BaseBomb::ctor_423E70(FixedPoint /*xpos*/, FixedPoint /*ypos*/, s32 /*unused*/, FixedPoint /*scale*/)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBaseBomb_46, -1);
}
