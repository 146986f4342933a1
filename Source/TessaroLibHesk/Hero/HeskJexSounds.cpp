#include "Hero/HeskJexSounds.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

s32 Tallek_SFX_42A4D0(QelSounds /*id*/, s32 /*volume*/, s32 /*pitch*/, BaseZaduzGameObject* /*object*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

} // namespace Hesk
