/*
 * Looks after the global dove list, from its creation to its release at process exit.
 */
#include "Creatures/HeskDove.hpp"

#include "Core/HeskGameLists.hpp"
#include "Logging/Logging.hpp"

#include <cstdlib>

namespace Hesk {

DynamicArrayT<Dove>* gDovesArray_4FF938 = nullptr;

namespace {
constexpr s16 kDovesCapacity = 10;

void Dove_StaticRelease()
{
    DeleteObjectList(gDovesArray_4FF938);
}
} // namespace

void Dove_StaticInit()
{
    DeleteObjectList(gDovesArray_4FF938);
    gDovesArray_4FF938 = NewObjectList<Dove>(kDovesCapacity);
    // The static initialiser runs once, so repeated calls replace the list but register the
    // release a single time.
    static const bool sReleaseRegistered = (std::atexit(&Dove_StaticRelease), true);
    (void) sReleaseRegistered;
}

void Dove::All_FlyAway_40F390()
{
    NOT_IMPLEMENTED();
}

} // namespace Hesk
