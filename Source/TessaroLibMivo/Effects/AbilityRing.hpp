#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

#include <cstddef>

enum class Layer : s16;

// Emitted rings grow from their centre until they leave the screen, given rings shrink onto their
// target, auras grow a little around a creature while fading.
enum class RingTypes : s16
{
    // The aura of the hero who holds the ring power.
    ePower_0 = 0,
    // The granted ring power, fired by the chant: it damages every living thing it passes.
    eGrantedPower_1 = 1,
    // Spreading from a worker who gives the ring power.
    ePowerRelease_2 = 2,
    // Closing in on the hero who is given the ring power.
    ePowerGive_3 = 3,
    eTransformation_4 = 4,
    // Around the destroyer form and its target at each zap.
    eDestroyerZap_5 = 5,
    // At the ends of an open bird portal.
    ePortal_6 = 6,
    eInvisibility_7 = 7,
    // On a slap lock that gives the invisibility power.
    eInvisibilityAura_8 = 8,
    // Spreading from a broken slap lock as it gives the power.
    eInvisibilityRelease_9 = 9,
    // Closing in on the hero who is given the power.
    eInvisibilityGive_10 = 10,
    // Spreading from a worker who gives the healing power.
    eHealingRelease_11 = 11,
    // The granted healing ring, fired by the chant: it heals sick workers.
    eGrantedHealing_12 = 12,
    // Closing in on the hero who is given the healing power.
    eHealingGive_13 = 13,
    eHealing_14 = 14,
};

inline constexpr s16 kRingTypesCount = 15;

// Offsets of the save record (40 bytes); bytes 2, 14 and 38 are padding.
namespace AbilityRingSave {
inline constexpr std::size_t kType = 0;
inline constexpr std::size_t kX = 4;
inline constexpr std::size_t kY = 8;
inline constexpr std::size_t kKind = 12;
inline constexpr std::size_t kScale = 16;
inline constexpr std::size_t kTargetRecordId = 20;
inline constexpr std::size_t kOuterRadius = 24;
inline constexpr std::size_t kSegmentCount = 28;
inline constexpr std::size_t kRed = 32;
inline constexpr std::size_t kGreen = 34;
inline constexpr std::size_t kBlue = 36;
} // namespace AbilityRingSave

// A flat semi-transparent band of up to 64 quads around a centre, a little wider than high.
class AbilityRing : public BaseGameObject
{
public:
    static constexpr u32 kWaveResourceType = 0x65766157; // "Wave"
    static constexpr s32 kSaveStateSize = 40;
    static constexpr s32 kMaxSegments = 64;

    struct SegmentRect
    {
        s16 x1;
        s16 y1;
        s16 x2;
        s16 y2;
    };

    static AbilityRing* Factory_482F80(FixedPoint xpos, FixedPoint ypos, RingTypes kind, FixedPoint scale);
    static s32 CreateFromSaveState_49DF90(const u8* pBuffer, std::size_t bytesLeft);

    ~AbilityRing() override;

    void ctor_49C730(FixedPoint xpos, FixedPoint ypos, RingTypes kind, FixedPoint scale);

    void vUpdate() override { vUpdate_49D160(); }
    void vRender(PrimHeader** ppOt) override { vRender_49D790(ppOt); }
    void vScreenChanged() override { vScreenChanged_49DE70(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_49E070(pBuffer); }
    virtual void VSetTarget(BaseGameObject* pTarget) { vSetTarget_49D140(pTarget); }

    void vUpdate_49D160();
    void vRender_49D790(PrimHeader** ppOt);
    void vScreenChanged_49DE70();
    s32 vGetSaveState_49E070(u8* pBuffer);
    void vSetTarget_49D140(BaseGameObject* pTarget);

    // Mode 1 damages every living object a drawn segment touches, once per segment; mode 0 heals
    // the sick workers among them.
    void CollideWithObjects_49D5E0(s16 mode);

    // Quad i of the display buffer.
    Poly_F4* Quad(s32 buffer, s32 i) const { return mPolys ? &mPolys[buffer * kMaxSegments + i] : nullptr; }
    bool SegmentDrawn(s32 i) const { return (mDrawnSegments >> i) & 1u; }

    Layer mLayer{};
    // Inside mPolysResource: 64 quads per display buffer; null when the allocation failed.
    Poly_F4* mPolys = nullptr;
    u8** mPolysResource = nullptr;
    Prim_SetTPage mTPages[2] = {};
    // The screen box of every segment drawn in the last render, in camera units.
    SegmentRect mSegmentRects[kMaxSegments] = {};
    // Bit i: segment i was drawn in the last render. A segment that was not takes part in no
    // collision: its rectangle says nothing about where the ring is.
    u64 mDrawnSegments = 0;
    FixedPoint mXPos;
    FixedPoint mYPos;
    // As the creator gave it.
    FixedPoint mScale;
    FixedPoint mInnerRadius;
    FixedPoint mOuterRadius;
    FixedPoint mSpeed;
    FixedPoint mHorizontalStretch;
    FixedPoint mVerticalStretch;
    FixedPoint mThickness;
    s16 mMaxRadius = 0;
    s16 mCameraX = 0;
    s16 mCameraY = 0;
    // Relative to the camera: x in camera units, y in lines.
    s16 mCentreX = 0;
    s16 mCentreY = 0;
    s16 mRed = 0;
    s16 mGreen = 0;
    s16 mBlue = 0;
    s16 mSemiTrans = 0;
    u8 mBlendMode = 0;
    s16 mLevel = 0;
    s16 mPath = 0;
    RingTypes mKind = RingTypes::ePower_0;
    // The object the ring follows, -1 none; after a load, until the first update, a record id.
    s32 mTargetId = -1;
    s32 mSegmentCount = 0;
    s16 mRestored = 0;
};
