#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Sound/GameSound.hpp"

#include <cstddef>

struct Path_TLV;

// Offsets of the unexploded bomb's path record (kind 25, 26 bytes). Its state byte is set when the
// bomb had been switched from its start state when it was last left.
namespace UXBRecord {
inline constexpr s32 kPatternLength = 16; // digits of the pattern; outside 1..4 taken as 1
inline constexpr s32 kPattern = 18;       // 0 taken as 11111
inline constexpr s32 kScale = 20;         // 0 full size, 1 half, other values keep the defaults
inline constexpr s32 kStartState = 22;    // 0 armed, anything else defused
inline constexpr s32 kDisabledResources = 24;
inline constexpr s32 kSize = 26;
} // namespace UXBRecord

// Offsets of the save record (24 bytes); bytes 2 and 3 are not written.
namespace UXBSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kTlvInfo = 4;
inline constexpr s32 kNextStateFrame = 8;
inline constexpr s32 kState = 12;
inline constexpr s32 kStartState = 14;
inline constexpr s32 kDisabledResources = 16;
inline constexpr s32 kPatternIndex = 18;
inline constexpr s32 kRedBlinkCount = 20;
inline constexpr s32 kRedPhase = 22;
} // namespace UXBSave

// The unexploded bomb on a floor. Its light flashes its pattern: each decimal digit d gives d red
// flashes and then a green one, a flash being 2 frames after a rest of 10. A living object that may
// set off explosives walking into it makes it go off two frames later; the hero defuses it by
// pressing it while the light is green, re-arms it by pressing it once it has been defused for 10
// frames, and sets it off by pressing it during red. Thrown items, explosions, the mine car, an
// ability ring and the destroyer form set it off at once; blasts of other bombs do not. Whether it
// was left switched from its start state is kept in its record's state byte, and it is saved.
class UXB : public BaseZaduzGameObject
{
public:
    static constexpr s32 kSaveStateSize = 24;

    static constexpr s32 kAnimBodyArmed = 879;
    static constexpr s32 kAnimBodyDefused = 880;
    static constexpr s32 kAnimBodyDefusing = 881;
    static constexpr s32 kAnimLightFlashing = 882;
    static constexpr s32 kAnimLightResting = 883;
    // The green light; the light's own palette is the red one.
    static constexpr s32 kGreenPaletteId = 1006;

    enum States : s16
    {
        eArmedResting_0 = 0,
        eArmedFlashing_1 = 1,
        eGoingOff_2 = 2,
        eDefused_3 = 3,
    };

    enum BombFlags : u16
    {
        // Set when the light went back from green to red; cleared when it turns green.
        kRedPhase = 0x2,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4DE9A0(Path_TLV* pTlv, s32 tlvInfo);
    ~UXB() override { dtor_4DEF60(); }
    void dtor_4DEF60();

    // A bomb rebuilt from its save record (bytesLeft: what remains of the save image from it);
    // always 24. A short record, a state outside 0..3, a start state other than 0 or 3, a digit
    // index not below its record's digit count or a reference to a record of another kind is fatal;
    // a reference to no record of the current path builds nothing and says so.
    static s32 CreateFromSaveState_4DFAE0(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { Update_4DF030(); }
    void vRender(PrimHeader** ppOt) override { Render_4DF3D0(ppOt); }
    void vScreenChanged() override { ScreenChanged_4DF9C0(); }
    s32 vGetSaveState(u8* pBuffer) override { return GetSaveState_4DFD40(pBuffer); }
    void vOnPickUpOrSlapped() override { vOnPickUpOrSlapped_4DF540(); }
    void vOnThrowableHit(BaseGameObject* pFrom) override { vOnThrowableHit_4DF7B0(pFrom); }
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_4DF850(pFrom); }

    void Update_4DF030();
    void Render_4DF3D0(PrimHeader** ppOt);
    void ScreenChanged_4DF9C0();
    // Writes the record; bytes it does not write keep what the buffer held.
    s32 GetSaveState_4DFD40(u8* pBuffer);
    void vOnPickUpOrSlapped_4DF540();
    void vOnThrowableHit_4DF7B0(BaseGameObject* pFrom);
    s16 vTakeDamage_4DF850(BaseGameObject* pFrom);

    void InitBlinkAnim_4DEED0();
    // Heard only while the bomb is in the active camera, at volume 35 whatever its size.
    void PlaySFX_4DE930(SoundEffect id);
    // A living object that may set off explosives and is drawn touches the bomb on its plane.
    bool IsColliding_4DF630();

    // The bomb was switched from its start state: defused though armed at first, or the other way.
    bool SwitchedFromStartState() const;

    s16 mState = eArmedResting_0;
    // 0 armed or 3 defused.
    s16 mStartState = eArmedResting_0;
    u16 mDisabledResources = 0;
    // The frame at which the current state acts next.
    u32 mNextStateFrame = 0;
    Animation mFlashAnimation;
    // 1 to 4.
    u16 mPatternLength = 0;
    // The digit being shown, 0 the leftmost.
    u16 mPatternIndex = 0;
    u16 mPattern = 0;
    // Red flashes still to come before the next green one.
    u16 mRedBlinkCount = 0;
    u16 mBombFlags = 0;

private:
    void SetBody(s32 animId);
    void SetLight(s32 animId);
    void LightGreen();
    void LightRed();
    // The digit of the pattern at the index, from the left.
    u16 DigitAt(u16 index) const;

    u8** mBodyResource = nullptr;
    u8** mLightResource = nullptr;
    // The light could not be set up: it is neither shown nor touched.
    bool mLightReady = false;
    // The body's animation and drawable entry are ours to clean up when a failed light set the
    // list-add-failed flag, which makes the base skip them.
    bool mBodyListed = false;
};
