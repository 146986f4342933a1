#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The front end of the second game. Not built yet: it dies at once, holding the one-controller
// count only for the frame it lives.
class MainMenuController : public BaseAnimatedWithPhysicsGameObject
{
public:
    ~MainMenuController() override;

    void ctor_4CE9A0(Path_TLV* pTlv, s32 tlvInfo);
};

// Number of main-menu controllers alive; the factory builds none while it is non-zero.
extern s32 sMainMenuObjectCounter_BB4400;
// 1 while a credits controller exists (the credits controller and the main menu set it).
extern s16 sDoesCreditsControllerExist_5C1B90;
// Non-zero when the running demo was started from the main menu's demo list.
extern s16 gIsDemoStartedManually_5C1B9C;
