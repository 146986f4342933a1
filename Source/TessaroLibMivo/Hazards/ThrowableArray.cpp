#include "Hazards/ThrowableArray.hpp"

#include "Logging/Logging.hpp"

ThrowableArray* gpThrowableArray_5D1E2C = nullptr;

void ThrowableArray::Remove_49AA00(s16 /*count*/)
{
    NOT_IMPLEMENTED();
}
