// The reader of the language sheets' CSV text, as pure functions.
//
// The rules are those the sheets were written for, not RFC 4180:
//   - every line feed ends a row, inside quotes as well; the text after the
//     last line feed, even when empty, is a row of its own, so a text always
//     gives at least one row;
//   - within a row, a double quote flips the in-quotes flag and is dropped
//     (the flag is false at the start of every row);
//   - a comma outside quotes ends the current cell; any other character, a
//     comma inside quotes and a carriage return included, belongs to the cell;
//   - the cell open at the end of the row is always added, so a row gives at
//     least one cell.
// Nothing is trimmed and there are no escapes: a doubled quote flips the flag
// twice and leaves nothing behind. The text is taken as bytes; UTF-8 passes
// through untouched since the three special characters are ASCII.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell::csv {

using Row = std::vector<std::string>;

// The rows of a text, split at every line feed (views into `text`).
std::vector<std::string_view> splitRows(std::string_view text);

// The cells of one row.
Row splitCells(std::string_view row);

// Every row of a text split into its cells, in file order.
std::vector<Row> parse(std::string_view text);

}  // namespace shell::csv
