#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"
#include "Screen/FontFile.hpp"

#include <array>

namespace Hesk {

// The built-in fonts: resource 1 for the menus, 2 for the message screens.
inline constexpr s16 kFontResourceId1 = 1;
inline constexpr s16 kFontResourceId2 = 2;

inline constexpr s32 kFont1CharMapCount = 116;
inline constexpr s32 kFont2CharMapCount = 104;

// Where each glyph of the font images sits: entry 0 gives the letter spacing, entry 1 the space
// width, entries from 2 on are glyphs.
extern const std::array<Font_AtlasEntry, kFont1CharMapCount> kFont1CharMap;
extern const std::array<Font_AtlasEntry, kFont2CharMapCount> kFont2CharMap;

// A font image uploaded into video memory and the character map that locates its glyphs.
class FontContext
{
public:
    // Font 1 or 2 from the loaded "Font" resource of that id; any other id is fatal, and so is a
    // malformed resource. One that is not loaded, or no room in video memory, leaves the context
    // empty with an error line. A context loaded before gives its video memory back first.
    void LoadFontType_41C040(s16 fontId);
    // Gives the video memory back; the context is empty afterwards.
    void dtor_41C110();

    // Has the global context released at process exit.
    static void static_ctor_41C010();
    static void static_dtor_41C020();

    bool IsLoaded() const { return mCharMap != nullptr; }
    // A map entry, or null when the index lies past the map.
    const Font_AtlasEntry* Entry(s32 index) const;
    s32 LetterSpacing() const;
    s32 SpaceWidth() const;

    // An x of 0 means nothing is allocated.
    PSX_RECT mVramRect = {};
    const Font_AtlasEntry* mCharMap = nullptr;
    s16 mFontId = 0;
    s32 mCharMapCount = 0;
};

// Font 1, for the menus and the pause menu.
extern FontContext sFontContext_4FFD68;

} // namespace Hesk
