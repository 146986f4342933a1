// The hero's spoken words standing and crouching, the end of a chant, the choice of what the chant
// possesses and the return of control, the transformation's files, and the fart a brew machine
// serves.
#include "Hero/Jex.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/Voxcall.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/EvilFart.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/InputObject.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/BrewMachine.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

using namespace JexMotionSupport;

namespace {

// As a word's voice, this makes SayWord raise only the event and play nothing.
constexpr s16 kNoVoice = -1;
// Returned by DoVoxcall_45AB70 when the caller gets no motion to play.
constexpr s16 kNoMotion = -1;

constexpr s16 kMotionFollowMe = 7;
constexpr s16 kMotionWait = 8;
constexpr s16 kMotionHello = 9;
constexpr s16 kMotionFart = 10;
constexpr s16 kMotionCrouchSpeakA = 20;
constexpr s16 kMotionCrouchSpeakB = 21;
constexpr s16 kMotionPunch = 62;
constexpr s16 kMotionSorry = 63;
constexpr s16 kMotionChant = 112;
constexpr s16 kMotionEndVortaal = 120;

constexpr u16 kChantSeqRow = 10;
// Added to the current frame number, so a chant begun at frame 1000 stores 1090 in mMotionCounter.
constexpr s32 kChantFrames = 90;

// One word: its command bit, Voxcall code and voice, and its motion standing and crouching.
struct Word
{
    // Tested against the command bits when standing and against mInputLatch when crouching.
    u32 bit;
    s16 code;
    s16 voice;
    s16 motion;
    s16 crouchMotion;
};

// The hello voice depends on the mood, so its entry says none here.
constexpr Word kFollowMe = {Cmd::eVoxcall2, 10, 4, kMotionFollowMe, kMotionCrouchSpeakA};
constexpr Word kWait = {Cmd::eVoxcall3, 12, 6, kMotionWait, kMotionCrouchSpeakB};
constexpr Word kHello = {Cmd::eVoxcall1, 9, kNoVoice, kMotionHello, kMotionCrouchSpeakA};
constexpr Word kWork = {Cmd::eVoxcall4, 21, 25, kMotionFart, kMotionCrouchSpeakB};
constexpr Word kAllYa = {Cmd::eVoxcall6, 23, 17, kMotionHello, kMotionCrouchSpeakB};
constexpr Word kAnger = {Cmd::eVoxcall5, 11, 5, kMotionWait, kMotionCrouchSpeakA};
constexpr Word kStopIt = {Cmd::eVoxcall8, 22, 26, kMotionFollowMe, kMotionCrouchSpeakB};
constexpr Word kSympathy = {Cmd::eVoxcall7, 24, 28, kMotionFart, kMotionCrouchSpeakA};

// The order in which latched words are looked at, standing and crouching.
constexpr Word kWordOrder[] = {kFollowMe, kWait, kHello, kWork, kAllYa, kAnger, kStopIt, kSympathy};

constexpr s16 kVoiceHelloHappy = 19;
constexpr s16 kVoiceHelloSad = 20;
constexpr s16 kVoiceHelloPlain = 3;

// Resources of the transformation's slots 25-27 and the fart's slots 22-24, in slot order.
constexpr s32 kVortaalResources[] = {117, 121, 355};
constexpr s32 kFartResources[] = {6017, 25, 301};

// Starting distance of the creature search; an off-plane creature must be nearer than this to be
// taken as the first candidate.
constexpr s32 kNoDistance = 32767;

// Lists only the ordinary creatures. The fart and eBostrel_67 are left out because
// FindObjectToPossess_44B7B0 ranks them separately, so adding either here would have no effect
// there.
bool IsPossessableCreature(MivoTypes type)
{
    switch (type)
    {
        case MivoTypes::eCrawlingGrox_26:
        case MivoTypes::eFlyingGrox_54:
        case MivoTypes::eSpindrel_96:
        case MivoTypes::eVorn_112:
        case MivoTypes::eGrox_125:
            return true;
        default:
            return false;
    }
}

} // namespace

// ---- Words ---------------------------------------------------------------------------------------------

void Jex::SayWord(s16 code, s16 voice)
{
    // The event tells listeners which word was said and the voice is what is heard; without an
    // event system the voice still plays.
    if (pEventSystem_5BC11C)
    {
        pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(code));
    }
    if (voice != kNoVoice)
    {
        Tallek_SFX_457EC0(voice, 0, 0, this);
    }
}

// Moods 5 and 6 give voice 19, mood 3 gives 20 and every other value gives 3. Both the standing
// and the crouching path ask here, because the table entry for hello holds no voice.
s16 Jex::HelloVoice() const
{
    if (mMood == 5 || mMood == 6)
    {
        return kVoiceHelloHappy;
    }
    return mMood == 3 ? kVoiceHelloSad : kVoiceHelloPlain;
}

// Returns the motion to play and leaves mCurrentMotion to the caller, unlike
// CrouchingVoxcall_453E10, which sets it itself. Chanting is looked at before the words, so a word
// pressed together with the chant is not spoken.
s16 Jex::DoVoxcall_45AB70(s32 commandBits)
{
    if (Input_IsChanting_45F260())
    {
        // With the transformation power the idle motion turns into the transformation instead.
        if (mPowerExpiryFrame && mHasVortaalPower)
        {
            return kNoMotion;
        }
        // This holds an absolute frame number here, not a countdown as in the well motions.
        mMotionCounter = static_cast<s32>(sGnFrame_5C1B84) + kChantFrames;
        SND_SEQ_PlaySeq_4CA960(kChantSeqRow, 0, 1); // repeats until stopped
        // The chant starts in state 0; ChangeChantState_45BB90 later moves it to 6 on success.
        mActionState = 0;
        return kMotionChant;
    }

    const u32 bits = static_cast<u32>(commandBits);
    // The first entry whose bit is set is the one acted on, since every branch below returns. With
    // wait and anger both set, wait is spoken.
    for (const Word& word : kWordOrder)
    {
        if (!(bits & word.bit))
        {
            continue;
        }
        if (word.bit == kHello.bit)
        {
            SayWord(word.code, HelloVoice());
            return word.motion;
        }
        if (word.bit == kAnger.bit)
        {
            // A signed grid step keeps the two probes in front of the hero whichever way he faces.
            // With a step of 25 and x at 100, facing left probes 75 and 50, facing right 125 and
            // 150.
            FixedPoint d = GridSize();
            if (FacingLeft())
            {
                d = FP_Negate(d);
            }
            const FixedPoint aheadX = FP_Add(mPosX, d);
            const FixedPoint farX = FP_Add(mPosX, FP_Add(d, d));
            const FixedPoint chestY = FP_Subtract(mPosY, FP(5));
            const auto inFront = [&](MivoTypes type) {
                return FindObjectOfType_425180(type, aheadX, chestY) || FindObjectOfType_425180(type, farX, chestY);
            };
            bool target = inFront(MivoTypes::eTallek_110);
            if (!target)
            {
                // The lock is sought at the nearer point only, and higher up than the other
                // targets, at a height that shrinks with the hero's scale.
                auto* lock = static_cast<BaseAnimatedWithPhysicsGameObject*>(FindObjectOfType_425180(
                    MivoTypes::eSlapLock_61, aheadX, FP_Subtract(mPosY, Scaled(mSpriteScale, 30))));
                // A lock that is not being drawn does not count as something to punch.
                target = lock && (lock->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
            }
            target = target || inFront(MivoTypes::eGrox_125) || inFront(MivoTypes::eBostrel_67);
            // The punch returns before SayWord, so an anger that lands on a target raises no event
            // and plays no voice.
            if (target)
            {
                return kMotionPunch;
            }
            SayWord(word.code, word.voice);
            return word.motion;
        }
        if (word.bit == kSympathy.bit)
        {
            // The event goes out first and without a voice, so listeners get it in both outcomes.
            // The voice follows below only when no eTallek_110 stands one grid step ahead;
            // otherwise the apology motion replaces it.
            SayWord(word.code, kNoVoice);
            const FixedPoint aheadX = FacingLeft() ? FP_Subtract(mPosX, GridSize()) : FP_Add(mPosX, GridSize());
            if (FindObjectOfType_425180(MivoTypes::eTallek_110, aheadX, FP_Subtract(mPosY, Scaled(mSpriteScale, 40))))
            {
                return kMotionSorry;
            }
            Tallek_SFX_457EC0(word.voice, 0, 0, this);
            return word.motion;
        }
        SayWord(word.code, word.voice);
        return word.motion;
    }
    return kNoMotion;
}

// Returns 1 after speaking a word and setting the crouched motion, 0 when no word is latched.
// Chanting is not looked at here.
s16 Jex::CrouchingVoxcall_453E10()
{
    // New presses are added to those already latched, so a word pressed on an earlier frame can
    // still be spoken. Nothing here clears the latch.
    mInputLatch = static_cast<s32>(static_cast<u32>(mInputLatch) | PressedWord());
    const u32 bits = static_cast<u32>(mInputLatch);
    for (const Word& word : kWordOrder)
    {
        if (bits & word.bit)
        {
            // Crouched, anger never punches and sympathy never apologises.
            SayWord(word.code, word.bit == kHello.bit ? HelloVoice() : word.voice);
            mCurrentMotion = word.crouchMotion;
            return 1;
        }
    }
    return 0;
}

// ---- The chant and possession --------------------------------------------------------------------------

void Jex::ChangeChantState_45BB90(s16 bSuccess)
{
    if (bSuccess)
    {
        mJexFlags |= ePossessionSucceeded;
        mActionState = 6;
    }
    else
    {
        // A failed chant ends in state 0 if the hero is still the controlled character, otherwise
        // in state 3.
        mActionState = sControlledCharacter_5C1B8C == this ? 0 : 3;
    }
}

// Walks the whole list once, keeping one candidate of each kind, then prefers a fart, then the
// boss, then the best creature. Returns null when there is none. Only the boss and the creatures
// must be in the current camera; a fart qualifies wherever it is.
BaseZaduzGameObject* Jex::FindObjectToPossess_44B7B0()
{
    BaseZaduzGameObject* fart = nullptr;
    BaseZaduzGameObject* boss = nullptr;
    BaseZaduzGameObject* creature = nullptr;
    s32 bestDistance = kNoDistance;
    // Zero matches neither the half nor the full sprite scale, so the first creature goes through
    // the second branch below.
    FixedPoint bestScale{};

    for (s32 i = 0; gBaseZaduzGameObjects_5C1B7C && i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
        if (!obj)
        {
            break;
        }
        if (!(obj->mLivingFlags & kCanBePossessed))
        {
            continue;
        }
        const MivoTypes type = obj->Type();
        if (type == MivoTypes::eEvilFart_45)
        {
            fart = obj;
        }
        else if (type == MivoTypes::eBostrel_67)
        {
            if (obj->Is_In_Current_Camera_424A70() == CameraPos::eCamCurrent_0)
            {
                boss = obj;
            }
        }
        else if (IsPossessableCreature(type))
        {
            // Creatures without health left are passed over; the boss gets no such test.
            if (obj->Is_In_Current_Camera_424A70() != CameraPos::eCamCurrent_0 ||
                !FP_Greater(obj->mHealth, FixedPoint{}))
            {
                continue;
            }
            const s32 distance = Math_Distance_496EB0(FP_GetExponent(mPosX), FP_GetExponent(mPosY),
                                                      FP_GetExponent(obj->mPosX), FP_GetExponent(obj->mPosY));
            // Plane comes before distance. For a hero at scale 1, a creature at scale 0.5 and
            // distance 50 is taken first, one at scale 1 and distance 200 then replaces it, and a
            // later one at scale 0.5 and distance 10 is ignored.
            const bool onMyPlane = FP_Equal(obj->mSpriteScale, mSpriteScale);
            // Once one on the hero's plane is chosen, only a nearer one on that plane replaces it.
            if (FP_Equal(bestScale, mSpriteScale))
            {
                if (onMyPlane && distance < bestDistance)
                {
                    creature = obj;
                    bestDistance = distance;
                }
            }
            else if (onMyPlane || distance < bestDistance)
            {
                creature = obj;
                bestDistance = distance;
                bestScale = obj->mSpriteScale;
            }
        }
    }

    if (fart)
    {
        return fart;
    }
    return boss ? boss : creature;
}

void Jex::GiveControlBackToMe_44BA10()
{
    // ChangeChantState_45BB90 compares against this pointer, so a failure reported after this call
    // gives state 0 instead of 3.
    sControlledCharacter_5C1B8C = this;
    // The chant stays blocked until its input is let go.
    mJexFlags |= eChantBlocked;
}

// ---- Resource slots of the powers ----------------------------------------------------------------------

void Jex::PutLoadedBlockInSlot(s16 slot, s32 resourceId)
{
    // A slot past the end of the array is ignored before any block is fetched, so no reference is
    // taken that nothing could release.
    if (slot >= mResources.Size())
    {
        return;
    }
    // A block left in the slot (a power taken again before its files were let go) keeps no
    // second reference.
    if (mResources.mItems[slot])
    {
        ResourceManager::FreeResource_49C330(mResources.ItemAt(slot));
    }
    mResources.mItems[slot] = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                                        static_cast<u32>(resourceId), 1, 0);
}

// Fills consecutive slots in table order: 117 goes to slot 25, 121 to 26 and 355 to 27. Resource
// 121 is the block the destroyer form needs when it is constructed.
void Jex::Get_Vortaal_Resources_45AA20()
{
    s16 slot = kVortaalResourceSlot;
    for (s32 id : kVortaalResources)
    {
        PutLoadedBlockInSlot(slot++, id);
    }
}

void Jex::Free_Vortaal_Resources_45AA90()
{
    // Clears every slot from the first transformation slot to the end of the array. Nulling each
    // one lets a second call find nothing to release and keeps PutLoadedBlockInSlot from freeing
    // the same block again.
    for (s16 slot = kVortaalResourceSlot; slot < kResourceArraySize && slot < mResources.Size(); ++slot)
    {
        if (mResources.mItems[slot])
        {
            ResourceManager::FreeResource_49C330(mResources.ItemAt(slot));
            mResources.mItems[slot] = nullptr;
        }
    }
}

// Called by the destroyer form when it has finished turning back; makes the hero visible and
// animated again and starts his end motion. With bEndPower zero the expiry frame is kept, so a
// transformation that zapped nothing does not use up the power.
void Jex::ExitVortaal_45A9D0(s16 bEndPower)
{
    mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
    mLivingFlags |= kMotionChanged;
    mCurrentMotion = kMotionEndVortaal;
    mMotionCounter = 1;
    if (bEndPower)
    {
        mPowerExpiryFrame = 0;
    }
}

// ---- The fart power ------------------------------------------------------------------------------------

s16 Jex::GetEvilFart_4585F0(s16 bTake)
{
    // With bTake zero this only answers whether a fart could be had here; otherwise it also takes
    // it. Returns 1 on success and 0 if no machine qualifies.
    if (!gBaseGameObject_list_BB47C4)
    {
        return 0;
    }
    PSX_RECT mine = {};
    vGetBoundingRect(&mine, 1);
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            return 0;
        }
        if (obj->Type() != MivoTypes::eBrewMachine_13)
        {
            continue;
        }
        auto* machine = static_cast<BrewMachine*>(obj);
        PSX_RECT rect = {};
        machine->vGetBoundingRect(&rect, 1);
        // The machine must overlap the hero, be on his plane and have brew left, and he must not
        // be carrying a fart already.
        if (!BoundingRectsOverlap(mine, rect) || !FP_Equal(machine->mSpriteScale, mSpriteScale) ||
            machine->mBrewCount <= 0 || mDestination[kFartPowerEntry])
        {
            continue;
        }
        if (bTake)
        {
            s16 slot = kFartResourceSlot;
            for (s32 id : kFartResources)
            {
                PutLoadedBlockInSlot(slot++, id);
            }
            machine->mBrewCount--;
            // Marks the fart as held, which makes the next call return 0 until the entry is
            // cleared. The same array carries the express well's target in entries 10 to 13.
            mDestination[kFartPowerEntry] = 1;
        }
        return 1;
    }
    return 0;
}

void Jex::Create_Fart_421D20()
{
    // If the allocation fails, no fart appears and nothing else changes.
    if (auto* fart = mivo_new<EvilFart>())
    {
        fart->ctor_422E30();
    }
}
