#pragma once

#include "Sound/SoundBlockInfo.hpp"

namespace Hesk {

// One sound bank of a level: its header and body files in the level archive. A level's list ends
// at the first entry without a header name. The first game's rows are the shared engine's rows:
// the sound layer fills in the bank id and the loaded header, and the spare field stays 0.
using SoundBlockInfo = ::SoundBlockInfo;

} // namespace Hesk
