#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;
struct TintEntry;

// Offsets of the sacks' path records (rock sack kind 10, meat sack 40, bone bag 94; 26 bytes).
namespace ThrowableSackRecord {
inline constexpr s32 kDirection = 16; // 0 throws to the left, any other value to the right
inline constexpr s32 kXVelocity = 18; // 1/256 units a frame
inline constexpr s32 kYVelocity = 20; // upwards, 1/256 units a frame
inline constexpr s32 kScale = 22;     // 1 half size, any other value full
inline constexpr s32 kCount = 24;     // given to every item thrown out
inline constexpr s32 kSize = 26;
} // namespace ThrowableSackRecord

// What a sack makes when it throws: an item of its kind standing for count at the point, flying
// off at the velocity, on the sack's plane.
using ThrowSackItemFn = void (*)(FixedPoint x, FixedPoint y, s16 count, FixedPoint xVelocity, FixedPoint yVelocity,
                                 FixedPoint spriteScale, s16 scale);

// Where the three sacks differ; everything else they do alike.
struct ThrowableSackKind
{
    MivoTypes mType;
    s32 mAnimHanging;
    s32 mAnimHit;
    // The hit while the hero is in the middle of a running jump.
    s32 mAnimHitInRunJump;
    // The middle of the record's bottom edge; otherwise its top-left corner.
    bool mHangsFromRecordBottom;
    // The half-size plane draws on its own layer; otherwise the layer of the full-size set-up stays.
    bool mLayerFollowsScale;
    // Null: no tint of its own.
    const TintEntry* mTints;
    bool mClearsSemiTransparency;
    bool mTakesPartInPurpleLight;
    // The hanging animation's own frame delay is overwritten with 0 and every frame lasts a random
    // number of frames instead.
    bool mRandomHangingTiming;
    // Rustle state at construction, and what a frame other than 2 re-arms it with.
    s16 mRustleArmedAtStart;
    s16 mRustleRearm;
    ThrowSackItemFn mThrowItem;
};

// The meat sack's and the bone bag's tint: a little lighter on level 2.
extern const TintEntry kThrowableSackTints[];

// A sack hanging in the level that gives the hero throwables: touched while nothing of the kind is
// counted, it throws out a pick-up standing for its count; touched otherwise it only swings. It
// rustles now and then as it sways, goes at every screen change and comes back from its record.
class ThrowableSack : public BaseZaduzGameObject
{
public:
    enum States : s16
    {
        eHanging_0 = 0,
        eHit_1 = 1,
    };

    s16 mState = eHanging_0;
    s16 mCount = 0;
    // The rustle may play on the next update that shows frame 2.
    s16 mRustleArmed = 0;
    // The first such update plays it for sure.
    s16 mFirstRustle = 0;
    FixedPoint mItemVelocityX;
    FixedPoint mItemVelocityY;

protected:
    // Every field of the record is read first: a record too short for one is fatal.
    void ConstructSack(Path_TLV* pTlv, s32 tlvInfo, const ThrowableSackKind& kind);
    // Built again from its record when its camera is next loaded.
    void ResetRecord();
    void UpdateSack();

private:
    void Rustle();
    bool HeroTouches();
    void ThrowItem();
    void PlayHitAnimation();

    const ThrowableSackKind* mKind = nullptr;
};
