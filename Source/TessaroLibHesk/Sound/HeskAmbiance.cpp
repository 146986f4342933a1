#include "Sound/HeskAmbiance.hpp"

namespace Hesk {

void SND_Init_Ambiance_4765C0()
{
}

void SND_Reset_Ambiance_4765E0()
{
}

} // namespace Hesk
