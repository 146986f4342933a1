/*
 * Gives the motion table and the hero's callers a body to link against for each motion and
 * operation below. Motion bodies share one path: a message, then ToIdle_422D50, which sets
 * mCurrentMotion to 0, zeroes both speeds and the velocity decay, empties the input buffers and
 * stamps mStateTimer with the frame count. A motion entered here thus lasts for one handler call,
 * and the next update runs the idle handler. ToIdle_422D50 leaves mCurrentLine, mPlatform, mHealth
 * and the flags as they were, so what the hero stands on survives the change. The four operations
 * at the top never call it.
 */
#include "Hero/HeskJex.hpp"

#include "Creatures/HeskYarb.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"

// Not built yet: each operation and motion below says "Not implemented" once. A motion idles the
// hero.
namespace Hesk {

// Leaves the motion, speed and health as they are, so a caller that goes on as if motion 70 had
// begun still finds the old mCurrentMotion. Both arguments are unnamed because they are ignored.
void Jex::ToKnockback_422D90(s16 /*playSounds*/, s16 /*queueVoice*/)
{
    NOT_IMPLEMENTED();
}

// Marks the hero dead in four fields at once. At the next update the table runs
// Motion_60_Dead_42C4C0, which sets motion 0 and a new mStateTimer; eDead and the zero health
// stay, so those two and not the motion tell that he is dead.
void Jex::ToDieFinal_42C400()
{
    // Dead, without the death music yet.
    NOT_IMPLEMENTED();
    mJexFlags1.Set(eDead);
    mCurrentMotion = 60;
    mStateTimer = 0;
    mHealth = {};
}

// Returns 0 on both paths, so the hero never mounts through this call. The test of gYarb_507680
// keeps the message for the case where there is a creature to mount.
s16 Jex::TryMountYarb_42E600()
{
    if (!gYarb_507680)
    {
        return 0;
    }
    NOT_IMPLEMENTED();
    return 0;
}

// Loads nothing; the mount's slot in mAnimResources is not filled from here.
void Jex::LoadMountYarbResources_42E690()
{
    NOT_IMPLEMENTED();
}

// The eight speak motions, 7 to 14, count as standing in IsStanding_41FC10 and so does motion 0,
// so that answer does not change when this one hands over to idle.
void Jex::Motion_7_Speak_42F950()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_8_Speak_42F9D0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_9_Speak_42FA50()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_10_Speak_42FAD0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_11_Speak_42FB50()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_12_Speak_42FBD0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_13_Speak_42FC50()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_14_Speak_42FCD0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_19_CrouchIdle_4284C0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_20_CrouchToStand_428AF0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

// ToLeftRightMovement_422AA0 picks this motion when only the upper of its two wall rays hits, with
// mSpeedX already set for a step. Going to idle zeroes that speed, so the hero stays in front of
// the passage.
void Jex::Motion_21_StandToCrouch_427F40()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_22_CrouchSpeak_428A30()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_23_CrouchSpeak_428A90()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_24_RollBegin_427A20()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

// OffEdgeMotion maps the rolling motions 24, 25, 26 and 40 to 100, but only when
// MoveForward_422FC0 runs in one of them; this body takes no step.
void Jex::Motion_25_RollLoop_427BB0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_26_RollEnd_427EA0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_39_CrouchTurn_4288C0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_40_RunToRoll_427AE0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_58_ToSpeak_42F8D0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_59_DeathDropFall_42CBE0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

// Runs in the update after ToDieFinal_42C400 and touches neither eDead nor mHealth.
void Jex::Motion_60_Dead_42C4C0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_61_Respawn_42CD20()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_62_LoadedSaveSpawn_45ADD0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

// Zeroing mSpeedX here ends the slide before MoveForward_422FC0 can carry the hero over an edge in
// motion 70, the case for which it sets mVelXDecay.
void Jex::Motion_70_Knockback_428FB0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_71_KnockbackGetUp_429240()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_73_RollingKnockback_4291D0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_74_JumpIntoWell_430EC0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_75_ToInsideOfAWellLocal_431090()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_76_ToWellShotOut_431720()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_77_WellBegin_430F10()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_78_InsideWellLocal_4310A0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_79_WellShotOut_431730()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_80_ToWellBegin_430EF0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_81_InsideWellExpress_431320()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_82_WellExpressShotOut_4315A0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_83_ToWellBegin_430F00()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_84_ToInsideWellLocal_431080()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_85_ToWellShotOut_431710()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_88_HandstoneBegin_430590()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_89_HandstoneEnd_430E80()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_90_GrenadeMachineUse_430EA0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_101_LeverUse_429970()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

// Motions 102 to 126 take their animation from slot 46, which StateToAnimResource_4204F0 neither
// loads nor frees, so entering one of them relies on that slot having been filled already.
void Jex::Motion_102_YarbWalkLoop_42DCA0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_103_YarbIdle_42DCD0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_104_YarbRunSlideStop_42DF00()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_105_YarbRunTurn_42DF10()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_106_Null_42DF20()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_107_YarbHopBegin_42DF30()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_108_YarbHopMid_42DF40()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_109_YarbHopLand_42DF50()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_110_YarbRunJumpBegin_42DF60()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_111_YarbRunJumpMid_42DF70()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_112_YarbRunJumpLand_42DF80()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_113_YarbTurn_42DF90()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_114_YarbRunLoop_42DFA0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_115_YarbSpeak_4299F0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_116_Null_42DFB0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_117_YarbWalkBegin_42DFC0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_118_YarbRunBegin_42DFD0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_119_Null_42DFE0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_120_YarbRunToWalk_42DFF0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_121_YarbMidRunToWalk_42E000()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_122_YarbRunTurnToRun_42E010()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_123_YarbRunTurnToWalk_42E020()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_124_YarbWalkEnd_42DCB0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_125_YarbMidWalkEnd_42DCC0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_126_YarbBeesStruggling_42E080()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_127_SlapBomb_429A20()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_128_KnockForward_429330()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_129_RollingKnockForward_4294F0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_130_KnockForwardGetUp_429560()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

// MoveLiftUpOrDown_42F190 returns 131 and 132 as the motions that keep a lift travelling. This
// body never calls it, so the lift gets no order from here, and mPlatform stays set.
void Jex::Motion_131_LiftUseUp_42F150()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_132_LiftUseDown_42F170()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_133_LiftGrabBegin_42EF20()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_134_LiftGrabEnd_42EFE0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

// 135 is also the answer of MoveLiftUpOrDown_42F190 for a lift that has stopped at an end.
void Jex::Motion_135_LiftGrabIdle_42F000()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_136_YarbMountEnd_42E110()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_137_YarbUnmountBegin_42E2B0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_138_YarbUnmountEnd_42E390()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_139_YarbMountBegin_42E090()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_140_BeesStruggling_423F30()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

// Chosen by MoveLiftUpOrDown_42F190 when bees are near the hero; shows animation 296, the same as
// motion 140.
void Jex::Motion_141_BeesStrugglingOnLift_42F390()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_142_RockThrowStandingHold_429CE0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_143_RockThrowStandingThrow_429FD0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_144_RockThrowStandingEnd_429DE0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_145_RockThrowCrouchingHold_428930()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_146_RockThrowCrouchingThrow_4289F0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_147_ShotRolling_4295C0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_148_Shot_4296A0()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_149_PickupItem_42A030()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_150_Chant_42FD50()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_151_ChantEnd_430530()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_152_YarbFallOffEdge_42E030()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_153_YarbFall_42E040()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_154_YarbLand_42E050()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_155_YarbJumpToFall_42E060()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_156_DoorEnter_42D370()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_157_DoorExit_42D780()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_158_YarbKnockback_42E070()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

// Uses slot 63, whose resource id is 63 + 54 = 117, the first of the blocks held by
// Get_Vortaal_Resources_42F480.
void Jex::Motion_162_ToVortaal_42F410()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

void Jex::Motion_163_VortaalEnd_42F520()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

// The last entry of the table: slot 64, id 118, animation 37.
void Jex::Motion_164_PoisonGasDeath_42A120()
{
    NOT_IMPLEMENTED();
    ToIdle_422D50();
}

} // namespace Hesk
