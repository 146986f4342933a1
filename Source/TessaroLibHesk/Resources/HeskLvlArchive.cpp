#include "Resources/HeskLvlArchive.hpp"

#include <cstdlib>

namespace Hesk {

LvlArchive sLvlArchive_4FFD60;
LvlArchive stru_507C90;

namespace {
void dtor_static_41BBB0()
{
    sLvlArchive_4FFD60.Free_41BEB0();
}

void dtor_static_443E80()
{
    stru_507C90.Free_41BEB0();
}
} // namespace

void LvlArchive::ctor_static_41BBA0()
{
    std::atexit(&dtor_static_41BBB0);
}

void LvlArchive::ctor_static_443E70()
{
    std::atexit(&dtor_static_443E80);
}

void LvlArchive::Free_41BEB0()
{
    mHeaderHandle = nullptr;
}

} // namespace Hesk
