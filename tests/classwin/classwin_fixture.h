// The windows of this folder offscreen, on the model dialogs' fixture: the
// class windows installed, the element dialogs they open replaced by
// recorders, and a clipboard kept in a file that two processes can share.
#pragma once

#include <string>
#include <vector>

#include "classwin/class_win.h"
#include "platform/tools/clipboard_data.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace classwintest {

// The platform clipboard's formats (by their MIME names) in one file, read
// and written on every call, so that another process sees them.
class FileClipboardBackend : public ClipboardBackend {
public:
    explicit FileClipboardBackend(std::string path) : path_(std::move(path)) {}
    void Clear() override;
    bool CopyData(const void* data, uint32_t len, uint32_t format) override;
    bool HasFormat(uint32_t format) override;
    uint32_t GetDataLen(uint32_t format) override;
    bool PasteData(void* buffer, uint32_t maxLen, uint32_t format) override;
    std::vector<uint32_t> GetFormats() override;

private:
    struct Entry {
        std::string mime;
        std::string bytes;
    };
    std::vector<Entry> Load() const;
    void Save(const std::vector<Entry>& entries) const;
    std::string path_;
};

class ClassWinTest : public dialogtest::ModelDialogTest {
protected:
    ClassWinTest();
    ~ClassWinTest() override;

    // The class window of the class, opened through the model.
    ClassWin* OpenClassWindow(ModelClass* cls);
    static ClassWin* ClassWindowOf(ModelClass* cls);
    // The list's texts, and the names of the listed slots.
    static std::vector<std::string> Texts(OutlineList& list);
    static std::vector<std::string> SlotNames(OutlineList& list);
    static void SelectSlots(ClassWin& window, const std::vector<Slot*>& slots);
    // Draws the window into a PNG ($ZUB_DIALOG_SHOTS, else the test's folder).
    void Shot(Window& window, const char* name);

    // What the recording dialog makers were asked: "edit <slot>",
    // "properties <slot>", "editSlots <n>", "class <class>", "info <class>".
    std::vector<std::string> opened;
    int editSlotsResult = 0;
};

}  // namespace classwintest
