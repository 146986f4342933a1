#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

#include <cstddef>

enum class GameEnderStates : s16
{
    eInit_0 = 0,
    eDetermineEnding_1 = 1,
    eFinish_2 = 2,
    eBadEnding_3 = 3,
    eGoodEnding_4 = 4,
    eBestEndingFirst_5 = 5,
    eBestEndingSecond_6 = 6,
};

// Offsets of the save record (16 bytes); bytes 2, 3, 14 and 15 are not written.
namespace GameEnderRecord {
inline constexpr s32 kType = 0;
inline constexpr s32 kTlvInfo = 4;
inline constexpr s32 kTimer = 8; // relative to the frame counter
inline constexpr s32 kState = 12;
} // namespace GameEnderRecord

// Decides how the game ends once the last wheel of the final level turned its switch and the hero
// left through a bird portal: the rescued and killed worker counts against the path's thresholds
// pick the ending movie; a button then moves on to the credits or back into the game.
class GameEnderController : public BaseGameObject
{
public:
    static constexpr s32 kSaveStateSize = 16;

    // The switch the last wheel turns, and the rescued count from which a screen change keeps it on.
    static constexpr u16 kEndSwitch = 100;
    static constexpr s16 kKeepSwitchRescued = 150;

    ~GameEnderController() override = default;

    void ctor_43B840();

    // A controller rebuilt from its save record (bytesLeft: what remains of the save image from
    // it); always 16. A short record or a state outside 0..6 is fatal.
    static s32 CreateFromSaveState_43BD10(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_43B920(); }
    void vScreenChanged() override { vScreenChanged_43BC80(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_43BCD0(pBuffer); }

    void vUpdate_43B920();
    void vScreenChanged_43BC80();
    // Writes the record; the four bytes it does not write keep what the buffer held.
    s32 vGetSaveState_43BCD0(u8* pBuffer);

    GameEnderStates mState = GameEnderStates::eInit_0;
    s32 mTimer = 0;

private:
    void DetermineEnding();
    void WaitForButton();
};

// Makes the controller unless one is in the object list already.
void CreateGameEnderController_43B7A0();
