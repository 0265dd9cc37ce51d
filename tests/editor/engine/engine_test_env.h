// Shared helpers of the editor engine tests.
#pragma once

#include <string>
#include <vector>

#include "editor/engine/source_document.h"

namespace enginetest {

// The lines of a document as texts.
std::vector<std::string> Lines(SourceDocument& document);

}  // namespace enginetest
