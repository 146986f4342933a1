// The camera a save image names, looked up in the path bundle a level archive holds (the chain of
// resource blocks its path bundle file is made of) as the check before a load does for another
// level: the "Path" block of the path, its camera-name table of one name per cell of the path's
// grid. A bundle that breaks off, a block without the table's room or a grid of no cells must give
// an answer, never a read outside the bundle.
//
// Input: the path id (u16), cells across and down (a byte each, a grid of 375 x 260 cells), the
// camera's number (a byte), then the bundle.

#include "FuzzSupport.hpp"

#include "Map/PathTables.hpp"
#include "Menus/Quicksave.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace save_camera_table_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 5;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
// So that the grid's bounds stay in 16 bits.
constexpr u8 kMostCells = 80;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const u32 path = static_cast<u32>(data[0] | (data[1] << 8));
    PathData grid{};
    grid.right = static_cast<s16>((data[2] % kMostCells) * kCellWidth);
    grid.bottom = static_cast<s16>((data[3] % kMostCells) * kCellHeight);
    grid.gridWidth = kCellWidth;
    grid.gridHeight = kCellHeight;
    char name[16] = {};
    std::snprintf(name, sizeof(name), "VBP%02uC%02u", path % 100, static_cast<unsigned>(data[4] % 100));
    // Exactly the bundle's bytes, so that a read past them is seen.
    const std::vector<u8> bundle(data + kHeadBytes, data + size);
    return Fuzz::RunOneInput([&] {
        const std::string fault = Quicksave_BundleCameraFault(bundle.data(), bundle.size(), path, grid, name);
        (void) fault;
    });
}

} // namespace save_camera_table_fuzzer
