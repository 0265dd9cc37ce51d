// The editor's own regular expressions. A pattern is parsed into a tree of
// nodes, the tree is emitted as a program of 16-bit words, and a backtracking
// machine runs the program over a text, taking the leftmost start and the
// first way through the program in its preference order.
//
// Syntax: "*" and "+" repeat as few times as possible, "@" and "#" as many as
// possible; "(" a "!" b ")" are alternatives, "{" ... "}" a numbered group,
// "[" ... "]" a class ("~" first negates, "a-z" ranges), "^" and "$" anchor to
// the start and end of the searched text, "." is any character, a backslash
// escapes (\b \f \n \r \t \xHH, any other character stands for itself).
//
// The machine never revisits a backtrack point (the same target at the same
// text position) within one search, so every search ends after a number of
// steps bounded by the program's size times the text's length.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/tools/string.h"

// Program words: below 256 a literal character, the others operations.
namespace RegexOp {
inline constexpr uint16_t SetStart = 256;     // register r: start = position
inline constexpr uint16_t SetLength = 257;    // register r: length = position - start
inline constexpr uint16_t Branch = 258;       // push a backtrack point to the target, go on
inline constexpr uint16_t Jump = 260;         // go to the target
inline constexpr uint16_t Match = 261;        // the match succeeds
inline constexpr uint16_t TextStart = 262;    // fails unless at position 0
inline constexpr uint16_t TextEnd = 263;      // fails unless at the end or on a NUL
inline constexpr uint16_t AnyChar = 264;      // any character but NUL
inline constexpr uint16_t CharClass = 265;    // followed by 16 words: a 256-bit set
}  // namespace RegexOp

class RegexProgram {
public:
    // Room for `size` words from index 1 and the closing match word.
    explicit RegexProgram(size_t size);

    // False when the program is full.
    bool Append(uint16_t word);
    uint16_t GetWord(size_t index) const { return words_[index]; }
    void SetWord(size_t index, uint16_t word) { words_[index] = word; }
    // Index of the next word to be written.
    size_t NextIndex() const { return length_ + 1; }
    size_t GetLength() const { return length_; }
    uint16_t NextGroupNumber() { return ++groupCount_; }
    uint16_t GetGroupCount() const { return groupCount_; }

    // Beside the program: the set a class at `index` matches when case is
    // ignored (its letters in both cases; a negated class without either).
    using ClassSet = std::array<uint16_t, 16>;
    void SetIgnoringCaseSet(size_t index, const ClassSet& set) {
        if (setOf_.size() < words_.size()) setOf_.resize(words_.size(), 0);
        sets_.push_back(set);
        setOf_[index] = static_cast<uint32_t>(sets_.size());
    }
    const ClassSet* GetIgnoringCaseSet(size_t index) const {
        return index < setOf_.size() && setOf_[index] ? &sets_[setOf_[index] - 1] : nullptr;
    }

private:
    std::vector<uint16_t> words_;   // index 0 unused
    size_t length_ = 0;
    uint16_t groupCount_ = 0;
    std::vector<ClassSet> sets_;
    std::vector<uint32_t> setOf_;   // per program index: 1 + the index in sets_, 0 for none
};

struct RegexRegister {
    int32_t start = 0;
    int32_t length = 0;
    friend bool operator==(const RegexRegister&, const RegexRegister&) = default;
};

class RegexRegisters {
public:
    explicit RegexRegisters(size_t count) : registers_(count) {}
    size_t GetCount() const { return registers_.size(); }
    RegexRegister& operator[](size_t r) { return registers_[r]; }
    const RegexRegister& operator[](size_t r) const { return registers_[r]; }
    void Clear() { std::fill(registers_.begin(), registers_.end(), RegexRegister{}); }

private:
    std::vector<RegexRegister> registers_;
};

class RegExp {
public:
    // Results of Compile.
    static constexpr int Compiled = 0;
    static constexpr int OutOfMemory = 1;
    static constexpr int SyntaxError = 2;
    // Results of Search (and OutOfMemory).
    static constexpr int NoMatch = 3;
    static constexpr int Found = 4;

    // Deepest nesting of groups, alternatives and repetitions a pattern may have.
    static constexpr int MaxNesting = 200;

    RegExp();
    ~RegExp();
    RegExp(const RegExp&) = delete;
    RegExp& operator=(const RegExp&) = delete;

    // 0 compiled, 1 out of memory (or a program too large), 2 syntax error. A
    // failed compile keeps no program.
    int Compile(std::string_view pattern);

    // Searches the text from start position `from` on: 4 found, 3 not found, 1
    // out of memory. Positions, anchors and registers refer to the whole text,
    // so "^" matches only at position 0 whatever `from` is. Literals compare
    // without regard to case when asked; classes and anchors never do.
    int Search(const char* text, int32_t length, bool ignoreCase, int32_t from = 0);
    int Search(std::string_view text, bool ignoreCase, int32_t from = 0) {
        return Search(text.data(), static_cast<int32_t>(text.size()), ignoreCase, from);
    }

    // The match with the greatest start from `last` down to `from` (the same
    // first match at that start as Search finds there).
    int SearchBackward(const char* text, int32_t length, bool ignoreCase, int32_t from, int32_t last);

    // Register 0 is the whole match, 1 to n the groups in the order of their
    // opening braces; (0, 0) before a search or for a group not taken.
    RegexRegister GetRegister(size_t r) const;
    uint16_t GetGroupCount() const { return program_ ? program_->GetGroupCount() : 0; }
    const RegexProgram* GetProgram() const { return program_.get(); }

private:
    // A set of (number, text position) pairs: a bitmap, or for a large
    // program over a long text a hash set.
    class PointSet {
    public:
        void Reset(size_t numbers, int32_t positions);
        bool Insert(size_t number, int32_t position);   // false when already in
        bool Contains(size_t number, int32_t position) const;
        void Erase(size_t number, int32_t position);

    private:
        uint64_t Key(size_t number, int32_t position) const {
            return static_cast<uint64_t>(number) * stride_ + static_cast<uint64_t>(position);
        }
        std::vector<uint64_t> bits_;
        std::unordered_set<uint64_t> set_;
        bool useSet_ = false;
        uint64_t stride_ = 1;
    };

    int Run(const char* text, int32_t length, bool ignoreCase, int32_t first, int32_t last, int32_t step);
    bool MatchAt(const char* text, int32_t length, int32_t start, bool ignoreCase);

    std::unique_ptr<RegexProgram> program_;
    std::unique_ptr<RegexRegisters> registers_;
    // The backtrack operations (258) of the program and their targets,
    // numbered; -1 for other indexes.
    std::vector<int32_t> branchNumber_;
    std::vector<int32_t> targetNumber_;
    size_t branchCount_ = 0;
    size_t targetCount_ = 0;

    // Search state.
    struct Point {
        size_t index;
        int32_t position;
        size_t trail;
    };
    struct Saved {
        uint16_t reg;
        RegexRegister value;
    };
    std::vector<Point> stack_;
    std::vector<Saved> trail_;   // register values to restore when backtracking
    PointSet pending_;           // targets and positions of the points on the stack
    PointSet visited_;           // backtrack operations run at a position in this search
};
