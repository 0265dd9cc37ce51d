// The Configure Documentation dialog and the style and contents dialogs offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/docconfig/configure_docu_dialog.h"
#include "dialogs/docconfig/docu_style_dialogs.h"
#include "platform/gui/splitter.h"
#include "platform/tools/config.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"
#include "tests/gui/gui_test_app.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Queues the answer of the next modal dialog: the action runs on it, which
// must be of the given class.
template <class DialogClass>
void AnswerModal(std::function<void(DialogClass&)> action) {
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 0;
    // The action is captured by value because the queued answer outlives this call. Answers must
    // be queued in the order in which the dialogs will open.
    answer.action = [action](void* dialog) {
        // A void pointer has to be turned back into the type it was made from, here ModalDialog,
        // before dynamic_cast can test for the wanted class.
        auto* wanted = dynamic_cast<DialogClass*>(static_cast<ModalDialog*>(dialog));
        // The assertion returns from the lambda, so the action does not run on a dialog of another
        // class.
        ASSERT_NE(wanted, nullptr) << "another dialog came";
        action(*wanted);
    };
    ScriptedResponder::Push(answer);
}

// Gives each test its own settings in a temporary folder, with a scripted responder answering
// message boxes and modal dialogs. The helpers change a list selection and then call the dialog's
// handler directly with a null sender.
class DocConfigDialogTest : public ::testing::Test {
protected:
    DocConfigDialogTest() { app.OpenTextLibraries(); }

    Config& Ini() { return app.GetUserSettings(); }
    void Shot(Window& dialog, const char* name) {
        // The environment variable names a folder in which the pictures outlast the run; otherwise
        // they go into the temporary folder.
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const fs::path folder = shots ? fs::path(shots) : dir.Path();
        fs::create_directories(folder);
        const fs::path path = folder / (std::string(name) + ".png");
        // Returns from here on failure, because file_size would throw for a file that does not
        // exist.
        ASSERT_TRUE(dialog.SaveScreenshot(String(path.string())));
        // The size limit is a rough check that the picture has content; its pixels are not
        // compared.
        EXPECT_GT(fs::file_size(path), 1000u);
    }
    static std::vector<int32_t> Percents(ConfigureDocuDialog& d) {
        std::vector<int32_t> p;
        // Adding 0.5 before the cut rounds to the nearest whole number, so 47.5 becomes 48. Each
        // column is rounded by itself, and the results may therefore total 101.
        for (int32_t i = 0; i < d.GetPreview().GetColumnCount(); ++i) p.push_back(int32_t(d.GetPreview().GetWidthPercent(i) + 0.5));
        return p;
    }
    static std::vector<int32_t> UsedIds(ConfigureDocuDialog& d) {
        std::vector<int32_t> ids;
        // The ids come in list order, which is the printing order and need not be ascending.
        for (uint16_t i = 0; i < d.GetUsedList().GetEntryCount(); ++i)
            ids.push_back(static_cast<DocuColumnLayout*>(d.GetUsedList().GetObject(i))->columnId);
        return ids;
    }
    static void SelectUsed(ConfigureDocuDialog& d, std::vector<uint16_t> positions) {
        d.GetUsedList().SetNoSelection();
        for (uint16_t p : positions) d.GetUsedList().SelectEntryPos(p);
        // The tests rely on this call to bring the buttons and the heading field in line with the
        // new selection.
        d.UsedSelectHdl(nullptr);
    }
    static void ShowTable(ConfigureDocuDialog& d, int32_t tableId) {
        // Table ids start at 1 and the list holds the tables in id order, so table 1 is at
        // position 0.
        d.GetTableList().SelectEntryPos(uint16_t(tableId - 1));
        d.TableSelectHdl(nullptr);
    }

    // The order of these members matters: the folder must exist before the services get paths
    // inside it. Destruction runs in reverse, so the services are gone before the folder is.
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    ScopedResponder responder;
};

TEST_F(DocConfigDialogTest, OpensOnTheInfoTableWithItsTwoFixedWeights) {
    DocuConfig style(Ini(), "Design");
    ConfigureDocuDialog dialog(nullptr, style);
    // The title ends in the style's name: " - Design" has nine characters, three for the separator
    // and six for the name.
    EXPECT_EQ(dialog.GetText().Std().substr(dialog.GetText().Len() - 9), " - Design");
    EXPECT_EQ(dialog.GetTableList().GetEntryCount(), 18);
    EXPECT_EQ(dialog.GetShownTable()->tableId, dtiInfoTable);
    // The info table has two fixed columns, so both lists and all eight column buttons are
    // disabled.
    EXPECT_FALSE(dialog.GetAvailableList().IsEnabled());
    EXPECT_FALSE(dialog.GetUsedList().IsEnabled());
    for (PushButton* b : {&dialog.GetAddButton(), &dialog.GetAddAllButton(), &dialog.GetRemoveButton(),
                          &dialog.GetRemoveAllButton(), &dialog.GetSmallerButton(), &dialog.GetBiggerButton(),
                          &dialog.GetLeftButton(), &dialog.GetRightButton()})
        EXPECT_FALSE(b->IsEnabled());
    ASSERT_EQ(dialog.GetPreview().GetColumnCount(), 2);
    EXPECT_EQ(Percents(dialog), (std::vector<int32_t>{50, 50}));
    EXPECT_EQ(dialog.GetPreview().GetColumn(0)->GetRowText(0), "0");
    EXPECT_EQ(dialog.GetPreview().GetColumn(1)->GetRowText(0), "1");
    EXPECT_EQ(dialog.GetTableHeading().GetText(), style.GetTable(dtiInfoTable)->heading);
    Shot(dialog, "9107_configure_documentation_info_table");

    ShowTable(dialog, dtiClassTable);
    // Column 14 stands before 12, which shows that the list follows the stored positions and not
    // the ids. These eight and the three available ones make up the table's eleven columns.
    EXPECT_EQ(UsedIds(dialog), (std::vector<int32_t>{8, 9, 10, 11, 14, 12, 13, 18}));
    EXPECT_EQ(dialog.GetAvailableList().GetEntryCount(), 3);
    EXPECT_TRUE(dialog.GetAddAllButton().IsEnabled());
    EXPECT_EQ(dialog.GetPreview().GetColumn(0)->GetRowText(0), style.GetTable(dtiClassTable)->GetColumn(8)->heading);
    Shot(dialog, "9107_configure_documentation");
}

TEST_F(DocConfigDialogTest, MovingColumnsSharesTheWidths) {
    DocuConfig style(Ini(), "Review");   // no built-in phase: nothing printed
    ConfigureDocuDialog dialog(nullptr, style);
    ShowTable(dialog, dtiClassTable);
    ASSERT_EQ(dialog.GetUsedList().GetEntryCount(), 0);
    // Nothing is printed yet, so the available list starts with columns 8, 9 and 10, and positions
    // 0 and 2 pick 8 and 10.
    dialog.GetAvailableList().SelectEntryPos(0);
    dialog.GetAvailableList().SelectEntryPos(2);
    dialog.AvailableSelectHdl(nullptr);
    EXPECT_TRUE(dialog.GetAddButton().IsEnabled());
    dialog.AddHdl(nullptr);
    // The added entries have left the available list and nothing there is selected any more, so
    // the button goes off.
    EXPECT_FALSE(dialog.GetAddButton().IsEnabled());
    EXPECT_EQ(UsedIds(dialog), (std::vector<int32_t>{8, 10}));
    EXPECT_EQ(Percents(dialog), (std::vector<int32_t>{50, 50}));
    dialog.GetAvailableList().SelectEntryPos(0);   // column 9
    dialog.AddHdl(nullptr);
    EXPECT_EQ(UsedIds(dialog), (std::vector<int32_t>{8, 10, 9}));
    // The new column comes in with 5 percent. The remaining 95 split evenly is 47.5 for each of
    // the others, which Percents rounds to 48.
    EXPECT_EQ(Percents(dialog), (std::vector<int32_t>{48, 48, 5}));
    // The pointer leads into the dialog's working copy and is read again after later moves, so it
    // follows the edits without a new lookup.
    const DocuTableLayout* table = dialog.GetWorkingCopy().GetTable(dtiClassTable);
    // Positions count from 1 in printing order, and 0 marks a column that is not printed.
    EXPECT_EQ(table->GetColumn(9)->position, 3);
    EXPECT_EQ(table->GetColumn(9)->width, 5);
    EXPECT_EQ(table->GetColumn(10)->position, 2);
    EXPECT_EQ(style.GetTable(dtiClassTable)->GetColumn(9)->position, 0) << "the style waits for OK";
    EXPECT_EQ(dialog.GetPreview().GetColumn(2)->GetRowText(0), table->GetColumn(9)->heading);

    // "left" with the top two and the fourth selected moves only the fourth.
    dialog.AddAllHdl(nullptr);
    SelectUsed(dialog, {0, 1, 3});
    EXPECT_TRUE(dialog.GetLeftButton().IsEnabled());
    // The width buttons work on a single column, so they are disabled while several are selected.
    EXPECT_FALSE(dialog.GetSmallerButton().IsEnabled());
    // The id is kept because the entry's place in the list is about to change.
    const int32_t fourth = UsedIds(dialog)[3];
    dialog.LeftHdl(nullptr);
    EXPECT_EQ(UsedIds(dialog)[2], fourth);
    EXPECT_EQ(dialog.GetUsedList().GetSelectEntryCount(), 3);
    // The selection follows the moved entry from index 3 to index 2, so that a second press would
    // act on the same columns.
    for (uint16_t p : {0, 1, 2}) EXPECT_TRUE(dialog.GetUsedList().IsEntryPosSelected(p));
    // List index 2 is stored as position 3.
    EXPECT_EQ(table->GetColumn(fourth)->position, 3);
    // "right" mirrors it: the bottom entry stays, the first one moves down.
    const std::vector<int32_t> before = UsedIds(dialog);
    // The last entry has nowhere to go, so "right" must move the first one past its neighbour and
    // leave the last in place.
    SelectUsed(dialog, {0, uint16_t(before.size() - 1)});
    dialog.RightHdl(nullptr);
    EXPECT_EQ(UsedIds(dialog)[1], before[0]);
    EXPECT_EQ(UsedIds(dialog).back(), before.back());

    // "<" of one, then "<<" and the OK: every column unprinted with width 1.
    SelectUsed(dialog, {1});
    dialog.RemoveHdl(nullptr);
    EXPECT_EQ(dialog.GetAvailableList().GetEntryCount(), 1);
    // The entry at index 1 was the former first column, which the "right" step had moved there.
    EXPECT_EQ(table->GetColumn(before[0])->position, 0);
    dialog.RemoveAllHdl(nullptr);
    EXPECT_EQ(dialog.GetPreview().GetColumnCount(), 0);
    dialog.OkHdl(nullptr);
    // OK has carried the working copy over into the style, so from here the style itself is
    // checked.
    for (DocuColumnLayout* column : style.GetTable(dtiClassTable)->Columns()) {
        EXPECT_EQ(column->position, 0);
        EXPECT_EQ(column->width, 1);
    }
    Ini().SetGroup("DocuConfig_Review");
    // One table was edited, yet the group holds as many keys as a completely stored style: OK
    // writes all of it.
    EXPECT_EQ(Ini().GetKeyCount(), 108);
    // A column is stored as position, width and heading with "$" between them. The first four
    // characters leave out the heading and show position 0 and width 1.
    EXPECT_EQ(Ini().ReadKey("dciClassTableColKlassenname").Copy(0, 4), "0$1$");
}

// A move button is enabled only where it would move something.
TEST_F(DocConfigDialogTest, MoveButtonsAreEnabledOnlyWhereTheyMoveSomething) {
    DocuConfig style(Ini(), "Analysis");
    ConfigureDocuDialog dialog(nullptr, style);
    // The states are listed as add, add all, remove, remove all.
    auto states = [&] {
        return std::vector<bool>{dialog.GetAddButton().IsEnabled(), dialog.GetAddAllButton().IsEnabled(),
                                 dialog.GetRemoveButton().IsEnabled(), dialog.GetRemoveAllButton().IsEnabled()};
    };
    ShowTable(dialog, dtiGlobalTypedefsTable);   // every column printed, none selected
    ASSERT_EQ(dialog.GetAvailableList().GetEntryCount(), 0);
    ASSERT_GT(dialog.GetUsedList().GetEntryCount(), 1);
    // "Remove all" needs just a filled list, while "remove" also needs a selection.
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true}));
    SelectUsed(dialog, {0});
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true, true}));
    dialog.RemoveHdl(nullptr);
    // The removed entry took the selection with it, so "remove" is off again. It now stands in the
    // available list, which turns "add all" on.
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false, true}));
    dialog.RemoveAllHdl(nullptr);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false, false}));
    dialog.GetAvailableList().SelectEntryPos(0);
    dialog.AvailableSelectHdl(nullptr);
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false, false}));
    dialog.AddAllHdl(nullptr);
    // Everything is back in the used list with nothing selected, the same state as at the start.
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(DocConfigDialogTest, WidthButtonsHeadingsAndCancel) {
    DocuConfig style(Ini(), "Analysis");
    {
        // The dialog has its own block so that it is destroyed without OK before the style is
        // checked below.
        ConfigureDocuDialog dialog(nullptr, style);
        ShowTable(dialog, dtiClassMethodsTable);   // 46, 51, 53 with 2, 6, 2
        // The stored widths are relative weights: 2, 6 and 2 out of 10 give 20, 60 and 20 percent.
        EXPECT_EQ(Percents(dialog), (std::vector<int32_t>{20, 60, 20}));
        SelectUsed(dialog, {1});
        EXPECT_TRUE(dialog.GetBiggerButton().IsEnabled());
        EXPECT_EQ(dialog.GetColumnHeading().GetText(), style.GetTable(dtiClassMethodsTable)->GetColumn(51)->heading);
        dialog.BiggerHdl(nullptr);
        // One step adds one percent. The 39 left for the two neighbours is 19.5 each, which is
        // rounded to 20, so the three figures total 101.
        EXPECT_EQ(Percents(dialog), (std::vector<int32_t>{20, 61, 20}));
        // After the change the working copy holds the percentage, 61, in place of the original
        // weight 6.
        EXPECT_EQ(dialog.GetWorkingCopy().GetTable(dtiClassMethodsTable)->GetColumn(51)->width, 61);
        dialog.SmallerHdl(nullptr);
        dialog.SmallerHdl(nullptr);
        // Two steps down from 61 give 59.
        EXPECT_EQ(dialog.GetWorkingCopy().GetTable(dtiClassMethodsTable)->GetColumn(51)->width, 59);

        dialog.GetColumnHeading().SetText("Remarks");
        // Setting the text in the field does not reach the preview by itself here; the handler
        // carries it over.
        dialog.ColumnHeadingHdl(nullptr);
        EXPECT_EQ(dialog.GetPreview().GetColumn(1)->GetRowText(0), "Remarks");
        dialog.GetTableHeading().SetText("Operations");
        dialog.GetNewPageBox().Check(true);
        // One handler takes over the settings of the whole table, so it is called after the
        // heading and the box have both been set.
        dialog.TableSettingsHdl(nullptr);
        EXPECT_EQ(dialog.GetWorkingCopy().GetTable(dtiClassMethodsTable)->heading, "Operations");

        // A single used column can neither grow nor shrink.
        SelectUsed(dialog, {0, 2});
        dialog.RemoveHdl(nullptr);
        SelectUsed(dialog, {0});
        dialog.BiggerHdl(nullptr);
        dialog.SmallerHdl(nullptr);
        EXPECT_EQ(Percents(dialog), (std::vector<int32_t>{100}));
        // Cancel: the dialog ends without OK.
    }
    // The heading is again the text from the resources and the width the original weight, although
    // the working copy had "Operations" and 59.
    EXPECT_EQ(style.GetTable(dtiClassMethodsTable)->heading, LoadResString(10312));
    EXPECT_EQ(style.GetTable(dtiClassMethodsTable)->GetColumn(51)->width, 6);
    // The settings were not touched either: without OK no group is created for the style.
    EXPECT_FALSE(Ini().HasGroup("DocuConfig_Analysis"));
}

TEST_F(DocConfigDialogTest, SplitterDragsWithinTheRangeAndStores) {
    DocuConfig style(Ini(), "Design");
    ConfigureDocuDialog dialog(nullptr, style);
    ShowTable(dialog, dtiRelationTable);
    DocuColumnWidthEditor& preview = dialog.GetPreview();
    // Splitter 0 lies between columns 0 and 1, and dragging it shifts width between these two.
    Splitter* splitter = preview.GetSplitter(0);
    ASSERT_NE(splitter, nullptr);
    const long mx = preview.GetMetrics().marginX;
    const DocuPreviewColumn* left = preview.GetColumn(0);
    const DocuPreviewColumn* right = preview.GetColumn(1);
    const Rectangle range = splitter->GetDragRectPixel();
    // Two margins stay free at each end of the pair, so that neither column can be dragged down to
    // nothing.
    EXPECT_EQ(range.Left(), left->GetPosPixel().X() + 2 * mx);
    // The right edge is inclusive, hence the minus 1. A column at 100 that is 50 wide ends at 149,
    // and with a margin of 4 the range would end at 141.
    EXPECT_EQ(range.Right(), right->GetPosPixel().X() + right->GetSizePixel().Width() - 1 - 2 * mx);

    // Outside the range: refused.
    const std::vector<int32_t> before = Percents(dialog);
    // Moving the splitter and reporting the move are separate steps. The handler answers 0 for a
    // refused position and 1 for an accepted one.
    splitter->ChangeSplitPos(range.Right() + 1);
    EXPECT_EQ(preview.SplitHdl(splitter), 0);
    EXPECT_EQ(Percents(dialog), before);
    // The whole pair given to the left column: the right keeps its margin.
    splitter->ChangeSplitPos(range.Right());
    EXPECT_EQ(preview.SplitHdl(splitter), 1);
    const std::vector<int32_t> after = Percents(dialog);
    EXPECT_GT(after[0], before[0]);
    EXPECT_LT(after[1], before[1]);
    // Even at the far end of the range the right column keeps at least one percent.
    EXPECT_GE(after[1], 1);
    // The stored width is the percentage with its fraction cut off, not rounded as in Percents:
    // 72.8 would be stored as 72.
    EXPECT_EQ(dialog.GetWorkingCopy().GetTable(dtiRelationTable)->GetColumn(19)->width,
              int32_t(preview.GetWidthPercent(0)));
}

TEST_F(DocConfigDialogTest, RepeatedStoredPositionsShowBothColumnsAndStoreInOrder) {
    // The keys have to be written before the style is built, since it takes its columns from this
    // group. Both columns claim position 1, as a settings file edited by hand might.
    Ini().SetGroup("DocuConfig_Hand");
    Ini().WriteKey("dciGroupListTableColGruppenname", "1$4$Group");
    Ini().WriteKey("dciGroupListTableColEbene", "1$2$Level");
    DocuConfig style(Ini(), "Hand");
    ConfigureDocuDialog dialog(nullptr, style);
    ShowTable(dialog, dtiGroupListTable);
    // Neither column is lost to the shared position; they are shown in the order of their ids.
    EXPECT_EQ(UsedIds(dialog), (std::vector<int32_t>{85, 86}));
    SelectUsed(dialog, {1});
    dialog.LeftHdl(nullptr);
    const DocuTableLayout* table = dialog.GetWorkingCopy().GetTable(dtiGroupListTable);
    // Moving one column renumbers the table, so the repeated position 1 becomes a clean 1 and 2.
    EXPECT_EQ(table->GetColumn(86)->position, 1);
    EXPECT_EQ(table->GetColumn(85)->position, 2);
}

TEST_F(DocConfigDialogTest, CopyLayoutReplacesOneTableOrAll) {
    DocuConfig style(Ini(), "Review");
    ConfigureDocuDialog dialog(nullptr, style);
    ShowTable(dialog, dtiClassTable);
    {
        // The copy dialog works on the configuration dialog's working copy, so a copied layout can
        // still be dropped by cancelling.
        CopyLayoutDialog copy(&dialog, dialog.GetWorkingCopy(), dialog.GetShownTable());
        for (uint16_t i = 0; i < copy.GetSourceList().GetEntryCount(); ++i)
            EXPECT_NE(copy.GetSourceList().GetEntry(i), "Review");
        copy.GetSourceList().SelectEntry("Implementation");
        copy.OkHdl(nullptr);
    }
    // The copy changed the working copy behind the dialog's back, so the lists have to be filled
    // again.
    dialog.TableSelectHdl(nullptr);
    EXPECT_EQ(UsedIds(dialog), (std::vector<int32_t>{8, 9, 10, 11, 14, 12, 13, 15, 16, 17, 18}));
    // The methods table is still unprinted, which shows that the first copy was confined to the
    // table on display.
    EXPECT_TRUE(dialog.GetWorkingCopy().GetTable(dtiClassMethodsTable)->Columns()[0]->position == 0);
    {
        CopyLayoutDialog copy(&dialog, dialog.GetWorkingCopy(), dialog.GetShownTable());
        copy.GetSourceList().SelectEntry("Implementation");
        copy.GetAllTablesButton().Check(true);
        copy.OkHdl(nullptr);
    }
    // With all tables chosen, the methods table is replaced as well, although the class table is
    // the one shown.
    EXPECT_EQ(dialog.GetWorkingCopy().GetTable(dtiClassMethodsTable)->GetColumn(54)->position, 1);
}

TEST_F(DocConfigDialogTest, ContentsDialogReadsAndWritesTheSetting) {
    {
        DocumentationContentsDialog dialog(nullptr, "Short");
        // A setting that has not been stored yet starts with all its flags on.
        for (int i = 0; i < DocuSettings::kFlagCount; ++i) EXPECT_TRUE(dialog.GetFlagBox(i).IsChecked()) << i;
        Shot(dialog, "309_documentation_contents");
        dialog.GetFlagBox(8).Check(false);   // Methods
    }
    EXPECT_FALSE(Ini().HasGroup("DocuSettings_Short")) << "no OK, nothing written";
    {
        DocumentationContentsDialog dialog(nullptr, "Short");
        dialog.GetFlagBox(8).Check(false);
        dialog.GetFlagBox(12).Check(false);   // Users
        dialog.OnOk(nullptr);
    }
    // Reading into a fresh object checks what was stored and not what the dialog still holds.
    DocuSettings read;
    read.Read(Ini(), "Short");
    EXPECT_EQ(read.methods, 0);
    EXPECT_EQ(read.userlist, 0);
    EXPECT_EQ(read.classes, 1);
    // A second dialog of the same name has to start from the stored flags and not from the
    // defaults.
    DocumentationContentsDialog again(nullptr, "Short");
    EXPECT_FALSE(again.GetFlagBox(8).IsChecked());
    EXPECT_TRUE(again.GetFlagBox(7).IsChecked());
}

TEST_F(DocConfigDialogTest, NewNamesAreCheckedCaseSensitively) {
    const std::vector<String> names = {"Review", "Analysis", "Design", "Implementation"};
    struct Case {
        const char* name;
        long text;   // 0: accepted
    };
    // Blanks around a name are no part of it (they would name another group).
    for (const Case& c : {Case{"", 11005}, Case{"  ", 11005}, Case{"Analysis", 11006}, Case{"Design ", 11006},
                          Case{" analysis ", 0}}) {
        NewLayoutDialog dialog(nullptr, names, "Design");
        EXPECT_EQ(dialog.GetBasedOnList().GetSelectEntry(), "Design");
        dialog.GetNameField().SetText(c.name);
        // The log is emptied in each round, so the count of one below covers this case's message
        // alone.
        ScriptedResponder::ClearLog();
        // An answer is queued only where a message is expected; one left over would be taken by a
        // later message box.
        if (c.text) ScriptedResponder::PushButton(MessageResultOk);
        // The handler returns 0 when the name is refused and 1 when it is accepted.
        EXPECT_EQ(dialog.OkHdl(nullptr), c.text ? 0 : 1) << c.name;
        if (c.text) {
            ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
            EXPECT_EQ(ScriptedResponder::Log()[0].text, LoadResString(c.text));
        } else {
            EXPECT_EQ(dialog.GetNewName(), "analysis");
            EXPECT_EQ(dialog.GetBasedOnName(), "Design");
        }
    }
    NewContentsSettingDialog contents(nullptr, {"Standard"});
    contents.GetNameField().SetText("Standard");
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_EQ(contents.OkHdl(nullptr), 0);
}

TEST_F(DocConfigDialogTest, DeletingStylesAndSettingsFromTheMenus) {
    // A style of the user's own consists of a name in the stored list and a group of its own, and
    // deleting has to remove both.
    WriteDocuLayoutStyleNames(Ini(), {"Review"});
    DocuConfig review(Ini(), "Review");
    review.Write();
    ObjectListBox list(nullptr, WinBits(0));
    std::vector<String> names;
    FillDocuLayoutStyleList(names, list);
    // The stored list names just "Review"; the three built-in styles are added after it.
    EXPECT_EQ(names, (std::vector<String>{"Review", "Analysis", "Design", "Implementation"}));

    list.SelectEntry("Review");
    // With No as the answer the group and the list entry must both survive.
    ScriptedResponder::PushButton(MessageResultNo);
    RunDocuLayoutMenu(nullptr, dsmDelete, list, names);
    EXPECT_TRUE(Ini().HasGroup("DocuConfig_Review"));
    EXPECT_EQ(list.GetEntryCount(), 4);
    ScriptedResponder::PushButton(MessageResultYes);
    RunDocuLayoutMenu(nullptr, dsmDelete, list, names);
    EXPECT_FALSE(Ini().HasGroup("DocuConfig_Review"));
    EXPECT_EQ(names, (std::vector<String>{"Analysis", "Design", "Implementation"}));
    EXPECT_EQ(list.GetEntryCount(), 3);

    // A built-in style is reset, not deleted.
    DocuConfig design(Ini(), "Design");
    design.GetTable(dtiClassTable)->heading = "Changed";
    design.Write();
    list.SelectEntry("Design");
    ScriptedResponder::PushButton(MessageResultYes);
    RunDocuLayoutMenu(nullptr, dsmDelete, list, names);
    EXPECT_EQ(list.GetEntryCount(), 3);
    // A newly built style reads the settings again, so this shows that the changed heading is gone
    // from there too.
    EXPECT_EQ(DocuConfig(Ini(), "Design").GetTable(dtiClassTable)->heading, LoadResString(10302));
    Ini().SetGroup("DocuConfig_Design");
    // The group still has its full number of keys: the reset stores the defaults instead of
    // erasing the group.
    EXPECT_EQ(Ini().GetKeyCount(), 108);

    // "Standard" is reset to all on and stays.
    DocuSettings some;
    some.views = 0;
    some.Write(Ini(), "Standard");
    ObjectListBox contents(nullptr, WinBits(0));
    std::vector<String> settingNames;
    FillDocuSettingStyleList(settingNames, contents);
    contents.SelectEntry("Standard");
    ScriptedResponder::PushButton(MessageResultYes);
    RunDocuContentsMenu(nullptr, dsmDelete, contents, settingNames);
    DocuSettings read;
    read.Read(Ini(), "Standard");
    // A default-constructed object has all flags on, so equality means that the cleared one was
    // restored.
    EXPECT_TRUE(read == DocuSettings{});
    EXPECT_EQ(contents.GetEntryCount(), 1);
}

}  // namespace

namespace {

TEST_F(DocConfigDialogTest, NewLayoutStartsFromItsBaseAndOnlyOkKeepsIt) {
    ObjectListBox list(nullptr, WinBits(0));
    std::vector<String> names;
    FillDocuLayoutStyleList(names, list);
    list.SelectEntry("Design");

    // Cancelled in the configuration dialog: neither a group nor a name.
    AnswerModal<NewLayoutDialog>([](NewLayoutDialog& d) {
        d.GetNameField().SetText("Print");
        d.GetBasedOnList().SelectEntry("Implementation");
        d.OkHdl(nullptr);
    });
    AnswerModal<ConfigureDocuDialog>([](ConfigureDocuDialog& c) { c.EndDialog(0); });
    RunDocuLayoutMenu(nullptr, dsmNew, list, names);
    EXPECT_FALSE(Ini().HasGroup("DocuConfig_Print"));
    EXPECT_EQ(list.GetEntryCount(), 3);
    EXPECT_EQ(names.size(), 3u);

    // The action fills this vector by reference. That works because the menu call runs the action
    // while the vector is still in scope.
    std::vector<int32_t> shownMethods;
    AnswerModal<NewLayoutDialog>([](NewLayoutDialog& d) {
        d.GetNameField().SetText("Print");
        d.GetBasedOnList().SelectEntry("Implementation");
        d.OkHdl(nullptr);
    });
    AnswerModal<ConfigureDocuDialog>([&shownMethods](ConfigureDocuDialog& c) {
        c.GetTableList().SelectEntryPos(dtiClassMethodsTable - 1);
        c.TableSelectHdl(nullptr);
        for (uint16_t i = 0; i < c.GetUsedList().GetEntryCount(); ++i)
            shownMethods.push_back(static_cast<DocuColumnLayout*>(c.GetUsedList().GetObject(i))->columnId);
        c.OkHdl(nullptr);
    });
    RunDocuLayoutMenu(nullptr, dsmNew, list, names);
    // "Design" was selected in the list, but the columns are those of "Implementation", so the
    // base chosen in the name dialog decides.
    EXPECT_EQ(shownMethods, (std::vector<int32_t>{54}));
    EXPECT_EQ(list.GetSelectEntry(), "Print");
    EXPECT_EQ(names, (std::vector<String>{"Analysis", "Design", "Implementation", "Print"}));
    // The new name must also be in the stored list, in the same order as in memory.
    EXPECT_EQ(ReadDocuLayoutStyleNames(Ini()), names);
    // The style is read back from the settings to show that the base's other tables were stored
    // too, not just the one on display.
    const DocuConfig print(Ini(), "Print");
    EXPECT_EQ(print.GetTable(dtiClassMethodsTable)->GetColumn(54)->position, 1);
    // In "Implementation" the class table runs 8, 9, 10, 11, 14, 12, 13, 15, which puts column 15
    // at position 8.
    EXPECT_EQ(print.GetTable(dtiClassTable)->GetColumn(15)->position, 8);
}

TEST_F(DocConfigDialogTest, NewContentsSettingIsListedAfterOk) {
    ObjectListBox list(nullptr, WinBits(0));
    std::vector<String> names;
    FillDocuSettingStyleList(names, list);
    AnswerModal<NewContentsSettingDialog>([](NewContentsSettingDialog& d) {
        d.GetNameField().SetText("Short");
        d.OkHdl(nullptr);
    });
    // The name dialog is followed by the contents dialog, and the setting is listed only once this
    // second one ends with OK.
    AnswerModal<DocumentationContentsDialog>([](DocumentationContentsDialog& c) {
        c.GetFlagBox(1).Check(false);
        c.OnOk(nullptr);
    });
    RunDocuContentsMenu(nullptr, dsmNew, list, names);
    EXPECT_EQ(names, (std::vector<String>{"Standard", "Short"}));
    EXPECT_EQ(list.GetSelectEntry(), "Short");
    DocuSettings read;
    read.Read(Ini(), "Short");
    // The flag cleared in box 1 has arrived in the stored setting under the new name.
    EXPECT_EQ(read.statistics, 0);

    // Deleting it, answered with Yes, removes group and name.
    ScriptedResponder::PushButton(MessageResultYes);
    RunDocuContentsMenu(nullptr, dsmDelete, list, names);
    EXPECT_FALSE(Ini().HasGroup("DocuSettings_Short"));
    EXPECT_EQ(names, (std::vector<String>{"Standard"}));
    // The selected entry is gone, so the selection falls back to the one that remains.
    EXPECT_EQ(list.GetSelectEntry(), "Standard");
}

}  // namespace
