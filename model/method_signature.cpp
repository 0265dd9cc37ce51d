/*
 * Splits the text of a parameter list into parameters, reduces each declaration to its type and
 * compares signatures by those types. Parse cuts the text at commas, and each piece goes to the
 * Parameter constructor, which separates the declaration from the default value. A comma inside a
 * template argument list of a declaration cuts too, so HasSameTypes first joins such pieces again
 * through WholeParameters. GetType works out the type on demand through ReduceToType and keeps it,
 * and Read and Write carry it in the record with the two texts.
 */
#include "model/method_signature.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "cpptext/cpp_scanner.h"
#include "foundation/file_primitives.h"

namespace {

// Trims a text at both ends (blanks, tabs, line ends).
StringI Trimmed(const StringI& text) {
    std::unique_ptr<char[]> copy(DuplicateCString(text.GetStr()));
    TrimCString(copy.get());
    return StringI(copy.get());
}

// The defaults, empty text and TokEnd, make a token not yet seen neither a word nor an operator,
// which ReduceToType counts on for its first steps.
struct Token {
    StringI text;
    TokenClass cls = TokEnd;
    bool IsWord() const { return cls == TokWord; }
    bool Is(const char* s) const { return text == s; }
};

// Walks the significant tokens of a declaration and reduces it to its type.
StringI ReduceToType(const char* declaration) {
    // Tokens reach the result one step late: p is the last token read, q the one before it, so a
    // name can still be dropped once its successor is known. 'const char* name' gives 'const
    // char*', and 'int (*f)(int)' gives 'int(*)(int)'.
    CppScanner scanner(declaration ? declaration : "");
    StringI result;
    Token p, q;
    bool afterParen = false;
    for (;;) {
        Token t;
        t.cls = scanner.ScanSignificantToken(t.text);
        if (t.cls == TokEnd) break;
        // Skipped, so that 'enum Color c' and 'Color c' reduce to the same type.
        if (t.Is("enum")) continue;
        if (t.Is(")") && !afterParen) {
            // A declarator in parentheses: its name goes, the rest stays.
            if (!p.IsWord()) result += p.text;
            // Only the first closing parenthesis drops the word before it; in 'int (*f)(int)' the
            // second one must keep its 'int'.
            afterParen = true;
            q = p;
            p = t;
            continue;
        }
        if (p.IsWord() && q.IsWord()) result += ' ';
        result += p.text;
        q = p;
        p = t;
    }
    // The last token is still pending. After '::' it ends a qualified type and stays; otherwise a
    // final word is taken for the parameter's name unless it is a builtin type, as in 'unsigned
    // int'.
    if (q.cls == TokOperator && q.Is("::")) {
        result += p.text;
    } else if (p.IsWord()) {
        if (IsBuiltinTypeName(p.text.GetStr())) {
            if (q.IsWord()) result += ' ';
            result += p.text;
        }
    } else {
        result += p.text;
    }
    // A declaration of one word, such as 'Foo', has lost it as a name, so that word is the type.
    if (result.IsEmpty()) result = p.text;
    return result;
}

}  // namespace

Parameter::Parameter(const char* text) {
    CppScanner scanner(text ? text : "");
    StringI token;
    bool inDefault = false;
    for (TokenClass cls = scanner.ScanToken(token); cls != TokEnd; cls = scanner.ScanToken(token)) {
        // Only the first '=' separates; later ones belong to the default value.
        if (!inDefault && token == "=") {
            inDefault = true;
            continue;
        }
        (inDefault ? defaultValue_ : declaration_) += token;
    }
    declaration_ = Trimmed(declaration_);
    defaultValue_ = Trimmed(defaultValue_);
}

StringI Parameter::GetType() const {
    // A type read from a record is returned as it stands, without reducing the declaration again.
    if (type_.IsEmpty()) type_ = ReduceToType(declaration_.GetStr());
    return type_;
}

StringI Parameter::GetText(bool withDefaults) const {
    StringI text = declaration_;
    if (withDefaults && !defaultValue_.IsEmpty()) {
        text += " = ";
        text += defaultValue_;
    }
    return text;
}

void Parameter::Read(FILE* file) {
    LoadStringI(file, declaration_);
    LoadStringI(file, defaultValue_);
    LoadStringI(file, type_);
}

// Fields go out in the order Read takes them. The type may be empty if GetType has not run; it is
// then worked out after reading.
void Parameter::Write(FILE* file) const {
    StoreStringI(file, declaration_);
    StoreStringI(file, defaultValue_);
    StoreStringI(file, type_);
}

void MethodSignature::Parse(const char* text) {
    parameters_.DeleteAll();
    CppScanner scanner(text ? text : "");
    StringI piece, token;
    // Inside a default value, brackets hold their commas ('n = G<A, B>()'):
    // cut there, the definition without defaults would keep half of it.
    // A '<' with a blank before it compares ('b < c').
    bool inDefault = false;
    // Counted only inside a default value and back at 0 at each cut, so it needs no reset. In 'int
    // n = G<A, B>(), int m' the first comma is met at depth 1 and stays, the second at 0 and cuts.
    int depth = 0;
    TokenClass previous = TokEnd;
    for (TokenClass cls = scanner.ScanToken(token); cls != TokEnd; previous = cls, cls = scanner.ScanToken(token)) {
        if (inDefault) {
            if (token == "(" || token == "[" || token == "{" || (token == "<" && previous != TokSpace)) ++depth;
            else if ((token == ")" || token == "]" || token == "}" || token == ">") && depth > 0) --depth;
            else if (token == ">>") depth = depth > 1 ? depth - 2 : 0;
        }
        if (token == "," && depth == 0) {
            parameters_.Append(new Parameter(Trimmed(piece).GetStr()));
            piece = "";
            inDefault = false;
        } else {
            if (token == "=") inDefault = true;
            piece += token;
        }
    }
    // Blank text after the last comma adds no parameter, so an empty text gives none; an empty
    // piece between two commas does add one.
    const StringI last = Trimmed(piece);
    if (!last.IsEmpty()) parameters_.Append(new Parameter(last.GetStr()));
}

void MethodSignature::Assign(const MethodSignature& other) {
    // Without this, assigning a signature to itself would delete the parameters it is about to
    // copy.
    if (this == &other) return;
    parameters_.DeleteAll();
    for (const Parameter* parameter : other.parameters_.Items<Parameter>())
        parameters_.Append(new Parameter(*parameter));
}

StringI MethodSignature::GetText(bool withDefaults) const {
    StringI text;
    for (const Parameter* parameter : parameters_.Items<Parameter>()) {
        if (!text.IsEmpty()) text += ", ";
        text += parameter->GetText(withDefaults);
    }
    return text;
}

namespace {

// The parameters as C++ has them: the pieces Parse cut at a comma inside
// brackets ('const std::pair<A' 'B const>& p') joined again. Each is its
// declaration and its type; a piece alone keeps the type it has.
std::vector<std::pair<StringI, StringI>> WholeParameters(const MethodSignature& signature) {
    std::vector<std::pair<StringI, StringI>> whole;
    StringI declaration;
    int pieces = 0, parentheses = 0, angles = 0;
    for (int32_t i = 0; i < signature.GetCount(); ++i) {
        const Parameter* parameter = signature.GetParameter(i);
        const StringI piece = parameter->GetDeclaration();
        if (pieces++ > 0) declaration += ", ";
        declaration += piece;
        CppScanner scanner(piece.GetStr());
        StringI token;
        for (TokenClass cls = scanner.ScanSignificantToken(token); cls != TokEnd;
             cls = scanner.ScanSignificantToken(token)) {
            if (token == "(" || token == "[" || token == "{") ++parentheses;
            else if ((token == ")" || token == "]" || token == "}") && parentheses > 0) --parentheses;
            else if (parentheses == 0 && token == "<") ++angles;
            else if (parentheses == 0 && token == ">" && angles > 0) --angles;
            else if (parentheses == 0 && token == ">>") angles = angles > 1 ? angles - 2 : 0;
        }
        // Open brackets carry over to the next piece: 'const std::pair<A' leaves one angle open
        // and 'B const>& p' closes it. The last piece ends the parameter even if something is
        // still open.
        if ((parentheses > 0 || angles > 0) && i + 1 < signature.GetCount()) continue;
        whole.emplace_back(declaration, pieces == 1 ? parameter->GetType() : ReduceToType(declaration.GetStr()));
        declaration = "";
        pieces = parentheses = angles = 0;
    }
    return whole;
}

}  // namespace

bool MethodSignature::HasSameTypes(const MethodSignature& other) const {
    // Counts the pieces as Parse cut them; the joined parameters are counted again below.
    if (GetCount() != other.GetCount()) return false;
    // Pieces of one parameter compare whole: a half of it alone loses the
    // word that ends it for a name ('std::pair<A* const').
    const std::vector<std::pair<StringI, StringI>> own = WholeParameters(*this), others = WholeParameters(other);
    if (own.size() != others.size()) return false;
    for (size_t i = 0; i < own.size(); ++i) {
        // Equal declarations match without a look at their types; otherwise 'int a' and 'int b'
        // match because both reduce to 'int'. Default values play no part.
        if (own[i].first == others[i].first) continue;
        if (own[i].second != others[i].second) return false;
    }
    return true;
}

void MethodSignature::TakeDefaultValues(const MethodSignature& other) {
    // Values are matched by position alone, so differing counts change nothing. An empty value in
    // the other signature leaves the own one in place.
    if (GetCount() != other.GetCount()) return;
    for (int32_t i = 0; i < GetCount(); ++i) {
        const StringI value = other.GetParameter(i)->GetDefaultValue();
        if (!value.IsEmpty()) GetParameter(i)->SetDefaultValue(value.GetStr());
    }
}

Parameter* MethodSignature::GetParameter(int32_t index) const {
    if (index < 0 || index >= parameters_.Count()) return nullptr;
    // Callers count from 0, the list from 1.
    return static_cast<Parameter*>(parameters_.GetObject(index + 1));
}

void MethodSignature::Read(FILE* file) {
    parameters_.DeleteAll();
    int32_t count = 0;
    LoadShort(file, count);
    for (int32_t i = 0; i < count; ++i) {
        auto* parameter = new Parameter();
        parameter->Read(file);
        parameters_.Append(parameter);
    }
}

void MethodSignature::Write(FILE* file) const {
    // The count precedes the parameters because Read uses it to know how many records follow.
    StoreShort(file, static_cast<uint32_t>(parameters_.Count()));
    for (const Parameter* parameter : parameters_.Items<Parameter>())
        parameter->Write(file);
}

// Decides in ReduceToType whether a final word is type or name: 'unsigned int' keeps 'int',
// 'unsigned n' loses 'n'. Changing the list changes newly reduced types, while types stored in
// records stay as they were.
bool IsBuiltinTypeName(const char* text) {
    static const char* const names[] = {"char", "short", "int", "long", "unsigned", "float", "double", "void"};
    if (!text) return false;
    for (const char* name : names)
        if (std::strcmp(text, name) == 0) return true;
    return false;
}
