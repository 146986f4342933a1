#include "Psx/PsxDrawOTag.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/IRenderer.hpp"
#include "Renderer/PixelGroups.hpp"
#include "Sound/Sound.hpp"

#include <emmintrin.h>
#include <immintrin.h>

#include <cstdint>

OtInfoRecord sOtInfoRecords[kOtInfoRecordCount] = {};

s16 sActiveTPage_578318 = -1;
s32 sTexture_page_x_BD0F0C = 0;
s32 sTexture_page_y_BD0F10 = 0;
s32 sTexture_mode_BD0F14 = 0;
s32 sTexture_page_abr_BD0F18 = 0;
s32 tpage_width_57831C = 10;
u16* sTPage_src_ptr_BD0F1C = nullptr;

s32 sPsx_drawenv_clipx_BDCD40 = 0;
s32 sPsx_drawenv_clipy_BDCD44 = 0;
s32 sPsx_drawenv_clipw_BDCD48 = 0;
s32 sPsx_drawenv_cliph_BDCD4C = 0;
s32 sPsx_drawenv_clipConstant = 0;
u8* sPsx_drawenv_clipBuffer = nullptr;

OtStackRecord sOt_Stack_BD0D88[kOtStackCount] = {};
s32 sOtIdxRollOver_BD0C08 = 0;

namespace {
// Video memory is 512 rows; a page word's bit 11 would place the page below it.
constexpr s32 kVramRows = 512;

std::uintptr_t Address(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

// A null renderer draws nothing; the checks of the primitive kinds still hold.
void DispatchDrawingPrim(IRenderer* renderer, PrimAny& prim)
{
    const u8 code = prim.mHeader.mCode;
    switch (code & 0xFC)
    {
        case ePolyF3:
            if (renderer)
            {
                renderer->Draw(prim.mPolyF3);
            }
            break;
        case ePolyFT3:
            Sys_FatalError("Never expected ePolyFT3 to be added to the OT");
        case ePolyF4:
            if (renderer)
            {
                renderer->Draw(prim.mPolyF4);
            }
            break;
        case ePolyFT4:
            if (renderer)
            {
                renderer->Draw(prim.mPolyFT4);
            }
            break;
        case ePolyG3:
            if (renderer)
            {
                renderer->Draw(prim.mPolyG3);
            }
            break;
        case ePolyGT3:
            Sys_FatalError("Never expected ePolyGT3 to be added to the OT");
        case ePolyG4:
            if (renderer)
            {
                renderer->Draw(prim.mPolyG4);
            }
            break;
        case ePolyGT4:
            Sys_FatalError("Never expected ePolyGT4 to be added to the OT");
        case eLineF2:
            if (renderer)
            {
                renderer->Draw(prim.mLineF2);
            }
            break;
        case eLineF3:
            Sys_FatalError("Never expected eLineF3 to be added to the OT");
        case eLineF4:
            Sys_FatalError("Never expected eLineF4 to be added to the OT");
        case eLineG2:
            if (renderer)
            {
                renderer->Draw(prim.mLineG2);
            }
            break;
        case eLineG3:
            Sys_FatalError("Never expected eLineG3 to be added to the OT");
        case eLineG4:
            if (renderer)
            {
                renderer->Draw(prim.mLineG4);
            }
            break;
        case eTile:
            if (renderer)
            {
                renderer->Draw(prim.mTile);
            }
            break;
        case eSprt:
            if (renderer)
            {
                renderer->Draw(prim.mSprt);
            }
            break;
        case eTile1:
            Sys_FatalError("Never expected eTile1 to be added to the OT");
        case eTile8:
            Sys_FatalError("Never expected eTile8 to be added to the OT");
        case eSprt8:
            Sys_FatalError("Never expected eSprt8 to be added to the OT");
        case eTile16:
            Sys_FatalError("Never expected eTile16 to be added to the OT");
        case eSprt16:
            Sys_FatalError("Never expected eSprt16 to be added to the OT");
        default:
            LOG_ERROR("Unknown prim type " << static_cast<s32>(code));
            Sys_FatalError("Unknown prim type");
    }
}

// Links slots [0, last) of the table each to the next, four slots a store where the processor has
// 256-bit vectors: every frame clears the whole table. Returns the first slot not linked.
[[gnu::target("avx2")]] s32 LinkSlotsWide(PrimHeader** ot, s32 last)
{
    const auto slot = static_cast<long long>(sizeof(PrimHeader*));
    const auto first = static_cast<long long>(Address(ot));
    __m256i next = _mm256_set_epi64x(first + 4 * slot, first + 3 * slot, first + 2 * slot, first + slot);
    const __m256i fourSlots = _mm256_set1_epi64x(4 * slot);
    s32 i = 0;
    for (; i + 4 <= last; i += 4)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&ot[i]), next);
        next = _mm256_add_epi64(next, fourSlots);
    }
    return i;
}

// Takes the table's registration out of the registry; false when it has none.
bool TakeOtInfoRecord(PrimHeader** ot, OtInfoRecord& out)
{
    for (OtInfoRecord& record : sOtInfoRecords)
    {
        if (record.ot == ot)
        {
            out = record;
            record = {};
            return true;
        }
    }
    return false;
}
} // namespace

void PSX_ClearOTag_4F6290(PrimHeader** ot, s32 count)
{
    // An empty registry entry has a null table: a null table is never registered.
    if (!ot)
    {
        return;
    }

    OtInfoRecord* target = nullptr;
    for (OtInfoRecord& record : sOtInfoRecords)
    {
        if (record.ot == ot)
        {
            target = &record;
            break;
        }
    }
    if (!target)
    {
        for (OtInfoRecord& record : sOtInfoRecords)
        {
            if (!record.ot)
            {
                target = &record;
                break;
            }
        }
    }
    // A full registry keeps no record; drawing this table is then fatal.
    if (target)
    {
        target->ot = ot;
        target->count = count;
    }

    if (count <= 0)
    {
        return;
    }
    // Each slot points at the next, two slots a store (four with 256-bit vectors).
    s32 i = PixelGroups::ProcessorHasAvx2() ? LinkSlotsWide(ot, count - 1) : 0;
    const auto slot = static_cast<long long>(sizeof(PrimHeader*));
    const auto first = static_cast<long long>(Address(ot));
    __m128i next = _mm_set_epi64x(first + (i + 2) * slot, first + (i + 1) * slot);
    const __m128i twoSlots = _mm_set1_epi64x(2 * slot);
    for (; i + 2 <= count - 1; i += 2)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&ot[i]), next);
        next = _mm_add_epi64(next, twoSlots);
    }
    for (; i < count - 1; i++)
    {
        ot[i] = reinterpret_cast<PrimHeader*>(&ot[i + 1]);
    }
    ot[count - 1] = kOrderingTableEnd;
}

void DrawOTag_WalkOrderingTable(PrimHeader** ot, IRenderer* renderer, s32 offsetX, s32 offsetY)
{
    sScreenXOffSet_BD30E4 = 0;
    sScreenYOffset_BD30A4 = 0;
    // The first texture page of every walk is applied, whatever the last frame ended with.
    sActiveTPage_578318 = -1;

    OtInfoRecord info = {};
    if (!ot || !TakeOtInfoRecord(ot, info))
    {
        Sys_FatalError("Failed to look up OT info record");
    }

    if (renderer)
    {
        renderer->StartFrame(offsetX, offsetY);
    }
    // A table cleared with no slots has no first slot to start from.
    if (info.count <= 0)
    {
        return;
    }

    // Slot addresses are links of the table and draw nothing. A node just past the last slot is
    // not a slot: it can only be a primitive stored right after the table, and it is drawn.
    const std::uintptr_t firstSlot = Address(ot);
    const std::uintptr_t endSlot = Address(ot + info.count);

    PrimHeader* node = ot[0];
    while (node && node != kOrderingTableEnd)
    {
        // Once per node, so that music keeps time during long frames.
        SsSeqCalledTbyT_4FDC80();

        const std::uintptr_t nodeAddress = Address(node);
        if (nodeAddress >= firstSlot && nodeAddress < endSlot)
        {
            node = *reinterpret_cast<PrimHeader**>(node);
            continue;
        }

        PrimAny& prim = *reinterpret_cast<PrimAny*>(node);
        switch (node->mCode)
        {
            case eSetTPage:
                if (renderer)
                {
                    renderer->SetTPage(static_cast<u16>(prim.mSetTPage.mTPage));
                }
                break;
            case ePrimClipper:
                if (renderer)
                {
                    renderer->SetClip(prim.mPrimClipper);
                }
                break;
            case eScreenOffset:
                if (renderer)
                {
                    renderer->SetScreenOffset(prim.mScreenOffset);
                }
                sScreenXOffSet_BD30E4 = 2 * prim.mScreenOffset.mX;
                sScreenYOffset_BD30A4 = prim.mScreenOffset.mY;
                break;
            case eMoveImage:
                Sys_FatalError("eMoveImage should never be added to the OT");
            case eLaughingGas:
                if (renderer)
                {
                    renderer->Draw(prim.mGasEffect);
                }
                break;
            default:
                DispatchDrawingPrim(renderer, prim);
                break;
        }
        node = node->mNext;
    }
}

void PSX_DrawOTag_4F6540(PrimHeader** ot)
{
    const PsxEmuCallback endFrame = PSX_EMU_GetCallBack(0);
    if (endFrame && endFrame(0))
    {
        return;
    }

    if (turn_off_rendering_BD0F20 || !BMP_Lock_4F1FF0(&sPsxVram_C1D160))
    {
        if (endFrame)
        {
            endFrame(1);
        }
        return;
    }

    spBitmap_C2D038 = &sPsxVram_C1D160;
    DrawOTag_WalkOrderingTable(ot, IRenderer::GetRenderer(), sPSX_EMU_DrawEnvState_C3D080.mOffsetX,
                               sPSX_EMU_DrawEnvState_C3D080.mOffsetY);

    BMP_unlock_4F2100(&sPsxVram_C1D160);
    if (endFrame)
    {
        endFrame(1);
    }
}

void DrawOTag_HandlePrimRendering(IRenderer& renderer, PrimAny& prim)
{
    DispatchDrawingPrim(&renderer, prim);
}

void PSX_TPage_Change_4F6430(s16 tPage)
{
    if (tPage == sActiveTPage_578318)
    {
        return;
    }

    sActiveTPage_578318 = tPage;
    const u16 word = static_cast<u16>(tPage);
    sTexture_page_x_BD0F0C = (word & 0xF) * 64;
    // Bit 11 (rows from 512) is ignored: the rows wrap at the end of video memory, so the page
    // origin always lies inside it.
    sTexture_page_y_BD0F10 = ((word & 0x10) * 16 + ((word >> 2) & 0x200)) % kVramRows;
    const s32 mode = (word >> 7) & 3;
    sTexture_mode_BD0F14 = mode == 3 ? 2 : mode;
    sTexture_page_abr_BD0F18 = (word >> 5) & 3;
    tpage_width_57831C = 10;

    // The origin is only addressable in locked video memory of the expected size.
    const Bitmap& vram = sPsxVram_C1D160;
    u8* pixels = static_cast<u8*>(vram.mLockedPixels);
    if (pixels && sTexture_page_x_BD0F0C < vram.mWidth && sTexture_page_y_BD0F10 < vram.mHeight &&
        vram.mPitch >= vram.mWidth * 2)
    {
        sTPage_src_ptr_BD0F1C =
            reinterpret_cast<u16*>(pixels + sTexture_page_y_BD0F10 * vram.mPitch) + sTexture_page_x_BD0F0C;
    }
    else
    {
        sTPage_src_ptr_BD0F1C = nullptr;
    }
}

void PSX_OrderingTable_SaveRecord_4F62C0(PrimHeader** ot, s32 count)
{
    OtStackRecord* target = nullptr;
    for (OtStackRecord& record : sOt_Stack_BD0D88)
    {
        if (record.mOt == ot)
        {
            target = &record;
            break;
        }
    }
    if (!target)
    {
        sOtIdxRollOver_BD0C08 = (sOtIdxRollOver_BD0C08 + 1) % kOtStackCount;
        target = &sOt_Stack_BD0D88[sOtIdxRollOver_BD0C08];
    }
    target->mOt = ot;
    target->mFirst = ot;
    target->mEnd = ot + (count > 0 ? count : 0);
}

s32 PSX_OT_Idx_From_Ptr_4F6A40(const void* p)
{
    const std::uintptr_t address = Address(p);
    for (s32 i = 0; i < kOtStackCount; i++)
    {
        const OtStackRecord& record = sOt_Stack_BD0D88[i];
        if (record.mOt && address >= Address(record.mFirst) && address <= Address(record.mEnd))
        {
            return i;
        }
    }
    return -1;
}
