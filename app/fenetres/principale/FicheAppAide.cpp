// F1 help of the main window and of every window of the program.

#include "AideContextuelle.h"
#include "FicheApp.h"

#include "DefGlobal.h"
#include "Fiches.h"
#include "Fichiers.h"
#include "Messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

namespace
{
// The function-local static starts empty, and an empty value means no directory has been imposed.
QString& RepertoireAideImpose()
{
    static QString repertoire;
    return repertoire;
}

// Returns empty when no help directory is found. Otherwise the page is the directory followed by
// the context number and ".html", so context 12 gives the directory plus "12.html".
QString FichierPage(int contexte)
{
    const QString repertoire = RepertoireAide();
    if (repertoire.isEmpty())
        return QString();
    return repertoire + QString::number(contexte) + QStringLiteral(".html");
}

/// F1 pressed in a window other than the main one opens the help of its focused control.
class TFiltreAideF1 : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* objet, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* touche = static_cast<QKeyEvent*>(event);
        const auto* controle = qobject_cast<QWidget*>(objet);
        // Only F1 with no modifier is handled. Keys in the main window are left to
        // AideContextClick, so each press opens help once.
        if (touche->key() != Qt::Key_F1 || touche->modifiers() != Qt::NoModifier || !controle ||
            qobject_cast<const TFicheApp*>(controle->window()))
            return false;
        AfficherAide(ContexteAideControle(controle));
        // Returning true consumes the key, so the focused control never sees the F1.
        return true;
    }
};
} // namespace

int ContexteAideControle(const QWidget* controle)
{
    // The walk climbs from the control through its parents and stops after the first window. The
    // first non-zero context found wins, and a null control falls straight to the default.
    for (const QWidget* w = controle; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (const int contexte = LireContexteAide(w))
            return contexte;
    return ContexteAideDefaut;
}

QString RepertoireAide()
{
    if (!RepertoireAideImpose().isEmpty())
        return CompleterRepertoire(RepertoireAideImpose());
    // An imposed directory takes precedence. Otherwise the two candidates are tried in order, and
    // cleanPath resolves the "../" in the second one.
    for (const QString& candidat : {RepertoireApplication + QStringLiteral("aide"),
                                    RepertoireApplication + QStringLiteral("../share/vornelle/aide")})
        if (QFileInfo(candidat).isDir())
            return CompleterRepertoire(QDir::cleanPath(candidat));
    return QString();
}

QString DefinirRepertoireAide(const QString& repertoire)
{
    // Returns the previous value, so a caller can restore it afterwards.
    return std::exchange(RepertoireAideImpose(), repertoire);
}

QString PageAide(int contexte)
{
    // If the context has no page, the default context's page is used instead.
    for (const int candidat : {contexte, ContexteAideDefaut}) {
        const QString page = FichierPage(candidat);
        if (!page.isEmpty() && QFileInfo(page).isFile())
            return page;
    }
    return QString();
}

bool AfficherAide(int contexte)
{
    const QString page = PageAide(contexte);
    if (page.isEmpty()) {
        // The message names the expected path, or only the file name when no help directory was
        // found.
        AfficherAttention(QStringLiteral("L'aide du logiciel est introuvable : la page \"%1\" n'existe pas.")
                              .arg(FichierPage(contexte).isEmpty() ? QString::number(contexte) + QStringLiteral(".html")
                                                                   : FichierPage(contexte)));
        return false;
    }
    if (ExecuterFichier(page) != ExecutionReussie) {
        AfficherAttention(QStringLiteral("L'aide \"%1\" n'a pas pu être affichée : aucun navigateur Web n'a pu "
                                         "l'ouvrir.")
                              .arg(page));
        return false;
    }
    return true;
}

void InstallerAideF1()
{
    static TFiltreAideF1* filtre = nullptr;
    // The filter is installed once and is parented to the application, which owns it.
    if (filtre || !qApp)
        return;
    filtre = new TFiltreAideF1(qApp);
    qApp->installEventFilter(filtre);
}

void TFicheApp::AideContextClick()
{
    QWidget* focus = QApplication::focusWidget();
    // The focused control is used only when it belongs to this window; otherwise the help shown is
    // the window's own context.
    AfficherAide(ContexteAideControle(focus && focus->window() == this ? focus : this));
}
