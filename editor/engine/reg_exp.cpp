/*
 * Turns a pattern into a tree of nodes, emits the tree as a program of 16-bit words, and runs that
 * program over a text with an explicit backtrack stack. Compile parses through ParseNodes, asks
 * the tree for its size, lets each node emit itself, and numbers the branch operations and their
 * targets. Search and SearchBackward both go through Run, which tries one start position after
 * another with MatchAt. The machine depends on what Compile left behind: the program, its class
 * sets and the branch numbering, so a successful Compile has to come before a search can find
 * anything. Matches are read afterwards from the registers.
 */
#include "editor/engine/reg_exp.h"

#include <algorithm>
#include <array>
#include <new>

#include "editor/engine/editor_engine.h"

namespace {

constexpr int kOk = RegExp::Compiled;
constexpr int kNoMemory = RegExp::OutOfMemory;
constexpr int kSyntax = RegExp::SyntaxError;
// Program indexes are 16-bit words.
constexpr size_t kLargestProgram = 65533;
// A visited bitmap larger than this many bits gives way to a set of the visited points.
constexpr size_t kLargestBitmap = size_t(1) << 26;

// The pattern being parsed, read one character at a time.
struct PatternCursor {
    std::string_view text;
    size_t at = 0;

    bool AtEnd() const { return at >= text.size(); }
    char Peek() const { return text[at]; }
    char Take() { return text[at++]; }
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The character of an escape; the backslash is already taken. False for a
// backslash that ends the pattern.
bool TakeEscape(PatternCursor& p, unsigned char& out) {
    if (p.AtEnd()) return false;
    const char c = p.Take();
    switch (c) {
    case 'b': out = 8; return true;
    case 'f': out = 12; return true;
    case 'n': out = 10; return true;
    case 'r': out = 13; return true;
    case 't': out = 9; return true;
    case 'x':
        // Both digits must be present. "\x41" gives 4 * 16 + 1 = 65, while "\x4g" gives a plain
        // "x" and leaves "4g" unread as ordinary characters.
        if (p.at + 1 < p.text.size() && HexDigit(p.text[p.at]) >= 0 && HexDigit(p.text[p.at + 1]) >= 0) {
            out = static_cast<unsigned char>(HexDigit(p.text[p.at]) * 16 + HexDigit(p.text[p.at + 1]));
            p.at += 2;
        } else {
            out = 'x';
        }
        return true;
    default: out = static_cast<unsigned char>(c); return true;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Nodes of the parsed pattern

class RegexNode {
public:
    // Nodes are owned and deleted through pointers to this base class, so the destructor has to be
    // virtual.
    virtual ~RegexNode() = default;
    // Parses a run of nodes up to the terminator's end character.
    virtual int ParseSequence(PatternCursor& p, char terminator, int depth) {
        (void)p, (void)terminator, (void)depth;
        return kSyntax;
    }
    // Parses the node's own body (what follows its opening character).
    virtual int ParseBody(PatternCursor& p, int depth) {
        (void)p, (void)depth;
        return kSyntax;
    }
    // Emit and Size must agree in every node: Compile allocates the program from Size before
    // anything is emitted, and a node that appends more words than it announced can make Append
    // fail, which Compile reports as out of memory.
    virtual bool Emit(RegexProgram& program) const {
        (void)program;
        return true;
    }
    virtual size_t Size() const { return 0; }
};

namespace {

// A literal is its own program word. The character is held unsigned so that 0xE9 becomes word 233;
// sign extension would carry it out of the literal range below 256.
class RegexChar : public RegexNode {
public:
    explicit RegexChar(unsigned char c) : c_(c) {}
    bool Emit(RegexProgram& program) const override { return program.Append(c_); }
    size_t Size() const override { return 1; }

private:
    unsigned char c_;
};

// An operation that is a single word without an operand.
class RegexSimple : public RegexNode {
public:
    explicit RegexSimple(uint16_t op) : op_(op) {}
    bool Emit(RegexProgram& program) const override { return program.Append(op_); }
    size_t Size() const override { return 1; }

private:
    uint16_t op_;
};

class RegexAnyChar : public RegexSimple {
public:
    RegexAnyChar() : RegexSimple(RegexOp::AnyChar) {}
};
class RegexLineStart : public RegexSimple {
public:
    RegexLineStart() : RegexSimple(RegexOp::TextStart) {}
};
class RegexLineEnd : public RegexSimple {
public:
    RegexLineEnd() : RegexSimple(RegexOp::TextEnd) {}
};

// A character class, kept as two 256-bit sets: set_ for exact comparison and folded_ for searches
// that ignore case. Both are worked out while parsing, so that one compiled program serves either
// kind of search.
class RegexClass : public RegexNode {
public:
    int ParseBody(PatternCursor& p, int depth) override {
        (void)depth;
        bool negate = false;
        // Only a leading "~" negates; anywhere later it is an ordinary member.
        if (!p.AtEnd() && p.Peek() == '~') {
            negate = true;
            p.Take();
        }
        for (;;) {
            if (p.AtEnd()) return kSyntax;
            char c = p.Take();
            // The bracket closes the class even when it comes first, so "[]" matches nothing and
            // "[~]" matches any character. A literal bracket has to be written "\]".
            if (c == ']') break;
            unsigned char first = static_cast<unsigned char>(c);
            if (c == '\\' && !TakeEscape(p, first)) return kSyntax;
            // A "-" before the closing bracket stands for itself.
            if (p.at + 1 < p.text.size() && p.Peek() == '-' && p.text[p.at + 1] != ']') {
                // The condition above has already checked that a character follows the "-", so
                // both takes stay inside the pattern.
                p.Take();
                c = p.Take();
                unsigned char last = static_cast<unsigned char>(c);
                if (c == '\\' && !TakeEscape(p, last)) return kSyntax;
                // The counter is an int because last may be 255, where an unsigned char would wrap
                // to 0 and the loop would not end. A reversed range such as "z-a" adds nothing.
                for (int k = first; k <= last; ++k) Add(static_cast<unsigned char>(k));
            } else {
                Add(first);
            }
        }
        // Ignoring case the class takes each of its letters in both cases,
        // or, negated, leaves out both: every character whose small letter
        // is one of the class's small letters.
        const auto lower = [](int c) {
            return static_cast<unsigned char>(EditorEngine::LowerLatin1(static_cast<char>(c)));
        };
        // Two passes: first collect the small letter of each member, then take every character
        // whose small letter was collected. For "[A]" the first pass yields "a" and the second
        // yields both "A" and "a".
        Set lowered{};
        for (int c = 0; c < 256; ++c)
            if (Has(set_, static_cast<unsigned char>(c))) Add(lowered, lower(c));
        folded_ = Set{};
        for (int c = 0; c < 256; ++c)
            if (Has(lowered, lower(c))) Add(folded_, static_cast<unsigned char>(c));
        // Negation has to follow the folding. If "[~a]" were inverted first, the set would contain
        // "A", whose small letter is "a", and folding would bring both letters back in.
        if (negate) {
            for (uint8_t& byte : set_) byte = static_cast<uint8_t>(~byte);
            for (uint8_t& byte : folded_) byte = static_cast<uint8_t>(~byte);
        }
        return kOk;
    }
    bool Emit(RegexProgram& program) const override {
        // The index of the operation word is the key under which MatchAt later looks up the set
        // for ignored case.
        const size_t at = program.NextIndex();
        if (!program.Append(RegexOp::CharClass)) return false;
        RegexProgram::ClassSet folded{};
        for (size_t w = 0; w < 16; ++w) {
            // Two bytes go into one word, the lower characters in the low byte. "a" is 97, bit 1
            // of byte 12, and so bit 1 of word 6, which is where MatchAt looks with 97 / 16 and 97
            // % 16.
            if (!program.Append(static_cast<uint16_t>(set_[2 * w] | set_[2 * w + 1] << 8))) return false;
            folded[w] = static_cast<uint16_t>(folded_[2 * w] | folded_[2 * w + 1] << 8);
        }
        // This set lies beside the program and takes no program words, so Size counts only the
        // operation and the 16 words of the exact set.
        program.SetIgnoringCaseSet(at, folded);
        return true;
    }
    size_t Size() const override { return 17; }

private:
    using Set = std::array<uint8_t, 32>;
    static void Add(Set& set, unsigned char c) { set[c / 8] |= static_cast<uint8_t>(1u << (c % 8)); }
    static bool Has(const Set& set, unsigned char c) { return set[c / 8] >> (c % 8) & 1; }
    void Add(unsigned char c) { Add(set_, c); }

    Set set_{};
    Set folded_{};
};

// Base of the nodes that own a list of children; its size is the sum of theirs, and derived nodes
// add their own words.
class RegexList : public RegexNode {
public:
    size_t Size() const override {
        size_t size = 0;
        for (const auto& child : children_) size += child->Size();
        return size;
    }
    std::vector<std::unique_ptr<RegexNode>>& Children() { return children_; }

protected:
    std::vector<std::unique_ptr<RegexNode>> children_;
};

// Declared ahead because sequences call it, while its definition creates the node classes that
// follow.
int ParseNodes(PatternCursor& p, char terminator, int depth, std::vector<std::unique_ptr<RegexNode>>& nodes);

class RegexSequence : public RegexList {
public:
    int ParseSequence(PatternCursor& p, char terminator, int depth) override {
        return ParseNodes(p, terminator, depth, children_);
    }
    bool Emit(RegexProgram& program) const override {
        for (const auto& child : children_)
            if (!child->Emit(program)) return false;
        return true;
    }
};

// Alternatives, tried from left to right. Each one but the last is preceded by a branch to the
// next alternative and followed by a jump to the common end. "(a!b)" at index 1 becomes 1: Branch
// 6, 3: a, 4: Jump 7, 6: b, with 7 as the end.
class RegexAlternation : public RegexList {
public:
    int ParseBody(PatternCursor& p, int depth) override {
        for (;;) {
            auto sequence = std::make_unique<RegexSequence>();
            // The opening character serves as the terminator code: "(" makes ParseNodes stop
            // before "!" or ")" without taking it. An alternative may be empty, so "(a!)" matches
            // "a" or nothing.
            if (const int status = sequence->ParseSequence(p, '(', depth + 1); status != kOk) return status;
            children_.push_back(std::move(sequence));
            if (p.AtEnd()) return kSyntax;
            if (p.Take() == ')') return kOk;   // else "!": the next alternative
        }
    }
    bool Emit(RegexProgram& program) const override {
        std::vector<size_t> jumps;
        for (size_t i = 0; i < children_.size(); ++i) {
            const bool last = i + 1 == children_.size();
            size_t branch = 0;
            if (!last) {
                if (!program.Append(RegexOp::Branch)) return false;
                branch = program.NextIndex();
                if (!program.Append(0)) return false;
            }
            if (!children_[i]->Emit(program)) return false;
            if (!last) {
                if (!program.Append(RegexOp::Jump)) return false;
                jumps.push_back(program.NextIndex());
                if (!program.Append(0)) return false;
                // The branch target is patched once the next alternative's first index is known.
                program.SetWord(branch, static_cast<uint16_t>(program.NextIndex()));
            }
        }
        // The end is known only after the last alternative has been emitted, so the operands of
        // the jumps are collected and filled in here.
        for (size_t at : jumps) program.SetWord(at, static_cast<uint16_t>(program.NextIndex()));
        return true;
    }
    // Every alternative but the last costs four extra words, a branch and a jump with their
    // operands. A successful parse leaves at least one child, so the subtraction does not wrap.
    size_t Size() const override { return RegexList::Size() + 4 * (children_.size() - 1); }
};

// A numbered group: its body between two operations that record the start and the length in the
// group's register.
class RegexGroup : public RegexNode {
public:
    int ParseBody(PatternCursor& p, int depth) override {
        auto sequence = std::make_unique<RegexSequence>();
        const int status = sequence->ParseSequence(p, '{', depth + 1);
        child_ = std::move(sequence);
        if (status != kOk) return status;
        if (p.AtEnd()) return kSyntax;
        p.Take();   // "}"
        return kOk;
    }
    bool Emit(RegexProgram& program) const override {
        // The number is drawn before the body is emitted, so an outer group gets a lower number
        // than those inside it: in "{a{b}}" the outer group is 1 and the inner one 2.
        const uint16_t group = program.NextGroupNumber();
        return program.Append(RegexOp::SetStart) && program.Append(group) && child_->Emit(program) &&
               program.Append(RegexOp::SetLength) && program.Append(group);
    }
    size_t Size() const override { return child_->Size() + 4; }

private:
    std::unique_ptr<RegexNode> child_;
};

// The repetitions own the node they repeat.
class RegexRepeat : public RegexNode {
public:
    explicit RegexRepeat(std::unique_ptr<RegexNode> child) : child_(std::move(child)) {}

protected:
    std::unique_ptr<RegexNode> child_;
};

// Repeats as few times as possible. Branch stores its target for later and goes straight on, so
// leaving the loop is tried first and another round only after a failure. "a*" at index 1 becomes
// 1: Jump 4, 3: a, 4: Branch 3, with 6 as the way out.
class RegexLazyStar : public RegexRepeat {
public:
    using RegexRepeat::RegexRepeat;
    // 260 to T; x; T: 258 to x
    bool Emit(RegexProgram& program) const override {
        if (!program.Append(RegexOp::Jump)) return false;
        const size_t jump = program.NextIndex();
        if (!program.Append(0)) return false;
        const size_t x = program.NextIndex();
        if (!child_->Emit(program)) return false;
        program.SetWord(jump, static_cast<uint16_t>(program.NextIndex()));
        return program.Append(RegexOp::Branch) && program.Append(static_cast<uint16_t>(x));
    }
    size_t Size() const override { return child_->Size() + 4; }
};

// Like the lazy star but without the leading jump, so the body runs once before the first choice.
class RegexLazyPlus : public RegexRepeat {
public:
    using RegexRepeat::RegexRepeat;
    // x; 258 to x
    bool Emit(RegexProgram& program) const override {
        const size_t x = program.NextIndex();
        return child_->Emit(program) && program.Append(RegexOp::Branch) &&
               program.Append(static_cast<uint16_t>(x));
    }
    size_t Size() const override { return child_->Size() + 2; }
};

// Repeats as often as possible: the branch stores the way out and execution goes on into the body,
// so the exit is taken only when the body or what follows fails. "a@" at index 1 becomes 1: Branch
// 6, 3: a, 4: Jump 1, with 6 as the exit.
class RegexGreedyStar : public RegexRepeat {
public:
    using RegexRepeat::RegexRepeat;
    // L: 258 to E; x; 260 to L; E:
    bool Emit(RegexProgram& program) const override {
        const size_t loop = program.NextIndex();
        if (!program.Append(RegexOp::Branch)) return false;
        const size_t branch = program.NextIndex();
        if (!program.Append(0) || !child_->Emit(program)) return false;
        if (!program.Append(RegexOp::Jump) || !program.Append(static_cast<uint16_t>(loop))) return false;
        program.SetWord(branch, static_cast<uint16_t>(program.NextIndex()));
        return true;
    }
    size_t Size() const override { return child_->Size() + 4; }
};

// The body runs once, then the branch stores the exit and the jump goes back for more. "a#" at
// index 1 becomes 1: a, 2: Branch 6, 4: Jump 1, with 6 as the exit.
class RegexGreedyPlus : public RegexRepeat {
public:
    using RegexRepeat::RegexRepeat;
    // x; 258 to E; 260 to x; E:
    bool Emit(RegexProgram& program) const override {
        const size_t x = program.NextIndex();
        if (!child_->Emit(program) || !program.Append(RegexOp::Branch)) return false;
        const size_t branch = program.NextIndex();
        if (!program.Append(0)) return false;
        if (!program.Append(RegexOp::Jump) || !program.Append(static_cast<uint16_t>(x))) return false;
        program.SetWord(branch, static_cast<uint16_t>(program.NextIndex()));
        return true;
    }
    size_t Size() const override { return child_->Size() + 4; }
};

// The run of nodes of a sequence: up to the end of the pattern, or up to the
// character that ends it inside a group ("}") or alternatives ("!" and ")"),
// which is left for the caller. `depth` counts the enclosing groups and
// alternatives; a repetition adds one to the node it wraps.
int ParseNodes(PatternCursor& p, char terminator, int depth, std::vector<std::unique_ptr<RegexNode>>& nodes) {
    // Groups and alternatives recurse through this function, so the limit also bounds the call
    // stack. Exceeding it counts as out of memory and not as a syntax error.
    if (depth > RegExp::MaxNesting) return kNoMemory;
    // Runs parallel to nodes: an entry is added or removed in one list whenever it is in the
    // other.
    std::vector<int> heights;   // nesting of each node, for stacked repetitions
    while (!p.AtEnd()) {
        const char c = p.Peek();
        // A closing character ends only its own kind of sequence. Elsewhere it falls through to
        // the default case and is a literal, such as "!" in "{a!b}" or "}" at the top level.
        if (terminator == '{' && c == '}') return kOk;
        if (terminator == '(' && (c == '!' || c == ')')) return kOk;
        p.Take();
        std::unique_ptr<RegexNode> node;
        int height = depth;
        switch (c) {
        case '[': {
            auto cls = std::make_unique<RegexClass>();
            if (const int status = cls->ParseBody(p, depth); status != kOk) return status;
            node = std::move(cls);
            break;
        }
        case '\\': {
            unsigned char value = 0;
            if (!TakeEscape(p, value)) return kSyntax;   // a backslash that ends the pattern
            node = std::make_unique<RegexChar>(value);
            break;
        }
        case '^': node = std::make_unique<RegexLineStart>(); break;
        case '$': node = std::make_unique<RegexLineEnd>(); break;
        case '.': node = std::make_unique<RegexAnyChar>(); break;
        case '{':
        case '(': {
            std::unique_ptr<RegexNode> body;
            if (c == '{')
                body = std::make_unique<RegexGroup>();
            else
                body = std::make_unique<RegexAlternation>();
            if (const int status = body->ParseBody(p, depth); status != kOk) return status;
            node = std::move(body);
            height = depth + 1;
            break;
        }
        case '*':
        case '+':
        case '@':
        case '#': {
            // There must be something to repeat within the same sequence, so "*a" and "(*a)" are
            // syntax errors.
            if (nodes.empty()) return kSyntax;
            // A repetition takes over only the node just before it: "ab*" repeats the "b" alone.
            std::unique_ptr<RegexNode> child = std::move(nodes.back());
            nodes.pop_back();
            // Stacked repetitions do not recurse while parsing, but Size, Emit and the destructors
            // descend through each wrapper, so they have to be counted. In "a**" at the top level
            // the heights are 0, 1 and 2.
            height = heights.back() + 1;
            heights.pop_back();
            if (height > RegExp::MaxNesting) return kNoMemory;
            if (c == '*')
                node = std::make_unique<RegexLazyStar>(std::move(child));
            else if (c == '+')
                node = std::make_unique<RegexLazyPlus>(std::move(child));
            else if (c == '@')
                node = std::make_unique<RegexGreedyStar>(std::move(child));
            else
                node = std::make_unique<RegexGreedyPlus>(std::move(child));
            break;
        }
        default: node = std::make_unique<RegexChar>(static_cast<unsigned char>(c)); break;
        }
        nodes.push_back(std::move(node));
        heights.push_back(height);
    }
    // The end of the pattern closes only the top-level sequence.
    return terminator == 0 ? kOk : kSyntax;
}

}  // namespace

// ---------------------------------------------------------------------------
// Program

RegexProgram::RegexProgram(size_t size) : words_(size + 2, 0) {}

// Index 0 stays unused, so length_ is also the index of the last word written. A program
// constructed with size 2 holds 4 entries and accepts 3 words, at indexes 1 to 3.
bool RegexProgram::Append(uint16_t word) {
    if (length_ + 1 >= words_.size()) return false;
    words_[++length_] = word;
    return true;
}

// ---------------------------------------------------------------------------
// RegExp

RegExp::RegExp() = default;
RegExp::~RegExp() = default;

int RegExp::Compile(std::string_view pattern) {
    // Everything from the previous pattern goes first, so an early return leaves no program. The
    // registers go too, because their number depends on the groups of the old pattern.
    program_.reset();
    registers_.reset();
    branchNumber_.clear();
    targetNumber_.clear();
    branchCount_ = targetCount_ = 0;
    try {
        PatternCursor p{pattern, 0};
        RegexSequence top;
        if (const int status = top.ParseSequence(p, 0, 0); status != kOk) return status;
        const size_t size = top.Size();
        // Keeps every target within 16 bits: with 65533 words the closing match word lands at
        // index 65534, the highest place a branch or jump can lead to.
        if (size > kLargestProgram) return kNoMemory;
        auto program = std::make_unique<RegexProgram>(size + 1);
        if (!top.Emit(*program) || !program->Append(RegexOp::Match)) return kNoMemory;
        // Both tables are indexed directly by program index, which starts at 1.
        branchNumber_.assign(program->GetLength() + 2, -1);
        targetNumber_.assign(program->GetLength() + 2, -1);
        // Steps from operation to operation. Operands and class words must be skipped, since they
        // can hold any value: a target of 258 would otherwise be taken for a branch.
        for (size_t i = 1; i <= program->GetLength();) {
            const uint16_t w = program->GetWord(i);
            if (w == RegexOp::Branch) {
                branchNumber_[i] = static_cast<int32_t>(branchCount_++);
                const uint16_t target = program->GetWord(i + 1);
                // Branches that lead to the same place share one target number but keep separate
                // branch numbers. In "a++" both branches lead back to index 1, giving two branches
                // and one target.
                if (targetNumber_[target] < 0) targetNumber_[target] = static_cast<int32_t>(targetCount_++);
            }
            if (w == RegexOp::CharClass)
                i += 17;
            else if (w == RegexOp::SetStart || w == RegexOp::SetLength || w == RegexOp::Branch || w == RegexOp::Jump)
                i += 2;
            else
                ++i;
        }
        // The program is installed last, when the tables that MatchAt uses with it are complete.
        program_ = std::move(program);
        return kOk;
    } catch (const std::bad_alloc&) {
        program_.reset();
        branchNumber_.clear();
        targetNumber_.clear();
        branchCount_ = targetCount_ = 0;
        return kNoMemory;
    }
}

RegexRegister RegExp::GetRegister(size_t r) const {
    if (!registers_ || r >= registers_->GetCount()) return RegexRegister{};
    return (*registers_)[r];
}

// Sizes the set for pairs of a number below `numbers` and a position below `positions`, and
// empties it. With 3 numbers and 11 positions the stride is 11, so the pair (2, 4) has key 26 and
// the 33 possible keys fit into one 64-bit word.
void RegExp::PointSet::Reset(size_t numbers, int32_t positions) {
    stride_ = static_cast<uint64_t>(positions);
    const uint64_t count = numbers * stride_;
    set_.clear();
    bits_.clear();
    // The count is 64 bits wide, so a large program over a long text is measured correctly before
    // the choice. The bitmap limit of 2^26 bits amounts to 8 MiB.
    useSet_ = count > kLargestBitmap;
    if (!useSet_) bits_.assign(static_cast<size_t>((count + 63) / 64), 0);
}

bool RegExp::PointSet::Insert(size_t number, int32_t position) {
    const uint64_t key = Key(number, position);
    if (useSet_) return set_.insert(key).second;
    uint64_t& word = bits_[key / 64];
    const uint64_t mask = uint64_t(1) << (key % 64);
    if (word & mask) return false;
    word |= mask;
    return true;
}

bool RegExp::PointSet::Contains(size_t number, int32_t position) const {
    const uint64_t key = Key(number, position);
    if (useSet_) return set_.count(key) != 0;
    return (bits_[key / 64] >> (key % 64)) & 1;
}

// Removing a pair that is not in the set changes nothing in either form.
void RegExp::PointSet::Erase(size_t number, int32_t position) {
    const uint64_t key = Key(number, position);
    if (useSet_)
        set_.erase(key);
    else
        bits_[key / 64] &= ~(uint64_t(1) << (key % 64));
}

// Starts run up to and including `length`, so a pattern that can match nothing may still be found
// at the very end of the text.
int RegExp::Search(const char* text, int32_t length, bool ignoreCase, int32_t from) {
    if (from < 0) from = 0;
    return Run(text, length, ignoreCase, from, length, 1);
}

// Walks the starts downwards from `last`, while each attempt itself still reads the text forwards.
int RegExp::SearchBackward(const char* text, int32_t length, bool ignoreCase, int32_t from, int32_t last) {
    if (from < 0) from = 0;
    if (last > length) last = length;
    return Run(text, length, ignoreCase, last, from, -1);
}

int RegExp::Run(const char* text, int32_t length, bool ignoreCase, int32_t first, int32_t last, int32_t step) {
    if (!program_) return NoMatch;
    if (length < 0 || (!text && length > 0)) return NoMatch;
    // The first start must lie in the text or at its end, and the step must lead towards `last`.
    // For a backward search with last 2 and from 5 the product is (5 - 2) * -1 = -3, so there is
    // no match.
    if (first < 0 || first > length || (last - first) * step < 0) return NoMatch;
    try {
        // Created at the first search and reused until the next Compile. The extra register is
        // number 0, the whole match.
        if (!registers_) registers_ = std::make_unique<RegexRegisters>(program_->GetGroupCount() + 1u);
        // A backtrack operation runs at most once at each text position in a
        // search: what follows it was explored then, and without references
        // to groups it cannot match now where it did not match before.
        visited_.Reset(branchCount_, length + 1);
        // Both sets are sized once per search and not per start, so visited_ carries over from one
        // start to the next. The position count is length + 1 because the end of the text is a
        // position too.
        pending_.Reset(targetCount_, length + 1);
        // The end test comes after the attempt, so the last start is tried as well and an empty
        // text gets one attempt.
        for (int32_t start = first;; start += step) {
            if (MatchAt(text, length, start, ignoreCase)) return Found;
            if (start == last) break;
        }
        return NoMatch;
    } catch (const std::bad_alloc&) {
        // An attempt cut short leaves entries behind; the two point sets need no care here because
        // the next search resets them.
        stack_.clear();
        trail_.clear();
        return OutOfMemory;
    }
}

// Runs the program from one start until the match operation is reached or no backtrack point is
// left. Success leaves the result in the registers.
bool RegExp::MatchAt(const char* text, int32_t length, int32_t start, bool ignoreCase) {
    RegexRegisters& regs = *registers_;
    regs.Clear();
    stack_.clear();
    trail_.clear();
    const RegexProgram& program = *program_;
    size_t index = 1;
    int32_t pos = start;
    // Every change to a group register goes through here, so that the old value is on the trail
    // and backtracking can restore it.
    auto setRegister = [&](uint16_t r, RegexRegister value) {
        if (r >= regs.GetCount()) return;
        trail_.push_back(Saved{r, regs[r]});
        regs[r] = value;
    };
    for (;;) {
        const uint16_t w = program.GetWord(index);
        bool ok = true;
        if (w < 256) {
            ok = pos < length && EditorEngine::CharsEqual(text[pos], static_cast<char>(w), ignoreCase);
            if (ok) {
                ++pos;
                ++index;
            }
        } else {
            switch (w) {
            case RegexOp::SetStart:
                setRegister(program.GetWord(index + 1), RegexRegister{pos, 0});
                index += 2;
                break;
            case RegexOp::SetLength: {
                const uint16_t r = program.GetWord(index + 1);
                // The length is measured from the start stored by the matching SetStart. For "{b}"
                // on "ab" the register goes from (1, 0) to (1, 1).
                if (r < regs.GetCount()) setRegister(r, RegexRegister{regs[r].start, pos - regs[r].start});
                index += 2;
                break;
            }
            case RegexOp::Branch: {
                // Fails while the same point is pending, and when it ran here before.
                const size_t target = program.GetWord(index + 1);
                const size_t number = static_cast<size_t>(targetNumber_[target]);
                // The pending test stops loops whose body matches nothing. In "{}@" the jump
                // returns to the branch at the same position, finds its exit still pending and
                // fails, which then takes that exit. Because the test comes first, such a refusal
                // does not mark the branch as visited.
                ok = !pending_.Contains(number, pos) && visited_.Insert(static_cast<size_t>(branchNumber_[index]), pos);
                if (ok) {
                    pending_.Insert(number, pos);
                    // The trail's current size is the mark down to which register changes are
                    // undone if this point is resumed.
                    stack_.push_back(Point{target, pos, trail_.size()});
                    index += 2;
                }
                break;
            }
            case RegexOp::Jump: index = program.GetWord(index + 1); break;
            case RegexOp::Match:
                // Register 0 is written without a trail entry, since nothing can backtrack after
                // this.
                regs[0] = RegexRegister{start, pos - start};
                // Points still on the stack are removed from pending_ before the stack is cleared,
                // which keeps the two in step.
                for (const Point& point : stack_)
                    pending_.Erase(static_cast<size_t>(targetNumber_[point.index]), point.position);
                stack_.clear();
                trail_.clear();
                return true;
            case RegexOp::TextStart:
                ok = pos == 0;
                ++index;
                break;
            case RegexOp::TextEnd:
                // The length is tested first, so the character is read only when the position lies
                // inside the text.
                ok = pos == length || text[pos] == 0;
                ++index;
                break;
            case RegexOp::AnyChar:
                // On failure the position stays put; advancing the index regardless does no harm,
                // because backtracking replaces it.
                ok = pos < length && text[pos] != 0;
                if (ok) ++pos;
                ++index;
                break;
            case RegexOp::CharClass: {
                ok = false;
                if (pos < length) {
                    const unsigned char c = static_cast<unsigned char>(text[pos]);
                    // The folded set is used only when case is ignored; otherwise the bits come
                    // from the 16 words after the operation. Unlike ".", a class can match a NUL
                    // if its set contains it.
                    const RegexProgram::ClassSet* folded = ignoreCase ? program.GetIgnoringCaseSet(index) : nullptr;
                    const uint16_t word = folded ? (*folded)[c / 16] : program.GetWord(index + 1 + c / 16);
                    ok = (word >> (c % 16)) & 1;
                }
                if (ok) ++pos;
                index += 17;
                break;
            }
            default: ok = false; break;
            }
        }
        if (ok) continue;
        // With no alternative left this start has failed, and Run moves on to the next one.
        if (stack_.empty()) return false;
        const Point back = stack_.back();
        stack_.pop_back();
        // The point is no longer pending, so its target may be stored at this position again by
        // another branch. The entry in visited_ stays for the rest of the search.
        pending_.Erase(static_cast<size_t>(targetNumber_[back.index]), back.position);
        // Undone from the newest entry back, so a register changed several times since the branch
        // ends up with the value it had there.
        while (trail_.size() > back.trail) {
            regs[trail_.back().reg] = trail_.back().value;
            trail_.pop_back();
        }
        index = back.index;
        pos = back.position;
    }
}
