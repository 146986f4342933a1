#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"
#include "Renderer/DirectQuads.hpp"
#include "Screen/BaseFG1Reader.hpp"

#include <span>

// One partly covered area of a foreground layer: a quad per display buffer whose pixels the
// renderer copies from the camera picture where the row masks have a bit set.
struct Fg1Block
{
    Poly_FT4 mPolys[2];
    s16 mOtLayer;
    u32 mMasks[BaseFG1Reader::kMaxMaskHeight];
    // What each quad's extra pointer names: the masks and how many bytes of them there are.
    DirectQuadData mMaskData[2];
};

// One foreground layer of the current camera, from one "FG1 " resource of its camera file. Fully
// covered areas are handed to the screen manager as foreground tiles once, when it is built;
// partly covered ones become render blocks drawn over whatever was drawn on them.
class FG1 : public BaseGameObject
{
public:
    static constexpr u32 kResourceChnk = 0x4B4E4843; // "CHNK"

    ~FG1() override { dtor_49A540(); }

    void ctor_499FC0(u8** fg1Resource);
    void dtor_49A540();
    void vRender(PrimHeader** ot) override { vRender_49A3C0(ot); }
    void vScreenChanged() override { vScreenChanged_49A520(); }

    // masks: the chunk's rows, height x u32 (at most 16 are kept).
    s16 Convert_Chunk_To_Render_Block_49A210(const Fg1Chunk* chunk, std::span<const u8> masks, Fg1Block* block);
    void vRender_49A3C0(PrimHeader** ot);
    // Every camera change rebuilds the foreground.
    void vScreenChanged_49A520();

    u32 mUnused = 0;
    s16 mLevelId = 0;
    s16 mPathId = 0;
    s16 mRenderBlockCount = 0;
    u8** mRenderBlocksHandle = nullptr;
    Fg1Block* mRenderBlocks = nullptr;
};
