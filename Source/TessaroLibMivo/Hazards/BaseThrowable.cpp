#include "Hazards/BaseThrowable.hpp"

#include "Logging/Logging.hpp"

BaseThrowable* Make_Throwable_49AF30(FixedPoint /*xpos*/, FixedPoint /*ypos*/, s16 /*count*/)
{
    NOT_IMPLEMENTED();
    return nullptr;
}
