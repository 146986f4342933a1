#include "Sound/HeskMusicController.hpp"

namespace Hesk {

s16 sBackgroundMusic_seq_id_4CFFF8 = -1;

void MusicController::Create_4436C0()
{
}

void MusicController::Shutdown_4437E0()
{
}

void MusicController::EnableMusic_443900(s16 /*enable*/)
{
}

} // namespace Hesk
