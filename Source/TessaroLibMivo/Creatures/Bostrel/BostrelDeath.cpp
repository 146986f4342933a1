#include "Creatures/Bostrel/Bostrel.hpp"

#include "Core/ObjectIds.hpp"
#include "Logging/Logging.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Sound/MusicController.hpp"

// The end of a life, in its least form: the music stops and the boss goes. Its respawn through the
// spawn switch and the switches of its end are not made yet.
void Bostrel::ToDead_43F640()
{
    NOT_IMPLEMENTED();
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
    mFlags.Set(kDead);
}

// The records under the boss: its death drops are not read yet.
void Bostrel::vOn_TLV_Collision_4404A0(Path_TLV* /*pTlv*/)
{
    NOT_IMPLEMENTED();
}

void Bostrel::vOnTrapDoorOpen_444120()
{
    auto* pPlatform = dynamic_cast<PlatformBase*>(mPlatformId == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(mPlatformId));
    if (!pPlatform)
    {
        return;
    }
    mLastLineY = mPosY;
    pPlatform->vRemoveCount(this);
    mPlatformId = -1;
    SetAnim_43F9C0(6, 1);
}

// Hit by bullets: for now only the fall of a boss without a floor; bullets do not move it here yet.
void Bostrel::M_GetShot_21_443A60()
{
    NOT_IMPLEMENTED();
    if (!mCollisionLine)
    {
        M_Fall_7_443510();
        if (mCurrentMotion != 21)
        {
            SetAnim_43F9C0(21, 1);
        }
    }
}

// The footstep points the small critters read are not written yet.
void Bostrel::Update_Quibb_WatchPoints_440600()
{
    NOT_IMPLEMENTED();
}
