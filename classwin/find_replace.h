// Find and replace over the texts of chosen classes or modules: the request
// dialog ("Find and Replace"), the dialog that shows each occurrence
// ("Found...", which is also the model's find session) and the command that
// runs one search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "gui/layouts/find_replace_dialog_layout.h"
#include "gui/layouts/found_dialog_layout.h"
#include "model/find_session.h"
#include "platform/gui/edit.h"

class BusyIndicator;
class ModelClass;
class Module;
class ObjectBase;

struct FindReplaceOptions {
    bool findOnly = false;
    bool queryReplace = true;
    bool matchCase = false;
    bool wholeWord = false;
    bool scopeClasses = false;
};

// What the run of the program remembers between searches (never stored).
struct FindReplaceMemory {
    std::vector<String> findHistory;      // newest first
    std::vector<String> replaceHistory;
    std::vector<String> scopeNames;       // entry texts last chosen
    FindReplaceOptions options;
};
FindReplaceMemory& GetFindReplaceMemory();
void ResetFindReplaceMemory();

// Letters A-Z, a-z, digits and "_".
bool IsFindWordChar(unsigned char c);
// The first occurrence of the pattern in the text at or after `from`, or npos.
// Without match case the pattern must be lower case already (the text is
// compared in lower case). With whole word an occurrence touching a word
// character on either side does not count.
size_t FindOccurrence(const std::string& text, size_t from, const std::string& pattern, bool matchCase,
                      bool wholeWord);

class FindReplaceDialog : public FindReplaceDialogLayout {
public:
    FindReplaceDialog(Window* parent, ObjectBase* base);

    void Fill();
    void ReadBack();
    // Fills the fields and options as the user would, chooses every entry of
    // the scope and presses Start (automation of a whole run).
    void Start(const String& find, const String& replace, const FindReplaceOptions& options);

    // After Start: the find text (lower case without match case), the
    // replace text and the options; the chosen classes or modules in list order.
    const std::string& GetFindText() const { return findText_; }
    const std::string& GetReplaceText() const { return replaceText_; }
    FindReplaceOptions& GetOptions() { return options_; }
    const std::vector<ModelClass*>& GetChosenClasses() const { return chosenClasses_; }
    const std::vector<Module*>& GetChosenModules() const { return chosenModules_; }
    uint32_t GetReplacementCount() const { return replacements_; }
    void CountReplacement() { ++replacements_; }
    ObjectBase* GetObjectBase() const { return base_; }

private:
    long FindOnlyClicked(void*);
    long ModulesClicked(void*);
    long ClassesClicked(void*);
    long AllClicked(void*);
    long StartClicked(void*);
    void FillScopeList(bool classes);

    ObjectBase* base_;
    std::string findText_;
    std::string replaceText_;
    FindReplaceOptions options_;
    std::vector<ModelClass*> chosenClasses_;
    std::vector<Module*> chosenModules_;
    uint32_t replacements_ = 0;
};

// The text one search works on: the Found dialog's editor while occurrences
// are shown, a plain string while they are replaced without asking.
class FoundText {
public:
    virtual ~FoundText() = default;
    virtual void Load(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    virtual Selection GetSelection() const = 0;
    virtual void Select(const Selection& selection) = 0;
    virtual void ReplaceSelection(const std::string& text) = 0;
    virtual bool IsModified() const = 0;
};

class FoundDialog : public FoundDialogLayout, public FindSession {
public:
    // Made after Start, with the parent of the Find and Replace dialog.
    FoundDialog(Window* parent, FindReplaceDialog& request);
    ~FoundDialog() override;

    bool SearchText(StringI& text, const String& label, bool replaceAllowed) override;
    bool SearchName(StringI& text, const String& label, bool replaceAllowed, const NameCheck& accept) override;
    bool MarkSearched(const void* element) override;
    bool IsStopped() const override { return stopped_; }
    bool IsFindOnly() const override { return request_.GetOptions().findOnly; }
    Window* GetParent() const override { return Window::GetParent(); }

    // The next occurrence at or after the position in the current text; a
    // selection starting at -1 when there is none.
    Selection FindNext(long from) const;
    // The run's busy indicator, whose wait pointer is suspended while the
    // dialog asks.
    void SetBusyIndicator(BusyIndicator* busy) { busy_ = busy; }

private:
    bool Search(StringI& text, const String& label, bool mayModify, const NameCheck* accept);
    // Shows the dialog for the current occurrence; its end code.
    short Ask(const String& label, bool mayModify);
    // The error box of a refused name.
    void ShowRefusal(const FindSession::NameRefusal& refusal);
    long ButtonClicked(PushButton* button);

    FindReplaceDialog& request_;
    std::unordered_set<const void*> searched_;
    bool stopped_ = false;
    bool labelShown_ = false;
    std::unique_ptr<FoundText> controlText_;
    std::unique_ptr<FoundText> plainText_;
    FoundText* current_ = nullptr;
    BusyIndicator* busy_ = nullptr;
};

// The Find/Replace command of an object base: the request, the search over
// the chosen classes or modules, then (unless find only) "N replacements."
// in the status bar. False when the request was cancelled.
bool FindAndReplace(ObjectBase& base, Window* parent);
