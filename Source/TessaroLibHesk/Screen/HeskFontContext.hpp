#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The menus' font: its video-memory area and character map. Fonts are not built yet; the static
// context only registers its release for process exit, which finds nothing to release.
class FontContext
{
public:
    static void static_ctor_41C010();
    static void static_dtor_41C020();

    s16 mFontId = 0;
};

extern FontContext sFontContext_4FFD68;

} // namespace Hesk
