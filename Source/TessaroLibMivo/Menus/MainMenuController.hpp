#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Screen/Font.hpp"

struct MainMenuText;
struct Path_TLV;

// The front end of the second game. Not built yet: it dies at once, holding the one-controller
// count only for the frame it lives.
class MainMenuController : public BaseAnimatedWithPhysicsGameObject
{
public:
    ~MainMenuController() override;

    void ctor_4CE9A0(Path_TLV* pTlv, s32 tlvInfo);

    // Draws one text line with its key names expanded and advances *pPrimIndex.
    static void DrawMenuText_4D20D0(const MainMenuText* pText, PrimHeader** ppOt, Tessaro::Font* pFont,
                                    s32* pPrimIndex, s8 stripBeforePlus);
    // Draws count lines in the menu font, their glyphs numbered from 0 on.
    void DrawMenuTexts(PrimHeader** ppOt, const MainMenuText* pTexts, s32 count, s8 stripBeforePlus);

    // Every text line, list and shadowed text of the menu is drawn with it.
    Tessaro::Font mMenuFont;
};

// Number of main-menu controllers alive; the factory builds none while it is non-zero.
extern s32 sMainMenuObjectCounter_BB4400;
// 1 while a credits controller exists (the credits controller and the main menu set it).
extern s16 sDoesCreditsControllerExist_5C1B90;
// Non-zero when the running demo was started from the main menu's demo list.
extern s16 gIsDemoStartedManually_5C1B9C;
