#pragma once

// What the beasts' save records share: references kept as stable ids, flags set from saved bytes,
// and the refusal of a saved frame that the motion's animation does not have.

#include "Animation/Animation.hpp"
#include "Core/Types.hpp"

#include <cstddef>

namespace BeastSave {

// The stable id of the object an id names: -1 for none or gone.
s32 ReferenceStableId(s32 id);

void SetAnimFlag(Animation& anim, u32 flag, bool on);

// The saved frame must lie in the frame table of the animation at the offset in the loaded "Anim"
// block; -1 is a table not yet stepped. A block that is not loaded, a table outside it or a frame
// outside the table ends the load naming the record and the field.
void ValidateSavedFrame(const char* recordName, s32 resourceId, s32 frameTableOffset, s16 motion,
                        std::size_t motionOffset, s16 frame, std::size_t frameOffset);

} // namespace BeastSave
