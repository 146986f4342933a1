#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Screen/Font.hpp"

struct Path_TLV;

// The record that places a status board; the record head's top-left positions it.
struct Path_LCDStatusBoard
{
    static constexpr s32 kTalleksInArea = 16;
    static constexpr s32 kZoneNumber = 18; // its low byte
    static constexpr s32 kHidden = 20;
};

// The head-up-display board of four right-aligned numbers about the workers: how many the path
// holds, how many are left in the factory zone, how many were rescued and how many killed. It
// also sets the area's worker count and the zone number from its record. All boards share font 2
// in sFont2Context_5BC5D8 while at least one exists. It dies at every camera change.
class LCDStatusBoard : public BaseGameObject
{
public:
    static constexpr u8 kMaxZone = 20;

    ~LCDStatusBoard() override { dtor_47B7E0(); }

    // A zone number above 20 is fatal.
    void ctor_47B600(Path_TLV* pTlv, s32 tlvInfo);
    void dtor_47B7E0();

    void vUpdate() override { vUpdate_47B8D0(); }
    void vRender(PrimHeader** ppOt) override { vRender_47B900(ppOt); }
    void vScreenChanged() override { vScreenChanged_47BC40(); }

    void vUpdate_47B8D0();
    void vRender_47B900(PrimHeader** ppOt);
    void vScreenChanged_47BC40();

    Tessaro::Font mKilledFont;
    Tessaro::Font mRescuedFont;
    Tessaro::Font mLevelFont;
    Tessaro::Font mZoneFont;
    s32 mPathRecordId = 0;
    s16 mScreenX = 0;
    s16 mScreenY = 0;
    s16 mHidden = 0;
    s16 mTalleksLeftInZone = 0;

private:
    bool mHoldsRecord = false;
    bool mHoldsFont = false;
};

// Users of sFont2Context_5BC5D8 (status boards and text screens).
extern s16 sFontType2LoadCount_5BC5E8;
