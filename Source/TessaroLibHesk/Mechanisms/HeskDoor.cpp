/*
 * Supplies the fixed open answer behind the door's virtual VIsOpen.
 */
#include "Mechanisms/HeskDoor.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

s16 Door::vIsOpen_40E800()
{
    NOT_IMPLEMENTED();
    return 1;
}

} // namespace Hesk
