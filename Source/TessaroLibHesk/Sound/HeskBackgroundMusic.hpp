#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// Starts the level's looping background sequence on its first update and then ends. The sequence
// it started stays recorded (sBackgroundMusic_seq_id_4CFFF8), so that it can be stopped and
// restarted around movies and pauses.
class BackgroundMusic final : public BaseGameObject
{
public:
    void ctor_476370(s16 musicId);

    void VUpdate() override;

    // Each only when a sequence is recorded.
    static void Play_4762B0();
    static void Stop_476290();

    s16 mMusicId = -1;
};

} // namespace Hesk
