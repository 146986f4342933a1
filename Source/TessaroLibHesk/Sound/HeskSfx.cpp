#include "Sound/HeskSfx.hpp"

namespace Hesk {

s32 SFX_Play_43AE60(u8 /*sfxId*/, s16 /*volume*/, s16 /*pitch*/, BaseAnimatedWithPhysicsGameObject* /*object*/)
{
    return 0;
}

void Start_Sounds_for_TLV_476640(CameraPos /*position*/, Path_TLV* /*tlv*/)
{
}

} // namespace Hesk
