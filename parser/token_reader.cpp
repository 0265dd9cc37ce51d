// The token layer of the C++ import: tokens with progress display and the
// reassembly of generated comments, comment consumption, and the readers of
// balanced and bracketed stretches.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <set>
#include <vector>

#include "cpptext/comment_format.h"
#include "cpptext/source_text.h"
#include "cpptext/text_utils.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "parser/import_progress.h"
#include "parser/parser_keywords.h"
#include "parser/source_parser.h"
#include "services/busy_indicator.h"

namespace {

std::function<int64_t()>& ClockSource() {
    static std::function<int64_t()> clock;
    return clock;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

TokenClass CloserOf(TokenClass opener) {
    switch (opener) {
    case TokLParen: return TokRParen;
    case TokLBrace: return TokRBrace;
    case TokLBracket: return TokRBracket;
    default: return TokEnd;
    }
}

const char* CloserText(TokenClass closer) {
    switch (closer) {
    case TokRParen: return ")";
    case TokRBrace: return "}";
    case TokRBracket: return "]";
    default: return "";
    }
}

bool IsOpener(TokenClass cls) { return cls == TokLParen || cls == TokLBrace || cls == TokLBracket; }

// A comment token stripped of its delimiters, with its kind.
CommentLineKind Classify(const char* comment, std::string& stripped) {
    stripped = comment ? comment : "";
    const CommentLineKind kind = ClassifyCommentLine(stripped.data());
    stripped.resize(std::strlen(stripped.c_str()));
    return kind;
}

void Assign(StringI& token, const std::string& text) { token = text.c_str(); }

std::string WithoutBlanksBeforeLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r' || c == '\n')
            while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
        out += c;
    }
    return out;
}

// The closers awaited, counted as the compiler sees the brackets: in one
// branch of each conditional. A later branch starts from what was awaited at
// the '#if'; after the '#endif' what the first branch left holds ('#if X'
// 'enum E {' '#else' 'enum {' '#endif' 'A };' opens one body).
class BranchedClosers {
public:
    // After the word of a directive.
    void Directive(const std::string& directive, std::vector<TokenClass>& awaited) {
        if (directive == "if" || directive == "ifdef" || directive == "ifndef") {
            levels_.push_back({awaited, {}, true});
        } else if ((directive == "else" || directive == "elif") && !levels_.empty()) {
            Level& level = levels_.back();
            if (level.inFirst) level.afterFirst = awaited;
            level.inFirst = false;
            awaited = level.atIf;
        } else if (directive == "endif" && !levels_.empty()) {
            if (!levels_.back().inFirst) awaited = levels_.back().afterFirst;
            levels_.pop_back();
        }
    }

private:
    struct Level {
        std::vector<TokenClass> atIf, afterFirst;
        bool inFirst;
    };
    std::vector<Level> levels_;
};

}  // namespace

void SetImportClock(std::function<int64_t()> clock) { ClockSource() = std::move(clock); }

int64_t ImportClockMilliseconds() {
    if (ClockSource()) return ClockSource()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// ---------------------------------------------------------------------------
// Text helpers

void AppendToken(std::string& text, const std::string& token) {
    if (token.empty()) return;
    if (!text.empty() && (IsLetter(token[0]) || IsLetter(text.back()))) text += ' ';
    text += token;
}

void AppendNamePart(std::string& name, const std::string& part) {
    if (!part.empty() && !IsLetter(part[0]) && name.find("operator") != std::string::npos) name += part;
    else AppendToken(name, part);
}

std::vector<std::string> SplitTopLevel(const std::string& text) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (const char c : text) {
        if (c == '(' || c == '[' || c == '{' || c == '<') ++depth;
        else if ((c == ')' || c == ']' || c == '}' || c == '>') && depth > 0) --depth;
        if (c == ',' && depth == 0) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

bool IsPointerDeclarator(const std::string& text) {
    const size_t memberPointer = text.find("::*");
    return !text.empty() && (text[0] == '*' || (memberPointer != std::string::npos &&
                                                text.find_first_of(" \t\r\n,(") >= memberPointer));
}

bool IsGroupedDeclarator(const std::string& text) {
    return IsPointerDeclarator(text) || (!text.empty() && text[0] == '&');
}

bool EndsWithWord(const std::string& text) {
    return !text.empty() && CppScanner::IsWordChar(static_cast<unsigned char>(text.back()));
}

void AppendWord(std::string& text, const std::string& word) {
    if (!text.empty()) text += ' ';
    text += word;
}

std::string TrimText(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool IsAttributeWord(const std::string& word) {
    return word == "__attribute__" || word == "alignas" || word == "__declspec" || IsCapitalsWord(word);
}

bool IsCppKeyword(const std::string& word) {
    static const std::set<std::string> keywords = {
        "alignas",  "alignof",   "asm",       "auto",         "bool",      "char",     "char8_t",  "char16_t",
        "char32_t", "class",     "const",     "consteval",    "constexpr", "constinit", "decltype", "double",
        "enum",     "explicit",  "export",    "extern",       "float",     "friend",   "inline",   "int",
        "long",     "mutable",   "noexcept",  "operator",     "register",  "short",    "signed",   "static",
        "struct",   "template",  "thread_local", "typedef",   "typename",  "union",    "unsigned", "virtual",
        "void",     "volatile",  "wchar_t",   "__extension__", "__inline", "__inline__", "__forceinline"};
    return keywords.count(word) > 0;
}

void InsertTextAt(std::string& text, const std::string& insert, size_t position) {
    if (position >= text.size()) text += insert;
    else text.insert(position, insert);
}

void InsertTemplateArguments(std::string& text, std::string& arguments, size_t& position) {
    if (arguments.empty() || text.size() < position) return;
    InsertTextAt(text, "<" + arguments + ">", position);
    arguments.clear();
    position = 0;
}

// ---------------------------------------------------------------------------
// Construction and state

SourceParser::SourceParser(ObjectBase& base, ImportProgressWindow* progress) : base_(base), progress_(progress) {}

void SourceParser::ResetParseState(ObjectBase& base) {
    base.commentTarget = nullptr;
    base.pendingComment = "";
    base.inExternBlock = 0;
    base.commentText = "";
    base.commentKind = 0;
    base.commentStartsWithFirstLine = 0;
    base.commentResumePos = 0;
    base.lastTokenClass = 0;
    base.GetParserSlotList().Clear();
}

ParserStateGuard::ParserStateGuard(ObjectBase& base)
    : base_(base),
      commentTarget_(base.commentTarget),
      pendingComment_(base.pendingComment),
      inExternBlock_(base.inExternBlock),
      commentText_(base.commentText) {
    bodyMethods_.AppendRefs(base.GetParserSlotList());
    SourceParser::ResetParseState(base);
}

ParserStateGuard::~ParserStateGuard() {
    // The included file may have deleted the element the target was in: only
    // the object base's own pending comment is still sure to be there.
    base_.commentTarget = commentTarget_ == &base_.pendingComment ? commentTarget_ : nullptr;
    base_.pendingComment = pendingComment_;
    base_.inExternBlock = inExternBlock_;
    base_.commentText = commentText_;
    IndexedRefList& bodyMethods = base_.GetParserSlotList();
    bodyMethods.Clear();
    bodyMethods.AppendRefs(bodyMethods_);
}

void SourceParser::ParseInput(CppScanner& scanner) {
    // An included file read on the way has typedefs of its own.
    std::set<std::string> outerTypedefs;
    outerTypedefs.swap(fileTypedefs_);
    std::vector<CommentRead> outerComments;
    outerComments.swap(commentsRead_);
    std::set<ModelClass*> outerBodies;
    outerBodies.swap(classBodiesRead_);
    struct Restore {
        std::set<std::string>& names;
        std::set<std::string>& outer;
        std::vector<CommentRead>& comments;
        std::vector<CommentRead>& outerComments;
        std::set<ModelClass*>& bodies;
        std::set<ModelClass*>& outerBodies;
        ~Restore() {
            names.swap(outer);
            comments.swap(outerComments);
            bodies.swap(outerBodies);
        }
    } restore{fileTypedefs_, outerTypedefs, commentsRead_, outerComments, classBodiesRead_, outerBodies};
    // The namespaces the file leaves open close with it; the directives it
    // gives outside them hold for the including file too, until the
    // outermost file ends.
    struct Scopes {
        ObjectBase& base;
        size_t open;
        ~Scopes() {
            if (base.openNamespaces.size() > open) base.openNamespaces.resize(open);
            std::erase_if(base.usingDirectives, [this](const auto& directive) { return directive.first > open; });
            if (--base.filesBeingRead > 0) return;
            base.openNamespaces.clear();
            base.usingDirectives.clear();
        }
    } scopes{base_, base_.openNamespaces.size()};
    ++base_.filesBeingRead;
    StringI token;
    for (;;) {
        if (base_.stopRequest) break;
        const TokenClass cls = NextToken(scanner, token);
        if (cls == TokEnd) break;
        if (cls == TokSpace) continue;
        if (cls == TokHash) KeepPendingWords(true);
        // 'END_NS' and then a comment: the macro call stands alone.
        if (cls == TokComment && decl_.started) KeepPendingWords(true);
        if (decl_.started && !DeclarationPending()) decl_.started = false;
        if (!decl_.started && cls != TokComment && cls != TokHash && cls != TokMarker && cls != TokEndMarker &&
            cls != TokUserEntry && scanner.GetPos() >= token.Length()) {
            decl_.started = true;
            decl_.start = TokenStart(scanner, token);
        }
        ParseDeclaration(token, scanner, cls);
    }
    if (!base_.stopRequest) KeepPendingWords(true);
    // A target left pointing into the model does not outlive the parse.
    base_.commentTarget = nullptr;
}

bool SourceParser::DeclarationPending() const {
    return !decl_.type.empty() || !decl_.name.empty() || !decl_.lastWord.empty() || decl_.isTemplate ||
           decl_.isInline || decl_.isConst || decl_.classKeyPending || decl_.operatorPending || decl_.isExtern;
}

bool SourceParser::MayChange(ModelClass* cls) const { return cls && cls->MayModify(); }

void SourceParser::Reschedule() {
    // Other windows' events (the repaints of windows that follow the model
    // among them) at most every 10 ms, not every few tokens.
    const auto now = std::chrono::steady_clock::now();
    if (rescheduled_ && now - lastReschedule_ < std::chrono::milliseconds(10)) return;
    rescheduled_ = true;
    lastReschedule_ = now;
    if (BusyIndicatorHooks* hooks = GetBusyIndicator().GetHooks()) hooks->Reschedule();
}

// ---------------------------------------------------------------------------
// Tokens

TokenClass SourceParser::NextToken(CppScanner& scanner, StringI& token) {
    if (--base_.tokenCountdown <= 0) {
        base_.tokenCountdown = 10;
        const int32_t halfSeconds = static_cast<int32_t>(ImportClockMilliseconds() / 500);
        base_.currentHalfSeconds = halfSeconds;
        if (halfSeconds != base_.lastProgressTime && progress_) {
            base_.lastProgressTime = halfSeconds;
            progress_->SetLine(scanner.GetLine() + 1);
        }
        Reschedule();
    }
    const TokenClass cls = scanner.ScanToken(token);
    base_.lastTokenClass = cls;
    if (cls != TokComment) return cls;
    lastCommentEnd_ = scanner.GetPos();

    std::string stripped;
    const CommentLineKind kind = Classify(token.GetStr(), stripped);
    base_.commentText = stripped.c_str();
    base_.commentKind = kind;
    switch (kind) {
    case CommentBlock:
        // Blanks that end a line inside the comment go: the generator writes
        // its lines as line comments, which keep none.
        Assign(token, "/*" + UnwrapCommentTextStd(WithoutBlanksBeforeLineEnds(stripped)) + "*/");
        break;
    case CommentLastLine:
        // The readers drop one blank after the mark again: the text stays as read.
        Assign(token, "// " + stripped);
        break;
    case CommentSingleLine:
        Assign(token, "//:" + stripped);
        break;
    case CommentPlainLine:
        // The first line of a wrapped comment that begins with a brace has
        // the prefix "//" alone; its break mark tells it from a plain one.
        if (!(std::strncmp(token.GetStr(), "//{", 3) == 0 || std::strncmp(token.GetStr(), "//}", 3) == 0) ||
            stripped.size() < 2 || stripped.compare(stripped.size() - 2, 2, "\\\\") != 0)
            break;
        [[fallthrough]];
    case CommentFirstLine:
    case CommentContinuation: {
        // The lines of a generated comment, joined.
        const bool first = kind == CommentFirstLine;
        base_.commentStartsWithFirstLine = first;
        std::string joined = stripped;
        StringI next;
        for (;;) {
            base_.commentResumePos = scanner.GetPos();
            TokenClass c = scanner.ScanToken(next);
            while (c == TokSpace) c = scanner.ScanToken(next);
            if (c == TokComment) {
                std::string line;
                const CommentLineKind k = Classify(next.GetStr(), line);
                if (k == CommentContinuation) {
                    joined += "\r\n" + line;
                    continue;
                }
                if (k == CommentLastLine) {
                    joined += "\r\n" + line;
                    break;
                }
            }
            scanner.SetPos(base_.commentResumePos);
            break;
        }
        Assign(token, (first ? "//: " : "// ") + UnwrapCommentTextStd(joined));
        break;
    }
    }
    return TokComment;
}

void SourceParser::ConsumeComment(const StringI& token, ModelClass* cls, uint32_t access, IndexedRefList* oldSlots,
                                  bool inClassBody) {
    std::string stripped;
    const CommentLineKind kind = Classify(token.GetStr(), stripped);
    if (inClassBody) {
        if (std::strstr(token.GetStr(), "{{AFX_MSG")) {
            AddAfxMsgBegin(cls, access, oldSlots);
            return;
        }
        if (std::strstr(token.GetStr(), "}}AFX_MSG")) {
            AddAfxMsgEnd(cls, access, oldSlots);
            return;
        }
    }
    if (base_.keepComments && base_.commentTarget && kind == CommentFirstLine) {
        *base_.commentTarget = stripped.c_str();
        base_.commentTarget = nullptr;
        return;
    }
    if (inClassBody) AddCommentSlot(token.GetStr(), cls, access, oldSlots);
    else AddCommentElement(token.GetStr());
}

TokenClass SourceParser::NextSignificantToken(CppScanner& scanner, StringI& token) {
    for (;;) {
        const TokenClass cls = NextToken(scanner, token);
        if (cls == TokSpace) continue;
        if (cls != TokComment) return cls;
        ConsumeComment(token, nullptr, AccessFileLevel, nullptr, false);
    }
}

TokenClass SourceParser::NextMemberToken(CppScanner& scanner, StringI& token, ModelClass* cls, uint32_t access,
                                         IndexedRefList* oldSlots) {
    for (;;) {
        const TokenClass c = NextToken(scanner, token);
        if (c == TokSpace) continue;
        if (c != TokComment) return c;
        ConsumeComment(token, cls, access, oldSlots, true);
    }
}

TokenClass SourceParser::NextTokenKeepSpace(CppScanner& scanner, StringI& token) {
    for (;;) {
        const TokenClass cls = NextToken(scanner, token);
        if (cls == TokSpace) {
            token = " ";
            return cls;
        }
        if (cls != TokComment) return cls;
        ConsumeComment(token, nullptr, AccessFileLevel, nullptr, false);
    }
}

TokenClass SourceParser::NextTokenInBrackets(CppScanner& scanner, StringI& token) {
    const TokenClass cls = NextToken(scanner, token);
    if (cls == TokSpace) {
        token = " ";
        return cls;
    }
    if (cls != TokComment) return cls;
    // The comment stays in the text as a block comment: a line comment would
    // swallow what follows it once the text is written on one line.
    std::string text(token.GetStr(), token.Length());
    std::string body;
    if (text.rfind("//", 0) == 0) body = text.substr(2);
    else if (text.rfind("/*", 0) == 0) body = text.substr(2, text.size() >= 4 ? text.size() - 4 : 0);
    else body = text;
    body = TrimText(body);
    for (size_t at = body.find("*/"); at != std::string::npos; at = body.find("*/", at)) body.insert(at + 1, " ");
    token = ("/* " + body + " */").c_str();
    return cls;
}

// ---------------------------------------------------------------------------
// Stretches. Nesting is kept on explicit stacks, so deep brackets in crafted
// input cannot exhaust the call stack.

TokenClass SourceParser::ReadBalanced(CppScanner& scanner, std::string& text, TokenClass closer) {
    const uint32_t start = scanner.GetPos();
    std::vector<TokenClass> awaited;
    TokenClass wanted = closer;
    StringI token;
    uint32_t before = start;
    TokenClass cls = TokEnd;
    // Brackets count in one branch of each conditional, as the compiler
    // sees them: '#if X' 'if (a) {' '#else' 'if (b) {' '#endif' opens one.
    BranchedClosers branches;
    for (;;) {
        before = scanner.GetPos();
        cls = NextToken(scanner, token);
        if (cls == TokEnd) break;
        if (cls == TokHash) {
            const uint32_t afterHash = scanner.GetPos();
            StringI word;
            TokenClass w = NextToken(scanner, word);
            while (w == TokSpace && !std::strchr(word.GetStr(), '\n')) w = NextToken(scanner, word);
            const std::string directive = w == TokWord ? word.GetStr() : "";
            if (w != TokWord) {
                scanner.SetPos(afterHash);
                continue;
            }
            // The closer wanted counts as the last one awaited.
            awaited.push_back(wanted);
            branches.Directive(directive, awaited);
            wanted = awaited.back();
            awaited.pop_back();
            continue;
        }
        if (cls == wanted) {
            if (awaited.empty()) break;
            wanted = awaited.back();
            awaited.pop_back();
            continue;
        }
        if (IsOpener(cls)) {
            awaited.push_back(wanted);
            wanted = CloserOf(cls);
        }
    }
    const uint32_t end = scanner.GetPos();
    StringI copy;
    scanner.CopyRange(start, before, copy);
    text.assign(copy.GetStr(), copy.Length());
    scanner.SetPos(end);
    return cls;
}

int SourceParser::PeekChar(CppScanner& scanner) {
    const uint32_t at = scanner.GetPos();
    const int next = scanner.GetChar();
    scanner.SetPos(at);
    return next;
}

bool SourceParser::OpensAttribute(CppScanner& scanner) { return PeekChar(scanner) == '['; }

bool SourceParser::HoldsLineComment(const std::string& text) {
    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    for (TokenClass c = scanner.ScanToken(token); c != TokEnd; c = scanner.ScanToken(token))
        if (c == TokComment && std::strncmp(token.GetStr(), "//", 2) == 0) return true;
    return false;
}

TokenClass SourceParser::ReadBalancedTokens(CppScanner& scanner, std::string& text, TokenClass closer) {
    text.clear();
    std::vector<TokenClass> awaited;
    StringI token;
    for (;;) {
        TokenClass cls = NextToken(scanner, token);
        if (cls == TokComment && std::strncmp(token.GetStr(), "/*", 2) == 0) {
            // 'f(int /*unused*/)': a block comment inside the brackets belongs
            // to no element; it stands for a blank.
            cls = TokSpace;
        } else if (cls == TokComment) {
            ConsumeComment(token, nullptr, AccessFileLevel, nullptr, false);
            continue;
        }
        if (cls == TokSpace) {
            if (!text.empty() && text.back() == ' ') continue;
            // A bare line break before punctuation is where a long list was
            // wrapped ('std::vector' CR LF '<int>'): it stands for nothing.
            if (std::strspn(token.GetStr(), "\r\n") == token.Length()) {
                const int next = PeekChar(scanner);
                if (next != -1 && !std::isalnum(next) && next != '_' && next != ' ' && next != '\t') continue;
            }
            token = " ";
        }
        if (cls == TokEnd) return TokEnd;
        if (awaited.empty() && cls == closer) return cls;
        if (!awaited.empty() && cls == awaited.back()) {
            text += CloserText(cls);
            awaited.pop_back();
            continue;
        }
        text += token.GetStr();
        if (IsOpener(cls)) awaited.push_back(CloserOf(cls));
    }
}

namespace {

// What ends a level of a template argument list: '>' (class TokOperator and
// the text ">") or a bracket closer.
struct AngleLevel {
    bool angle;
    TokenClass closer;
};

bool IsText(const StringI& token, const char* text) { return std::strcmp(token.GetStr(), text) == 0; }

// Just after a '{' in template arguments read as far as the text: whether it
// opens a braced value ('is_enum<T>{}', 'T{}', '= {1, 2}'), not a body. A
// value follows a type or '=', and an operator or a closer comes after its
// '}' ('{}>::type', '{} && x'), where a body has a word, ';' or the end.
// The scanner stays where it was.
bool OpensBracedValue(CppScanner& scanner, const std::string& text) {
    const size_t last = text.find_last_not_of(" \t\r\n");
    if (last == std::string::npos) return false;
    const char before = text[last];
    if (!CppScanner::IsWordChar(static_cast<unsigned char>(before)) && before != '>' && before != '=') return false;
    const uint32_t at = scanner.GetPos(), line = scanner.GetLine();
    StringI skipped;
    TokenClass after = scanner.ScanBalanced(skipped, TokRBrace);
    if (after == TokRBrace) after = scanner.ScanSignificantToken(skipped);
    scanner.SetPos(at);
    scanner.SetLine(line);
    return after == TokOperator || after == TokRParen || after == TokRBracket;
}

}  // namespace

// ReadAngleBrackets and ReadBalancedInAngles share one loop: the outermost
// level ends at '>' or at the given closer.
static TokenClass ReadAngleLevels(SourceParser& parser, CppScanner& scanner, std::string& text, AngleLevel outer) {
    text.clear();
    std::vector<AngleLevel> levels{outer};
    StringI token;
    for (;;) {
        const uint32_t before = scanner.GetPos();
        const TokenClass cls = parser.NextTokenInBrackets(scanner, token);
        if (cls == TokEnd) return TokEnd;
        // A blank beside a line continued with a backslash: one blank; none
        // at the start of a line after a directive.
        if (cls == TokSpace && !text.empty() && (text.back() == ' ' || text.back() == '\n')) continue;
        // A directive line ('#if N > 3') is read whole, on a line of its
        // own: its words open or close nothing.
        if (cls == TokHash) {
            std::string line;
            const TokenClass end = parser.ReadRestOfLine(scanner, line);
            while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
            if (!text.empty() && text.back() != '\n') text += '\n';
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
            text += "#" + line + "\n";
            if (end == TokEnd) return TokEnd;
            continue;
        }
        // A ';' or a brace with only '<' levels open ends no argument list:
        // a '<' that opened none ran on ('enable_if < I<n>::value, int>::type
        // f() {'). The reading stops before it; the caller sees the token.
        // A brace of a value in the arguments ('is_enum<T>{}>', 'N = S{1} + 1')
        // belongs to them.
        if ((cls == TokSemicolon || cls == TokLBrace || cls == TokRBrace) &&
            std::all_of(levels.begin(), levels.end(), [](const AngleLevel& l) { return l.angle; }) &&
            !(cls == TokLBrace && OpensBracedValue(scanner, text))) {
            scanner.SetPos(before);
            return cls;
        }
        if (levels.back().angle && (cls == TokRParen || cls == TokRBracket || cls == TokRBrace)) {
            // '(k < n)': the '<' opened no argument list; the bracket closes.
            auto open = std::find_if(levels.rbegin(), levels.rend(),
                                     [&](const AngleLevel& l) { return !l.angle && l.closer == cls; });
            if (open != levels.rend()) levels.erase(open.base(), levels.end());
        }
        if (cls == TokOperator && IsText(token, "<")) {
            // '<<' and '<=' are operators, not argument lists; so is a '<'
            // with blanks each side after a number or a name in capitals
            // ('N < size_v<V>'), not after a template's name
            // ('enable_if_t < !x, int >').
            const int next = SourceParser::PeekChar(scanner);
            size_t end = text.find_last_not_of(" \t");
            size_t start = end == std::string::npos ? 0 : end + 1;
            while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_'))
                --start;
            const std::string before = end == std::string::npos ? std::string() : text.substr(start, end + 1 - start);
            const bool constantBefore =
                !before.empty() && std::none_of(before.begin(), before.end(), [](char c) {
                    return std::islower(static_cast<unsigned char>(c)) != 0;
                });
            const bool spaced = !text.empty() && (text.back() == ' ' || text.back() == '\t') &&
                                (next == ' ' || next == '\t') && constantBefore;
            // After ')' no template's name stands: 'sizeof(T) < sizeof(U)'.
            const bool afterParenthesis = end != std::string::npos && text[end] == ')';
            if (spaced || afterParenthesis) {
                text += "<";
                continue;
            }
            if (next == '<' || next == '=') {
                text += "<";
                if (next == '<') text += static_cast<char>(scanner.GetChar());
                continue;
            }
        }
        if (cls == TokOperator && IsText(token, ">")) {
            // '>=' is an operator.
            if (SourceParser::PeekChar(scanner) == '=') {
                text += ">";
                continue;
            }
        }
        const AngleLevel top = levels.back();
        // 'p->m' closes nothing.
        const bool arrow = !text.empty() && text.back() == '-';
        const bool closesAngle = top.angle && cls == TokOperator && IsText(token, ">") && !arrow;
        const bool closesBracket = !top.angle && cls == top.closer;
        if (closesAngle || closesBracket) {
            levels.pop_back();
            if (levels.empty()) return cls;
            text += closesAngle ? ">" : CloserText(cls);
            continue;
        }
        text += token.GetStr();
        if (cls == TokOperator && IsText(token, "<")) levels.push_back({true, TokEnd});
        else if (IsOpener(cls)) levels.push_back({false, CloserOf(cls)});
    }
}

TokenClass SourceParser::ReadAngleBrackets(CppScanner& scanner, std::string& text) {
    return ReadAngleLevels(*this, scanner, text, {true, TokEnd});
}

TokenClass SourceParser::ReadBalancedInAngles(CppScanner& scanner, std::string& text, TokenClass closer) {
    return ReadAngleLevels(*this, scanner, text, {false, closer});
}

TokenClass SourceParser::ReadUntilText(CppScanner& scanner, std::string& text, const char* stop) {
    text.clear();
    StringI token;
    for (;;) {
        const TokenClass cls = NextToken(scanner, token);
        if (cls == TokEnd) return TokEnd;
        if (std::strcmp(token.GetStr(), stop) == 0) return cls;
        text += token.GetStr();
        if (IsOpener(cls)) {
            std::string inner;
            const TokenClass closer = CloserOf(cls);
            if (ReadBalanced(scanner, inner, closer) == TokEnd) {
                text += inner;
                return TokEnd;
            }
            text += inner;
            text += CloserText(closer);
        }
    }
}

uint32_t SourceParser::LineStartBefore(CppScanner& scanner, uint32_t position) {
    StringI before;
    const uint32_t back = std::min<uint32_t>(position, 256);
    scanner.CopyRange(position - back, position, before);
    const std::string lead(before.GetStr(), before.Length());
    const size_t blanks = lead.find_last_not_of(" \t");
    if (blanks != std::string::npos && lead[blanks] != '\n') return position;
    return position - static_cast<uint32_t>(lead.size() - (blanks == std::string::npos ? 0 : blanks + 1));
}

std::vector<std::string> SourceParser::DirectiveWords(const std::string& text) {
    std::vector<std::string> words;
    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    bool lineStart = true;
    for (;;) {
        TokenClass cls = scanner.ScanToken(token);
        if (cls == TokEnd) break;
        if (cls == TokSpace) {
            if (std::strchr(token.GetStr(), '\n')) lineStart = true;
            continue;
        }
        if (cls == TokHash && lineStart) {
            do cls = scanner.ScanToken(token);
            while (cls == TokSpace && !std::strchr(token.GetStr(), '\n'));
            words.push_back(cls == TokWord ? token.GetStr() : "");
            lineStart = cls == TokSpace;
            continue;
        }
        lineStart = false;
    }
    return words;
}

std::string SourceParser::SourceBetween(CppScanner& scanner, uint32_t from, uint32_t to) {
    StringI text;
    scanner.CopyRange(from, to, text);
    return std::string(text.GetStr(), text.Length());
}

TokenClass SourceParser::ReadInitializerList(CppScanner& scanner, std::string& text) {
    text.clear();
    StringI token;
    bool afterName = false;
    for (;;) {
        const TokenClass cls = NextToken(scanner, token);
        if (cls == TokEnd) return TokEnd;
        if (cls == TokLBrace && !afterName) return cls;
        text += token.GetStr();
        if (cls == TokHash) {
            // A directive line ('#if V', '#endif' around ', d(0)'): its words name
            // no member, so a '{' after it opens the body.
            std::string line;
            if (ReadRestOfLine(scanner, line) == TokEnd) return TokEnd;
            text += line;
        } else if (IsOpener(cls)) {
            std::string inner;
            const TokenClass closer = CloserOf(cls);
            const TokenClass end = ReadBalanced(scanner, inner, closer);
            text += inner;
            if (end == TokEnd) return TokEnd;
            text += CloserText(closer);
            afterName = false;
        } else if (cls == TokWord) {
            afterName = true;
        } else if (cls == TokOperator) {
            const std::string op = token.GetStr();
            afterName = op == ">" || op == ">>";
        }
    }
}

bool SourceParser::NullDirective(CppScanner& scanner, std::string& comment) {
    const uint32_t start = scanner.GetPos();
    std::string rest;
    ReadRestOfLine(scanner, rest);
    const std::string text = TrimText(rest);
    // '# // note': comments alone after the '#' are the line's.
    bool onlyComments = true;
    for (size_t at = 0; at < text.size() && onlyComments;) {
        if (std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        } else if (text.compare(at, 2, "//") == 0) {
            break;
        } else if (text.compare(at, 2, "/*") == 0) {
            const size_t end = text.find("*/", at + 2);
            onlyComments = end != std::string::npos;
            at = end + 2;
        } else {
            onlyComments = false;
        }
    }
    if (onlyComments) {
        comment = text;
        return true;
    }
    scanner.SetPos(start);
    return false;
}

bool SourceParser::OpensSharedBody(CppScanner& scanner) {
    const uint32_t at = scanner.GetPos();
    const uint32_t line = scanner.GetLine();
    // Such branches are opening lines: a long conditional is none.
    const uint32_t limit = at + 8192;
    std::string rest;
    ReadRestOfLine(scanner, rest);
    // What each branch leaves open; a nested conditional counts whole.
    std::vector<int> open{0};
    int nested = 0;
    bool closed = false;
    StringI token;
    while (scanner.GetPos() < limit) {
        const TokenClass c = scanner.ScanToken(token);
        if (c == TokEnd) break;
        if (c == TokHash) {
            const TokenClass w = scanner.ScanSignificantToken(token);
            const std::string word = w == TokWord ? token.GetStr() : "";
            rest.clear();
            if (w != TokEnd) ReadRestOfLine(scanner, rest);
            if (word == "if" || word == "ifdef" || word == "ifndef") ++nested;
            else if (nested > 0 && word == "endif") --nested;
            else if (nested == 0 && (word == "else" || word == "elif")) open.push_back(0);
            else if (nested == 0 && word == "endif") closed = true;
            if (closed) break;
            continue;
        }
        if (c == TokLBrace) ++open.back();
        else if (c == TokRBrace && --open.back() < 0) break;
        // 'namespace a {' / 'namespace b {', 'extern "C" {': the blocks are
        // kept as text. 'extern "C" int f() {' opens a body like any head.
        else if (c == TokWord && TokenIs(token, "namespace")) break;
        else if (c == TokWord && TokenIs(token, "extern")) {
            const uint32_t afterExtern = scanner.GetPos();
            if (scanner.ScanSignificantToken(token) == TokString && scanner.ScanSignificantToken(token) == TokLBrace)
                break;
            scanner.SetPos(afterExtern);
        }
    }
    scanner.SetPos(at);
    scanner.SetLine(line);
    if (!closed || open.size() < 2) return false;
    for (const int each : open)
        if (each <= 0 || each != open.front()) return false;
    return true;
}

std::string SourceParser::ReadDeclarationFrom(CppScanner& scanner, uint32_t start) {
    std::vector<TokenClass> awaited;
    StringI token;
    uint32_t end = scanner.GetPos();
    // A conditional inside the declaration ('using T =' '#ifdef A' 'X;'
    // '#else' 'Y;' '#endif'): its branches are read whole, and a ';' in
    // them ends the declaration with the conditional's '#endif'.
    int conditionals = 0;
    bool endedInConditional = false;
    // Brackets are counted as the compiler sees them, in one branch of each
    // conditional.
    BranchedClosers branches;
    // A class defined in the declaration ('static struct {...} t[] = ...;')
    // has its declarators after its body: a class key before the first body
    // and no parameters.
    bool classKey = false, parameters = false;
    // The declaration ended before an access label.
    bool beforeLabel = false;
    auto isClassKey = [](const StringI& word) {
        return TokenIs(word, "struct") || TokenIs(word, "class") || TokenIs(word, "union") || TokenIs(word, "enum");
    };
    // An '=' at the outer level that names no operator and gives no
    // template parameter its default: an initializer, whose value goes on
    // after a brace ('= P{1, 2}.x', '= T{} + 1').
    bool initializer = false, afterOperatorWord = false, afterTemplateWord = false;
    int templateAngles = 0;
    auto noteInitializer = [&](TokenClass c, const StringI& word, bool outer) {
        if (c == TokSpace || c == TokComment) return;
        if (outer && c == TokOperator) {
            if (TokenIs(word, "<") && (afterTemplateWord || templateAngles > 0)) ++templateAngles;
            else if (TokenIs(word, ">") && templateAngles > 0) --templateAngles;
            else if (TokenIs(word, "=") && !afterOperatorWord && templateAngles == 0) initializer = true;
        }
        afterOperatorWord = c == TokWord && TokenIs(word, "operator");
        afterTemplateWord = c == TokWord && TokenIs(word, "template");
    };
    {
        // What was read before the scanner's position.
        const std::string head = SourceBetween(scanner, start, scanner.GetPos());
        CppScanner before(head.c_str(), head.size());
        int depth = 0;
        for (TokenClass c = before.ScanSignificantToken(token); c != TokEnd; c = before.ScanSignificantToken(token)) {
            // A conditional opened after the head ('int f() const' '#if A'
            // '{...}' '#else' '{...}' '#endif'): its branches belong to it.
            if (c == TokHash && before.ScanSignificantToken(token) == TokWord) {
                if (TokenIs(token, "if") || TokenIs(token, "ifdef") || TokenIs(token, "ifndef")) ++conditionals;
                else if (TokenIs(token, "endif") && conditionals > 0) --conditionals;
                continue;
            }
            if (c == TokLParen) parameters = true;
            if (c == TokWord && isClassKey(token)) classKey = true;
            noteInitializer(c, token, depth == 0);
            if (IsOpener(c)) ++depth;
            else if ((c == TokRParen || c == TokRBrace || c == TokRBracket) && depth > 0) --depth;
        }
    }
    for (;;) {
        const uint32_t before = scanner.GetPos();
        const TokenClass cls = NextToken(scanner, token);
        if (cls == TokEnd) break;
        if (awaited.empty() && cls == TokWord &&
            (TokenIs(token, "public") || TokenIs(token, "protected") || TokenIs(token, "private"))) {
            // No declaration holds an access label ('M(x)' 'public:'): it
            // ends before it.
            const uint32_t afterWord = scanner.GetPos(), line = scanner.GetLine();
            StringI next;
            const bool label = scanner.ScanSignificantToken(next) == TokOperator && TokenIs(next, ":");
            scanner.SetPos(afterWord);
            scanner.SetLine(line);
            if (label) {
                scanner.SetPos(before);
                end = before;
                beforeLabel = true;
                break;
            }
        }
        end = scanner.GetPos();
        noteInitializer(cls, token, awaited.empty());
        if (awaited.empty() && cls == TokLParen) parameters = true;
        if (awaited.empty() && cls == TokWord && isClassKey(token)) classKey = true;
        if (cls == TokHash) {
            std::string line;
            TokenClass word = NextToken(scanner, token);
            // A '#' alone on its line is a line of its own.
            while (word == TokSpace && !std::strchr(token.GetStr(), '\n')) word = NextToken(scanner, token);
            const std::string directive = word == TokWord ? token.GetStr() : "";
            if (word != TokEnd && word != TokSpace) ReadRestOfLine(scanner, line);
            end = scanner.GetPos();
            branches.Directive(directive, awaited);
            if (directive == "if" || directive == "ifdef" || directive == "ifndef") {
                ++conditionals;
            } else if (directive == "endif" && conditionals > 0 && --conditionals == 0 && endedInConditional) {
                break;
            }
            continue;
        }
        if (conditionals > 0 && awaited.empty() && cls == TokSemicolon) {
            endedInConditional = true;
            continue;
        }
        if (!awaited.empty() && cls == awaited.back()) {
            awaited.pop_back();
            if (awaited.empty() && cls == TokRBrace) {
                // 'int x{0};': the semicolon after the braces belongs to it;
                // 'C() : a{1}, b{2} {...}': braced initializers go on.
                TokenClass next = NextToken(scanner, token);
                while (next == TokSpace) next = NextToken(scanner, token);
                if (next == TokSemicolon) {
                    end = scanner.GetPos();
                } else if (next == TokWord && TokenIs(token, "catch")) {
                    // A function-try-block: its handlers belong to it.
                    end = scanner.GetPos();
                    continue;
                } else if (next == TokLBrace || (next == TokOperator && TokenIs(token, ","))) {
                    end = scanner.GetPos();
                    if (next == TokLBrace) awaited.push_back(TokRBrace);
                    continue;
                } else if (classKey && !parameters &&
                           (next == TokWord || (next == TokOperator && (TokenIs(token, "*") || TokenIs(token, "&"))))) {
                    // The class's declarators follow, up to the ';'.
                    end = scanner.GetPos();
                    classKey = false;
                    continue;
                } else if (initializer && (next == TokOperator || next == TokLParen || next == TokLBracket)) {
                    // The initializer's value goes on ('= P{1, 2}.x;').
                    end = scanner.GetPos();
                    if (next != TokOperator) awaited.push_back(CloserOf(next));
                    continue;
                } else if (conditionals > 0) {
                    // A body in a branch: the declaration ends with the
                    // conditional's '#endif'.
                    scanner.SetPos(end);
                    endedInConditional = true;
                    continue;
                } else {
                    scanner.SetPos(end);
                }
                break;
            }
            continue;
        }
        if (awaited.empty() && cls == TokSemicolon) break;
        if (awaited.empty() && (cls == TokRBrace || cls == TokRParen || cls == TokRBracket)) {
            scanner.SetPos(before);
            end = before;
            break;
        }
        if (IsOpener(cls)) awaited.push_back(CloserOf(cls));
    }
    StringI copy;
    scanner.CopyRange(start, end, copy);
    TakeBackCommentsFrom(start);
    std::string text(copy.GetStr(), copy.Length());
    // Before a label the white space goes with it.
    if (beforeLabel)
        while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.pop_back();
    return text;
}

void SourceParser::TakeBackCommentsFrom(uint32_t start) {
    std::erase_if(commentsRead_, [start](const CommentRead& read) {
        if (read.end <= start) return false;
        read.element->Delete();
        return true;
    });
}

TokenClass SourceParser::ReadRestOfLine(CppScanner& scanner, std::string& text) {
    // A block comment runs on over line ends ('#define M(x) \' '/** ...'
    // '*/ \'); a '/*' in a literal or a line comment opens none.
    char quote = 0;
    bool lineComment = false, blockComment = false;
    int previous = 0;
    for (;;) {
        const int c = scanner.GetChar();
        if (c == -1) return TokEnd;
        text += static_cast<char>(c);
        if (blockComment) {
            blockComment = !(previous == '*' && c == '/');
            previous = blockComment ? c : 0;
            continue;
        }
        if (c == '\n') return TokSpace;
        if (c == '\\') {
            const int d = scanner.GetChar();
            if (d == -1) return TokEnd;
            text += static_cast<char>(d);
            previous = 0;
            if (d == '\r') {
                const int e = scanner.GetChar();
                if (e == -1) return TokEnd;
                text += static_cast<char>(e);
                if (e == '\n') continue;
            }
            continue;
        }
        if (quote) {
            if (c == quote) quote = 0;
        } else if (!lineComment) {
            if (c == '"' || c == '\'') quote = static_cast<char>(c);
            blockComment = previous == '/' && c == '*';
            lineComment = previous == '/' && c == '/';
        }
        previous = blockComment ? 0 : c;
    }
}
