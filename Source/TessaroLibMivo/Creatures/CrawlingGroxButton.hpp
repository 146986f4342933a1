#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the crawling guard button's path record (kind 107, 28 bytes, every field s16).
namespace CrawlingGroxButtonRecord {
inline constexpr s32 kScale = 16; // 1 half, 0 full, other values keep the defaults
inline constexpr s32 kSwitchId = 18;
inline constexpr s32 kAction = 20; // 0 set, 1 clear, 2 toggle, 3 add one, 4 subtract one
inline constexpr s32 kOnSound = 22; // sound row when the switch ends non-zero, 0 none
inline constexpr s32 kOffSound = 24; // sound row when the switch ends 0, 0 none
inline constexpr s32 kSoundDirection = 26;
inline constexpr s32 kSize = 28;
} // namespace CrawlingGroxButtonRecord

// A floor button only a crawling guard presses. The press shows at once; its effect (the click,
// the noise guards hear, the switch and the designer's sound) comes in the button's next update.
class CrawlingGroxButton : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimResourceId = 1057;
    static constexpr s32 kAnimUp = 514;
    static constexpr s32 kAnimDown = 515;

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4148F0(Path_TLV* pTlv, s32 tlvInfo);
    ~CrawlingGroxButton() override { dtor_414A90(); }
    // Frees the record so the button is built again with its camera.
    void dtor_414A90();

    void vUpdate() override { vUpdate_414B20(); }
    void vUpdate_414B20();

    // A second press before the next update does nothing.
    void UseButton_414C60();

    s16 mSwitchId = 0;
    s16 mAction = 0;
    s16 mOnSound = 0;
    s16 mOffSound = 0;
    // The record's direction plus one: bit 0x2 raises the left volume, bit 0x1 the right.
    s16 mSoundDirection = 0;
    s16 mPressed = 0;

private:
    void SetAnimation(s32 animId);
    void PlaySoundRow(s16 row);
};
