/*
 * Holds the one process-wide pointer to the parser's import service, unowned and initially null.
 */
#include "model/source_import_service.h"

namespace {

SourceImportService* installed = nullptr;

}  // namespace

void SetSourceImportService(SourceImportService* service) { installed = service; }

SourceImportService* GetSourceImportService() { return installed; }
