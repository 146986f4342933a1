#pragma once

#include "Renderer/IRenderer.hpp"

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

private:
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
};
