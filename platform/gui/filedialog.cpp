#include "platform/gui/filedialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/gui/window_impl.h"

namespace {

QFileDialog* FileWidget(const Window* w) { return qobject_cast<QFileDialog*>(GetFrameWidget(w)); }

// "Objectbase" + "*.zub;*.bak" -> "Objectbase (*.zub *.bak)"
QString QtFilter(const String& name, const String& pattern) {
    QString p = ToQString(pattern);
    p.replace(QLatin1Char(';'), QLatin1Char(' '));
    return ToQString(name) + QLatin1String(" (") + p.simplified() + QLatin1Char(')');
}

}  // namespace

FileDialog::FileDialog(Window* parent, WinBits style) : ModalDialog(WindowType::FileDialog, parent, style) {
    auto* fd = new QFileDialog(nullptr);
    fd->setAttribute(Qt::WA_QuitOnClose, false);
    // The program may add controls of its own, so the dialog is Qt's, not the desktop's.
    fd->setOption(QFileDialog::DontUseNativeDialog, true);
    fd->hide();
    WindowAccess::Attach(this, fd, fd, false);
    std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
    QObject::connect(fd, &QDialog::finished, fd, [alive, fd](int result) {
        if (!*alive) return;
        auto* self = static_cast<FileDialog*>(*alive);
        if (result == QDialog::Accepted && !fd->selectedFiles().isEmpty()) {
            self->path_ = FromQString(fd->selectedFiles().constFirst());
            const qsizetype idx = fd->nameFilters().indexOf(fd->selectedNameFilter());
            if (idx >= 0 && size_t(idx) < self->filters_.size()) self->curFilter_ = self->filters_[size_t(idx)].name;
        }
        self->EndDialog(result == QDialog::Accepted ? 1 : 0);
    });
}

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
            filters_.erase(it);
            break;
        }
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

void FileDialog::SetCurFilter(const String& name) {
    for (const Filter& f : filters_)
        if (f.name == name) {
            curFilter_ = name;
            return;
        }
}

String FileDialog::GetCurFilter() const {
    if (!curFilter_.IsEmpty() || filters_.empty()) return curFilter_;
    return filters_.front().name;
}

void FileDialog::SetPath(const String& path) { path_ = path; }
String FileDialog::GetPath() const { return path_; }
void FileDialog::SetDefaultExt(const String& ext) { defaultExt_ = ext; }
String FileDialog::GetDefaultExt() const { return defaultExt_; }

short FileDialog::Execute() {
    if (ScriptedResponder::IsActive()) {
        AskedDialog asked;
        asked.kind = DialogKind::File;
        asked.title = GetText();
        asked.text = path_;
        asked.helpId = GetHelpId();
        asked.style = static_cast<int>(GetStyle());
        std::optional<ScriptedAnswer> answer = ScriptedResponder::Take(asked);
        if (!answer) return 0;
        std::shared_ptr<Window*> alive = WindowAccess::Impl(this).alive;
        if (answer->code) {
            path_ = answer->fileName;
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
            if (GetCurFilter() != value)
                ScriptedResponder::ReportFailure("no filter \"" + value.ToUtf8() + "\" in the file dialog");
        }
        if (answer->action) answer->action(static_cast<ModalDialog*>(this));
        (void)alive;
        return static_cast<short>(answer->code);
    }

    QFileDialog* fd = FileWidget(this);
    if (!fd) return 0;
    const bool save = GetStyle() & WB_SAVEAS;
    fd->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    fd->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList names;
    for (const Filter& f : filters_) names << QtFilter(f.name, f.pattern);
    fd->setNameFilters(names);
    const String cur = GetCurFilter();
    for (const Filter& f : filters_)
        if (f.name == cur) fd->selectNameFilter(QtFilter(f.name, f.pattern));
    fd->setDefaultSuffix(ToQString(defaultExt_));
    if (!path_.IsEmpty()) {
        const QFileInfo info(ToQString(path_));
        if (info.isDir()) {
            fd->setDirectory(info.absoluteFilePath());
        } else {
            fd->setDirectory(info.absolutePath());
            fd->selectFile(info.fileName());
        }
    }
    return RunModalLoop();
}
