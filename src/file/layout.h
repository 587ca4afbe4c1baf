#pragma once

// The fixed-format record. Columns are counted from 0 here.
namespace kriges::layout {

inline constexpr int record_length = 80;
inline constexpr int data_columns = 72;
inline constexpr int letter_column = 72;
inline constexpr int sequence_column = 73;
inline constexpr int sequence_width = 7;
inline constexpr int field_width = 8;         // Of the Directory Entry and Terminate sections.
inline constexpr int parameter_columns = 64;  // The rest of a Parameter Data line's 72 hold its DE pointer.

// Bytes after the 80 columns of a record: a reader takes 0 to this many, so a writer never writes more.
inline constexpr int longest_end_of_line = 4;

}  // namespace kriges::layout
