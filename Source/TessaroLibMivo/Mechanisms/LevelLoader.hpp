#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the level loader's path record (kind 86, 26 bytes).
namespace LevelLoaderRecord {
inline constexpr s32 kSwitchId = 16;
inline constexpr s32 kLevel = 18;
inline constexpr s32 kPath = 20;
inline constexpr s32 kCamera = 22;
inline constexpr s32 kMovieId = 24; // 0 none
inline constexpr s32 kSize = 26;
} // namespace LevelLoaderRecord

// An invisible object that, once its switch turns on, fades the screen to black and then sends the
// game to another level, path and camera, through a movie when its record names one.
class LevelLoader : public BaseGameObject
{
public:
    static constexpr s16 kFadeLayer = 40;
    static constexpr s16 kFadeSpeed = 32;

    enum States : s16
    {
        eWaiting_0 = 0,
        eFading_1 = 1,
        eDone_2 = 2,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4DD330(Path_TLV* pTlv, s32 tlvInfo);

    void vUpdate() override { vUpdate_4DD400(); }
    void vUpdate_4DD400();

    u16 mSwitchId = 0;
    s16 mState = eWaiting_0;
    u16 mLevel = 0;
    u16 mPath = 0;
    u16 mCamera = 0;
    u16 mMovieId = 0;
    u32 mLoaderTlvInfo = 0;
    s32 mFadeId = -1;
};
