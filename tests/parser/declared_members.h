// The declarations a header makes, read from clang's dump of it: the
// functions, variables and types of the files under the dump's folder (named
// by relative paths), with the members of their classes and each member's
// access; and what changed between two such readings.
#pragma once

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testparser {

struct DeclaredMember {
    std::string access;  // "public", "protected", "private", or "" outside a class
    bool defined = false;
    int defaults = 0;  // parameters with a default argument
};

// By "scope | declaration", the declaration being its kind, name, type and
// the words that are part of it (static, virtual, pure, ...).
using DeclaredMembers = std::map<std::string, DeclaredMember>;

namespace declared {

inline bool IsSpace(char c) { return c == ' ' || c == '\t'; }

inline std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

inline bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The file a location token names: "" for "line:L:C" and "col:C" (the last
// file named), the path for "path:L:C", "<other>" for a file of no name;
// false when the token is no location.
inline bool LocationFile(std::string_view token, std::string* file) {
    if (token.substr(0, 4) == "col:") {
        file->clear();
        return IsDigits(token.substr(4));
    }
    const size_t column = token.rfind(':');
    if (column == std::string_view::npos || !IsDigits(token.substr(column + 1))) return false;
    const size_t line = token.rfind(':', column - 1);
    if (line == std::string_view::npos || !IsDigits(token.substr(line + 1, column - line - 1))) return false;
    const std::string_view path = token.substr(0, line);
    if (path == "line")
        file->clear();
    else
        *file = path.empty() ? "<other>" : std::string(path);
    return true;
}

// Drops the words that say how a declaration is used or how its body is
// written rather than what it declares, and the unnamed types' places.
inline std::string Normalized(std::string_view text) {
    static const std::set<std::string_view> dropped{"used",    "referenced", "inline", "cinit",  "callinit",
                                                    "listinit", "trivial",   "default", "constexpr-unevaluated",
                                                    "noexcept-unevaluated", "instantiated_from", "is_default"};
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\'') {  // a type, kept whole but for the places of unnamed types
            size_t end = text.find('\'', at + 1);
            if (end == std::string_view::npos) end = text.size() - 1;
            std::string type(text.substr(at, end - at + 1));
            for (size_t open; (open = type.find(" at ")) != std::string::npos;) {
                const size_t close = type.find(')', open);
                if (close == std::string::npos) break;
                type.erase(open, close - open);
            }
            if (!out.empty()) out += ' ';
            out += type;
            at = end + 1;
            continue;
        }
        if (IsSpace(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && !IsSpace(text[end]) && text[end] != '\'') ++end;
        const std::string_view word = text.substr(at, end - at);
        at = end;
        if (dropped.count(word) || word.substr(0, 2) == "0x") continue;
        if (!out.empty() && out.back() != ':') out += ' ';
        out += word;
    }
    return out;
}

struct Line {
    int depth = 0;
    std::string_view kind;
    std::string_view address, parent, previous;
    std::string file;   // the file of the declaration's first location ("" when none)
    std::string_view text;  // after the locations
    bool located = false;
};

// Reads one line of the dump; *file is the last file named so far.
inline Line ReadLine(std::string_view raw, std::string* file) {
    Line line;
    size_t at = 0;
    while (at < raw.size() && (raw[at] == '|' || raw[at] == ' ' || raw[at] == '`' || raw[at] == '-')) ++at;
    line.depth = static_cast<int>(at / 2);
    std::string_view rest = raw.substr(at);
    size_t end = rest.find(' ');
    line.kind = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    auto word = [&rest]() {
        const size_t space = rest.find(' ');
        const std::string_view w = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        return w;
    };
    if (rest.substr(0, 2) == "0x") line.address = word();
    if (rest.substr(0, 7) == "parent ") {
        word();
        line.parent = word();
    }
    if (rest.substr(0, 5) == "prev ") {
        word();
        line.previous = word();
    }
    if (rest.empty() || rest.front() != '<') {
        line.text = rest;
        return line;
    }
    // The range, its angle brackets nested for "<invalid sloc>" and
    // "<Spelling=...>", then the declaration's own location when it has one.
    size_t close = 0;
    for (int open = 0; close < rest.size(); ++close) {
        if (rest[close] == '<') ++open;
        if (rest[close] == '>' && --open == 0) break;
    }
    std::string_view locations = rest.substr(0, close + 1);
    rest = close + 1 < rest.size() ? rest.substr(close + 2) : std::string_view();
    size_t space = rest.find(' ');
    std::string named;
    // A name a macro pasted is at "<scratch space>:L:C", a place of no file.
    if (!rest.empty() && rest.front() == '<' && rest.substr(0, 14) != "<invalid sloc>") {
        const size_t close = rest.find('>');
        space = close == std::string_view::npos ? close : rest.find(' ', close);
    }
    if (LocationFile(rest.substr(0, space), &named) || rest.substr(0, 14) == "<invalid sloc>") {
        const size_t after = rest.substr(0, 14) == "<invalid sloc>" ? 14 : space;
        locations = std::string_view(locations.data(), locations.size() + 1 + std::min(after, rest.size()));
        rest = after >= rest.size() ? std::string_view() : rest.substr(after + 1);
    }
    line.text = rest;
    size_t from = 0;
    while (from < locations.size()) {
        size_t to = from;
        while (to < locations.size() && std::string_view("<>, =").find(locations[to]) == std::string_view::npos) ++to;
        std::string path;
        if (to > from && LocationFile(locations.substr(from, to - from), &path)) {
            if (!path.empty()) *file = path;
            if (!line.located) {
                line.located = true;
                line.file = *file;
            }
        }
        from = to + 1;
    }
    return line;
}

inline bool Starts(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
inline bool Ends(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

inline bool IsFunction(std::string_view kind) {
    return kind == "FunctionDecl" || kind == "CXXMethodDecl" || kind == "CXXConstructorDecl" ||
           kind == "CXXDestructorDecl" || kind == "CXXConversionDecl" || kind == "CXXDeductionGuideDecl";
}
inline bool IsRecord(std::string_view kind) {
    return kind == "CXXRecordDecl" || kind == "RecordDecl" || kind == "ClassTemplateSpecializationDecl" ||
           kind == "ClassTemplatePartialSpecializationDecl";
}

// A function type's parameters without their top-level const ("T *const",
// "const T" of a type that is no pointer, reference, array or function).
inline std::string WithoutTopLevelConst(const std::string& type) {
    size_t open = std::string::npos;
    int depth = 0;
    for (size_t i = 0; i < type.size() && open == std::string::npos; ++i) {
        if (type[i] == '<') ++depth;
        if (type[i] == '>') --depth;
        if (type[i] == '(' && depth == 0 && i > 0 && type[i - 1] == ' ') open = i;
    }
    if (open == std::string::npos) return type;
    std::string out = type.substr(0, open + 1);
    std::string param;
    bool indirect = false;
    auto flush = [&]() {
        std::string p(Trim(param));
        if (p.size() > 6 && p.compare(p.size() - 6, 6, "*const") == 0) p.erase(p.size() - 5);
        else if (!indirect && p.compare(0, 6, "const ") == 0) p.erase(0, 6);
        out += p;
        param.clear();
        indirect = false;
    };
    depth = 0;
    size_t i = open + 1;
    for (; i < type.size(); ++i) {
        const char c = type[i];
        if (depth == 0 && (c == ',' || c == ')')) {
            flush();
            out += c;
            if (c == ')') break;
            continue;
        }
        if (c == '(' || c == '<' || c == '[') ++depth;
        if (c == ')' || c == '>' || c == ']') --depth;
        if (depth == 0 && (c == '*' || c == '&' || c == '(' || c == '[')) indirect = true;
        if (c == '(' || c == '[') indirect = true;
        param += c;
    }
    return i < type.size() ? out + type.substr(i + 1) : out;
}

}  // namespace declared

// Reads clang's dump (-Xclang -ast-dump) of a file compiled with every file
// of its case under relative paths: the declarations of those files.
inline DeclaredMembers ReadDeclaredMembers(std::string_view dump) {
    using namespace declared;
    enum Kind { Scope, Record, Wrapper, Friend, Function, Enumeration, Skip };
    struct Node {
        int depth;
        Kind kind;
        std::string scope;   // the scope its members are in
        std::string access;  // of the next member (a class), or of the wrapped declaration
        std::string key;     // a function's entry
        bool externC = false;
        bool patternSeen = false;  // a template's first declaration is its pattern
        int defaults = 0;          // a function's parameters with a default argument
    };
    DeclaredMembers members;
    std::map<std::string, std::string, std::less<>> keyOf;    // address -> entry of a function or variable
    std::map<std::string, std::string, std::less<>> scopeOf;  // address -> scope of a class
    std::vector<Node> stack{{-1, Scope, "", "", "", false, false, 0}};
    std::string file;
    // Leaves the nodes at the depth or below it: a function's default
    // arguments are counted when it is left.
    auto leave = [&](int depth) {
        for (; stack.back().depth >= depth; stack.pop_back())
            if (stack.back().kind == Function && stack.back().defaults > members[stack.back().key].defaults)
                members[stack.back().key].defaults = stack.back().defaults;
    };
    for (size_t at = 0; at < dump.size();) {
        size_t end = dump.find('\n', at);
        if (end == std::string_view::npos) end = dump.size();
        const Line line = ReadLine(dump.substr(at, end - at), &file);
        at = end + 1;
        leave(line.depth);
        if (line.kind == "TranslationUnitDecl") {
            stack.push_back({line.depth, Scope, "", "", "", false, false, 0});
            continue;
        }
        Node& parent = stack.back();
        auto push = [&](Kind kind, std::string scope, std::string access = "", std::string key = "") {
            stack.push_back({line.depth, kind, std::move(scope), std::move(access), std::move(key),
                             parent.externC, false, 0});
        };
        if (parent.kind == Skip || parent.kind == Enumeration) {
            if (parent.kind == Enumeration && line.kind == "EnumConstantDecl")
                members[parent.scope + " | enumerator " + Normalized(line.text)].access = "";
            push(Skip, "");
            continue;
        }
        if (parent.kind == Function) {
            if (line.kind == "CompoundStmt" || line.kind == "CXXTryStmt") members[parent.key].defined = true;
            if (line.kind == "ParmVarDecl" && (Ends(line.text, " cinit") || Ends(line.text, " callinit") ||
                                               Ends(line.text, " listinit")))
                ++parent.defaults;
            push(Skip, "");
            continue;
        }
        const bool atFileScope = parent.kind == Scope;
        const bool inRecord = parent.kind == Record;
        const std::string text = Normalized(line.text);
        if (Starts(text, "implicit ") || line.kind == "AccessSpecDecl" || line.kind == "UsingShadowDecl" ||
            line.kind == "IndirectFieldDecl" || line.kind == "StaticAssertDecl" || line.kind == "EmptyDecl") {
            if (line.kind == "AccessSpecDecl" && inRecord) parent.access = text;
            push(Skip, "");
            continue;
        }
        // Outside a class only the declarations of the case's own files count.
        const bool foreign = atFileScope && line.located && (line.file.empty() || line.file.front() == '/' ||
                                                             line.file.front() == '<');
        if (line.kind == "NamespaceDecl" || line.kind == "LinkageSpecDecl") {
            if (!atFileScope) {
                push(Skip, "");
                continue;
            }
            std::string scope = parent.scope;
            if (line.kind == "NamespaceDecl")
                scope += (scope.empty() ? "" : "::") + (text.empty() ? std::string("(anonymous)") : text);
            push(Scope, scope);
            if (line.kind == "LinkageSpecDecl" && text == "C") stack.back().externC = true;
            continue;
        }
        if (foreign || !(atFileScope || inRecord || parent.kind == Wrapper || parent.kind == Friend)) {
            push(Skip, "");
            continue;
        }
        // The access of a member; a template or a friend passes its own on.
        const std::string access = parent.kind == Wrapper ? parent.access : inRecord ? parent.access : "";
        const std::string scope = parent.scope;
        if (parent.kind == Wrapper) {
            const bool pattern = !parent.patternSeen && (IsFunction(line.kind) || IsRecord(line.kind) ||
                                                         line.kind == "TypeAliasDecl" || line.kind == "VarDecl");
            if (!pattern) {
                push(Skip, "");
                continue;
            }
            parent.patternSeen = true;
        }
        const std::string templated = parent.kind == Wrapper ? "template " : "";
        if (line.kind == "FunctionTemplateDecl" || line.kind == "ClassTemplateDecl" ||
            line.kind == "TypeAliasTemplateDecl" || line.kind == "VarTemplateDecl") {
            push(Wrapper, scope, access);
            continue;
        }
        if (line.kind == "FriendDecl") {
            if (!text.empty()) members[scope + " | friend " + text].access = "";
            push(Friend, scope);
            continue;
        }
        if (IsFunction(line.kind)) {
            std::string key;
            if (!line.previous.empty() && keyOf.count(line.previous)) {
                key = keyOf.find(line.previous)->second;  // a redeclaration, or the definition out of the class
            } else {
                const std::string name(line.kind.substr(0, line.kind.size() - 4));
                // A destructor is noexcept unless it says otherwise: clang
                // writes it where it worked it out only.
                std::string type = text;
                const size_t implied = type.find("'void () noexcept'");
                if (line.kind == "CXXDestructorDecl" && implied != std::string::npos) type.erase(implied + 8, 9);
                key = scope + " | " + (parent.kind == Friend ? "friend " : "") + templated + name + " " + type +
                      (stack.back().externC ? " extern-C" : "");
                members[key].access = access;
            }
            if (!line.address.empty()) keyOf[std::string(line.address)] = key;
            for (const std::string_view word : {" default", " delete"}) {
                const size_t found = line.text.rfind(word);
                if (found != std::string_view::npos && line.text.rfind('\'') < found &&
                    (found + word.size() == line.text.size() || line.text[found + word.size()] == ' '))
                    members[key].defined = true;
            }
            push(Function, scope, "", key);
            continue;
        }
        if (IsRecord(line.kind)) {
            std::string path;
            if (!line.previous.empty() && scopeOf.count(line.previous)) {
                path = scopeOf.find(line.previous)->second;
            } else {
                // "[class|struct|union] [Name] [definition]"
                std::string_view words = text;
                std::string tag(words.substr(0, words.find(' ')));
                words = words.find(' ') == std::string_view::npos ? std::string_view() : words.substr(tag.size() + 1);
                if (Ends(words, "definition")) words = Trim(words.substr(0, words.size() - 10));
                std::string name(words);
                if (name.empty()) name = "(unnamed " + tag + ")";
                if (line.kind == "ClassTemplateSpecializationDecl") name += "<specialization>";
                if (line.kind == "ClassTemplatePartialSpecializationDecl") name += "<partial specialization>";
                path = scope.empty() ? name : scope + "::" + name;
                if (inRecord || parent.kind == Wrapper) members[scope + " | " + templated + tag + " " + name].access = access;
                else if (atFileScope && Ends(text, "definition")) members[scope + " | " + tag + " " + name].access = "";
            }
            if (!line.address.empty()) scopeOf[std::string(line.address)] = path;
            const bool isClass = Starts(text, "class ");
            if (Ends(text, "definition")) push(Record, path, isClass ? "private" : "public");
            else push(Skip, "");
            continue;
        }
        if (line.kind == "EnumDecl") {
            const std::string name = text.empty() ? "(unnamed enum)" : text;
            members[scope + " | enum " + name].access = access;
            push(Enumeration, scope + (scope.empty() ? "" : "::") + name);
            continue;
        }
        if (line.kind == "VarDecl") {
            std::string key;
            if (!line.previous.empty() && keyOf.count(line.previous)) {
                key = keyOf.find(line.previous)->second;
                if (!line.parent.empty()) members[key].defined = true;  // a static member's definition
            } else {
                key = scope + " | " + templated + "variable " + text;
                members[key].access = access;
            }
            if (!line.address.empty()) keyOf[std::string(line.address)] = key;
            push(Skip, "");
            continue;
        }
        if (line.kind == "FieldDecl" || line.kind == "TypedefDecl" || line.kind == "TypeAliasDecl" ||
            line.kind == "UsingDecl" || line.kind == "UsingDirectiveDecl" || line.kind == "UsingEnumDecl" ||
            line.kind == "NamespaceAliasDecl") {
            members[scope + " | " + templated + std::string(line.kind.substr(0, line.kind.size() - 4)) + " " + text]
                .access = access;
            push(Skip, "");
            continue;
        }
        if (inRecord && line.address.empty() &&
            (line.kind == "public" || line.kind == "protected" || line.kind == "private" || line.kind == "virtual")) {
            members[scope + " | base " + std::string(line.kind) + " " + text].access = "";  // "public 'Base'"
            push(Skip, "");
            continue;
        }
        push(Skip, "");
    }
    leave(0);
    return members;
}

// The entry with the spelling of its types loosened to what still names the
// same type whichever way it is written: the sugared type where clang gives
// the desugared one too, no qualifiers, no elaborating or disambiguating
// words, parameters without a top-level const.
inline std::string Loosened(std::string_view key) {
    using namespace declared;
    std::string out;
    for (size_t at = 0; at < key.size();) {
        if (key[at] != '\'') {
            out += key[at++];
            continue;
        }
        size_t end = key.find('\'', at + 1);
        if (end == std::string_view::npos) end = key.size() - 1;
        // "'sugared' : 'desugared'" -> the desugared type
        if (key.substr(end + 1, 3) == " : " && end + 4 < key.size() && key[end + 4] == '\'') {
            at = end + 4;
            continue;
        }
        std::string type(key.substr(at + 1, end - at - 1));
        at = end + 1;
        std::string words;
        for (size_t i = 0; i < type.size();) {  // drop the words, then each qualifier before its "::"
            const bool wordStart = i == 0 || !(std::isalnum(static_cast<unsigned char>(type[i - 1])) || type[i - 1] == '_');
            bool dropped = false;
            for (const char* word : {"typename ", "struct ", "class ", "union ", "enum ", "template "})
                if (wordStart && type.compare(i, std::strlen(word), word) == 0) {
                    i += std::strlen(word);
                    dropped = true;
                    break;
                }
            if (dropped) continue;
            if (type.compare(i, 2, "::") == 0) {
                size_t back = words.size();
                for (int angle = 0; back > 0;) {
                    const char c = words[back - 1];
                    if (c == '>') ++angle;
                    else if (c == '<') --angle;
                    else if (angle == 0 && !(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) break;
                    --back;
                }
                words.erase(back);
                i += 2;
                continue;
            }
            words += type[i++];
        }
        out += '\'' + declared::WithoutTopLevelConst(words) + '\'';
    }
    // A typedef a macro names with its line ('Assert' ## __LINE__) has the
    // number of the line it stands on in each file: the number is left out.
    const std::string typedefMark = " | Typedef ";
    const size_t name = out.find(typedefMark);
    if (name != std::string::npos) {
        const size_t from = name + typedefMark.size();
        size_t end = out.find(' ', from);
        if (end == std::string::npos) end = out.size();
        size_t digits = end;
        while (digits > from && std::isdigit(static_cast<unsigned char>(out[digits - 1]))) --digits;
        if (digits > from && digits < end) out.erase(digits, end - digits);
    }
    // So does a class a macro names so ('struct wxAssert_ ## __LINE__'), and
    // its members' scope: the number after the last '_' is left out.
    auto dropLineNumber = [&out](size_t from, size_t end) {
        size_t digits = end;
        while (digits > from && std::isdigit(static_cast<unsigned char>(out[digits - 1]))) --digits;
        if (digits < end && digits > from + 1 && out[digits - 1] == '_') out.erase(digits, end - digits);
    };
    for (const char* record : {" | struct ", " | class ", " | union "})
        if (const size_t name = out.find(record); name != std::string::npos) {
            const size_t from = name + std::strlen(record);
            dropLineNumber(from, std::min(out.find(' ', from), out.size()));
        }
    if (const size_t scopeEnd = out.find(" | "); scopeEnd != std::string::npos) {
        const size_t last = out.rfind("::", scopeEnd);
        dropLineNumber(last == std::string::npos ? 0 : last + 2, scopeEnd);
    }
    return out;
}

// What the second reading lost, added or changed of the first: a
// declaration missing (with the new ones of its scope and name the second
// has instead), one the first does not have, another access, a definition or
// default arguments lost.
inline std::vector<std::string> ChangedMembers(const DeclaredMembers& before, const DeclaredMembers& after) {
    std::vector<std::string> changes;
    std::map<std::string, std::string> loosened;  // of the second reading's entries the first has not
    for (const auto& entry : after)
        if (!before.count(entry.first)) loosened.emplace(Loosened(entry.first), entry.first);
    std::set<std::string> matched;  // the second reading's entries the first has under another spelling
    for (const auto& [key, member] : before) {
        auto found = after.find(key);
        if (found == after.end()) {
            const auto same = loosened.find(Loosened(key));
            if (same != loosened.end() && !matched.count(same->second)) {
                found = after.find(same->second);
                matched.insert(same->second);
            }
        }
        if (found == after.end()) {
            std::string change = "lost: " + key + (member.access.empty() ? "" : " (" + member.access + ")");
            const std::string head = key.substr(0, key.find('\''));  // "scope | kind name "
            for (auto it = after.lower_bound(head); it != after.end() && it->first.compare(0, head.size(), head) == 0;
                 ++it)
                if (!before.count(it->first))
                    change += "\n    instead: " + it->first + (it->second.access.empty() ? "" : " (" + it->second.access + ")");
            changes.push_back(change);
            continue;
        }
        if (found->second.access != member.access)
            changes.push_back("access " + member.access + " -> " + found->second.access + ": " + key);
        if (member.defined && !found->second.defined) changes.push_back("definition lost: " + key);
        if (found->second.defaults != member.defaults)
            changes.push_back("default arguments " + std::to_string(member.defaults) + " -> " +
                              std::to_string(found->second.defaults) + ": " + key);
    }
    for (const auto& [key, member] : after)
        if (!before.count(key) && !matched.count(key))
            changes.push_back("added: " + key + (member.access.empty() ? "" : " (" + member.access + ")"));
    return changes;
}

}  // namespace testparser
