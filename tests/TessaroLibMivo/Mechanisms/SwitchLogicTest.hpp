#pragma once

// What the switch controllers' and the status light's tests share: a living world with one record
// in the camera's cell, the object built from it as the factory would, frames that advance the
// frame counter, and a record cut short.

#include "Map/Path.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <string>
#include <utility>
#include <vector>

class SwitchLogicTest : public LivingWorldTest
{
protected:
    // The record alone in the camera's cell, over the lines.
    void World(Fixtures::PathRecordDesc record, const std::vector<Fixtures::PathLineDesc>& lines = {})
    {
        UseWorld(lines, {{}, {std::move(record)}});
        // Records are reset through the level table's entry for the world's path.
        *mLevelEntry = mData;
    }

    Path_TLV* Record(TlvTypes type) { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(type, 0); }
    s32 Info(TlvTypes type) { return static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(Record(type))); }

    template <class T>
    T* Build(TlvTypes type, void (T::*ctor)(Path_TLV*, s32))
    {
        auto* obj = mivo_new<T>();
        (obj->*ctor)(Record(type), Info(type));
        return obj;
    }

    // One frame of the main loop for the object, then the frame counter moves on.
    static void Step(BaseGameObject* obj)
    {
        Frame(obj);
        ++sGnFrame_5C1B84;
    }

    // The fatal error of a constructor given the record with its payload cut to payloadBytes; the
    // fault comes before any construction, so the memory is given back unbuilt.
    template <class T>
    std::string FatalOfShortRecord(Fixtures::PathRecordDesc record, std::size_t payloadBytes, TlvTypes type,
                                   void (T::*ctor)(Path_TLV*, s32))
    {
        record.payload.resize(payloadBytes);
        World(std::move(record));
        auto* unbuilt = mivo_new<T>();
        const std::string message = Fixtures::FatalOf([&] { (unbuilt->*ctor)(Record(type), Info(type)); });
        mivo_delete_free_495540(unbuilt);
        return message;
    }

    // The object goes as the delete pass would take it: the record it was built from is free to be
    // built again, its state byte untouched.
    void ExpectRecordFreedOnDestroy(BaseGameObject* obj, TlvTypes type)
    {
        Record(type)->mFlags |= Path_TLV::kFlagExists;
        Record(type)->mTlvState = 9;
        Destroy(obj);
        EXPECT_EQ(Record(type)->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);
        EXPECT_EQ(Record(type)->mTlvState, 9);
    }
};
