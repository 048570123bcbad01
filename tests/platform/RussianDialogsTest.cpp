#include "TestSupport.h"
#include "platform/Translations.h"
#include "platform/WorkFolder.h"
#include "platform/ui/FileDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zarnik;
using zarnik::test::ScopedWorkFolder;

TEST(TranslationsTest, StandardButtonsSpeakRussian)
{
    ASSERT_TRUE(InstallRussianTranslations(qApp));
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Сохранить"));
}

TEST(FileDialogStartTest, AMissingFolderStartsInTheWorkFolder)
{
    // Scoped: the folder of the test run comes back, never the machine's temporary folder.
    ScopedWorkFolder work;
    EXPECT_EQ(FileDialogs::startingPoint(work.path()), work.path());
    EXPECT_EQ(FileDialogs::startingPoint(QStringLiteral("/nonexistent/Documents")), QDir(work.path()).path());
    EXPECT_EQ(FileDialogs::startingPoint(QStringLiteral("/nonexistent/Documents/Отчет.pdf")),
              QDir(work.path()).filePath(QStringLiteral("Отчет.pdf")));
    const QString inWork = QDir(work.path()).filePath(QStringLiteral("Новый.pdf"));
    EXPECT_EQ(FileDialogs::startingPoint(inWork), inWork);
}
