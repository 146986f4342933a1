#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;

// Offsets of the well records: the local well (kind 8, 38 bytes) and the express well (kind 23, 52
// bytes) share the first fields. The hero reads the rest of them himself.
namespace WellRecord {
inline constexpr s32 kScale = 16; // non-zero: the leaves are half size
inline constexpr s32 kSwitchId = 18;
inline constexpr s32 kWellId = 20;

inline constexpr s32 kLocalEmitLeaves = 32; // 1: the well blows leaves
// The leaves' start, relative to the path's hero start; 0 or less takes the default.
inline constexpr s32 kLocalLeafX = 34;
inline constexpr s32 kLocalLeafY = 36;
inline constexpr s32 kLocalSize = 38;

inline constexpr s32 kExpressExitX = 24;
inline constexpr s32 kExpressExitY = 26;
inline constexpr s32 kExpressEmitLeaves = 44;
inline constexpr s32 kExpressLeafX = 46;
inline constexpr s32 kExpressLeafY = 48;
inline constexpr s32 kExpressSize = 52;
} // namespace WellRecord

// The wells' own index into the shared random bytes, shared by all wells, neither saved nor
// recorded.
extern u8 sWellRndSeed_563AA0;

// A local or express well: a hole the hero jumps into and is thrown out of. The hero's motions do
// the throwing from the record; the object itself is invisible and only blows leaves out of the
// well while its switch allows it. It goes with every screen change and is built again.
class Well : public BaseGameObject
{
public:
    // The factory passes the record's x1 and y1 + 5. The record is read first: a record too short
    // for a field the well needs is fatal.
    void ctor_4E2BE0(Path_TLV* pTlv, FixedPoint x, FixedPoint y, s32 tlvInfo);
    ~Well() override { dtor_4E3090(); }
    void dtor_4E3090();

    void WellLocal_Init_4E2CD0(Path_TLV* pTlv, FixedPoint x, FixedPoint y);
    void WellExpress_Init_4E2E00(Path_TLV* pTlv, FixedPoint x, FixedPoint y);

    void vUpdate() override { vUpdate_4E2F60(); }
    void vScreenChanged() override { vScreenChanged_4E3070(); }
    void vUpdate_4E2F60();
    void vScreenChanged_4E3070();

    // The next of the wells' own random bytes.
    static u8 NextWellRandom();

    // 0: leaves always; else only while this switch is non-zero.
    s16 mSwitchId = 0;
    FixedPoint mLeafScale;
    // The express well's exit target / 100; nothing reads them.
    FixedPoint mExitXSpeed;
    FixedPoint mExitYSpeed;
    // Where the leaves start: set only when the well emits leaves.
    FixedPoint mLeafX;
    FixedPoint mLeafY;
    s16 mEmitLeaves = 0;

private:
    void SetLeafPoint(const Path_TLV* pTlv, s16 leafX, s16 leafY, FixedPoint y);
};
