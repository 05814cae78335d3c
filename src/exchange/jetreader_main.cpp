// quillmere-jetreader: reads every user table of an older version's Jet database and writes
// them to standard output as jetstream.h describes. The program runs it as a child process
// and never reads a Jet file itself: a damaged file can make the Jet library allocate without
// end or go round in circles, and here that ends at the limits this process sets itself
// before it opens the file (address space, processor time, no core file), never the program.
//
//   quillmere-jetreader <file> <megabytes of memory> <seconds of processor time>
// glib before the library, whose header would take glib's C++ parts in as C.
#include <glib.h>
#include <mdbtools.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "exchange/jetstream.h"

namespace {

using namespace quillmere::jetstream;

std::vector<unsigned char> g_out;

void flushOut()
{
    std::size_t done = 0;
    while (done < g_out.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, g_out.data() + done, g_out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(kExitOutput);
        done += static_cast<std::size_t>(n);
    }
    g_out.clear();
}

void put(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    g_out.insert(g_out.end(), bytes, bytes + size);
}
void put8(std::uint8_t v) { g_out.push_back(v); }
void put32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) put8(static_cast<std::uint8_t>(v >> (8 * i)));
}
void putText(const char* text, std::size_t size)
{
    put32(static_cast<std::uint32_t>(size));
    put(text, size);
}

// Ends the reader: the file is damaged.
[[noreturn]] void damaged(Damage why)
{
    put8(kDamaged);
    put8(static_cast<std::uint8_t>(why));
    flushOut();
    ::_exit(kExitDamaged);
}

void limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit r{soft, hard};
    ::setrlimit(resource, &r);
}

// The address space this process holds now, in bytes.
rlim_t addressSpace()
{
    unsigned long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// A value read from the current row: raw bytes from the page, or the library's text.
void putValue(MdbHandle* mdb, const MdbColumn* col, const char* text, int length)
{
    if (col->col_type != MDB_BOOL && col->cur_value_len == 0) {
        put8(kNull);
        return;
    }
    const auto raw = [&](int size) -> const unsigned char* {
        if (col->cur_value_start < 0 || col->cur_value_start + size > MDB_PGSIZE || col->cur_value_len < size)
            damaged(Damage::ValueOutsidePage);
        return mdb->pg_buf + col->cur_value_start;
    };
    switch (col->col_type) {
    case MDB_BOOL: put8(text[0] == '1' ? kTrue : kFalse); break;
    case MDB_BYTE: put8(kByte); put(raw(1), 1); break;
    case MDB_INT: put8(kInt16); put(raw(2), 2); break;
    case MDB_LONGINT: put8(kInt32); put(raw(4), 4); break;
    case MDB_MONEY: put8(kMoney); put(raw(8), 8); break;
    case MDB_FLOAT: put8(kSingle); put(raw(4), 4); break;
    case MDB_DOUBLE: put8(kDouble); put(raw(8), 8); break;
    case MDB_DATETIME: put8(kDateTime); put(raw(8), 8); break;
    case MDB_NUMERIC: put8(kNumeric); putText(text, static_cast<std::size_t>(length)); break;
    case MDB_OLE: put8(kNull); break;  // embedded objects are not read
    case MDB_BINARY: {
        const unsigned char* bytes = raw(col->cur_value_len);
        put8(kBinary);
        putText(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(col->cur_value_len));
        break;
    }
    default: put8(kText); putText(text, static_cast<std::size_t>(length)); break;
    }
}

void putTable(MdbHandle* mdb, MdbCatalogEntry* entry)
{
    MdbTableDef* def = mdb_read_table(entry);
    if (!def || !mdb_read_columns(def)) damaged(Damage::TableDefinition);
    const unsigned count = def->num_cols;
    put8(kTable);
    putText(entry->object_name, std::strlen(entry->object_name));
    put32(def->num_rows);
    put32(count);

    std::vector<std::vector<char>> buffers(count, std::vector<char>(mdb->bind_size + 1, '\0'));
    std::vector<int> lengths(count, 0);
    std::vector<MdbColumn*> columns(count);
    for (unsigned i = 0; i < count; ++i) {
        columns[i] = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
        putText(columns[i]->name, std::strlen(columns[i]->name));
        mdb_bind_column(def, static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
    }

    mdb_rewind_table(def);
    unsigned long rows = 0;
    while (mdb_fetch_row(def)) {
        // A damaged page chain can hand out rows without end; the definition says how many there are.
        if (++rows > def->num_rows) damaged(Damage::ExtraRows);
        put8(kRow);
        for (unsigned i = 0; i < count; ++i) putValue(mdb, columns[i], buffers[i].data(), lengths[i]);
        if (g_out.size() > (1u << 20)) flushOut();
    }
    put8(kTableEnd);
    mdb_free_tabledef(def);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) return kExitUsage;
    const long megabytes = std::strtol(argv[2], nullptr, 10);
    const long seconds = std::strtol(argv[3], nullptr, 10);
    if (megabytes <= 0 || seconds <= 0) return kExitUsage;

    // The limits first: no core file, processor time (the signal at the soft limit ends the
    // process), and the address space it holds now plus the memory it is given. Whatever the
    // library writes on the standard error is kept to a small file by the program.
    limit(RLIMIT_CORE, 0, 0);
    limit(RLIMIT_CPU, static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds) + 1);
    limit(RLIMIT_FSIZE, 1u << 20, 1u << 20);
    const rlim_t space = addressSpace() + (static_cast<rlim_t>(megabytes) << 20);
    limit(RLIMIT_AS, space, space);

    put(kMagic, 4);
    MdbHandle* mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb) damaged(Damage::Unopened);
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE) || mdb->num_catalog == 0) damaged(Damage::Catalog);
    for (guint i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE) continue;
        if (entry->object_name[0] == '\0') damaged(Damage::NamelessTable);
        if (mdb_is_system_table(entry)) continue;
        putTable(mdb, entry);
    }
    put8(kEnd);
    flushOut();
    // Straight out: what the library holds goes with the process.
    ::_exit(0);
}
