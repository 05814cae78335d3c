// The older version's Jet database, damaged. With libFuzzer (the sanitizer build) the file is
// read in this process by the Jet reader's own reading (ReadJetFile, the code the child process
// runs), so that the fuzzer follows its coverage and the sanitizers see its memory errors, and
// its stream is then read as the program reads it (ReadJetStream). The Jet library itself can
// allocate or loop without end on a damaged catalog; the program's child stops that with its
// limits, here the target runs in libFuzzer's fork mode, which drops such an input (out of
// memory, past -timeout) and goes on. A crash or a sanitizer finding fails the run, unless it
// lies in the Jet library itself (not instrumented, it can read past its own buffers on a
// damaged file), whose crash the program takes from its child as a damaged file.
// Without libFuzzer (a plain mutation loop, without coverage or sanitizers) the file goes
// through the child as in the program, so that the library's runaways end at its limits.
// Either way every file is read, or refused with a DbError saying it is not a database or is
// damaged; every row read has one value per column.
#include "data/database.h"
#include "exchange/jetdatabase.h"
#include "fuzzcheck.h"

#ifdef QUILLMERE_FUZZ_IN_PROCESS
#include "exchange/jetfilereader.h"
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define QUILLMERE_JET_LIBRARY_LEAKS 1
#endif
#endif
#endif

#include <QDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

using namespace quillmere;

namespace {

// Every table read, every row with one value per column.
void checkRows(const QStringList& names, const std::function<ImportTable(const QString&)>& table)
{
    for (const QString& name : names) {
        const ImportTable t = table(name);
        for (const QVariantList& row : t.rows) FUZZ_CHECK(row.size() == t.columns.size());
    }
}

}  // namespace

#ifdef QUILLMERE_FUZZ_IN_PROCESS
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// The library finds everything in a Jet file by page number and place within a page, and a file
// that is not whole pages is refused at once: a mutation that changes the length moves every
// page after it and tries nothing more. So an input is changed in place, one or two short runs
// of bytes at a time, mostly where a page holds something (most of a page is zeros).
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    constexpr size_t kRun = 8;
    if (size < kRun) return LLVMFuzzerMutate(data, size, maxSize);
    std::minstd_rand random(seed);
    const int runs = 1 + int(random() % 2);
    for (int i = 0; i < runs; ++i) {
        size_t at = random() % (size - kRun + 1);
        for (int tries = 0; tries < 16 && data[at] == 0; ++tries) at = random() % (size - kRun + 1);
        uint8_t run[kRun];
        std::memcpy(run, data + at, kRun);
        const size_t length = LLVMFuzzerMutate(run, kRun, kRun);
        std::memcpy(data + at, run, std::min(length, kRun));
    }
    return size;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One file for the whole run, written again for each input; removed when the run ends.
    static QTemporaryFile file(QStringLiteral("%1/fuzz-XXXXXX.mdb").arg(QDir::tempPath()));
    static const bool opened = file.open();
    FUZZ_CHECK(opened);
    file.resize(0);
    file.seek(0);
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    FUZZ_CHECK(file.flush());

    try {
#ifdef QUILLMERE_FUZZ_IN_PROCESS
        // What the program checks before it starts its reader, then the reader's reading.
        CheckJetFile(file.fileName());
        QByteArray stream;
        int ended = 0;
        {
#ifdef QUILLMERE_JET_LIBRARY_LEAKS
            // The Jet library loses a few bytes while reading the properties of some damaged
            // files. Its allocations go through glib, past which the sanitizer's quick unwinding
            // finds no caller, so no suppression can name them: the reading is left out of the
            // leak check. The program's reader is a child process that ends after one file.
            const __lsan::ScopedDisabler libraryLosses;
#endif
            ended = jetstream::ReadJetFile(QFile::encodeName(file.fileName()).constData(),
                                           [&stream](const unsigned char* bytes, std::size_t n) {
                                               stream.append(reinterpret_cast<const char*>(bytes), qsizetype(n));
                                           });
        }
        const JetTables tables = ReadJetStream(stream, qint64(size), file.fileName());
        FUZZ_CHECK(ended == 0);
        checkRows(tables.names, [&tables](const QString& name) { return tables.rows.value(name); });
#else
        // The reader lies in the application folder; its time is held below the loop's -timeout.
        static const bool located = (SetJetReaderProgram(QStringLiteral(QUILLMERE_APP_DIR "/quillmere-jetreader")), true);
        FUZZ_CHECK(located);
        JetReaderLimits limits;
        limits.memoryMegabytes = 256;
        limits.cpuSeconds = 4;
        limits.wallSeconds = 8;
        const JetDatabase db(file.fileName(), limits);
        checkRows(db.tables(), [&db](const QString& name) { return db.table(name); });
#endif
    } catch (const DbError& e) {
        FUZZ_CHECK(e.number() == DbError::NotADatabase && e.isAboutTheFile());
    }
    return 0;
}
