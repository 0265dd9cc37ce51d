// Reads a users file from arbitrary bytes. No input may crash or allocate
// beyond the file; a file that reads is written back and reads again to the
// same users and groups, and a file that does not read leaves the lists empty.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/indexed_list.h"
#include "objectbase/users.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool SameLists(IndexedList& a, IndexedList& b, bool users) {
    if (a.Count() != b.Count()) return false;
    IndexedListIter i(a), j(b);
    for (; i.IsValid() && j.IsValid(); i.Next(), j.Next()) {
        if (users) {
            const User* x = static_cast<const User*>(i.Current());
            const User* y = static_cast<const User*>(j.Current());
            if (x->GetName() != y->GetName() || x->GetInitials() != y->GetInitials() ||
                x->GetGroupName() != y->GetGroupName() || x->IsSupervisor() != y->IsSupervisor() ||
                x->CanAddUsers() != y->CanAddUsers() || x->CanChangePassword() != y->CanChangePassword() ||
                x->IsLocked() != y->IsLocked())
                return false;
        } else {
            const UserGroup* x = static_cast<const UserGroup*>(i.Current());
            const UserGroup* y = static_cast<const UserGroup*>(j.Current());
            if (x->GetName() != y->GetName() || x->GetLevel() != y->GetLevel()) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFastPasswordHashing(true);
    char* copy = static_cast<char*>(std::malloc(size ? size : 1));
    copy[0] = 0;
    std::memcpy(copy, data, size);
    FILE* in = fmemopen(copy, size ? size : 1, "rb");
    if (!in) {
        std::free(copy);
        return 0;
    }
    if (size == 0) std::fgetc(in);   // an empty stream

    IndexedList groups, users;
    const bool read = ReadUsers(in, groups, users);
    std::fclose(in);
    std::free(copy);
    if (!read) {
        Check(groups.Count() == 0 && users.Count() == 0);
        return 0;
    }
    Check(groups.Count() <= static_cast<int32_t>(size) && users.Count() <= static_cast<int32_t>(size));

    char* buffer = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&buffer, &length);
    if (!out) return 0;
    const bool written = WriteUsers(out, groups, users);
    std::fclose(out);
    Check(written);
    FILE* again = fmemopen(buffer, length ? length : 1, "rb");
    IndexedList groups2, users2;
    Check(again && ReadUsers(again, groups2, users2));
    std::fclose(again);
    std::free(buffer);
    Check(SameLists(groups, groups2, false) && SameLists(users, users2, true));
    // Every old password became a hash.
    for (IndexedListIter it(users2); it.IsValid(); it.Next())
        Check(!static_cast<const User*>(it.Current())->HasLegacyPassword());
    return 0;
}
