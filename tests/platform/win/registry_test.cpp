/*
 * Exercises a registry kept in files under the fixture's root, through calls shaped like the Win32
 * ones. Keys are opened or created by a backslash path below one of two roots, values are read and
 * written through the handle, and the handle is closed again. Names compare without regard to
 * case, and string sizes reported by a query include the terminating zero.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/win/registry.h"
#include "win_root_fixture.h"

namespace {

class Registry : public WinRootTest {
protected:
    // Opens or creates the key, writes one string and closes the handle. The size passed leaves
    // out the terminating zero, though a query counts it.
    LONG Set(HKEY root, const char* path, const char* name, const std::string& value) {
        HKEY key = nullptr;
        DWORD disposition = 0;
        LONG rc = RegCreateKeyEx(root, path, KEY_ALL_ACCESS, &key, &disposition);
        if (rc != ERROR_SUCCESS)
            return rc;
        rc = RegSetValueEx(key, name, REG_SZ, reinterpret_cast<const BYTE*>(value.data()), DWORD(value.size()));
        RegCloseKey(key);
        return rc;
    }
    // Returns the value, or a marker text in angle brackets that tells a missing key from a
    // missing value when a comparison fails.
    std::string Get(HKEY root, const char* path, const char* name) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(root, path, KEY_READ, &key) != ERROR_SUCCESS)
            return "<no key>";
        char buffer[600];
        DWORD size = sizeof buffer;
        LONG rc = RegQueryValueEx(key, name, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        // The size that comes back counts the terminating zero, so one is taken off. For "1" it is
        // 2, which gives a string of one character.
        return rc == ERROR_SUCCESS ? std::string(buffer, size - 1) : "<no value>";
    }
};

}  // namespace

TEST_F(Registry, CreateReportsNewThenOpenedAndValuesRoundTrip) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark\\Morvik\\Settings", KEY_ALL_ACCESS, &key,
                             &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    // The same path in other letter case must open the existing key, not create a second one.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "software\\QUILLMARK\\morvik\\settings", KEY_ALL_ACCESS, &key,
                             &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);

    // Quotes, backslashes, line breaks, an equals sign and a bracket would break a text file that
    // stored them unescaped.
    const std::string tricky = "a \"quoted\" \\path\\ with\r\nline breaks = and ]";
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark\\Morvik\\Settings", "InstallExe", tricky), ERROR_SUCCESS);
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "Software\\Quillmark\\Morvik\\Settings", "installexe"), tricky);
    // The other root is a store of its own; keys on the way exist; case is kept.
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE"));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "SOFTWARE\\Quillmark"));
    EXPECT_EQ(RegListKeys(HKEY_CURRENT_USER).back(), "SOFTWARE\\Quillmark\\Morvik\\Settings");
}

TEST_F(Registry, QueryTellsTheSizeAndRefusesASmallBuffer) {
    ASSERT_EQ(Set(HKEY_LOCAL_MACHINE, "K", "V", "1234567890123456"), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "K", KEY_READ, &key), ERROR_SUCCESS);
    DWORD size = 0;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "V", &type, nullptr, &size), ERROR_SUCCESS);
    // Sixteen characters and the terminating zero. The null buffer makes this a question about
    // size and type.
    EXPECT_EQ(size, 17u);
    EXPECT_EQ(type, REG_SZ);
    // One byte short of the 17 needed, so the text would fit but its terminating zero would not.
    char small[16];
    std::memset(small, 'x', sizeof small);
    size = sizeof small;
    EXPECT_EQ(RegQueryValueEx(key, "V", nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    // The refused call must not write a part of the value, so the fill byte is still there.
    EXPECT_EQ(small[0], 'x');
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(Registry, KeyNamesAreOpaqueAndDotComponentsAreRefused) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // Dot components, empty components, a leading backslash and a line break are refused alike by
    // create, open and delete.
    for (const char* bad : {"SOFTWARE\\..\\..\\x", "SOFTWARE\\.", "..", "A\\\\B", "\\A", "A\nB"}) {
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, bad, KEY_ALL_ACCESS, &key, &disposition), ERROR_BADKEY) << bad;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, bad, KEY_READ, &key), ERROR_BADKEY) << bad;
        EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, bad), ERROR_BADKEY) << bad;
    }
    // Slashes and file-like names are only names: nothing appears outside the store.
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "SOFTWARE\\/etc/passwd\\x.reg", "v", "1"), ERROR_SUCCESS);
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "SOFTWARE\\/etc/passwd\\x.reg", "v"), "1");
    size_t files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(root.Path()))
        files += e.is_regular_file();
    // The one file is the store of the current user root. A key name used as a path would have
    // made others.
    EXPECT_EQ(files, 1u);
    // A trailing backslash names the same key (an empty version appended to a path).
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "SOFTWARE\\"));
}

TEST_F(Registry, SubkeyCountsAndDeletion) {
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "S\\Q\\M\\Settings", "a", "1"), ERROR_SUCCESS);
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "S\\Q\\M\\Recent File List", "b", "2"), ERROR_SUCCESS);
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "S\\Q\\Mx", "c", "3"), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "S\\Q\\M", KEY_READ, &key), ERROR_SUCCESS);
    // The 9 shows that the call really writes the count, since the expected answer is 0.
    DWORD subKeys = 0, values = 9;
    EXPECT_EQ(RegQueryInfoKey(key, &subKeys, &values), ERROR_SUCCESS);
    // Settings and Recent File List. Mx is a sibling of M, and M has no values because it was
    // created just as a parent.
    EXPECT_EQ(subKeys, 2u);
    EXPECT_EQ(values, 0u);
    // Deleting a key takes what lies below it, and nothing that only shares its prefix.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "S\\Q\\M"), ERROR_SUCCESS);
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "S\\Q\\M\\Settings"));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "S\\Q\\Mx"));
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "S\\Q\\M"), ERROR_FILE_NOT_FOUND);
    // A handle to a deleted key fails its writes.
    EXPECT_EQ(RegSetValueEx(key, "x", REG_SZ, reinterpret_cast<const BYTE*>("1"), 1), ERROR_KEY_DELETED);
    RegCloseKey(key);
    // An empty path names the root itself, which may not be deleted.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_INVALID_PARAMETER);
}
