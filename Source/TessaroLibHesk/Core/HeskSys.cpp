#include "Core/HeskSys.hpp"

#include "Sys/EndFrame.hpp"
#include "Psx/PsxDisplayEnv.hpp"

namespace Hesk {

void SYS_EventsPump_44FF90()
{
    SYS_EventsPump_494580();
}

s32 PSX_VSync_496620(s32 mode)
{
    return PSX_VSync_4F6170(mode);
}

} // namespace Hesk
