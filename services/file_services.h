// The foundation's file and exchange services that speak to the user: they
// take their texts from the text libraries and report failures in message
// boxes.
#pragma once

#include <cstdio>

#include "platform/tools/string.h"

// CopyToNumberedBackup; a failed copy (or a ring with no number left) shows an
// error box (text 1422, help 3111) and the caller carries on.
void MakeNumberedBackup(const String& path, FILE* stream, int count);

// Registers the exchange formats once per run, the slot, class and datatype
// formats under texts 1402 to 1404 of the first text library.
void RegisterExchangeFormats();
