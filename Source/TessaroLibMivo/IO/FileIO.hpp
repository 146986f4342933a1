#pragma once

// The file layer's start-up hooks. The handle operations and the movie IO table are not built
// yet, so there is no table to fill; reads are synchronous, so there is no IO thread.
void IO_Init_494230();
bool IO_StartUp();
void IO_Stop_ASync_IO_Thread_4F26B0();
