// The key of a paid item: level, "_", item; the older keys of digits only
// still match every pair whose digits make them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/paid_help_key.h"

namespace {

rt::ListRef listOf(const std::vector<rt::Value>& entries) { return rt::makeList(entries); }

TEST(PaidHelpKeyTest, KeysSeparateLevelAndItem) {
  EXPECT_EQ(economy::PaidHelpKey(1, 12), "1_12");
  EXPECT_EQ(economy::PaidHelpKey(11, 2), "11_2");
  EXPECT_EQ(economy::PaidHelpKey(1, 61), "1_61");
  EXPECT_EQ(economy::PaidHelpKey(16, 1), "16_1");
}

// Pairs whose digits run together the same are kept apart: paying for or
// taking one leaves the other unpaid.
TEST(PaidHelpKeyTest, PairsWithTheSameDigitsAreApart) {
  struct Case {
    int level, item, otherLevel, otherItem;
  } cases[] = {{1, 12, 11, 2}, {1, 25, 12, 5}, {1, 61, 16, 1}, {1, 10, 11, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(economy::PaidHelpKey(c.level, c.item));
    rt::ListRef list;
    EXPECT_TRUE(economy::listPaidHelp(list, c.level, c.item));
    EXPECT_TRUE(economy::isPaidHelpListed(list, c.level, c.item));
    EXPECT_FALSE(economy::isPaidHelpListed(list, c.otherLevel, c.otherItem));
  }
}

// What an entry of a record matches, by its form.
TEST(PaidHelpKeyTest, EntriesMatchByTheirForm) {
  struct Case {
    const char* what;
    rt::Value entry;
    int level, item;
    bool listed;
  } cases[] = {
      {"new form", rt::Value("1_12"), 1, 12, true},
      {"new form, other pair", rt::Value("1_12"), 11, 2, false},
      {"old form, first reading", rt::Value("112"), 1, 12, true},
      {"old form, second reading", rt::Value("112"), 11, 2, true},
      {"old form, other digits", rt::Value("112"), 1, 2, false},
      {"neither form", rt::Value("1-12"), 1, 12, false},
      {"empty text", rt::Value(""), 1, 12, false},
      {"a number", rt::Value(std::int32_t{112}), 1, 12, false},
      {"digits with a sign", rt::Value("-112"), 1, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(economy::isPaidHelpListed(listOf({c.entry}), c.level, c.item), c.listed);
  }
}

// A new entry is of the new form and held once; an older entry that already
// matches adds nothing; entries of neither form stay.
TEST(PaidHelpKeyTest, NewEntriesAreNewFormEachOnce) {
  rt::ListRef list = listOf({rt::Value("112"), rt::Value("odd")});
  EXPECT_FALSE(economy::listPaidHelp(list, 1, 12));
  EXPECT_FALSE(economy::listPaidHelp(list, 11, 2));
  EXPECT_TRUE(economy::listPaidHelp(list, 1, 2));
  EXPECT_FALSE(economy::listPaidHelp(list, 1, 2));
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ(list->at(0).getText(), "112");
  EXPECT_EQ(list->at(1).getText(), "odd");
  EXPECT_EQ(list->at(2).getText(), "1_2");
}

}  // namespace
