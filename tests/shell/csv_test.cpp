// The sheet reader's rules: rows at every line feed, cells at commas outside
// quotes, quotes dropped, nothing trimmed.
#include "shell/csv.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace shell::csv {
namespace {

using Rows = std::vector<Row>;

struct Case {
  const char* name;
  // Held as std::string because one case carries a zero byte and is built with an explicit length
  // of 7; a plain C string would end at that byte.
  std::string text;
  Rows rows;
  // GoogleTest finds this by argument-dependent lookup and shows a failing parameter by its case
  // name; without it the struct would be printed as raw bytes.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class CsvParse : public ::testing::TestWithParam<Case> {};

TEST_P(CsvParse, GivesTheRowsAndCells) {
  const Case& c = GetParam();
  // Whole tables are compared, so an extra row or cell fails even when it is empty.
  EXPECT_EQ(parse(c.text), c.rows);
}

// A text gives one row more than it has line feeds: "a,b\n" has one and gives two rows, the second
// a single empty cell.
const Case kCases[] = {
    {"PlainRow", "L1_task_1,Open the gate,Ouvrir", {{"L1_task_1", "Open the gate", "Ouvrir"}}},
    {"QuotedCommaStaysInItsCell", "k,a,\"b, c\",d", {{"k", "a", "b, c", "d"}}},
    {"EmptyCellsBetweenAndAtTheEnd", "k,,x,", {{"k", "", "x", ""}}},
    {"OnlyCommas", ",,", {{"", "", ""}}},
    {"DoubledQuoteLeavesNothing", "k,\"say \"\"hi\"\"\"", {{"k", "say hi"}}},
    {"QuoteInTheMiddleFlipsAllTheSame", "k,ab\"c,d\"e,f", {{"k", "abc,de", "f"}}},
    {"UnclosedQuoteRunsToTheRowEnd", "k,\"a,b,c", {{"k", "a,b,c"}}},
    {"BlanksAroundCellsStay", " k , a ,\" b \"", {{" k ", " a ", " b "}}},
    {"CrlfKeepsTheCarriageReturnInTheLastCell",
     "a,b\r\nc,d\r\n",
     {{"a", "b\r"}, {"c", "d\r"}, {""}}},
    {"LineOfOnlyACarriageReturn", "a\n\r\nb", {{"a"}, {"\r"}, {"b"}}},
    {"QuotedLineFeedStillEndsTheRow",
     "k,\"one, two\nthree\",x,y",
     // The second row starts outside quotes, so its quote opens quoting.
     {{"k", "one, two"}, {"three,x,y"}}},
    {"TrailingLineFeedGivesAnEmptyRow", "a,b\n", {{"a", "b"}, {""}}},
    {"EmptyLinesAreRowsOfOneEmptyCell", "a\n\n\nb", {{"a"}, {""}, {""}, {"b"}}},
    {"EmptyText", "", {{""}}},
    {"QuotesOnly", "\"\"", {{""}}},
    {"BytesThatAreNotTextPassAsTheyAre",
     std::string("k,\0\xff\xfe,\x80", 7),
     {{"k", std::string("\0\xff\xfe", 3), "\x80"}}},
    {"Utf8PassesThrough",
     "L1_object_3,Key,\xD9\x85\xD9\x81\xD8\xAA\xD8\xA7\xD8\xAD",
     {{"L1_object_3", "Key", "\xD9\x85\xD9\x81\xD8\xAA\xD8\xA7\xD8\xAD"}}},
};

// The case name becomes part of the test name, so it may hold only letters, digits and underscores
// and must not occur twice in the table.
INSTANTIATE_TEST_SUITE_P(Rules, CsvParse, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shell::csv
