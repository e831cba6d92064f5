/*
 * Hands an email to the desktop's mail program by running an external command without a shell, and
 * asks the desktop for the default mail client. The program names and the wait time live in
 * function-local statics. The Definir functions swap them and return the previous value, so a
 * caller can restore it. ExecuterProgramme is the single place that starts a process; it leaves a
 * program still running after the wait alive rather than killing it. ArgumentsCourrier filters the
 * subject, attachments and recipient before they become arguments.
 */
#include "Courrier.h"

#include "Messages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace
{
QString& ProgrammeCourrier()
{
    static QString programme = QStringLiteral("xdg-email");
    return programme;
}

QString& ProgrammeClientEmail()
{
    static QString programme = QStringLiteral("xdg-mime");
    return programme;
}

int& DelaiCourrier()
{
    // The wait for each external program, in milliseconds.
    static int delai = 5000;
    return delai;
}

enum class TIssueProgramme
{
    Reussi,
    Echoue,
    EnCours, ///< still running at the end of the wait: left running
};

// Runs `programme` with `arguments` (no shell), waiting at most `delai` ms while the window keeps
// repainting. A program still running then is left to itself, never killed: it may be the mail client.
TIssueProgramme ExecuterProgramme(const QString& programme, const QStringList& arguments, int delai,
                                  QByteArray* sortie = nullptr)
{
    // Allocated on the heap because a program still running after the wait must outlive this call;
    // it then deletes itself when it finishes.
    auto* processus = new QProcess;
    processus->setProgram(programme);
    processus->setArguments(arguments);
    // Input comes from the null device, so a program reading its input gets end-of-file at once.
    // Standard output is kept only when the caller asks for it.
    processus->setStandardInputFile(QProcess::nullDevice());
    if (!sortie)
        processus->setStandardOutputFile(QProcess::nullDevice());
    processus->setStandardErrorFile(QProcess::nullDevice());
    processus->start(QIODevice::ReadOnly);
    if (!processus->waitForStarted()) {
        delete processus;
        return TIssueProgramme::Echoue;
    }
    // With an application object, a local event loop ends at process exit or at the timeout.
    // ExcludeUserInputEvents lets the window repaint while clicks and keys wait. Without an
    // application object, a plain blocking wait is used.
    if (QCoreApplication::instance() && processus->state() != QProcess::NotRunning) {
        QEventLoop boucle;
        QTimer minuterie;
        minuterie.setSingleShot(true);
        QObject::connect(&minuterie, &QTimer::timeout, &boucle, &QEventLoop::quit);
        QObject::connect(processus, &QProcess::finished, &boucle, &QEventLoop::quit);
        minuterie.start(delai);
        boucle.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        processus->waitForFinished(delai);
    }
    if (processus->state() != QProcess::NotRunning) {
        QObject::connect(processus, &QProcess::finished, processus, &QObject::deleteLater);
        return TIssueProgramme::EnCours;
    }
    // Success needs a normal exit with code 0; a crash or a non-zero code counts as failure.
    const bool reussi = processus->exitStatus() == QProcess::NormalExit && processus->exitCode() == 0;
    if (sortie)
        *sortie = processus->readAllStandardOutput();
    delete processus;
    return reussi ? TIssueProgramme::Reussi : TIssueProgramme::Echoue;
}

bool EstCaractereInterdit(QChar c)
{
    // Any whitespace, control or format character, or any of ? & , ;, makes the address refused.
    return c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
           c == QLatin1Char('?') || c == QLatin1Char('&') || c == QLatin1Char(',') || c == QLatin1Char(';');
}
} // namespace

bool EstAdresseCourrierSimple(const QString& adresse)
{
    const QString texte = adresse.trimmed();
    // The address must contain "@", must not start with "-", and must not be a "mailto:" text, in
    // any case.
    if (!texte.contains(QLatin1Char('@')) || texte.startsWith(QLatin1Char('-')) ||
        texte.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return false;
    return std::none_of(texte.cbegin(), texte.cend(), EstCaractereInterdit);
}

QStringList ArgumentsCourrier(const QString& adresse, const QString& sujet, const QString& corps,
                              const QStringList& piecesJointes)
{
    QStringList arguments{QStringLiteral("--utf8")};
    QString objet = sujet;
    // Line breaks are removed from the subject so that it stays on one line.
    objet.remove(QLatin1Char('\r'));
    objet.remove(QLatin1Char('\n'));
    // The mail program refuses an option given an empty text: an empty subject or body is left out.
    if (!objet.isEmpty())
        arguments << QStringLiteral("--subject") << objet;
    if (!corps.isEmpty())
        arguments << QStringLiteral("--body") << corps;
    // Empty paths and paths that are not regular files are dropped without notice; the others are
    // passed as absolute paths.
    for (const QString& chemin : piecesJointes) {
        const QFileInfo fichier(chemin);
        if (!chemin.isEmpty() && fichier.isFile())
            arguments << QStringLiteral("--attach") << fichier.absoluteFilePath();
    }
    // The recipient comes last, after every option, and only as a plain address: the program would
    // take a leading "-" as an option and a "mailto:" address as a whole request of its own.
    if (EstAdresseCourrierSimple(adresse))
        arguments << adresse.trimmed();
    return arguments;
}

bool EnvoyerCourrierPiecesJointes(const QString& adresse, const QString& /*nom*/, const QString& sujet,
                                  const QString& corps, const QStringList& piecesJointes, bool /*accuseReception*/,
                                  bool /*dialogue*/)
{
    const TIssueProgramme issue = ExecuterProgramme(
        ProgrammeCourrier(), ArgumentsCourrier(adresse, sujet, corps, piecesJointes), DelaiCourrier());
    // Only a failure warns. A program still running counts as success, since the mail client may
    // still be open. The name, receipt and dialogue arguments are not used.
    if (issue == TIssueProgramme::Echoue) {
        AfficherAttention(QStringLiteral("Erreur à l'envoi du courrier"));
        return false;
    }
    return true;
}

bool EnvoyerCourrier(const QString& adresse, const QString& nom, const QString& sujet, const QString& corps,
                     const QString& pieceJointe, bool accuseReception, bool dialogue)
{
    // A single attachment becomes a one-element list; an empty path is then dropped by
    // ArgumentsCourrier.
    return EnvoyerCourrierPiecesJointes(adresse, nom, sujet, corps, QStringList{pieceJointe}, accuseReception,
                                        dialogue);
}

QString LireClientEmailDefaut()
{
    QByteArray sortie;
    const QStringList arguments{QStringLiteral("query"), QStringLiteral("default"),
                                QStringLiteral("x-scheme-handler/mailto")};
    if (ExecuterProgramme(ProgrammeClientEmail(), arguments, DelaiCourrier(), &sortie) != TIssueProgramme::Reussi)
        return QString();
    // Only the first line of the output, trimmed; empty when the query fails or is still running
    // at the end of the wait.
    return QString::fromUtf8(sortie).section(QLatin1Char('\n'), 0, 0).trimmed();
}

QString DefinirProgrammeCourrier(const QString& programme)
{
    return std::exchange(ProgrammeCourrier(), programme);
}

QString DefinirProgrammeClientEmail(const QString& programme)
{
    return std::exchange(ProgrammeClientEmail(), programme);
}

int DefinirDelaiCourrier(int millisecondes)
{
    return std::exchange(DelaiCourrier(), millisecondes);
}
