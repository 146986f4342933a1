#pragma once
// TEMPORARY interface until the display lands.
#include "Core/Types.hpp"
struct PrimHeader;
namespace Hesk {
struct PsxDisplayParams { s16 a; };
extern const PsxDisplayParams gPsxDisplayParams_4BB830;
class PsxDisplay
{
public:
    void ctor_40DAB0(const PsxDisplayParams* params);
    void PSX_Display_Render_OT_40DD20();
    PrimHeader** OrderingTable();
};
extern PsxDisplay gPsxDisplay_504C78;
}
