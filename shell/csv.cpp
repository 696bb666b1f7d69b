/*
 * Turns sheet text into rows of cells in two passes: parse first cuts the text at its line feeds
 * without looking at quotes, then scans each row on its own, so a quote left open cannot reach
 * into the next row.
 */
#include "shell/csv.h"

namespace shell::csv {

std::vector<std::string_view> splitRows(std::string_view text) {
  std::vector<std::string_view> rows;
  std::size_t start = 0;
  for (;;) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      rows.push_back(text.substr(start));
      return rows;
    }
    rows.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
}

Row splitCells(std::string_view row) {
  Row cells;
  std::string cell;
  bool quoted = false;
  for (const char c : row) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.push_back(std::move(cell));
      // A moved-from string has no promised content, so it is emptied before the next cell grows
      // in it.
      cell.clear();
    } else {
      cell.push_back(c);
    }
  }
  cells.push_back(std::move(cell));
  return cells;
}

std::vector<Row> parse(std::string_view text) {
  std::vector<Row> rows;
  for (const std::string_view row : splitRows(text)) rows.push_back(splitCells(row));
  return rows;
}

}  // namespace shell::csv
