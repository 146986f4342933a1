/*
 * Carries a decoded movie picture into an SDL surface and stretches that surface onto a target.
 * InitIf has to come first, because CopyPixels sizes its rows by the stored width and BlitScaled
 * hands over the surface that is held. The surface is reused until the picture size changes.
 */
#include "Movie/HeskTempSurface.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Sdl/SdlSurface.hpp"
#include "Sdl/SdlSystem.hpp"

#include <algorithm>
#include <cstring>

namespace Hesk {

bool TempSurface::InitIf(s32 width, s32 height)
{
    if (mSurface && width == mWidth && height == mHeight)
    {
        return false;
    }
    Destroy();
    mSurface = Sdl::CreateAbgr8888Surface(width, height);
    if (!mSurface)
    {
        LOG_ERROR("SDL_CreateSurface failed: " << Sdl::LastError());
        Sys_FatalError("SDL_CreateSurface failed");
    }
    mWidth = width;
    mHeight = height;
    return true;
}

void TempSurface::CopyPixels(const std::vector<u8>& picture)
{
    if (!mSurface || !Sdl::LockSurface(mSurface))
    {
        return;
    }
    u8* pixels = static_cast<u8*>(Sdl::SurfacePixels(mSurface));
    const std::size_t pitch = static_cast<std::size_t>(Sdl::SurfacePitch(mSurface));
    const std::size_t rowBytes = static_cast<std::size_t>(mWidth) * 4;
    // Rows are limited by the data as well as by the height: at width 320 a row is 1280 bytes, so
    // 12800 bytes fill 10 rows and the rows below keep their former pixels.
    const std::size_t rows = std::min<std::size_t>(static_cast<std::size_t>(mHeight), picture.size() / rowBytes);
    for (std::size_t y = 0; y < rows; ++y)
    {
        // Copied row by row because the surface's pitch may be larger than rowBytes.
        std::memcpy(pixels + y * pitch, picture.data() + y * rowBytes, rowBytes);
    }
    Sdl::UnlockSurface(mSurface);
}

void TempSurface::BlitScaled(SDL_Surface* target)
{
    if (!Sdl::BlitSurfaceScaled(mSurface, nullptr, target, nullptr))
    {
        LOG_ERROR("movie frame blit failed: " << Sdl::LastError());
    }
}

void TempSurface::Destroy()
{
    Sdl::FreeSurface(mSurface);
    mSurface = nullptr;
    mWidth = 0;
    mHeight = 0;
}

} // namespace Hesk
