#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

class BaseGameObject;

// The hero's destroyer form. It stands where the hero stood, zaps every killable enemy and hazard
// of the camera in turn with a bolt, then turns back and hands over to the hero. It is not saved
// and dies on a level or path change.
class Vortaal : public BaseZaduzGameObject
{
public:
    enum States : s16
    {
        eTransforming_0 = 0,
        eFindTarget_1 = 1,
        eTransformBack_2 = 2,
        eWaitForEnd_3 = 3,
        eZapping_4 = 4,
    };

    ~Vortaal() override { dtor_4AEBC0(); }

    // Takes the active hero's place.
    void ctor_4AEA20();
    void dtor_4AEBC0();

    void vUpdate() override { vUpdate_4AEDE0(); }
    void vScreenChanged() override { vScreenChange_4AF650(); }
    void vOnThrowableHit(BaseGameObject* /*pFrom*/) override {}

    void vUpdate_4AEDE0();
    void vScreenChange_4AF650();

    // Mines, bombs, guards, guard dogs, the boss and security orbs, drawn, not dying, on the camera.
    static bool CanKill_4AEC50(BaseZaduzGameObject* pObj);
    // The creatures among them: they die by electrocution, the rest by damage.
    static bool CanElectrocute_4AED10(BaseZaduzGameObject* pObj);

    s16 mState = eTransforming_0;
    s32 mZapUntilFrame = 0;
    s32 mFlashFrame = 0;
    s32 mZapLineId = -1;
    s32 mTargetId = -1;
    s16 mTargetCanBeElectrocuted = 0;
    s16 mKilledSomething = 0;

private:
    void FindAndZapTarget();
    // Moves the bolt's ends to the centres of the form and the target.
    void AimBolt(BaseGameObject* pBolt, BaseZaduzGameObject* pTarget);
};
