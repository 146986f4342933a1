/*
 * Moves a creature one step of free flight by the pad of the current controller. Velocity is taken
 * from the caller's tables or set to zero, and the camera and the last line height follow in both
 * cases.
 */
#include "Creatures/DebugFlight.hpp"

#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Map.hpp"

#include <algorithm>

namespace {

constexpr u32 kDirections = InputCommands::eUp | InputCommands::eDown | InputCommands::eLeft | InputCommands::eRight;

} // namespace

void DebugFlightStep(BaseZaduzGameObject& obj, const std::array<FixedPoint, 8>& velX, const FixedPoint* velY)
{
    // Dropped on every step, so the creature is on no line when flight ends.
    obj.mCollisionLine = nullptr;
    const InputObject::PadRecord& pad = Input().mPads[sCurrentControllerIndex_5C1BBE];
    if (pad.mHeld & kDirections)
    {
        // The direction byte is in 256ths of a turn: 0 to 7 here.
        const std::size_t dir = pad.mDir / 32u;
        FixedPoint vx = velX[dir];
        FixedPoint vy = velY[dir];
        if (pad.mHeld & InputCommands::eRun)
        {
            vx += velX[dir] + velX[dir];
            vy += velY[dir];
        }
        obj.mVelocityX = vx;
        obj.mVelocityY = vy;
        obj.mPosX += obj.mVelocityX;
        obj.mPosY += obj.mVelocityY;

        PSX_Point mapSize{};
        gMap_5C3030.Get_map_size_480640(&mapSize);
        // The last valid point is one less than the size: a map 1000 wide stops x at 999.
        obj.mPosX = std::clamp(obj.mPosX, FP_FromInteger(0), FP_FromInteger(mapSize.x - 1));
        obj.mPosY = std::clamp(obj.mPosY, FP_FromInteger(0), FP_FromInteger(mapSize.y - 1));
    }
    else
    {
        obj.mVelocityX = FixedPoint{};
        obj.mVelocityY = FixedPoint{};
    }
    obj.SetActiveCameraDelayedFromDir_408C40();
    obj.mLastLineY = obj.mPosY;
}
