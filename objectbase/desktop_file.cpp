// Writing and reading the desktop file.
#include "objectbase/desktop_file.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "foundation/file_utils.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/view.h"
#include "objectbase/object_base_services.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/users.h"
#include "services/zub_app_services.h"

namespace {

constexpr long TextWritingDesktop = 1533;
constexpr long TextReadingDesktop = 1534;
constexpr long TextDesktopDamaged = 1007;
constexpr uint32_t HelpDesktopDamaged = 3156;

// Indexed by print font number, as is PrintPointKeys; both must keep the same order.
const char* const PrintFontPrefixes[ObjectBaseRoot::PrintFontCount] = {"Table", "Inheritance", "RelationshipClasses",
                                                                      "RelationshipRelations"};
const char* const PrintPointKeys[ObjectBaseRoot::PrintFontCount] = {
    "TablePrintoutFontSizePoints", "ZubGraphPrintoutFontSizePoints", "KELPrintoutClassesFontSizePoints",
    "KELPrintoutRelationsFontSizePoints"};

String Flag(bool on) { return String(on ? "1" : "0"); }
String Num(long value) { return String(value); }

// The prefix lets a geometry share a group with other keys: the quick reference writes "QRWLeft"
// beside the window counts, while a diagram has a group to itself and uses no prefix.
// DesktopReader::Geometry() reads the same seven keys, so both must change together.
void WriteGeometry(Config& config, const char* prefix, const WindowLayout& layout) {
    const String p(prefix);
    config.WriteKey(p + "Left", Num(layout.left));
    config.WriteKey(p + "Top", Num(layout.top));
    config.WriteKey(p + "Width", Num(layout.width));
    config.WriteKey(p + "Height", Num(layout.height));
    config.WriteKey(p + "Maximized", Flag(layout.maximized));
    config.WriteKey(p + "Minimized", Flag(layout.minimized));
    config.WriteKey(p + "HasFocus", Flag(layout.hasFocus));
}

// ---------------------------------------------------------------------------
// Reading: every value is checked before anything is applied.

class DesktopReader {
public:
    // Reads from whichever group is selected in the Config, so the caller must call SetGroup()
    // before asking for keys.
    explicit DesktopReader(Config& config) : config_(config) {}

    // An absent or empty key gives the default; a value that is no decimal
    // number of 32 bits marks the file damaged.
    long Number(const char* key, long defaultValue = 0) {
        const String text = config_.ReadKey(String(key));
        if (text.IsEmpty()) return defaultValue;
        const std::string s = text.Std();
        size_t i = 0;
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        const size_t digits = i;
        long long value = 0;
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
            value = value * 10 + (s[i] - '0');
            // Stops as soon as the value passes 2147483647, long before the 64-bit accumulator
            // could overflow. The limit applies to the digits without their sign, so the lowest
            // number accepted is -2147483647.
            if (value > 0x7FFFFFFFLL) break;
        }
        // Three ways to fail: "-" has no digits, "12a" stops before the end of the text, and
        // 3000000000 is too large. Blanks are skipped in front but not accepted behind the number.
        if (i == digits || i != s.size() || value > 0x7FFFFFFFLL) {
            damaged_ = true;
            return defaultValue;
        }
        return static_cast<long>(negative ? -value : value);
    }
    // Only the low byte counts, so 2 reads as true and 256 as false.
    bool Flag(const char* key, bool defaultValue = false) { return (Number(key, defaultValue ? 1 : 0) & 0xFF) != 0; }
    // A count of windows: 0 to MaxDesktopWindows, else damaged.
    int32_t Count(const char* key) {
        const long count = Number(key);
        if (count < 0 || count > MaxDesktopWindows) {
            damaged_ = true;
            // Zero keeps the caller's loop from running on a count that cannot be right.
            return 0;
        }
        return static_cast<int32_t>(count);
    }
    String Text(const char* key) { return config_.ReadKey(String(key)); }
    // A number that parses but lies out of range is pulled into it and does not count as damage: a
    // left of 50000 becomes 32767, and a width below the minimum becomes the minimum. Positions
    // may be negative, sizes may not.
    void Geometry(const char* prefix, WindowLayout& layout) {
        const std::string p(prefix);
        layout.left = Position(Number((p + "Left").c_str()));
        layout.top = Position(Number((p + "Top").c_str()));
        layout.width = std::clamp<long>(Number((p + "Width").c_str()), MinDesktopWindowWidth, 0x7FFF);
        layout.height = std::clamp<long>(Number((p + "Height").c_str()), MinDesktopWindowHeight, 0x7FFF);
        layout.maximized = Flag((p + "Maximized").c_str());
        layout.minimized = Flag((p + "Minimized").c_str());
        layout.hasFocus = Flag((p + "HasFocus").c_str());
    }
    bool IsDamaged() const { return damaged_; }

private:
    static int32_t Position(long value) { return static_cast<int32_t>(std::clamp<long>(value, -0x8000, 0x7FFF)); }

    Config& config_;
    // Set by the first bad value and never reset, so a long run of reads can be judged once at its
    // end.
    bool damaged_ = false;
};

// The view is kept as a name, since reading does not touch the object base; OpenWindows() looks it
// up and fills layout.view.
struct DiagramEntry {
    WindowLayout layout;
    String viewName;
    bool viewOn = false;
    bool hasClassFont = false;
    bool hasRelationFont = false;
};

// A class window, tied to its class by the qualified name that WriteDesktop() stored.
struct NamedEntry {
    WindowLayout layout;
    String name;
};

// What the reader takes from the file before it applies anything.
struct DesktopData {
    String comments[6];
    // From here on the initial values equal the defaults that ReadDesktopData() uses for absent
    // keys. They are what gets applied after a damaged file, so a default changed in one place
    // must be changed in the other.
    int32_t moduleFilter = 6;
    bool showHandles = false, smartIncludes = false, copy = false, warnings = false, autoSave = false;
    bool queryAutoSave = true;
    int32_t copyCount = 999, autoSaveFrequency = 0, autoSaveRepeat = 3;
    std::vector<DiagramEntry> diagrams;
    std::vector<NamedEntry> classWindows;
    std::vector<WindowLayout> explorers;
    bool quickRef = false;
    WindowLayout quickRefLayout;
    bool hasPrintFont[ObjectBaseRoot::PrintFontCount] = {};
    Font printFonts[ObjectBaseRoot::PrintFontCount];
    uint16_t printPoints[ObjectBaseRoot::PrintFontCount] = {};
};

// The order is shared by the reader, by ApplyOptions(), which uses the fixed indexes 0 to 5, and
// by the pointer array in WriteDesktop(). A key moved here without the other two would put a
// comment in the wrong place.
const char* const CommentKeys[6] = {"DefModuleComment", "DefClassComment", "DefClassImplComment",
                                    "DefSlotComment",   "DefSlotImplComment", "DefDataTypeComment"};

// Reads the file; false when it is damaged.
bool ReadDesktopData(Config& config, const String& user, DesktopData& data) {
    DesktopReader in(config);
    config.SetGroup("Generate");
    config.SetGroup("Options");
    // This group carries no user name, so the default comments are common to all users of the
    // file, while the groups below are kept per user.
    for (int i = 0; i < 6; ++i) data.comments[i] = UnescapeConfigValue(in.Text(CommentKeys[i]));

    config.SetGroup(user + ".Display");
    data.showHandles = in.Flag("ShowHandles");
    data.smartIncludes = in.Flag("SmartIncludes");
    data.copy = in.Flag("Copy");
    // A stored 0 becomes 1 and 5000 becomes 999.
    data.copyCount = static_cast<int32_t>(std::clamp<long>(in.Number("CopyCount", 999), 1, 999));
    data.warnings = in.Flag("Warnings");
    data.autoSave = in.Flag("AutoSave");
    data.queryAutoSave = in.Flag("QueryAutoSave", true);
    data.autoSaveFrequency = static_cast<int32_t>(std::clamp<long>(in.Number("AutoSaveFrequency"), 0, 60));
    data.autoSaveRepeat = static_cast<int32_t>(std::clamp<long>(in.Number("AutoSaveRepeatFrequency", 3), 1, 60));
    data.moduleFilter = static_cast<int32_t>(in.Number("ModuleListDialogFilter", 6));

    const String windows = user + ".Windows";
    config.SetGroup(windows);
    const int32_t count = in.Count("Count");
    // Diagram groups are numbered from 0 below the windows group, as in ".Windows.0" after the
    // user name. The loop ends at the first bad value, because damaged data is discarded as a
    // whole.
    for (int32_t n = 0; n < count && !in.IsDamaged(); ++n) {
        config.SetGroup(windows + "." + String(static_cast<long>(n)));
        DiagramEntry entry;
        WindowLayout& layout = entry.layout;
        layout.type = static_cast<int32_t>(in.Number("Type"));
        in.Geometry("", layout);
        // Clamped before the cast to 16 bits, which would otherwise turn 65636 into a plausible
        // 100.
        layout.zoom = static_cast<uint16_t>(std::clamp<long>(in.Number("Zoom", 100), MinDesktopZoom, MaxDesktopZoom));
        // These keys are written for inheritance diagrams only; other types keep the defaults of
        // WindowLayout.
        if (layout.type == 0) {
            layout.displayMode = static_cast<int32_t>(in.Number("DisplayMode", 1));
            layout.sortGraph = static_cast<int32_t>(in.Number("DisplaySortGraph"));
            layout.showInstances = in.Flag("ShowInstances", true);
        }
        layout.hSplitPos = static_cast<int32_t>(std::max<long>(in.Number("hSplitPos"), 0));
        layout.vSplitPos = static_cast<int32_t>(std::max<long>(in.Number("vSplitPos"), 0));
        layout.listWindow = in.Flag("ListWindow");
        layout.zoomWindow = in.Flag("ZoomWindow");
        entry.viewOn = in.Flag("ViewOn");
        entry.viewName = in.Text("View");
        if (layout.type == 0) {
            entry.hasClassFont = true;
            ReadConfigFont(config, "ZubClassFont", layout.classFont);
        } else {
            entry.hasClassFont = entry.hasRelationFont = true;
            ReadConfigFont(config, "KELClassFont", layout.classFont);
            ReadConfigFont(config, "KELRelationFont", layout.relationFont);
            layout.nodeSizeDefault = in.Flag("NodeSizeDefault", true);
            // The writer leaves out both node sizes while the default size is on, so 100 and 12
            // apply then.
            layout.nodeWidth = static_cast<uint16_t>(std::clamp<long>(in.Number("NodeWidth", 100), 1, 0x7FFF));
            layout.nodeHeight = static_cast<uint16_t>(std::clamp<long>(in.Number("NodeHeight", 12), 1, 0x7FFF));
            layout.showIsA = in.Flag("ShowIsA", true);
            layout.showPartOf = in.Flag("ShowPartOf", true);
            layout.showReferences = in.Flag("ShowReferences", true);
            layout.showLabels = in.Flag("ShowLabels", true);
        }
        data.diagrams.push_back(entry);
    }

    // The loop may have left a single diagram's group selected, while the next count stands in the
    // common group. The same holds before the explorer count and the quick reference below.
    config.SetGroup(windows);
    const int32_t classCount = in.Count("ClassWindowCount");
    for (int32_t k = 0; k < classCount && !in.IsDamaged(); ++k) {
        // Class and explorer groups hang directly below the user name, not below ".Windows" as the
        // diagram groups do.
        config.SetGroup(user + ".ClassWindow." + String(static_cast<long>(k)));
        NamedEntry entry;
        entry.name = in.Text("Name");
        in.Geometry("CW", entry.layout);
        data.classWindows.push_back(entry);
    }

    config.SetGroup(windows);
    const int32_t explorerCount = in.Count("ExplorerWindowCount");
    for (int32_t i = 0; i < explorerCount && !in.IsDamaged(); ++i) {
        config.SetGroup(user + ".ExplorerWindow." + String(static_cast<long>(i)));
        WindowLayout layout;
        in.Geometry("EW", layout);
        data.explorers.push_back(layout);
    }

    config.SetGroup(windows);
    data.quickRef = in.Flag("QuickRefWindow");
    // There is one quick reference at most, so its geometry needs no numbered group and stands in
    // the common one, told apart by its prefix.
    in.Geometry("QRW", data.quickRefLayout);

    config.SetGroup(user + ".PrintFonts");
    for (int i = 0; i < ObjectBaseRoot::PrintFontCount; ++i) {
        // The result is remembered because a font without a stored name must not replace the one
        // in the object base. The point size has no such flag: an absent key gives 0, and that is
        // applied.
        data.hasPrintFont[i] = ReadConfigFont(config, PrintFontPrefixes[i], data.printFonts[i]);
        data.printPoints[i] = static_cast<uint16_t>(std::clamp<long>(in.Number(PrintPointKeys[i]), 0, 0xFFFF));
    }
    return !in.IsDamaged();
}

// Also runs after a damaged file. The data then holds only defaults, which replace the options the
// object base had, except for the print fonts, whose flags are off.
void ApplyOptions(ObjectBase& base, const DesktopData& data) {
    base.SetDefaultModuleComment(data.comments[0].GetStr());
    base.SetDefaultClassComment(data.comments[1].GetStr());
    base.SetDefaultClassImplComment(data.comments[2].GetStr());
    base.SetDefaultSlotComment(data.comments[3].GetStr());
    base.SetDefaultSlotImplComment(data.comments[4].GetStr());
    base.SetDefaultDatatypeComment(data.comments[5].GetStr());
    base.SetShowHandles(data.showHandles);
    base.SetSmartIncludes(data.smartIncludes);
    base.SetBackupFiles(data.copy);
    base.SetBackupCount(data.copyCount);
    base.SetWarningsEnabled(data.warnings);
    base.SetAutoSaveOn(data.autoSave);
    base.SetQueryAutoSave(data.queryAutoSave);
    base.SetAutoSaveFrequency(data.autoSaveFrequency);
    // The countdown has no key of its own; it starts again from the full interval.
    base.SetAutoSaveCountdown(data.autoSaveFrequency);
    base.SetAutoSaveRepeatFrequency(data.autoSaveRepeat);
    base.SetModuleListFilter(static_cast<uint32_t>(data.moduleFilter));
    for (int i = 0; i < ObjectBaseRoot::PrintFontCount; ++i) {
        if (data.hasPrintFont[i]) base.SetPrintFont(i, data.printFonts[i]);
        base.SetPrintFontPoints(i, data.printPoints[i]);
    }
}

// Opens the windows; returns the one to get the focus.
ObjectBaseWindow* OpenWindows(ObjectBase& base, DesktopData& data) {
    // Windows are made through installed hooks. A kind without a hook, or a window whose hook
    // returns null, is passed over and the rest still open.
    DesktopWindowServices& services = GetDesktopWindowServices();
    // If several entries carry the focus flag, the last one wins, in the order diagrams, class
    // windows, explorers, quick reference.
    ObjectBaseWindow* focus = nullptr;
    // With no stored diagram, as for a new or a damaged file, one inheritance diagram (type 0) is
    // opened. It takes the focus unless a later window claims it.
    if (data.diagrams.empty()) {
        if (services.createDiagramWindow) {
            if (ObjectBaseWindow* window = services.createDiagramWindow(base, 0)) {
                window->Show();
                focus = window;
            }
        }
    }
    for (DiagramEntry& entry : data.diagrams) {
        if (!services.createDiagramWindow) break;
        ObjectBaseWindow* window = services.createDiagramWindow(base, entry.layout.type);
        if (!window) continue;
        // A view that no longer exists leaves the window without one.
        entry.layout.view = entry.viewOn ? base.FindView(entry.viewName.GetStr()) : nullptr;
        // A window is restored as exclusive exactly when its view was found.
        entry.layout.viewExclusive = entry.layout.view != nullptr;
        // Layout and rebuild come before Show(), so the window appears in its place with its view
        // already set.
        window->ApplyLayout(entry.layout);
        window->Refresh(UpdateRebuild);
        window->Show();
        if (entry.layout.hasFocus) focus = window;
    }
    for (NamedEntry& entry : data.classWindows) {
        ModelClass* cls = base.FindClass(entry.name.GetStr());
        // A class renamed or deleted since the file was written is not found, and its window is
        // dropped.
        if (!cls || !services.openClassWindow) continue;
        ObjectBaseWindow* window = services.openClassWindow(*cls);
        if (!window) continue;
        window->ApplyLayout(entry.layout);
        if (entry.layout.hasFocus) focus = window;
    }
    for (WindowLayout& layout : data.explorers) {
        if (!services.createExplorerWindow) break;
        ObjectBaseWindow* window = services.createExplorerWindow(base);
        if (!window) continue;
        window->ApplyLayout(layout);
        // The explorer must be handed to the object base here, as a newly made quick reference is
        // below; no such call follows for diagrams and class windows.
        base.AddBrowser(window);
        if (layout.hasFocus) focus = window;
    }
    if (data.quickRef) {
        // An open quick reference is reused and only gets the stored layout; a new one is made and
        // registered when there is none.
        ObjectBaseWindow* window = base.GetQuickReference();
        if (!window && services.createQuickReference) {
            window = services.createQuickReference(base);
            if (window) base.SetQuickReference(window);
        }
        if (window) {
            window->ApplyLayout(data.quickRefLayout);
            window->Show();
            if (data.quickRefLayout.hasFocus) focus = window;
        }
    }
    return focus;
}

}  // namespace

// ---------------------------------------------------------------------------

DesktopWindowServices& GetDesktopWindowServices() {
    // Built on first use, so hooks can be installed during start-up without regard to the order in
    // which static objects are constructed.
    static DesktopWindowServices services;
    return services;
}

// Assigns into the existing object, so references obtained earlier stay valid and see the hooks
// reset.
void ResetDesktopWindowServices() { GetDesktopWindowServices() = DesktopWindowServices(); }

std::unique_ptr<Config> OpenDesktopFile(const String& objectBasePath) {
    // The desktop file stands beside the object base under the same name with the extension "zdt".
    // The path comes back as an array that the caller owns, hence the array form of unique_ptr.
    std::unique_ptr<char[]> path(ChangeFileExtension(objectBasePath, "zdt"));
    return std::make_unique<Config>(String(path.get()));
}

// Puts a comment of several lines on one line. The backslash has to be escaped too, or a text that
// contains a backslash followed by n would come back with a line break: C:\new is stored as
// C:\\new.
String EscapeConfigValue(const String& text) {
    std::string out;
    for (char c : text.Std()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return String(out);
}

String UnescapeConfigValue(const String& text) {
    const std::string in = text.Std();
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        // Pairs are consumed whole from left to right, so a doubled backslash followed by n gives
        // a backslash and an n, not a line break. A backslash at the end, or before a character
        // that forms no escape, is kept: a\b stays a\b.
        if (in[i] == '\\' && i + 1 < in.size()) {
            const char next = in[i + 1];
            const char plain = next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next == '\\' ? '\\' : 0;
            if (plain) {
                out += plain;
                ++i;
                continue;
            }
        }
        out += in[i];
    }
    return String(out);
}

void WriteConfigFont(Config& config, const String& prefix, const Font& font) {
    config.WriteKey(prefix + "Name", font.GetName());
    config.WriteKey(prefix + "Family", String(static_cast<long>(font.GetFamily())));
    config.WriteKey(prefix + "SizeWidth", String(static_cast<long>(font.GetSize().Width())));
    config.WriteKey(prefix + "SizeHeight", String(static_cast<long>(font.GetSize().Height())));
    config.WriteKey(prefix + "Weight", String(static_cast<long>(font.GetWeight())));
    config.WriteKey(prefix + "Underline", String(static_cast<long>(font.GetUnderline())));
    config.WriteKey(prefix + "Italic", String(font.IsItalic() ? "1" : "0"));
}

bool ReadConfigFont(const Config& config, const String& prefix, Font& font) {
    const String name = config.ReadKey(prefix + "Name");
    // The name decides whether a font is stored at all. Without it the caller's font keeps its
    // value, which lets callers preset a default.
    if (name.IsEmpty()) return false;
    // Uses ToLong() and not DesktopReader::Number(), so a malformed number in a font does not mark
    // the file damaged.
    auto number = [&](const char* suffix) { return config.ReadKey(prefix + suffix).ToLong(); };
    Font read(name, Size(static_cast<int16_t>(number("SizeWidth")), static_cast<int16_t>(number("SizeHeight"))));
    read.ChangeFamily(static_cast<uint16_t>(number("Family")));
    read.ChangeWeight(static_cast<uint16_t>(number("Weight")));
    read.ChangeUnderline(static_cast<uint16_t>(number("Underline")));
    read.ChangeItalic(number("Italic") != 0);
    font = read;
    return true;
}

void WriteDesktop(ObjectBase& base, const String& objectBasePath) {
    // An unnamed object base has no file of its own for the desktop to stand beside.
    if (base.IsUnnamed() || !GetWriteDesktop()) return;
    BusyPhase phase(ZubMainWindow(), LoadResString(TextWritingDesktop));
    std::unique_ptr<Config> desktop = OpenDesktopFile(objectBasePath);
    Config& config = *desktop;
    const String user = GetCurrentUserName().AsString();
    const String windows = user + ".Windows";

    // The layouts are gathered before anything is written, because the count must cover only
    // windows that deliver one. If the second of three delivers none, the count is 2 and the
    // groups are 0 and 1, without a gap.
    std::vector<WindowLayout> diagrams;
    for (ObjectBaseWindow* window : base.GetGraphWindows().Items<ObjectBaseWindow>()) {
        WindowLayout layout;
        layout.type = window->GetWindowType();
        layout.view = window->GetView();
        layout.viewExclusive = window->IsViewExclusive();
        if (window->GetLayout(layout)) diagrams.push_back(layout);
    }
    config.SetGroup(windows);
    config.WriteKey("Count", Num(static_cast<long>(diagrams.size())));
    for (size_t n = 0; n < diagrams.size(); ++n) {
        const WindowLayout& layout = diagrams[n];
        const String group = windows + "." + String(static_cast<long>(n));
        // Clears what an earlier window left under this number, such as node sizes from a
        // relationship diagram where an inheritance diagram now stands. Groups beyond the new
        // count are not deleted in this loop; the reader goes by the count and does not reach
        // them.
        config.DeleteGroup(group);
        config.SetGroup(group);
        config.WriteKey("Type", Num(layout.type));
        WriteGeometry(config, "", layout);
        config.WriteKey("Zoom", Num(layout.zoom));
        if (layout.type == 0) {
            config.WriteKey("DisplayMode", Num(layout.displayMode));
            config.WriteKey("DisplaySortGraph", Num(layout.sortGraph));
            config.WriteKey("ShowInstances", Flag(layout.showInstances));
        }
        config.WriteKey("ListWindow", Flag(layout.listWindow));
        config.WriteKey("ZoomWindow", Flag(layout.zoomWindow));
        config.WriteKey("hSplitPos", Num(layout.hSplitPos));
        config.WriteKey("vSplitPos", Num(layout.vSplitPos));
        // The reader decides by this flag whether to look for a view; the name below is empty when
        // there is none.
        config.WriteKey("ViewOn", Flag(layout.view != nullptr));
        config.WriteKey("View", layout.view ? layout.view->GetName().AsString() : String());
        config.WriteKey("ViewExclusive", Flag(layout.view != nullptr && layout.viewExclusive));
        if (layout.type == 0) {
            WriteConfigFont(config, "ZubClassFont", layout.classFont);
        } else {
            WriteConfigFont(config, "KELClassFont", layout.classFont);
            WriteConfigFont(config, "KELRelationFont", layout.relationFont);
            config.WriteKey("NodeSizeDefault", Flag(layout.nodeSizeDefault));
            if (!layout.nodeSizeDefault) {
                config.WriteKey("NodeWidth", Num(layout.nodeWidth));
                config.WriteKey("NodeHeight", Num(layout.nodeHeight));
            }
            config.WriteKey("ShowIsA", Flag(layout.showIsA));
            config.WriteKey("ShowPartOf", Flag(layout.showPartOf));
            config.WriteKey("ShowReferences", Flag(layout.showReferences));
            config.WriteKey("ShowLabels", Flag(layout.showLabels));
        }
    }

    std::vector<std::pair<String, WindowLayout>> classWindows;
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
        ObjectBaseWindow* window = cls->GetClassWindow();
        WindowLayout layout;
        // A class whose window is not open gives null and is left out. The qualified name is
        // stored because FindClass() has to find the class again by it.
        if (window && window->GetLayout(layout)) classWindows.emplace_back(cls->GetQualifiedName().AsString(), layout);
    }
    config.SetGroup(windows);
    config.WriteKey("ClassWindowCount", Num(static_cast<long>(classWindows.size())));
    for (size_t k = 0; k < classWindows.size(); ++k) {
        const String group = user + ".ClassWindow." + String(static_cast<long>(k));
        config.DeleteGroup(group);
        config.SetGroup(group);
        config.WriteKey("Name", classWindows[k].first);
        WriteGeometry(config, "CW", classWindows[k].second);
    }

    std::vector<WindowLayout> explorers;
    for (ObjectBaseWindow* window : base.GetBrowserWindows().Items<ObjectBaseWindow>()) {
        WindowLayout layout;
        window->GetLayout(layout);
        explorers.push_back(layout);
    }
    config.SetGroup(windows);
    config.WriteKey("ExplorerWindowCount", Num(static_cast<long>(explorers.size())));
    for (size_t i = 0; i < explorers.size(); ++i) {
        const String group = user + ".ExplorerWindow." + String(static_cast<long>(i));
        config.DeleteGroup(group);
        config.SetGroup(group);
        WriteGeometry(config, "EW", explorers[i]);
    }

    WindowLayout quickRef;
    const bool hasQuickRef = base.GetQuickReference() && base.GetQuickReference()->GetLayout(quickRef) && quickRef.visible;
    // GetLayout() may have filled the record for a quick reference that is hidden, so it is reset
    // to the defaults.
    if (!hasQuickRef) quickRef = WindowLayout();
    config.SetGroup(windows);
    config.WriteKey("QuickRefWindow", Flag(hasQuickRef));
    // Written even without a quick reference: the common group is not deleted beforehand, so old
    // geometry would otherwise remain in it.
    WriteGeometry(config, "QRW", quickRef);

    config.DeleteGroup("Generate");
    config.DeleteGroup("Options");
    config.SetGroup("Options");
    const StringI* comments[6] = {&base.GetDefaultModuleComment(), &base.GetDefaultClassComment(),
                                  &base.GetDefaultClassImplComment(), &base.GetDefaultSlotComment(),
                                  &base.GetDefaultSlotImplComment(), &base.GetDefaultDatatypeComment()};
    for (int i = 0; i < 6; ++i) config.WriteKey(CommentKeys[i], EscapeConfigValue(comments[i]->AsString()));

    const String display = user + ".Display";
    config.DeleteGroup(display);
    config.SetGroup(display);
    // The slot list options share this group with the keys below, so it must be cleared and
    // selected before they write. ReadDesktop() selects the same group before it reads them.
    base.GetSlotListOptions().WriteConfig(config);
    config.WriteKey("ShowHandles", Flag(base.GetShowHandles()));
    config.WriteKey("SmartIncludes", Flag(base.GetSmartIncludes()));
    config.WriteKey("Copy", Flag(base.AreBackupFilesOn()));
    config.WriteKey("CopyCount", Num(base.GetBackupCount()));
    config.WriteKey("Warnings", Flag(base.AreWarningsEnabled()));
    config.WriteKey("AutoSave", Flag(base.IsAutoSaveOn()));
    config.WriteKey("QueryAutoSave", Flag(base.IsQueryAutoSave()));
    config.WriteKey("AutoSaveFrequency", Num(base.GetAutoSaveFrequency()));
    config.WriteKey("AutoSaveRepeatFrequency", Num(base.GetAutoSaveRepeatFrequency()));
    config.WriteKey("ModuleListDialogFilter", Num(static_cast<long>(base.GetModuleListFilter())));

    config.SetGroup(user + ".PrintFonts");
    for (int i = 0; i < ObjectBaseRoot::PrintFontCount; ++i) WriteConfigFont(config, PrintFontPrefixes[i], base.GetPrintFont(i));
    for (int i = 0; i < ObjectBaseRoot::PrintFontCount; ++i) config.WriteKey(PrintPointKeys[i], Num(base.GetPrintFontPoints(i)));

    // The Config is destroyed before the phase ends, so any work it does on destruction still
    // falls within the busy display.
    desktop.reset();
    phase.End();
}

// Reads and checks the whole file, applies the options, opens the windows and only then reports
// damage. The result is true for a damaged file as well, since the defaults are then in place.
bool ReadDesktop(ObjectBase& base, const String& objectBasePath) {
    const String user = GetCurrentUserName().AsString();
    BusyPhase phase(ZubMainWindow(), LoadResString(TextReadingDesktop));
    DesktopData data;
    bool damaged = false;
    {
        // The block limits the life of this Config, so it is gone before the second one opens the
        // same file.
        std::unique_ptr<Config> desktop = OpenDesktopFile(objectBasePath);
        if (!ReadDesktopData(*desktop, user, data)) {
            damaged = true;
            // Drops the values read before the first bad one, so the file counts either as a whole
            // or not at all.
            data = DesktopData();
        }
    }
    {
        // The options the desktop keeps are read as the object base opens:
        // no change of the user's, also where they differ from its file.
        const ObjectBaseRoot::UnmarkedScope reading(base);
        // These options go straight into the object base and not through DesktopData, so
        // discarding the data would not undo them; a damaged file must not get this far.
        if (!damaged) {
            std::unique_ptr<Config> desktop = OpenDesktopFile(objectBasePath);
            desktop->SetGroup(user + ".Display");
            base.GetSlotListOptions().ReadConfig(*desktop);
        }
        ApplyOptions(base, data);
    }
    // Comes after the options are applied, so that new windows find them set, and outside the
    // unmarked scope, which covers only the options.
    ObjectBaseWindow* focus = OpenWindows(base, data);
    phase.End();
    // Waits until all windows are open, as showing a later one could take the focus away again.
    if (focus) focus->GrabFocus();
    if (damaged) {
        auto box = std::make_unique<InfoMessageBox>(ZubMainWindow(), objectBasePath + ": " + LoadResString(TextDesktopDamaged));
        box->ChangeHelpId(HelpDesktopDamaged);
        ShowMessageBox(box.get());
    }
    return true;
}

void InstallDesktopFile() {
    // Registers the writer as a hook, so the code that saves object bases needs no direct call to
    // it. The hook receives a pointer while WriteDesktop() takes a reference, hence the null test.
    GetObjectBaseFileServices().writeDesktop = [](ObjectBase* base, const String& path) {
        if (base) WriteDesktop(*base, path);
    };
}
