/*
 * Adds texts from the text libraries to two foundation services: an error box for a failed
 * numbered backup and the names of the exchange formats.
 */
#include "services/file_services.h"

#include "foundation/file_utils.h"
#include "foundation/transfer_archive.h"
#include "services/message_box.h"
#include "services/text_loader.h"

void MakeNumberedBackup(const String& path, FILE* stream, int count) {
    if (CopyToNumberedBackup(path, stream, count)) return;
    auto* box = new ErrorMessageBox(GetApplicationWindow(), MessageStyleOk, LoadResString(1422));
    box->ChangeHelpId(3111);
    ShowMessageBox(box);
    delete box;
}

void RegisterExchangeFormats() {
    // Once the formats are registered, no texts are loaded.
    if (AreExchangeFormatsRegistered()) return;
    // Texts below 1434 come from the first text library.
    RegisterExchangeFormatNames(LoadResString(1402), LoadResString(1403), LoadResString(1404));
}
