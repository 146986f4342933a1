#include "Menus/PauseMenu.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

PauseMenu* pPauseMenu_5C9300 = nullptr;

void PauseMenu::ctor_48FB80()
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::ePauseMenu_95, 0);
    // Made from code, not from a record: the record reference stays the object's own id.
    mTlvInfo = mObjectId;
}

PauseMenu::~PauseMenu()
{
    if (pPauseMenu_5C9300 == this)
    {
        pPauseMenu_5C9300 = nullptr;
    }
}
