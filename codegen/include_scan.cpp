/*
 * Turns one source file into the line of a make rule that names what its object file depends on.
 * ScanPending first reads files until the growing list files_ holds no unread one; only then does
 * DependencyLine walk the finished graph. A file is one node shared by its includers, and two
 * flags on it keep it from being read or listed twice, which also ends include cycles. The free
 * functions at the end shape file names for make.
 */
#include "codegen/include_scan.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/file_utils.h"
#include "platform/tools/direntry.h"
#include "services/busy_indicator.h"

namespace {

// The pointers in includes are borrowed: files_ owns the nodes through unique_ptr, so they stay
// valid while that vector grows.
struct IncludeFile {
    std::string name;
    std::vector<IncludeFile*> includes;   // in the order of the file's lines, repeats kept
    bool scanned = false;
    bool listed = false;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

bool SameName(const std::string& a, const std::string& b) { return String(a).EqualsIgnoreCase(String(b)); }

class IncludeScan {
public:
    IncludeScan(const String& searchPath, bool followAngle, const uint8_t* abortFlag, std::string* refused)
        : searchPath_(searchPath), followAngle_(followAngle), abort_(abortFlag), refused_(refused) {}

    std::string Run(const String& source) {
        IncludeFile* target = FindOrAdd(source.Std());
        ScanPending();
        return DependencyLine(*target);
    }

private:
    bool Aborted() const { return abort_ && *abort_; }

    // Names are compared without regard to case and the first spelling is kept: after "Defs.h", a
    // request for "defs.h" returns the same node.
    IncludeFile* FindOrAdd(const std::string& name) {
        for (const auto& file : files_)
            if (SameName(file->name, name)) return file.get();
        files_.push_back(std::make_unique<IncludeFile>());
        files_.back()->name = name;
        return files_.back().get();
    }

    void ScanPending() {
        for (bool read = true; read;) {
            read = false;
            // Scan appends to files_ while this loop runs, so the size is read anew at each step;
            // an iterator would not survive the growth.
            for (size_t i = 0; i < files_.size() && !Aborted(); ++i) {
                IncludeFile* file = files_[i].get();
                if (file->scanned) continue;
                Scan(*file);
                // Also set when the file could not be opened, otherwise the outer loop would never
                // end.
                file->scanned = true;
                read = true;
            }
        }
    }

    void Scan(IncludeFile& file) {
        FILE* stream = OpenReadFile(String(file.name), OpenModeRead, ShareAll);
        if (!stream) return;
        std::string line;
        for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
            // A NUL ends a line as a line feed does, but is not kept in it.
            if (c != '\0') line += static_cast<char>(c);
            if (c == '\n' || c == '\0') {
                ParseLine(file, line);
                line.clear();
            }
        }
        // The last line may lack its line end.
        if (!line.empty()) ParseLine(file, line);
        CloseFile(stream);
    }

    void ParseLine(IncludeFile& file, const std::string& line) {
        GetBusyIndicator().Reschedule();
        size_t pos = 0;
        while (pos < line.size() && IsSpace(line[pos])) ++pos;
        if (line.compare(pos, 8, "#include") != 0) return;
        pos += 9;   // the word and the character that separates it from the name
        while (pos < line.size() && IsSpace(line[pos])) ++pos;
        // The skip above can run past the end: a line of just "#include" has 8 characters and pos
        // is 9.
        if (pos >= line.size()) return;
        const char opener = line[pos];
        if (opener != '"' && opener != '<') return;
        if (opener == '<' && !followAngle_) return;
        const char closer = opener == '"' ? '"' : '>';
        const size_t begin = pos + 1;
        size_t end = begin;
        while (end < line.size() && line[end] != closer && line[end] != '\r' && line[end] != '\n') ++end;
        const std::string name = line.substr(begin, end - begin);
        file.includes.push_back(opener == '"' ? ResolveQuoted(name) : ResolveInPath(name));
    }

    IncludeFile* ResolveQuoted(const std::string& name) {
        if (FileExists(String(name))) return FindOrAdd(name);
        return ResolveInPath(name);
    }

    IncludeFile* ResolveInPath(const std::string& name) {
        char* found = FindFileInPath(searchPath_, String(name));
        // A name found nowhere is still listed, as written.
        if (!found) return FindOrAdd(name);
        // The name as it is on disk, which make looks for.
        const String path = ResolvePath(String(found));
        delete[] found;
        return FindOrAdd(path.Std());
    }

    // Depth first, each file once; a list, not the call stack, holds the way down.
    void Emit(IncludeFile* start, std::string& line) {
        std::vector<std::pair<IncludeFile*, size_t>> stack;
        auto visit = [&](IncludeFile* file) {
            if (file->listed) return;
            // Marked before its includes are visited, so that a.h including b.h including a.h
            // comes to an end.
            file->listed = true;
            Refuse(file->name);
            line += " " + EscapeForMake(file->name);
            stack.emplace_back(file, 0);
        };
        visit(start);
        while (!stack.empty()) {
            auto& [file, next] = stack.back();
            if (next >= file->includes.size()) {
                stack.pop_back();
                continue;
            }
            // next is advanced before visit runs, because visit may enlarge the stack and leave
            // both references dangling.
            visit(file->includes[next++]);
        }
    }

    // For a.cpp including b.h, which includes c.h, the result is "a.obj : b.h c.h a.cpp".
    std::string DependencyLine(IncludeFile& target) {
        Refuse(target.name);
        std::string line = EscapeForMake(ReplaceExtension(target.name, "obj"), true) + " :";
        for (const auto& file : files_) file->listed = false;
        for (IncludeFile* included : target.includes) Emit(included, line);
        Emit(&target, line);
        return line;
    }

    // The first name that make cannot express is reported.
    void Refuse(const std::string& name) {
        // The test for empty keeps the first name over several scans that share one string.
        if (refused_ && refused_->empty() && !IsMakeExpressible(name)) *refused_ = name;
    }

    String searchPath_;
    bool followAngle_;
    const uint8_t* abort_;
    std::string* refused_;
    std::vector<std::unique_ptr<IncludeFile>> files_;
};

}  // namespace

std::string ScanIncludeDependencies(const String& source, const String& searchPath, bool followAngleIncludes,
                                    const uint8_t* abortFlag, std::string* refused) {
    return IncludeScan(searchPath, followAngleIncludes, abortFlag, refused).Run(source);
}

std::string ReplaceExtension(const std::string& name, const char* extension) {
    // A dot counts only behind the last separator: "dir.x/name" becomes "dir.x/name.obj", not
    // "dir.obj".
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? name.substr(0, dot)
                                                                                               : name;
    return base + "." + (extension ? extension : "");
}

bool IsMakeExpressible(const std::string& name) {
    // The length is given because the set itself contains a NUL, at which a plain C string would
    // end.
    static const std::string unwritable("\r\n;=|\\\0", 7);
    return !name.empty() && name.find_first_of(unwritable) == std::string::npos;
}

std::string EscapeForMake(const std::string& name, bool target) {
    std::string out;
    for (char c : name) {
        if (c == '$') out += '$';
        else if ((c != '\0' && std::strchr(" \t#:*?[", c)) || (target && c == '%')) out += '\\';
        out += c;
    }
    return out;
}
