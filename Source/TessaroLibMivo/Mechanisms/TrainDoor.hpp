#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/Door.hpp"

struct Path_TLV;

// Offsets of the train door's path record (kind 111, 20 bytes).
namespace TrainDoorRecord {
inline constexpr s32 kDirection = 16; // u32; 1: drawn mirrored
inline constexpr s32 kSize = 20;
} // namespace TrainDoorRecord

// A door that is open when the hero arrives through it and closes behind him once, silently; its
// record's state byte keeps it closed when it is built again. Of the door it uses the record
// reference and the state only.
class TrainDoor : public Door
{
public:
    static constexpr s32 kArtResourceId = 2013;
    static constexpr s32 kAnimClosed = 735;
    static constexpr s32 kAnimClosing = 736;

    void ctor_4DD090(Path_TLV* pTlv, s32 tlvInfo);
    ~TrainDoor() override { dtor_4DD200(); }
    void dtor_4DD200();

    void vUpdate() override { vUpdate_4DD2A0(); }
    void vUpdate_4DD2A0();
};

// Where the train door stands; its drawing position adds the debug overlay's tweak offsets.
extern FixedPoint sTrainDoorXPos_BB4AA0;
extern FixedPoint sTrainDoorYPos_BB4AA4;
