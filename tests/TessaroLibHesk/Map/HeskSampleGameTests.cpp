#include "fixtures/Hesk/HeskSampleGame.hpp"

#include "Animation/AnimResources.hpp"
#include "Build/GameDataNames.hpp"
#include "Core/ByteReader.hpp"
#include "Map/HeskLevelNames.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSector = 2048;

// The files of a level archive by name, read the way the first game's archive reads them: the
// directory's records, each file its sectors from its first sector.
std::map<std::string, std::vector<u8>> ArchiveFiles(const std::vector<u8>& archive)
{
    ByteReader header(archive.data(), archive.size());
    const u32 headerBytes = header.U32();
    header.Seek(16);
    const u32 count = header.U32();
    const u32 headerSectors = header.U32();
    EXPECT_EQ(headerBytes, headerSectors * kSector);
    std::map<std::string, std::vector<u8>> files;
    for (u32 i = 0; i < count; ++i)
    {
        ByteReader record(archive.data() + 32 + 24 * i, 24);
        char name[13] = {};
        record.Bytes(name, 12);
        const u32 first = record.U32();
        const u32 sectors = record.U32();
        EXPECT_TRUE(record.Ok());
        EXPECT_LE((first + sectors) * kSector, archive.size()) << name;
        const auto begin = archive.begin() + static_cast<std::ptrdiff_t>(first * kSector);
        files[name] = std::vector<u8>(begin, begin + static_cast<std::ptrdiff_t>(sectors * kSector));
    }
    EXPECT_TRUE(header.Ok());
    return files;
}

struct Chunk
{
    u32 type;
    u32 id;
    std::vector<u8> data;
};

u32 Type(const char (&chars)[5])
{
    return static_cast<u32>(chars[0]) | static_cast<u32>(chars[1]) << 8 | static_cast<u32>(chars[2]) << 16 |
           static_cast<u32>(chars[3]) << 24;
}

// The chunks of a resource file up to its "End!", which must be there.
std::vector<Chunk> Chunks(const std::vector<u8>& file)
{
    std::vector<Chunk> chunks;
    std::size_t at = 0;
    while (true)
    {
        ByteReader header(file.data() + at, file.size() - at);
        const u32 size = header.U32();
        header.Skip(4);
        const u32 type = header.U32();
        const u32 id = header.U32();
        if (!header.Ok() || size < 16 || size % 4 != 0 || size > file.size() - at)
        {
            ADD_FAILURE() << "broken chunk at " << at;
            return chunks;
        }
        if (type == Type("End!"))
        {
            return chunks;
        }
        chunks.push_back({type, id, std::vector<u8>(file.begin() + static_cast<std::ptrdiff_t>(at + 16),
                                                     file.begin() + static_cast<std::ptrdiff_t>(at + size))});
        at += size;
    }
}

std::optional<Chunk> Find(const std::vector<Chunk>& chunks, u32 type, u32 id)
{
    for (const Chunk& chunk : chunks)
    {
        if (chunk.type == type && chunk.id == id)
        {
            return chunk;
        }
    }
    return std::nullopt;
}

class HeskSampleGameTest : public ::testing::Test
{
protected:
    void SetUp() override { Fixtures::WriteHeskSampleGame(mDir.path()); }

    std::map<std::string, std::vector<u8>> Archive(const std::string& name)
    {
        return ArchiveFiles(Fixtures::ReadFileBytes(mDir.path() / name));
    }

    Fixtures::TempDir mDir;
};

TEST_F(HeskSampleGameTest, TheMarkersHoldAnEmptyPathFileAndTheMenuArchiveItsPathCameraLoadingIconAndFont)
{
    struct Case
    {
        std::string archive;
        std::vector<std::string> files;
    };
    const std::vector<Case> cases = {
        {GameDataNames::kHeskMarkerArchive1, {"HAPATH.BND"}},
        {GameDataNames::kHeskMarkerArchive2, {"HBPATH.BND"}},
        {Fixtures::HeskLevelArchiveFileName(Hesk::kMenuLevel),
         {"HMPATH.BND", "HMP01C10.CAM", "HMP01C11.CAM", "LOADING.BAN", "FONT1.FNT"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.archive);
        const auto files = Archive(c.archive);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files)
        {
            names.push_back(name);
        }
        std::vector<std::string> expected = c.files;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
    for (const char* marker : {GameDataNames::kHeskMarkerArchive1, GameDataNames::kHeskMarkerArchive2})
    {
        for (const auto& [name, bytes] : Archive(marker))
        {
            EXPECT_TRUE(Chunks(bytes).empty()) << marker << " " << name << " holds a path block";
        }
    }
}

TEST_F(HeskSampleGameTest, TheMenuPathBlockLaysOutItsRowWithItsCamerasInItsGrid)
{
    const auto files = Archive(Fixtures::HeskLevelArchiveFileName(Hesk::kMenuLevel));
    const std::optional<Chunk> path = Find(Chunks(files.at("HMPATH.BND")), Type("Path"), 1);
    ASSERT_TRUE(path);
    const std::vector<u8>& block = path->data;
    constexpr std::size_t kCells = 4 * 10;
    constexpr std::size_t kGridBytes = kCells * 8;
    ASSERT_EQ(kGridBytes, 320u) << "no collision lines: the records start where the grid ends";
    ASSERT_EQ(block.size(), 524 + kCells * 4);

    // The start camera's entry names its file, whose digits give the camera's resource id.
    const std::string entry(block.begin(), block.begin() + 8);
    EXPECT_EQ(entry, "HMP01C10");
    const u32 resourceId =
        (entry[3] - '0') * 1000u + (entry[4] - '0') * 100u + (entry[6] - '0') * 10u + (entry[7] - '0');
    EXPECT_TRUE(Find(Chunks(files.at(entry + ".CAM")), Type("Bits"), resourceId));
    // Camera 11 lies next to it, the rest of the grid is empty.
    EXPECT_EQ(std::string(block.begin() + 8, block.begin() + 16), "HMP01C11");
    for (std::size_t i = 16; i < 524; ++i)
    {
        ASSERT_EQ(block[i], 0) << "at " << i << ": two cameras and no records";
    }
    ByteReader index(block.data() + 524, kCells * 4);
    for (std::size_t cell = 0; cell < kCells; ++cell)
    {
        EXPECT_EQ(index.S32(), -1) << "cell " << cell;
    }
    EXPECT_TRUE(index.Ok());
}

TEST_F(HeskSampleGameTest, TheStartCameraIsFortyRawStripsOfOneColour)
{
    const auto files = Archive(Fixtures::HeskLevelArchiveFileName(Hesk::kMenuLevel));
    const std::optional<Chunk> bits = Find(Chunks(files.at("HMP01C10.CAM")), Type("Bits"), 110);
    ASSERT_TRUE(bits);
    const u16 pixel = Fixtures::HeskSampleCameraPixel(0, 1, 10);
    ByteReader picture(bits->data.data(), bits->data.size());
    for (int strip = 0; strip < 40; ++strip)
    {
        ASSERT_EQ(picture.U16(), 7680) << "strip " << strip;
        for (int i = 0; i < 16 * 240; ++i)
        {
            ASSERT_EQ(picture.U16(), pixel) << "strip " << strip << " pixel " << i;
        }
    }
    EXPECT_TRUE(picture.Ok());
}

TEST_F(HeskSampleGameTest, TheLoadingIconReadsBackAsItsAnimationRecordsLoopingFrames)
{
    const FlatAnimRecord record = AnimRec_Hesk(static_cast<s32>(AnimId::Loading_Icon_694));
    const auto files = Archive(Fixtures::HeskLevelArchiveFileName(Hesk::kMenuLevel));
    const std::optional<Chunk> anim =
        Find(Chunks(files.at(record.mBanName)), Type("Anim"), static_cast<u32>(record.mResourceId));
    ASSERT_TRUE(anim);
    const std::vector<u8>& data = anim->data;

    ByteReader table(data.data(), data.size());
    table.Seek(static_cast<std::size_t>(record.mFrameTableOffset));
    table.Skip(2); // frame delay
    EXPECT_EQ(table.U16(), Fixtures::kHeskLoadingIconFrames) << "frame count";
    EXPECT_EQ(table.U16(), 0) << "loop start";
    EXPECT_EQ(table.U16() & 2, 2) << "loops";
    const u32 frameInfo = table.U32();
    ASSERT_TRUE(table.Ok());

    ByteReader info(data.data(), data.size());
    info.Seek(frameInfo);
    const u32 frameHeader = info.U32();
    info.Skip(2);
    EXPECT_EQ(info.S16(), 0) << "callbacks";
    ASSERT_TRUE(info.Ok());

    ByteReader header(data.data(), data.size());
    header.Seek(frameHeader);
    const u32 palette = header.U32();
    EXPECT_EQ(header.U8(), record.mMaxW);
    EXPECT_EQ(header.U8(), record.mMaxH);
    EXPECT_EQ(header.U8(), 4) << "bits per pixel";
    EXPECT_EQ(header.U8(), 0) << "raw";
    // Raw 4-bit rows of ((w + 7) >> 2 with bit 0 cleared) video-memory units follow the header.
    const std::size_t rowBytes = static_cast<std::size_t>(((record.mMaxW + 7) >> 2) & ~1) * 2;
    EXPECT_TRUE(header.Has(rowBytes * record.mMaxH));
    ASSERT_TRUE(header.Ok());

    ByteReader colours(data.data(), data.size());
    colours.Seek(palette);
    EXPECT_EQ(colours.U32(), 16u);
    EXPECT_TRUE(colours.Has(16 * 2));
    EXPECT_TRUE(colours.Ok());
}

} // namespace
