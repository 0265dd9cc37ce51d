// The dialogs generation asks through: the window layer installs makers;
// without one a plain list stands in that keeps every file and answers OK.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/tools/string.h"

class Window;

// The list of files about to be generated, from which the user may take some.
class GeneratedFilesList {
public:
    virtual ~GeneratedFilesList() = default;
    virtual void AddFile(const String& path) = 0;
    // True while an entry with exactly this text is listed.
    virtual bool IsListed(const String& path) const = 0;
    // Shows the list modally; 1 when the listed files are to be written.
    virtual int Run() = 0;
};

using GeneratedFilesListMaker = std::function<std::unique_ptr<GeneratedFilesList>(Window* parent)>;
// Installs the maker of the generated-files dialog (an empty function removes it).
void SetGeneratedFilesListMaker(GeneratedFilesListMaker maker);
// A new list on the parent: the installed dialog, else the plain list.
std::unique_ptr<GeneratedFilesList> MakeGeneratedFilesList(Window* parent);

// The stand-in without windows.
class PlainGeneratedFilesList : public GeneratedFilesList {
public:
    void AddFile(const String& path) override;
    bool IsListed(const String& path) const override;
    int Run() override { return 1; }

private:
    std::unordered_set<std::string> paths_;
};
