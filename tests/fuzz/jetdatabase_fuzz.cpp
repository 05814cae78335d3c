// The older version's Jet database, damaged: any file is opened and read table by table, or
// refused with a DbError saying it is not a database or is damaged; every row read has one
// value per column.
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

    try {
        const JetDatabase db(file.fileName());
        for (const QString& name : db.tables()) {
            try {
                const ImportTable table = db.table(name);
                for (const QVariantList& row : table.rows) FUZZ_CHECK(row.size() == table.columns.size());
            } catch (const DbError& e) {
                FUZZ_CHECK(e.number() == DbError::NotADatabase);
            }
        }
    } catch (const DbError& e) {
        FUZZ_CHECK(e.number() == DbError::NotADatabase);
    }
    return 0;
}
