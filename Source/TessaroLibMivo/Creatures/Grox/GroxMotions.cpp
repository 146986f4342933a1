#include "Creatures/Grox/Grox.hpp"

#include "Animation/AnimResources.hpp"
#include "Logging/Logging.hpp"

const Grox::TGroxMotionFn sGrox_motion_table[Grox::kMotionCount] = {
    &Grox::M_StandIdle_0_4B4EC0,
    &Grox::M_StandToWalk_1_4B5F70,
    &Grox::M_Walking_2_4B5BC0,
    &Grox::M_StandToRun_3_4B62F0,
    &Grox::M_Running_4_4B6000,
    &Grox::M_TurnAroundStanding_5_4B6390,
    &Grox::M_Shoot_6_4B55A0,
    &Grox::M_Falling_7_4B42D0,
    &Grox::M_SlidingToStand_8_4B6520,
    &Grox::M_SlidingTurn_9_4B6680,
    &Grox::M_SlidingTurnToWalk_10_4B6800,
    &Grox::M_SlidingTurnToRun_11_4B6850,
    &Grox::M_ReloadGun_12_4B5530,
    &Grox::M_ShootToStand_13_4B5580,
    &Grox::M_SteppingToStand_14_4B8480,
    &Grox::M_StandingToStep_15_4B83B0,
    &Grox::M_DepossessingAbort_16_4B8250,
    &Grox::M_Voxcall_17_4B5290,
    &Grox::M_WalkToStand_18_4B5FC0,
    &Grox::M_Recoil_19_4B8270,
    &Grox::M_SpeakHereBoy_20_4B5330,
    &Grox::M_SpeakHi_21_4B53D0,
    &Grox::M_SpeakFreeze_22_4B53F0,
    &Grox::M_SpeakGetHim_23_4B5410,
    &Grox::M_SpeakLaugh_24_4B5430,
    &Grox::M_SpeakBullshit1_25_4B5450,
    &Grox::M_SpeakLookOut_26_4B5470,
    &Grox::M_SpeakBullshit2_27_4B5490,
    &Grox::M_SpeakPanic_28_4B54B0,
    &Grox::M_SpeakWhat_29_4B54D0,
    &Grox::M_SpeakAIFreeze_30_4B54F0,
    &Grox::M_Blurgh_31_4B5510,
    &Grox::M_Sleeping_32_4B89A0,
    &Grox::M_SleepingToStand_33_4B8C50,
    &Grox::M_Knockback_34_4B68A0,
    &Grox::M_KnockbackToStand_35_4B6A30,
    &Grox::M_Depossessing_36_4B7F30,
    &Grox::M_Possess_37_4B72C0,
    &Grox::M_OutToFall_38_4B4570,
    &Grox::M_FallingInitiate_39_4B4640,
    &Grox::M_LandingSoft_40_4B4530,
    &Grox::M_LandingFatal_41_4B4680,
    &Grox::M_ShootZ_42_4B7560,
    &Grox::M_ShootZtoStand_43_4B77E0,
    &Grox::M_Smash_44_4B6B90,
    &Grox::M_PullLever_45_4B8950,
    &Grox::M_LiftGrip_46_4B3700,
    &Grox::M_LiftUngrip_47_4B3820,
    &Grox::M_LiftGripping_48_4B3850,
    &Grox::M_LiftUp_49_4B3930,
    &Grox::M_LiftDown_50_4B3960,
    &Grox::M_Beat_51_4B6C00,
};

void Grox::vUpdateAnim_4B1320()
{
    u8** ppRes = ResForMotion_4B1E90(mCurrentMotion);
    if (!ppRes)
    {
        mCurrentMotion = 0;
        ppRes = ResForMotion_4B1E90(0);
    }
    if (!ppRes)
    {
        return;
    }
    const FlatAnimRecord rec = AnimRec_Mivo(sGrox_motion_anim_ids[mCurrentMotion]);
    mAnimation.Set_Animation_Data_409C80(rec.mFrameTableOffset, ppRes);
}

void Grox::PlayOnceThenStand()
{
    if (mCurrentMotion != 0 && (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame))
    {
        mCurrentMotion = 0;
    }
}

// The motions below do not move the guard yet.
void Grox::M_StandIdle_0_4B4EC0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_StandToWalk_1_4B5F70()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Walking_2_4B5BC0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_StandToRun_3_4B62F0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Running_4_4B6000()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_TurnAroundStanding_5_4B6390()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Shoot_6_4B55A0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Falling_7_4B42D0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SlidingToStand_8_4B6520()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SlidingTurn_9_4B6680()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SlidingTurnToWalk_10_4B6800()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SlidingTurnToRun_11_4B6850()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_ReloadGun_12_4B5530()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_ShootToStand_13_4B5580()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SteppingToStand_14_4B8480()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_StandingToStep_15_4B83B0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_DepossessingAbort_16_4B8250()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Voxcall_17_4B5290()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_WalkToStand_18_4B5FC0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Recoil_19_4B8270()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SpeakHereBoy_20_4B5330()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SpeakHi_21_4B53D0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SpeakFreeze_22_4B53F0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SpeakGetHim_23_4B5410()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SpeakLaugh_24_4B5430()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SpeakBullshit1_25_4B5450()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SpeakLookOut_26_4B5470()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SpeakBullshit2_27_4B5490()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SpeakPanic_28_4B54B0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SpeakWhat_29_4B54D0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SpeakAIFreeze_30_4B54F0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Blurgh_31_4B5510()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Sleeping_32_4B89A0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_SleepingToStand_33_4B8C50()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Knockback_34_4B68A0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_KnockbackToStand_35_4B6A30()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Depossessing_36_4B7F30()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Possess_37_4B72C0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_OutToFall_38_4B4570()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_FallingInitiate_39_4B4640()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_LandingSoft_40_4B4530()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_LandingFatal_41_4B4680()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_ShootZ_42_4B7560()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_ShootZtoStand_43_4B77E0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Smash_44_4B6B90()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_PullLever_45_4B8950()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_LiftGrip_46_4B3700()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_LiftUngrip_47_4B3820()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_LiftGripping_48_4B3850()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_LiftUp_49_4B3930()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_LiftDown_50_4B3960()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Grox::M_Beat_51_4B6C00()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}
