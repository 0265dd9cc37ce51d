// Escaping of texts for the RTF and HTML the help writers produce.
#pragma once

#include <string>

#include "platform/tools/string.h"

// Bytes from 0x80 as \'hh, CR as \par, '\' '{' '}' with a backslash; the rest
// (LF included) unchanged.
std::string EscapeRtf(const String& text);
// '"' '&' '<' '>' as entities; every other byte unchanged.
std::string EscapeHtml(const String& text);
// A file name as the value of an HREF: its bytes on disk, every byte other
// than a letter, a digit or one of "-._~" as %XX.
std::string HtmlFileHref(const String& fileName);
// Whether an address taken from a model text may become a link: not one of
// the schemes that run script or carry inline content.
bool IsSafeHtmlAddress(const String& address);
