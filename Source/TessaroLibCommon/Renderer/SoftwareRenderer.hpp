#pragma once

#include "Renderer/IRenderer.hpp"

#include <SDL_rect.h>

#include <array>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

// Draws primitives into the emulated video memory and shows that memory in the window through
// an SDL renderer and one streaming texture.
class SoftwareRenderer final : public IRenderer
{
public:
    SoftwareRenderer() = default;
    // Gives back the texture and the SDL renderer.
    ~SoftwareRenderer() override;

    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    void Destroy() override;
    bool Create(SDL_Window* window) override;
    bool Clear(u8 r, u8 g, u8 b) override;
    void StartFrame(s32 xOff, s32 yOff) override;
    void EndFrame() override;
    void BltBackBuffer(const SDL_Rect* srcRect, const SDL_Rect* dstRect) override;
    bool OutputSize(s32* w, s32* h) override;
    bool UpdateBackBuffer(const void* pixels, s32 pitch) override;
    // Keeps the rectangle for the next BltBackBuffer, which uploads just that part or, when it is
    // shown unfiltered at 1:1 or with doubled lines, converts it straight into the window's format.
    bool UpdateBackBufferArea(const void* pixels, s32 pitch, const SDL_Rect& area) override;
    void CreateBackBuffer(bool filter, u32 format, s32 w, s32 h) override;
    void SetTPage(u16 tPage) override;
    void SetClip(Prim_PrimClipper& clipper) override;
    void SetScreenOffset(Prim_ScreenOffset& offset) override;
    void PalFree(const PalAllocRecord& record) override;
    bool PalAlloc(PalAllocRecord& record) override;
    void PalSetData(const PalAllocRecord& record, const u8* pPixels) override;
    s32 Upload(BitDepth bitDepth, const PSX_RECT& rect, const u8* pPixels) override;
    void Draw(Poly_G4& poly) override;
    void Draw(Poly_FT4& poly) override;
    void Draw(Poly_F4& poly) override;
    void Draw(Poly_G3& poly) override;
    void Draw(Poly_F3& poly) override;
    void Draw(Line_G4& line) override;
    void Draw(Line_G2& line) override;
    void Draw(Line_F2& line) override;
    void Draw(Prim_Tile& tile) override;
    void Draw(Prim_GasEffect& gasEffect) override;
    void Draw(Prim_Sprt& sprite) override;

    // The drawing offset of the open frame, or of the last one.
    s32 FrameOffsetX() const { return mFrameOffsetX; }
    s32 FrameOffsetY() const { return mFrameOffsetY; }

    // How many presents went through the converted 1:1 copy (the rest were scaled by SDL).
    u64 DirectPresents() const { return mDirectPresents; }

private:
    // Every 16-bit value's colour in the window format, as SDL shows the back buffer unfiltered
    // with each line repeated `lines` times; read back from the renderer once, so the direct
    // copy gives the very pixels of SDL's own scaling.
    struct ColourTable
    {
        bool tried = false;
        bool usable = false;
        std::vector<u32> colours;
    };

    void UploadPendingArea(const SDL_Rect* srcRect);
    bool PresentDirect(const SDL_Rect& srcRect, const SDL_Rect& dstRect);
    bool BuildColourTable(ColourTable& table, s32 lines);
    void ForgetDirectPath();

    bool mFrameStarted = false;
    // The back buffer: video memory as the window shows it. Null until created.
    SDL_Texture* mBackBuffer = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    s32 mBackBufferWidth = 0;
    s32 mBackBufferHeight = 0;
    u32 mBackBufferFormat = 0;
    bool mBackBufferFilter = false;
    s32 mFrameOffsetX = 0;
    s32 mFrameOffsetY = 0;
    u8 mClearR = 0;
    u8 mClearG = 0;
    u8 mClearB = 0;

    // The memory given to UpdateBackBufferArea and not yet shown.
    const u8* mPendingPixels = nullptr;
    s32 mPendingPitch = 0;
    SDL_Rect mPendingArea{};

    // The 32-bit texture of the direct copy, in the window's format; made when its size changes.
    SDL_Texture* mDirectTexture = nullptr;
    s32 mDirectWidth = 0;
    s32 mDirectHeight = 0;
    u32 mDirectFormat = 0;
    // Indexed by lines per source line, less one.
    std::array<ColourTable, 2> mColourTables;
    u64 mDirectPresents = 0;
};
