#include "Renderer/Bitmap.hpp"

Bitmap* spBitmap_C2D038 = nullptr;
Bitmap sPsxVram_C1D160;
s32 sNumRenderedPrims_C2D03C = 0;

void BMP_Draw_String_4F2230(Bitmap* /*bitmap*/, s32 /*x*/, s32 /*y*/, u32 /*colour*/, s32 /*flags*/, const char* /*text*/)
{
}
