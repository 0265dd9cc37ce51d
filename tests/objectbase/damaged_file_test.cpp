// Damaged files: cut short, with counts or lengths beyond the data, or with
// references that would make the model cyclic. Each is refused as damaged;
// none crashes or grows without bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "model/slot.h"
#include "objectbase/object_base_document.h"
#include "objectbase/object_base_file.h"
#include "tests/objectbase/fixture_writer.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

class DamagedFileTest : public testob::ObjectBaseTest {
protected:
    FileReadResult Read(const std::string& bytes) {
        ObjectBase* base = NewObjectBase();
        base->SetWarningsEnabled(false);
        FileReadResult result = testob::ReadFromBytes(*base, bytes);
        base->SetModified(false);
        ObjectBaseDocument::Close(*base, false);
        return result;
    }

    // The bytes of the object base read from `bytes` written again ("" when
    // the read or the write fails).
    std::string SaveOfRead(const std::string& bytes) {
        ObjectBase* base = NewObjectBase();
        base->SetWarningsEnabled(false);
        std::string saved;
        if (testob::ReadFromBytes(*base, bytes) == FileReadResult::Ok) saved = testob::WriteToBytes(*base);
        base->SetModified(false);
        ObjectBaseDocument::Close(*base, false);
        return saved;
    }

    static size_t FirstDifference(const std::string& a, const std::string& b) {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return i;
        return a.size() == b.size() ? std::string::npos : n;
    }

    std::string RichFile() {
        ObjectBase* base = NewObjectBase();
        testob::FillRichObjectBase(base);
        std::string bytes = testob::WriteToBytes(*base);
        base->SetModified(false);
        ObjectBaseDocument::Close(*base, false);
        return bytes;
    }
};

void PutU16(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

TEST_F(DamagedFileTest, EveryCutOfAFileIsDamaged) {
    const std::string bytes = RichFile();
    ASSERT_EQ(Read(bytes), FileReadResult::Ok);
    for (size_t length = 2; length < bytes.size(); length += 3)
        ASSERT_EQ(Read(bytes.substr(0, length)), FileReadResult::Damaged) << length << " of " << bytes.size();
    // Bytes after the data are no damage (files once grew in place).
    EXPECT_EQ(Read(bytes + std::string(100, '\x7F')), FileReadResult::Ok);
}

TEST_F(DamagedFileTest, CountsAndLengthsBeyondTheDataAreDamage) {
    fixture::File file;
    fixture::Class a;
    a.name = "A";
    file.classes.push_back(a);
    const std::string good = fixture::WriteFile(file);
    ASSERT_EQ(Read(good), FileReadResult::Ok);

    std::string manyModules = good;
    PutU16(manyModules, 4, 30000);
    EXPECT_EQ(Read(manyModules), FileReadResult::Damaged);
    std::string negative = good;
    PutU16(negative, 6, 0xFFFF);   // class count -1
    EXPECT_EQ(Read(negative), FileReadResult::Damaged);
    std::string longName = good;
    // The class name's 32-bit length (after the module count, the class
    // count and the class index).
    longName[14] = '\x7F';
    longName[15] = '\x7F';
    EXPECT_EQ(Read(longName), FileReadResult::Damaged);
}

TEST_F(DamagedFileTest, NestingAndInheritanceCyclesAreDamage) {
    // A class nested in its own slot.
    fixture::File selfNested;
    fixture::Class a;
    a.name = "A";
    selfNested.classes.push_back(a);
    fixture::Slot holder;
    holder.kind = SlotNestedClass;
    holder.nestedClassIndex = 1;
    selfNested.slots.push_back(holder);
    EXPECT_EQ(Read(fixture::WriteFile(selfNested)), FileReadResult::Damaged);

    // Two classes nested in each other.
    fixture::File mutual;
    fixture::Class b;
    b.name = "B";
    b.nested = true;
    a.nested = true;
    mutual.classes = {a, b};
    fixture::Slot aHoldsB = holder;
    aHoldsB.classIndex = 1;
    aHoldsB.nestedClassIndex = 2;
    fixture::Slot bHoldsA = holder;
    bHoldsA.classIndex = 2;
    bHoldsA.nestedClassIndex = 1;
    mutual.slots = {aHoldsB, bHoldsA};
    EXPECT_EQ(Read(fixture::WriteFile(mutual)), FileReadResult::Damaged);

    // A class its own superclass, through another one.
    fixture::File cycle;
    a.nested = b.nested = false;
    cycle.classes = {a, b};
    fixture::Link ab, ba;
    ab.owner = 1;
    ab.other = 2;
    ab.direction = 1;
    ba.owner = 2;
    ba.other = 1;
    ba.direction = 1;
    cycle.links = {ab, ba};
    EXPECT_EQ(Read(fixture::WriteFile(cycle)), FileReadResult::Damaged);
    cycle.version = 26;
    cycle.links[0].direction = 0;
    EXPECT_EQ(Read(fixture::WriteFile(cycle)), FileReadResult::Damaged);
}

// A damaged file is refused, or what it reads as is a model that survives a
// write and a read unchanged: its second save equals its first.
TEST_F(DamagedFileTest, ChangedBytesAreRefusedOrReadAsAStableModel) {
    const std::string bytes = RichFile();
    std::mt19937 random(4711);
    for (int round = 0; round < 300; ++round) {
        std::string damaged = bytes;
        const int changes = 1 + static_cast<int>(random() % 4);
        std::string where;
        for (int i = 0; i < changes; ++i) {
            const size_t at = random() % damaged.size();
            damaged[at] = static_cast<char>(random());
            where += " " + std::to_string(at);
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", changed bytes at" + where);
        const FileReadResult result = Read(damaged);
        ASSERT_TRUE(result == FileReadResult::Ok || result == FileReadResult::Damaged ||
                    result == FileReadResult::NewerVersion || result == FileReadResult::UnknownKind);
        if (result != FileReadResult::Ok) continue;
        const std::string first = SaveOfRead(damaged);
        ASSERT_FALSE(first.empty()) << "a file that reads Ok can be written";
        const std::string second = SaveOfRead(first);
        EXPECT_EQ(FirstDifference(first, second), std::string::npos) << "the second save differs from the first";
    }
}

}  // namespace
