/*
 * Turns the pad's commands into request flags, a speech word and a steering impulse, which
 * Movement_4396E0 then acts on and clears along with the impulse. A word can also come from
 * Say_436A50, and both sources share the same pending flag, word and pitch. Possession holds that
 * flag from the start and sets the flight limits that the steering relies on.
 */
#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Map.hpp"

namespace {

constexpr s16 kSpeechMotion = 8;

// 0.707, the share of the impulse on each axis when steering diagonally.
constexpr FixedPoint kDiagonal = FP_FromRaw(0xB4FD);

// A speech command of the pad and the word it says; the first pressed in this order wins. Two of
// them say each other's word while a demo plays.
struct SpeechCommand
{
    u32 bit;
    u8 word;
    u8 demoWord;
};
constexpr SpeechCommand kSpeechCommands[] = {
    {InputCommands::eVoxcall1, 0, 0}, {InputCommands::eVoxcall3, 8, 2}, {InputCommands::eVoxcall4, 2, 8},
    {InputCommands::eVoxcall2, 1, 1}, {InputCommands::eVoxcall6, 5, 5}, {InputCommands::eVoxcall7, 6, 6},
    {InputCommands::eVoxcall5, 7, 7}, {InputCommands::eVoxcall8, 3, 3},
};

// Built from the table, so a command added there also passes the early test for pressed commands.
constexpr u32 AllSpeechBits()
{
    u32 bits = 0;
    for (const SpeechCommand& command : kSpeechCommands)
    {
        bits |= command.bit;
    }
    return bits;
}
constexpr u32 kAnySpeechCommand = AllSpeechBits();

} // namespace

void FlyingGrox::HandlePlayerControls_439340()
{
    const InputObject& input = Input();
    // kSpeakRequested is left out on purpose: a word queued by Say_436A50 must survive until the
    // movement step starts its motion.
    mFlyFlags &= ~(kThrowRequested | kTurnRequested | kLeverRequested);
    mMoveDirX = FP(0);
    mMoveDirY = FP(0);

    // Most frames press none of the commands.
    const bool anyPressed = input.IsPressed(InputCommands::eThrow | InputCommands::eAction | kAnySpeechCommand);
    if (anyPressed && input.IsPressed(InputCommands::eThrow))
    {
        mFlyFlags |= kThrowRequested;
    }
    if (anyPressed && input.IsPressed(InputCommands::eAction))
    {
        mFlyFlags |= kLeverRequested;
    }

    // While a word is pending the pad cannot replace it, and speech presses in that time are
    // dropped, not queued.
    if (!(mFlyFlags & kSpeechPending))
    {
        mFlyFlags |= kSpeechPending | kSpeakRequested;
        mSpeechPitch = 0;
        const bool demo = input.Is_Demo_Playing_45F220() != 0;
        const SpeechCommand* pCommand = nullptr;
        if (anyPressed)
        {
            for (const SpeechCommand& command : kSpeechCommands)
            {
                if (input.IsPressed(command.bit))
                {
                    pCommand = &command;
                    break;
                }
            }
        }
        if (pCommand)
        {
            mSpeechWord = demo ? pCommand->demoWord : pCommand->word;
        }
        else
        {
            // Nothing was pressed, so the claim made above is undone; left set, it would block the
            // pad's later words.
            mFlyFlags &= ~(kSpeechPending | kSpeakRequested);
        }
    }

    const FixedPoint a = mAcceleration;
    // Keeps a diagonal push as strong as a straight one: an acceleration of 0.7 gives about 0.495
    // on each axis.
    const FixedPoint ad = FP_Multiply(a, kDiagonal);
    FixedPoint dx = FP(0);
    FixedPoint dy = FP(0);
    // Opposite directions do not cancel: up wins over down, and left over right. Y grows
    // downwards, so up is negative.
    if (input.IsHeld(InputCommands::eUp))
    {
        if (input.IsHeld(InputCommands::eLeft))
        {
            dx = -ad;
            dy = -ad;
        }
        else if (input.IsHeld(InputCommands::eRight))
        {
            dx = ad;
            dy = -ad;
        }
        else
        {
            dy = -a;
        }
    }
    else if (input.IsHeld(InputCommands::eDown))
    {
        if (input.IsHeld(InputCommands::eLeft))
        {
            dx = -ad;
            dy = ad;
        }
        else if (input.IsHeld(InputCommands::eRight))
        {
            dx = ad;
            dy = ad;
        }
        else
        {
            dy = a;
        }
    }
    else if (input.IsHeld(InputCommands::eLeft))
    {
        dx = -a;
    }
    else if (input.IsHeld(InputCommands::eRight))
    {
        dx = a;
    }
    mMoveDirX = dx;
    mMoveDirY = dy;
}

// Ignored while the speech motion runs; before that, a second call replaces the word and pitch of
// the first.
void FlyingGrox::Say_436A50(GroxSpeak word, s16 pitch)
{
    if (mCurrentMotion == kSpeechMotion)
    {
        return;
    }
    mFlyFlags |= kSpeechPending | kSpeakRequested;
    mSpeechWord = static_cast<u8>(word);
    mSpeechPitch = pitch;
}

void FlyingGrox::vPossessed_434FB0()
{
    mLivingFlags |= kPossessed;
    // The player's words wait until the guard has said its greeting.
    mFlyFlags |= kSpeechPending;
    mReturnLevel = static_cast<s16>(gMap_5C3030.currentLevel);
    mReturnPath = gMap_5C3030.currentPath;
    mReturnCamera = gMap_5C3030.currentCamera;
    // 5.5, 0.25 and 0.7 at full size.
    mMaxSpeed = FP_Multiply(FP_FromRaw(0x58000), mSpriteScale);
    // Computed from constants, not from the current values, so possessing again does not shrink
    // them. A scale of 0.5 gives 2.75, 0.125 and 0.35.
    mDeceleration = FP_Multiply(FP_FromRaw(0x4000), mSpriteScale);
    mAcceleration = FP_Multiply(FP_FromDouble(0.7), mSpriteScale);
    ToPossesed_436130();
}
