#include "Screen/FontFile.hpp"

#include <cstring>

const char* Font_CheckImage(const u8* pData, u32 size, u32* pImageEnd)
{
    if (!pData || size < static_cast<u32>(kFontImageHeaderSize))
    {
        return "shorter than its 40-byte header";
    }
    const Font_File header = Font_ReadHeader(pData);
    if (header.mWidth <= 0 || header.mHeight <= 0)
    {
        return "width or height not positive";
    }
    const u32 end = kFontImageHeaderSize + static_cast<u32>(header.mWidth) * static_cast<u32>(header.mHeight) / 2;
    if (end > size)
    {
        return "pixels run past the end of the data";
    }
    *pImageEnd = end;
    return nullptr;
}

Font_File Font_ReadHeader(const u8* pData)
{
    Font_File header;
    std::memcpy(&header, pData, sizeof(header));
    return header;
}
