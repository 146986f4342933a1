#include "Sound/PsxSpuApiVars.hpp"

#include "Errors/Errors.hpp"

namespace {
// Constant-initialised, so that a game's implementation may be installed before main.
constinit IPsxSpuApiVars* sActiveVars = nullptr;
} // namespace

IPsxSpuApiVars& GetSpuApiVars()
{
    if (!sActiveVars)
    {
        Sys_FatalError("No game has installed its sound-processor variables");
    }
    return *sActiveVars;
}

void SetSpuApiVars(IPsxSpuApiVars* vars)
{
    sActiveVars = vars;
}
