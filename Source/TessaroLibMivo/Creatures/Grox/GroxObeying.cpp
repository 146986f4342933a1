/*
 * Drives a guard that has taken a Bostrel as its boss, from the first word it answers until it
 * stops listening. ListenToBostrelCommands_4B95D0 stores the boss's id and counts the guard; the
 * listening brain then dispatches on mBrainSubState, and the number a handler returns names the
 * sub state to go on with. Replies and starts of movement go through NextCommand_4B9A00, which
 * picks a row of motions that ListenPlayCommand feeds out over later frames. The guards share
 * sGroxsUnderControlCount_BAF7E8 and sDelayIdx_BAF7EC, so code that ends the listening must lower
 * the count again.
 */
#include "Creatures/Grox/Grox.hpp"

#include "Core/GameLists.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/Voxcall.hpp"
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/Lever.hpp"
#include "Mechanisms/LiftPoint.hpp"

// Position in sGrox_stable_delays, shared by the guards so that successive replies take successive
// delays.
s16 sDelayIdx_BAF7EC = 0;

// The row order must match the kRow constants. Each row is a list of motion numbers ended by -1;
// that end mark needs a column of its own, so a row has room for five motions at most.
const s16 sGrox_command_sequences[8][6] = {
    {0, 21, -1, 0, 0, 0},  // greeting
    {0, 29, -1, 0, 0, 0},  // what
    {0, 25, -1, 0, 0, 0},  // agreeing
    {0, 27, -1, 0, 0, 0},  // agreeing with a wall ahead
    {2, -1, 0, 0, 0, 0},   // walk towards the boss
    {4, -1, 0, 0, 0, 0},   // run towards the boss
    {0, 24, -1, 0, 0, 0},  // laughing
    {0, 12, 12, 12, 12, -1} // nothing to do
};

// Frames to wait before a reply when several guards listen. Neighbouring entries differ, so guards
// that answer the same word do not all start together.
const s16 sGrox_stable_delays[6] = {0, 6, 10, 8, 4, 12};

namespace {

constexpr s16 kNone = -1;
// Differs from kNone in that a last word exists but this guard has already taken it.
// ListenForWords treats both as silence.
constexpr s16 kNothingNew = -2;

constexpr s16 kWordHey = 36;
constexpr s16 kWordDoIt = 37;
constexpr s16 kWordStayHere = 38;
constexpr s16 kWordCommere = 39;
constexpr s16 kWordAllOYa = 40;
constexpr s16 kWordLaugh = 43;
constexpr s16 kWordKillEm = 44;

constexpr s16 kRowGreeting = 0;
constexpr s16 kRowAgree = 2;
constexpr s16 kRowAgreeAtWall = 3;
constexpr s16 kRowWalk = 4;
constexpr s16 kRowRun = 5;
constexpr s16 kRowLaugh = 6;
constexpr s16 kRowNothingToDo = 7;
constexpr s16 kRowCount = 8;
constexpr s16 kRowLength = 6;

constexpr s16 kStand = 0;
constexpr s16 kWalk = 2;
constexpr s16 kRun = 4;
constexpr s16 kTurn = 5;
constexpr s16 kShoot = 6;
constexpr s16 kStep = 14;
constexpr s16 kLaughMotion = 24;
constexpr s16 kKnockback = 34;
constexpr s16 kPullLever = 45;
constexpr s16 kLiftGrip = 46;
constexpr s16 kBeat = 51;

constexpr s16 kBossJump = 4;

// Sub states of the listening brain. Handlers return them, and NextCommand_4B9A00 stores one as
// the place to go to when its row has ended.
constexpr s16 kGreeting = 0;
constexpr s16 kListening = 1;
constexpr s16 kWalkingToBoss = 2;
constexpr s16 kSteppingUp = 3;
constexpr s16 kPlaying = 4;
constexpr s16 kAtSwitch = 5;
constexpr s16 kPullingLever = 6;
constexpr s16 kSteppingOntoLift = 7;
constexpr s16 kKillEm = 8;
constexpr s16 kLeaving = 9;

constexpr s16 kFollowLimit = 450;
constexpr s32 kCommandGap = 8;
constexpr s32 kKillEmTime = 25;
constexpr s32 kShootBeforeEnd = 15;
constexpr s16 kProbeAbove = 5;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

s16 Whole(FixedPoint v)
{
    return static_cast<s16>(FP_GetExponent(v));
}

bool InViewWidened(BaseAnimatedWithPhysicsGameObject* pObj)
{
    return gMap_5C3030.Is_Point_In_Current_Camera_4810D0(pObj->mLevelId, pObj->mPathId, pObj->mPosX, pObj->mPosY, 1) !=
           0;
}

} // namespace

// Each guard keeps its own copy of the last write position it saw, so one word can reach several
// guards, each of them once; a second call before the next word gets kNothingNew. Outside the
// widened view the copy is left alone, so the latest word spoken meanwhile is still new when the
// guard is back in view.
s16 Grox::LastBostrelSpeak_4B3090()
{
    if (!InViewWidened(this) || !pEventSystem_5BC11C)
    {
        return kNone;
    }
    if (pEventSystem_5BC11C->mWritePos == mLastVoxcallCounter)
    {
        return pEventSystem_5BC11C->mLastWord == kNone ? kNone : kNothingNew;
    }
    mLastVoxcallCounter = pEventSystem_5BC11C->mWritePos;
    return pEventSystem_5BC11C->mLastWord;
}

// The word is taken before any other test, so it is used up even if the guard then refuses it.
// "Hey" has to be won against the other guards, while "all o'ya" is accepted by any guard with the
// same sprite scale as the controlled character and lets its next word through without that
// contest.
bool Grox::ListenToBostrelCommands_4B95D0()
{
    const s16 word = LastBostrelSpeak_4B3090();
    BaseZaduzGameObject* pC = ControlledLiving();
    if (!pC || pC->mSpriteScale != mSpriteScale)
    {
        return false;
    }
    if (word == kWordHey)
    {
        if (!HeardBostrelToListenTo_4B9690(kWordHey))
        {
            return false;
        }
    }
    else if (word != kWordAllOYa)
    {
        return false;
    }
    sGroxsUnderControlCount_BAF7E8++;
    mBostrelId = pC->mObjectId;
    if (word == kWordAllOYa)
    {
        mListenFlags |= kListenAllOfYou;
    }
    return true;
}

// Being near is enough without being faced, so a guard close behind the speaker still counts as
// addressed.
bool Grox::NearOrFacingActiveChar_4B9930(BaseAnimatedWithPhysicsGameObject* pObj)
{
    BaseZaduzGameObject* pC = ControlledLiving();
    if (!pC)
    {
        return false;
    }
    const FixedPoint halfBlock = FP_Divide(BlockSize(), FP(2));
    return pObj->vIsObjNearby(halfBlock, pC) || pC->vIsFacingMe(pObj);
}

// Decides whether this guard is the one addressed. It loses to a strictly nearer guard: at
// distances of 40 and 60 the one at 60 gets false. Within half a block of each other, facing and
// kListenClaimed decide instead. "Hey" competes with guards in any brain, other words only with
// guards that are already listening.
bool Grox::HeardBostrelToListenTo_4B9690(s16 word)
{
    BaseZaduzGameObject* pC = ControlledLiving();
    if (!pC)
    {
        return false;
    }
    const s32 cx = FP_GetExponent(pC->mPosX);
    const s32 cy = FP_GetExponent(pC->mPosY);
    const s32 myDistance = Math_Distance_496EB0(cx, cy, FP_GetExponent(mPosX), FP_GetExponent(mPosY));
    if (!NearOrFacingActiveChar_4B9930(this))
    {
        return false;
    }
    const FixedPoint halfBlock = FP_Divide(BlockSize(), FP(2));
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); i++)
    {
        BaseGameObject* pItem = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        // The first empty slot is taken as the end of the list.
        if (!pItem)
        {
            break;
        }
        auto* pOther = pItem->Type() == MivoTypes::eGrox_125 ? dynamic_cast<Grox*>(pItem) : nullptr;
        if (!pOther || pOther == this || pOther->mSpriteScale != pC->mSpriteScale || !InViewOf(pOther) ||
            !NearOrFacingActiveChar_4B9930(pOther) ||
            (word != kWordHey && !pOther->BrainIs(&Grox::Brain_ListeningToBostrel_4_4B9D20)))
        {
            continue;
        }
        if (vIsObjNearby(halfBlock, pOther))
        {
            // Side by side: the one facing the speaker, or the one that claimed the word first, takes it.
            if ((pOther->vIsFacingMe(pC) && !vIsFacingMe(pC)) || (pOther->mListenFlags & kListenClaimed))
            {
                return false;
            }
        }
        else if (Math_Distance_496EB0(cx, cy, FP_GetExponent(pOther->mPosX), FP_GetExponent(pOther->mPosY)) <
                 myDistance)
        {
            return false;
        }
    }
    mListenFlags |= kListenClaimed;
    return true;
}

// Only prepares the row. The caller also has to return kPlaying, since the motions are handed out
// by ListenPlayCommand, which goes on to returnSubState at the end of the row.
void Grox::NextCommand_4B9A00(s16 row, s16 returnSubState)
{
    mCommandSequence = row;
    mCommandStep = 0;
    mBrainTimer = Now() + GroxStableDelay_4B99B0();
    mCommandReturnSubState = returnSubState;
}

// With a single listening guard there is no delay and the index stays put. With more, successive
// calls yield 0, 6, 10, 8, 4, 12 and then 0 again; the range test wraps the index and also catches
// a negative one.
s16 Grox::GroxStableDelay_4B99B0()
{
    if (sGroxsUnderControlCount_BAF7E8 <= 1)
    {
        return 0;
    }
    if (sDelayIdx_BAF7EC < 0 || sDelayIdx_BAF7EC >= 6)
    {
        sDelayIdx_BAF7EC = 0;
    }
    return sGrox_stable_delays[sDelayIdx_BAF7EC++];
}

// True only on the approach, with the switch record one block ahead and none at the guard's own
// position. A guard already standing at a switch is therefore not stopped by it again.
bool Grox::FindSwitch_4B9A50()
{
    if (!sPath_dword_BB47C0)
    {
        return false;
    }
    const s16 x = Whole(mPosX);
    const s16 ahead = Whole(mPosX + Ahead(BlockSize()));
    const s16 y = static_cast<s16>(Whole(mPosY) - kProbeAbove);
    return !sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x, y, x, y, TlvTypes::Switch_17) &&
           sPath_dword_BB47C0->TLV_Get_At_4DB4B0(ahead, y, ahead, y, TlvTypes::Switch_17);
}

// The boss and the lift are looked up by id on each run instead of being kept as pointers, so an
// object that has gone shows up as null and not as a dangling pointer.
s16 Grox::Brain_ListeningToBostrel_4_4B9D20()
{
    // Anything else under the boss's id counts as the boss gone.
    auto* pBoss = dynamic_cast<Bostrel*>(sObjectIds_5C1B70.Find_449CF0(mBostrelId));
    BaseGameObject* pPlatform = mPlatformId == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(mPlatformId);

    // A claim lasts until the claimant's own next run, so that neighbours judging the same word in
    // between can see it and give way.
    mListenFlags &= static_cast<u16>(~kListenClaimed);

    // Losing the boss ends the listening from whichever sub state the guard is in. The count has
    // to drop here too, or GroxStableDelay_4B99B0 would go on delaying the replies of a guard left
    // alone.
    if (!pBoss || !pBoss->mFlags.Get(BaseGameObject::kDrawable))
    {
        PauseALittle_4BDD00();
        mNextMotion = kLaughMotion;
        mListenFlags &= static_cast<u16>(~kListenFollow);
        sGroxsUnderControlCount_BAF7E8--;
        return 0;
    }

    switch (mBrainSubState)
    {
    case kGreeting:
        return ListenGreet(pBoss);
    case kListening:
        return ListenForWords(pBoss, pPlatform);
    case kWalkingToBoss:
        return ListenWalkToBoss(pBoss);
    case kSteppingUp:
        return ListenStepUp(pBoss);
    case kPlaying:
        return ListenPlayCommand();
    case kAtSwitch:
        return ListenAtSwitch();
    case kPullingLever:
        return ListenPullLever();
    case kSteppingOntoLift:
        return ListenStepOntoLift(pPlatform);
    case kKillEm:
        return ListenKillEm();
    case kLeaving:
        SetBrain(&Grox::Brain_Paused_33_4B8DD0);
        return kLeaving;
    default:
        // The value the brain that handed over returned: the greeting starts next frame.
        mBrainSubState = 0;
        return 0;
    }
}

// Clears what an earlier spell of listening may have left behind. A turn ordered here is not
// overwritten by the greeting, because ListenPlayCommand holds the row back while mNextMotion is
// still kTurn.
s16 Grox::ListenGreet(BaseZaduzGameObject* pBoss)
{
    mNextMotion = kStand;
    mListenFrames = 0;
    mListenFlags &= static_cast<u16>(~(kListenFollow | kListenStoppedAtObject));
    if (!vIsFacingMe(pBoss))
    {
        mNextMotion = kTurn;
    }
    NextCommand_4B9A00(kRowGreeting, kListening);
    return kPlaying;
}

// Sets one motion each time the timer has passed. If the greeting row is ordered at frame 100 with
// a delay of 6, the timer is 106: motion 0 is set at 107, the timer moves to 115, and motion 21 is
// set at 116, when the -1 behind it ends the row in the same call.
s16 Grox::ListenPlayCommand()
{
    if (Now() <= mBrainTimer || mNextMotion == kTurn)
    {
        return kPlaying;
    }
    // A sequence or position no command row has (a damaged save) ends the sequence.
    if (mCommandSequence < 0 || mCommandSequence >= kRowCount || mCommandStep < 0 || mCommandStep >= kRowLength - 1 ||
        sGrox_command_sequences[mCommandSequence][mCommandStep] == -1)
    {
        return mCommandReturnSubState;
    }
    mBrainTimer = Now() + kCommandGap;
    mNextMotion = sGrox_command_sequences[mCommandSequence][mCommandStep];
    mCommandStep++;
    // Looking ahead avoids waiting out one more gap after the last motion; a row with one motion,
    // such as the walk, sets it and hands over at once. The bound checked above keeps this read
    // inside the row.
    if (sGrox_command_sequences[mCommandSequence][mCommandStep] == -1)
    {
        return mCommandReturnSubState;
    }
    return kPlaying;
}

// Words are read only while the guard stands. Following comes first and may order a walk before a
// word is taken; that word stays unread, and ListenWalkToBoss may be the one to pick it up.
s16 Grox::ListenForWords(BaseZaduzGameObject* pBoss, BaseGameObject* pPlatform)
{
    if (mCurrentMotion != kStand)
    {
        mListenFrames = 0;
        return kListening;
    }
    if (mListenFlags & kListenFollow)
    {
        mListenFrames++;
    }
    mListenFlags &= static_cast<u16>(~kListenStoppedAtObject);

    const FixedPoint block = BlockSize();
    const bool wallOneAhead = WallWithin(Ahead(block));

    // The count rises only on standing frames while following and any movement resets it, so the
    // guard gives up on the 451st such frame in a row. A guard that is not following has no time
    // limit but leaves once it is out of the widened view.
    if (mListenFrames > kFollowLimit || (!InViewWidened(this) && !(mListenFlags & kListenFollow)))
    {
        PauseALittle_4BDD00();
        mListenFlags &= static_cast<u16>(~kListenFollow);
        sGroxsUnderControlCount_BAF7E8--;
        return 0;
    }

    if (mListenFlags & kListenFollow)
    {
        if (!vIsObjNearby(block, pBoss))
        {
            if (!vIsFacingMe(pBoss))
            {
                mNextMotion = kTurn;
                return kListening;
            }
            // Within five blocks the guard walks and needs one clear block ahead. Farther off, or
            // while the boss is in motion kBossJump, it runs and needs three. If the way is
            // blocked, no movement is ordered and it goes on to listen for words.
            if (vIsObjNearby(FP_Multiply(block, FP(5)), pBoss) && pBoss->mCurrentMotion != kBossJump)
            {
                if (!wallOneAhead)
                {
                    if (FindLiftPoint_4B9B40())
                    {
                        // With the flag still set, the guard would set off after the boss again as
                        // soon as it was back in this sub state.
                        mListenFlags &= static_cast<u16>(~kListenFollow);
                        return kSteppingOntoLift;
                    }
                    NextCommand_4B9A00(kRowWalk, kWalkingToBoss);
                    return kPlaying;
                }
            }
            else if (!WallWithin(Ahead(FP_Multiply(block, FP(3)))))
            {
                NextCommand_4B9A00(kRowRun, kWalkingToBoss);
                return kPlaying;
            }
        }

        if (sGroxsUnderControlCount_BAF7E8 > 1)
        {
            // Make room: face a guard standing in the same place.
            auto* pOther = dynamic_cast<BaseZaduzGameObject*>(
                FindObjectOfType_425180(MivoTypes::eGrox_125, mPosX, mPosY - FP(kProbeAbove)));
            if (pOther && pOther != this && !vIsFacingMe(pOther) && pOther->mCurrentMotion != kTurn)
            {
                mNextMotion = kTurn;
                return kListening;
            }
        }
    }

    const s16 word = LastBostrelSpeak_4B3090();
    if (word == kNone || word == kNothingNew)
    {
        return kListening;
    }

    // Each word after "all o'ya" needs no addressing; then the next one does again.
    auto end = [this, word](s16 subState) {
        if (word == kWordAllOYa)
        {
            mListenFlags |= kListenAllOfYou;
        }
        else
        {
            mListenFlags &= static_cast<u16>(~kListenAllOfYou);
        }
        return subState;
    };

    if (word == kWordAllOYa)
    {
        NextCommand_4B9A00(kRowGreeting, kListening);
        return end(kPlaying);
    }
    if (word == kWordLaugh)
    {
        NextCommand_4B9A00(kRowLaugh, kListening);
        return end(kPlaying);
    }
    // "Hey" is contested even after "all o'ya". A guard that loses still goes through end, so its
    // kListenAllOfYou is cleared.
    if ((!(mListenFlags & kListenAllOfYou) || word == kWordHey) && !HeardBostrelToListenTo_4B9690(word))
    {
        return end(kListening);
    }

    switch (word)
    {
    case kWordHey:
        if (!vIsFacingMe(pBoss))
        {
            mNextMotion = kTurn;
        }
        NextCommand_4B9A00(kRowGreeting, kListening);
        return end(kPlaying);
    case kWordDoIt:
        return end(ListenDoIt(pPlatform));
    case kWordStayHere:
        mListenFlags &= static_cast<u16>(~kListenFollow);
        NextCommand_4B9A00(kRowAgree, kListening);
        return end(kPlaying);
    case kWordCommere:
        // The flag is what brings the guard over: once the agreeing row has ended, the follow
        // branch above orders the walk or run. That branch orders no walk within one block of the
        // boss, so a guard between half a block and a block away takes a single step instead.
        mListenFlags |= kListenFollow;
        if (vIsObjNearby(block, pBoss) && !vIsObjNearby(FP_Divide(block, FP(2)), pBoss))
        {
            return end(kSteppingUp);
        }
        if (FindLiftPoint_4B9B40())
        {
            mListenFlags &= static_cast<u16>(~kListenFollow);
            return end(kSteppingOntoLift);
        }
        if (wallOneAhead)
        {
            NextCommand_4B9A00(kRowAgreeAtWall, kListening);
            return end(kPlaying);
        }
        if (!vIsFacingMe(pBoss))
        {
            mNextMotion = kTurn;
        }
        NextCommand_4B9A00(kRowAgree, kListening);
        return end(kPlaying);
    case kWordKillEm:
        mBrainTimer = Now() + kKillEmTime;
        return end(kKillEm);
    default:
        return end(kListening);
    }
}

// Tries its targets in a fixed order, and the first match wins: the lift underfoot, a lever one
// block to either side, a Tallek here or one block ahead. With none of them the guard plays the
// last row and then leaves the brain through kLeaving, which is why the count drops here.
s16 Grox::ListenDoIt(BaseGameObject* pPlatform)
{
    const FixedPoint block = BlockSize();
    const FixedPoint halfBlock = FP_Divide(block, FP(2));
    const FixedPoint probeY = mPosY - FP(kProbeAbove);

    auto* pLift = pPlatform && pPlatform->Type() == MivoTypes::eLiftPoint_78 ? dynamic_cast<LiftPoint*>(pPlatform)
                                                                             : nullptr;
    if (pLift && mCollisionLine)
    {
        // mRect.w is the x of the line's other end, not a width: a line from 100 to 150 has its
        // middle at 125. The guard must stand within half a block of that, with the lift at its
        // top or bottom floor.
        const FixedPoint middle = FP((mCollisionLine->mRect.x + mCollisionLine->mRect.w) / 2);
        if (FP_Abs(mPosX - middle) < halfBlock && (pLift->vOnTopFloor_461890() || pLift->vOnBottomFloor_4618F0()))
        {
            mNextMotion = kLiftGrip;
            // One guard grips the lift: a guard that asked already keeps it.
            for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); i++)
            {
                BaseGameObject* pItem = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
                if (!pItem)
                {
                    break;
                }
                auto* pOther = pItem->Type() == MivoTypes::eGrox_125 ? dynamic_cast<Grox*>(pItem) : nullptr;
                if (pOther && pOther != this && pOther->mNextMotion == kLiftGrip)
                {
                    mNextMotion = kStand;
                }
            }
            return kListening;
        }
    }

    if (FindObjectOfType_425180(MivoTypes::eLever_139, mPosX + block, probeY) ||
        FindObjectOfType_425180(MivoTypes::eLever_139, mPosX - block, probeY))
    {
        return kPullingLever;
    }

    if (FindObjectOfType_425180(MivoTypes::eTallek_110, mPosX, probeY) ||
        FindObjectOfType_425180(MivoTypes::eTallek_110, mPosX + Ahead(block), probeY))
    {
        mNextMotion = kBeat;
        return kListening;
    }

    NextCommand_4B9A00(kRowNothingToDo, kLeaving);
    sGroxsUnderControlCount_BAF7E8--;
    return kPlaying;
}

s16 Grox::ListenWalkToBoss(BaseZaduzGameObject* pBoss)
{
    const FixedPoint block = BlockSize();
    const FixedPoint reach = mCurrentMotion == kRun ? FP_Multiply(block, FP(3)) : block;
    // A runner looks three blocks ahead and a walker one, the same clearances that ListenForWords
    // asks for before it orders either.
    if (WallWithin(Ahead(reach)))
    {
        mNextMotion = kStand;
        return kListening;
    }
    // Standing with a walk or run still pending means that the start has not taken effect yet, so
    // the guard waits. Standing without one means that the movement is over.
    if (mCurrentMotion == kStand && mNextMotion != kWalk && mNextMotion != kRun)
    {
        return kListening;
    }
    if (mCurrentMotion == kKnockback)
    {
        mNextMotion = kStand;
        return kListening;
    }
    if (mCurrentMotion != kWalk && mCurrentMotion != kRun)
    {
        return kWalkingToBoss;
    }
    // Objects are looked for at a walk only, so a running guard passes them. Following ends at an
    // object, since ListenForWords would otherwise send the guard on towards the boss.
    if (mCurrentMotion == kWalk)
    {
        if (FindSwitch_4B9A50())
        {
            mNextMotion = kStand;
            mListenFlags = static_cast<u16>((mListenFlags & ~kListenFollow) | kListenStoppedAtObject);
            return kAtSwitch;
        }
        if (FindLiftPoint_4B9B40())
        {
            mNextMotion = kStand;
            mListenFlags = static_cast<u16>((mListenFlags & ~kListenFollow) | kListenStoppedAtObject);
            return kSteppingOntoLift;
        }
    }
    // Either the guard has arrived, or the boss is now behind it; in the second case
    // ListenForWords orders the turn.
    if (!vIsFacingMe(pBoss) || vIsObjNearby(block, pBoss))
    {
        mNextMotion = kStand;
        return kListening;
    }
    // Only "stay here" stops a walk; other words spoken meanwhile are lost.
    if (pEventSystem_5BC11C && pEventSystem_5BC11C->mWritePos != mLastVoxcallCounter)
    {
        mLastVoxcallCounter = pEventSystem_5BC11C->mWritePos;
        if (pEventSystem_5BC11C->mLastWord == kWordStayHere && InView())
        {
            mListenFlags &= static_cast<u16>(~kListenFollow);
            // The row begins with motion 0, which is what brings the walking guard to a stand.
            NextCommand_4B9A00(kRowAgree, kListening);
            return kPlaying;
        }
    }
    const bool bossNear = vIsObjNearby(FP_Multiply(block, FP(5)), pBoss) != 0;
    if (!bossNear && mCurrentMotion == kWalk)
    {
        mNextMotion = kRun;
    }
    else if (bossNear && mCurrentMotion == kRun)
    {
        mNextMotion = kWalk;
    }
    return kWalkingToBoss;
}

// The turn has to be finished before the step, because the sign of the velocity comes from the
// facing at that moment. The step is not waited for here; ListenForWords does nothing until the
// guard stands again.
s16 Grox::ListenStepUp(BaseZaduzGameObject* pBoss)
{
    if (!vIsFacingMe(pBoss))
    {
        mNextMotion = kTurn;
        return kSteppingUp;
    }
    if (mCurrentMotion != kStand)
    {
        return kSteppingUp;
    }
    mVelocityX = Ahead(StepSpeed());
    mNextMotion = kStep;
    return kListening;
}

// Moves on one step at a time until a lever is one block to either side, then turns towards it, so
// that a later "do it" finds it ahead. With levers on both sides the right one is chosen.
s16 Grox::ListenAtSwitch()
{
    if (mCurrentMotion == kKnockback)
    {
        mNextMotion = kStand;
        return kListening;
    }
    if (mCurrentMotion != kStand)
    {
        return kAtSwitch;
    }
    const FixedPoint block = BlockSize();
    const FixedPoint probeY = mPosY - FP(kProbeAbove);
    const bool leverRight = FindObjectOfType_425180(MivoTypes::eLever_139, mPosX + block, probeY) != nullptr;
    const bool leverLeft = FindObjectOfType_425180(MivoTypes::eLever_139, mPosX - block, probeY) != nullptr;
    if (!leverRight && !leverLeft)
    {
        mVelocityX = Ahead(StepSpeed());
        mNextMotion = kStep;
        return kAtSwitch;
    }
    if ((leverRight && FacesLeft()) || (!leverRight && !FacesLeft()))
    {
        mNextMotion = kTurn;
        return kAtSwitch;
    }
    return kListening;
}

// ListenDoIt accepts a lever on either side but only the block ahead is searched here, so a miss
// makes the guard turn. The lever is pulled on a later call, once the pulling motion is the
// current one; the argument is 1 when the guard stands to the left of the lever.
s16 Grox::ListenPullLever()
{
    auto* pLever = dynamic_cast<Lever*>(
        FindObjectOfType_425180(MivoTypes::eLever_139, mPosX + Ahead(BlockSize()), mPosY - FP(kProbeAbove)));
    if (!pLever)
    {
        mNextMotion = kTurn;
        return kPullingLever;
    }
    if (mCurrentMotion == kPullLever)
    {
        pLever->vPull_4D6050(mPosX < pLever->mPosX ? 1 : 0);
        mNextMotion = kStand;
        return kListening;
    }
    mNextMotion = kPullLever;
    return kPullingLever;
}

// Steps only if one block ahead lies within half a block of the line's middle. With a middle of
// 125 and a block of 25, a guard at 100 facing right steps; at 125 it would reach 150, which is
// too far, so it goes back to listening.
s16 Grox::ListenStepOntoLift(BaseGameObject* pPlatform)
{
    if (mCurrentMotion == kKnockback)
    {
        mNextMotion = kStand;
        return kListening;
    }
    if (mCurrentMotion != kStand)
    {
        return kSteppingOntoLift;
    }
    if (!pPlatform || pPlatform->Type() != MivoTypes::eLiftPoint_78 || !mCollisionLine)
    {
        return kListening;
    }
    const FixedPoint middle = FP((mCollisionLine->mRect.x + mCollisionLine->mRect.w) / 2);
    if (FP_Abs(mPosX + Ahead(BlockSize()) - middle) < FP_Divide(BlockSize(), FP(2)))
    {
        mVelocityX = Ahead(StepSpeed());
        mNextMotion = kStep;
        return kSteppingOntoLift;
    }
    return kListening;
}

// The timer was set 25 frames ahead and the shot is ordered 15 frames before it. A command at
// frame 100 gives a timer of 125, the shot at 110 and the laugh from 126.
s16 Grox::ListenKillEm()
{
    // Words spoken during the shot are lost.
    LastBostrelSpeak_4B3090();
    if (Now() == mBrainTimer - kShootBeforeEnd)
    {
        mNextMotion = kShoot;
    }
    if (Now() > mBrainTimer)
    {
        NextCommand_4B9A00(kRowLaugh, kListening);
        return kPlaying;
    }
    return kKillEm;
}
