#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// Moving a position along connected collision lines, as both games walk them: horizontal,
// vertical and sloped lines, the end of a line judged on x, and the distance left over carried
// onto the neighbour. Each game passes its own lines' coordinates, its neighbour lookup and its
// fixed-point square root.
namespace LineWalk {

struct Ends
{
    s16 x1;
    s16 y1;
    s16 x2;
    s16 y2;
};

using SquareRootFn = FixedPoint (*)(FixedPoint);

enum class Step
{
    eStays,      // the position is on the line; it was updated
    ePassedEnd,  // left past (x2, y2); the position is unchanged
    ePassedStart // left past (x1, y1); the position is unchanged
};

// One line's part of a move: positive distances go towards (x2, y2). When the move leaves the
// line, leftover is the distance still to go on the neighbour, signed along the neighbour's
// direction.
Step StepAlongLine(const Ends& line, FixedPoint* x, FixedPoint* y, FixedPoint distance, FixedPoint* leftover,
                   SquareRootFn root);

enum class Outcome
{
    eOnLine,        // the distance is used up on the line returned
    eRanOff,        // an end without a neighbour was reached
    eTooManyChanges // maxChanges changes onto neighbours were made and another was needed
};

template <class Line>
struct Walked
{
    Line* line; // where the position is: null when it ran off
    Outcome outcome;
};

// Walks from line by distance. endsOf(const Line&) gives a line's Ends; neighbour(Line*, bool
// forward) the next (forward) or previous line, or null. On a change the position moves to the
// neighbour's near end; when the walk stops it stays where it was.
template <class Line, class EndsOf, class Neighbour>
Walked<Line> Walk(Line* line, FixedPoint* x, FixedPoint* y, FixedPoint distance, s32 maxChanges, EndsOf&& endsOf,
                  Neighbour&& neighbour, SquareRootFn root)
{
    FixedPoint d = distance;
    for (s32 changes = 0;; ++changes)
    {
        FixedPoint leftover{};
        const Step step = StepAlongLine(endsOf(*line), x, y, d, &leftover, root);
        if (step == Step::eStays)
        {
            return {line, Outcome::eOnLine};
        }

        const bool forward = step == Step::ePassedEnd;
        Line* next = neighbour(line, forward);
        if (!next)
        {
            return {nullptr, Outcome::eRanOff};
        }
        if (changes >= maxChanges)
        {
            return {line, Outcome::eTooManyChanges};
        }

        const Ends ends = endsOf(*next);
        *x = FP_FromInteger(forward ? ends.x1 : ends.x2);
        *y = FP_FromInteger(forward ? ends.y1 : ends.y2);
        line = next;
        d = leftover;
    }
}

} // namespace LineWalk
