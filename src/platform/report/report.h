#pragma once
// The report control: the settings a window makes before a run and the run itself.
//
//   Report.ReportFileName = AppFolder + "teesched.rpt";
//   Report.SelectionFormula = "{qryTeeSchedule.RoundNumber} = 2 and {qryTeeSchedule.TournamentName} = "
//                             + FormulaText(name);
//   Report.SortFields(0) = "+{qryTeeSchedule.GolfersName}";
//   Report.GroupCondition(0) = "GROUP1;{qryTeeSchedule.Foursome};ANYCHANGE;A";
//   Report.DataFiles(0) = DatabasePath;
//   Report.Action = 1;        // or Report.Run(): builds the report and shows the print preview
//
// The control keeps every setting from one run to the next; a window clears what it does not
// set. A failure (a template that cannot be opened, a formula that cannot be read, a database
// error) is thrown from the run (ReportError or DbError) for the window to show in its own box.
// The records always come from the program's open database; DataFiles only records the file
// each report or subreport was pointed at.
//
// ---- The template format (*.rpt, UTF-8 text) ----
//
// A header of "key: value" lines ("#" starts a comment line), then the bands.
//
//   source: qryRounds                      the table or stored query the records come from
//   sort: SortOrder, -GrossScoreTotal      default order of the details ("-" descending)
//   group: AutoFlight                      group levels, outermost first; each breaks at every
//   group: GolfersName by sum(NetScoreTotal)   change of its field. The groups of a level follow
//                                          their field's order, or "by Field" (the group's first
//                                          row), "by sum(Field)", "by count" or "by key" (the
//                                          key's text with the numbers in it by value: "Group 2"
//                                          before "Group 10"; an empty key last); then optionally
//                                          "descending", and "then Field": groups equal in that
//                                          order by the smallest value of Field in the group
//                                          (a group without one after the others). "group:
//                                          GolfersName most rows first by ..." puts the groups
//                                          of more rows before those of fewer, then that order
//   format: SkinAmount money               $1,234.50     (also: number 2 -> 12.50,
//   format: StartTime time                 09:05 AM       plain -> as stored)
//   format: Inactive flag Not Active       a yes prints the text, a no nothing
//   page: letter portrait                  letter | legal | a4, portrait | landscape
//   margins: 0.5                           inches: one value, or top right bottom left
//   labels: 5160                           a label sheet: 3 across, 10 down, 2.625" x 1" labels;
//                                          or "labels: 2 x 7" to share the page within the margins
//   total: ParOut = Par1 + Par2 + Par3      a field worked out for every record (of the report
//                                          or of a subreport whose source has the fields): the
//                                          sum of those that hold a number, empty when none does
//   subreport: Holes from tblCourseHoles link CourseName, MensLadies=Mens/Ladies sort HoleNumber
//                                          rows of another source linked to each main row by key
//                                          (main field = subreport field; names with "/" may be
//                                          written [in brackets])
//
// Bands, each starting at a line of its own name:
//   [page header]   printed at the top of every page; {{Page}} and {{Pages}} number the pages
//   [report]        the report: report header, groups, details and report footer as Mustache
//   [page footer]   printed at the foot of every page
//   [label]         a label sheet's one label, rendered for each record
//
// What the bands see (Mustache; {{x}} is escaped, values already formatted):
//   at the top      the first record's fields, Count, Sum.Field (numeric fields), PrintDate,
//                   Rows (every record in printed order), Groups (the first group level)
//   in a group      {{#Groups}}: Key, HasKey (false for an empty key), GroupNumber, IsFirst,
//                   IsLast, FewerRows (fewer rows than the fullest group of its level), the
//                   group's first record's fields, Count, Sum.Field, Rows (its records),
//                   Groups (the next level)
//   a field         prints as {{Field}}; a field with nothing to print is false, so that
//                   {{#StartTime}}Tee time {{StartTime}}{{/StartTime}} prints only where it has one
//   in a record     {{#Rows}}: its fields by name, RowNumber (within its group), IsFirst, IsLast,
//                   RecordNumber, and one list per subreport by the subreport's name
//                   ({{#Holes}}..{{/Holes}})
// A name not found in the record is looked up in the group around it, then in the report.
// A new page: <p style="page-break-after: always"></p>, for example between groups with
// {{^IsLast}}..{{/IsLast}}. A table's <thead> rows repeat at the top of every page.
// Rows kept on one page: no row of a table is cut by a page; a row of several lines that a page
// break would cut moves to the next page whole (unless it is taller than a page). A row of a
// table with a cell that starts with <a name="together">..</a> starts rows that a page break
// does not split either; they run to the next such row or the table's end, and move to the next
// page whole (unless they are longer than a page: then each of their rows is kept whole). Where
// the first rows after a table's heading would be split, the table starts the next page. A table
// whose very first cell starts so (a scorecard) is kept whole: where a page break would split
// it, it starts the next page.
#include "reporterror.h"
#include "reportoutput.h"
#include "selection.h"

#include <QMap>
#include <QPair>
#include <QString>

class QWidget;

namespace quillmere {

class Report;

// An indexed text setting: SortFields(0) = "...". DataFiles is kept per subreport, by the
// report's SubreportToChange at the time of the setting ("" for the main report).
class IndexedSetting {
public:
    explicit IndexedSetting(const QString* scope = nullptr) : scope_(scope) {}
    QString& operator()(int index) { return values_[{scope(), index}]; }
    QString operator()(int index) const { return values_.value({scope(), index}); }
    QString value(int index, const QString& subreport = {}) const { return values_.value({subreport, index}); }

private:
    QString scope() const { return scope_ ? *scope_ : QString(); }
    const QString* scope_;
    QMap<QPair<QString, int>, QString> values_;
};

class Report {
public:
    explicit Report(QWidget* previewParent = nullptr);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString ReportFileName;
    QString SelectionFormula;
    QString SubreportToChange;
    IndexedSetting SortFields;
    IndexedSetting GroupCondition;
    IndexedSetting DataFiles{&SubreportToChange};
    // The preview's title and the name "Save as PDF" proposes: the report as the window that
    // runs it names it. Empty: the report's own heading, or else its template's file name.
    QString WindowTitle;

    // Setting 1 runs the report.
    class ActionSetting {
    public:
        explicit ActionSetting(Report* report) : report_(report) {}
        ActionSetting& operator=(int value);
        operator int() const { return value_; }

    private:
        Report* report_;
        int value_ = 0;
    };
    ActionSetting Action{this};

    // The subreports of the template named by ReportFileName; throw ReportError when it
    // cannot be read or i is out of range.
    int GetNSubreports() const;
    QString GetNthSubreportName(int i) const;

    // Builds the report from the settings (see RenderReport) and shows it.
    void Run();
    // Builds the report without showing it.
    ReportOutput Render() const;

private:
    QWidget* previewParent_;
};

}  // namespace quillmere
