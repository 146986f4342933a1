#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

s16 CrawlingGrox::vTakeDamage_4192B0(BaseGameObject* /*pFrom*/)
{
    return 1;
}
