#include "Mechanisms/CreditsController.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"

void CreditsController::ctor_418A10(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
    sDoesCreditsControllerExist_5C1B90 = 1;
}

CreditsController::~CreditsController()
{
    sDoesCreditsControllerExist_5C1B90 = 0;
}
