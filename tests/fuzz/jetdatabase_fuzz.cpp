// The older version's Jet database, damaged: any file is read by the Jet reader within its
// limits of memory and time, or refused with a DbError, a sentence saying it is not a database
// or is damaged; every row read has one value per column.
#include "data/database.h"
#include "exchange/jetdatabase.h"
#include "fuzzcheck.h"

#include <QDir>
#include <QTemporaryFile>

using namespace quillmere;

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

    // The reader lies in the application folder; its time is held below the fuzzer's -timeout.
    static const bool located = (SetJetReaderProgram(QStringLiteral(QUILLMERE_APP_DIR "/quillmere-jetreader")), true);
    FUZZ_CHECK(located);
    JetReaderLimits limits;
    limits.memoryMegabytes = 256;
    limits.cpuSeconds = 4;
    limits.wallSeconds = 8;
    try {
        const JetDatabase db(file.fileName(), limits);
        for (const QString& name : db.tables()) {
            const ImportTable table = db.table(name);
            for (const QVariantList& row : table.rows) FUZZ_CHECK(row.size() == table.columns.size());
        }
    } catch (const DbError& e) {
        FUZZ_CHECK(e.number() == DbError::NotADatabase && e.isAboutTheFile());
    }
    return 0;
}
