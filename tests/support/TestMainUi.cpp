#include "AccessibiliteControles.h"
#include "DialoguesFenetres.h"
#include "Support.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    PreparerEnvironnementTest(argv[0]);
    // Qt's own texts in French, as in the program: a window test that meets English fails.
    InstallerTraductionQt();
    // The accessibility layer as the program registers it at start.
    InstallerAccessibiliteControles();
    // Commit hook and screen values, but boxes stay non-blocking: a box no test answers can't hang a run.
    InitialiserDialoguesFenetres(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
