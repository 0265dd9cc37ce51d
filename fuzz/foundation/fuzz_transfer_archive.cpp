// Reads a clipboard or drag payload as a reader would: the payload's own
// values choose what is read next. No input may crash, read out of bounds or
// allocate beyond the payload; whatever is read back must write and re-read
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/transfer_archive.h"

namespace {

struct Item {
    int kind;
    int32_t value;
    std::string text;
};

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    TransferArchive in;
    bool pasted = in.PasteFromBytes(data, static_cast<uint32_t>(size));
    Check(pasted == (size >= 4));
    Check(in.GetLength() == size);

    std::vector<Item> items;
    for (int step = 0; step < 10000 && in.IsOk() && in.Remaining() > 0; ++step) {
        int kind = static_cast<uint8_t>(in.PeekLong()) % 6;
        uint8_t selector;
        in.ReadByte(selector);
        if (!in.IsOk()) break;
        Item item{kind, 0, {}};
        switch (kind) {
        case 0: item.value = in.GetLong(); break;
        case 1: {
            uint8_t b = 0;
            in.ReadByte(b);
            item.value = b;
            break;
        }
        case 2: item.text = in.GetString().Std(); break;
        case 3: {
            StringI s;
            in.ReadStringI(s);
            item.text = s.GetStr();
            break;
        }
        case 4: {
            // A reader that checks a count before it makes that many objects.
            uint32_t count = in.GetULong();
            if (!in.CanHold(count, 4)) in.SetError();
            item.value = static_cast<int32_t>(count);
            break;
        }
        default: item.value = in.PeekLong(); break;
        }
        if (in.IsOk()) items.push_back(item);
        Check(in.GetPosition() <= in.GetLength());
    }
    if (!in.IsOk()) {
        Check(in.GetLong() == 0);
        Check(in.GetString().IsEmpty());
    }

    // What was read writes back and reads back the same.
    TransferArchive out;
    out.BeginWrite();
    for (const Item& item : items) {
        switch (item.kind) {
        case 1: out.WriteByte(static_cast<uint8_t>(item.value)); break;
        case 2: out.WriteString(String(item.text)); break;
        case 3: out.WriteCStr(item.text.c_str()); break;
        default: out.WriteLong(item.value); break;
        }
    }
    Check(out.IsOk());
    std::unique_ptr<uint8_t[]> bytes(out.CopyToHeap());
    TransferArchive back;
    Check(back.PasteFromBytes(bytes.get(), out.GetLength()));
    for (const Item& item : items) {
        switch (item.kind) {
        case 1: {
            uint8_t b;
            back.ReadByte(b);
            Check(b == static_cast<uint8_t>(item.value));
            break;
        }
        case 2: Check(back.GetString().Std() == String(item.text).Std()); break;
        case 3: {
            StringI s;
            back.ReadStringI(s);
            Check(item.text == s.GetStr());
            break;
        }
        default: Check(back.GetLong() == item.value); break;
        }
    }
    Check(back.IsOk());
    return 0;
}
