// The numbers read from what is typed into a box: the leading number of a text, its
// roundings, and the value a bound box gives its field. Any text gives a number or, for a
// numeric field, the conversion error; none is undefined.
#include "data/database.h"
#include "fuzzcheck.h"
#include "platform/datacontrol.h"
#include "shell/helpers.h"

#include <cmath>

using namespace quillmere;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    for (const bool allowMinus : {false, true}) {
        const double value = NumericValue(text, allowMinus);
        FUZZ_CHECK(!std::isnan(value));
        FUZZ_CHECK(allowMinus || value >= 0);
        const int up = RoundHalfUp(value);
        const int even = RoundHalfEven(value);
        if (std::fabs(value) < 1e9) FUZZ_CHECK(std::abs(up - even) <= 1);
    }
    for (const char* declared : {"INTEGER", "SMALLINT", "REAL", "DOUBLE", "TEXT"}) {
        try {
            const QVariant v = FieldValueFromText(text, QString::fromLatin1(declared));
            if (v.typeId() == QMetaType::Double) FUZZ_CHECK(std::isfinite(v.toDouble()));
        } catch (const DbError& e) {
            FUZZ_CHECK(e.number() == 3421);
        }
    }
    return 0;
}
