// Find and replace of a text in a text (optionally as a whole word only), the
// next candidate of a name that must be made unique, and bounded appending.
//
// Word characters are 'A'-'Z', 'a'-'z', '0'-'9' and '_'. Comparisons are
// exact (case-sensitive). An empty text to find finds and replaces nothing.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/stringi.h"

// Replaces every occurrence, left to right; the inserted text is never
// searched again. True when something was replaced.
bool ReplaceInString(StringI& text, const char* find, const char* replacement, bool wholeWords);

// The same in a buffer of bufferSize bytes. Nothing happens (false) when the
// buffer is the replacement itself, already equals it, or when the result
// would not fit the buffer with its NUL.
bool ReplaceInBuffer(char* buffer, size_t bufferSize, const char* find, const char* replacement, bool wholeWords);

// Byte order with the ASCII capitals 'A'-'Z' taken as 'a'-'z' and every other
// byte as it is, whatever the process locale: negative, 0 or positive.
int CompareAsciiNoCase(const char* a, const char* b);

// The offset of the first occurrence (as a whole word when asked), or -1.
long FindWord(const char* text, const char* word, bool wholeWords);

// Names built by IncrementNameSuffix fit this many bytes with their NUL.
inline constexpr size_t NameFieldSize = 200;

// The next candidate of a name: the text after its last '_' is taken as a
// number (0 when it is none, or without '_') and replaced by that number + 1
// ("Foo" -> "Foo_1", "x_9" -> "x_10", "my_name" -> "my_1"), cutting the name
// so that the result has at most 199 characters.
void IncrementNameSuffix(StringI& name);
// Whether the name is the base or one IncrementNameSuffix makes of it: the
// base followed by '_' and digits.
bool IsBaseOrSuffixedName(const std::string& name, const std::string& base);

// Appends as much of the text as fits a buffer of bufferSize bytes, keeping
// the NUL.
void StrAppendLimited(char* buffer, const char* text, size_t bufferSize);

// Whether a declaration kept as written declares the type name: 'using W =
// ...;', 'typedef ... W;', 'enum [class] W', 'struct W', 'class W', 'union W',
// and a using-declaration 'using [typename] B::W;' (not one of a base's
// constructors, 'using B::B;').
bool DeclaresTypeName(const char* text, const char* word);

// The text with its comments and the insides of its literals blanked, each
// character in its place (line ends stay): what the code says without them.
std::string BlankedComments(const std::string& text);

// Template parameters without their defaults ('class T, bool B = true'
// gives 'class T, bool B'): a definition out of the class may not repeat them.
std::string WithoutDefaults(const std::string& parameters);

// Whether the word is written in capitals, digits and '_' only, with one
// capital at least (a macro's name as libraries write them).
bool IsCapitalsWord(const std::string& word);

// Template parameters with a name for each one declared without
// ('typename M, bool = true' gives 'typename M, bool unnamed_2 = true'):
// a definition out of the class names them in the class's arguments.
std::string NameTemplateParameters(const std::string& parameters);
