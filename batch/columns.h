#pragma once
// The six odds columns chosen with --columns, in the order of boxes 1, 2, 3, 5, 6, 7: each a
// field number from 1, or the name of a column in the header record. The list is one CSV record
// with commas, so a name holding a comma is quoted as in the file.
//
//   "B365H,B365D,B365A,PSH,PSD,PSA"  -> six names, looked up in each input's header
//   "24,25,26,39,40,41"              -> fields 24, 25, 26, 39, 40, 41 of every record
//   "5,6,7,PSH,PSD,PSA"              -> numbers and names together
//   "\"Home, 1\",D,A,4,5,6"          -> the name Home, 1 first
//   "007,..."                        -> field 7: digits alone are a number, even where the header
//                                       has a column of that name
//   "1,2,3"        -> error "3 columns, but the six odds need exactly 6"
//   "0,1,2,3,4,5"  -> error "\"0\": field numbers count from 1"
//   "1,,3,4,5,6"   -> error "column 2 of the list is empty"
//
// A name is matched exactly (case and spaces count) against the header's fields after their
// CSV quotes are taken off. Names are UTF-8, as a command line gives them; in a GBK file a name
// is matched in code page 936 (a name not valid UTF-8 is matched byte for byte as it stands).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "batch/codec.h"
#include "batch/csv_reader.h"

namespace quillorn::batch {

struct OddsColumn {
  std::size_t number = 0;  // the field, from 1; 0 when the column is named
  std::string name;        // the name, when named
};

using OddsColumns = std::array<OddsColumn, 6>;

// The list of --columns into `columns`; false with what is wrong in `error`.
bool ParseOddsColumns(std::string_view list, OddsColumns& columns, std::string& error);

// The first named column, or nullptr when every column is a number.
const OddsColumn* FirstNamed(const OddsColumns& columns) noexcept;

// Where each column is in the records under `header` (from 0), in `fields`; false, with what is
// wrong in `error`, when the header lacks a name or has it twice.
//   header Div,Date,HomeTeam,AwayTeam,B365H,B365D,B365A,PSH,PSD,PSA with the names
//   B365H,B365D,B365A,PSH,PSD,PSA -> 4, 5, 6, 7, 8, 9
bool FindOddsColumns(const OddsColumns& columns, const Record& header, Encoding encoding,
                     std::array<std::size_t, 6>& fields, std::string& error);

}  // namespace quillorn::batch
