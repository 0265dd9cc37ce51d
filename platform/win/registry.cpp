/*
 * Offers registry calls on top of one text file per root key. A handle holds just a root number
 * and a path; the calls that need key data build a Store from the file, look the path up in it
 * and, after a change, write the whole file back. Nothing is cached between calls, so a handle can
 * outlive its key, and later calls find the key gone. Sub keys pass through SplitPath and Resolve,
 * which turn parent and sub key into one list of components. Handles from RegCreateKeyEx and
 * RegOpenKeyEx are allocated and have to be given to RegCloseKey.
 */
#include "platform/win/registry.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/win/file_replace.h"
#include "platform/win/win_root.h"

struct RegKeyHandle {
    int root;            // 0 HKLM, 1 HKCU
    std::string path;    // components joined by '\', as the caller wrote them
    bool predefined;
};

namespace {

// The root handles are static objects with an empty path; predefined keeps RegCloseKey from
// deleting them.
RegKeyHandle hklm{0, "", true};
RegKeyHandle hkcu{1, "", true};

// Indexed by RegKeyHandle::root, so the order must match the numbers in hklm and hkcu.
const char* kStoreNames[] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"};

struct Value {
    std::string name;
    std::string data;
};

struct Key {
    std::string path;
    std::vector<Value> values;
};

// Folds ASCII letters only and never changes the length, so positions in the folded text are valid
// in the original too.
std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Keeps a value on one line of the store: a raw line break would split it and a raw quote would
// end it early. The text a"b\c is written as a\"b\\c.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\0': out += "\\0"; break;
        default: out += c;
        }
    }
    return out;
}

// Reads a quoted, escaped text starting at s[pos] == '"'; pos ends behind the quote.
bool Unquote(const std::string& s, size_t& pos, std::string& out) {
    if (pos >= s.size() || s[pos] != '"')
        return false;
    ++pos;
    out.clear();
    while (pos < s.size()) {
        char c = s[pos++];
        if (c == '"')
            return true;
        if (c == '\\' && pos < s.size()) {
            char e = s[pos++];
            // An escaped character other than r, n and 0 stands for itself, which covers the
            // backslash and the quote.
            out += e == 'r' ? '\r' : e == 'n' ? '\n' : e == '0' ? '\0' : e;
        } else {
            out += c;
        }
    }
    // The text ended before a closing quote; out then holds what was read so far.
    return false;
}

class Store {
public:
    // Reads the whole store into memory. Lines that fit neither form, and values ahead of the
    // first key, are skipped and so disappear with the next Save.
    explicit Store(int root) : root_(root) {
        path_ = GetWinRootPath(String("registry/") + kStoreNames[root] + ".reg").Std();
        std::ifstream in(path_, std::ios::binary);
        std::string line;
        Key* current = nullptr;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
                keys_.push_back(Key{line.substr(1, line.size() - 2), {}});
                // Set anew after each push_back, which may move the keys and leave the old pointer
                // dangling.
                current = &keys_.back();
            } else if (current && !line.empty() && line.front() == '"') {
                size_t pos = 0;
                Value v;
                // pos stands at '=' after the name, and ++pos steps over it to the opening quote
                // of the data. The && operators guarantee this order.
                if (Unquote(line, pos, v.name) && pos < line.size() && line[pos] == '=' &&
                    Unquote(line, ++pos, v.data))
                    current->values.push_back(std::move(v));
            }
        }
    }

    bool Save() {
        std::string text;
        for (const Key& k : keys_) {
            text += "[" + k.path + "]\r\n";
            for (const Value& v : k.values)
                text += "\"" + Escape(v.name) + "\"=\"" + Escape(v.data) + "\"\r\n";
        }
        return WriteFileReplacing(String(path_), text);
    }

    // The pointer is good until keys are added or removed, so look the key up again after Create
    // or Delete.
    Key* Find(const std::string& path) {
        std::string low = Lower(path);
        for (Key& k : keys_)
            if (Lower(k.path) == low)
                return &k;
        return nullptr;
    }

    // Creates the key and those on its way; returns whether it was new.
    bool Create(const std::vector<std::string>& parts) {
        bool created = false;
        std::string path;
        for (const std::string& part : parts) {
            // For "A\B\C" this tries "A", "A\B" and "A\B\C" in turn, so parents are stored ahead
            // of their children. An empty list creates nothing and returns false.
            path += path.empty() ? part : "\\" + part;
            if (!Find(path)) {
                keys_.push_back(Key{path, {}});
                created = true;
            }
        }
        return created;
    }

    bool IsBelow(const Key& k, const std::string& path) const {
        std::string low = Lower(k.path);
        // The added '\' keeps "Soft" from matching "Software\X". A key is not below itself.
        std::string prefix = Lower(path) + "\\";
        return low.size() > prefix.size() && low.compare(0, prefix.size(), prefix) == 0;
    }

    unsigned DirectChildren(const std::string& path) const {
        unsigned count = 0;
        for (const Key& k : keys_) {
            // Top-level keys are the ones without a '\'; IsBelow cannot find them, as its prefix
            // for an empty path would be a lone '\'.
            if (path.empty()) {
                if (k.path.find('\\') == std::string::npos)
                    ++count;
            } else if (IsBelow(k, path) && k.path.find('\\', path.size() + 1) == std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    // Must not be given an empty path; RegDeleteKey rejects that case beforehand.
    void Delete(const std::string& path) {
        std::string low = Lower(path);
        std::erase_if(keys_, [&](const Key& k) { return Lower(k.path) == low || IsBelow(k, path); });
    }

    const std::vector<Key>& Keys() const { return keys_; }

private:
    int root_;
    std::string path_;
    std::vector<Key> keys_;
};

// Splits a sub key; false for an invalid name.
bool SplitPath(const char* subKey, std::vector<std::string>& parts) {
    parts.clear();
    std::string s = subKey ? subKey : "";
    // Just one trailing '\' is dropped. "A\" gives "A", while "A\\" leaves an empty component and
    // fails, as does a leading '\' with a name behind it.
    if (!s.empty() && s.back() == '\\')
        s.pop_back();
    // A null or empty sub key gives no components and so means the parent key itself.
    if (s.empty())
        return true;
    size_t start = 0;
    while (true) {
        size_t end = s.find('\\', start);
        std::string part = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        for (unsigned char c : part)
            if (c < 0x20)
                return false;
        parts.push_back(part);
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

bool Resolve(HKEY parent, const char* subKey, int& root, std::vector<std::string>& parts) {
    if (!parent)
        return false;
    root = parent->root;
    std::vector<std::string> sub;
    if (!SplitPath(subKey, sub))
        return false;
    std::vector<std::string> base;
    // The result can be ignored: a handle's path was already checked when the handle was made.
    SplitPath(parent->path.c_str(), base);
    parts = base;
    parts.insert(parts.end(), sub.begin(), sub.end());
    return true;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string path;
    for (const std::string& p : parts)
        path += path.empty() ? p : "\\" + p;
    return path;
}

// A root has no entry of its own in the store, so the empty path counts as existing.
bool Exists(Store& store, const std::string& path) { return path.empty() || store.Find(path); }

}  // namespace

const HKEY HKEY_LOCAL_MACHINE = &hklm;
const HKEY HKEY_CURRENT_USER = &hkcu;

LONG RegCreateKeyEx(HKEY parent, LPCSTR subKey, DWORD, HKEY* result, DWORD* disposition) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    int root;
    std::vector<std::string> parts;
    if (!parent)
        return ERROR_INVALID_HANDLE;
    if (!Resolve(parent, subKey, root, parts))
        return ERROR_BADKEY;
    Store store(root);
    // Has to come before Create, which would otherwise bring a deleted parent back as one of the
    // keys on the way.
    if (!Exists(store, parent->path))
        return ERROR_KEY_DELETED;
    bool created = store.Create(parts);
    // On failure the changed Store is simply dropped and the caller gets no handle.
    if (created && !store.Save())
        return ERROR_CANTWRITE;
    std::string path = Join(parts);
    // Takes the spelling in the store, which may differ in case from what the caller wrote.
    if (Key* k = store.Find(path))
        path = k->path;
    *result = new RegKeyHandle{root, path, false};
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY parent, LPCSTR subKey, DWORD, HKEY* result) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    int root;
    std::vector<std::string> parts;
    if (!parent)
        return ERROR_INVALID_HANDLE;
    if (!Resolve(parent, subKey, root, parts))
        return ERROR_BADKEY;
    Store store(root);
    std::string path = Join(parts);
    // The full path is looked up at once, so a deleted parent shows as ERROR_FILE_NOT_FOUND here,
    // not as ERROR_KEY_DELETED.
    if (!Exists(store, path))
        return ERROR_FILE_NOT_FOUND;
    if (Key* k = store.Find(path))
        path = k->path;
    *result = new RegKeyHandle{root, path, false};
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (!key)
        return ERROR_INVALID_HANDLE;
    // Frees the handle, which must not be used again; the key in the store is unaffected.
    if (!key->predefined)
        delete key;
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD type, const BYTE* data, DWORD size) {
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (type != REG_SZ || (!data && size))
        return ERROR_INVALID_PARAMETER;
    Store store(key->root);
    Key* k = store.Find(key->path);
    // A root cannot hold values, hence the different error for an empty path.
    if (!k)
        return key->path.empty() ? ERROR_INVALID_PARAMETER : ERROR_KEY_DELETED;
    std::string valueName = name ? name : "";
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bool found = false;
    // An existing value keeps its place and the spelling of its name. A null name is treated as
    // the empty name.
    for (Value& v : k->values) {
        if (Lower(v.name) == Lower(valueName)) {
            v.data = bytes;
            found = true;
            break;
        }
    }
    if (!found)
        k->values.push_back(Value{valueName, bytes});
    return store.Save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegQueryValueEx(HKEY key, LPCSTR name, DWORD* type, BYTE* data, DWORD* size) {
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    Store store(key->root);
    Key* k = store.Find(key->path);
    if (!k)
        return ERROR_KEY_DELETED;
    std::string valueName = Lower(name ? name : "");
    for (const Value& v : k->values) {
        if (Lower(v.name) != valueName)
            continue;
        if (type)
            *type = REG_SZ;
        // Data "3.2" needs 4 bytes with the NUL. A buffer of 3 gets ERROR_MORE_DATA and *size
        // becomes 4, so the caller can try again with enough room.
        DWORD needed = static_cast<DWORD>(v.data.size() + 1);
        if (!data) {
            if (size)
                *size = needed;
            return ERROR_SUCCESS;
        }
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, v.data.data(), v.data.size());
        data[v.data.size()] = 0;
        *size = needed;
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* values) {
    if (!key)
        return ERROR_INVALID_HANDLE;
    Store store(key->root);
    Key* k = store.Find(key->path);
    // A root without an entry is no error: its top-level keys are counted and its values reported
    // as 0.
    if (!k && !key->path.empty())
        return ERROR_KEY_DELETED;
    if (subKeys)
        *subKeys = store.DirectChildren(key->path);
    if (values)
        *values = k ? static_cast<DWORD>(k->values.size()) : 0;
    return ERROR_SUCCESS;
}

LONG RegDeleteKey(HKEY parent, LPCSTR subKey) {
    int root;
    std::vector<std::string> parts;
    if (!parent)
        return ERROR_INVALID_HANDLE;
    if (!Resolve(parent, subKey, root, parts))
        return ERROR_BADKEY;
    // Empty only for a root handle with an empty sub key. On another handle an empty sub key
    // deletes the handle's own key, and the handle still has to be closed.
    if (parts.empty())
        return ERROR_INVALID_PARAMETER;   // never a whole root
    Store store(root);
    std::string path = Join(parts);
    if (!store.Find(path))
        return ERROR_FILE_NOT_FOUND;
    store.Delete(path);
    return store.Save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

bool RegKeyExists(HKEY root, const String& path) {
    HKEY key = nullptr;
    // The opened handle is needed only for the answer and is closed again below. An invalid path
    // also gives false.
    if (RegOpenKeyEx(root, path.GetStr(), KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::vector<String> RegListKeys(HKEY root) {
    std::vector<String> out;
    if (!root)
        return out;
    // Only the root number of the handle is used, so a handle to a sub key lists the whole store
    // as well.
    Store store(root->root);
    for (const Key& k : store.Keys())
        out.push_back(String(k.path));
    return out;
}
