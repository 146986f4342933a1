#include "Sound/HeskBackgroundMusic.hpp"

namespace Hesk {

void BackgroundMusic::Create(s16 /*musicId*/)
{
}

void BackgroundMusic::Stop_476290()
{
}

} // namespace Hesk
