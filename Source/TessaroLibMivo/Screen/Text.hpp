#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Screen/Font.hpp"

// One line of text centred on the screen in the title colour, on font 1, drawn for a number of
// renders. It survives camera changes.
class Text : public BaseGameObject
{
public:
    // Longest message kept; longer ones are cut.
    static constexpr s32 kMaxLength = 63;

    ~Text() override;

    // frames: renders before the object marks itself dead; 0 or less means until destroyed.
    // shadow: draw two black copies under the text.
    void ctor_46ADA0(const char* message, s32 frames, s32 shadow);
    void dtor_46AF80();

    void vRender(PrimHeader** ppOt) override { Render_46AFD0(ppOt); }
    void vScreenChanged() override {}

    // The first argument is not used.
    void SetYPos_46AFB0(s32 unused, s16 y);
    void Render_46AFD0(PrimHeader** ppOt);

    Tessaro::Font mFont;
    s16 mTextWidth = 0;
    s16 mYOffset = 0;
    s16 mShadow = 0;
    s32 mFramesLeft = 0;
    char mText[kMaxLength + 1] = {};
};

// The title colours.
extern const u16 pal_554474[16];
