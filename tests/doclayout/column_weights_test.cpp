// The weights behind the column width preview.
#include <gtest/gtest.h>

#include <cmath>

#include "doclayout/docu_column_weights.h"

namespace {

std::vector<double> Percents(const DocuColumnWeights& w) {
    std::vector<double> p;
    for (int32_t i = 0; i < w.GetCount(); ++i) p.push_back(std::round(w.GetWidthPercent(i) * 100) / 100);
    return p;
}

DocuColumnWeights WithPercents(std::vector<float> weights) {
    DocuColumnWeights w;
    w.SetColumnCount(int32_t(weights.size()));
    for (size_t i = 0; i < weights.size(); ++i) w.SetWidth(int32_t(i), weights[i]);
    w.Layout(500);
    return w;
}

}  // namespace

TEST(DocuColumnWeights, NewColumnsTakeTheirShareOfTheNewTotal) {
    DocuColumnWeights w;
    w.SetColumnCount(0);
    w.Layout(400);
    w.InsertColumns(0, 2, 5);   // into nothing: equal shares
    w.Layout(400);
    EXPECT_EQ(Percents(w), (std::vector<double>{50, 50}));
    w.InsertColumns(2, 1, 5);
    w.Layout(400);
    EXPECT_EQ(Percents(w), (std::vector<double>{47.5, 47.5, 5}));
    w.InsertColumns(1, 2, 10);   // between the old ones
    w.Layout(400);
    EXPECT_EQ(Percents(w), (std::vector<double>{38, 10, 10, 38, 4}));
    EXPECT_NEAR(w.GetTotalWidth(), 400, 0.01);

    w.InsertColumns(-1, 1, 5);
    w.InsertColumns(9, 1, 5);
    w.InsertColumns(0, -1, 5);
    EXPECT_EQ(w.GetCount(), 5);

    // A new count lays out as equal columns.
    w.SetColumnCount(4);
    w.Layout(400);
    EXPECT_EQ(Percents(w), (std::vector<double>{25, 25, 25, 25}));
    w.RemoveColumn(0);
    w.RemoveColumn(7);
    w.Layout(300);
    EXPECT_EQ(Percents(w), (std::vector<double>{33.33, 33.33, 33.33}));
}

TEST(DocuColumnWeights, BiggerAndSmallerMoveOnePointWithinTheirBounds) {
    struct Case {
        std::vector<float> start;
        int32_t index;
        bool bigger;
        bool changes;
        std::vector<double> after;
    };
    const Case cases[] = {
        {{50, 50}, 0, true, true, {51, 49}},
        {{50, 50}, 0, false, true, {49, 51}},
        {{40, 30, 30}, 1, true, true, {39.5, 31, 29.5}},
        // Others below 2 percent give nothing.
        {{60, 39, 1}, 0, true, true, {61, 38, 1}},
        // Above 102 - 2n percent no bigger; below 2 percent no smaller.
        {{97, 1.5, 1.5}, 0, true, false, {97, 1.5, 1.5}},
        {{1.5, 49.25, 49.25}, 0, false, false, {1.5, 49.25, 49.25}},
        // A single column, or nobody who can take: nothing (no division by zero).
        {{100}, 0, true, false, {100}},
        {{100}, 0, false, false, {100}},
        {{3, 97}, 0, false, false, {3, 97}},
    };
    for (const Case& c : cases) {
        DocuColumnWeights w = WithPercents(c.start);
        const bool changed = c.bigger ? w.MakeBigger(c.index) : w.MakeSmaller(c.index);
        EXPECT_EQ(changed, c.changes) << c.start.size() << " columns, index " << c.index;
        w.Layout(500);
        EXPECT_EQ(Percents(w), c.after);
        for (int32_t i = 0; i < w.GetCount(); ++i) EXPECT_TRUE(std::isfinite(w.GetWeight(i)));
    }
}

TEST(DocuColumnWeights, SwapAndSplit) {
    DocuColumnWeights w = WithPercents({20, 30, 50});
    EXPECT_TRUE(w.SwapColumns(0, 2));
    EXPECT_FALSE(w.SwapColumns(1, 1));
    EXPECT_FALSE(w.SwapColumns(1, 3));
    EXPECT_EQ(Percents(w), (std::vector<double>{50, 30, 20}));

    // Columns 1 and 2 are 150 and 100 pixels; the border moves to 200 pixels
    // from the left of column 1.
    w.SplitAt(1, 150, 100, 200);
    w.Layout(500);
    EXPECT_EQ(Percents(w), (std::vector<double>{50, 40, 10}));
    // Outside the two columns: refused.
    w.SplitAt(1, 200, 50, 251);
    w.SplitAt(2, 50, 0, 10);
    EXPECT_EQ(Percents(w), (std::vector<double>{50, 40, 10}));

    const std::vector<long> pixels = w.ColumnPixelWidths(480);
    EXPECT_EQ(pixels, (std::vector<long>{240, 192, 48}));
    EXPECT_EQ(DocuColumnWeights().GetWidthPercent(0), 0);
}
