#pragma once

// The start of the benchmark programs that draw charts.

#include "DefGlobal.h"
#include "ExecutionBancs.h"
#include "Messages.h"
#include "ParametresRegionaux.h"

#include <QApplication>

/// The charts are widgets of a graphics scene: they need a widget application, though nothing is shown.
/// The program-wide values and French regional settings are set, every box is answered at once, then
/// the benchmarks that the command line selects run.
inline int ExecuterBancsGraphiques(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InitialiserDefGlobal(QString::fromLocal8Bit(argv[0]));
    DefinirParametresRegionaux(TParametresRegionaux::Francais());
    TReponsesDialogues reponses; // no box may block a run
    return ExecuterBancs(argc, argv);
}
