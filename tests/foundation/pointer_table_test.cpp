#include "foundation/pointer_table.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

// Neighbouring addresses, added and erased at random, so that runs of taken
// slots form and erasing inside them must keep the keys behind them found.
TEST(PointerTableTest, AgreesWithAStandardMapThroughAddsAndErases) {
    std::vector<char> keys(500);
    PointerTable<int> table;
    std::unordered_map<const void*, int> model;
    std::mt19937 random(11);
    for (int step = 0; step < 40000; ++step) {
        const void* key = &keys[random() % keys.size()];
        // Making room now and then, also less than is taken, keeps every key.
        if (step % 997 == 0) table.Reserve(random() % 2000);
        if (random() % 3 == 0) {
            table.Erase(key);
            model.erase(key);
        } else {
            table.Add(key, step);
            model.emplace(key, step);   // an existing key keeps its value
        }
        if (step % 101 != 0) continue;
        ASSERT_EQ(table.Size(), model.size()) << step;
        for (const char& k : keys) {
            auto known = model.find(&k);
            const int* found = table.Find(&k);
            ASSERT_EQ(found != nullptr, known != model.end()) << step;
            if (found) {
                ASSERT_EQ(*found, known->second) << step;
            }
        }
    }
    EXPECT_EQ(table.Find(nullptr), nullptr);
    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find(&keys[0]), nullptr);
}
