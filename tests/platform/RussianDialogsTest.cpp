/*
 * Checks that Qt's standard buttons read in Russian once the translations are installed, and how
 * FileDialogs chooses where a file dialog starts. Starting points fall back to the documents
 * folder. Each file kind remembers the folder of its last answered dialog in settings. Suggested
 * file names are built from a project name, with characters that a file name cannot hold replaced.
 */
#include "TestSupport.h"
#include "platform/Settings.h"
#include "platform/Translations.h"
#include "platform/ui/FileDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zarnik;
using zarnik::test::ScopedWorkFolder;

TEST(TranslationsTest, StandardButtonsSpeakRussian)
{
    // The translations are installed on the application object, so they stay in force for the
    // later tests in the same process.
    ASSERT_TRUE(InstallRussianTranslations(qApp));
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Сохранить"));
}

TEST(FileDialogStartTest, AMissingFolderOrABareNameStartsInTheDocumentsFolder)
{
    QTemporaryDir work;
    const QString documents = FileDialogs::documentsFolder();
    EXPECT_TRUE(QFileInfo(documents).isDir());
    EXPECT_EQ(FileDialogs::startingPoint(work.path()), work.path());
    // A missing folder starts in the documents folder, and a file in a missing folder keeps its
    // name there. An empty path gives the documents folder, and a file in an existing folder is
    // kept as given.
    EXPECT_EQ(FileDialogs::startingPoint(QStringLiteral("/nonexistent/Documents")), documents);
    EXPECT_EQ(FileDialogs::startingPoint(QStringLiteral("/nonexistent/Documents/Отчет.pdf")),
              QDir(documents).filePath(QStringLiteral("Отчет.pdf")));
    // A bare name would start in the current folder, the program's own.
    EXPECT_EQ(FileDialogs::startingPoint(QStringLiteral("Отчет.pdf")),
              QDir(documents).filePath(QStringLiteral("Отчет.pdf")));
    EXPECT_EQ(FileDialogs::startingPoint(QString()), documents);
    const QString inWork = QDir(work.path()).filePath(QStringLiteral("Новый.pdf"));
    EXPECT_EQ(FileDialogs::startingPoint(inWork), inWork);
}

TEST(FileDialogStartTest, EachKindOfFileStartsInItsLastFolder)
{
    // Removing LastFolders first makes every kind start with nothing remembered, whatever earlier
    // runs stored.
    Settings::open()->remove(QStringLiteral("LastFolders"));
    QTemporaryDir projects, reports;
    const QString documents = FileDialogs::documentsFolder();
    EXPECT_EQ(FileDialogs::folderOfKind(QStringLiteral("ormprj")), documents);

    FileDialogs::setNextAnswer(QDir(projects.path()).filePath(QStringLiteral("Ворота.ormprj")));
    FileDialogs::saveFileOfKind(nullptr, QString(), QStringLiteral("ormprj"), QStringLiteral("Проект.ormprj"),
                                QString());
    // Nothing is stored for ormprj yet, so the save starts at the documents folder with the
    // suggested name. Its answer then stores the projects folder for that kind.
    EXPECT_EQ(FileDialogs::lastStartingPoint(), QDir(documents).filePath(QStringLiteral("Проект.ormprj")));
    FileDialogs::setNextAnswer(reports.path());
    FileDialogs::directoryOfKind(nullptr, QString(), QStringLiteral("sheets"));
    FileDialogs::setNextAnswer(QString()); // a cancel remembers nothing
    FileDialogs::openFileOfKind(nullptr, QString(), QStringLiteral("ormprj"), QString());
    // The open starts in the folder the save stored, and its cancel leaves that folder in place.
    EXPECT_EQ(FileDialogs::lastStartingPoint(), projects.path());

    EXPECT_EQ(FileDialogs::folderOfKind(QStringLiteral("ormprj")), projects.path());
    EXPECT_EQ(FileDialogs::folderOfKind(QStringLiteral("sheets")), reports.path());
    EXPECT_EQ(FileDialogs::folderOfKind(QStringLiteral("telprj")), documents);
    // A remembered folder that is gone falls back to the documents folder.
    const QString gone = projects.path();
    projects.remove();
    EXPECT_EQ(FileDialogs::folderOfKind(QStringLiteral("ormprj")), documents) << gone.toStdString();
}

TEST(FileDialogStartTest, SuggestedFileNamesAreVisibleAndValid)
{
    // Empty, blank-only and ".." names fall back to Проект. A slash, colon, asterisk and question
    // mark each become an underscore.
    const struct
    {
        const char *name, *expected;
    } cases[] = {{"", "Проект.smkprj"},           {"   ", "Проект.smkprj"},        {"..", "Проект.smkprj"},
                 {"Корпус 2", "Корпус 2.smkprj"}, {"Блок А/Б", "Блок А_Б.smkprj"}, {"a:b*?", "a_b__.smkprj"}};
    for (const auto &c : cases)
        EXPECT_EQ(FileDialogs::suggestedFileName(QString::fromUtf8(c.name), QStringLiteral("smkprj")),
                  QString::fromUtf8(c.expected))
            << c.name;
    // The third argument replaces the default base name.
    EXPECT_EQ(FileDialogs::suggestedFileName(QString(), QStringLiteral("txt"), QStringLiteral("Отчет")),
              QStringLiteral("Отчет.txt"));
}
