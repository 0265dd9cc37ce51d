// The file dialog for opening (WB_OPEN) or saving (WB_SAVEAS) a file. Filters are named
// patterns ("Objectbase", "*.zub"; several patterns separated by ';'). While the
// scripted responder is installed, Execute takes the next answer of kind File: its
// file name becomes the path, its value "filter" the current filter.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/dialog.h"

inline constexpr WinBits WB_OPEN = 0x1000;
inline constexpr WinBits WB_SAVEAS = 0x2000;

class FileDialog : public ModalDialog {
public:
    explicit FileDialog(Window* parent, WinBits style = WB_OPEN | WB_STDDIALOG);

    void AddFilter(const String& name, const String& pattern);
    void RemoveFilter(const String& name);
    void RemoveAllFilter();
    uint16_t GetFilterCount() const;
    String GetFilterName(uint16_t index) const;
    String GetFilterType(uint16_t index) const;
    // The filter as the dialog lists it: its name with its pattern once in
    // parentheses ("Objectbases (*.zub)"), "*.*" shown as "*" (every file).
    String GetShownFilter(uint16_t index) const;
    void SetCurFilter(const String& name);
    String GetCurFilter() const;

    void SetPath(const String& path);
    String GetPath() const;
    void SetDefaultExt(const String& ext);   // without the dot
    String GetDefaultExt() const;

    // Places a control of the caller (a child of this dialog) in the dialog's
    // own layout, on a row of its own below the file type at the left.
    void AddControl(Window& control);

    // 1 when a file was chosen (GetPath gives it), 0 when cancelled.
    short Execute() override;

private:
    struct Filter {
        String name;
        String pattern;
    };
    std::vector<Filter> filters_;
    String curFilter_;
    String path_;
    String defaultExt_;
};
