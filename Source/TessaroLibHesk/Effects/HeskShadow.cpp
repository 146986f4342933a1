#include "Effects/HeskShadow.hpp"

namespace Hesk {

void Shadow::Calculate_Position_462040(FixedPoint /*x*/, FixedPoint /*y*/, const PSX_RECT* /*frameRect*/,
                                       FixedPoint /*spriteScale*/)
{
}

void Shadow::Render_462410(PrimHeader** /*ot*/)
{
}

void Shadow::dtor_462030()
{
}

} // namespace Hesk
