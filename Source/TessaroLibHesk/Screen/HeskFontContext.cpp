/*
 * Puts a font image into video memory and answers where each glyph sits in it. Loading releases
 * what the context held, checks the resource, reserves an area, uploads the pixels and only then
 * points mCharMap at one of the two tables here, so a non-null map marks a load that got through.
 * The lookups go through that pointer and fall back to null or 0 while it is unset. Releasing
 * frees the area and clears the map, and the global context can have this done at process exit.
 */
#include "Screen/HeskFontContext.hpp"

#include "Core/HeskPsx.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskResourceManager.hpp"

#include <cstdlib>
#include <string>

namespace Hesk {

// x, y, width, height.
const std::array<Font_AtlasEntry, kFont1CharMapCount> kFont1CharMap = {{
    {0, 0, 2, 0}, {0, 0, 9, 0}, {43, 80, 6, 23}, {182, 0, 11, 10}, {182, 0, 11, 10},
    {182, 0, 11, 10}, {182, 0, 11, 10}, {182, 0, 11, 10}, {85, 96, 7, 8}, {52, 79, 11, 23},
    {64, 79, 11, 23}, {186, 0, 11, 10}, {0, 79, 23, 17}, {86, 79, 7, 23}, {75, 79, 10, 11},
    {94, 79, 6, 23}, {149, 79, 17, 23}, {193, 51, 17, 23}, {32, 51, 17, 23}, {50, 51, 17, 23},
    {69, 51, 17, 23}, {87, 51, 17, 23}, {106, 51, 17, 23}, {124, 51, 17, 23}, {142, 51, 17, 23},
    {158, 51, 17, 23}, {176, 51, 17, 23}, {110, 79, 7, 22}, {102, 79, 7, 22}, {61, 79, 10, 23},
    {25, 79, 15, 16}, {73, 79, 10, 23}, {118, 79, 14, 23}, {182, 0, 11, 10}, {9, 0, 17, 23},
    {26, 0, 15, 23}, {41, 0, 15, 23}, {56, 0, 16, 23}, {73, 0, 12, 23}, {86, 0, 12, 23},
    {98, 0, 15, 23}, {114, 0, 16, 23}, {132, 0, 7, 23}, {139, 0, 14, 23}, {154, 0, 15, 23},
    {170, 0, 12, 23}, {0, 25, 21, 23}, {21, 25, 16, 23}, {37, 25, 18, 23}, {56, 25, 14, 23},
    {71, 25, 18, 23}, {90, 25, 14, 23}, {106, 25, 14, 23}, {121, 25, 15, 23}, {137, 25, 16, 23},
    {153, 25, 17, 23}, {170, 25, 20, 23}, {191, 25, 15, 23}, {0, 50, 17, 23}, {17, 50, 13, 23},
    {61, 79, 10, 23}, {131, 79, 17, 23}, {73, 79, 10, 23}, {186, 0, 11, 10}, {86, 79, 27, 10},
    {186, 0, 7, 11}, {0, 110, 16, 22}, {17, 110, 13, 22}, {31, 110, 13, 22}, {44, 110, 15, 22},
    {59, 110, 11, 22}, {71, 110, 11, 22}, {83, 110, 13, 22}, {97, 110, 14, 22}, {113, 110, 7, 22},
    {120, 110, 11, 22}, {134, 110, 13, 22}, {149, 110, 11, 22}, {0, 137, 17, 22}, {19, 137, 15, 22},
    {34, 137, 17, 22}, {52, 137, 13, 22}, {66, 137, 17, 22}, {84, 137, 13, 22}, {97, 137, 12, 22},
    {111, 137, 14, 22}, {125, 137, 14, 22}, {141, 137, 15, 22}, {157, 137, 17, 22}, {1, 164, 13, 22},
    {16, 164, 15, 22}, {32, 164, 12, 22}, {0, 186, 36, 22}, {39, 186, 36, 22}, {78, 186, 36, 22},
    {117, 186, 36, 22}, {156, 186, 36, 22}, {0, 210, 36, 22}, {39, 210, 36, 22}, {78, 210, 36, 22},
    {189, 124, 30, 19}, {221, 124, 30, 20}, {224, 143, 25, 21}, {193, 143, 25, 21}, {162, 110, 19, 22},
    {211, 0, 44, 26}, {196, 164, 16, 22}, {48, 164, 16, 22}, {64, 164, 16, 22}, {81, 164, 16, 22},
    {98, 164, 16, 22}, {115, 164, 16, 22}, {131, 164, 16, 22}, {148, 164, 16, 22}, {163, 164, 16, 22},
    {180, 164, 16, 22},
}};

// Entries 66 to 91 repeat the rectangles of 34 to 59, so both runs locate the same glyphs. An
// entry of height 0, such as 4, still has a width of 14 but covers no rows of the image.
const std::array<Font_AtlasEntry, kFont2CharMapCount> kFont2CharMap = {{
    {0, 0, 2, 0}, {0, 0, 14, 0}, {105, 42, 14, 13}, {105, 70, 14, 4}, {0, 0, 14, 0},
    {75, 70, 14, 13}, {0, 0, 14, 0}, {0, 0, 14, 0}, {105, 70, 8, 5}, {45, 70, 14, 13},
    {60, 70, 14, 13}, {105, 84, 14, 0}, {75, 84, 14, 13}, {45, 42, 14, 13}, {60, 84, 14, 13},
    {30, 42, 14, 13}, {0, 0, 14, 0}, {0, 56, 14, 13}, {15, 56, 14, 13}, {30, 56, 14, 13},
    {45, 56, 14, 13}, {60, 56, 14, 13}, {75, 56, 14, 13}, {90, 56, 14, 13}, {105, 56, 14, 13},
    {0, 70, 14, 13}, {15, 70, 14, 13}, {60, 42, 14, 13}, {75, 42, 14, 13}, {45, 70, 14, 13},
    {30, 70, 14, 13}, {60, 70, 14, 13}, {90, 42, 14, 13}, {0, 0, 14, 0}, {0, 0, 14, 13},
    {15, 0, 14, 13}, {30, 0, 14, 13}, {45, 0, 14, 13}, {60, 0, 14, 13}, {75, 0, 14, 13},
    {90, 0, 14, 13}, {105, 0, 14, 13}, {0, 14, 14, 13}, {15, 14, 14, 13}, {30, 14, 14, 13},
    {45, 14, 14, 13}, {60, 14, 14, 13}, {75, 14, 14, 13}, {90, 14, 14, 13}, {105, 14, 14, 13},
    {0, 28, 14, 13}, {15, 28, 14, 13}, {30, 28, 14, 13}, {45, 28, 14, 13}, {60, 28, 14, 13},
    {75, 28, 14, 13}, {90, 28, 14, 13}, {105, 28, 14, 13}, {0, 42, 14, 13}, {15, 42, 14, 13},
    {45, 70, 14, 13}, {90, 70, 14, 13}, {60, 70, 14, 13}, {0, 0, 14, 0}, {0, 0, 14, 0},
    {105, 70, 7, 4}, {0, 0, 14, 13}, {15, 0, 14, 13}, {30, 0, 14, 13}, {45, 0, 14, 13},
    {60, 0, 14, 13}, {75, 0, 14, 13}, {90, 0, 14, 13}, {105, 0, 14, 13}, {0, 14, 14, 13},
    {15, 14, 14, 13}, {30, 14, 14, 13}, {45, 14, 14, 13}, {60, 14, 14, 13}, {75, 14, 14, 13},
    {90, 14, 14, 13}, {105, 14, 14, 13}, {0, 28, 14, 13}, {15, 28, 14, 13}, {30, 28, 14, 13},
    {45, 28, 14, 13}, {60, 28, 14, 13}, {75, 28, 14, 13}, {90, 28, 14, 13}, {105, 28, 14, 13},
    {0, 42, 14, 13}, {15, 42, 14, 13}, {0, 98, 20, 15}, {20, 98, 20, 15}, {40, 98, 20, 15},
    {60, 98, 20, 15}, {80, 98, 20, 15}, {0, 115, 20, 15}, {20, 115, 20, 15}, {40, 115, 20, 15},
    {0, 132, 20, 15}, {20, 132, 20, 15}, {40, 132, 20, 15}, {60, 132, 20, 15},
}};

FontContext sFontContext_4FFD68;

// Once the lookup has given a handle, each way out gives it back: bad image, no video memory, and
// success. The early returns leave the context empty apart from mFontId, which already holds the
// requested id.
void FontContext::LoadFontType_41C040(s16 fontId)
{
    if (fontId != kFontResourceId1 && fontId != kFontResourceId2)
    {
        Sys_FatalError("Unknown font resource ID !!!");
    }
    // Loading again would otherwise keep the old image's video memory taken for good.
    dtor_41C110();
    mFontId = fontId;

    u8** handle = ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Font, static_cast<u32>(fontId), 1, 0);
    if (!handle)
    {
        LOG_ERROR("Font resource " << fontId << " is not loaded; the font draws nothing");
        return;
    }
    const ResourceManager::Header* pHeader = ResourceManager::Get_Header_455620(handle);
    // mSize counts the header too. Without the comparison, a size one byte short of the header
    // would wrap to 4294967295 and pass for a huge image.
    const u32 size = pHeader->mSize >= sizeof(ResourceManager::Header) ? pHeader->mSize - sizeof(ResourceManager::Header) : 0;
    u32 imageEnd = 0;
    // A null result means the image passed; otherwise it is the reason, used in the message. The
    // header is read only after this, so the width, height and depth used below come from a
    // checked image.
    if (const char* why = Font_CheckImage(*handle, size, &imageEnd))
    {
        ResourceManager::FreeResource_455550(handle);
        const std::string message = "Font resource " + std::to_string(fontId) + ": " + why;
        Sys_FatalError(message.c_str());
    }

    const Font_File image = Font_ReadHeader(*handle);
    PSX_RECT area = {};
    if (!vram_alloc_450B20(static_cast<u16>(image.mWidth), image.mHeight, static_cast<u16>(image.mBitsPerPixel), area))
    {
        ResourceManager::FreeResource_455550(handle);
        LOG_ERROR("No video memory for font " << fontId << " of " << image.mWidth << " x " << image.mHeight);
        return;
    }
    // Stored only once the allocation has succeeded, so after a failure x is still 0 and
    // dtor_41C110 has nothing to free.
    mVramRect = area;
    // Without a renderer the upload is skipped but the map is still set, so IsLoaded is true.
    if (IRenderer* renderer = IRenderer::GetRenderer())
    {
        // Four 4-bit pixels a video-memory word, whatever the depth says.
        const PSX_RECT target = {area.x, area.y, static_cast<s16>(image.mWidth / 4), image.mHeight};
        // Any depth but 16 goes up as 4-bit. An image 128 pixels wide gives a target 32 words
        // wide.
        renderer->Upload(image.mBitsPerPixel == 16 ? IRenderer::BitDepth::e16Bit : IRenderer::BitDepth::e4Bit, target,
                         *handle + kFontImageHeaderSize);
    }
    ResourceManager::FreeResource_455550(handle);

    // The id was checked on entry, so the else can only mean font 2. The tables are constants, so
    // nothing has to free them.
    if (fontId == kFontResourceId1)
    {
        mCharMap = kFont1CharMap.data();
        mCharMapCount = kFont1CharMapCount;
    }
    else
    {
        mCharMap = kFont2CharMap.data();
        mCharMapCount = kFont2CharMapCount;
    }
}

void FontContext::dtor_41C110()
{
    // An empty context has an x of 0 and skips the free; clearing the rectangle below makes a
    // second call harmless.
    if (mVramRect.x > 0)
    {
        Vram_free_450CE0({mVramRect.x, mVramRect.y}, {mVramRect.w, mVramRect.h});
    }
    mVramRect = {};
    mCharMap = nullptr;
    mCharMapCount = 0;
}

void FontContext::static_ctor_41C010()
{
    // FontContext declares no destructor, so the end of the global object alone would not give its
    // area back.
    std::atexit(&static_dtor_41C020);
}

void FontContext::static_dtor_41C020()
{
    sFontContext_4FFD68.dtor_41C110();
}

// With font 1 loaded, index 115 is the last one accepted and 116 gives null.
const Font_AtlasEntry* FontContext::Entry(s32 index) const
{
    if (!mCharMap || index < 0 || index >= mCharMapCount)
    {
        return nullptr;
    }
    return &mCharMap[index];
}

// Unscaled: 2 for both fonts, and 0 while no font is loaded.
s32 FontContext::LetterSpacing() const
{
    const Font_AtlasEntry* entry = Entry(0);
    return entry ? entry->width : 0;
}

// Unscaled: 9 for font 1, 14 for font 2, and 0 while no font is loaded.
s32 FontContext::SpaceWidth() const
{
    const Font_AtlasEntry* entry = Entry(1);
    return entry ? entry->width : 0;
}

} // namespace Hesk
