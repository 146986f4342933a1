/*
 * Two stateless rules: one turns an edge and a speed into a map direction, the other rescales a
 * speed when scale and drawn scale differ.
 */
#include "Map/CameraFollow.hpp"

namespace {

constexpr FixedPoint kHalf = FP_FromRaw(0x8000);
constexpr FixedPoint kFull = FP_FromRaw(0x10000);

constexpr s16 kLeft = 0;
constexpr s16 kRight = 1;
constexpr s16 kUp = 2;
constexpr s16 kDown = 3;

} // namespace

s16 CameraDirectionLeavingThrough(CameraPos edge, FixedPoint speedX, FixedPoint speedY)
{
    const FixedPoint still{};
    switch (edge)
    {
        // Smaller y is up, so the top needs a negative y speed; zero speed asks for nothing.
        case CameraPos::eCamTop_1:
            return speedY < still ? kUp : kNoCameraDirection;
        case CameraPos::eCamBottom_2:
            return speedY > still ? kDown : kNoCameraDirection;
        case CameraPos::eCamLeft_3:
            return speedX < still ? kLeft : kNoCameraDirection;
        case CameraPos::eCamRight_4:
            return speedX > still ? kRight : kNoCameraDirection;
        default:
            return kNoCameraDirection;
    }
}

FixedPoint SpeedForNewScale(FixedPoint speedX, FixedPoint scale, FixedPoint drawnScale)
{
    // Raw values are compared exactly: 3.0 drawn at 0.5 becomes 6.0 at 1.0, and any other scale
    // leaves it alone.
    if (FP_Equal(scale, kFull) && FP_Equal(drawnScale, kHalf))
    {
        return FP_Multiply(speedX, FP_FromInteger(2));
    }
    if (FP_Equal(scale, kHalf) && FP_Equal(drawnScale, kFull))
    {
        return FP_Multiply(speedX, kHalf);
    }
    return speedX;
}
