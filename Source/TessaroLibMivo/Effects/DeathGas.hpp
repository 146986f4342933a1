#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

enum class Layer : s16;

// The deadly gas that floods the screen when a gas countdown runs out: two layers of green,
// additively blended quads in a wobbling 4 x 4 grid that rise from below the screen until they
// cover it as the gas level climbs to 255. Purely a picture: the countdown does the harm. Its
// tables are shared, so only one may exist at a time (gDeathGasCount_5BD24C tells).
class DeathGas : public BaseGameObject
{
public:
    static constexpr s32 kGasLayers = 2;
    static constexpr s32 kGridRows = 4;
    static constexpr s32 kGridColumns = 4;
    static constexpr s32 kVertices = 5; // per side of the grid

    ~DeathGas() override;

    // Draws 100 random bytes: a phase and a speed for each of the 50 grid vertices.
    void ctor_43C030(Layer layer, s16 riseSpeed);
    void vUpdate() override { vUpdate_43C300(); }
    void vRender(PrimHeader** ppOt) override { vRender_43C350(ppOt); }
    void vScreenChanged() override { vScreenChanged_43CA50(); }

    void vUpdate_43C300();
    void vRender_43C350(PrimHeader** ppOt);
    void vScreenChanged_43CA50();

    // How far below its place the grid is drawn at the gas level: 268 at 0, none at 255.
    static s32 RiseOffset(s32 level, s32 screenHeight);

    s16 mLevel = 0;
    s16 mRiseSpeed = 0;
    // Set once the level has been drawn full; the level then stays.
    s16 mDone = 0;
    Layer mLayer{};
};

// Number of gas objects.
extern s32 gDeathGasCount_5BD24C;

// The tables the one gas draws from, per gas layer, grid row and grid column.
extern Prim_SetTPage gGasTPages_5BC6C8[2];
extern Poly_G4 gasPolys_5BC6E8[DeathGas::kGasLayers][DeathGas::kGridRows][DeathGas::kGridColumns][2];
extern u8 gDeathGasPhases[DeathGas::kGasLayers][DeathGas::kVertices][DeathGas::kVertices];
extern u8 gDeathGasSpeeds[DeathGas::kGasLayers][DeathGas::kVertices][DeathGas::kVertices];
extern u8 gDeathGasGreens[DeathGas::kGasLayers][DeathGas::kVertices][DeathGas::kVertices];
extern FixedPoint xData_5BC600[DeathGas::kGasLayers][DeathGas::kVertices][DeathGas::kVertices];
extern FixedPoint yData_5BD11C[DeathGas::kGasLayers][DeathGas::kVertices][DeathGas::kVertices];
