// An application with the text libraries and a "zub.ini" of its own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "doclayout/docu_layout.h"
#include "platform/tools/config.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace doclayouttest {

// googletest builds a new fixture for each test, so settings written by one test are not seen by
// the next.
class DocLayoutTest : public ::testing::Test {
protected:
    // Headings and descriptions are loaded from the text libraries, so these must be open before a
    // test builds a style.
    DocLayoutTest() { app.OpenTextLibraries(); }

    Config& Ini() { return app.GetUserSettings(); }

    // Must stay declared before app: members are initialised in this order and app takes its paths
    // from dir. On destruction app goes first, while the directory still exists.
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
};

// Every stored setting of a style, for comparing two styles whole.
using ColumnState = std::tuple<int32_t, int32_t, int32_t, std::string>;   // column, position, width, heading
struct StyleState {
    // Table id, frames, new page, heading, and the weights, which stay empty for a table without
    // fixed widths.
    std::vector<std::tuple<int32_t, int, int, std::string, std::vector<int32_t>>> tables;
    std::vector<ColumnState> columns;
    bool operator==(const StyleState&) const = default;
};

inline StyleState StateOf(const DocuConfig& style) {
    StyleState state;
    for (DocuTableLayout* table : style.Tables()) {
        std::vector<int32_t> weights;
        if (table->fixedWidths)
            weights.assign(table->fixedWidths->weights, table->fixedWidths->weights + table->fixedWidths->count);
        state.tables.emplace_back(table->tableId, table->frames, table->newPage, table->heading.Std(), weights);
        for (DocuColumnLayout* column : table->Columns())
            state.columns.emplace_back(column->columnId, column->position, column->width, column->heading.Std());
    }
    return state;
}

// The printed columns of a table, in printing order.
inline std::vector<int32_t> PrintedColumns(const DocuConfig& style, int32_t tableId) {
    // The position comes first in the pair, so sorting gives the printing order; equal positions
    // fall back to the lower column id.
    std::vector<std::pair<int32_t, int32_t>> printed;
    // The table is used without a null test, so tableId must be one the style has, 1 to 18.
    for (DocuColumnLayout* column : style.GetTable(tableId)->Columns())
        if (column->position > 0) printed.emplace_back(column->position, column->columnId);
    std::sort(printed.begin(), printed.end());
    std::vector<int32_t> ids;
    for (const auto& p : printed) ids.push_back(p.second);
    return ids;
}

}  // namespace doclayouttest
