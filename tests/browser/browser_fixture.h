// A browser over the object base of the model-dialog fixture, offscreen: the
// parser ready for text applies, the browser's maker installed, and helpers
// that walk, open and click the entries of a pane's tree as the user does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "browser/browse_win.h"
#include "browser/browser_install.h"
#include "browser/browser_node.h"
#include "browser/browser_query.h"
#include "cpptext/cpp_scanner.h"
#include "editor/editor_control.h"
#include "gui/tree_list.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "tests/dialogs/model/model_dialog_fixture.h"
#include "tests/gui/control_test_support.h"
#include "tests/gui/gui_test_app.h"

namespace browsertest {

class BrowserTest : public dialogtest::ModelDialogTest {
protected:
    BrowserTest() {
        CppScanner::InitTables();
        InitParserTexts();
        InstallSourceImport();
        ResetQuerySettings();
        InstallBrowser();
        base->SetFileName("shapes.zub");
    }
    ~BrowserTest() override {
        CloseBrowser();
        UninstallBrowser();
        ResetQuerySettings();
    }

    BrowseWin& OpenBrowser() {
        browser = new BrowseWin(main.get(), base);
        browser->SetPosSizePixel(Point(0, 0), Size(900, 560));
        Pump();
        return *browser;
    }
    void CloseBrowser() {
        delete browser;
        browser = nullptr;
        Pump();
    }

    BrowserPane& Current() { return *browser->GetCurrentPane(); }

    static std::vector<std::string> ChildTexts(TreeListControl& tree, const TreeListEntry* parent) {
        std::vector<std::string> texts;
        for (uint32_t i = 0; i < tree.GetEntryCount(); ++i)
            if (tree.GetEntry(i)->GetParent() == parent) texts.push_back(tree.GetEntry(i)->GetText().Std());
        return texts;
    }
    // The entry reached from the root by child texts; null when missing.
    static TreeListEntry* EntryAt(TreeListControl& tree, std::initializer_list<const char*> path) {
        TreeListEntry* at = tree.GetEntry(0);
        for (const char* text : path) {
            TreeListEntry* next = nullptr;
            for (uint32_t i = 0; i < tree.GetEntryCount() && !next; ++i)
                if (tree.GetEntry(i)->GetParent() == at && tree.GetEntry(i)->GetText().Std() == text)
                    next = tree.GetEntry(i);
            if (!next) return nullptr;
            at = next;
        }
        return at;
    }
    // Opens an entry as the popup's "Expand" does.
    void Expand(BrowserPane& pane, TreeListEntry* entry) {
        ASSERT_NE(entry, nullptr);
        browser->RunNodeCommand(pane, BrowserPane::NodeOf(entry), CmdBrowserExpand);
    }
    static TreeListEntry* Child(TreeListControl& tree, const TreeListEntry* parent, const char* text) {
        for (uint32_t i = 0; i < tree.GetEntryCount(); ++i)
            if (tree.GetEntry(i)->GetParent() == parent && tree.GetEntry(i)->GetText().Std() == text)
                return tree.GetEntry(i);
        return nullptr;
    }
    // Opens the entries along the path (the last one too) and gives the last one.
    TreeListEntry* Open(BrowserPane& pane, std::initializer_list<const char*> path) {
        TreeListControl& tree = pane.GetTree();
        TreeListEntry* at = tree.GetEntry(0);
        for (const char* text : path) {
            at = Child(tree, at, text);
            if (!at) return nullptr;
            if (!at->IsExpanded()) browser->RunNodeCommand(pane, BrowserPane::NodeOf(at), CmdBrowserExpand);
        }
        return at;
    }
    // A left click on the entry's text, as the user selects it.
    void Click(BrowserPane& pane, TreeListEntry* entry) {
        ASSERT_NE(entry, nullptr);
        TreeListControl& tree = pane.GetTree();
        tree.MakeVisible(entry);
        Pump(1);
        const Rectangle line = tree.GetEntryRect(entry, false);
        // The start of the box: its picture or its first letters.
        const long x = entry->GetX(tree) + std::min(8L, entry->GetBoxWidth(tree) / 2);
        ::Click(tree.GetListWindow(), Point(x, line.Top() + tree.GetLineHeight() / 2));
    }
    // The editor's text as the user would type it in place of the old one.
    static void EditText(BrowserPane& pane, const std::string& text) {
        pane.GetEditor().SetText(String(text));
        pane.GetEditor().SetModified(true);
    }

    BrowseWin* browser = nullptr;
};

}  // namespace browsertest
