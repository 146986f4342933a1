/*
 * Narrows the first game's sound record to the shared engine's by cutting the four leading fields
 * to signed bytes.
 */
#include "Sound/HeskSfxDefinition.hpp"

namespace Hesk {

namespace {

// Keeps bits 0 to 7 and reads them as signed: 127 stays 127, 200 becomes -56.
s8 SfxDefinitionLowByte(s32 value)
{
    return static_cast<s8>(static_cast<u8>(value & 0xFF));
}

} // namespace

::SfxDefinition ToSharedDefinition(const SfxDefinition& def)
{
    return ::SfxDefinition{SfxDefinitionLowByte(def.mBlockIdx),
                           SfxDefinitionLowByte(def.mProgram),
                           SfxDefinitionLowByte(def.mNote),
                           SfxDefinitionLowByte(def.mDefaultVolume),
                           def.mPitchMin,
                           def.mPitchMax};
}

} // namespace Hesk
