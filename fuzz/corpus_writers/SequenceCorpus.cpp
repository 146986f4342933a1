// Seeds of the sequence target: SEQ files from the fixture writer with notes under running status,
// layered notes, program changes, bends, sysex, tempo and other meta events, marker loops (counted
// and endless), notes of a gap program denser than the gap, and streams cut short or without an
// end of track.

#include "CorpusWriter.hpp"

#include "fixtures/Common/SoundBank.hpp"

namespace SequenceCorpus {

namespace {

using Fixtures::SeqWriter;

std::vector<Fuzz::Seed> SequenceSeeds()
{
    std::vector<Fuzz::Seed> seeds;

    SeqWriter tune;
    tune.ProgramChange(0, 0, 1).NoteOn(0, 0, 60, 100).Running(0, 64, 90).Running(240, 67, 80);
    tune.NoteOff(240, 0, 60).NoteOn(0, 0, 60, 0).Running(0, 67, 0).PitchBend(10, 0, 0x00, 0x50);
    tune.NoteOn(0, 1, 62, 70).NoteOn(0, 1, 62, 70).NoteOff(100, 1, 62).NoteOff(100, 1, 62).EndOfTrack(0);
    seeds.emplace_back("notes-and-running-status.seq", tune.bytes());

    SeqWriter events(96, 600000, 0);
    events.Sysex(0, {1, 2, 3, 0xF7}).Tempo(0, 300000).Meta(0, 0x03, {'t', 'r'}).Byte(0).Byte(0xF8);
    events.NoteOn(0, 2, 72, 127).Tempo(96, 20000000).NoteOff(1, 2, 72).EndOfTrack(0);
    seeds.emplace_back("sysex-tempo-meta.seq", events.bytes());

    SeqWriter loops;
    loops.LoopStart(0, 0, 2).NoteOn(0, 3, 60, 100).NoteOff(50, 3, 60).LoopEnd(0, 0);
    loops.LoopStart(0, 0, 127).NoteOn(0, 4, 48, 100).NoteOff(30, 4, 48).Marker(0, 0, 7).LoopEnd(0, 0).EndOfTrack(0);
    seeds.emplace_back("marker-loops.seq", loops.bytes());

    SeqWriter timeless;
    timeless.NoteOn(0, 0, 60, 100).LoopStart(0, 0, 127).LoopEnd(0, 0).EndOfTrack(0);
    seeds.emplace_back("endless-loop-without-time.seq", timeless.bytes());

    // Notes of a gap program closer together than the gap, repeated for ever.
    SeqWriter dense;
    dense.ProgramChange(0, 0, 5);
    for (int i = 0; i < 40; ++i)
    {
        dense.NoteOn(0, 0, static_cast<std::uint8_t>(40 + i), 100);
    }
    dense.EndOfTrack(1);
    seeds.emplace_back("dense-gap-notes.seq", dense.bytes());

    SeqWriter cut;
    cut.NoteOn(0, 0, 60, 100).NoteOff(10, 0, 60).Delta(0).Byte(0x90).Byte(61);
    seeds.emplace_back("cut-short.seq", cut.bytes());

    SeqWriter orphan;
    orphan.Byte(0).Byte(0x40).Byte(0x40).NoteOn(0, 0, 60, 100).EndOfTrack(10);
    seeds.emplace_back("data-without-status.seq", orphan.bytes());

    seeds.emplace_back("resolution-0.seq", SeqWriter(0).EndOfTrack(0).bytes());
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("sequence", SequenceSeeds);

} // namespace SequenceCorpus
