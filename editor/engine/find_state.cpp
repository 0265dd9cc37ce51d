#include "editor/engine/find_state.h"

#include <algorithm>
#include <array>

#include "editor/engine/editor_engine.h"
#include "editor/engine/source_document.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

constexpr int32_t kPastAnyColumn = 65536;

// Where a lower-case text stands in a text compared in lower case: the first
// place at or after `from` (forward), else the last at or before it; npos
// when nowhere.
size_t FindIgnoringCase(std::string_view text, std::string_view find, size_t from, bool forward) {
    static const auto lower = [] {
        std::array<char, 256> table{};
        for (int c = 0; c < 256; ++c) table[c] = EditorEngine::LowerLatin1(static_cast<char>(c));
        return table;
    }();
    if (find.size() > text.size()) return std::string_view::npos;
    const size_t lastStart = text.size() - find.size();
    auto matches = [&](size_t at) {
        for (size_t k = 0; k < find.size(); ++k)
            if (lower[static_cast<unsigned char>(text[at + k])] != find[k]) return false;
        return true;
    };
    if (forward) {
        for (size_t at = from; at <= lastStart; ++at)
            if (matches(at)) return at;
    } else {
        for (size_t at = std::min(from, lastStart) + 1; at-- > 0;)
            if (matches(at)) return at;
    }
    return std::string_view::npos;
}

}  // namespace

// ---------------------------------------------------------------------------
// Options

void FindOptions::AddToHistory(const String& text) {
    if (history.size() >= MaxHistory) history.pop_front();
    history.push_back(text);
}

// ---------------------------------------------------------------------------
// Scope

SearchScope::SearchScope(SourceDocument& document, TextPosition begin, TextPosition end, bool forward)
    : document_(document), begin_(begin), end_(end), forward_(forward) {
    const int32_t count = document_.GetLineCount();
    if (begin_.line < 0 || end_.line < 0 || begin_.line >= count || end_.line >= count || end_ < begin_) {
        done_ = true;
        return;
    }
    if (forward_) {
        line_ = begin_.line;
        column_ = begin_.column;
    } else {
        line_ = end_.line;
        column_ = end_.column + 1;   // a match may end at the scope's end
    }
}

std::string_view SearchScope::Piece() const {
    if (line_ < 0 || line_ >= document_.GetLineCount()) return std::string_view();
    const std::string_view text = document_.GetLine(line_)->text.Text();
    if (line_ != end_.line) return text;
    return text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(std::max<int16_t>(end_.column, 0))));
}

int32_t SearchScope::LowColumn() const { return line_ == begin_.line ? std::max<int16_t>(begin_.column, 0) : 0; }

void SearchScope::NextLine() {
    if (done_) return;
    if (forward_) {
        if (line_ >= end_.line) {
            done_ = true;
            return;
        }
        ++line_;
        column_ = 0;
    } else {
        if (line_ <= begin_.line) {
            done_ = true;
            return;
        }
        --line_;
        column_ = kPastAnyColumn;
    }
}

bool SearchScope::MoveTo(TextPosition p) {
    if (forward_) {
        if (end_ < p) {
            done_ = true;
            return false;
        }
        if (p < begin_) p = begin_;
    } else {
        if (p < begin_) {
            done_ = true;
            return false;
        }
        if (end_ < p) p = end_;
    }
    done_ = false;
    line_ = p.line;
    column_ = p.column;
    return true;
}

void SearchScope::KeepEnd(int32_t changedLine) {
    const int32_t count = document_.GetLineCount();
    lineCount_ = count;
    // An end in a later line of text only moves by the lines the change adds
    // or takes away (and its line is not looked at: the walk to it would be
    // as long as the text).
    endInChangedLine_ = end_.line >= 0 && end_.line < count && document_.TextLineLast(changedLine) >= end_.line;
    if (!endInChangedLine_) return;
    const int32_t last = document_.TextLineLast(end_.line);
    linesAfterEnd_ = count - 1 - last;
    int32_t chars = -std::min<int32_t>(std::max<int16_t>(end_.column, 0), document_.GetLine(end_.line)->text.Len());
    for (int32_t l = end_.line; l <= last; ++l) chars += document_.GetLine(l)->text.Len();
    charsAfterEnd_ = chars;
}

void SearchScope::RestoreEnd() {
    if (!endInChangedLine_) {
        end_.line += document_.GetLineCount() - lineCount_;
        return;
    }
    // Back from the end of the end's line of text by the characters after it.
    int32_t line = std::max(0, document_.GetLineCount() - 1 - linesAfterEnd_);
    int32_t chars = charsAfterEnd_;
    for (;;) {
        const int32_t length = document_.GetLine(line)->text.Len();
        if (chars <= length || line == 0 || document_.GetLine(line - 1)->softWrapped == SoftBreakNone) {
            end_ = TextPosition(static_cast<int16_t>(std::max(0, length - chars)), line);
            return;
        }
        chars -= length;
        --line;
    }
}

// ---------------------------------------------------------------------------
// Find state

FindState::FindState(EditorEngine& engine) : engine_(engine) {}

FindState::~FindState() = default;

void FindState::Info(uint16_t text, uint32_t helpId, const String& suffix, uint16_t after) {
    String message = LoadResString(text);
    message += suffix;
    if (after) message += LoadResString(after);
    InfoMessageBox box(engine_.GetHost()->GetFrameWindow(), message);
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
}

bool FindState::CheckFindText(Window* parent, const String& text, bool regularExpression, bool replacing) {
    uint16_t message = 0;
    uint32_t help = 0;
    if (text.IsEmpty()) {
        message = 12048;
        help = replacing ? 3177 : 3175;
    } else if (regularExpression) {
        RegExp check;
        if (check.Compile(text.View()) != RegExp::Compiled) {
            message = 12049;
            help = replacing ? 3178 : 3176;
        }
    }
    if (!message) return true;
    InfoMessageBox box(parent, LoadResString(message));
    box.ChangeHelpId(help);
    ShowMessageBox(&box);
    return false;
}

bool FindState::ConfirmEmptyReplacement(Window* parent) {
    WarningMessageBox box(parent, MessageStyleOkCancel, LoadResString(12050));
    box.ChangeHelpId(3179);
    return ShowMessageBox(&box) == MessageResultOk;
}

void FindState::Find() { Start(false); }

void FindState::Replace() { Start(true); }

void FindState::Start(bool replacing) {
    quiet_ = false;
    EditorHost* host = engine_.GetHost();
    const bool selection = engine_.IsSelectionShown();
    options_.markedTextAllowed = selection;
    if (!selection) options_.markedText = false;

    FindOptions chosen = options_;
    String find;
    String replace;
    const int answer = replacing ? host->RunReplaceDialog(chosen, find, replace) : host->RunFindDialog(chosen, find);
    if (answer != Ok && !(replacing && answer == ReplaceAll)) return;
    options_ = chosen;
    options_.AddToHistory(find);

    replaceText_ = replacing ? replace : String();
    scope_.reset();
    findText_ = find;
    caseSensitive_ = options_.caseSensitive;
    wholeWords_ = options_.wordsOnly;
    regularExpression_ = options_.regularExpressions;
    // A pattern keeps its meaning without regard to case: it is matched
    // ignoring case, never lower-cased (an escape such as \T stays a T).
    if (!caseSensitive_ && !regularExpression_) EditorEngine::LowerString(findText_);
    if (regularExpression_) regExp_.Compile(findText_.View());
    forward_ = !options_.backward;
    if (replacing) confirm_ = options_.confirm;
    markedScope_ = options_.markedText && engine_.IsSelectionShown();
    if (markedScope_) {
        selectionStart_ = engine_.GetSelectionStart();
        selectionEnd_ = engine_.GetSelectionEnd();
    }

    SourceDocument& document = engine_.GetDocument();
    const TextPosition cursor = engine_.GetCursorPosition();
    TextPosition begin(0, 0);
    TextPosition end = document.GetEndPosition();
    if (markedScope_) {
        begin = selectionStart_;
        end = selectionEnd_;
        if (!options_.fromTop) {
            if (cursor < selectionStart_ || selectionEnd_ < cursor) {
                Info(12053, replacing ? 3181 : 3180);
                return;
            }
            (forward_ ? begin : end) = cursor;
        }
    } else if (!options_.fromTop) {
        (forward_ ? begin : end) = cursor;
    }
    scope_ = std::make_unique<SearchScope>(document, begin, end, forward_);
    mode_ = replacing ? 2 : 1;
    lastPosition_ = cursor;
    Run();
}

void FindState::SearchAgain() {
    if (!scope_) return;
    Run();
}

bool FindState::FindText(const String& text, bool caseSensitive, bool wholeWords, bool regularExpression) {
    quiet_ = true;
    options_.markedText = false;
    options_.markedTextAllowed = false;
    markedScope_ = false;
    replaceText_ = String();
    scope_.reset();
    findText_ = text;
    caseSensitive_ = caseSensitive;
    wholeWords_ = wholeWords;
    regularExpression_ = regularExpression;
    if (!caseSensitive_ && !regularExpression_) EditorEngine::LowerString(findText_);
    if (regularExpression_ && regExp_.Compile(findText_.View()) != RegExp::Compiled) return false;
    forward_ = true;
    SourceDocument& document = engine_.GetDocument();
    scope_ = std::make_unique<SearchScope>(document, TextPosition(0, 0), document.GetEndPosition(), true);
    mode_ = 1;
    lastPosition_ = TextPosition(0, 0);
    return Run();
}

bool FindState::MatchInPiece(int32_t& start, int32_t& length) {
    const std::string_view piece = scope_->Piece();
    const int32_t size = static_cast<int32_t>(piece.size());
    const int32_t low = scope_->LowColumn();
    const int32_t column = scope_->GetSearchColumn();
    if (regularExpression_) {
        if (!regExp_.GetProgram()) return false;
        int result;
        if (forward_) {
            const int32_t from = std::max(low, column);
            if (from > size) return false;
            result = regExp_.Search(piece.data(), size, !caseSensitive_, from);
        } else {
            const int32_t last = std::min(size, column - 1);
            if (last < low) return false;
            result = regExp_.SearchBackward(piece.data(), size, !caseSensitive_, low, last);
        }
        if (result != RegExp::Found) return false;
        start = regExp_.GetRegister(0).start;
        length = regExp_.GetRegister(0).length;
        return true;
    }
    const std::string_view find = findText_.View();
    if (find.empty()) return false;
    size_t at;
    if (forward_) {
        const int32_t from = std::max(low, column);
        if (from > size) return false;
        at = caseSensitive_ ? piece.find(find, static_cast<size_t>(from))
                            : FindIgnoringCase(piece, find, static_cast<size_t>(from), true);
    } else {
        const int32_t last = std::min(size, column - 1);
        if (last < low) return false;
        at = caseSensitive_ ? piece.rfind(find, static_cast<size_t>(last))
                            : FindIgnoringCase(piece, find, static_cast<size_t>(last), false);
        if (at != std::string_view::npos && static_cast<int32_t>(at) < low) at = std::string_view::npos;
    }
    if (at == std::string_view::npos) return false;
    start = static_cast<int32_t>(at);
    length = static_cast<int32_t>(find.size());
    return true;
}

bool FindState::NextMatch(int32_t& start, int32_t& length) {
    SourceDocument& document = engine_.GetDocument();
    while (!scope_->IsDone()) {
        if (MatchInPiece(start, length)) {
            const int32_t line = scope_->GetLine();
            if (!wholeWords_ || (document.IsWordStart(TextPosition(start, line)) &&
                                 document.IsWordEnd(TextPosition(start + length, line))))
                return true;
            // Not a whole word: try again one column further on.
            scope_->SetSearchColumn(forward_ ? start + 1 : start);
            continue;
        }
        scope_->NextLine();
    }
    return false;
}

bool FindState::Run() {
    if (!scope_) return false;
    // Replacing without questions the view is painted once, at the end.
    EditorEngine::PaintHold hold;
    // The replacements made without questions are one undo step, ended
    // however the run ends.
    struct ReplaceAllEnd {
        EditorEngine& engine;
        ~ReplaceAllEnd() { engine.EndReplaceAll(); }
    } endAll{engine_};
    for (;;) {
        const TextPosition cursor = engine_.GetCursorPosition();
        if (!(cursor == lastPosition_)) scope_->MoveTo(cursor);
        int32_t start = 0, length = 0;
        if (scope_->IsDone() || !NextMatch(start, length)) {
            engine_.EndReplaceAll();
            hold.Release();
            if (!quiet_) Info(12054, 3182, findText_, 12055);
            return false;
        }
        const int32_t line = scope_->GetLine();
        engine_.SelectMatch(static_cast<int16_t>(start), line, static_cast<int16_t>(length));
        scope_->SetSearchColumn(forward_ ? start + 1 : start);
        lastPosition_ = engine_.GetCursorPosition();
        if (mode_ != 2) return true;
        if (engine_.IsReadOnly()) return true;

        if (confirm_) {
            bool confirm = true;
            const int answer = engine_.GetHost()->RunConfirmDialog(findText_, confirm);
            if (answer != Yes && answer != No) return true;
            confirm_ = confirm;
            if (answer == No) continue;
        }
        if (!confirm_) {
            hold.Take(engine_);
            engine_.BeginReplaceAll();
        }
        scope_->KeepEnd(line);
        engine_.ReplaceMatch(replaceText_);
        scope_->RestoreEnd();
        const TextPosition after = engine_.GetCursorPosition();
        if (forward_) {
            // Behind the inserted text; one further after an empty match, so
            // that a pattern matching the empty text cannot match there again.
            scope_->MoveTo(after);
            scope_->SetSearchColumn(after.column + (length == 0 ? 1 : 0));
        } else {
            scope_->MoveTo(TextPosition(static_cast<int16_t>(start), line));
            scope_->SetSearchColumn(start);
        }
        lastPosition_ = engine_.GetCursorPosition();
    }
}
