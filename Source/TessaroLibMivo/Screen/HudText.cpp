/*
 * Gives the head-up-display objects their common palette, text drawing, camera position and list
 * handling. An object joins the drawable list in its constructor and leaves it in its tear-down,
 * which also gives back its path record.
 */
#include "Screen/HudText.hpp"

#include "Core/BaseGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Game/GameRun.hpp"
#include "Map/Path.hpp"
#include "Math/FixedPoint.hpp"
#include "Screen/Font.hpp"
#include "Screen/ScreenManager.hpp"


namespace {
constexpr s16 kHudFlicker = 50;
constexpr s32 kHudLayer = 22;
constexpr u8 kHudGrey = 127;

// The palette in the byte order the renderer reads, whatever the host's.
std::array<u8, 32> MakePaletteBytes()
{
    std::array<u8, 32> bytes{};
    for (std::size_t i = 0; i < kHudPalette.size(); ++i)
    {
        // Low byte first: 0x8401 becomes 0x01, 0x84.
        bytes[2 * i] = static_cast<u8>(kHudPalette[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<u8>(kHudPalette[i] >> 8);
    }
    return bytes;
}
} // namespace

const u8* HudPaletteBytes()
{
    // Built on the first call and kept for the program's life, so the returned pointer stays
    // valid.
    static const std::array<u8, 32> bytes = MakePaletteBytes();
    return bytes.data();
}

void DrawHudText(Tessaro::Font& font, PrimHeader** ppOt, const char* text, s32 x, s16 y, s32 maxWidth)
{
    font.DrawString_4337D0(ppOt, text, x, y, TPageAbr::eBlend_1, 1, 0, static_cast<Layer>(kHudLayer), kHudGrey,
                           kHudGrey, kHudGrey, 0, FP_FromInteger(1), maxWidth,
                           sDisableFontFlicker_5C9304 ? 0 : kHudFlicker);
}

PSX_Point HudCameraPosition()
{
    if (!pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return {0, 0};
    }
    // Drops the fraction, as the callers subtract this from whole-pixel record positions.
    const FP_Point& cam = *pScreenManager_5BB5F4->mCameraOffset;
    return {static_cast<s16>(FP_GetExponent(cam.x)), static_cast<s16>(FP_GetExponent(cam.y))};
}

void HudJoinDrawables(BaseGameObject* obj)
{
    // Set even when there is no list; the tear-down checks both before removing.
    obj->mFlags.Set(BaseGameObject::kDrawable);
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(obj);
    }
}

void HudLeaveDrawablesAndRecord(BaseGameObject* obj, bool& holdsRecord, s32 pathRecordId)
{
    if (obj->mFlags.Get(BaseGameObject::kDrawable) && gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(obj);
    }
    obj->mFlags.Clear(BaseGameObject::kDrawable);
    if (holdsRecord)
    {
        Path::TLV_Reset_4DB8E0(static_cast<u32>(pathRecordId), -1, 0, 0);
        // Cleared through the reference, so a second tear-down does not reset the record again.
        holdsRecord = false;
    }
}
