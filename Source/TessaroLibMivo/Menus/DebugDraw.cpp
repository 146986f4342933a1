/*
 * Draws debug lines, rectangles and text by filling primitives from fixed pools and linking them
 * into the ordering table. DebugDraw_QueuedLines starts a frame: it resets the pool counters,
 * draws the queued rays and empties the queue, so it has to run before other drawing of that
 * frame. The counters are shared by both buffers' pools, and a draw that finds its pool full is
 * dropped. Text appears only after DebugDraw_InitFont.
 */
#include "Menus/DebugDraw.hpp"

#include "Map/Map.hpp"
#include "Menus/DebugConsoleCommands.hpp"
#include "Psx/Primitives.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Screen/Font.hpp"
#include "Screen/HudText.hpp"
#include "Screen/ScreenManager.hpp"

#include <array>
#include <vector>

namespace {

// World pixels across per screen pixel.
constexpr double kWorldToScreenX = 0.575;
constexpr s32 kScreenWidth = 640;
constexpr s32 kScreenHeight = 240;
constexpr s32 kCrossHalfSize = 2;

// Two sets, so the set the display may still read is not rewritten.
std::array<std::array<Line_G2, kDebugDrawLinePoolSize>, 2> sLines;
std::array<std::array<Poly_F4, kDebugDrawQuadPoolSize>, 2> sQuads;
std::size_t sLinesUsed = 0;
std::size_t sQuadsUsed = 0;
std::vector<DebugLineRecord> sQueuedLines;

// Made once and kept for the whole run, so nothing is torn down after the heaps at exit.
Font_Context* sDebugConsoleFontContext = nullptr;
Tessaro::Font* sDebugConsoleFont = nullptr;
bool sFontReady = false;
s32 sFontIndex = 0;

// The mask keeps the index at 0 or 1, matching the two sets in each pool.
u16 Buffer()
{
    return gPsxDisplay_5C1130.mBufferIndex & 1;
}

s32 CameraX()
{
    return FP_GetExponent(gMap_5C3030.cameraWorldX);
}

s32 CameraY()
{
    return FP_GetExponent(gMap_5C3030.cameraWorldY);
}

s32 ToScreenX(s32 worldDistance)
{
    return static_cast<s32>(worldDistance / kWorldToScreenX);
}

void InvalidateScreen()
{
    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->InvalidateRect_40EC10(0, 0, kScreenWidth, kScreenHeight);
    }
}

} // namespace

// Beyond the limit new records are dropped and the earlier ones kept, which bounds the queue if
// nothing drains it.
void DebugDraw_QueueLine(const DebugLineRecord& line)
{
    if (sQueuedLines.size() < kDebugDrawQueuedLineLimit)
    {
        sQueuedLines.push_back(line);
    }
}

// Records a ray only while the raycast display is on. Without a hit the passed hit position is
// ignored and a zero point stored, so callers need not set it.
void DebugDraw_QueueRay(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, s32 hit, FixedPoint hitX,
                        FixedPoint hitY)
{
    if (!sDebugConsole_RaycastDisplay)
    {
        return;
    }
    DebugDraw_QueueLine(DebugLineRecord{FP_Point{x1, y1}, FP_Point{x2, y2}, hit, hit ? FP_Point{hitX, hitY} : FP_Point{}});
}

void DebugDraw_Line(PrimHeader** ppOt, Layer layer, s32 x1, s32 y1, s32 x2, s32 y2, u8 r, u8 g, u8 b, bool world,
                    bool semiTransparent)
{
    if (sLinesUsed >= kDebugDrawLinePoolSize)
    {
        return;
    }
    // World input is made relative to the camera, then x alone is scaled: with the camera at x
    // 300, world x 400 lands on screen x 173.
    if (world)
    {
        x1 = ToScreenX(x1 - CameraX());
        x2 = ToScreenX(x2 - CameraX());
        y1 -= CameraY();
        y2 -= CameraY();
    }
    // The ordering table links to this slot instead of copying it, so the primitive must come from
    // storage that outlives the call.
    Line_G2* line = &sLines[Buffer()][sLinesUsed++];
    LineG2_Init(line);
    Prim_SetXY0(line, static_cast<s16>(x1), static_cast<s16>(y1));
    Prim_SetXY1(line, static_cast<s16>(x2), static_cast<s16>(y2));
    Prim_SetRGB0(line, r, g, b);
    Prim_SetRGB1(line, r, g, b);
    Poly_Set_SemiTrans_4F8A60(&line->mBase, semiTransparent ? 1 : 0);
    OrderingTable_Add_4F8AA0(OrderingTable_Layer(ppOt, static_cast<s16>(layer)), &line->mBase);
    InvalidateScreen();
}

void DebugDraw_FilledRect(PrimHeader** ppOt, Layer layer, s32 x, s32 y, s32 width, s32 height, u8 r, u8 g, u8 b,
                          bool world, bool semiTransparent)
{
    if (sQuadsUsed >= kDebugDrawQuadPoolSize)
    {
        return;
    }
    if (world)
    {
        x = ToScreenX(x - CameraX());
        y = static_cast<s32>((y - CameraY()) / kWorldToScreenX);
        // Width is a distance, not a position, so it is scaled without subtracting the camera.
        width = ToScreenX(width);
        height = static_cast<s32>(height / kWorldToScreenX);
    }
    Poly_F4* quad = &sQuads[Buffer()][sQuadsUsed++];
    PolyF4_Init_4F8830(quad);
    Prim_SetRGB0(quad, r, g, b);
    Prim_SetXY0(quad, static_cast<s16>(x), static_cast<s16>(y));
    Prim_SetXY1(quad, static_cast<s16>(x + width), static_cast<s16>(y));
    // Corners go top left, top right, bottom left, bottom right; the third and fourth are not in
    // outline order, and swapping them would fold the quad.
    Prim_SetXY2(quad, static_cast<s16>(x), static_cast<s16>(y + height));
    Prim_SetXY3(quad, static_cast<s16>(x + width), static_cast<s16>(y + height));
    Poly_Set_SemiTrans_4F8A60(&quad->mBase, semiTransparent ? 1 : 0);
    OrderingTable_Add_4F8AA0(OrderingTable_Layer(ppOt, static_cast<s16>(layer)), &quad->mBase);
    InvalidateScreen();
}

// Each outline takes four slots of the line pool, one per side.
void DebugDraw_Rect(PrimHeader** ppOt, Layer layer, s32 x, s32 y, s32 width, s32 height, u8 r, u8 g, u8 b,
                    bool world, bool semiTransparent)
{
    DebugDraw_Line(ppOt, layer, x, y, x + width, y, r, g, b, world, semiTransparent);
    DebugDraw_Line(ppOt, layer, x + width, y, x + width, y + height, r, g, b, world, semiTransparent);
    DebugDraw_Line(ppOt, layer, x + width, y + height, x, y + height, r, g, b, world, semiTransparent);
    DebugDraw_Line(ppOt, layer, x, y + height, x, y, r, g, b, world, semiTransparent);
}

void DebugDraw_Text(PrimHeader** ppOt, Layer layer, const std::string& text, s32 x, s32 y, u8 r, u8 g, u8 b,
                    bool world, bool semiTransparent)
{
    if (!sFontReady)
    {
        return;
    }
    if (world)
    {
        x -= CameraX();
        y -= CameraY();
    }
    // Centres the text: x is the middle, so half the measured width is taken off.
    x -= sDebugConsoleFont->MeasureWidth_433700(text.c_str()) / 2;
    const s32 semi = semiTransparent ? 1 : 0;
    sFontIndex = sDebugConsoleFont->DrawString_4337D0(ppOt, text.c_str(), x, static_cast<s16>(y), TPageAbr::eBlend_0,
                                                     semi, 0, layer, r, g, b, sFontIndex, FP_FromInteger(1),
                                                     kScreenWidth, 0);
    // A second, black copy one pixel right and down serves as the shadow. The font index returned
    // by each call is passed to the next, so later text continues after the glyphs already used.
    sFontIndex = sDebugConsoleFont->DrawString_4337D0(ppOt, text.c_str(), x + 1, static_cast<s16>(y + 1),
                                                     TPageAbr::eBlend_0, semi, 0, layer, 0, 0, 0, sFontIndex,
                                                     FP_FromInteger(1), kScreenWidth, 0);
}

void DebugDraw_QueuedLines(PrimHeader** ppOt)
{
    sLinesUsed = 0;
    sQuadsUsed = 0;
    sFontIndex = 0;
    if (sDebugConsole_RaycastDisplay)
    {
        const Layer layer = static_cast<Layer>(kDebugDrawRayLayer);
        for (const DebugLineRecord& ray : sQueuedLines)
        {
            const s32 x1 = FP_GetExponent(ray.mStart.x);
            const s32 y1 = FP_GetExponent(ray.mStart.y);
            // A hit is a yellow line up to the hit point with a small white cross on it; a miss is
            // a green line over the ray's full length.
            if (ray.mHit)
            {
                const s32 hx = FP_GetExponent(ray.mHitPoint.x);
                const s32 hy = FP_GetExponent(ray.mHitPoint.y);
                DebugDraw_Line(ppOt, layer, x1, y1, hx, hy, 255, 255, 0, true, false);
                DebugDraw_Line(ppOt, layer, hx - kCrossHalfSize, hy, hx + kCrossHalfSize, hy, 255, 255, 255, true,
                               false);
                DebugDraw_Line(ppOt, layer, hx, hy - kCrossHalfSize, hx, hy + kCrossHalfSize, 255, 255, 255, true,
                               false);
            }
            else
            {
                DebugDraw_Line(ppOt, layer, x1, y1, FP_GetExponent(ray.mEnd.x), FP_GetExponent(ray.mEnd.y), 0, 255, 0,
                               true, false);
            }
        }
    }
    // Cleared even when the display is off, so rays queued before it was switched off do not show
    // up later.
    sQueuedLines.clear();
}

// Repeated calls return early, so the font is created once. The context is loaded before the font
// that is built on it, and the ready flag is set last because DebugDraw_Text relies on it alone.
void DebugDraw_InitFont()
{
    if (sFontReady)
    {
        return;
    }
    sDebugConsoleFontContext = new Font_Context();
    sDebugConsoleFontContext->LoadFontType_433400(kFontResourceId2);
    sDebugConsoleFont = new Tessaro::Font();
    sDebugConsoleFont->ctor_433590(static_cast<s32>(kDebugConsoleFontChars), HudPaletteBytes(),
                                   sDebugConsoleFontContext);
    sFontReady = true;
}

std::size_t DebugDraw_LinesUsed()
{
    return sLinesUsed;
}

std::size_t DebugDraw_QuadsUsed()
{
    return sQuadsUsed;
}

std::size_t DebugDraw_QueuedLineCount()
{
    return sQueuedLines.size();
}

// Returns the live queue, not a copy: its contents change with the next queued line and vanish
// with the next DebugDraw_QueuedLines.
const std::vector<DebugLineRecord>& DebugDraw_QueuedLineRecords()
{
    return sQueuedLines;
}
