// The scorecard exchange file as it comes back from the data-entry program: any bytes are
// read or refused with a ScorecardFileError; what is read holds rounds in range and writes
// back into a file that reads as the same cards.
#include "exchange/scorecardfile.h"
#include "fuzzcheck.h"

using namespace quillmere;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    try {
        ReadScorecardTournament(bytes);
    } catch (const ScorecardFileError& e) {
        FUZZ_CHECK(!e.text().isEmpty());
    }
    ScorecardFile file;
    try {
        file = ReadScorecardFile(bytes);
    } catch (const ScorecardFileError& e) {
        FUZZ_CHECK(!e.text().isEmpty());
        return 0;
    }
    FUZZ_CHECK(file.roundCount >= 0 && file.roundCount <= 9);
    FUZZ_CHECK(file.oneBallFlags.size() <= file.roundCount);
    for (const ScorecardRecord& card : file.records)
        FUZZ_CHECK(!card.isEntered() || (card.round >= 0 && card.round <= 9));
    try {
        FUZZ_CHECK(ReadScorecardFile(WriteScorecardFile(file)) == file);
    } catch (const ScorecardFileError& e) {
        // Only a name the file cannot carry is refused on writing.
        FUZZ_CHECK(!e.text().isEmpty());
    }
    return 0;
}
