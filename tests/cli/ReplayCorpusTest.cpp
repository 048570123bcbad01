// The damaged project files of tests/fixtures/replay (one sound project of each format, damaged in
// each distinct way a file meets: cut short, bits flipped, lengths past their slot, numbers as nan,
// inf, 1e309 or 4e307, broken decimal markers, choices far out of range) replayed through the real
// zarnik-cli. Whatever a file holds, the program ends in time with one of its exit codes and never
// prints a value that is no number.
#include "TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Beyond this a run counts as hung (the slowest sound run takes a fraction of it, also under the
// sanitizers).
constexpr int kTimeoutMs = 10000;

QStringList commandFor(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix();
    if (suffix == QLatin1String("ormprj") || suffix == QLatin1String("telprj") ||
        suffix == QLatin1String("vilarprj"))
        return {QStringLiteral("curtain"), file};
    if (suffix == QLatin1String("tornprj"))
        return {QStringLiteral("torn"), file};
    if (suffix == QLatin1String("smkprj"))
        return {QStringLiteral("smokecalc"), file};
    if (suffix == QLatin1String("podporprj"))
        return {QStringLiteral("pressurization"), file};
    if (suffix == QLatin1String("pritochprj"))
        return {QStringLiteral("modular"), QStringLiteral("--kind"), QStringLiteral("1"), file};
    return {};
}

struct Replay
{
    QString file;
    std::unique_ptr<QProcess> process;
    QElapsedTimer clock;
};

} // namespace

TEST(ReplayCorpusTest, DamagedProjectsEndInTimeWithAnExitCodeAndNoNonNumbers)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QDir corpus(QStringLiteral(ZARNIK_FIXTURES_DIR "/replay"));
    const QFileInfoList files = corpus.entryInfoList(QDir::Files, QDir::Name);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TEMP"), work.path());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    static const QRegularExpression nonNumber(QStringLiteral("\\b(inf|nan)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);

    int replayed = 0;
    // A few runs at a time: the corpus stays a matter of seconds.
    std::vector<Replay> running;
    auto finish = [&](Replay &r) {
        const bool ended = r.process->waitForFinished(std::max(0, kTimeoutMs - int(r.clock.elapsed())));
        if (!ended) {
            r.process->kill();
            r.process->waitForFinished();
        }
        const QString name = QFileInfo(r.file).fileName();
        EXPECT_TRUE(ended) << name.toStdString() << ": no end within " << kTimeoutMs << " ms";
        if (!ended)
            return;
        EXPECT_EQ(r.process->exitStatus(), QProcess::NormalExit) << name.toStdString() << ": crashed";
        const int code = r.process->exitCode();
        EXPECT_TRUE(code >= 0 && code <= 4) << name.toStdString() << ": exit " << code << "\n"
                                            << r.process->readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(r.process->readAllStandardOutput());
        const QRegularExpressionMatch bad = nonNumber.match(out);
        EXPECT_FALSE(bad.hasMatch()) << name.toStdString() << ": prints \"" << bad.captured().toStdString()
                                     << "\"\n"
                                     << out.toStdString();
        ++replayed;
    };
    for (const QFileInfo &info : files) {
        const QStringList args = commandFor(info.filePath());
        if (args.isEmpty())
            continue;
        Replay r{info.filePath(), std::make_unique<QProcess>(), {}};
        r.process->setProcessEnvironment(env);
        r.process->setWorkingDirectory(work.path());
        r.process->start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"), args);
        r.clock.start();
        running.push_back(std::move(r));
        if (running.size() == 4) {
            for (Replay &each : running)
                finish(each);
            running.clear();
        }
    }
    for (Replay &each : running)
        finish(each);
    // Nine kinds of damage for each of the seven formats.
    EXPECT_EQ(replayed, 63);
}
