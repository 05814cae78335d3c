#pragma once
// What the Jet reader (quillmere-jetreader, a child process) writes to its standard output and
// JetDatabase reads back. Numbers are little-endian; a text is its length (u32) and its UTF-8
// bytes. Plain C++: the reader links no Qt.
//
//   kMagic
//   per user table:  kTable  name  declared-rows (u32)  column-count (u32)  column names...
//                    per row: kRow  one value per column: a type tag and its bytes
//                    kTableEnd
//   kEnd
// A reader that finds the file damaged writes kDamaged and one reason byte, and exits with
// kExitDamaged.
#include <cstdint>

namespace quillmere::jetstream {

inline constexpr char kProgramName[] = "quillmere-jetreader";
inline constexpr char kMagic[] = "QJR1";  // four bytes, without the terminating zero

// Record tags.
inline constexpr std::uint8_t kTable = 'T';
inline constexpr std::uint8_t kRow = 'R';
inline constexpr std::uint8_t kTableEnd = 'E';
inline constexpr std::uint8_t kEnd = 'Z';
inline constexpr std::uint8_t kDamaged = 'X';

// Value tags.
inline constexpr std::uint8_t kNull = 0;
inline constexpr std::uint8_t kFalse = 1;
inline constexpr std::uint8_t kTrue = 2;
inline constexpr std::uint8_t kByte = 3;      // u8
inline constexpr std::uint8_t kInt16 = 4;     // i16
inline constexpr std::uint8_t kInt32 = 5;     // i32
inline constexpr std::uint8_t kMoney = 6;     // i64, ten-thousandths
inline constexpr std::uint8_t kSingle = 7;    // 32-bit float
inline constexpr std::uint8_t kDouble = 8;    // 64-bit float
inline constexpr std::uint8_t kDateTime = 9;  // 64-bit float: days since 30 December 1899
inline constexpr std::uint8_t kText = 10;     // length and UTF-8 bytes
inline constexpr std::uint8_t kNumeric = 11;  // a decimal number as text
inline constexpr std::uint8_t kBinary = 12;   // length and bytes

// Why the reader found the file damaged.
enum class Damage : std::uint8_t {
    Unopened = 1,        // the library could not open the file
    Catalog = 2,         // the list of tables could not be read
    NamelessTable = 3,   // the list of tables holds a table without a name
    TableDefinition = 4, // a table's definition or its columns could not be read
    ExtraRows = 5,       // a table gave more rows than its definition holds
    ValueOutsidePage = 6 // a value's place lies outside its page
};

// The reader's exit codes.
inline constexpr int kExitUsage = 2;
inline constexpr int kExitDamaged = 3;
inline constexpr int kExitOutput = 4;

}  // namespace quillmere::jetstream
