/*
 * Reads a Jet file with the mdbtools library and writes it as the reader's stream: the magic, then
 * for each user table its name, declared row count, column names and rows, then an end mark.
 * Damage found anywhere is thrown as a Damaged value and caught in ReadJetFile, which writes a
 * damage mark with its reason instead of the end mark and returns kExitDamaged. Output gathers
 * bytes and hands them to the sink in pieces of at least 1 MiB, checked after each row, with the
 * remainder handed on at the end.
 */
#include "exchange/jetfilereader.h"

// glib before the library, whose header would take glib's C++ parts in as C.
#include <glib.h>
#include <mdbtools.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "exchange/jetstream.h"

namespace quillmere::jetstream {

namespace {

// The file found damaged: why, thrown from wherever it shows and written once at the end.
struct Damaged {
    Damage why;
};

// The stream being written, handed on a piece at a time.
class Output {
public:
    explicit Output(const StreamSink& sink) : sink_(sink) {}

    void put(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        buffer_.insert(buffer_.end(), bytes, bytes + size);
    }
    void put8(std::uint8_t v) { buffer_.push_back(v); }
    void put32(std::uint32_t v)
    {
        // Little-endian: 0x01020304 goes out as 04 03 02 01, the order the stream's reader takes
        // numbers in.
        for (int i = 0; i < 4; ++i) put8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // A 32-bit length and then the bytes, with no terminating NUL.
    void putText(const char* text, std::size_t size)
    {
        put32(static_cast<std::uint32_t>(size));
        put(text, size);
    }
    // Hands on what is held once it is a piece worth the while (always with `all`).
    void flush(bool all = false)
    {
        // The threshold is 1u << 20, 1048576 bytes; below it nothing is handed on unless all is
        // set.
        if (buffer_.empty() || (!all && buffer_.size() < (1u << 20))) return;
        sink_(buffer_.data(), buffer_.size());
        buffer_.clear();
    }

private:
    // Held by reference, so the sink must outlive this Output; ReadJetFile keeps both within one
    // call.
    const StreamSink& sink_;
    std::vector<unsigned char> buffer_;
};

// Deleters for unique_ptr, so the handle and table definition are released even when Damaged is
// thrown.
struct CloseFile {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct FreeTable {
    void operator()(MdbTableDef* def) const { mdb_free_tabledef(def); }
};

// A value read from the current row: raw bytes from the page, or the library's text.
void putValue(Output& out, MdbHandle* mdb, const MdbColumn* col, const char* text, int length)
{
    // A zero length means NULL for every type but booleans, whose value comes as the library's
    // text "1" or "0".
    if (col->col_type != MDB_BOOL && col->cur_value_len == 0) {
        out.put8(kNull);
        return;
    }
    // Refuses a value that would reach past the page buffer or claims more bytes than its stored
    // length, before any byte is copied.
    const auto raw = [&](int size) -> const unsigned char* {
        if (size < 0 || col->cur_value_start < 0 || col->cur_value_start + size > MDB_PGSIZE || col->cur_value_len < size)
            throw Damaged{Damage::ValueOutsidePage};
        return mdb->pg_buf + col->cur_value_start;
    };
    switch (col->col_type) {
    case MDB_BOOL: out.put8(text[0] == '1' ? kTrue : kFalse); break;
    // Fixed-width values go out as the bytes stored on the page, decoded by the stream's reader.
    case MDB_BYTE: out.put8(kByte); out.put(raw(1), 1); break;
    case MDB_INT: out.put8(kInt16); out.put(raw(2), 2); break;
    case MDB_LONGINT: out.put8(kInt32); out.put(raw(4), 4); break;
    case MDB_MONEY: out.put8(kMoney); out.put(raw(8), 8); break;
    case MDB_FLOAT: out.put8(kSingle); out.put(raw(4), 4); break;
    case MDB_DOUBLE: out.put8(kDouble); out.put(raw(8), 8); break;
    case MDB_DATETIME: out.put8(kDateTime); out.put(raw(8), 8); break;
    // Numeric values go as the library's text, which the stream's reader turns into a double.
    case MDB_NUMERIC: out.put8(kNumeric); out.putText(text, static_cast<std::size_t>(length)); break;
    case MDB_OLE: out.put8(kNull); break;  // embedded objects are not read
    case MDB_BINARY: {
        const unsigned char* bytes = raw(col->cur_value_len);
        out.put8(kBinary);
        out.putText(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(col->cur_value_len));
        break;
    }
    // Text, memo and any other type go as the library's text, of the length the binding reported.
    default: out.put8(kText); out.putText(text, static_cast<std::size_t>(length)); break;
    }
}

void putTable(Output& out, MdbHandle* mdb, MdbCatalogEntry* entry)
{
    const std::unique_ptr<MdbTableDef, FreeTable> def(mdb_read_table(entry));
    if (!def || !mdb_read_columns(def.get())) throw Damaged{Damage::TableDefinition};
    const unsigned count = def->num_cols;
    out.put8(kTable);
    out.putText(entry->object_name, std::strlen(entry->object_name));
    // The declared row count, which the stream's reader compares with the rows it receives.
    out.put32(def->num_rows);
    out.put32(count);

    // One byte more than the bind size, zero-filled, so bound text always ends in a NUL.
    std::vector<std::vector<char>> buffers(count, std::vector<char>(mdb->bind_size + 1, '\0'));
    std::vector<int> lengths(count, 0);
    std::vector<MdbColumn*> columns(count);
    for (unsigned i = 0; i < count; ++i) {
        columns[i] = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
        out.putText(columns[i]->name, std::strlen(columns[i]->name));
        // The library numbers columns from 1.
        mdb_bind_column(def.get(), static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
    }

    mdb_rewind_table(def.get());
    unsigned long rows = 0;
    while (mdb_fetch_row(def.get())) {
        // A damaged page chain can hand out rows without end; the definition says how many there are.
        if (++rows > def->num_rows) throw Damaged{Damage::ExtraRows};
        out.put8(kRow);
        for (unsigned i = 0; i < count; ++i) putValue(out, mdb, columns[i], buffers[i].data(), lengths[i]);
        out.flush();
    }
    out.put8(kTableEnd);
}

}  // namespace

int ReadJetFile(const char* path, const StreamSink& sink)
{
    Output out(sink);
    // The magic goes first, so even a file that cannot be opened yields a stream that starts
    // rightly.
    out.put(kMagic, 4);
    int result = 0;
    try {
        const std::unique_ptr<MdbHandle, CloseFile> mdb(mdb_open(path, MDB_NOFLAGS));
        if (!mdb) throw Damaged{Damage::Unopened};
        // Makes booleans come as "1" or "0", which putValue tests.
        mdb_set_boolean_fmt_numbers(mdb.get());
        if (!mdb_read_catalog(mdb.get(), MDB_TABLE) || mdb->num_catalog == 0) throw Damaged{Damage::Catalog};
        for (guint i = 0; i < mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type != MDB_TABLE) continue;
            // A nameless table is damage, checked before the system-table test skips anything.
            if (entry->object_name[0] == '\0') throw Damaged{Damage::NamelessTable};
            if (mdb_is_system_table(entry)) continue;
            putTable(out, mdb.get(), entry);
        }
        out.put8(kEnd);
    } catch (const Damaged& damaged) {
        out.put8(kDamaged);
        out.put8(static_cast<std::uint8_t>(damaged.why));
        result = kExitDamaged;
    }
    // Hands on everything still held, the end or damage mark included.
    out.flush(true);
    return result;
}

}  // namespace quillmere::jetstream
