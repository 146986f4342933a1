#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;
struct PrimHeader;

// Offsets of the land mine's path record (kind 24, 26 bytes); offsets 16 and 18 are not read.
namespace MineRecord {
inline constexpr s32 kScale = 20;              // 0 full size, 1 half, others keep full size on layer 27
inline constexpr s32 kDisabledResources = 22;  // bit 0: no hero blow-up, bit 1: no dog blow-up
inline constexpr s32 kStaysWithinPath = 24;    // 1: camera changes within the path keep the mine
inline constexpr s32 kSize = 26;
} // namespace MineRecord

// A land mine lying on a floor with a blinking light. Whatever steps on it, a thrown item and a few
// attackers set it off at once; a press sets it off five frames later. The mines of the camera
// share one beep. Once it has gone off its record keeps it from being made again; it is not saved.
class Mine : public BaseZaduzGameObject
{
public:
    static constexpr s32 kBodyAnimId = 794;
    static constexpr s32 kLightAnimId = 701;

    // mMineFlags
    static constexpr u32 kStaysWithinPath = 0x2;

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_46B120(Path_TLV* pTlv, s32 tlvInfo);
    ~Mine() override { dtor_46B4F0(); }
    void dtor_46B4F0();

    void vUpdate() override { Update_46B5D0(); }
    void vRender(PrimHeader** ppOt) override { Render_46B7A0(ppOt); }
    void vScreenChanged() override { ScreenChanged_46BAE0(); }
    void vOnPickUpOrSlapped() override { vOnPickUpOrSlapped_46B880(); }
    void vOnThrowableHit(BaseGameObject* pFrom) override { vOnThrowableHit_46BA40(pFrom); }
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_46BB20(pFrom); }

    void Update_46B5D0();
    void Render_46B7A0(PrimHeader** ppOt);
    void ScreenChanged_46BAE0();
    void vOnPickUpOrSlapped_46B880();
    void vOnThrowableHit_46BA40(BaseGameObject* pFrom);
    s16 vTakeDamage_46BB20(BaseGameObject* pFrom);

    // A living object that sets off explosives, drawn, of the mine's sprite scale, whose x lies
    // inside the mine's box, whose feet are less than 12 below its bottom and whose box meets it.
    bool IsColliding_46B8C0();

    // 1 once set off: the blast follows at mExplodeFrame.
    s16 mGoingOff = 0;
    u16 mDisabledResources = 0;
    u32 mExplodeFrame = 0;
    Animation mLightAnimation;
    u32 mMineFlags = 0;

private:
    bool OnScreen();

    // The light's set-up may fail; the mine lives on without it.
    bool mLightReady = false;
};

// The mine that plays the beep of the mines in view, or null.
extern Mine* sMineSFXOwner_5C3008;
