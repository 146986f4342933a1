#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"
#include "Renderer/DirectQuads.hpp"
#include "Screen/BaseFG1Reader.hpp"

#include <span>

namespace Hesk {

// One partial chunk of a foreground layer as drawn: a quad per display buffer, in front of the
// objects. In the first game's layout the chunk's pixels have a video-memory area of their own
// (width 0: none, the block is not drawn); in the second game's the quad copies the camera
// picture's pixels where its row masks have a bit set.
struct Fg1Block
{
    Poly_FT4 mPolys[2];
    PSX_RECT mVramRect;
    s16 mOtLayer;
    u32 mMasks[BaseFG1Reader::kMaxMaskHeight];
    // What each masked quad's extra pointer names: the masks and how many bytes of them there are.
    DirectQuadData mMaskData[2];
};

// One foreground layer of the current camera, made from one "FG1 " resource of its camera file.
// Areas wholly in front are handed to the screen manager's foreground dirty layers once, when it
// is built; partial chunks become render blocks drawn each frame.
class FG1 final : public BaseGameObject
{
public:
    static constexpr u32 kResourceChnk = 0x4B4E4843; // "CHNK"

    ~FG1() override { dtor_453DF0(); }

    FG1* ctor_4539C0(u8** fg1Resource);
    void dtor_453DF0();
    void VRender(PrimHeader** ot) override { VRender_453D50(ot); }
    void VScreenChanged() override { VScreenChanged_453DE0(); }

    // The first game's partial chunk: pixels holds width x height 16-bit pixels.
    s16 Convert_Chunk_To_Render_Block_453BA0(const Fg1Chunk& chunk, std::span<const u8> pixels, Fg1Block* block);
    void VRender_453D50(PrimHeader** ot);
    // Every screen change rebuilds the foreground.
    void VScreenChanged_453DE0();

    s16 mCamX = 0;
    s16 mCamY = 0;
    s16 mLevel = 0;
    s16 mPath = 0;
    s16 mRenderBlockCount = 0;
    u8** mRenderBlocksHandle = nullptr;
    Fg1Block* mRenderBlocks = nullptr;
};

} // namespace Hesk
