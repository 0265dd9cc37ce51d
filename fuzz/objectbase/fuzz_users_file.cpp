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

bool SameUser(const User& x, const User& y) {
    return x.GetName() == y.GetName() && x.GetInitials() == y.GetInitials() && x.GetGroupName() == y.GetGroupName() &&
           x.IsSupervisor() == y.IsSupervisor() && x.CanAddUsers() == y.CanAddUsers() &&
           x.CanChangePassword() == y.CanChangePassword() && x.IsLocked() == y.IsLocked() &&
           x.IsPasswordDamaged() == y.IsPasswordDamaged() && x.HasPassword() == y.HasPassword();
}

bool SameGroup(const UserGroup& x, const UserGroup& y) {
    return x.GetName() == y.GetName() && x.GetLevel() == y.GetLevel();
}

template <class T>
bool SameLists(const IndexedListBase& a, const IndexedListBase& b, bool (*same)(const T&, const T&)) {
    if (a.Count() != b.Count()) return false;
    auto as = a.Items<T>();
    auto bs = b.Items<T>();
    for (auto i = as.begin(), j = bs.begin(); i != as.end() && j != bs.end(); ++i, ++j)
        if (!same(**i, **j)) return false;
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
    Check(SameLists(groups, groups2, SameGroup) && SameLists(users, users2, SameUser));
    // Every old password became a hash.
    for (const User* user : users2.Items<User>())
        Check(!user->HasLegacyPassword());
    return 0;
}
