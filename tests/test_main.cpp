// Test entry point: one QApplication for the whole run (offscreen), and a throwaway settings
// file and working folder so tests never touch the user's own.
#include "TestSupport.h"

#include "platform/Settings.h"
#include "platform/WorkFolder.h"
#include "platform/ui/SharedWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    zarnik::Settings::setFileForTests(scratch.filePath(QStringLiteral("settings.ini")));
    zarnik::WorkFolder::setPath(scratch.path());
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The windows that exist once have no owner in tests: they go before the application does.
    zarnik::DeleteSharedWindows();
    return result;
}
