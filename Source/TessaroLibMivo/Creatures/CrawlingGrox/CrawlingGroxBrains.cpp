#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

s16 CrawlingGrox::Brain_0_Sleeping_419DE0()
{
    return mBrainSubState;
}

s16 CrawlingGrox::Brain_1_Idle_419F60()
{
    return 0;
}

s16 CrawlingGrox::Brain_2_PanicGetALocker_419FE0()
{
    return mBrainSubState;
}

s16 CrawlingGrox::Brain_3_Possessed_41A5B0()
{
    return mBrainSubState;
}

s16 CrawlingGrox::Brain_4_GetKilled_41A880()
{
    return mBrainSubState;
}

s16 CrawlingGrox::Brain_5_Transformed_41ADF0()
{
    return 0;
}

s16 CrawlingGrox::HandleEnemyStopper_41C740(FixedPoint /*unused*/)
{
    return 0;
}

void CrawlingGrox::vPossessed_4195F0() {}
