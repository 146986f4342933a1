#pragma once

// The steps the beast's motions share: its walls, footfalls and thuds, the air step with its
// landings, the fall and the drop of a jump. Only the beast's own files include it.

#include "Creatures/Vorn/VornBody.hpp"

#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Math/FixedPoint.hpp"

struct PathLine;

namespace VornSteps {

using namespace VornBody;

// Its own sounds at the pitch of their row.
inline constexpr s16 kRowPitch = 0x7FFF;

inline constexpr FixedPoint kGravity = FP_FromRaw(117964); // 1.8
// The speed of a walk and of a run as they start: a seventh and 1/3.5 of a block a frame.
inline constexpr FixedPoint kWalkDivisor = FP_FromInteger(7);
inline constexpr FixedPoint kRunDivisor = FP_FromRaw(229376); // 3.5

// A wall within the part of a grid block ahead of its facing.
inline bool WallAhead(Vorn& vorn, FixedPoint blocks)
{
    return WallAt(vorn, Ahead(vorn, FP_Multiply(GridBlock(vorn), blocks)));
}

// The controlled beast with health left: the player's hands steer it.
inline bool PlayerSteers(const Vorn& vorn)
{
    return IsControlled(vorn) && FP_Greater(vorn.mHealth, FixedPoint{});
}

inline bool Held(u32 commands)
{
    return sInputObject_5BD4E0.IsHeld(commands);
}

inline bool Pressed(u32 commands)
{
    return sInputObject_5BD4E0.IsPressed(commands);
}

// What the air step met.
enum class AirHit
{
    eNothing,
    // A floor: the line and the point are in the result.
    eFloor,
    // A wall: velocity x is turned back at half speed.
    eWall,
};

struct AirStepResult
{
    AirHit mHit = AirHit::eNothing;
    PathLine* mLine = nullptr;
    FixedPoint mX;
    FixedPoint mY;
};

// One frame through the air at the beast's gravity, the camera following the controlled beast.
AirStepResult AirStep(Vorn& vorn);
// Puts the beast on the floor the air step met, at the point of the hit, and on the platform it
// stands on.
void Land(Vorn& vorn, const AirStepResult& hit);
// A jump that has dropped more than 5 below the line it left is a fall (motion 8).
bool DropTest(Vorn& vorn);
// The fall of motion 8: velocity x eased towards 0, the air step, and a landing that goes to the
// landing motion (20). True when it landed.
bool FallStep(Vorn& vorn);

void Footstep(Vorn& vorn);
void Thud(Vorn& vorn);
// The ground's bump under the body.
void GroundBump(Vorn& vorn);
// The ground's bump and a thud.
void LandingSound(Vorn& vorn);
// Heard by those that listen for noise.
void Noise(Vorn& vorn);

// The living object that mTargetId names, or none.
inline BaseZaduzGameObject* Target(const Vorn& vorn)
{
    return LivingById(vorn.mTargetId);
}

} // namespace VornSteps
