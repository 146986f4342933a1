#pragma once

// The seeds of the record targets: the input's head bytes, then the record's payload as the fixture
// writer makes it, cut to the bytes asked for (a short one makes a record too short for its fields).

#include "fixtures/Mivo/PathRecords.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace RecordSeeds {

inline std::vector<std::uint8_t> HeadThenPayload(std::vector<std::uint8_t> head, const Fixtures::PathRecordDesc& record,
                                                 std::size_t payload)
{
    head.insert(head.end(), record.payload.begin(), record.payload.begin() + std::min(payload, record.payload.size()));
    return head;
}

} // namespace RecordSeeds
