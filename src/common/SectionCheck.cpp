/*
 * Turns section grid rows into section records through one StepReader. Columns 1, 2, 3 and 5 are
 * parsed as Fi, Li, Gi and Kc, column 4 is kept as the material and column 6 as the kind. A number
 * that does not parse stops the check at once. With several rows, rows whose Fi is zero or less
 * are gathered and refused together after the loop. Only when every row passes are the records
 * copied out and the echo lines written.
 */
#include "common/SectionCheck.h"

#include "common/NumberEntry.h"
#include "common/Str.h"

namespace zarnik {

namespace {

// Columns are numbered from 1, and a row shorter than the column asked for gives an empty string
// instead of an error.
QString cell(const SectionRow &row, int column)
{
    return column - 1 < row.size() ? row.at(column - 1) : QString();
}

QString badNumber(const QString &text, int n)
{
    return NumberEntryFirstMessage(text) + QStringLiteral(" Номер участка: ") + QString::number(n);
}

} // namespace

bool CheckSections(const std::vector<SectionRow> &rows, const SectionCheckTexts &texts, StepReader &r,
                   std::vector<SectionRecord> &out)
{
    if (r.failed())
        return false;
    const int count = int(rows.size());
    if (count == 0) {
        r.fail({texts.noSection}, texts.gridField);
        return false;
    }
    std::vector<SectionRecord> sections;
    QStringList notPositive;
    for (int i = 0; i < count; ++i) {
        const SectionRow &row = rows[size_t(i)];
        const int n = i + 1;
        if (count == 1 && (TrimBlanks(cell(row, 1)).isEmpty() || TrimBlanks(cell(row, 2)).isEmpty())) {
            r.fail({texts.noSection}, texts.gridField);
            return false;
        }
        SectionRecord s;
        // Fi, Li, Gi and Kc are numbers; the kind is kept only as the grid holds it.
        double *targets[] = {&s.Fi, &s.Li, &s.Gi, &s.Kc};
        const int columns[] = {1, 2, 3, 5};
        for (int c = 0; c < 4; ++c) {
            const QString text = cell(row, columns[c]);
            const auto v = ParseNumber(text);
            if (!v) {
                QStringList messages = NumberEntryFailureMessages(text);
                messages[0] = badNumber(text, n);
                r.fail(messages, texts.gridField);
                return false;
            }
            *targets[c] = *v;
        }
        // A section without a flow area divides by zero in every loss equation: one row is refused
        // outright, several rows name each such section and are refused together.
        if (s.Fi <= 0) {
            if (count == 1 && !(texts.negativeSingleAsRow && s.Fi < 0)) {
                r.fail({texts.noSection}, texts.gridField);
                return false;
            }
            notPositive << badNumber(cell(row, 1), n);
        }
        s.material = cell(row, 4);
        s.kind = TrimBlanks(cell(row, 6)).toInt();
        sections.push_back(s);
    }
    if (!notPositive.isEmpty()) {
        r.fail(notPositive, texts.gridField);
        return false;
    }
    // out is written only here, after every row has passed, so a refused grid leaves the caller's
    // sections untouched.
    out = sections;
    const auto heading = [&] {
        if (!texts.headingName.isEmpty())
            r.line(texts.headingKind, texts.headingName, QString());
    };
    if (count > 1) {
        r.given(texts.countName, QString::number(count));
        heading();
    } else {
        heading();
    }
    for (int i = 0; i < count; ++i) {
        const SectionRow &row = rows[size_t(i)];
        const SectionRecord &s = sections[size_t(i)];
        const QString n = QString::number(i + 1);
        r.given(QStringLiteral("Площадь сечения участка ") + n + QStringLiteral(": "),
                cell(row, 1) + QStringLiteral(" м2"));
        r.given(QStringLiteral("Длина участка ") + n + QStringLiteral(": "),
                cell(row, 2) + QStringLiteral(" м"));
        r.given(texts.materialName(i + 1), s.material);
        r.assumed(QStringLiteral("Kc (") + s.material + QStringLiteral("):"), StepReader::echoNumber(s.Kc));
        if (s.Gi > 0)
            r.assumed(texts.coefficientName(i + 1, count), cell(row, 3));
    }
    return true;
}

} // namespace zarnik
