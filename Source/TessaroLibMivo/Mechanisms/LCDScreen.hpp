#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Map/Path.hpp"
#include "Psx/Primitives.hpp"
#include "Screen/Font.hpp"

#include <array>

// Offsets of the message screen's path record (kind 60); the record's rectangle is the text window.
namespace LCDScreenRecord {
inline constexpr s32 kMessageId = 16;
inline constexpr s32 kRandomMinId = 18;
inline constexpr s32 kRandomMaxId = 20;
inline constexpr s32 kAlternativeMessageId = 22; // shown instead of the main one while the switch is on
inline constexpr s32 kSwitchId = 24;
inline constexpr s32 kSize = 28;
} // namespace LCDScreenRecord

// A strip of wall display on which text scrolls from right to left inside the record's rectangle,
// ticking for every second character that comes into view. Its main message (or the alternative
// one while its switch is on) and a random one from a range take turns, each drawn in the other's
// palette. All screens share font 2 while one exists. It dies at every camera change.
class LCDScreen : public BaseGameObject
{
public:
    static constexpr s32 kMessageBufferSize = 512;
    static constexpr s32 kFontChars = 60;
    static constexpr s32 kScrollPerFrame = 3;
    static constexpr s32 kTickSound = 73;
    static constexpr s32 kLayer = 24;

    // The text drawer's colours, and the screen's: the two differ in entries 7 and 10.
    static constexpr std::array<u16, 16> kTextPalette = {0x0000, 0x8001, 0x8401, 0x8420, 0x8021, 0x8420,
                                                         0x8421, 0xCE65, 0x8C65, 0xB18C, 0x8E60, 0xCE64,
                                                         0xCE65, 0x98D7, 0xA114, 0xD818};
    static constexpr std::array<u16, 16> kScreenPalette = {0x0000, 0x8001, 0x8401, 0x8420, 0x8021, 0x8420,
                                                           0x8421, 0x8405, 0x8C65, 0xB18C, 0x9413, 0xCE64,
                                                           0xCE65, 0x98D7, 0xA114, 0xD818};

    // A palette slot: where it is, its colour count, and whether it was allocated.
    struct PaletteRecord
    {
        s16 x = 0;
        s16 y = 0;
        s16 colours = 0;
        s16 inUse = 0;
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_460680(Path_TLV* pTlv, s32 tlvInfo);
    ~LCDScreen() override { dtor_460920(); }
    void dtor_460920();

    void vUpdate() override { Update_460A00(); }
    void vRender(PrimHeader** ppOt) override { Render_460CB0(ppOt); }
    void vScreenChanged() override { vSetDead_460F10(); }

    void Update_460A00();
    void Render_460CB0(PrimHeader** ppOt);
    void vSetDead_460F10();

    Prim_PrimClipper mScreenClippers[2] = {};
    Prim_PrimClipper mWindowClippers[2] = {};
    Tessaro::Font mFont;
    PaletteRecord mPalette;
    const char* mLeading = nullptr;
    const char* mLastSlice = nullptr;
    char mMessage[kMessageBufferSize] = {};
    s16 mTickToggle = 0;
    u16 mMessageId = 0;
    s16 mScrollOffset = 0;
    u16 mLeadingWidth = 0;
    u16 mAlternativeMessageId = 0;
    u16 mSwitchId = 0;
    // 1: the next message is a random one; 0: the main (or alternative) one.
    s16 mNextIsRandom = 0;
    u16 mRandomMinId = 0;
    u16 mRandomMaxId = 0;
    Path_TLV mRecordHead = {};

private:
    // The message's text for the current level and path, with its button codes spelled out.
    void LoadMessage(u32 messageId);
    void MeasureLeading();
    // The window's left and right edges on the screen, in the 368-unit game screen.
    s32 WindowLeft() const;
    s32 WindowRight() const;

    // Set by the construction: the screen counts among font 2's users and answers for its record.
    bool mHoldsFont = false;
    bool mHoldsRecord = false;
};
