// A sound bank as the sound layer loads it: the header is opened, the body transferred with
// "sounds.dat" from the working directory, a note of every program is started and the envelopes
// run, then every bank is closed. Header and body sit in buffers of their exact length.

#include "FuzzSupport.hpp"
#include "SoundFuzzInput.hpp"

#include "Sound/MidiVoices.hpp"
#include "Sound/MivoPsxSpuApiVars.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundBank.hpp"
#include "Sys/SysTicks.hpp"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace sound_bank_fuzzer {

namespace {

u64 sNow = 0;

u64 SteppingClock()
{
    return sNow++;
}

void NoPause()
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (::chdir(Fuzz::ScratchFolder().c_str()) != 0)
    {
        std::abort();
    }
    Sys_SetTicksSource(&SteppingClock);
    MIDI_SetWaitPause(&NoPause);
    GetSoundAPI().mCreateDS(22050, 16, 1);
    SsSetMVol_4FC360(127, 127);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::SoundBankInput input = Fuzz::SplitSoundBankInput(data, size);
    Fuzz::WriteScratchFile("sounds.dat", input.soundsDat.data(), input.soundsDat.size());

    Fuzz::RunOneInput([&] {
        const s16 bank = SsVabOpenHead_4FC620(input.header.empty() ? nullptr : input.header.data(),
                                              static_cast<u32>(input.header.size()));
        if (bank < 0)
        {
            return;
        }
        SsVabTransBody_4FC840(input.body.data(), static_cast<u32>(input.body.size()), bank);
        for (s32 program = 0; program < kBankPrograms; ++program)
        {
            MIDI_PlayMidiNote_4FCB30(bank, program, 60 << 8, 127, 127, 100);
        }
        for (s32 step = 0; step < 4; ++step)
        {
            sMidiTime_BD1CEC += 5000;
            MIDI_ADSR_Update_4FDCE0();
        }
    });

    SsVabCloseAll();
    std::memset(sMidi_Channels_C14080, 0, sizeof(sMidi_Channels_C14080));
    for (auto& header : spVabHeaders_C13160)
    {
        header = nullptr;
    }
    return 0;
}

} // namespace sound_bank_fuzzer
