#include "Hazards/BaseThrowable.hpp"

#include "Logging/Logging.hpp"

namespace {

ThrowableMaker sMakerForTests = nullptr;

} // namespace

void Make_Throwable_SetMakerForTests(ThrowableMaker maker)
{
    sMakerForTests = maker;
}

BaseThrowable* Make_Throwable_49AF30(FixedPoint xpos, FixedPoint ypos, s16 count)
{
    if (sMakerForTests)
    {
        return sMakerForTests(xpos, ypos, count);
    }
    NOT_IMPLEMENTED();
    return nullptr;
}
