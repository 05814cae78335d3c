/*
 * The report control's methods. Assigning 1 to Action runs the report. The subreport queries
 * reload the template on every call. Render passes RenderReport the file name, the selection
 * formula, and entry 0 of the sort fields and group condition, then puts WindowTitle in place of
 * the built title when it is set. Run builds the output while the hourglass is up and shows it
 * once the hourglass is gone.
 */
#include "report.h"

#include "platform/services.h"
#include "reportengine.h"
#include "reporttemplate.h"

#include <optional>

namespace quillmere {

Report::Report(QWidget* previewParent) : previewParent_(previewParent) {}

Report::ActionSetting& Report::ActionSetting::operator=(int value)
{
    value_ = value;
    // Any other value is only stored, and reading Action back returns it.
    if (value == 1) report_->Run();
    return *this;
}

int Report::GetNSubreports() const
{
    // The template is read from disk on each call; a file that cannot be read throws ReportError.
    return ReportTemplate::load(ReportFileName).subreports.size();
}

QString Report::GetNthSubreportName(int i) const
{
    const ReportTemplate t = ReportTemplate::load(ReportFileName);
    if (i < 0 || i >= t.subreports.size())
        throw ReportError(QStringLiteral("The report has no subreport number %1.").arg(i));
    return t.subreports.at(i).name;
}

ReportOutput Report::Render() const
{
    // Only index 0 of SortFields and GroupCondition reaches the engine, and DataFiles is not
    // passed at all.
    ReportOutput output = RenderReport({ReportFileName, SelectionFormula, SortFields(0), GroupCondition(0)});
    if (!WindowTitle.isEmpty()) output.setTitle(WindowTitle);
    return output;
}

void Report::Run()
{
    // The hourglass for the whole build, which keeps the windows painted while it works; the
    // preview brings the pointer back.
    std::optional<ReportOutput> output;
    {
        Hourglass hourglass;
        KeepWindowsPainted();
        // The optional lets the output be built inside the hourglass's scope and still be used
        // after that scope has ended.
        output.emplace(Render());
    }
    ShowReport(*output, previewParent_);
}

}  // namespace quillmere
