#include "Menus/CheatController.hpp"

CheatController* pCheatController_5BC120 = nullptr;

void CheatController::ctor_421BD0()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mFlags.Set(kKeepOnDestroyAll);
    SetType(MivoTypes::eNone_0);
}

CheatController::~CheatController()
{
    if (pCheatController_5BC120 == this)
    {
        pCheatController_5BC120 = nullptr;
    }
}
