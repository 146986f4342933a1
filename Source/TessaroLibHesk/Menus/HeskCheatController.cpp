/*
 * Constructs the watcher without setting pCheatController_4FF958, which is left to the creator;
 * destruction clears that pointer.
 */
#include "Menus/HeskCheatController.hpp"

namespace Hesk {

CheatController* pCheatController_4FF958 = nullptr;

CheatController* CheatController::ctor_40FBF0()
{
    ctor_487E10(1);
    mFlags.Set(kKeepOnDestroyAll);
    mTypeId = Types::eNone_0;
    mUnused = 0;
    return this;
}

CheatController::~CheatController()
{
    pCheatController_4FF958 = nullptr;
}

} // namespace Hesk
