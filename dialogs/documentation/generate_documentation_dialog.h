// "Generate Documentation" (9102): the output mode (tables, manual style,
// hypertext), the layout style and contents setting of the tables, printer or
// file with its format, the classes and the pages; and the command that runs
// the documentation job with it.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/layouts/documentation_dialog_layout.h"
#include "platform/tools/string.h"

class DocumentationPrintJob;
class ObjectBase;
class ObjectBaseWindow;

class DocumentationDialog : public DocumentationDialogLayout {
public:
    DocumentationDialog(Window* parent, ObjectBase* base, DocumentationPrintJob* job);
    ~DocumentationDialog() override;

    // The output for what the dialog left in the job and in itself; after
    // RunModal returned 1.
    void Generate();

    long ModeHdl(RadioButton* button);
    long TargetHdl(void*);
    long FormatHdl(void*);
    long RangeToggleHdl(void*);
    long SelectPrinterHdl(void*);
    long SelectFontHdl(void*);
    long MarginsHdl(void*);
    long BrowseHdl(void*);
    long PrintHdl(void*);
    long PreviewHdl(void*);
    long CancelHdl(void*);
    long LayoutMenuHdl(MenuButton* button);
    long ContentsMenuHdl(MenuButton* button);

    bool IsPreviewChosen() const { return preview_; }
    const String& GetFileName() const { return fileName_; }
    const String& GetDefaultExtension() const { return extension_; }

private:
    void UpdateFormatControls();
    void UpdateExtension();
    // The file name field made a full path with the default extension when it
    // has none.
    void CompleteFileName();
    // After completing the file name: 0 when the output can go there, else
    // the text that tells why not, and the path it names.
    long CheckOutputFile(String& named);
    void ShowFont();
    void ShowPrinter();
    void ShowFileName();
    void FillStyleLists();
    bool CheckOptions();
    void TakeOptions();
    void Finish(bool preview);

    ObjectBase* base_;
    DocumentationPrintJob* job_;
    String fileName_;
    bool preview_ = false;
    String extension_;
    std::vector<String> layoutNames_;
    std::vector<String> contentsNames_;
    bool rewritingFileName_ = false;
};

// The "Generate documentation..." command of the diagram windows: the job on
// the application's printer, the dialog, then the output.
void GenerateDocumentation(ObjectBase& base, ObjectBaseWindow* window);
