#pragma once
// The pairing and team editor's rules: the golfers of a page of four pairings, the pool,
// the frame average, Clear All and the moves of one golfer. Every write of one user
// action runs in one transaction.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

namespace quillmere {

// A golfer shown in a slot: his name and adjusted course handicap.
struct EditorSlot {
    QString golfer;
    QVariant handicap;
};
using EditorPage = std::array<std::vector<EditorSlot>, 4>;

// The golfers of pairings start .. start + 3 in name order, one vector per frame. A
// pairing holds at most perGroup golfers: the golfers past that by name, in every
// pairing from start on, lose their pairing at once (their cart numbers stay), in one
// transaction. Throws DbError; a golfer without a name or handicap is reported as one.
EditorPage ReadPairingPage(const QString& tournament, int round, int start, int perGroup);

// The round's golfers in no pairing (teams false) or in no team (teams true), by name.
QStringList PoolGolfers(const QString& tournament, int round, bool teams);

// The frame average of the handicap texts of a frame's shown slots: the mean of the
// filled ones (each read as a number, the running sum rounded half to even), rounded
// half to even; 0 for an empty frame. `count` is how many were filled.
struct FrameAverageResult {
    int average = 0;
    int count = 0;
};
FrameAverageResult FrameAverage(const QStringList& handicapTexts);

// Takes every golfer of the round out of his pairing (cart numbers stay), in one
// transaction.
void ClearAllPairings(const QString& tournament, int round);

// Puts a golfer into a pairing (0: none) and takes away his cart number, in one
// transaction. False, and nothing written, when the round has no golfer of that name.
bool MoveToPairing(const QString& tournament, int round, const QString& golfer, int foursome);

// A golfer's adjusted course handicap in the round; invalid when the golfer is not found.
// Throws DbError when the golfer has no handicap.
QVariant GolferHandicap(const QString& tournament, int round, const QString& golfer);

}  // namespace quillmere
