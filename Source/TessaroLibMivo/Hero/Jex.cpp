#include "Hero/Jex.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

Jex* sActiveHero_5C1B68 = nullptr;
Jex* spJex_554D5C = nullptr;
BaseGameObject* sControlledCharacter_5C1B8C = nullptr;

void Jex::ctor_44AD10(s32 /*frameTableOffset*/, s32 /*arg2*/, s32 /*arg3*/, s32 /*arg4*/)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eJex_69, kNoRecordTlvInfo);
    sActiveHero_5C1B68 = this;
    sControlledCharacter_5C1B8C = this;
}

void Jex::dtor_44B380()
{
    // Nothing may keep pointing at a hero that is gone; another hero may have taken over already.
    if (sActiveHero_5C1B68 == this)
    {
        sActiveHero_5C1B68 = spJex_554D5C;
    }
    if (sControlledCharacter_5C1B8C == this)
    {
        sControlledCharacter_5C1B8C = nullptr;
    }
}
