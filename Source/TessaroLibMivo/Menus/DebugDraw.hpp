#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>
#include <string>
#include <vector>

struct PrimHeader;
enum class Layer : s16;

// Developer drawing over the game picture: lines, rectangles and text from pools that are reused
// every frame, and the queue of ray lines the raycast display shows. With the world flag set the
// coordinates are world pixels.

// A ray as the collision walk cast it: where it started and ended, and where it hit when it did.
struct DebugLineRecord
{
    FP_Point mStart;
    FP_Point mEnd;
    s32 mHit = 0;
    FP_Point mHitPoint;
};

// Primitives one frame can use; further draws in the frame are dropped.
inline constexpr std::size_t kDebugDrawLinePoolSize = 512;
// Rays one frame can queue: no more could be drawn from the line pool.
inline constexpr std::size_t kDebugDrawQueuedLineLimit = kDebugDrawLinePoolSize;
inline constexpr std::size_t kDebugDrawQuadPoolSize = 128;
inline constexpr std::size_t kDebugConsoleFontChars = 1024;
// The layer the queued ray lines are drawn in.
inline constexpr s16 kDebugDrawRayLayer = 38;

// Queued until the frame's debug-line pass; past kDebugDrawQueuedLineLimit a ray is dropped.
void DebugDraw_QueueLine(const DebugLineRecord& line);
// The collision search's rays while the raycast display is on: the segment, and the hit point
// when it hit.
void DebugDraw_QueueRay(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, s32 hit, FixedPoint hitX,
                        FixedPoint hitY);
void DebugDraw_Line(PrimHeader** ppOt, Layer layer, s32 x1, s32 y1, s32 x2, s32 y2, u8 r, u8 g, u8 b, bool world,
                    bool semiTransparent);
void DebugDraw_Text(PrimHeader** ppOt, Layer layer, const std::string& text, s32 x, s32 y, u8 r, u8 g, u8 b,
                    bool world, bool semiTransparent);
void DebugDraw_FilledRect(PrimHeader** ppOt, Layer layer, s32 x, s32 y, s32 width, s32 height, u8 r, u8 g, u8 b,
                          bool world, bool semiTransparent);
void DebugDraw_Rect(PrimHeader** ppOt, Layer layer, s32 x, s32 y, s32 width, s32 height, u8 r, u8 g, u8 b,
                    bool world, bool semiTransparent);
// Starts the frame's pools afresh; with the raycast display on, draws the queued rays (a hit in
// yellow to its hit point with a white cross there, a miss in green); the queue is emptied.
void DebugDraw_QueuedLines(PrimHeader** ppOt);
// Once: the debug font and its context.
void DebugDraw_InitFont();

// For tests: how much of the pools this frame used, and the queue's length.
std::size_t DebugDraw_LinesUsed();
std::size_t DebugDraw_QuadsUsed();
std::size_t DebugDraw_QueuedLineCount();
const std::vector<DebugLineRecord>& DebugDraw_QueuedLineRecords();
