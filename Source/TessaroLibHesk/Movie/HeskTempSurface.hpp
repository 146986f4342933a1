#pragma once

#include "Core/Types.hpp"

#include <vector>

struct SDL_Surface;

namespace Hesk {

// The movie picture on its way to the screen: a surface of R, G, B, A bytes that SDL converts to
// the bitmap's 16-bit pixels when it is blitted.
class TempSurface
{
public:
    TempSurface() = default;
    ~TempSurface() { Destroy(); }
    TempSurface(const TempSurface&) = delete;
    TempSurface& operator=(const TempSurface&) = delete;

    // False when the size is the current one; otherwise a new surface of that size and true. A
    // surface SDL cannot make is fatal.
    bool InitIf(s32 width, s32 height);
    // Width x height x 4 bytes of the picture; a shorter picture fills only what it holds.
    void CopyPixels(const std::vector<u8>& picture);
    // The whole surface onto the whole target, nearest pixel.
    void BlitScaled(SDL_Surface* target);
    void Destroy();

    s32 Width() const { return mWidth; }
    s32 Height() const { return mHeight; }
    SDL_Surface* Surface() const { return mSurface; }

private:
    s32 mWidth = 0;
    s32 mHeight = 0;
    SDL_Surface* mSurface = nullptr;
};

} // namespace Hesk
