#pragma once

#include "Core/Types.hpp"
#include "Sound/HeskSfxDefinition.hpp"

#include <array>

namespace Hesk {

class BaseGameObject;
class BaseZaduzGameObject;

// Body sounds of living objects. Only the low byte of an id counts; ids past 21 play the first record.
enum class EnvironmentSfx : u8
{
    eSlideStop_0 = 0,
    eWalkingFootstep_1 = 1,
    eRunningFootstep_2 = 2,
    eSneakFootstep_3 = 3,
    eRunSlide_4 = 4,
    eHeavyLanding_5 = 5,
    eLanding_6 = 6,
    eThud_7 = 7,
    eShuffle_8 = 8,
    eTurnOrPushStart_9 = 9,
    ePushWall_10 = 10,
    eGrabOrLeap_11 = 11,
    eSound12_12 = 12,
    eKnockback_13 = 13,
    eHit_14 = 14,
    eNone_15 = 15,
    eSound16_16 = 16,
    eSound17_17 = 17,
    eSound18_18 = 18,
    eSound19_19 = 19,
    eSound20_20 = 20,
    eSound21_21 = 21,
};

// The voice sounds of the hero and the workers, 0 to 18.
enum class QelSounds : s16
{
    eSilent_0 = 0,
    eWhistleHigh_1 = 1,
    eWhistleLow_2 = 2,
    eHello_3 = 3,
    eVoice4_4 = 4,
    eAngry_5 = 5,
    eVoice6_6 = 6,
    eWhistleOther_7 = 7,
    eVoice8_8 = 8,
    eQuestion_9 = 9,
    eOuch_10 = 10,
    eVoice11_11 = 11,
    eGoodbye_12 = 12,
    eOkay_13 = 13,
    eRefuse_14 = 14,
    eShrug_15 = 15,
    eAlarmed_16 = 16,
    eFall_17 = 17,
    eYelp_18 = 18,
};

inline constexpr s32 kEnvironmentSfxTableSize = 49;
// Records 0 to 29 are the body sounds; voice id n plays record kVoiceSfxFirstRecord + n.
inline constexpr s32 kVoiceSfxFirstRecord = 30;
inline constexpr s32 kVoiceSfxCount = 19;

extern const std::array<SfxDefinition, kEnvironmentSfxTableSize> sEnvironment_sfx_table;

// A body sound. Volume 0 is the record's own; pitch is the low end of the range, whose high end is
// always the record's own (0x7FFF on either end means the record's). The object, which may be
// null, only decides whether the sound is softened for the half-size plane. Returns the voices
// started, 0 when none.
s32 Environment_SFX_42A220(EnvironmentSfx id, s32 volume, s32 pitch, BaseZaduzGameObject* object);

// A voice sound at one fixed pitch (0 the note as recorded). Volume 0 is the record's own; ids
// outside 0 to 18 play nothing. Returns the voices started; 0 for id 16, which starts a sequence.
s32 Tallek_SFX_42A4D0(QelSounds id, s32 volume, s32 pitch, BaseZaduzGameObject* object);

// The hero's throwing frame: its data word is the hand's point. The active hero's throwable
// leaves from there, or from a wall nearer than the hand, flying back from it. Returns the
// position after the word, also when nothing was thrown.
const u32* Jex_OnFrame_429E30(BaseGameObject* owner, const u32* data);

} // namespace Hesk
