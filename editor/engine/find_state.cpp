/*
 * Runs the find and replace of one editor engine. A search is set up from a dialog or through
 * FindText, which store the find text, the flags and a SearchScope and then enter Run; a repeated
 * search enters Run on that stored state. Run asks NextMatch for a match, which walks the scope
 * line by line and tries plain text or a pattern on each, then selects it and, in replace mode,
 * pastes over it and goes on. The scope's range is kept as line and column numbers, so after each
 * replacement its end must be restored and its cached text dropped before the next attempt.
 */
#include "editor/engine/find_state.h"

#include <algorithm>
#include <array>

#include "editor/engine/editor_engine.h"
#include "editor/engine/source_document.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// Above what a column cast to int16_t can hold (32767), so a backward walk enters a line without a
// limit and the matchers cut it to the line's length.
constexpr int32_t kPastAnyColumn = 65536;

// Where a lower-case text stands in a text compared in lower case: the first
// place at or after `from` (forward), else the last at or before it; npos
// when nowhere.
size_t FindIgnoringCase(std::string_view text, std::string_view find, size_t from, bool forward) {
    // `find` must arrive lowered, since only the text goes through the table. It is indexed by
    // unsigned char because a plain char above 127 may be negative.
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
        // The decrement happens in the test, so the + 1 makes the first place tried min(from,
        // lastStart), and place 0 is still reached. With text "abxab", find "ab" and from 9,
        // lastStart is 3 and the match there is found at once.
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

// The result is a view, not a copy, so it must not be kept across a change of the text. On the
// scope's last line `continues` is not written; callers set it to false beforehand.
std::string_view SearchScope::Piece(bool* continues) const {
    if (line_ < 0 || line_ >= document_.GetLineCount()) return std::string_view();
    const SourceLine* node = document_.GetLine(line_);
    const std::string_view text = node->text.Text();
    if (line_ != end_.line) {
        if (continues) *continues = node->softWrapped != SoftBreakNone;
        return text;
    }
    return text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(std::max<int16_t>(end_.column, 0))));
}

int32_t SearchScope::LowColumn() const { return line_ == begin_.line ? std::max<int16_t>(begin_.column, 0) : 0; }

bool SearchScope::Continues(int32_t line) const {
    // The scope's last line counts as unjoined even when the document wraps it further, so no
    // match runs beyond the end.
    return line >= 0 && line < end_.line && document_.GetLine(line)->softWrapped != SoftBreakNone;
}

bool SearchScope::OwnsLineEnd() const { return !Continues(line_); }

std::string SearchScope::FollowingText(size_t count) const {
    std::string out;
    for (int32_t line = line_; out.size() < count && Continues(line);) {
        ++line;
        std::string_view text = document_.GetLine(line)->text.Text();
        if (line == end_.line) text = text.substr(0, std::min<size_t>(text.size(), std::max<int16_t>(end_.column, 0)));
        out.append(text.substr(0, count - out.size()));
    }
    return out;
}

TextPosition SearchScope::PlaceAfter(int32_t column) const {
    int32_t line = line_;
    // Exactly at a break the place stays on the earlier line: with a current line of 10
    // characters, column 10 stays there and 12 becomes column 2 of the next.
    while (Continues(line)) {
        const int32_t length = document_.GetLine(line)->text.Len();
        if (column <= length) break;
        column -= length;
        ++line;
    }
    return TextPosition(static_cast<int16_t>(column), line);
}

TextPosition SearchScope::TextLine::StartAt(int32_t offset) const {
    // Finds the first line starting beyond the offset and steps back one. With starts 0, 10 and
    // 20, offset 10 gives index 1, column 0.
    const size_t at = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin());
    const size_t index = at > 0 ? at - 1 : 0;
    return TextPosition(static_cast<int16_t>(offset - starts[index]), first + static_cast<int32_t>(index));
}

TextPosition SearchScope::TextLine::EndAt(int32_t offset) const {
    // lower_bound stops at a line starting exactly at the offset, so the step back lands on the
    // line before: with starts 0, 10 and 20, offset 10 gives index 0, column 10.
    const size_t at = static_cast<size_t>(std::lower_bound(starts.begin(), starts.end(), offset) - starts.begin());
    const size_t index = at > 0 ? at - 1 : 0;
    return TextPosition(static_cast<int16_t>(offset - starts[index]), first + static_cast<int32_t>(index));
}

const SearchScope::TextLine& SearchScope::GetTextLine() {
    if (textLine_.Holds(line_)) return textLine_;
    TextLine& t = textLine_;
    t.text.clear();
    t.starts.clear();
    // Begins at the real start of the line of text, even before the scope's begin, so that "^"
    // does not match in the middle of a line. LowOffset keeps matches out of that leading part.
    t.first = document_.TextLineStart(line_);
    for (int32_t line = t.first;; ++line) {
        t.starts.push_back(static_cast<int32_t>(t.text.size()));
        std::string_view text = document_.GetLine(line)->text.Text();
        if (line == end_.line) text = text.substr(0, std::min<size_t>(text.size(), std::max<int16_t>(end_.column, 0)));
        t.text.append(text);
        if (!Continues(line)) break;
    }
    return t;
}

int32_t SearchScope::LowOffset() {
    const TextLine& t = GetTextLine();
    if (!t.Holds(begin_.line)) return 0;
    const int32_t start = t.StartOf(begin_.line);
    // Holds the begin column within its own line. With starts 0 and 10, a begin column of 14 on
    // the first line gives offset 10, not 14.
    const int32_t next = t.Holds(begin_.line + 1) ? t.StartOf(begin_.line + 1) : static_cast<int32_t>(t.text.size());
    return start + std::min<int32_t>(std::max<int16_t>(begin_.column, 0), next - start);
}

void SearchScope::SkipTextLine() {
    // Moves only to the edge of the line of text; the NextLine call that follows in NextMatch
    // steps off it.
    if (forward_) {
        while (Continues(line_)) ++line_;
    } else {
        while (line_ > begin_.line && Continues(line_ - 1)) --line_;
    }
}

TextPosition SearchScope::OverSoftBreaks(TextPosition p) const {
    while (Continues(p.line) && p.column >= document_.GetLine(p.line)->text.Len()) p = TextPosition(0, p.line + 1);
    return p;
}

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

// A place before the range (forward) or after it (backward) is pulled to the near edge. Success
// clears done_, so a finished search can go on once the cursor was moved back.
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

// Must run before the change, and RestoreEnd after it. An end inside the changed line of text is
// kept as a distance from that line's end, since a rewrap may shift the breaks and columns before
// it.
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
    // Counts the characters from the scope's end to the end of its line of text: column 4 of a
    // 10-character line joined to one of 6 gives -4 + 10 + 6 = 12.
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
        // Goes back over joined lines until the remaining characters fit. With 12 to go and lines
        // rewrapped to 9 and 7, the last takes 7 and leaves 5, so the end is column 9 - 5 = 4. The
        // other two conditions stop the walk at a hard line end or the first line.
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

// The pattern is compiled into a local RegExp, so checking it does not disturb the one a stored
// search still uses.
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

    // The dialog works on a copy, so cancelling keeps the stored search and the settings, apart
    // from the marked-text flags updated above.
    FindOptions chosen = options_;
    String find;
    String replace;
    const int answer = replacing ? host->RunReplaceDialog(chosen, find, replace) : host->RunFindDialog(chosen, find);
    if (answer != Ok && !(replacing && answer == ReplaceAll)) return;
    options_ = chosen;
    options_.AddToHistory(find);

    replaceText_ = replacing ? replace : String();
    // Dropped early, so that the return below for a cursor outside the marked text leaves
    // SearchAgain nothing to run.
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
            // A cursor outside the marked text would widen the range or turn it round when put in
            // as its edge.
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
    // Noted as already seen; otherwise Run would move the scope to the cursor and undo a start
    // from the top.
    lastPosition_ = cursor;
    Run();
}

// Goes on with the stored scope, flags and mode, so after Replace it resumes replacing.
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
    // A pattern that does not compile leaves no scope behind, so a later SearchAgain does nothing.
    if (regularExpression_ && regExp_.Compile(findText_.View()) != RegExp::Compiled) return false;
    forward_ = true;
    SourceDocument& document = engine_.GetDocument();
    scope_ = std::make_unique<SearchScope>(document, TextPosition(0, 0), document.GetEndPosition(), true);
    mode_ = 1;
    lastPosition_ = TextPosition(0, 0);
    return Run();
}

bool FindState::MatchInPiece(TextPosition& start, TextPosition& end, int32_t& length) {
    if (regularExpression_) return PatternMatch(start, end, length);
    const std::string_view find = findText_.View();
    if (find.empty()) return false;
    bool continues = false;
    const std::string_view piece = scope_->Piece(&continues);
    const int32_t size = static_cast<int32_t>(piece.size());
    const int32_t low = scope_->LowColumn();
    const int32_t column = scope_->GetSearchColumn();
    const int32_t k = static_cast<int32_t>(find.size());
    size_t at;
    if (forward_) {
        const int32_t from = std::max(low, column);
        if (from > size) return false;
        at = caseSensitive_ ? piece.find(find, static_cast<size_t>(from))
                            : FindIgnoringCase(piece, find, static_cast<size_t>(from), true);
        // Matches across the break start later than those within the line: with 10 characters and
        // a find text of 4, starts 0 to 6 fit and 7 to 9 cross. So forward the line is tried
        // first, and backward the crossing.
        if (at == std::string_view::npos)
            return continues && k > 1 && MatchAcrossBreak(piece, from, size - 1, start, end, length);
    } else {
        const int32_t last = std::min(size, column - 1);
        if (last < low) return false;
        if (continues && k > 1 && MatchAcrossBreak(piece, low, last, start, end, length)) return true;
        at = caseSensitive_ ? piece.rfind(find, static_cast<size_t>(last))
                            : FindIgnoringCase(piece, find, static_cast<size_t>(last), false);
        // rfind takes no lower limit, so a hit before the scope's begin is dropped here. It was
        // the last one, so none is left after it.
        if (at != std::string_view::npos && static_cast<int32_t>(at) < low) at = std::string_view::npos;
    }
    if (at == std::string_view::npos) return false;
    start = TextPosition(static_cast<int16_t>(at), scope_->GetLine());
    end = TextPosition(static_cast<int16_t>(static_cast<int32_t>(at) + k), scope_->GetLine());
    length = k;
    return true;
}

bool FindState::MatchAcrossBreak(std::string_view piece, int32_t first, int32_t last, TextPosition& start,
                                 TextPosition& end, int32_t& length) {
    // Only the starts whose match runs past the line's end: searched in the
    // line's last characters and the first ones that follow.
    const std::string_view find = findText_.View();
    const int32_t size = static_cast<int32_t>(piece.size());
    const int32_t k = static_cast<int32_t>(find.size());
    // With 10 characters in the line and a find text of 4, first is at least 7 and last at most 9;
    // the seam is then up to 3 characters of the line and 3 that follow.
    first = std::max(first, size - (k - 1));
    last = std::min(last, size - 1);
    if (first > last) return false;
    const std::string seam = std::string(piece.substr(static_cast<size_t>(first))) + scope_->FollowingText(k - 1);
    const size_t from = forward_ ? 0 : static_cast<size_t>(last - first);
    const size_t at = caseSensitive_ ? (forward_ ? seam.find(find, from) : seam.rfind(find, from))
                                     : FindIgnoringCase(seam, find, from, forward_);
    if (at == std::string_view::npos || static_cast<int32_t>(at) > last - first) return false;
    start = TextPosition(static_cast<int16_t>(first + static_cast<int32_t>(at)), scope_->GetLine());
    end = scope_->PlaceAfter(start.column + k);
    length = k;
    return true;
}

bool FindState::PatternMatch(TextPosition& start, TextPosition& end, int32_t& length) {
    if (!regExp_.GetProgram()) return false;
    // The pattern reads the whole line of text: "^" and "$" stand at its ends,
    // and a match runs on across soft breaks. A match found on another line
    // of it is the next one in the direction: the scope moves there.
    const SearchScope::TextLine& t = scope_->GetTextLine();
    const int32_t line = scope_->GetLine();
    // Turns a column of the current line into an offset in the joined text: on a line starting at
    // offset 10, column 3 is 13.
    const int32_t base = t.StartOf(line);
    const int32_t size = static_cast<int32_t>(scope_->Piece().size());
    const int32_t low = scope_->LowOffset();
    const int32_t column = scope_->GetSearchColumn();
    const int32_t textSize = static_cast<int32_t>(t.text.size());
    int result;
    if (forward_) {
        const int32_t from = std::max(low, base + std::max(column, 0));
        // After an empty match at the line's end the column stands one past it; NextLine then
        // enters the next line at its start.
        if (column > size) return false;
        result = regExp_.Search(t.text.data(), textSize, !caseSensitive_, from);
    } else {
        // The end of a line a soft break joins to the next is that next line's start.
        const int32_t last = base + std::min(scope_->OwnsLineEnd() ? size : size - 1, column - 1);
        // At column 0 of a joined line, last is base - 1, so the search carries on in the line
        // before. Only below the low offset is this line of text used up.
        if (last < low) {
            scope_->SkipTextLine();
            return false;
        }
        result = regExp_.SearchBackward(t.text.data(), textSize, !caseSensitive_, low, last);
    }
    if (result != RegExp::Found) {
        // The search covered all that was left of the joined text, so its other lines need no
        // attempt of their own.
        scope_->SkipTextLine();
        return false;
    }
    const RegexRegister match = regExp_.GetRegister(0);
    start = t.StartAt(match.start);
    // At a soft break EndAt would put the end of an empty match on the line before its start, so
    // the start is used for both.
    end = match.length > 0 ? t.EndAt(match.start + match.length) : start;
    length = match.length;
    return true;
}

bool FindState::IsWholeWord(TextPosition start, TextPosition end) {
    SourceDocument& document = engine_.GetDocument();
    // Read as the text reads: a soft break is no character. At a line end
    // (and the text's end) the walker reads a line feed, a delimiter; before
    // the text's start there is nothing.
    TextIterator first(&document, start.column, start.line, true);
    const char c = first.Current();
    first.Previous();
    // At the text's start this check passes; elsewhere it needs a delimiter before the match and
    // none as its first character. "cat" passes in "a cat.", fails here in "bobcat" and fails at
    // the last check in "cats".
    if (first.IsValid() && !(document.IsDelimiter(first.Current()) && !document.IsDelimiter(c))) return false;
    TextIterator last(&document, end.column, end.line, true);
    const char after = last.Current();
    last.Previous();
    return document.IsDelimiter(after) && (last.IsValid() ? !document.IsDelimiter(last.Current()) : true);
}

bool FindState::NextMatch(TextPosition& start, TextPosition& end, int32_t& length) {
    // The text may have changed since the last search.
    scope_->ForgetText();
    while (!scope_->IsDone()) {
        if (MatchInPiece(start, end, length)) {
            // A pattern match may start on another line of the joined text. The scope must stand
            // there, as the search column counts on the scope's line.
            if (start.line != scope_->GetLine()) scope_->MoveTo(start);
            if (!wholeWords_ || IsWholeWord(start, end)) return true;
            // Not a whole word: try again one column further on.
            scope_->SetSearchColumn(forward_ ? start.column + 1 : start.column);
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
        // Also runs after a plain find, which began no step, and again after the explicit call
        // below, so EndReplaceAll must bear both.
        ~ReplaceAllEnd() { engine.EndReplaceAll(); }
    } endAll{engine_};
    for (;;) {
        const TextPosition cursor = engine_.GetCursorPosition();
        // A cursor not where the last round left it was moved in between, and the search goes on
        // from there.
        if (!(cursor == lastPosition_)) scope_->MoveTo(cursor);
        TextPosition start, end;
        int32_t length = 0;
        if (scope_->IsDone() || !NextMatch(start, end, length)) {
            engine_.EndReplaceAll();
            hold.Release();
            if (!quiet_) Info(12054, 3182, findText_, 12055);
            return false;
        }
        engine_.SelectMatch(start, end);
        // One column on, not past the match, so overlapping matches are found: "aa" in "aaa" is
        // selected at 0 and then at 1.
        scope_->SetSearchColumn(forward_ ? start.column + 1 : start.column);
        lastPosition_ = engine_.GetCursorPosition();
        if (mode_ != 2) return true;
        if (engine_.IsReadOnly()) return true;

        if (confirm_) {
            bool confirm = true;
            const int answer = engine_.GetHost()->RunConfirmDialog(findText_, confirm);
            // Other answers stop with the match selected and confirm_ unchanged, so SearchAgain
            // goes on asking.
            if (answer != Yes && answer != No) return true;
            // Taken over before the No branch: declining this match with questions turned off
            // still replaces the later ones unasked.
            confirm_ = confirm;
            if (answer == No) continue;
        }
        if (!confirm_) {
            // Reached for each unasked replacement, not just the first, so both calls must allow
            // being repeated.
            hold.Take(engine_);
            engine_.BeginReplaceAll();
        }
        // Backwards the search goes on before the match's start, kept as a
        // place in the text (a rewrap may move it to another line).
        const TextMark before = forward_ ? TextMark{} : engine_.GetDocument().MarkOf(start);
        // MoveTo below compares with the scope's end, so the end has to be restored right after
        // the replacement.
        scope_->KeepEnd(start.line);
        engine_.ReplaceMatch(replaceText_);
        scope_->RestoreEnd();
        if (forward_) {
            // Behind the inserted text; one further after an empty match, so
            // that a pattern matching the empty text cannot match there again.
            const TextPosition after = scope_->OverSoftBreaks(engine_.GetCursorPosition());
            // Going on behind the pasted text lets a run end even when the replacement contains
            // the find text, as with "a" replaced by "aa". Past the scope's end MoveTo sets done_,
            // and the next round stops.
            scope_->MoveTo(after);
            scope_->SetSearchColumn(after.column + (length == 0 ? 1 : 0));
        } else {
            const TextPosition at = engine_.GetDocument().PositionOfMark(before);
            scope_->MoveTo(at);
            // Backward the column is exclusive, so neither the pasted text nor the place of an
            // empty match is tried again.
            scope_->SetSearchColumn(at.column);
        }
        // Without this the next round would take the cursor move made by the replacement for one
        // from outside and reset the search column.
        lastPosition_ = engine_.GetCursorPosition();
    }
}
