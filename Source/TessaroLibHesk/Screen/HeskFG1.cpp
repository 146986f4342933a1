/*
 * Turns one foreground resource into render blocks and draws them each frame. The constructor
 * tells the two layouts apart, checks the count of partial chunks, allocates that many blocks in
 * one locked heap block and then runs the matching reader, which fills them in stream order.
 * First-layout chunks come back through the conversion method, which uploads their pixels to video
 * memory of their own. Drawing links one quad per block for the current display buffer, and
 * destruction gives back the video memory before the heap block that records it.
 */
#include "Screen/HeskFG1.hpp"

#include "Core/ByteReader.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskPsx.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskMap.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskFG1Reader.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "Screen/HeskScreenManager.hpp"

#include <cstring>
#include <memory>
#include <string>

namespace Hesk {

namespace {

constexpr u8 kMivoMagic[4] = {'F', 'G', '1', ' '};
constexpr u32 kCountBytes = 4;
// Render blocks are counted in an s16.
constexpr u32 kMaxRenderBlocks = 0x7FFF;

// The first game's layout: foreground layer 0 in front of both planes, layer 1 in front of the far
// plane only.
constexpr s16 kHeskLayerOtLayers[2] = {37, 18};

// On the PlayStation 128 is the neutral colour: a texture modulated by it keeps its own
// brightness.
constexpr u8 kQuadColour = 128;

// Second-layout blocks have no area of their own but copy the camera picture through their masks.
bool Drawable(const Fg1Block& block)
{
    // A freshly reset block fails both tests, which is how failed or never filled blocks stay
    // undrawn.
    return block.mVramRect.w > 0 || block.mPolys[0].mBase.mExtra != nullptr;
}

} // namespace

FG1* FG1::ctor_4539C0(u8** fg1Resource)
{
    // Kept sane first: a fatal verdict on the resource may leave the object to its destructor.
    mRenderBlocksHandle = nullptr;
    mRenderBlocks = nullptr;
    mRenderBlockCount = 0;

    ctor_487E10(1);
    mFlags.Set(kDrawable);
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
    mTypeId = Types::eFG1_67;

    // Only the whole part of the camera position is kept, and without a screen manager the members
    // keep the values they had.
    if (pScreenManager_4FF7C8 && pScreenManager_4FF7C8->mCamPos)
    {
        mCamX = static_cast<s16>(FP_GetExponent(pScreenManager_4FF7C8->mCamPos->x));
        mCamY = static_cast<s16>(FP_GetExponent(pScreenManager_4FF7C8->mCamPos->y));
    }
    mLevel = gMap_507BA8.mCurrentLevel;
    mPath = gMap_507BA8.mCurrentPath;
    // The object joins the drawables before its resource is checked, so the destructor has to take
    // it out again even when the checks below fail.
    if (gObjList_drawables_504618)
    {
        gObjList_drawables_504618->Push_Back(this);
    }

    // The statements after this check dereference the handle, so they rely on ResourceFault not
    // returning.
    if (!fg1Resource || !*fg1Resource)
    {
        BaseFG1Reader::ResourceFault(fg1Resource, "a foreground layer without its resource");
    }
    const u32 size = BaseFG1Reader::ResourceDataSize(fg1Resource);
    // The second layout opens with the magic and then the count; the first opens with the count
    // itself. The two cannot be confused: read as a count, the magic would be far above
    // kMaxRenderBlocks.
    const bool mivoLayout = size >= sizeof(kMivoMagic) && std::memcmp(*fg1Resource, kMivoMagic, sizeof(kMivoMagic)) == 0;
    const u32 countAt = mivoLayout ? sizeof(kMivoMagic) : 0;
    // The subtraction cannot wrap, because countAt is non-zero only when the size already covers
    // the magic.
    if (size - countAt < kCountBytes)
    {
        BaseFG1Reader::ResourceFault(fg1Resource, "shorter than its count of partial chunks");
    }
    const u32 count = ByteReader(*fg1Resource + countAt, kCountBytes).U32();
    if (count > kMaxRenderBlocks)
    {
        BaseFG1Reader::ResourceFault(fg1Resource, "its count of " + std::to_string(count) + " partial chunks is above " +
                                                      std::to_string(kMaxRenderBlocks));
    }

    if (count > 0)
    {
        // Heap blocks are only 4-byte aligned; the render blocks hold pointers.
        const std::size_t blockBytes = std::size_t{count} * sizeof(Fg1Block);
        // The extra alignof bytes leave room for std::align to move the start forward, which takes
        // at most alignof - 1 bytes, so all count blocks still fit.
        const u32 allocBytes = static_cast<u32>(blockBytes + alignof(Fg1Block));
        mRenderBlocksHandle = ResourceManager::Allocate_New_Locked_Resource_454F80(kResourceChnk, 0, allocBytes);
        if (!mRenderBlocksHandle)
        {
            BaseFG1Reader::ResourceFault(fg1Resource, "no room for its " + std::to_string(count) + " render blocks");
        }
        // mRenderBlocks is a raw address into the heap, valid only because the block is locked and
        // compaction leaves it in place. It may differ from the address the handle holds, so
        // freeing goes through the handle.
        void* blocks = *mRenderBlocksHandle;
        std::size_t space = allocBytes;
        mRenderBlocks = static_cast<Fg1Block*>(std::align(alignof(Fg1Block), blockBytes, blocks, space));
        // Blocks a short stream never fills are not drawn.
        for (u32 i = 0; i < count; ++i)
        {
            mRenderBlocks[i] = Fg1Block{};
        }
    }
    // Set before a reader runs, since the readers take this count as the limit on the blocks they
    // may fill.
    mRenderBlockCount = static_cast<s16>(count);

    // The allocation may have moved the resource: the readers go through the handle.
    const u32 streamAt = countAt + kCountBytes;
    // The stream starts right after the count: at byte 8 with the magic, at byte 4 without it.
    if (mivoLayout)
    {
        FG1ReaderMivo reader(this);
        reader.Iterate(fg1Resource, streamAt);
    }
    else
    {
        FG1Reader reader(this);
        reader.Iterate(fg1Resource, streamAt);
    }
    return this;
}

void FG1::dtor_453DF0()
{
    if (gObjList_drawables_504618)
    {
        gObjList_drawables_504618->Remove_Item(this);
    }
    // Only blocks that own a video-memory area have a width; masked blocks keep the zero from
    // their reset and have nothing to free.
    for (s32 i = 0; mRenderBlocks && i < mRenderBlockCount; ++i)
    {
        const PSX_RECT& area = mRenderBlocks[i].mVramRect;
        if (area.w > 0)
        {
            Vram_free_450CE0(PSX_Point{area.x, area.y}, PSX_Point{area.w, area.h});
        }
    }
    // Freed after the loop above, which reads the areas from this very block. Clearing both
    // pointers makes a repeated call skip the loop and the free.
    if (mRenderBlocksHandle)
    {
        ResourceManager::FreeResource_455550(mRenderBlocksHandle);
        mRenderBlocksHandle = nullptr;
        mRenderBlocks = nullptr;
    }
}

// Returns 1 when the block is ready to draw and 0 when the chunk is refused. The block is reset
// first, so a refusal leaves it undrawable instead of half filled.
s16 FG1::Convert_Chunk_To_Render_Block_453BA0(const Fg1Chunk& chunk, std::span<const u8> pixels, Fg1Block* block)
{
    *block = Fg1Block{};
    const u16 width = chunk.mWidth;
    const u16 height = chunk.mHeight;
    if (chunk.mLayer < 0 || chunk.mLayer > 1)
    {
        LOG_ERROR("Foreground layer: a partial chunk of layer " << chunk.mLayer
                                                                << " is not drawn (there are 0 and 1)");
        return 0;
    }
    // The upload takes whole pairs of pixels: an odd row would be read one pixel past.
    if (width & 1)
    {
        LOG_ERROR("Foreground layer: a partial chunk " << width << " pixels wide is not drawn (widths are even)");
        return 0;
    }
    // Each pixel takes two bytes: a chunk of 32 x 16 needs 1024 bytes of payload, and a shorter
    // one is refused before the upload could read past it.
    if (width == 0 || height == 0 || pixels.size() < std::size_t{width} * height * 2)
    {
        return 0;
    }
    PSX_RECT area = {};
    if (!vram_alloc_450860(width, static_cast<s16>(height), area))
    {
        block->mVramRect.w = 0;
        return 0;
    }
    block->mVramRect = area;
    // Layer 0 goes to ordering table layer 37 and layer 1 to 18; the check above keeps the index
    // inside the table.
    block->mOtLayer = kHeskLayerOtLayers[chunk.mLayer];

    if (IRenderer* renderer = IRenderer::GetRenderer())
    {
        // The width is already even here, so the rounding leaves it unchanged and the upload
        // covers exactly the allocated area.
        const PSX_RECT rect{area.x, area.y, static_cast<s16>((width + 1) & ~1), static_cast<s16>(height)};
        renderer->Upload(IRenderer::BitDepth::e16Bit, rect, pixels.data());
    }

    const u16 tpage = static_cast<u16>(PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_0, area.x, area.y));
    // Texture coordinates count from the page's corner, and 16-bit pages start every 64 pixels. An
    // area at x 70, y 300 gives u 6 and v 44; with 32 x 16 pixels the last texel is u 37, v 59.
    const u8 uLeft = static_cast<u8>(area.x & 63);
    const u8 vTop = static_cast<u8>(area.y & 0xFF);
    const u8 uRight = static_cast<u8>(uLeft + width - 1);
    const u8 vBottom = static_cast<u8>(vTop + height - 1);
    const s16 x = chunk.mX;
    const s16 y = chunk.mY;
    // Screen corners lie one past the last pixel, while the texture corners above name the last
    // texel itself.
    const s16 right = static_cast<s16>(x + width);
    const s16 bottom = static_cast<s16>(y + height);
    // Both quads get the same contents, one for each display buffer, so nothing has to be rebuilt
    // per frame.
    for (Poly_FT4& poly : block->mPolys)
    {
        PolyFT4_Init(&poly);
        Poly_Set_SemiTrans_498A40(&poly.mBase, 0);
        Poly_Set_Blending_498A00(&poly.mBase, 1);
        Prim_SetTexturePage(&poly, tpage);
        Prim_SetXY0(&poly, x, y);
        Prim_SetXY1(&poly, right, y);
        Prim_SetXY2(&poly, x, bottom);
        Prim_SetXY3(&poly, right, bottom);
        Prim_SetUV0(&poly, uLeft, vTop);
        Prim_SetUV1(&poly, uRight, vTop);
        Prim_SetUV2(&poly, uLeft, vBottom);
        Prim_SetUV3(&poly, uRight, vBottom);
        Prim_SetRGB0(&poly, kQuadColour, kQuadColour, kQuadColour);
    }
    return 1;
}

void FG1::VRender_453D50(PrimHeader** ot)
{
    if (!mRenderBlocks)
    {
        return;
    }
    const s32 buffer = gPsxDisplay_504C78.mBufferIndex ? 1 : 0;
    for (s32 i = 0; i < mRenderBlockCount; ++i)
    {
        Fg1Block& block = mRenderBlocks[i];
        if (!Drawable(block))
        {
            continue;
        }
        Poly_FT4* poly = &block.mPolys[buffer];
        // Adding links the quad itself into the table, so each buffer needs its own copy.
        OrderingTable_Add_498A80(OrderingTable_Layer(ot, block.mOtLayer), &poly->mBase);
        // The background under the block is repainted every frame.
        if (pScreenManager_4FF7C8)
        {
            // Vertices 0 and 3 are the top left and bottom right corners, which together span the
            // block.
            pScreenManager_4FF7C8->InvalidateRect_406E40(Prim_GetX0(poly), Prim_GetY0(poly), Prim_GetX3(poly),
                                                         Prim_GetY3(poly), pScreenManager_4FF7C8->mCurrentLayer);
        }
    }
}

void FG1::VScreenChanged_453DE0()
{
    // Only marks the object; nothing is released until it is destroyed.
    mFlags.Set(kDead);
}

} // namespace Hesk
