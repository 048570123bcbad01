// zarnik-cli curtain: the air curtain calculation of a project file, as its window runs it.
#include "cli/Command.h"
#include "common/Calculation.h"
#include "curtains/CurtainProjectFile.h"
#include "curtains/CurtainRun.h"

#include <QFileInfo>

namespace zarnik {

namespace {

// Input refusals exit with 2. Failures of the project load or the catalogue use
// ExitCode(CalcStatus::Failure), which is 4.
constexpr int kRefused = ExitCode(CalcStatus::Refused);

// The arguments are parsed by hand: one positional project file and an optional --index, either as
// a separate value or in "=" form. The extension picks the family, and both checks on the index
// run before any file is read. Then the project is loaded, the catalogue rows are fetched, and the
// curtain is run. With --index it is run again, and the grid is printed as title TAB value lines.
int runCurtain(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (AsksForHelp(args)) {
        out << "Usage: zarnik-cli curtain FILE.ormprj|FILE.telprj|FILE.vilarprj [--index NN]\n"
               "Расчет воздушной завесы по файлу проекта: строки таблицы результатов "
               "(заголовок<TAB>значение).\n"
               "--index NN: затем другой индекс завесы (01..10), как в окне результатов.\n";
        out.flush();
        return ExitCode(CalcStatus::Done);
    }
    QString file;
    std::optional<QString> index;
    // A second positional argument, or any other "--" option, is refused as unknown. A later
    // --index replaces an earlier one.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--index")) {
            // "--index" as the last argument has no value to take.
            if (i + 1 >= args.size())
                return CliFail(err, {QStringLiteral("--index: нужен индекс завесы 01..10")}, kRefused);
            index = args.at(++i);
        } else if (a.startsWith(QLatin1String("--index="))) {
            // mid(8) skips the eight characters of "--index=". "--index=" with nothing after it
            // yields an empty string.
            index = a.mid(8);
        } else if (file.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            file = a;
        } else {
            return CliFail(err, {QStringLiteral("Неизвестный параметр: ") + a}, kRefused);
        }
    }
    if (file.isEmpty())
        return CliFail(err, {QStringLiteral("Нужен файл проекта *.ormprj, *.telprj или *.vilarprj")},
                       kRefused);
    const std::optional<CurtainFamily> family = FamilyForExtension(QFileInfo(file).suffix());
    if (!family)
        return CliFail(
            err, {QStringLiteral("Файл проекта должен иметь расширение .ormprj, .telprj или .vilarprj")},
            kRefused);
    // An empty value skips the list check. The optional is still set, though, so it meets the MAGR
    // check and reaches the rerun.
    if (index && !index->isEmpty() && !SlotIndexTexts().contains(*index))
        return CliFail(err, {QStringLiteral("--index: индекс завесы 01..10")}, kRefused);
    if (index && *family == CurtainFamily::MAGR)
        return CliFail(err, {QStringLiteral("--index: у завес серии \"Вилар\" нет выбора индекса завесы")},
                       kRefused);

    const CurtainProjectLoad load = LoadCurtainProject(*family, file);
    if (load.status != CalcStatus::Done)
        return CliFail(err, load.messages, ExitCode(CalcStatus::Failure));
    QString error;
    const CurtainRowLookup rows = CatalogueCurtainRows(*family, &error);
    if (!rows)
        return CliFail(err, {error}, ExitCode(CalcStatus::Failure));
    CurtainOutcome run = RunCurtain(*family, load.input, rows);
    // The rerun starts from the first run's choice and happens only after that run succeeded. Its
    // outcome replaces the first one, so a failing rerun reports its own messages with exit code
    // 2.
    if (run.ok() && index)
        run = RerunWithSlotIndex(run.result.choice, *index);
    if (!run.ok())
        return CliFail(err, run.failure.messages, kRefused);
    for (const CurtainLine &line : run.result.grid)
        out << line.title << '\t' << line.value << '\n';
    out.flush();
    return ExitCode(CalcStatus::Done);
}

} // namespace

CliCommand CurtainCommand()
{
    return {QStringLiteral("curtain"),
            QStringLiteral("расчет воздушной завесы ОРМ, ТЕЛ или МАГР по файлу проекта"),
            QStringLiteral("FILE.ormprj|FILE.telprj|FILE.vilarprj [--index NN]"),
            [](const QStringList &) { return false; }, runCurtain};
}

} // namespace zarnik
