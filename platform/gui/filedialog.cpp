/*
 * Runs a file chooser either as a Qt dialog or, while the scripted responder is active, from a
 * prepared answer without showing anything. The filters, path and default extension live in the
 * object and are copied into the Qt widget at each Execute, so changes made while the dialog is
 * open do not reach it. When the Qt dialog finishes, a handler connected in the constructor writes
 * the chosen path and filter back and ends the modal loop. Both ways leave their result in the
 * same fields, so callers read it alike.
 */
#include "platform/gui/filedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTreeView>

#include <algorithm>

#include "platform/gui/exchange_mime.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/window_impl.h"

namespace {

QFileDialog* FileWidget(const Window* w) { return qobject_cast<QFileDialog*>(GetFrameWidget(w)); }

// "Objectbases (*.zub)" + "*.zub;*.bak" -> "Objectbases (*.zub *.bak)": the name
// loses a pattern it carries itself, the patterns are parted by blanks (the
// dialog reads them from the parentheses), and "*.*" takes every file, as it
// does where names need no dot.
QString QtFilter(const String& name, const String& pattern) {
    QString shown = ToQString(name).trimmed();
    if (shown.endsWith(QLatin1Char(')'))) {
        // Only the last group in parentheses is dropped, so "Data (old) (*.zub)" keeps "Data
        // (old)". A name that is nothing but such a group, with the parenthesis at position 0,
        // stays whole, since cutting it would leave no name.
        const qsizetype open = shown.lastIndexOf(QLatin1Char('('));
        if (open > 0) shown = shown.left(open).trimmed();
    }
    QStringList patterns;
    for (QString p : ToQString(pattern).split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
        patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    // A filter without patterns would match nothing useful, so it lists every file.
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    return shown + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The columns of the detail view as wide as their values once the folder is
// read; the name takes the room left.
void FitColumns(QFileDialog* fd) {
    // "treeView" is the object name inside Qt's own dialog. If no such child is found, the columns
    // simply keep their default widths.
    auto* view = fd->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return;
    QHeaderView* header = view->header();
    // The last column must stop stretching, or it would take room meant for the name in column 0.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

}  // namespace

FileDialog::FileDialog(Window* parent, WinBits style) : ModalDialog(WindowType::FileDialog, parent, style) {
    auto* fd = new QFileDialog(nullptr);
    // Closing this dialog must not count as closing the application's last window, which could
    // make Qt quit.
    fd->setAttribute(Qt::WA_QuitOnClose, false);
    // The program may add controls of its own, so the dialog is Qt's, not the desktop's.
    fd->setOption(QFileDialog::DontUseNativeDialog, true);
    fd->hide();
    WindowAccess::Attach(this, fd, fd, false);
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    // The handler shares the alive pointer instead of capturing this, so a finish that arrives
    // after the FileDialog is gone does nothing. On cancel the path and the current filter keep
    // their earlier values.
    QObject::connect(fd, &QDialog::finished, fd, [alive, fd](int result) {
        if (!*alive) return;
        auto* self = static_cast<FileDialog*>(*alive);
        if (result == QDialog::Accepted && !fd->selectedFiles().isEmpty()) {
            self->path_ = LocalFileFromQString(fd->selectedFiles().constFirst());
            // Qt reports the filter as its shown text, so its position is used to find the
            // program's name for it. This relies on Execute passing the filters in the order of
            // filters_: choosing the second entry gives index 1 and the name in filters_[1].
            const qsizetype idx = fd->nameFilters().indexOf(fd->selectedNameFilter());
            if (idx >= 0 && size_t(idx) < self->filters_.size()) self->curFilter_ = self->filters_[size_t(idx)].name;
        }
        self->EndDialog(result == QDialog::Accepted ? 1 : 0);
    });
}

// Names are unique. Adding a known name replaces its pattern and keeps its place in the list, and
// with it the order the user sees.
void FileDialog::AddFilter(const String& name, const String& pattern) {
    for (Filter& f : filters_)
        if (f.name == name) {
            f.pattern = pattern;
            return;
        }
    filters_.push_back({name, pattern});
}

void FileDialog::RemoveFilter(const String& name) {
    for (auto it = filters_.begin(); it != filters_.end(); ++it)
        if (it->name == name) {
            // The erase makes the iterator invalid, so the loop must end here.
            filters_.erase(it);
            break;
        }
    // Without this the current filter would name an entry that is no longer listed; empty makes
    // GetCurFilter fall back to the first one.
    if (curFilter_ == name) curFilter_ = String();
}

void FileDialog::RemoveAllFilter() {
    filters_.clear();
    curFilter_ = String();
}

uint16_t FileDialog::GetFilterCount() const { return static_cast<uint16_t>(filters_.size()); }
String FileDialog::GetFilterName(uint16_t index) const { return index < filters_.size() ? filters_[index].name : String(); }
String FileDialog::GetFilterType(uint16_t index) const {
    return index < filters_.size() ? filters_[index].pattern : String();
}

String FileDialog::GetShownFilter(uint16_t index) const {
    return index < filters_.size() ? FromQString(QtFilter(filters_[index].name, filters_[index].pattern)) : String();
}

// An unknown name is ignored and the earlier choice stays. Execute depends on this when it reads
// the filter back to check a scripted value.
void FileDialog::SetCurFilter(const String& name) {
    for (const Filter& f : filters_)
        if (f.name == name) {
            curFilter_ = name;
            return;
        }
}

// With nothing chosen, the first filter counts as current, but that is not stored, so it follows
// later changes to the list.
String FileDialog::GetCurFilter() const {
    if (!curFilter_.IsEmpty() || filters_.empty()) return curFilter_;
    return filters_.front().name;
}

void FileDialog::SetPath(const String& path) { path_ = path; }
String FileDialog::GetPath() const { return path_; }
void FileDialog::SetDefaultExt(const String& ext) { defaultExt_ = ext; }
String FileDialog::GetDefaultExt() const { return defaultExt_; }

short FileDialog::Execute() {
    LoopHold hold;   // the program's other windows wait while it runs
    if (ScriptedResponder::IsActive()) {
        AskedDialog asked;
        asked.kind = DialogKind::File;
        asked.title = GetText();
        asked.text = path_;
        asked.helpId = GetHelpId();
        asked.style = static_cast<int>(GetStyle());
        std::optional<ScriptedAnswer> answer = ScriptedResponder::Take(asked);
        // With no answer to take, the dialog counts as cancelled and the path stays as it was.
        if (!answer) return 0;
        std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
        if (answer->code) {
            path_ = answer->fileName;
            // Only a name without a suffix gets the default extension: with "zub", "plan" becomes
            // "plan.zub" while "plan.bak" stays.
            if (!defaultExt_.IsEmpty() && !path_.IsEmpty() && QFileInfo(ToQString(path_)).suffix().isEmpty())
                path_ += "." + defaultExt_;
        }
        // The file dialog's only scriptable control is its filter.
        for (const auto& [name, value] : answer->values) {
            if (name != "filter") {
                ScriptedResponder::ReportFailure("no control \"" + name + "\" in the file dialog");
                continue;
            }
            SetCurFilter(value);
            // SetCurFilter reports nothing itself, so a name it refused shows up as a difference
            // here.
            if (GetCurFilter() != value)
                ScriptedResponder::ReportFailure("no filter \"" + value.ToUtf8() + "\" in the file dialog");
        }
        // Runs after the path and filter are set, so the action sees the dialog as answered.
        if (answer->action) answer->action(static_cast<ModalDialog*>(this));
        (void)alive;
        return static_cast<short>(answer->code);
    }

    QFileDialog* fd = FileWidget(this);
    if (!fd) return 0;
    const bool save = GetStyle() & WB_SAVEAS;
    fd->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening demands an existing file. Without
    // WB_SAVEAS the dialog opens.
    fd->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList names;
    for (const Filter& f : filters_) names << QtFilter(f.name, f.pattern);
    fd->setNameFilters(names);
    const String cur = GetCurFilter();
    // The text must be built exactly as for setNameFilters, and after that call, because Qt
    // selects a filter by its full shown text.
    for (const Filter& f : filters_)
        if (f.name == cur) fd->selectNameFilter(QtFilter(f.name, f.pattern));
    fd->setDefaultSuffix(ToQString(defaultExt_));
    FitColumns(fd);
    // Room for a name, its size, its type and its date side by side.
    if (fd->width() < 760 || fd->height() < 460) fd->resize(std::max(fd->width(), 760), std::max(fd->height(), 460));
    // A path to a folder only sets where the dialog starts. Any other path opens its folder and
    // preselects the file name, which need not exist.
    if (!path_.IsEmpty()) {
        const QFileInfo info(LocalFileToQString(path_));
        if (info.isDir()) {
            fd->setDirectory(info.absoluteFilePath());
        } else {
            fd->setDirectory(info.absolutePath());
            fd->selectFile(info.fileName());
        }
    }
    // The finished handler from the constructor ends this loop through EndDialog, with 1 for a
    // chosen file and 0 otherwise.
    return RunModalLoop();
}

void FileDialog::AddControl(Window& control) {
    QFileDialog* fd = FileWidget(this);
    QWidget* widget = GetFrameWidget(&control);
    if (!fd || !widget) return;
    // rowCount is the first row below the existing ones, so in a grid with rows 0 to 3 the control
    // lands in row 4 and the next call uses row 5. With any other layout nothing is added.
    if (auto* grid = qobject_cast<QGridLayout*>(fd->layout()))
        grid->addWidget(widget, grid->rowCount(), 0, 1, 2, Qt::AlignLeft);
}
