#include "Sound/Sound.hpp"

namespace {
u64 sSeqTickCalls = 0;
} // namespace

void SND_Init_4CA1F0()
{
}

void SND_Shutdown_4CA280()
{
}

void SND_Init_Ambiance_4CB480()
{
}

void SND_Reset_Ambiance_4CB4B0()
{
}

void SND_StopAll_4CB060()
{
}

bool SND_Seq_Table_Valid_4CAFE0()
{
    return false;
}

void SsSeqCalledTbyT_4FDC80()
{
    sSeqTickCalls++;
}

u64 SsSeqCalledTbyT_CallCount()
{
    return sSeqTickCalls;
}

void Start_Sounds_for_TLV_4CB530(CameraPos /*pos*/, Path_TLV* /*pTlv*/)
{
}
