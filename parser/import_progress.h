// What the source import shows while it runs, and the dialog that chooses its
// files: the window layer provides both ("Import from source" and "Select
// files to import") through the makers below. Without them an import runs
// without a progress window, and the file selection answers Cancel.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tools/string.h"

class ObjectBase;
class Window;

class ImportProgressWindow {
public:
    virtual ~ImportProgressWindow() = default;
    // Each shows the last component of the path.
    virtual void AddToParse(const String& path) = 0;
    virtual void AddParsing(const String& path) = 0;
    virtual void MarkParsed(const String& path) = 0;
    virtual void SetCurrentFile(const String& path) = 0;
    virtual void SetLine(uint32_t line) = 0;
    virtual uint32_t GetLine() const = 0;
    // The run is over: the window hides; it is deleted with its owner.
    virtual void EndRun() = 0;
};

// Makes and shows the progress window of a run (parent: the application window).
using ImportProgressMaker = std::function<std::unique_ptr<ImportProgressWindow>(ObjectBase& base, Window* parent)>;
void SetImportProgressMaker(ImportProgressMaker maker);

// Runs "Select files to import" on the list (its entries added and removed by
// the dialog), starting from the initial files: 1 Start, 0 Cancel.
using ImportFileSelection =
    std::function<int(ObjectBase& base, Window* parent, std::vector<String>& files, const std::vector<String>* initial)>;
void SetImportFileSelection(ImportFileSelection selection);

// The clock of the progress display in milliseconds (tests replace it; an
// empty function restores the steady clock).
void SetImportClock(std::function<int64_t()> clock);
int64_t ImportClockMilliseconds();
