// TEMPORARY until the display lands.
#include "Screen/HeskPsxDisplay.hpp"
namespace Hesk {
const PsxDisplayParams gPsxDisplayParams_4BB830 = {0};
PsxDisplay gPsxDisplay_504C78;
namespace { PrimHeader* sOt[256]; }
void PsxDisplay::ctor_40DAB0(const PsxDisplayParams*) {}
void PsxDisplay::PSX_Display_Render_OT_40DD20() {}
// The same static table comes back whatever mBufferIndex holds; its 256 slots start out null.
PrimHeader** PsxDisplay::OrderingTable() { return sOt; }
}
