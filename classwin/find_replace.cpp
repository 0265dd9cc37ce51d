/*
 * Runs the find-and-replace command over the classes or modules of an object base. FindAndReplace
 * shows the request dialog, whose ReadBack turns the controls into options, search text and chosen
 * elements, then passes one FoundDialog to the FindText of each chosen element. Texts come back
 * through SearchText or SearchName; both end in Search, which loads one text into an editor or a
 * plain buffer, steps through the occurrences and writes the result back. Options, histories and
 * scope names outlive the dialogs in one shared memory. ReadBack must run before a search, since
 * it prepares the pattern.
 */
#include "classwin/find_replace.h"

#include <algorithm>
#include <optional>

#include "editor/editor_control.h"
#include "gui/dialog_base.h"
#include "gui/gui_services.h"
#include "gui/modeless_dialog.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

constexpr short FoundFindNext = 8713;
constexpr short FoundReplace = 8714;
constexpr short FoundReplaceAll = 450;

// Lower case of Windows-1252 text, byte for byte (the length is kept).
std::string LowerFindText(const std::string& text) {
    std::string lower(text);
    for (char& c : lower) {
        const auto u = static_cast<unsigned char>(c);
        // Adding 0x20 takes 'A' (0x41) to 'a' (0x61) and 0xC4 to 0xE4; 0xD7 is the multiplication
        // sign and has no lower case. FindOccurrence applies offsets found in the lowered copy to
        // the original text, so no byte may be added or dropped here.
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) c = static_cast<char>(u + 0x20);
    }
    return lower;
}

std::string StdOf(const String& text) { return std::string(text.GetStr(), text.Len()); }

// A find text or replace text into the front of its history unless there.
void RememberFindEntry(std::vector<String>& history, const String& text) {
    // An empty text is not stored, and one already in the history keeps its place instead of
    // moving to the front.
    if (text.IsEmpty()) return;
    for (const String& entry : history)
        if (entry == text) return;
    history.insert(history.begin(), text);
}

// Holds the text in memory for runs that replace without asking, so no editor control has to be
// filled.
class PlainFoundText : public FoundText {
public:
    void Load(const std::string& text) override {
        text_ = text;
        selection_ = Selection(0, 0);
        modified_ = false;
    }
    std::string Text() const override { return text_; }
    Selection GetSelection() const override { return selection_; }
    void Select(const Selection& selection) override { selection_ = selection; }
    void ReplaceSelection(const std::string& text) override {
        // The selection is clamped to the text, with the end never before the start. Replacing 3
        // to 6 of "abcabc" by "x" gives "abcx" and leaves 3 to 4 selected, which is the inserted
        // text.
        const size_t start = size_t(std::clamp<long>(selection_.Min(), 0, long(text_.size())));
        const size_t end = size_t(std::clamp<long>(selection_.Max(), long(start), long(text_.size())));
        text_.replace(start, end - start, text);
        selection_ = Selection(long(start), long(start + text.size()));
        modified_ = true;
    }
    bool IsModified() const override { return modified_; }

private:
    std::string text_;
    Selection selection_;
    bool modified_ = false;
};

// Works on the dialog's own editor control, so the user sees the occurrence and can edit around
// it. Only a reference is kept, so the control must outlive this object.
class EditorFoundText : public FoundText {
public:
    explicit EditorFoundText(EditorControl& control) : control_(control) {}
    // The text goes in and comes out whole, however long: the model takes it
    // as it is (a String would cut it at 65535 characters).
    void Load(const std::string& text) override {
        control_.SetWholeText(text);
        control_.SetModified(false);
        replaced_ = false;
    }
    std::string Text() const override { return control_.GetWholeText(); }
    Selection GetSelection() const override {
        Selection s = control_.GetSelection();
        return s.Justify();
    }
    void Select(const Selection& selection) override { control_.SetSelection(selection); }
    void ReplaceSelection(const std::string& text) override {
        control_.ReplaceSelection(String(text.c_str()));
        replaced_ = true;
    }
    // A replacement made through this class counts as a change by itself, whatever the control's
    // own modified flag says.
    bool IsModified() const override { return replaced_ || control_.IsModified(); }

private:
    EditorControl& control_;
    bool replaced_ = false;
};

}  // namespace

// One instance serves the whole process; callers get a reference and change it in place.
FindReplaceMemory& GetFindReplaceMemory() {
    static FindReplaceMemory memory;
    return memory;
}

void ResetFindReplaceMemory() { GetFindReplaceMemory() = FindReplaceMemory(); }

bool IsFindWordChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Returns the offset of the first match at or after from, or npos, also for an empty pattern.
// Without matchCase only the text is lowered here, so the pattern must arrive in lower case, as
// ReadBack prepares it. A match that fails the whole-word test is retried one byte further on:
// "cat" in "concat cat" is rejected at 3, because 'n' precedes it, and accepted at 7.
size_t FindOccurrence(const std::string& text, size_t from, const std::string& pattern, bool matchCase,
                      bool wholeWord) {
    if (pattern.empty() || from > text.size()) return std::string::npos;
    const std::string lowered = matchCase ? std::string() : LowerFindText(text);
    const std::string& hay = matchCase ? text : lowered;
    for (size_t at = hay.find(pattern, from); at != std::string::npos; at = hay.find(pattern, at + 1)) {
        if (!wholeWord) return at;
        const size_t end = at + pattern.size();
        const bool before = at > 0 && IsFindWordChar(static_cast<unsigned char>(text[at - 1]));
        const bool after = end < text.size() && IsFindWordChar(static_cast<unsigned char>(text[end]));
        if (!before && !after) return at;
    }
    return std::string::npos;
}

// ---- The request ---------------------------------------------------------------------

FindReplaceDialog::FindReplaceDialog(Window* parent, ObjectBase* base) : FindReplaceDialogLayout(parent), base_(base) {
    options_ = GetFindReplaceMemory().options;
    checkBox8703.ChangeClickHdl(Link(this, &FindReplaceDialog::FindOnlyClicked));
    radioButton8707.ChangeClickHdl(Link(this, &FindReplaceDialog::ModulesClicked));
    radioButton569.ChangeClickHdl(Link(this, &FindReplaceDialog::ClassesClicked));
    pushButton592.ChangeClickHdl(Link(this, &FindReplaceDialog::AllClicked));
    okButton1.ChangeClickHdl(Link(this, &FindReplaceDialog::StartClicked));
    Fill();
}

// Each entry carries a raw pointer whose type depends on the scope. ReadBack casts it according to
// the class radio button, so list and button must change together.
void FindReplaceDialog::FillScopeList(bool classes) {
    objectMultiListBox524.Clear();
    if (!base_) return;
    const std::vector<ControlEntry> entries =
        classes ? base_->CollectClassEntries(false)
                : base_->CollectModuleEntries(false, ModuleListLibraries | ModuleListHeaders | ModuleListSources);
    for (const ControlEntry& entry : entries) objectMultiListBox524.InsertObject(entry.text, entry.object);
}

void FindReplaceDialog::Fill() {
    const FindReplaceMemory& memory = GetFindReplaceMemory();
    for (const String& entry : memory.findHistory) objectComboBox8701.InsertEntry(entry);
    for (const String& entry : memory.replaceHistory) objectComboBox8702.InsertEntry(entry);
    objectComboBox8701.SetText(String());
    objectComboBox8702.SetText(String());

    const bool classes = memory.options.scopeClasses;
    radioButton569.Check(classes);
    radioButton8707.Check(!classes);
    FillScopeList(classes);
    const uint16_t count = objectMultiListBox524.GetEntryCount();
    // The last scope is remembered by name, not by pointer, so it can be matched against a freshly
    // filled list. With no remembered names every entry is selected.
    std::unordered_set<std::string> chosen;
    for (const String& name : memory.scopeNames) chosen.insert(name.Std());
    std::vector<uint16_t> positions;
    for (uint16_t pos = 0; pos < count; ++pos)
        if (chosen.empty() || chosen.count(objectMultiListBox524.GetEntry(pos).Std())) positions.push_back(pos);
    objectMultiListBox524.SelectEntryPositions(positions);

    checkBox8703.Check(memory.options.findOnly);
    checkBox8704.Enable(!memory.options.findOnly);
    checkBox8704.Check(memory.options.queryReplace);
    checkBox8705.Check(memory.options.matchCase);
    checkBox8706.Check(memory.options.wholeWord);
}

long FindReplaceDialog::FindOnlyClicked(void*) {
    const bool findOnly = checkBox8703.IsChecked();
    objectComboBox8702.Enable(!findOnly);
    checkBox8704.Enable(!findOnly);
    return 1;
}

long FindReplaceDialog::ModulesClicked(void*) {
    FillScopeList(false);
    return 1;
}

long FindReplaceDialog::ClassesClicked(void*) {
    FillScopeList(true);
    return 1;
}

long FindReplaceDialog::AllClicked(void*) {
    std::vector<uint16_t> positions(objectMultiListBox524.GetEntryCount());
    for (size_t pos = 0; pos < positions.size(); ++pos) positions[pos] = uint16_t(pos);
    objectMultiListBox524.SelectEntryPositions(positions);
    return 1;
}

long FindReplaceDialog::StartClicked(void*) {
    // An empty search text keeps the dialog open and leaves the memory untouched. Otherwise
    // ReadBack runs before the dialog ends, and the result 1 is what FindAndReplace takes as
    // consent to run.
    if (objectComboBox8701.GetText().IsEmpty()) return 1;
    ReadBack();
    EndDialog(1);
    return 1;
}

// Drives the dialog from code along the same path as a user's click. The list is filled for the
// wanted scope before everything in it is selected, since filling clears it.
void FindReplaceDialog::Start(const String& find, const String& replace, const FindReplaceOptions& options) {
    objectComboBox8701.SetText(find);
    objectComboBox8702.SetText(replace);
    checkBox8703.Check(options.findOnly);
    checkBox8704.Check(options.queryReplace);
    checkBox8705.Check(options.matchCase);
    checkBox8706.Check(options.wholeWord);
    radioButton569.Check(options.scopeClasses);
    radioButton8707.Check(!options.scopeClasses);
    FillScopeList(options.scopeClasses);
    AllClicked(nullptr);
    StartClicked(nullptr);
}

// Moves the state of the controls into the request and into the shared memory, so the next dialog
// opens with the same options and scope.
void FindReplaceDialog::ReadBack() {
    FindReplaceMemory& memory = GetFindReplaceMemory();
    const String find = objectComboBox8701.GetText();
    const String replace = objectComboBox8702.GetText();
    RememberFindEntry(memory.findHistory, find);
    RememberFindEntry(memory.replaceHistory, replace);

    options_.findOnly = checkBox8703.IsChecked();
    options_.queryReplace = checkBox8704.IsChecked();
    options_.matchCase = checkBox8705.IsChecked();
    options_.wholeWord = checkBox8706.IsChecked();
    options_.scopeClasses = radioButton569.IsChecked();
    memory.options = options_;

    // The pattern is lowered once here because FindOccurrence lowers only the text it searches.
    // The replacement keeps its case.
    findText_ = options_.matchCase ? StdOf(find) : LowerFindText(StdOf(find));
    replaceText_ = StdOf(replace);

    chosenClasses_.clear();
    chosenModules_.clear();
    memory.scopeNames.clear();
    for (uint16_t pos = 0; pos < objectMultiListBox524.GetEntryCount(); ++pos) {
        if (!objectMultiListBox524.IsEntryPosSelected(pos)) continue;
        void* object = objectMultiListBox524.GetObject(pos);
        if (options_.scopeClasses)
            chosenClasses_.push_back(static_cast<ModelClass*>(object));
        else
            chosenModules_.push_back(static_cast<Module*>(object));
        memory.scopeNames.push_back(objectMultiListBox524.GetEntry(pos));
    }
}

// ---- The occurrences -----------------------------------------------------------------

FoundDialog::FoundDialog(Window* parent, FindReplaceDialog& request)
    : FoundDialogLayout(parent), request_(request) {
    // Both text holders live as long as the dialog; Search picks one for each text and points
    // current_ at it.
    controlText_ = std::make_unique<EditorFoundText>(editorControl8711);
    plainText_ = std::make_unique<PlainFoundText>();
    editorControl8711.SetInsertMode(true);
    edit8710.SetReadOnly(true);
    pushButton8713.ChangeClickHdl(Link(this, &FoundDialog::ButtonClicked));
    pushButton8714.ChangeClickHdl(Link(this, &FoundDialog::ButtonClicked));
    pushButton450.ChangeClickHdl(Link(this, &FoundDialog::ButtonClicked));
    if (request_.GetOptions().findOnly) {
        pushButton8714.Hide();
        pushButton450.Hide();
    }
}

FoundDialog::~FoundDialog() = default;

long FoundDialog::ButtonClicked(PushButton* button) {
    if (button == &pushButton8713) EndDialog(FoundFindNext);
    else if (button == &pushButton8714) EndDialog(FoundReplace);
    else if (button == &pushButton450) EndDialog(FoundReplaceAll);
    return 1;
}

// Returns false the first time an element is given and true on each later call, so a caller can
// tell that it was already seen in this run.
bool FoundDialog::MarkSearched(const void* element) { return !searched_.insert(element).second; }

bool FoundDialog::SearchText(StringI& text, const String& label, bool replaceAllowed) {
    return Search(text, label, replaceAllowed, nullptr);
}

// An empty check is passed on as null, which Search treats as a text without naming rules.
bool FoundDialog::SearchName(StringI& text, const String& label, bool replaceAllowed, const NameCheck& accept) {
    return Search(text, label, replaceAllowed, accept ? &accept : nullptr);
}

// A negative start or no match gives the selection (-1, -1); Search ends its loop on the negative
// minimum.
Selection FoundDialog::FindNext(long from) const {
    if (!current_ || from < 0) return Selection(-1, -1);
    const std::string& pattern = request_.GetFindText();
    const FindReplaceOptions& options = request_.GetOptions();
    const size_t at = FindOccurrence(current_->Text(), size_t(from), pattern, options.matchCase, options.wholeWord);
    if (at == std::string::npos) return Selection(-1, -1);
    return Selection(long(at), long(at + pattern.size()));
}

// Shows the dialog for the current occurrence and returns the button's result; any value other
// than the three Found constants means quit. The label is written once for each text, as Search
// resets labelShown_. The wait state is suspended while the user decides and resumed afterwards.
short FoundDialog::Ask(const String& label, bool mayModify) {
    if (!labelShown_) {
        edit8710.SetText(label);
        labelShown_ = true;
    }
    pushButton8714.Enable(mayModify);
    pushButton450.Enable(mayModify);
    // What the user may not change is shown, not edited.
    editorControl8711.SetReadOnly(!mayModify);
    editorControl8711.GrabFocus();
    if (busy_) busy_->SuspendWait();
    const short result = RunModal(this);
    if (busy_) busy_->ResumeWait();
    return result;
}

void FoundDialog::ShowRefusal(const FindSession::NameRefusal& refusal) {
    ErrorMessageBox box(this, MessageStyleOk, LoadResString(refusal.text));
    box.ChangeHelpId(refusal.helpId);
    if (busy_) busy_->SuspendWait();
    ShowMessageBox(&box);
    if (busy_) busy_->ResumeWait();
}

// Returns true when the text was changed and false when it was left alone. A text without a match
// returns before a holder is loaded or a question asked. After the user has quit, stopped_ makes
// each further call return at once, so the rest of the run changes nothing.
bool FoundDialog::Search(StringI& text, const String& label, bool mayModify, const NameCheck* accept) {
    if (stopped_) return false;
    FindReplaceOptions& options = request_.GetOptions();
    const std::string original(text.GetStr());
    if (FindOccurrence(original, 0, request_.GetFindText(), options.matchCase, options.wholeWord) ==
        std::string::npos)
        return false;

    // Find-only always shows the occurrences, even with the query box off; only a run with both
    // off works in the plain buffer.
    const bool shown = options.queryReplace || options.findOnly;
    current_ = shown ? controlText_.get() : plainText_.get();
    current_->Load(original);
    labelShown_ = false;
    bool changed = false;
    // A name's text as it last passed its check: what may be stored.
    std::string accepted = original;
    const long replaceLength = long(request_.GetReplaceText().size());
    Selection occurrence = FindNext(0);
    for (;;) {
        if (occurrence.Min() < 0) {
            // No occurrence is left. The holder's text is stored if it was modified, which covers
            // the user's own typing as well as replacements.
            if (current_->IsModified()) {
                text = StringI(current_->Text().c_str());
                return true;
            }
            return changed;
        }
        current_->Select(occurrence);
        bool replace = false;
        if (options.queryReplace || options.findOnly) {
            short answer = Ask(label, mayModify);
            // A name typed in the text is checked before anything goes on:
            // refused, the dialog asks again; quitting drops it (with the
            // message, unless it was just given for that text).
            std::optional<std::string> told;
            while (accept && mayModify && current_->Text() != accepted) {
                const std::string typed = current_->Text();
                const FindSession::NameRefusal refusal = (*accept)(StringI(typed.c_str()));
                if (!refusal) {
                    accepted = typed;
                    break;
                }
                const bool quit = answer != FoundFindNext && answer != FoundReplace && answer != FoundReplaceAll;
                if (!quit || typed != told) ShowRefusal(refusal);
                if (quit) break;
                told = typed;
                answer = Ask(label, mayModify);
            }
            if (answer == FoundReplaceAll) {
                replace = true;
                // The option is changed in the request, not in a local copy, so the remaining
                // occurrences here and in later texts are replaced without a question.
                options.queryReplace = false;
            } else if (answer == FoundReplace) {
                replace = true;
            } else if (answer != FoundFindNext) {
                stopped_ = true;
                // For a name only the last accepted text may be stored, so refused typing is lost
                // on quitting. Other texts are taken as they stand in the editor. Replacements
                // already made in this text are kept either way.
                const std::string kept = accept ? accepted : current_->Text();
                if (current_->IsModified() && mayModify && kept != original) {
                    text = StringI(kept.c_str());
                    return true;
                }
                return changed;
            }
            // The user may have edited the text or moved the selection while the dialog was open,
            // so the replacement and the next search start from the selection as it is now.
            occurrence = current_->GetSelection();
        } else {
            replace = true;
        }
        long next = occurrence.Max();
        if (replace && mayModify) {
            bool allowed = true;
            // The name is checked as it would read after this one replacement, on a copy. If it is
            // refused, the occurrence is skipped without a message, the text stays as it was and
            // the search goes on behind it.
            if (accept) {
                std::string candidate = current_->Text();
                const size_t start = size_t(std::clamp<long>(occurrence.Min(), 0, long(candidate.size())));
                const size_t end = size_t(std::clamp<long>(occurrence.Max(), long(start), long(candidate.size())));
                candidate.replace(start, end - start, request_.GetReplaceText());
                allowed = !(*accept)(StringI(candidate.c_str()));
            }
            if (allowed) {
                current_->Select(occurrence);
                current_->ReplaceSelection(request_.GetReplaceText());
                accepted = current_->Text();
                request_.CountReplacement();
                changed = true;
                // The search resumes behind the inserted text, so a replacement that contains the
                // pattern is not matched again. Replacing "a" by "aa" at 0 continues at 2, where
                // resuming at 1 would find the new "a" and never end.
                next = occurrence.Min() + replaceLength;
            }
        }
        occurrence = FindNext(next);
    }
}

// ---- The command ---------------------------------------------------------------------

bool FindAndReplace(ObjectBase& base, Window* parent) {
    FindReplaceDialog request(parent, &base);
    if (RunModal(&request) != 1) return false;
    // The previous update state is kept and put back after the run, so a caller that had already
    // switched updates off finds them still off.
    const bool updates = base.EnableWindowUpdates(false);
    BusyIndicator busy;
    busy.BeginWait();
    {
        // The run walks the model (a class, its slots ...): nothing may be
        // deleted under it while the Found dialog or a message waits, not in a
        // modeless dialog either.
        ModelessDialogsHeld held;
        FoundDialog found(parent, request);
        found.SetBusyIndicator(&busy);
        if (request.GetOptions().scopeClasses) {
            for (ModelClass* cls : request.GetChosenClasses()) {
                // An element deleted while a question was open is skipped.
                if (!base.GetClassList().Contains(cls)) continue;
                if (!cls->FindText(found)) break;
            }
        } else {
            for (Module* module : request.GetChosenModules()) {
                if (!base.GetModuleList().Contains(module)) continue;
                if (!module->FindText(found)) break;
            }
        }
    }
    busy.EndWait();
    base.EnableWindowUpdates(updates);
    if (!request.GetOptions().findOnly) {
        String status(static_cast<long>(request.GetReplacementCount()));
        status += " replacements.";
        SetMainStatusText(status);
    }
    // True means that the run took place, even if nothing was found or the user quit midway; only
    // a cancelled request returns false.
    return true;
}
