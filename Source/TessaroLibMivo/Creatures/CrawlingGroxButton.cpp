/*
 * Runs a floor button that a crawling guard presses. UseButton_414C60 only marks the press and
 * shows the lowered picture; the next update makes the click and the noise events, works the
 * switch, plays the sound row that fits the switch's result and raises the button again. The
 * pressed flag links the two steps and blocks further presses in between.
 */
#include "Creatures/CrawlingGroxButton.hpp"

#include "Animation/AnimResources.hpp"
#include "Events/Events.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/PulledSwitch.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <iterator>

namespace {

constexpr s16 kFullScaleLayer = 25;
constexpr s16 kHalfScaleLayer = 6;

constexpr SoundEffect kSfxClick = static_cast<SoundEffect>(63);

// Rows of the designer's sounds: effect, volume and the step the direction adds to either side.
struct ButtonSound
{
    s16 effect;
    s16 volume;
    s16 step;
    s16 unused;
};

constexpr ButtonSound kButtonSounds[] = {
    {20, 25, 80, 11}, {25, 95, 57, 15}, {75, 49, 25, 35}, {48, 25, 35, 30}, {25, 35, 0, 0},
};

} // namespace

void CrawlingGroxButton::ctor_4148F0(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, CrawlingGroxButtonRecord::kScale);
    const s16 switchId = ReadRecordField<s16>(pTlv, CrawlingGroxButtonRecord::kSwitchId);
    const s16 action = ReadRecordField<s16>(pTlv, CrawlingGroxButtonRecord::kAction);
    const s16 onSound = ReadRecordField<s16>(pTlv, CrawlingGroxButtonRecord::kOnSound);
    const s16 offSound = ReadRecordField<s16>(pTlv, CrawlingGroxButtonRecord::kOffSound);
    const s16 soundDirection = ReadRecordField<s16>(pTlv, CrawlingGroxButtonRecord::kSoundDirection);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eCrawlingGroxButton_16);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimUp);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);

    mTlvInfo = tlvInfo;
    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mScale = 0;
        mAnimation.mRenderLayer = kHalfScaleLayer;
    }
    else if (scale == 0)
    {
        mAnimation.mRenderLayer = kFullScaleLayer;
    }

    mSwitchId = switchId;
    mAction = action;
    mOnSound = onSound;
    mOffSound = offSound;
    // Shifts the record's direction so that its bits pick the sides: 0 becomes 1 for right, 1
    // becomes 2 for left and 2 becomes 3 for both.
    mSoundDirection = static_cast<s16>(soundDirection + 1);
    mPressed = 0;

    // Stands centred on the record at its lower edge: sides at 100 and 150 give x 125.
    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mPosY = FP_FromInteger(pTlv->mBottomRight.y);
}

void CrawlingGroxButton::dtor_414A90()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void CrawlingGroxButton::SetAnimation(s32 animId)
{
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
}

void CrawlingGroxButton::UseButton_414C60()
{
    if (mPressed)
    {
        return;
    }
    mPressed = 1;
    SetAnimation(kAnimDown);
}

void CrawlingGroxButton::PlaySoundRow(s16 row)
{
    // Row 0 means silence, so the first entry of the table is never played.
    if (row == 0)
    {
        return;
    }
    // The row comes from the path record, so one outside the table is logged and skipped instead
    // of read.
    if (row < 0 || row >= static_cast<s16>(std::size(kButtonSounds)))
    {
        LOG_WARNING("crawling guard button of record " << mTlvInfo << " in level " << gMap_5C3030.currentLevel
                                                       << " path " << gMap_5C3030.currentPath << ": sound row "
                                                       << row << " is not 0 to 4, no sound");
        return;
    }
    const ButtonSound& sound = kButtonSounds[row];
    // The table's effect and volume are read by their low bytes, the volume signed.
    const auto effect = static_cast<SoundEffect>(static_cast<u8>(sound.effect));
    const s32 volume = static_cast<s8>(static_cast<u8>(sound.volume));
    // The masked bit itself is the factor, so the step counts twice on the left and once on the
    // right. Row 1 with both sides set gives 95 + 57 * 2 = 209 left and 95 + 57 = 152 right.
    const s32 left = volume + sound.step * (mSoundDirection & 2);
    const s32 right = volume + sound.step * (mSoundDirection & 1);
    SFX_Play_46FB10(effect, left, right, mSpriteScale);
}

void CrawlingGroxButton::vUpdate_414B20()
{
    // A press in the frame of a death reset still takes effect before the button goes.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    if (mPressed != 1)
    {
        return;
    }
    SFX_Play_46FA90(kSfxClick, 0, FP_FromInteger(1));
    Event_Broadcast_422BC0(kEventNoise, this);
    Event_Broadcast_422BC0(kEventSuspiciousNoise, this);

    s32 value = 0;
    // When the call reports false, no designer's sound is played, but the click and the noise have
    // already gone out. Otherwise the value it hands back chooses between the on and off rows.
    if (OperatePulledSwitch(static_cast<u16>(mSwitchId), static_cast<u16>(mAction), &value))
    {
        PlaySoundRow(value ? mOnSound : mOffSound);
    }

    // Accepts presses again only after the whole effect is done.
    mPressed = 0;
    SetAnimation(kAnimUp);
}
