#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Creatures/BrainTable.hpp"

struct Path_TLV;

// The armed guard. Not built yet: it dies at once.
class Grox : public BaseZaduzGameObject
{
public:
    using TGroxBrainFn = s16 (Grox::*)();

    static constexpr s16 kBrainCount = 36;

    void ctor_4B1370(Path_TLV* pTlv, s32 tlvInfo);

    void SetBrain(TGroxBrainFn fn)
    {
        mBrain.Set(fn);
    }

    bool BrainIs(TGroxBrainFn fn) const
    {
        return mBrain.Is(fn);
    }

    // The brain as the save record stores it, and back; an index outside the table is refused.
    s16 BrainSaveIndex() const;
    bool SetBrainFromSaveIndex(s32 index);

    // Runs the current brain once; its answer is the next sub-state.
    void RunBrain();

    s16 Brain_Death_0_4BBFB0();
    s16 Brain_ReturnControlToJexAndDie_1_4BC410();
    s16 Brain_Possessed_2_4BBCF0();
    s16 Brain_DeathDropDeath_3_4BC1E0();
    s16 Brain_ListeningToBostrel_4_4B9D20();
    s16 Brain_Empty_5_4B3220();
    s16 Brain_Empty_6_4B3420();
    s16 Brain_SpottedEnemy_7_4B3240();
    s16 Brain_Empty_8_4B3120();
    s16 Brain_Empty_9_4B3440();
    s16 Brain_EnemyDead_10_4B3460();
    s16 Brain_KilledEnemy_10_4B35C0();
    s16 Brain_PanicTurning_12_4BC490();
    s16 Brain_PanicRunning_13_4BC780();
    s16 Brain_PanicYelling_14_4BCA70();
    s16 Brain_Idle_15_4BD800();
    s16 Brain_StopChasing_16_4BCE30();
    s16 Brain_Chasing_17_4BCBD0();
    s16 Brain_StartChasing_18_4BCEB0();
    s16 Brain_Turning_19_4BDDD0();
    s16 Brain_StoppingNextToTallek_20_4BF1E0();
    s16 Brain_Walking_21_4BE0C0();
    s16 Brain_GetAlertedTurn_22_4BE990();
    s16 Brain_GetAlerted_23_4BEC40();
    s16 Brain_BeatingUp_24_4BF2B0();
    s16 Brain_DiscussionWhat_25_4BF380();
    s16 Brain_Empty_26_4BF620();
    s16 Brain_Empty_27_4BF600();
    s16 Brain_ZShooting_28_4BFA70();
    s16 Brain_Shooting_29_4BF750();
    s16 Brain_ZSpottedEnemy_30_4BFA30();
    s16 Brain_WakingUp_31_4B9390();
    s16 Brain_Inactive_32_4B9430();
    s16 Brain_Paused_33_4B8DD0();
    s16 Brain_Sleeping_34_4B9170();
    s16 Brain_ChaseAndDisappear_35_4BF640();

    s16 mBrainSubState = 0;

private:
    CreatureBrain<Grox, s16> mBrain;
};

extern const Grox::TGroxBrainFn sGrox_brain_table[Grox::kBrainCount];
extern const BrainFunctionData<Grox, s16> sGroxBrainFunctionData[Grox::kBrainCount];
