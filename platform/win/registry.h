// The registry, kept in files under the stand-in root: one store per root key
// (registry/HKEY_LOCAL_MACHINE.reg, registry/HKEY_CURRENT_USER.reg). Key paths are
// names inside a store, never file paths: components are separated by '\', compared
// without regard to ASCII case, keep the case they were created with, and may not be
// empty, "." or ".." or hold control characters. A trailing '\' is ignored. Values are
// strings (REG_SZ) stored byte for byte. Every call reads the store and writes it back
// (temporary file, renamed over it) when it changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/string.h"
#include "platform/win/wintypes.h"

using LONG = long;
using BYTE = unsigned char;

struct RegKeyHandle;
using HKEY = RegKeyHandle*;

extern const HKEY HKEY_LOCAL_MACHINE;
extern const HKEY HKEY_CURRENT_USER;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_BADKEY = 1010;
inline constexpr LONG ERROR_CANTWRITE = 1013;
inline constexpr LONG ERROR_KEY_DELETED = 1018;
inline constexpr LONG ERROR_KEY_HAS_CHILDREN = 1020;

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Access rights are accepted and not checked.
inline constexpr DWORD KEY_QUERY_VALUE = 0x0001;
inline constexpr DWORD KEY_SET_VALUE = 0x0002;
inline constexpr DWORD KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr DWORD KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr DWORD KEY_READ = 0x20019;
inline constexpr DWORD KEY_ALL_ACCESS = 0xF003F;

// Creates the key (and the keys on its way) or opens it; the disposition tells which.
LONG RegCreateKeyEx(HKEY parent, LPCSTR subKey, DWORD access, HKEY* result, DWORD* disposition);
LONG RegOpenKeyEx(HKEY parent, LPCSTR subKey, DWORD access, HKEY* result);
LONG RegCloseKey(HKEY key);
// Only REG_SZ; `size` bytes of `data` are stored (a terminating NUL is not kept).
LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD type, const BYTE* data, DWORD size);
// The value's bytes and a NUL. `size` gives the buffer size and gets the bytes needed
// (with the NUL); a buffer too small gives ERROR_MORE_DATA and is left alone; null data
// only asks for the size.
LONG RegQueryValueEx(HKEY key, LPCSTR name, DWORD* type, BYTE* data, DWORD* size);
// Counts of the direct subkeys and of the values.
LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* values);
// Deletes the key with everything below it.
LONG RegDeleteKey(HKEY parent, LPCSTR subKey);

// For tests and tools: whether a key exists, and the full paths of every key of a root
// in store order.
bool RegKeyExists(HKEY root, const String& path);
std::vector<String> RegListKeys(HKEY root);
