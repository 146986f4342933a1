#include "Mechanisms/HeskMusicTrigger.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

MusicTrigger* MusicTrigger::ctor_443A60(s16 /*musicType*/, s16 /*triggeredBy*/, u16 /*switchId*/, s16 /*time*/)
{
    ctor_487E10(1);
    NOT_IMPLEMENTED();
    SetDead();
    return this;
}

} // namespace Hesk
