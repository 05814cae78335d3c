#pragma once
// The reports that runs show, caught in place of the print preview, and the order in which a
// report prints names.
#include "platform/report/reportoutput.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace quillmere::test {

class CaughtReports {
public:
    CaughtReports() : previous_(setReportPreviewHook([this](const ReportOutput& out) { shown.push_back(out); })) {}
    ~CaughtReports() { setReportPreviewHook(previous_); }
    CaughtReports(const CaughtReports&) = delete;
    CaughtReports& operator=(const CaughtReports&) = delete;
    std::vector<ReportOutput> shown;

private:
    ReportPreviewHook previous_;
};

// The names in the order the report prints them (each at its first appearance); names not
// printed are left out.
inline QStringList PrintedOrder(const QString& text, const QStringList& names)
{
    QList<QPair<int, QString>> at;
    for (const QString& n : names) at << qMakePair(int(text.indexOf(n)), n);
    std::sort(at.begin(), at.end());
    QStringList order;
    for (const auto& [index, name] : at)
        if (index >= 0) order << name;
    return order;
}

}  // namespace quillmere::test
