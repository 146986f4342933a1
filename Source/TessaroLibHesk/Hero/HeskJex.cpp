#include "Hero/HeskJex.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

void Jex::Free_Vortaal_Resources_42F4C0()
{
    NOT_IMPLEMENTED();
}

void Jex::Free_Resources_422870()
{
    NOT_IMPLEMENTED();
}

void Jex::Load_Basic_Resources_4228A0()
{
    NOT_IMPLEMENTED();
}

} // namespace Hesk
