/*
 * Makes a vent puff smoke, by frame count once the gas is on or by chance while its switch is on,
 * and keeps one hiss going for all vents. The hiss belongs to the vent stored in the global
 * pointer, and only that vent can stop it, through vStopAudio_43CDE0 or its destructor.
 */
#include "Hazards/GasEmitter.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Particle.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"

#include <iterator>

GasEmitter* sMainGasEmitter_5BD4C8 = nullptr;
s32 sGasEmiterAudioMask_5BD4CC = 0;

namespace {

constexpr SoundEffect kSfxHissStart = static_cast<SoundEffect>(82);
constexpr SoundEffect kSfxHiss = static_cast<SoundEffect>(83);
constexpr s16 kHissVolume = 127;

struct SmokeColour
{
    u8 r;
    u8 g;
    u8 b;
};

constexpr SmokeColour kColours[] = {
    {128, 128, 32}, // yellow
    {128, 32, 32},  // red
    {32, 128, 32},  // green
    {32, 32, 128},  // blue
    {128, 128, 128} // grey
};

} // namespace

void GasEmitter::ctor_43CAA0(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 switchId = ReadRecordField<s16>(pTlv, GasEmitterRecord::kSwitchId);
    const s16 colour = ReadRecordField<s16>(pTlv, GasEmitterRecord::kColour);

    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eNone_0);
    mToggle = 1;
    mSwitchId = switchId;
    mColour = colour;
    mTlvInfo = tlvInfo;
    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    mPhase = Math_NextRandom() & 3;
}

GasEmitter::~GasEmitter()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
    vStopAudio_43CDE0();
}

void GasEmitter::vStopAudio_43CDE0()
{
    // For a vent that does not own the hiss this does nothing, so the destructor can call it
    // freely. Once the pointer is null, the next vent to puff starts the hiss anew.
    if (sMainGasEmitter_5BD4C8 == this)
    {
        sMainGasEmitter_5BD4C8 = nullptr;
        SND_Stop_Channels_Mask_4CA810(static_cast<u32>(sGasEmiterAudioMask_5BD4CC));
        sGasEmiterAudioMask_5BD4CC = 0;
    }
}

void GasEmitter::vUpdate_43CB70()
{
    bool puff = false;
    // A vent with phase 1 puffs at frames 3, 7 and 11. On the frames between, the switch can still
    // trigger a puff.
    if (gGasOn_5C1C00 && ((sGnFrame_5C1B84 + static_cast<u32>(mPhase)) & 3) == 0)
    {
        puff = true;
    }
    else if (SwitchStates_Get_466020(static_cast<u16>(mSwitchId)) && mToggle)
    {
        const s16 chance = Math_RandomRange_496AB0(0, 1);
        puff = chance == 1;
    }

    if (puff)
    {
        // A colour outside 0 to 4 gives no smoke, but the hiss below still starts.
        if (mColour >= 0 && mColour < static_cast<s16>(std::size(kColours)))
        {
            const SmokeColour& c = kColours[mColour];
            New_Smoke_Particles_426C70(mPosX, mPosY, FP_FromDouble(0.5), 1, c.r, c.g, c.b);
        }
        if (!sMainGasEmitter_5BD4C8)
        {
            SFX_Play_46FA90(kSfxHissStart, kHissVolume, FP_FromInteger(1));
            sMainGasEmitter_5BD4C8 = this;
            sGasEmiterAudioMask_5BD4CC = SFX_Play_46FA90(kSfxHiss, kHissVolume, FP_FromInteger(1));
        }
    }

    // Flips on every update, puff or not.
    mToggle = !mToggle;
}

void GasEmitter::vScreenChanged_43CE20()
{
    mFlags.Set(kDead);
}
