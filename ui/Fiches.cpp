/*
 * Helpers shared by the program's windows: integer dynamic properties (help context, Tag), fades
 * that step a window's opacity, enabling a control together with its background, finding a
 * numbered control by name, and the screen's colour count. The wait lives in one replaceable slot
 * that Attendre consults on every call, so a wait installed with DefinirAttente also paces the
 * fades. NombreCouleursEcran is only read here, by AffichageCouleursLimitees.
 */
#include "Fiches.h"

#include "CouleursSysteme.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <limits>
#include <utility>

qint64 NombreCouleursEcran = 0;

namespace
{
// Names of the dynamic properties; any code that reads or writes the same names shares these
// values.
const char* const ProprieteContexteAide = "HelpContext";
const char* const ProprieteTag = "Tag";
// 255 / 17 = 15, so a fade in goes 17, 34, … 255 and a fade out goes 238, 221, … 0, each ending
// exactly at full or zero opacity after 15 steps.
constexpr int PasFondu = 17;
constexpr int AttenteFonduMs = 25;

// An absent property gives an invalid QVariant, whose toInt is 0, so an object without the
// property reads as 0, the same as a null object.
int LireEntier(const QObject* objet, const char* propriete)
{
    return objet ? objet->property(propriete).toInt() : 0;
}

void EcrireEntier(QObject* objet, const char* propriete, int valeur)
{
    if (objet)
        objet->setProperty(propriete, valeur);
}

// One step of a fade; false when the window went away while it was drawn.
bool EtapeFondu(const QPointer<QWidget>& fiche, int alpha)
{
    if (!fiche)
        return false;
    fiche->setWindowOpacity(alpha / 255.0);
    // The window is drawn at each step (shown just before, it is not even exposed yet).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Processing events can run code that deletes the window, which leaves the QPointer null, so
    // it is checked again before painting.
    if (!fiche)
        return false;
    // Unlike update, repaint paints at once, so each opacity step is seen before the wait.
    fiche->repaint();
    Attendre(AttenteFonduMs);
    return true;
}
} // namespace

namespace
{
std::function<void(int)>& AttenteInstallee()
{
    // A function-local static, built on first use, so the slot exists whatever order the files are
    // initialised in; while empty, the real sleep is used.
    static std::function<void(int)> attente;
    return attente;
}
} // namespace

void Attendre(int millisecondes)
{
    // An installed wait receives every value, even 0 or a negative one; the real sleep runs only
    // for a positive delay.
    if (const auto& attente = AttenteInstallee())
        attente(millisecondes);
    else if (millisecondes > 0)
        QThread::msleep(static_cast<unsigned long>(millisecondes));
}

std::function<void(int)> DefinirAttente(std::function<void(int)> attente)
{
    // std::exchange stores the new wait and returns the old one, so a test can put the old one
    // back when it is done.
    return std::exchange(AttenteInstallee(), std::move(attente));
}

int LireContexteAide(const QObject* objet)
{
    return LireEntier(objet, ProprieteContexteAide);
}

void DefinirContexteAide(QObject* objet, int contexteAide)
{
    EcrireEntier(objet, ProprieteContexteAide, contexteAide);
}

void AfficherFicheFondu(QWidget* fiche, bool fondu)
{
    if (!fiche || fiche->isVisible())
        return;
    if (!fondu) {
        fiche->setVisible(true);
        return;
    }
    int alpha = 0;
    // Opacity is set to 0 before showing, so the first frame is not drawn opaque.
    fiche->setWindowOpacity(0.0);
    fiche->setVisible(true);
    const QPointer<QWidget> garde(fiche);
    while (alpha < 255) {
        alpha += PasFondu;
        // Stops at once if the window is deleted during a step; it is then neither faded further
        // nor touched.
        if (!EtapeFondu(garde, alpha))
            return;
    }
}

void MasquerFicheFondu(QWidget* fiche, bool fondu)
{
    if (!fiche || !fiche->isVisible())
        return;
    if (fondu) {
        int alpha = 255;
        fiche->setWindowOpacity(1.0);
        const QPointer<QWidget> garde(fiche);
        while (alpha > 0) {
            alpha -= PasFondu;
            if (!EtapeFondu(garde, alpha))
                return;
        }
    }
    fiche->setVisible(false);
    // Shown again later without fading, the window must not stay transparent.
    fiche->setWindowOpacity(1.0);
}

void ActiverControle(QWidget* controle, bool active, const QColor& couleur)
{
    if (!controle)
        return;
    controle->setEnabled(active);
    QPalette palette = controle->palette();
    // QPalette::All sets every colour group, so the background also holds while the control is
    // disabled or inactive; Base colours entry fields and Window colours other controls.
    const QColor fond = active ? couleur : clBtnFace;
    palette.setColor(QPalette::All, QPalette::Base, fond);
    palette.setColor(QPalette::All, QPalette::Window, fond);
    controle->setPalette(palette);
}

void CentrerControle(QWidget* conteneur, QWidget* enfant)
{
    if (!conteneur || !enfant)
        return;
    // A child 40 wide in a container 100 wide goes to 30; a child 120 wide would give -10, which
    // is kept at 0.
    const int gauche = std::max(0, (conteneur->width() - enfant->width()) / 2);
    const int haut = std::max(0, (conteneur->height() - enfant->height()) / 2);
    enfant->setGeometry(gauche, haut, enfant->width(), enfant->height());
}

QObject* ChercherComposantNumero(QObject* composant, int numero)
{
    if (!composant || composant->objectName().isEmpty())
        return nullptr;
    // A window owns every control drawn on it, whatever panel holds them.
    QObject* proprietaire = composant->parent();
    // A window widget keeps its parent as owner; any other widget is searched from its window, and
    // findChild looks through all descendants.
    if (auto* widget = qobject_cast<QWidget*>(composant); widget && !widget->isWindow())
        proprietaire = widget->window();
    if (!proprietaire)
        return nullptr;
    // Only the last character is replaced: "Champ10" with 5 gives "Champ15", not "Champ5".
    const QString nom = composant->objectName().chopped(1) + QString::number(numero);
    return proprietaire->findChild<QObject*>(nom);
}

int LireTag(const QObject* objet)
{
    return LireEntier(objet, ProprieteTag);
}

void EcrireTag(QObject* objet, int tag)
{
    EcrireEntier(objet, ProprieteTag, tag);
}

void ActiverMenu(QAction* menu, bool valeur)
{
    if (!menu)
        return;
    menu->setVisible(valeur);
    menu->setEnabled(valeur);
}

bool ToucheControleEnfoncee()
{
    // Reads the keyboard state as it is now, rather than the state carried by the last event.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

qint64 CalculerNombreCouleurs(int bitsParPixel)
{
    // The clamp bounds the exponent; ldexp overflows to infinity for large exponents, and the next
    // test turns that into the largest qint64.
    const int exposant = std::clamp(bitsParPixel, 0, 65535);
    const double puissance = std::ldexp(1.0, exposant);
    // 2 to the 63 no longer fits in qint64. For example, 8 bits give 256, 24 bits give 16777216
    // and 0 bits give 1.
    if (puissance >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    return std::llround(puissance);
}

qint64 LireNombreCouleurs()
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // With no primary screen the depth counts as 0, which gives one colour and is treated as
    // limited.
    return CalculerNombreCouleurs(ecran ? ecran->depth() : 0);
}

bool AffichageCouleursLimitees()
{
    // This is also true before the count is taken, while it is still 0.
    return NombreCouleursEcran <= 256;
}

void AfficherAttentionControle(QWidget* controle, const QString& texte)
{
    // The box is always shown; the focus moves only to a control that can take it.
    if (controle && controle->isVisible() && controle->isEnabled() && controle->focusPolicy() != Qt::NoFocus)
        controle->setFocus(Qt::OtherFocusReason);
    AfficherAttention(texte);
}
