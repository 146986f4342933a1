#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;
struct PrimHeader;

// Offsets of the timed mine's path record (kind 14); offsets 16 and 18 are not read, and the
// factory reads the disabled resources at 24.
namespace TimedMineRecord {
inline constexpr s32 kScale = 20; // 1 half size, any other value full
inline constexpr s32 kFuse = 22;  // frames from the press to the blast
inline constexpr s32 kDisabledResources = 24;
inline constexpr s32 kSize = 28;
} // namespace TimedMineRecord

// A bomb with a fuse. It lies harmless until the hero presses it; then it ticks, faster and faster
// towards the end, and blows up when its fuse has burnt. It rides a lift it lies on. Thrown items
// and a few attackers set it off at once. It is not saved.
class TimedMine : public BaseZaduzGameObject
{
public:
    static constexpr s32 kBodyIdleAnimId = 854;
    static constexpr s32 kBodyTickingAnimId = 853;
    static constexpr s32 kLightFlashingAnimId = 882;
    static constexpr s32 kLightRestingAnimId = 883;
    static constexpr s32 kPaletteResourceId = 1005;

    enum States : s16
    {
        eIdle_0 = 0,
        eTicking_1 = 1,
    };

    // mTimedMineFlags
    static constexpr u32 kStuckToLift = 0x1;

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_410600(Path_TLV* pTlv, s32 tlvInfo);
    ~TimedMine() override { dtor_410970(); }
    void dtor_410970();

    void vUpdate() override { Update_410A80(); }
    void vRender(PrimHeader** ppOt) override { Render_410CD0(ppOt); }
    void vScreenChanged() override { vScreenChanged_411270(); }
    void vOnPickUpOrSlapped() override { vOnPickUpOrSlapped_410E30(); }
    void vOnThrowableHit(BaseGameObject* pFrom) override { vOnThrowableHit_410F00(pFrom); }
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_410FA0(pFrom); }

    void Update_410A80();
    void Render_410CD0(PrimHeader** ppOt);
    void vScreenChanged_411270();
    void vOnPickUpOrSlapped_410E30();
    void vOnThrowableHit_410F00(BaseGameObject* pFrom);
    s16 vTakeDamage_410FA0(BaseGameObject* pFrom);

    // Sets up the light; on failure the object carries the failure mark.
    void InitBlinkAnimation_4108E0(Animation* pAnim);
    // Registers the mine with the lift whose line lies under it and whose box holds it.
    void StickToLiftPoint_411100();

    s16 mState = eIdle_0;
    u16 mFuse = 0;
    u32 mExplodeFrame = 0;
    Animation mLightAnimation;
    u32 mLastTickFrame = 0;
    u32 mTickInterval = 0;
    u32 mTimedMineFlags = 0;

private:

    bool mLightReady = false;
    // The failure mark was set by the light alone: the body is still the base's to take out of the
    // lists.
    bool mLightFailed = false;
};
