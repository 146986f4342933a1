#pragma once

// What the beasts' save-record tests share: reading a field of a written record, writing one over a
// filler, and restoring one through its reader with the first update's fix-up alone.

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoTypes.hpp"
#include "Creatures/BeastFrame.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace BeastSaveTestKit {

// The signed field of 1, 2 or 4 bytes at the offset (a byte is read unsigned).
inline s32 FieldAt(const std::vector<u8>& b, std::size_t at, s32 width)
{
    if (width == 1)
    {
        return b[at];
    }
    if (width == 2)
    {
        s16 v = 0;
        std::memcpy(&v, b.data() + at, sizeof(v));
        return v;
    }
    s32 v = 0;
    std::memcpy(&v, b.data() + at, sizeof(v));
    return v;
}

// The record the beast writes over a buffer of the filler, which its unwritten bytes keep.
template <class TBeast>
std::vector<u8> Save(TBeast* beast, u8 fill)
{
    std::vector<u8> bytes(TBeast::kSaveStateSize, fill);
    EXPECT_EQ(beast->vGetSaveState(bytes.data()), TBeast::kSaveStateSize);
    return bytes;
}

// The one beast of the type the reader makes from the bytes, after its first update's fix-up of the
// references(beast) it keeps (no brain, no motion); null when it made none or more.
template <class TBeast, class Create, class References>
TBeast* Restore(MivoTypes type, Create create, const std::vector<u8>& bytes, References references)
{
    const std::size_t before = Fixtures::ObjectsOfType<TBeast>(type).size();
    EXPECT_EQ(create(bytes.data(), bytes.size()), TBeast::kSaveStateSize);
    const std::vector<TBeast*> all = Fixtures::ObjectsOfType<TBeast>(type);
    EXPECT_EQ(all.size(), before + 1);
    if (all.size() != before + 1)
    {
        return nullptr;
    }
    TBeast* beast = all.back();
    EXPECT_TRUE(beast->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
    BeastFrame::AfterLoadFixUp(*beast, references(*beast));
    return beast;
}

} // namespace BeastSaveTestKit
