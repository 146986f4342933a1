/*
 * Moves a point a signed distance along one line, then either stores the new position or reports
 * which end was passed and how much distance remains. Vertical lines are solved on y alone, sloped
 * ones through a unit direction. The position is written only when the point stays, so a caller
 * can place it on the neighbour and go on with the leftover.
 */
#include "Map/LineWalk.hpp"

#include "Math/Math.hpp"

namespace LineWalk {

namespace {

// Past this sum of |dx| and |dy| the 16.16 squares of a line would overflow.
constexpr s32 kLongestFixedPointLength = 180;

s32 Sign(s32 v)
{
    return (v > 0) - (v < 0);
}

FixedPoint Distance(FixedPoint dx, FixedPoint dy, SquareRootFn root)
{
    return root(dx * dx + dy * dy);
}

} // namespace

Step StepAlongLine(const Ends& line, FixedPoint* x, FixedPoint* y, FixedPoint d, FixedPoint* leftover,
                   SquareRootFn root)
{
    const FixedPoint x1 = FP_FromInteger(line.x1);
    const FixedPoint y1 = FP_FromInteger(line.y1);
    const FixedPoint x2 = FP_FromInteger(line.x2);
    const FixedPoint y2 = FP_FromInteger(line.y2);
    const FixedPoint dx = x2 - x1;
    const FixedPoint dy = y2 - y1;
    const FixedPoint zero = FP_FromInteger(0);

    // The end test further down compares x, which cannot tell the ends of a vertical line apart.
    if (dx == zero && dy != zero)
    {
        if (dy > zero)
        {
            const FixedPoint newY = *y + d;
            if (newY > y2)
            {
                *leftover = newY - y2;
                return Step::ePassedEnd;
            }
            if (newY < y1)
            {
                *leftover = newY - y1;
                return Step::ePassedStart;
            }
            *y = newY;
            return Step::eStays;
        }

        // Here y2 is the smaller y, so a positive distance subtracts. From y 95 with y1 at 100, a
        // distance of -10 reaches 105 and leaves -5.
        const FixedPoint newY = *y - d;
        if (newY < y2)
        {
            *leftover = y2 - newY;
            return Step::ePassedEnd;
        }
        if (newY > y1)
        {
            *leftover = y1 - newY;
            return Step::ePassedStart;
        }
        *y = newY;
        return Step::eStays;
    }

    FixedPoint newX;
    FixedPoint newY;
    if (dy == zero)
    {
        newX = dx >= zero ? *x + d : *x - d;
        newY = *y;
    }
    else
    {
        FixedPoint length;
        // A sum of 180 keeps the squares at 32400 or less, under the 32768 limit of 16.16.
        if (FP_Abs(dx) + FP_Abs(dy) <= FP_FromInteger(kLongestFixedPointLength))
        {
            length = Distance(dx, dy, root);
        }
        else
        {
            // Longer lines are measured in whole units: 300 by 400 gives 500.
            const u32 idx = static_cast<u32>(FP_GetExponent(dx));
            const u32 idy = static_cast<u32>(FP_GetExponent(dy));
            length = FP_FromInteger(Math_SquareRoot_Int_496E70(static_cast<s32>(idx * idx + idy * idy)));
        }
        if (length == zero)
        {
            length = FP_FromInteger(1);
        }
        const FixedPoint inverse = FP_FromInteger(1) / length;
        newX = *x + d * (dx * inverse);
        newY = *y + d * (dy * inverse);
    }

    const s32 ldx = line.x2 - line.x1;
    // Matching signs mean past x2 whichever way the line runs: from 100 to 50, reaching 40 gives
    // -10 and -50. Landing exactly on x2 gives 0 and stays.
    if (Sign((newX - x2).fpValue) == Sign(ldx))
    {
        *leftover = Distance(newX - *x, newY - *y, root) - Distance(x2 - *x, y2 - *y, root);
        return Step::ePassedEnd;
    }
    // The subtraction is reversed so the leftover is negative and the walk keeps going backwards:
    // 10 to the start and a move of 15 leave -5.
    if (Sign((newX - x1).fpValue) == Sign(-ldx))
    {
        *leftover = Distance(x1 - *x, y1 - *y, root) - Distance(newX - *x, newY - *y, root);
        return Step::ePassedStart;
    }
    *x = newX;
    *y = newY;
    return Step::eStays;
}

} // namespace LineWalk
