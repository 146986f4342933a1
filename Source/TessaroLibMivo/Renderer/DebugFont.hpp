#pragma once

#include "Core/Types.hpp"

// The on-screen debug text boxes. Not built yet: there are no boxes and nothing is shown.
s32 DebugFont_Init_4DCF40();
void DebugFont_Flush_4DD050();
