// The web spinner's brain table; each brain lives with its concern.
#include "Creatures/Spindrel/Spindrel.hpp"

// Lists the spinner's brains in two parallel arrays, one of bare method pointers and one that
// pairs each method with a name and a number. The position in either array is the brain's number,
// as in the method names, so both must keep the same order. An entry too many fails to compile,
// while one too few leaves a null pointer at the end.
const Spindrel::TSpindrelBrainFn sSpindrel_brain_table[Spindrel::kBrainCount] = {
    &Spindrel::Brain_0_Patrol_4835B0,
    &Spindrel::Brain_1_Death_484CD0,
    &Spindrel::Brain_2_ChasingJex_4859D0,
    &Spindrel::Brain_3_SurpriseWeb_4851B0,
    &Spindrel::Brain_4_Unused_48F8F0,
    &Spindrel::Brain_5_SpottedMeat_486880,
    &Spindrel::Brain_6_Possessed_484BC0,
    &Spindrel::Brain_7_DeathDrop_484FF0,
    &Spindrel::Brain_8_ControlledByVoxcall_48DFC0,
    &Spindrel::Brain_9_SpindrelSpawn_48ED80,
};

const BrainFunctionData<Spindrel, s16> sSpindrel_brain_function_data[Spindrel::kBrainCount] = {
    {&Spindrel::Brain_0_Patrol_4835B0, "Brain_0_Patrol", 0x402A7C},
    {&Spindrel::Brain_1_Death_484CD0, "Brain_1_Death", 0x404223},
    {&Spindrel::Brain_2_ChasingJex_4859D0, "Brain_2_ChasingJex", 0x401799},
    {&Spindrel::Brain_3_SurpriseWeb_4851B0, "Brain_3_SurpriseWeb", 0x401645},
    {&Spindrel::Brain_4_Unused_48F8F0, "Brain_4_Unused_4", 0x48F8F0},
    {&Spindrel::Brain_5_SpottedMeat_486880, "Brain_5_SpottedMeat", 0x4012E4},
    {&Spindrel::Brain_6_Possessed_484BC0, "Brain_6_Possessed", 0x40187F},
    {&Spindrel::Brain_7_DeathDrop_484FF0, "Brain_7_DeathDrop", 0x4021A3},
    {&Spindrel::Brain_8_ControlledByVoxcall_48DFC0, "Brain_8_ControlledByVoxcall_8", 0x4010B4},
    {&Spindrel::Brain_9_SpindrelSpawn_48ED80, "Brain_9_SpindrelSpawn", 0x401EE7},
};
