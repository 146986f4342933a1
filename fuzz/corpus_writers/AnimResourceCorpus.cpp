// Seeds of the anim_resource target: the 20-byte head that says how the animation is played, then
// an "Anim" resource written by the fixture writer. Between them the seeds play frames of every
// depth and compression, over 16-, 64- and 256-colour palettes, several tables (looping, holding,
// stepped backwards), switches to another table of the same resource and of a shorter copy, a
// palette loaded from the resource, mirrored and scaled draws.

#include "CorpusWriter.hpp"
#include "FrameSeeds.hpp"

#include "fixtures/Mivo/AnimationResource.hpp"

#include <cstring>
#include <string>
#include <vector>

namespace AnimResourceCorpus {

namespace {

using Fixtures::AnimFrame;
using Fixtures::AnimFrameTable;
using Fixtures::AnimResourceDesc;
using Fixtures::AnimResourceLayout;

constexpr u32 kFirstTable = 16;

// The fuzz target's head.
enum Look : u8
{
    kFlipX = 0x01,
    kFlipY = 0x02,
    kBackwards = 0x04,
    kNoFrameOffsets = 0x08,
    kSemiTrans = 0x10,
    kScaleHalf = 1 << 5,
    kScaleOneAndHalf = 2 << 5,
    kScaleQuarter = 3 << 5,
    kOtherBuffer = 0x80,
};

enum Change : u8
{
    kSwitchWithoutResource = 0,
    kSwitchSameResource = 1,
    kSwitchShorterCopy = 2,
    kBackwardsAfterSwitch = 0x04,
    kLoadPalette = 0x08,
    kNotRaw = 0x10,
};

struct Head
{
    u16 tableOffset = kFirstTable;
    u16 switchOffset = kFirstTable;
    u16 maxW = 16;
    u16 maxH = 16;
    u8 steps = 6;
    u8 stepsAfterSwitch = 4;
    u8 look = 0;
    u8 change = kSwitchWithoutResource;
    s16 frame = -1;
    u8 layer = 10;
    u8 colour = 128;
    s8 x = 40;
    s8 y = 50;
    u16 paletteOffset = 0;
    u8 drawnWidth = 0;
    u8 drawnHeight = 0;
};

void PutU16(std::vector<u8>& out, u32 value)
{
    out.push_back(static_cast<u8>(value));
    out.push_back(static_cast<u8>(value >> 8));
}

// The shorter copy of the switch leaves out the last 16 bytes: padding, so that it is the resource.
constexpr std::size_t kCopyPadding = 16;

Fuzz::Seed Seed(const std::string& name, const Head& head, const std::vector<u8>& resource)
{
    std::vector<u8> out;
    PutU16(out, head.tableOffset);
    PutU16(out, head.switchOffset);
    out.push_back(static_cast<u8>(head.maxW - 1));
    out.push_back(static_cast<u8>(head.maxH - 1));
    out.push_back(head.steps);
    out.push_back(head.stepsAfterSwitch);
    out.push_back(head.look);
    out.push_back(head.change);
    PutU16(out, static_cast<u16>(head.frame));
    out.push_back(head.layer);
    out.push_back(head.colour);
    out.push_back(static_cast<u8>(head.x));
    out.push_back(static_cast<u8>(head.y));
    PutU16(out, head.paletteOffset);
    out.push_back(head.drawnWidth);
    out.push_back(head.drawnHeight);
    out.insert(out.end(), resource.begin(), resource.end());
    if ((head.change & 3) >= kSwitchShorterCopy)
    {
        out.insert(out.end(), kCopyPadding, 0);
    }
    return {name, out};
}

std::vector<u16> Palette(u32 count)
{
    std::vector<u16> colours;
    for (u32 i = 0; i < count; ++i)
    {
        colours.push_back(static_cast<u16>(i == 0 ? 0 : (i * 5 % 32) | (i % 32) << 5 | ((i / 8) % 32) << 10));
    }
    return colours;
}

// Frames with texels below the palette's size (below 64 for the six-bit codings).
AnimFrame Frame(u8 width, u8 height, u8 depth, u8 compression, u32 seed, s16 xOffset = -4, s16 yOffset = -6)
{
    const u32 limit = depth == 4 ? 16 : (compression == 2 || compression == 3) ? 64 : 256;
    AnimFrame frame = FrameSeeds::Frame(width, height, depth == 16 ? 8 : depth, compression, limit, seed);
    frame.depth = depth;
    if (depth == 16)
    {
        for (const u8 texel : frame.texels)
        {
            frame.colours.push_back(static_cast<u16>(texel == 0 ? 0 : texel * 131 | 0x8000));
        }
        frame.texels.clear();
    }
    frame.xOffset = xOffset;
    frame.yOffset = yOffset;
    frame.boundingBox[0] = xOffset;
    frame.boundingBox[1] = yOffset;
    frame.boundingBox[2] = static_cast<s16>(xOffset + width - 1);
    frame.boundingBox[3] = static_cast<s16>(yOffset + height - 1);
    return frame;
}

AnimFrameTable Table(u32 offset, std::vector<u32> frames, u16 delay, bool loop, u16 loopStart = 0)
{
    AnimFrameTable table;
    table.offset = offset;
    table.frameDelay = delay;
    table.loop = loop;
    table.loopStartFrame = loopStart;
    table.frames = std::move(frames);
    return table;
}

// A walk and a turn: frames 0 to 3 in a looping table, frames 4 and 5 in a held one, frame 2 in both.
AnimResourceDesc TwoTables(u8 depth, u8 compression, u32 paletteCount, u8 width, u8 height)
{
    AnimResourceDesc desc;
    for (u32 i = 0; i < 6; ++i)
    {
        desc.frames.push_back(Frame(width, height, depth, compression, i * 11 + 1, static_cast<s16>(-width / 2),
                                    static_cast<s16>(-height)));
    }
    desc.tables.push_back(Table(kFirstTable, {0, 1, 2, 3}, 2, true, 1));
    desc.tables.push_back(Table(kFirstTable + 24, {4, 2, 5}, 1, false));
    desc.palette = Palette(paletteCount);
    return desc;
}

constexpr u16 kSecondTable = kFirstTable + 24;

std::vector<Fuzz::Seed> WriteAnimResourceSeeds()
{
    std::vector<Fuzz::Seed> seeds;

    {
        // Six-bit runs over 64 colours: drawn from the frame data, the video memory given back.
        const AnimResourceDesc desc = TwoTables(8, 3, 64, 24, 20);
        Head head;
        head.maxW = 24;
        head.maxH = 20;
        head.switchOffset = kSecondTable;
        head.change = kSwitchSameResource;
        seeds.push_back(Seed("8bit-runs-64-colours-switch", head, Fixtures::WriteAnimResource(desc).bytes));
    }
    {
        // The same runs over 256 colours are decoded into video memory; the switch goes to the
        // shorter copy, whose palette is loaded.
        const AnimResourceDesc desc = TwoTables(8, 3, 256, 24, 20);
        const AnimResourceLayout layout = Fixtures::WriteAnimResource(desc);
        Head head;
        head.maxW = 24;
        head.maxH = 20;
        head.switchOffset = kSecondTable;
        head.change = kSwitchShorterCopy | kLoadPalette;
        head.paletteOffset = static_cast<u16>(layout.paletteOffset);
        head.look = kFlipX;
        seeds.push_back(Seed("8bit-runs-256-colours-copy-and-palette", head, layout.bytes));
    }
    {
        // Four-bit runs, stepped backwards round the loop, set to a frame past the end.
        const AnimResourceDesc desc = TwoTables(4, 6, 16, 30, 12);
        Head head;
        head.maxW = 30;
        head.maxH = 12;
        head.steps = 9;
        head.look = kBackwards | kFlipY;
        head.frame = 100;
        head.switchOffset = kSecondTable;
        head.change = kSwitchSameResource | kBackwardsAfterSwitch;
        seeds.push_back(Seed("4bit-runs-backwards", head, Fixtures::WriteAnimResource(desc).bytes));
    }
    {
        // Raw 16-bit frames, mirrored both ways at half size, the second draw of the other buffer.
        const AnimResourceDesc desc = TwoTables(16, 0, 0, 20, 14);
        Head head;
        head.maxW = 20;
        head.maxH = 14;
        head.look = kFlipX | kFlipY | kScaleHalf | kOtherBuffer | kSemiTrans;
        head.colour = 0x41;
        head.switchOffset = kSecondTable;
        head.change = kSwitchShorterCopy;
        seeds.push_back(Seed("16bit-raw-mirrored-half", head, Fixtures::WriteAnimResource(desc).bytes));
    }
    {
        // Six-bit packing over 256 colours, drawn at a size of its own, without frame offsets.
        const AnimResourceDesc desc = TwoTables(8, 2, 256, 16, 10);
        Head head;
        head.maxW = 16;
        head.maxH = 10;
        head.look = kScaleOneAndHalf | kNoFrameOffsets;
        head.drawnWidth = 40;
        head.drawnHeight = 30;
        seeds.push_back(Seed("8bit-packing-drawn-larger", head, Fixtures::WriteAnimResource(desc).bytes));
    }
    {
        // Raw frames larger than the largest frame given: the upload is cut to the rectangle.
        const AnimResourceDesc desc = TwoTables(8, 0, 256, 40, 20);
        Head head;
        head.maxW = 24;
        head.maxH = 12;
        head.switchOffset = kSecondTable;
        head.change = kSwitchSameResource;
        seeds.push_back(Seed("8bit-raw-larger-than-largest", head, Fixtures::WriteAnimResource(desc).bytes));
    }
    for (const u8 compression : {4, 5})
    {
        // LZ frames over 256 colours are decoded; over 64 colours the first draw gave the video
        // memory back, and they are not uploaded.
        for (const u32 colours : {256u, 64u})
        {
            const AnimResourceDesc desc = TwoTables(8, compression, colours, 20, 16);
            Head head;
            head.maxW = 20;
            head.maxH = 16;
            head.look = kScaleQuarter;
            head.change = kSwitchSameResource | kLoadPalette;
            head.paletteOffset = static_cast<u16>(Fixtures::WriteAnimResource(desc).paletteOffset);
            seeds.push_back(Seed("8bit-lz" + std::to_string(compression) + "-" + std::to_string(colours) + "-colours",
                                 head, Fixtures::WriteAnimResource(desc).bytes));
        }
    }
    {
        // A raw four-bit frame first: the animation keeps its video memory, and the four-bit runs
        // after it are decoded into it. A one-frame table of delay 0 to switch to.
        AnimResourceDesc desc;
        desc.frames = {Frame(16, 8, 4, 0, 3), Frame(16, 8, 4, 6, 5), Frame(16, 8, 4, 6, 9)};
        desc.tables.push_back(Table(kFirstTable, {0, 1, 2}, 1, true));
        desc.tables.push_back(Table(kSecondTable, {2}, 0, false));
        desc.palette = Palette(16);
        Head head;
        head.maxW = 16;
        head.maxH = 8;
        head.switchOffset = kSecondTable;
        head.change = kSwitchShorterCopy | kLoadPalette;
        head.paletteOffset = static_cast<u16>(Fixtures::WriteAnimResource(desc).paletteOffset);
        seeds.push_back(Seed("4bit-raw-then-runs", head, Fixtures::WriteAnimResource(desc).bytes));
    }
    {
        // Frames of the same table in every depth and compression: only frame 0 says the depth.
        AnimResourceDesc desc;
        desc.frames = {Frame(16, 12, 8, 3, 1), Frame(16, 12, 4, 6, 2), Frame(16, 12, 16, 0, 3),
                       Frame(16, 12, 8, 2, 4), Frame(16, 12, 8, 4, 5), Frame(16, 12, 8, 0, 6)};
        desc.tables.push_back(Table(kFirstTable, {0, 1, 2, 3, 4, 5}, 1, true, 2));
        desc.palette = Palette(256);
        Head head;
        head.steps = 14;
        head.frame = 3;
        head.change = kSwitchSameResource;
        seeds.push_back(Seed("mixed-depths-and-compressions", head, Fixtures::WriteAnimResource(desc).bytes));
    }
    {
        // Frames that carry callback words: the do-nothing commands, an index past the table, and a
        // count larger than the words written (which walks on into the frame's own header).
        AnimResourceDesc desc = TwoTables(8, 3, 64, 12, 12);
        for (std::size_t i = 0; i < desc.frames.size(); ++i)
        {
            AnimFrame& frame = desc.frames[i];
            frame.callbacks = {{0, {Fixtures::CallbackOffsets(3, -4)}}, {1, {0}}};
            if (i == 2)
            {
                frame.callbacks.push_back({9, {0}});
            }
            if (i == 4)
            {
                frame.callbackCount = 6;
            }
        }
        AnimResourceLayout layout = Fixtures::WriteAnimResource(desc);
        Head head;
        head.maxW = 12;
        head.maxH = 12;
        head.switchOffset = kSecondTable;
        head.change = kSwitchShorterCopy;
        seeds.push_back(Seed("frames-with-callbacks", head, layout.bytes));
    }
    {
        // The loading icon of the second game, as the start-up plays it.
        const AnimResourceDesc desc = Fixtures::LoadingIconAnimation();
        Head head;
        head.tableOffset = static_cast<u16>(desc.tables[0].offset);
        head.switchOffset = head.tableOffset;
        head.maxW = 50;
        head.maxH = 38;
        head.steps = 12;
        head.x = 100;
        head.y = 110;
        head.layer = 41;
        seeds.push_back(Seed("loading-icon", head, Fixtures::WriteAnimResource(desc).bytes));
    }
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("anim_resource", WriteAnimResourceSeeds);

} // namespace AnimResourceCorpus
