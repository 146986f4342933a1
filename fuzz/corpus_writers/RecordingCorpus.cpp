// Seeds of the recording target: a few frames of each game as a playback reads them, with every
// record kind, object states that match the target's live objects and ones that differ, and the
// settings buffer; plus files cut short inside a record.

#include "CorpusWriter.hpp"

#include "fixtures/Common/Recording.hpp"

#include <string>

namespace RecordingCorpus {

namespace {

using Fixtures::RecordingWriter;

constexpr std::uint32_t kBufferTag = 0x99911144;

const std::string kSettingsText = "[Control]\ncontroller = Keyboard\n\n[Tessaro]\nkeep_aspect = false\n";

std::vector<std::uint8_t> Text(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The records of a frame up to its object states: the main loop's sync points, the message pump
// with its events, the two pad reads, a random number and a clock read.
void FrameStart(RecordingWriter& writer, std::uint32_t events)
{
    writer.SyncPoint(4).SyncPoint(3);
    for (std::uint32_t i = 0; i < events; i++)
    {
        writer.Event(0x300, 0x25 + i);
    }
    writer.SyncPoint(17).Input(0x10, 0).Input(0, 0x100).Rng(0x7F).Ticks(1000).SyncPoint(14);
}

// The second game's live objects in the target: a plain object of type 19 and a living one of type 1.
void SecondGameStates(RecordingWriter& writer, std::uint32_t frame, std::int32_t x = 0x10000)
{
    writer.FrameCounter(frame).ObjectCounter(2).ObjectType(19).ObjectType(1);
    writer.LivingObjectStates(x, -0x20000, 0x30000, 4, 5, 0xFFFF, 0x8000);
}

// The first game's: a lever of type 12 and a living hero of type 43, as one untagged record.
void FirstGameStates(RecordingWriter& writer, std::uint32_t count = 2, std::int32_t health = 0x10000)
{
    writer.U32(count);
    writer.U16(12).U32(0);
    writer.U16(43).U32(1).U32(0x100000).U32(0x200000).U32(0x200000).U16(3).U16(4).U16(5);
    writer.U32(static_cast<std::uint32_t>(health));
}

std::vector<Fuzz::Seed> RecordingSeeds()
{
    std::vector<Fuzz::Seed> seeds;

    RecordingWriter second;
    second.Buffer(Text(kSettingsText));
    FrameStart(second, 2);
    SecondGameStates(second, 0);
    FrameStart(second, 0);
    SecondGameStates(second, 1, 0x50000); // a field differs
    FrameStart(second, 1);
    second.FrameCounter(2).ObjectCounter(3).ObjectType(19).ObjectType(1).ObjectType(7); // one object more
    second.LivingObjectStates(0x10000, -0x20000, 0x30000, 4, 5, 0xFFFF, 0x8000);
    FrameStart(second, 0);
    seeds.emplace_back("second-game-frames.rec", second.bytes());

    RecordingWriter first;
    first.Buffer(Text(kSettingsText));
    FrameStart(first, 1);
    FirstGameStates(first);
    FrameStart(first, 0);
    FirstGameStates(first, 2, 0x8000); // health differs
    FrameStart(first, 0);
    first.U32(3).U16(12).U32(0).U16(43).U32(0).U16(9).U32(1); // one object more, its fields cut short
    seeds.emplace_back("first-game-frames.rec", first.bytes());

    RecordingWriter longBuffer;
    longBuffer.SyncPoint(4).U32(kBufferTag).U32(64).Bytes(Text("[Tessaro]\n"));
    seeds.emplace_back("buffer-past-the-end.rec", longBuffer.bytes());

    RecordingWriter cutStates;
    cutStates.SyncPoint(4).FrameCounter(0).ObjectCounter(2).ObjectType(19).ObjectType(1).U32(0x00077777).U32(0x10000);
    seeds.emplace_back("living-states-cut-short.rec", cutStates.bytes());

    RecordingWriter oldVersion(0x1998);
    oldVersion.SyncPoint(4);
    seeds.emplace_back("old-version.rec", oldVersion.bytes());

    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("recording", RecordingSeeds);

} // namespace RecordingCorpus
