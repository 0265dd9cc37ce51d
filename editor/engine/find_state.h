// Find and replace of one editor engine: the dialog settings with the history
// of find texts, the scope of a search over the document's lines, and the
// search loop that selects each match and, when replacing, pastes the
// replacement over it as an undoable step.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/engine/reg_exp.h"
#include "editor/engine/text_position.h"
#include "platform/tools/string.h"

class EditorEngine;
class SourceDocument;
class Window;

// The settings of the find and replace dialogs, kept for the life of the engine.
struct FindOptions {
    static constexpr size_t MaxHistory = 20;

    bool caseSensitive = false;
    bool wordsOnly = false;
    bool regularExpressions = false;
    bool confirm = true;
    bool markedText = false;          // scope: the marked text, else the whole text
    bool markedTextAllowed = false;   // there is a selection
    bool fromTop = false;             // start: from the top, else from the cursor
    bool backward = false;            // direction
    std::deque<String> history;       // earlier find texts, oldest first

    // Appends a text, pushing the oldest out at MaxHistory (duplicates are kept).
    void AddToHistory(const String& text);
};

// The lines a search walks: the text from `begin` to `end` (begin <= end), in
// one direction. A match must lie within the range. It starts on the line the
// scope stands on and may run on across the soft breaks (word wrap, a cut
// long line) that join that line to the next ones: a line of text reads as
// one, whatever the width it is wrapped to. A match starting at the end of a
// line that a soft break joins to the next starts on that next line.
class SearchScope {
public:
    SearchScope(SourceDocument& document, TextPosition begin, TextPosition end, bool forward);

    bool IsDone() const { return done_; }
    bool IsForward() const { return forward_; }
    TextPosition GetBegin() const { return begin_; }
    TextPosition GetEnd() const { return end_; }
    int32_t GetLine() const { return line_; }
    // Where the next attempt starts: forward, the first start column to try;
    // backward, the column every start must lie before.
    int32_t GetSearchColumn() const { return column_; }
    void SetSearchColumn(int32_t column) { column_ = column; }

    // The current line as the document holds it now, cut at the scope's end
    // (and whether a soft break joins it to the next line within the scope),
    // and the first column a match may start at on it.
    std::string_view Piece(bool* continues = nullptr) const;
    int32_t LowColumn() const;
    // Whether a match may start at the end of the current line: no soft
    // break joins it to the next line within the scope.
    bool OwnsLineEnd() const;
    // Up to `count` characters that follow the current line in its line of
    // text (across soft breaks, up to the scope's end).
    std::string FollowingText(size_t count) const;
    // The place `column` characters on from the start of the current line,
    // across soft breaks (at a break: the end of the line before it).
    TextPosition PlaceAfter(int32_t column) const;

    // The whole line of text the current line belongs to (its lines joined,
    // cut at the scope's end), and where each of its lines starts in it.
    // Kept until ForgetText (the document must not change meanwhile).
    struct TextLine {
        std::string text;
        int32_t first = -1;            // its first line
        std::vector<int32_t> starts;   // the offset of each of its lines

        bool Holds(int32_t line) const { return line >= first && line - first < static_cast<int32_t>(starts.size()); }
        int32_t StartOf(int32_t line) const { return starts[static_cast<size_t>(line - first)]; }
        // The place of an offset: as a start (at a soft break: the start of
        // the next line), or as an end (at a soft break: the end of the line
        // before it).
        TextPosition StartAt(int32_t offset) const;
        TextPosition EndAt(int32_t offset) const;
    };
    const TextLine& GetTextLine();
    void ForgetText() {
        textLine_.first = -1;
        textLine_.starts.clear();
    }
    // The offset in the line of text before which no match may start.
    int32_t LowOffset();
    // On to the line of the line of text that the walk leaves it by.
    void SkipTextLine();

    // The next line in the direction; done past the scope.
    void NextLine();
    // Continues at a position (the cursor); false, and done, when it lies past
    // the scope's end in the search direction.
    bool MoveTo(TextPosition p);
    // A position at the end of a line that a soft break joins to the next
    // within the scope: the start of that next line.
    TextPosition OverSoftBreaks(TextPosition p) const;
    // Around a change of the text at a line before the scope's end: the end
    // keeps its place in the text, however the lines before it were cut or
    // joined.
    void KeepEnd(int32_t changedLine);
    void RestoreEnd();
    void SetDone() { done_ = true; }

private:
    // A line continues in the next across a soft break within the scope.
    bool Continues(int32_t line) const;

    SourceDocument& document_;
    TextPosition begin_;
    TextPosition end_;
    bool forward_;
    bool done_ = false;
    int32_t line_ = 0;
    int32_t column_ = 0;
    TextLine textLine_;
    // Kept by KeepEnd: the line count; whether the end lies in the changed
    // line of text (the lines soft breaks join), and then the lines after that
    // line of text and the characters from the end to its end.
    int32_t lineCount_ = 0;
    bool endInChangedLine_ = false;
    int32_t linesAfterEnd_ = 0;
    int32_t charsAfterEnd_ = 0;
};

class FindState {
public:
    // Results of the dialogs.
    static constexpr int Cancel = 0;
    static constexpr int Ok = 1;
    static constexpr int Yes = 2;
    static constexpr int No = 3;
    static constexpr int ReplaceAll = 20;

    explicit FindState(EditorEngine& engine);
    ~FindState();
    FindState(const FindState&) = delete;
    FindState& operator=(const FindState&) = delete;

    void Find();          // command 33
    void Replace();       // command 30
    void SearchAgain();   // command 16
    // Searches the whole text forwards without a dialog and without the
    // not-found message; true when a match was selected.
    bool FindText(const String& text, bool caseSensitive, bool wholeWords, bool regularExpression);

    // The dialogs' checks of their OK button, with their messages parented by
    // `parent`: a find text must not be empty and, as a regular expression, must
    // compile; an empty replace text must be confirmed.
    static bool CheckFindText(Window* parent, const String& text, bool regularExpression, bool replacing);
    static bool ConfirmEmptyReplacement(Window* parent);

    FindOptions& GetOptions() { return options_; }
    int GetMode() const { return mode_; }
    const String& GetFindText() const { return findText_; }
    const String& GetReplaceText() const { return replaceText_; }
    const SearchScope* GetScope() const { return scope_.get(); }

private:
    void Start(bool replacing);
    // Runs the search loop; true when it stopped at a match.
    bool Run();
    // The next match in the scope from its search column: where it starts
    // (on the scope's line, which the scope moves to) and ends, and its
    // length; false when none is left.
    bool NextMatch(TextPosition& start, TextPosition& end, int32_t& length);
    bool MatchInPiece(TextPosition& start, TextPosition& end, int32_t& length);
    bool MatchAcrossBreak(std::string_view piece, int32_t first, int32_t last, TextPosition& start,
                          TextPosition& end, int32_t& length);
    bool PatternMatch(TextPosition& start, TextPosition& end, int32_t& length);
    // Whole words: the match, read across soft breaks, starts and ends a word.
    bool IsWholeWord(TextPosition start, TextPosition end);
    void Info(uint16_t text, uint32_t helpId, const String& suffix = String(), uint16_t after = 0);

    EditorEngine& engine_;
    FindOptions options_;
    int mode_ = 0;   // 0 none, 1 find, 2 replace
    String findText_;
    String replaceText_;
    std::unique_ptr<SearchScope> scope_;
    bool caseSensitive_ = false;
    bool wholeWords_ = false;
    bool regularExpression_ = false;
    bool markedScope_ = false;
    bool forward_ = true;
    bool confirm_ = true;
    bool quiet_ = false;
    TextPosition selectionStart_;
    TextPosition selectionEnd_;
    RegExp regExp_;
    TextPosition lastPosition_;
};
