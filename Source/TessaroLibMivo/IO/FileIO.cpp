/*
 * Start-up reports success unconditionally; the init and stop hooks do nothing.
 */
#include "IO/FileIO.hpp"

void IO_Init_494230()
{
}

bool IO_StartUp()
{
    return true;
}

void IO_Stop_ASync_IO_Thread_4F26B0()
{
}
