#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Sound/MusicController.hpp"

struct Path_TLV;

// Offsets of the music trigger's path record (kind 66, 22 bytes).
namespace MusicTriggerRecord {
inline constexpr s32 kMusicType = 16;
inline constexpr s32 kTriggeredBy = 18;
inline constexpr s32 kValue = 20;
inline constexpr s32 kSize = 22;
} // namespace MusicTriggerRecord

// Asks the music controller for one kind of music for a while: once the controlled character
// stands in its rectangle, after a delay, or at once when made by code.
class MusicTrigger : public BaseGameObject
{
public:
    enum Flags : u16
    {
        kWaitForCharacter = 0x1,
        kPlaying = 0x2,
        // The music is held while the trigger lives and given back when it goes.
        kHold = 0x4,
    };

    enum TriggeredBy : s16
    {
        eTimer_0 = 0,
        eTouch_1 = 1,
    };

    void ctor_47FE40(Path_TLV* pTlv, s32 tlvInfo);
    // A trigger made by code: no rectangle, started by delay (value frames) or at once. The third
    // argument is not read; value is also the duration of music type 5.
    void ctor_47FF10(s16 musicType, s16 triggeredBy, s32 unused, s16 value);
    ~MusicTrigger() override { dtor_4800C0(); }
    void dtor_4800C0();

    void vUpdate() override { vUpdate_480140(); }
    void vScreenChanged() override { vScreenChange_4802A0(); }
    void vUpdate_480140();
    void vScreenChange_4802A0();

    void Init_47FFB0(s16 musicType, s16 triggeredBy, s16 value);

    u16 mMusicTriggerFlags = 0;
    MusicController::MusicTypes mMusicKind = MusicController::MusicTypes::eNone_0;
    // A duration until the music starts, then the frame at which it ends; negative: no end.
    s32 mTimer = 0;
    s16 mX1 = 0;
    s16 mY1 = 0;
    s16 mX2 = 0;
    s16 mY2 = 0;

private:
    // The request with the hold flag: restart 1 starts the music, 0 keeps it going.
    void Request(s8 restart) const;
    void Start();
};
