#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

struct SDL_Window;
struct SDL_Rect;

// A palette's place in video memory and its size (16, 64 or 256 colours).
struct PalAllocRecord
{
    s16 x;
    s16 y;
    s16 depth;
};

// The one way to the screen: uploads into video memory, the drawing of every primitive of the
// ordering table, and the window's renderer with the streaming texture that shows video memory.
class IRenderer
{
public:
    enum class Renderers
    {
        Software = 0,
    };

    // 0: 16-bit console colours (converted on upload); 1: 8-bit texels, or 16-bit pixels already in
    // video-memory format; 2: 4-bit texels. 1 and 2 are copied as they are.
    enum class BitDepth
    {
        e16Bit = 0,
        e8Bit = 1,
        e4Bit = 2,
    };

    // Fatal when one exists or for a kind other than the software renderer.
    static void CreateRenderer(Renderers kind);
    static IRenderer* GetRenderer();
    static void FreeRenderer();

    virtual ~IRenderer() = default;

    virtual void Destroy() = 0;
    virtual bool Create(SDL_Window* window) = 0;
    virtual bool Clear(u8 r, u8 g, u8 b) = 0;
    virtual void StartFrame(s32 xOff, s32 yOff) = 0;
    virtual void EndFrame() = 0;
    // Rectangles are x, y, w, h; null is the whole texture or the whole target.
    virtual void BltBackBuffer(const SDL_Rect* srcRect, const SDL_Rect* dstRect) = 0;
    virtual bool OutputSize(s32* w, s32* h) = 0;
    virtual bool UpdateBackBuffer(const void* pixels, s32 pitch) = 0;
    // Like UpdateBackBuffer, for a present that shows only this rectangle of the memory; a renderer
    // may upload just that part, and only once it knows where it goes.
    virtual bool UpdateBackBufferArea(const void* pixels, s32 pitch, const SDL_Rect& /*area*/)
    {
        return UpdateBackBuffer(pixels, pitch);
    }
    virtual void CreateBackBuffer(bool filter, u32 format, s32 w, s32 h) = 0;
    virtual void SetTPage(u16 tPage) = 0;
    virtual void SetClip(Prim_PrimClipper& clipper) = 0;
    virtual void SetScreenOffset(Prim_ScreenOffset& offset) = 0;
    virtual void PalFree(const PalAllocRecord& record) = 0;
    virtual bool PalAlloc(PalAllocRecord& record) = 0;
    virtual void PalSetData(const PalAllocRecord& record, const u8* pPixels) = 0;
    virtual s32 Upload(BitDepth bitDepth, const PSX_RECT& rect, const u8* pPixels) = 0;
    virtual void Draw(Poly_G4& poly) = 0;
    virtual void Draw(Poly_FT4& poly) = 0;
    virtual void Draw(Poly_F4& poly) = 0;
    virtual void Draw(Poly_G3& poly) = 0;
    virtual void Draw(Poly_F3& poly) = 0;
    virtual void Draw(Line_G4& line) = 0;
    virtual void Draw(Line_G2& line) = 0;
    virtual void Draw(Line_F2& line) = 0;
    virtual void Draw(Prim_Tile& tile) = 0;
    virtual void Draw(Prim_GasEffect& gasEffect) = 0;
    virtual void Draw(Prim_Sprt& sprite) = 0;
};
