/*
 * Draws an object with the shadow zones' colour worked into its palette instead of into the
 * sprite's drawing colour. The render function works out the object's colour where it stands; when
 * that differs from the last colour the caller holds, the palette is rebuilt from the resource and
 * uploaded, and then sprite and shadow are drawn. The palette buffer and the last colour belong to
 * the caller and must survive between calls, since an unchanged colour relies on the earlier
 * upload.
 */
#include "Creatures/ShadowZoneTintedPalette.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/Animation.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Effects/Shadow.hpp"
#include "Effects/ShadowZone.hpp"
#include "Map/Map.hpp"
#include "Psx/VramAllocator.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr u8 kNeutralColour = 127;

} // namespace

// The palette block lies where the frame header says; a block that does not hold the colours inside
// the resource is a fault of the file.
void RebuildTintedPalette(Animation& anim, u16* pPalBuffer, s16 entries, s16 r, s16 g, s16 b, const s16* pKeepEntries,
                          s16 keepCount, PSX_RECT* pUploadRect)
{
    // Keeps the count within the two local arrays; a negative count becomes 0.
    entries = std::clamp<s16>(entries, 0, kTintedPaletteMaxEntries);
    const FrameInfoHeader* pFrame0 = anim.Get_FrameHeader_40B730(0);
    if (!pFrame0)
    {
        return;
    }
    const u32 paletteOffset = anim.FrameHeaderOf(pFrame0)->mPaletteOffset;
    // Summed in 64 bits so that a huge offset in the file cannot wrap round and pass the test.
    // Each colour takes 2 bytes, so 16 entries need 32 bytes after the colours' start.
    const u64 needed = u64(paletteOffset) + kPaletteColoursOffset + u64(entries) * sizeof(u16);
    if (needed > anim.ResourceSize())
    {
        anim.ResourceFault("palette of frame 0 at " + std::to_string(paletteOffset) + " does not hold " +
                           std::to_string(entries) + " colours");
    }

    const u8* pColours = *anim.mAnimRes + paletteOffset + kPaletteColoursOffset;
    u16 original[kTintedPaletteMaxEntries] = {};
    // Copied as bytes, which needs no alignment, and the resource itself is never written. Each
    // rebuild therefore starts from the original colours, and tints do not pile up.
    std::memcpy(original, pColours, sizeof(u16) * static_cast<std::size_t>(entries));

    // All the work copy's entries at once (those past the palette's are zero and not kept), a loop of
    // fixed length the compiler takes in vector steps.
    u16 tinted[kTintedPaletteMaxEntries];
    for (s32 i = 0; i < kTintedPaletteMaxEntries; i++)
    {
        tinted[i] = TintPaletteColour(original[i], r, g, b);
    }
    // Only the requested entries are written, so the caller's buffer may be shorter than the work
    // copy.
    std::memcpy(pPalBuffer, tinted, sizeof(u16) * static_cast<std::size_t>(entries));
    // Listed entries get their untinted colour back, and indices outside the palette are passed
    // over: with 16 entries, 15 is restored and 16 ignored. A count of 0 never reads the list, so
    // the pointer may then be null.
    for (s16 k = 0; k < keepCount; k++)
    {
        const s16 entry = pKeepEntries[k];
        if (entry >= 0 && entry < entries)
        {
            pPalBuffer[entry] = original[entry];
        }
    }

    Pal_Set_483510(PSX_Point{anim.mPalX, anim.mPalY}, entries, reinterpret_cast<const u8*>(pPalBuffer), pUploadRect);
}

void ShadowZone_Render_TintedPalette(PrimHeader** ppOt, BaseZaduzGameObject* pObj, u16* pPalBuffer, s16 bufferLength,
                                     PSX_RECT* pUploadRect, s16* pLastR, s16* pLastG, s16* pLastB,
                                     const s16* pKeepEntries, s16 keepCount)
{
    // Returning here leaves the last colour alone, so a change that happens while the object is
    // not drawn is still noticed at its next drawing. The checks on the screen manager and its
    // camera offset also guard their use below.
    if (!(pObj->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) || gMap_5C3030.currentLevel != pObj->mLevelId ||
        gMap_5C3030.currentPath != pObj->mPathId || !pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset ||
        pObj->Is_In_Current_Camera_424A70() != CameraPos::eCamCurrent_0)
    {
        return;
    }

    pObj->mAnimation.mSpriteScale = pObj->mSpriteScale;

    PSX_RECT boundingRect{};
    pObj->vGetBoundingRect(&boundingRect, 1);
    s16 r = pObj->mRed;
    s16 g = pObj->mGreen;
    s16 b = pObj->mBlue;
    // The rectangle's h is its bottom edge, so this is the middle height: 100 and 140 give 120.
    ShadowZone::ShadowZones_Calculate_Colour_463CE0(FP_GetExponent(pObj->mPosX), (boundingRect.y + boundingRect.h) / 2,
                                                    pObj->mScale, &r, &g, &b);

    // An electrocuted object keeps both its palette and the drawing colour its animation already
    // has.
    if (!(pObj->mLivingFlags & BaseZaduzGameObject::kElectrocuted))
    {
        if (r != *pLastR || g != *pLastG || b != *pLastB)
        {
            *pLastR = r;
            *pLastG = g;
            *pLastB = b;
            // An animation without a palette of its own (16-bit colours) has nothing to tint.
            if (pObj->mAnimation.mPalDepth > 0)
            {
                // The buffer's entries, but no more than the animation's palette holds: a 16-colour
                // animation reads and uploads its 16.
                const s16 entries =
                    std::min(std::clamp<s16>(bufferLength, 0, kTintedPaletteMaxEntries), pObj->mAnimation.mPalDepth);
                RebuildTintedPalette(pObj->mAnimation, pPalBuffer, entries, r, g, b, pKeepEntries, keepCount, pUploadRect);
            }
        }
        // Set on each drawing, not just after a rebuild: the tint is already in the palette, and
        // the object's own colour here would apply it a second time.
        pObj->mAnimation.mRed = kNeutralColour;
        pObj->mAnimation.mGreen = kNeutralColour;
        pObj->mAnimation.mBlue = kNeutralColour;
    }

    const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
    // The fraction is dropped only after the subtraction: 10.5 less a camera at 2.75 gives 7,
    // where dropping it first would give 8.
    const s32 x = FP_GetExponent(FP_FromInteger(pObj->mDrawOffsetX) + pObj->mPosX - camera.x);
    const s32 y = FP_GetExponent(FP_FromInteger(pObj->mDrawOffsetY) + pObj->mPosY - camera.y);
    pObj->mAnimation.vRender_40B820(x, y, ppOt, 0, 0);

    // Read after the render call and used twice, for the screen area to redraw and for placing the
    // shadow.
    PSX_RECT frameRect{};
    pObj->mAnimation.Get_Frame_Rect_409E10(&frameRect);
    pScreenManager_5BB5F4->InvalidateRect_40EC90(frameRect.x, frameRect.y, frameRect.w, frameRect.h,
                                                 static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));

    if (pObj->mShadow)
    {
        pObj->mShadow->Calculate_Position_4ACA50(pObj->mPosX, pObj->mPosY, &frameRect, pObj->mSpriteScale,
                                                 pObj->mScale);
        pObj->mShadow->Render_4ACE60(ppOt);
    }
}
