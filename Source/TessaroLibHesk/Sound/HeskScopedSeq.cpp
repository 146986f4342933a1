/*
 * Ties one ambience sequence to an object's lifetime: the kind picks a table row, the camera
 * position picks the quieter ear, and the destructor stops the sequence again. mSeqId links the
 * two ends, and -1 in it means there is nothing to stop.
 */
#include "Sound/HeskScopedSeq.hpp"

#include "Logging/Logging.hpp"
#include "Sound/HeskSound.hpp"

namespace Hesk {

namespace {

struct AmbianceKind
{
    s16 seqId; // -1: the kind plays nothing
    s16 volume;
    s16 farSideVolume;
};

const AmbianceKind kAmbianceKindTable[kAmbianceKinds] = {
    {27, 55, 15}, // 0
    {26, 55, 15}, // 1
    {28, 65, 15}, // 2
    {29, 50, 15}, // 3
    {30, 35, 10}, // 4
    {-1, 0, 0},   // 5
    {31, 50, 15}, // 6
};

} // namespace

ScopedSeq* ScopedSeq::ctor_476400(u8 kind, CameraPos position)
{
    mVoiceMask = 0;
    if (kind >= kAmbianceKinds)
    {
        LOG_ERROR("Ambience kind " << static_cast<s32>(kind) << " is not one of 0 to " << kAmbianceKinds - 1
                                   << ": nothing plays");
        // Without this the destructor would stop sequence 0, the value left by the zero fill.
        mSeqId = -1;
        return this;
    }
    const AmbianceKind& row = kAmbianceKindTable[kind];
    mSeqId = row.seqId;
    if (mSeqId >= 0)
    {
        // The side away from the source hears it faintly.
        const s16 left = position == CameraPos::eCamRight_4 ? row.farSideVolume : row.volume;
        // Kind 0 from eCamRight_4 gives 15 left and 55 right; from eCamCurrent_0 it gives 55 on
        // both sides.
        const s16 right = position == CameraPos::eCamLeft_3 ? row.farSideVolume : row.volume;
        SND_SEQ_Play_477760(static_cast<SeqId>(mSeqId), 0, left, right);
    }
    return this;
}

ScopedSeq::~ScopedSeq()
{
    if (mSeqId >= 0)
    {
        SND_Seq_Stop_477A60(static_cast<SeqId>(mSeqId));
    }
    if (mVoiceMask)
    {
        SND_Stop_Channels_Mask_4774A0(mVoiceMask);
    }
}

} // namespace Hesk
