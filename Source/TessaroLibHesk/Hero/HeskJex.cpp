#include "Hero/HeskJex.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

void Jex::Free_Vortaal_Resources_42F4C0()
{
    NOT_IMPLEMENTED();
}

} // namespace Hesk
