#include "Sound/HeskBackgroundMusic.hpp"

namespace Hesk {

void CreateBackgroundMusic(s16 /*musicId*/)
{
}

} // namespace Hesk
