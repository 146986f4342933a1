/*
 * Draws four worker counts in a column and publishes the area's worker count and zone number from
 * its path record to shared globals. The constructor takes a share in the common font context,
 * builds four fonts on it and joins the drawable list; the destructor gives all of this back. The
 * numbers are read afresh from the globals at each render, so the update only has to watch for a
 * death reset.
 */
#include "Screen/LCDStatusBoard.hpp"

#include "Core/GameLists.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameRun.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Map/PathTables.hpp"
#include "Screen/HudText.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>
#include <cstdio>

s16 sFontType2LoadCount_5BC5E8 = 0;

namespace {

// Matches the three characters that "%3d" yields for numbers up to 999.
constexpr s32 kFontChars = 3;
// Where the right-aligned numbers end, from the board's left, and the line pitch.
constexpr s32 kRightEdge = 33;
constexpr s32 kLinePitch = 16;
constexpr s32 kInvalidHeight = 64;
constexpr float kScreenRatio = 0.575f;

// The fraction is cut off: 100 becomes 173.
s32 ToScreenUnits(s32 v)
{
    return static_cast<s32>(static_cast<float>(v) / kScreenRatio);
}

} // namespace

void LCDStatusBoard::ctor_47B600(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 talleksInArea = ReadRecordField<s16>(pTlv, Path_LCDStatusBoard::kTalleksInArea);
    const s16 zoneField = ReadRecordField<s16>(pTlv, Path_LCDStatusBoard::kZoneNumber);
    const s16 hidden = ReadRecordField<s16>(pTlv, Path_LCDStatusBoard::kHidden);

    BaseGameObject_ctor_4DBFA0(1, 0);
    mTlvInfo = tlvInfo;
    mPathRecordId = tlvInfo;
    mHoldsRecord = true;

    // Only the first user loads the shared context. The load must come before the fonts below,
    // which are built on it.
    if (sFontType2LoadCount_5BC5E8 == 0)
    {
        sFont2Context_5BC5D8.LoadFontType_433400(kFontResourceId2);
    }
    ++sFontType2LoadCount_5BC5E8;
    // Records this board's own share in the count, so that the tear-down gives it back once at
    // most.
    mHoldsFont = true;

    mKilledFont.ctor_433590(kFontChars, HudPaletteBytes(), &sFont2Context_5BC5D8);
    mRescuedFont.ctor_433590(kFontChars, HudPaletteBytes(), &sFont2Context_5BC5D8);
    mLevelFont.ctor_433590(kFontChars, HudPaletteBytes(), &sFont2Context_5BC5D8);
    mZoneFont.ctor_433590(kFontChars, HudPaletteBytes(), &sFont2Context_5BC5D8);

    HudJoinDrawables(this);

    const PSX_Point cam = HudCameraPosition();
    mScreenX = static_cast<s16>(pTlv->mTopLeft.x - cam.x);
    mScreenY = static_cast<s16>(pTlv->mTopLeft.y - cam.y);
    // These globals are set for a hidden board as well, since hiding only affects drawing.
    sTalleksInArea_5C1BC4 = talleksInArea;
    mHidden = hidden;
    // Just the low byte counts: a field of 0x0105 gives zone 5.
    sHolletNumber_5C1A20 = static_cast<u8>(zoneField & 0xFF);

    if (sHolletNumber_5C1A20 > kMaxZone)
    {
        LOG_ERROR("sHolletNumber_5C1A20 is " << static_cast<char>(sHolletNumber_5C1A20) << " max is 20");
        Sys_FatalError("sHolletNumber_5C1A20 out of bounds, don't set your hollet numbe to > 20");
    }
}

void LCDStatusBoard::dtor_47B7E0()
{
    HudLeaveDrawablesAndRecord(this, mHoldsRecord, mPathRecordId);
    if (mHoldsFont)
    {
        mHoldsFont = false;
        --sFontType2LoadCount_5BC5E8;
        // The context is released with its last user; while the count is above zero others still
        // draw with it.
        if (sFontType2LoadCount_5BC5E8 == 0)
        {
            sFont2Context_5BC5D8.dtor_433510();
        }
    }
    mKilledFont.dtor_433540();
    mRescuedFont.dtor_433540();
    mLevelFont.dtor_433540();
    mZoneFont.dtor_433540();
}

void LCDStatusBoard::vUpdate_47B8D0()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
}

void LCDStatusBoard::vRender_47B900(PrimHeader** ppOt)
{
    // A hidden board also leaves mTalleksLeftInZone as it was.
    if (mHidden)
    {
        return;
    }
    // With 10 workers in the area and 4 killed in the zone, 6 are left. The zone number is a
    // shared global, so it is capped at 20 again here to keep the index within the checked range.
    mTalleksLeftInZone =
        static_cast<s16>(sTalleksInArea_5C1BC4 - sSavedKilledQelsPerHollet_5C1B50[std::min<u8>(sHolletNumber_5C1A20, kMaxZone)]);

    struct Line
    {
        s32 number;
        Tessaro::Font* font;
    };
    // Top to bottom: the entry's index times the line pitch gives its height on the board.
    const Line lines[] = {
        {Path_Get_Qels_In_Level(static_cast<LevelIds>(gMap_5C3030.currentLevel), static_cast<u16>(gMap_5C3030.currentPath)),
         &mLevelFont},
        {mTalleksLeftInZone, &mZoneFont},
        {sRescuedTalleks_5C1BC2, &mRescuedFont},
        {sKilledTalleks_5C1BC0, &mKilledFont},
    };

    s32 widest = 0;
    for (s32 i = 0; i < 4; ++i)
    {
        char text[16];
        // Padding keeps short numbers three characters long, so 7 becomes two spaces and a 7.
        std::snprintf(text, sizeof(text), "%3d", lines[i].number);
        const s32 width = lines[i].font->MeasureWidth_433700(text);
        widest = std::max(widest, width);
        // The limit never falls short of the numbers' common right edge: with glyphs narrower than
        // the text's alignment allows for, the last digits would silently go missing.
        const s32 limit = std::max(mScreenX + width, mScreenX + kRightEdge);
        // Starts further left the wider the text is, so that all lines end at the same edge: with
        // the board at 100 and a width of 30, the text runs from 103 to 133.
        DrawHudText(*lines[i].font, ppOt, text, mScreenX - width + kRightEdge,
                    static_cast<s16>(mScreenY + kLinePitch * i), limit);
    }

    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->InvalidateRect_40EC90(ToScreenUnits(mScreenX), mScreenY, ToScreenUnits(widest),
                                                     kInvalidHeight,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
}

void LCDStatusBoard::vScreenChanged_47BC40()
{
    // The board is not carried over to the next camera; its tear-down resets the record, from
    // which a new one can be made.
    mFlags.Set(kDead);
}
