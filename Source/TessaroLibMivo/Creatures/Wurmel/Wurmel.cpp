// The crawler: its tables, construction, destruction, damage, the shared target claim and its own
// random stream.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Core/StaticData.hpp"
#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"

s16 sWurmelCount_5BC20E = 0;
u8 sWurmelRandomIdx_5BC20C = 0;
s32 current_target_object_id_551840 = -1;

const Wurmel::TWurmelMotionFn sWurmel_motion_table[Wurmel::kMotionCount] = {
    &Wurmel::M_Sleeping_0_42F0B0,
    &Wurmel::M_WakingUp_1_42F270,
    &Wurmel::M_Unknown_2_42F2F0,
    &Wurmel::M_Idle_3_42E850,
    &Wurmel::M_Crawl_4_42E960,
    &Wurmel::M_PatrolCry_5_42E810,
    &Wurmel::M_Knockback_6_42EAF0,
    &Wurmel::M_StopCrawling_7_42EBB0,
    &Wurmel::M_StopMidCrawlCycle_8_42EB20,
    &Wurmel::M_Fall_9_42ECD0,
    &Wurmel::M_Land_10_42F330,
    &Wurmel::M_RaiseHead_11_42F590,
    &Wurmel::M_Climb_12_42F7F0,
    &Wurmel::M_SettleOnGround_13_42FB00,
    &Wurmel::M_ExtendTongueFromEnemy_14_42FBD0,
    &Wurmel::M_RetractTongueFromEnemey_15_42FC40,
    &Wurmel::M_DeathByFalling_16_42FCE0,
    &Wurmel::M_SleepingWithTongue_17_42F370,
    &Wurmel::M_Consume_18_42FDF0,
};

const s32 sWurmel_motion_anim_ids[Wurmel::kMotionCount] = {
    102, 110, 111, 103, 116, 108, 112, 104, 105, 101, 106, 109, 98, 99, 113, 114, 115, 107, 100,
};

const Wurmel::TWurmelBrainFn sWurmel_brain_table[Wurmel::kBrainCount] = {
    &Wurmel::Brain_0_Patrol_430BA0,
    &Wurmel::Brain_1_ChasingJex_428760,
    &Wurmel::Brain_2_Scared_42D310,
    &Wurmel::Brain_3_Death_42D1E0,
};

void Wurmel::ctor_429DC0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eWurmel_50, tlvInfo);
}

void Wurmel::Init_42A170()
{
    NOT_IMPLEMENTED();
}

void Wurmel::dtor_42A3A0()
{
}

s16 Wurmel::vTakeDamage_42A5C0(BaseGameObject* /*pFrom*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

void Wurmel::vOnThrowableHit_42A590(BaseGameObject* /*pFrom*/)
{
    NOT_IMPLEMENTED();
}

void Wurmel::vOnTrapDoorOpen_42E5C0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::SetTarget_42CF50()
{
    current_target_object_id_551840 = mObjectId;
}

void Wurmel::ResetTarget_42CF70()
{
    if (current_target_object_id_551840 == mObjectId)
    {
        current_target_object_id_551840 = -1;
    }
}

s16 Wurmel::GotNoTarget_42CFA0() const
{
    return current_target_object_id_551840 == -1 && !(mLivingFlags & kElectrocuted) ? 1 : 0;
}

u8 Wurmel::NextRandom()
{
    const u8 value = sRandomBytes_546744[sWurmelRandomIdx_5BC20C];
    sWurmelRandomIdx_5BC20C = static_cast<u8>(sWurmelRandomIdx_5BC20C + 1);
    return value;
}
