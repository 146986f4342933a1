#pragma once

#include "Core/BitField16.hpp"
#include "Core/BitField32.hpp"
#include "Core/BitField8.hpp"
#include "Core/Types.hpp"

// The first game's flag-word families; the operations are the ones both games share.
namespace Hesk {

// Mask operations on a path record's flags byte.
using BitField8_TlvFlags = ::BitField8;

// The 16-bit words whose flag enums are not written yet hold plain 16-bit masks: an unscoped enum
// over u16 converts to them as it stands, so an owner can pass its enum's values at once and later
// name the enum here.
using BitField16_LivingFlags = ::BitField16<u16>;
using BitField16_YarbFlags = ::BitField16<u16>;
using BitField16_JexFlags1 = ::BitField16<u16>;
using BitField16_JexFlags2 = ::BitField16<u16>;
using BitField16_GroxDisabledResources = ::BitField16<u16>;

// Mask operations on an animation's and a shadow's 32-bit flag words.
using BitField32_AnimFlags = ::BitField32;
using BitField32_ShadowFlags = ::BitField32;

} // namespace Hesk
