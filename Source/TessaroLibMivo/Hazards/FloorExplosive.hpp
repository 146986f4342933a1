#pragma once

#include "Core/Types.hpp"

class Animation;
class BaseZaduzGameObject;
struct Path_TLV;

// What the explosives that lie on a floor (the mine, the timed mine and the bomb) share.

// At the middle of the record's top edge, moved down onto a floor of its plane within 24 below,
// whose line it then stands on.
void PlaceOnFloorOfRecord(BaseZaduzGameObject& self, const Path_TLV* pTlv);

// A living object that sets off explosives, drawn, of the explosive's sprite scale, whose x lies
// inside the explosive's box, whose feet are less than contactTolerance below its bottom and whose
// box meets it.
bool IsSteppedOn(BaseZaduzGameObject& self, s32 contactTolerance);

// The blast where the explosive lies, at its size.
void BlowUpWhereItLies(const BaseZaduzGameObject& self);

// The light over the body: semi-transparent and blended, on the body's layer and scale, tinted
// the grey given.
void TintLight(Animation& light, const BaseZaduzGameObject& self, u8 grey);

// The screen change about to happen leaves the current level or path.
bool ScreenChangeLeavesPath();
