// Small pieces shared by the generators of declarations, definitions and
// module files: indents, keyword texts and the comments as they are written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/stringi.h"
#include "platform/tools/string.h"

class ObjectBase;
class Datatype;
class ModelClass;
class Module;
class Slot;
class Window;

namespace codegen {

// Template parameters or arguments as they go between '< ' and ' >': a
// directive line among them ('#if N > 2') keeps its own line, CR LF ended,
// also when it is the last.
std::string BracketedText(const std::string& text);
// A run of `level` tabs (0 to 10).
std::string Tabs(int level);
// The keyword text of a keyword kind (the user's keyword macro, else the spelling).
const char* Keyword(int kind);
// The inline keyword of a method: the words in capitals that open the type
// before a word that is not ('FMT_NORETURN' of 'FMT_NORETURN void', attribute
// and export macros) or before a word in capitals that names a type (a
// template parameter of the slot's classes or its own, or a word before '*',
// '&', '<' or '::') are taken off the type and written before it, where an
// attribute may stand.
// Macros that the object base's '#define' lines make attributes, of any
// spelling, go before it too.
std::string TakeInlineHead(std::string& type, const Slot& slot);
// The names of the template parameters in the text ('class T, bool B =
// true', 'typename... Args'): the last word of each before its default.
std::vector<std::string> TemplateParameterNamesOf(const std::string& parameters);
// The names of the template parameters a method's type may name: those of
// the classes around it (an unnamed one's as a definition out of the class
// names it) and its own.
std::vector<std::string> TemplateParameterNames(const Slot& slot);
// The length of the words in capitals that open the type before a word that
// is not, with the blank after each. A word in capitals that names a type
// ends them: one of typeNames ('T' of 'NODISCARD T'), or a word before '*',
// '&', '<' or '::'.
size_t LeadingMacroWords(const std::string& type, const std::vector<std::string>& typeNames);
// The length of the words that open the type and are attribute macros (by a
// '#define' of the object base: '[[...]]', '__attribute__((...))',
// '__declspec(...)'), with the blank after each; 0 when no type follows.
// They stand before 'static', 'virtual' and 'inline'.
size_t LeadingAttributeMacros(const std::string& type, ObjectBase* base);
// Whether the '#define' lines of the object base make the word a macro that
// may stand beside an 'inline' out of a class: each of them empty, or
// 'constexpr', attributes and such macros.
bool NamesMacroBesideInline(ObjectBase* base, const std::string& word);
// A preprocessor statement as its lines go into a file: '#', the statement
// and the line end; one whose last line ends with a backslash is ended by an
// empty line, as it was where it was read.
std::string DirectiveLines(const char* statement);
// The access keyword: public (1), protected (2), private (any other).
const char* AccessKeyword(uint32_t access);

bool ReplacesCommentVariables(const ObjectBase* base);
bool SmartIncludes(const ObjectBase* base);

// The comments as they go into a file: expanded when the object base's
// option asks for it.
StringI ClassComment(ModelClass& cls, bool implementation);
StringI SlotComment(Slot& slot, bool implementation);

// A datatype's text at the level under the name (empty: the datatype's own name).
void AppendDatatype(std::string& output, Datatype& datatype, int level, const char* name);

// Text library texts that name framework macros.
StringI MacroText(uint32_t textId);

// A user entry line that reads as the end marker would end the entry on the
// next import; it keeps its meaning with one more blank after the "//".
std::string GuardEndMarkers(const std::string& text);

// The absolute path of a file name setting of the object base (relative
// names count from the object base's directory).
String ResolveBaseFile(const ObjectBase& base, const String& name);

// Reads a generation scheme in pieces of at most 255 characters (a piece ends
// after a line feed; CR is kept, Ctrl-Z dropped) and hands each to `piece`.
void ReadSchemePieces(FILE* scheme, const std::function<void(const std::string&)>& piece);
// Whether the piece begins with the marker (compared over the marker's length).
bool BeginsWithMarker(const std::string& piece, const char* marker);

// Shows an error box with OK (or OK and Cancel) on the parent; the pressed button.
int ShowErrorBox(Window* parent, const String& text, uint32_t helpId, bool withCancel = false);

}  // namespace codegen
