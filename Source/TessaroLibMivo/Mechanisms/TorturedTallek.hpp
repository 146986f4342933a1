#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the tortured worker's path record (kind 110, 20 bytes); its state byte is 1 once the
// worker is freed.
namespace TorturedTallekRecord {
inline constexpr s32 kKillSwitchId = 16;
inline constexpr s32 kReleaseSwitchId = 18;
inline constexpr s32 kSize = 20;
} // namespace TorturedTallekRecord

// A worker held in an electric rig: it writhes and weeps, is zapped under full-screen flashes whose
// colour follows a slow four-step cycle, and cries out now and then, until one switch kills it or
// another frees it for good (its record's state byte keeps it gone).
class TorturedTallek : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kMainResourceId = 518;
    static constexpr s32 kTearsResourceId = 375;
    static constexpr s32 kZapResourceId = 6000;

    enum States : s16
    {
        eTortured_0 = 0,
        eKilled_1 = 1,
        eFreed_2 = 2,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_47BC60(Path_TLV* pTlv, s32 tlvInfo);
    ~TorturedTallek() override { dtor_47C380(); }
    void dtor_47C380();

    void vUpdate() override { vUpdate_47BF80(); }
    void vRender(PrimHeader** ppOt) override { vRender_47C460(ppOt); }
    void vScreenChanged() override { vScreenChanged_47C440(); }
    void vUpdate_47BF80();
    void vRender_47C460(PrimHeader** ppOt);
    void vScreenChanged_47C440();

    void SetupTearsAnimation_47BE60();
    void SetupZapAnimation_47BEF0();

    // The tint byte of the flashes at this point of the cycle.
    u8 FlashTint() const;

    Animation mTearsAnimation;
    Animation mZapAnimation;
    u8** mMainResource = nullptr;
    s32 mCycleTimer = 0;
    // 0 to 3.
    s16 mCycleStep = 0;
    u16 mKillSwitchId = 0;
    u16 mReleaseSwitchId = 0;
    s16 mState = eTortured_0;
    // 800 to 1000.
    s16 mVoicePitchBase = 0;

private:
    // A companion animation that could not be set up is never shown or drawn; the worker still
    // cleans up its own animation and its drawable entry, which the base leaves to it once the
    // list-add-failed flag is set.
    bool SetupCompanion(Animation& anim, s32 animId, s32 resourceId, s16 layer);
    void ShowCompanion(Animation& anim, bool ready, bool shown);
    // The main animation stepped to its frame in the last animation pass.
    bool FrameJustChanged() const;

    bool mMainAnimationListed = false;
    bool mTearsReady = false;
    bool mZapReady = false;
};
