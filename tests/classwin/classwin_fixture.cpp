/*
 * Prepares the class windows for a test and keeps a clipboard in a file. The constructor installs
 * the windows, resets what outlives a single window and swaps the dialog makers for lambdas that
 * write to `opened`. Tests reach a window through the model: the class is asked to show it, and
 * ClassWindowOf then goes from the class's window face to the ClassWin. The clipboard backend
 * holds nothing but the path; its queries read the file afresh and its changes write it whole.
 */
#include "tests/classwin/classwin_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstring>

#include "classwin/classwin_install.h"
#include "classwin/find_replace.h"
#include "model/edit_dialogs.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "platform/tools/exchange.h"
#include "services/file_services.h"
#include "tests/gui/gui_test_app.h"

namespace classwintest {

namespace {

// What a recording maker hands back: the element keeps and deletes it.
class RecordedDialog : public ObjectBaseWindow {
public:
    int GetWindowType() const override { return WindowDialog; }
};

}  // namespace

// ---- File clipboard ----------------------------------------------------------------------

std::vector<FileClipboardBackend::Entry> FileClipboardBackend::Load() const {
    // A file that does not exist yet gives an empty list, the same as an empty clipboard.
    std::vector<Entry> entries;
    std::ifstream in(path_, std::ios::binary);
    std::string mime;
    size_t length = 0;
    while (in >> mime >> length) {
        // Takes the newline after the length. Left in, it would become the first byte of the
        // content and push the last byte into the next entry.
        in.get();
        std::string bytes(length, '\0');
        in.read(bytes.data(), std::streamsize(length));
        // Content shorter than its stated length ends the reading; the entries before it are kept.
        if (!in) break;
        entries.push_back({mime, bytes});
    }
    return entries;
}

// Replaces the whole file, so callers pass the complete list. The length marks the end of the
// content, which may therefore hold newlines and zero bytes: "xy" under a/b is written as "a/b 2",
// a newline and "xy", and the next entry follows directly. A MIME name must not contain a space,
// since Load reads it up to the first one.
void FileClipboardBackend::Save(const std::vector<Entry>& entries) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    for (const Entry& e : entries) out << e.mime << ' ' << e.bytes.size() << '\n' << e.bytes;
}

void FileClipboardBackend::Clear() { Save({}); }

bool FileClipboardBackend::CopyData(const void* data, uint32_t len, uint32_t format) {
    const std::string mime = Exchange::GetMimeType(format);
    if (mime.empty() || (!data && len)) return false;
    std::vector<Entry> entries = Load();
    // Keeps one entry per MIME name: copying a format again replaces its content, while other
    // formats stay.
    std::erase_if(entries, [&](const Entry& e) { return e.mime == mime; });
    entries.push_back({mime, std::string(static_cast<const char*>(data), len)});
    Save(entries);
    return true;
}

// Compares MIME names, so the file does not depend on the numbers a process gives its formats.
bool FileClipboardBackend::HasFormat(uint32_t format) {
    const std::string mime = Exchange::GetMimeType(format);
    for (const Entry& e : Load())
        if (e.mime == mime) return true;
    return false;
}

// 0 stands for a missing format as well as for an empty one; HasFormat tells them apart.
uint32_t FileClipboardBackend::GetDataLen(uint32_t format) {
    const std::string mime = Exchange::GetMimeType(format);
    for (const Entry& e : Load())
        if (e.mime == mime) return uint32_t(e.bytes.size());
    return 0;
}

bool FileClipboardBackend::PasteData(void* buffer, uint32_t maxLen, uint32_t format) {
    const std::string mime = Exchange::GetMimeType(format);
    for (const Entry& e : Load()) {
        if (e.mime != mime) continue;
        // Longer content is cut and the call still returns true: of 10 bytes, a buffer of 4 gets
        // the first 4. Callers learn the full size from GetDataLen.
        const size_t n = std::min<size_t>(maxLen, e.bytes.size());
        if (n) std::memcpy(buffer, e.bytes.data(), n);
        return true;
    }
    return false;
}

std::vector<uint32_t> FileClipboardBackend::GetFormats() {
    std::vector<uint32_t> formats;
    for (const Entry& e : Load())
        if (const uint32_t f = Exchange::GetFormatFromMimeType(e.mime)) formats.push_back(f);
    return formats;
}

// ---- Fixture -----------------------------------------------------------------------------

ClassWinTest::ClassWinTest() {
    RegisterExchangeFormats();
    InstallClassWindows();
    ResetFindReplaceMemory();
    ClassWin::ShowImplementationDefault() = true;
    // The lambdas hold `this`, so they are good for the life of this fixture, and each new fixture
    // sets its own.
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.editSlot = [this](Window*, Slot* slot) -> ObjectBaseWindow* {
        opened.push_back(std::string("edit ") + slot->GetName().GetStr());
        return new RecordedDialog;
    };
    makers.slotProperties = [this](Window*, Slot* slot, int, Datatype*) -> ObjectBaseWindow* {
        opened.push_back(std::string("properties ") + slot->GetName().GetStr());
        return new RecordedDialog;
    };
    makers.runEditSlots = [this](Window*, ModelClass*, IndexedRefList& slots) {
        opened.push_back("editSlots " + std::to_string(slots.Count()));
        // Read when the dialog is asked for, so a test can set the result at any time before that.
        return editSlotsResult;
    };
    makers.editClass = [this](Window*, ModelClass* cls) -> ObjectBaseWindow* {
        opened.push_back(std::string("class ") + cls->GetName().GetStr());
        return new RecordedDialog;
    };
    makers.editClassInfo = [this](Window*, ModelClass* cls) -> ObjectBaseWindow* {
        opened.push_back(std::string("info ") + cls->GetName().GetStr());
        return new RecordedDialog;
    };
}

// Pump comes last, so that windows still waiting for their delete go while the base fixture's main
// window exists.
ClassWinTest::~ClassWinTest() {
    Clipboard::SetBackend(nullptr);
    UninstallClassWindows();
    Pump();
}

// Null when the class has no window open or the window is not a ClassWin.
ClassWin* ClassWinTest::ClassWindowOf(ModelClass* cls) {
    auto* face = dynamic_cast<ListWindowFace*>(cls->GetClassWindow());
    return face ? dynamic_cast<ClassWin*>(face->GetListWindow()) : nullptr;
}

ClassWin* ClassWinTest::OpenClassWindow(ModelClass* cls) {
    cls->ShowClassWindow(main.get());
    return ClassWindowOf(cls);
}

std::vector<std::string> ClassWinTest::Texts(OutlineList& list) {
    std::vector<std::string> texts;
    for (uint16_t i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i).Std());
    return texts;
}

std::vector<std::string> ClassWinTest::SlotNames(OutlineList& list) {
    std::vector<std::string> names;
    // The cast holds for slot lists only, where the data of each item is its Slot.
    for (uint16_t i = 0; i < list.GetItemCount(); ++i)
        names.push_back(static_cast<Slot*>(list.GetItemData(i))->GetName().GetStr());
    return names;
}

// Replaces the selection; an empty vector leaves nothing selected.
void ClassWinTest::SelectSlots(ClassWin& window, const std::vector<Slot*>& slots) {
    window.GetSlotList().SetNoSelection();
    for (Slot* slot : slots) window.GetSlotList().SelectItem(slot);
}

void ClassWinTest::Shot(Window& window, const char* name) {
    namespace fs = std::filesystem;
    const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
    const fs::path folder = shots ? fs::path(shots) : dir.Path();
    fs::create_directories(folder);
    const fs::path path = folder / (std::string(name) + ".png");
    // Handles what is still pending, so that the picture shows the window's latest state.
    Pump();
    ASSERT_TRUE(window.SaveScreenshot(String(path.string().c_str())));
    EXPECT_GT(fs::file_size(path), 1000u);
}

}  // namespace classwintest
