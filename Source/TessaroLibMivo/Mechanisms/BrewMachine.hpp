#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Screen/Font.hpp"

struct Path_TLV;

// Offsets of the brew machine's path record (kind 101). The record's state byte keeps the drinks
// left while the machine is away: 0 not used yet, 1 to 30 the drinks left, 50 empty.
namespace BrewMachineRecord {
inline constexpr s32 kInitialDrinks = 16;
inline constexpr s32 kSize = 20;
} // namespace BrewMachineRecord

// A drink dispenser with a two-digit counter of the drinks left, shown in the camera it was built
// in. The hero's brew motion finds it among the objects, checks the count and takes a drink; the
// machine only shows the counter and keeps the count in its record's state byte, so that the count
// survives leaving the camera.
class BrewMachine : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimId = 708;
    // The animations the hero's brew motions switch to.
    static constexpr s32 kFartResourceId = 6017;
    static constexpr s32 kExplosionResourceId = 301;
    static constexpr s32 kJexBlowResourceId = 25;
    static constexpr s16 kLayer = 23;
    static constexpr s32 kTextLayer = 22;
    static constexpr s32 kFontChars = 3;
    // State-byte values: unused, the most drinks it can hold, empty.
    static constexpr u8 kStateUnused = 0;
    static constexpr u8 kStateMostDrinks = 30;
    static constexpr u8 kStateEmpty = 50;

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_413060(Path_TLV* pTlv, s32 tlvInfo);
    ~BrewMachine() override { dtor_413330(); }
    void dtor_413330();

    void vUpdate() override { vUpdate_4132C0(); }
    void vRender(PrimHeader** ppOt) override { vRender_4133F0(ppOt); }
    void vUpdate_4132C0();
    void vRender_4133F0(PrimHeader** ppOt);

    Font_Context mFontContext;
    Tessaro::Font mFont;
    // Where the counter is drawn on the screen, fixed at construction.
    s16 mTextX = 0;
    s16 mTextY = 0;
    // Drinks left; the hero's brew motion reads it and takes one.
    s16 mBrewCount = 0;
    u16 mInitialDrinks = 0;
    // The counter shows only in this camera.
    s16 mCameraNumber = 0;

private:
    // Set by the construction: the machine answers for its record.
    bool mHoldsRecord = false;
};
