#include "codegen/generation_support.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "codegen/element_generation.h"
#include "codegen/template_variables.h"
#include "cpptext/comment_format.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "foundation/file_utils.h"
#include "platform/tools/direntry.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace codegen {

namespace {

// The names of the template parameters in the text ('class T, bool B =
// true', 'typename... Args'): the last word of each before its default.
void AddTemplateParameterNames(const std::string& parameters, std::vector<std::string>& names) {
    int depth = 0;
    bool inDefault = false;
    std::string word, last;
    auto endWord = [&] {
        if (!word.empty() && !inDefault && depth == 0) last = word;
        word.clear();
    };
    for (const char c : parameters + ",") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
            continue;
        }
        endWord();
        if (c == '<' || c == '(' || c == '[' || c == '{') ++depth;
        else if ((c == '>' || c == ')' || c == ']' || c == '}') && depth > 0) --depth;
        else if (c == '=' && depth == 0) inDefault = true;
        else if (c == ',' && depth == 0) {
            if (!last.empty()) names.push_back(last);
            last.clear();
            inDefault = false;
        }
    }
}

// The names of the template parameters a method's type may name: those of
// the classes around it and its own.
std::vector<std::string> TemplateParameterNames(const Slot& slot) {
    std::vector<std::string> names;
    for (const ModelClass* cls = slot.GetOwnerClass(); cls; cls = cls->GetEnclosingClass())
        if (cls->IsTemplate()) AddTemplateParameterNames(cls->GetTemplateParameters().GetStr(), names);
    if (slot.IsTemplateMethod()) AddTemplateParameterNames(slot.GetValueClassTemplateParameters().GetStr(), names);
    return names;
}

// The length of those words in capitals, with the blank after each. A word
// in capitals that names a type ends them: a template parameter ('T' of
// 'NODISCARD T'), or a word before '*', '&', '<' or '::'.
size_t LeadingMacroWords(const std::string& type, const std::vector<std::string>& typeNames) {
    size_t at = 0, end = 0;
    for (;;) {
        size_t wordEnd = at;
        bool letter = false;
        while (wordEnd < type.size() && (std::isupper(static_cast<unsigned char>(type[wordEnd])) ||
                                         std::isdigit(static_cast<unsigned char>(type[wordEnd])) || type[wordEnd] == '_')) {
            letter = letter || std::isupper(static_cast<unsigned char>(type[wordEnd]));
            ++wordEnd;
        }
        if (wordEnd == at || !letter) break;
        if (end > 0 && (wordEnd >= type.size() || !std::isalnum(static_cast<unsigned char>(type[wordEnd])))) {
            const std::string word = type.substr(at, wordEnd - at);
            const size_t next = type.find_first_not_of(' ', wordEnd);
            if (std::find(typeNames.begin(), typeNames.end(), word) != typeNames.end() ||
                (next != std::string::npos && std::strchr("*&<:", type[next])))
                return end;
        }
        if (wordEnd >= type.size() || type[wordEnd] != ' ') break;
        at = wordEnd + 1;
        end = at;
    }
    // Only before a word of another kind: 'DWORD WINAPI' stays as it is.
    if (end == 0 || end >= type.size() || !(std::isalpha(static_cast<unsigned char>(type[end])) || type[end] == '_'))
        return 0;
    size_t next = end;
    bool lower = false;
    for (; next < type.size() && (std::isalnum(static_cast<unsigned char>(type[next])) || type[next] == '_'); ++next)
        if (std::islower(static_cast<unsigned char>(type[next]))) lower = true;
    return lower ? end : 0;
}

}  // namespace

std::string TakeInlineHead(std::string& type, const Slot& slot) {
    const size_t macros = LeadingMacroWords(type, TemplateParameterNames(slot));
    std::string head = type.substr(0, macros) + Keyword(KeywordInline) + " ";
    type.erase(0, macros);
    return head;
}

std::string Tabs(int level) {
    if (level < 0) level = 0;
    if (level > MaxIndentTabs) level = MaxIndentTabs;
    return std::string(static_cast<size_t>(level), '\t');
}

const char* Keyword(int kind) { return GetKeywordMacroTable().GetText(kind); }

std::string DirectiveLines(const char* statement) {
    std::string lines = std::string("#") + (statement ? statement : "") + "\r\n";
    if (lines.size() >= 3 && lines[lines.size() - 3] == '\\') lines += "\r\n";
    return lines;
}

const char* AccessKeyword(uint32_t access) {
    if (access == 1) return Keyword(KeywordPublic);
    if (access == 2) return Keyword(KeywordProtected);
    return Keyword(KeywordPrivate);
}

bool ReplacesCommentVariables(const ObjectBase* base) { return base && base->GetReplaceCommentVariables(); }

bool SmartIncludes(const ObjectBase* base) { return base && base->GetSmartIncludes(); }

StringI ClassComment(ModelClass& cls, bool implementation) {
    StringI text(implementation ? cls.GetImplementationComment() : cls.GetComment());
    if (!text.IsEmpty() && ReplacesCommentVariables(cls.GetObjectBase())) ExpandTemplateForClass(text, &cls);
    return text;
}

StringI SlotComment(Slot& slot, bool implementation) {
    StringI text(implementation ? slot.GetImplementationComment() : slot.GetComment());
    if (!text.IsEmpty() && ReplacesCommentVariables(slot.GetObjectBase())) ExpandTemplateForSlot(text, &slot);
    return text;
}

void AppendDatatype(std::string& output, Datatype& datatype, int level, const char* name) {
    DatatypeTextSource source;
    source.isTypedef = datatype.IsTypedef();
    source.definition = datatype.GetDefinition().GetStr();
    StringI comment(datatype.GetComment());
    if (!comment.IsEmpty() && ReplacesCommentVariables(datatype.GetObjectBase()))
        ExpandTemplateForDatatype(comment, &datatype);
    source.comment = comment.GetStr();
    for (EnumerationElement* enumerator : datatype.GetElements().Items<EnumerationElement>())
        source.enumerators.emplace_back(enumerator->GetName().GetStr());
    GenerateDatatypeText(output, source, level, name && *name ? name : datatype.GetName().GetStr());
}

StringI MacroText(uint32_t textId) { return LoadResText(textId); }

std::string GuardEndMarkers(const std::string& text) {
    static const char marker[] = "// @@End";
    std::string out;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line.compare(first, sizeof(marker) - 1, marker) == 0) {
            out.append(line, 0, first + 2);
            out += ' ';
            out.append(line, first + 2, std::string::npos);
        } else {
            out += line;
        }
        if (end == std::string::npos) break;
        out += '\n';
        pos = end + 1;
    }
    return out;
}

String ResolveBaseFile(const ObjectBase& base, const String& name) {
    DirEntry entry(name);
    if (!name.IsEmpty() && name.GetChar(0) != '/' && !base.GetDirectory().IsEmpty())
        entry = DirEntry(base.GetDirectory().AsString()) + entry;
    return entry.GetFull();
}

void ReadSchemePieces(FILE* scheme, const std::function<void(const std::string&)>& piece) {
    if (!scheme) return;
    char buffer[256];
    while (ReadLine(buffer, 255, scheme)) piece(buffer);
}

bool BeginsWithMarker(const std::string& piece, const char* marker) {
    return marker && piece.compare(0, std::strlen(marker), marker) == 0;
}

int ShowErrorBox(Window* parent, const String& text, uint32_t helpId, bool withCancel) {
    ErrorMessageBox box(parent, withCancel ? MessageStyleOkCancel : MessageStyleOk, text);
    box.ChangeHelpId(helpId);
    return ShowMessageBox(&box);
}

}  // namespace codegen
