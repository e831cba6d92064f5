#include "SaisieFichier.h"

#include "AccessibiliteControles.h"
#include "CodePage1252.h"
#include "ModeleTableau.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <QWindow>

namespace
{
// Long enough to read the message; the next refusal shows it again.
constexpr int DureeBulleMs = 6000;

/// The balloon: a tool tip window, which never takes the keyboard nor the mouse, described as a notification.
class TBulleSaisie : public QLabel, public TControleAccessible
{
public:
    explicit TBulleSaisie(QWidget* champ)
        : QLabel(champ,
                 Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
          FChamp(champ)
    {
        InstallerAccessibiliteControles();
        setObjectName(QStringLiteral("BulleSaisie"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        // It lies over the next control: a click there reaches that control, as if the balloon were not there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setPalette(QToolTip::palette());
        setFont(champ->font());
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(3);
        FFin.setSingleShot(true);
        connect(&FFin, &QTimer::timeout, this, &QWidget::hide);
        // Typing on leaves it up, to be read; leaving the field, or its going from the screen, ends it.
        champ->installEventFilter(this);
    }

    QWidget* Champ() const { return FChamp; }

    void Montrer(const QString& message, const QPoint& position)
    {
        hide();
        setText(message);
        adjustSize();
        move(position);
        show();
        // The X11 platform sets the input shape that lets the clicks through only on a change of the
        // window's flags, not when it makes the window.
        if (QWindow* fenetre = windowHandle(); fenetre && fenetre->flags().testFlag(Qt::WindowTransparentForInput)) {
            fenetre->setFlag(Qt::WindowTransparentForInput, false);
            fenetre->setFlag(Qt::WindowTransparentForInput, true);
        }
        raise();
        // Qt tells nothing of a tool tip window shown; a screen reader reads a notification when it shows.
        QAccessibleEvent montre(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&montre);
        FFin.start(DureeBulleMs);
    }

    QAccessible::Role RoleAccessible() const override { return QAccessible::Notification; }
    QString TexteAccessible(QAccessible::Text texte) const override
    {
        return texte == QAccessible::Name ? text() : QString();
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const QEvent::Type type = evenement->type();
        if (objet == FChamp && (type == QEvent::FocusOut || type == QEvent::Hide))
            hide();
        // A press anywhere ends it too, going on to where it was made.
        if (type == QEvent::MouseButtonPress || type == QEvent::NonClientAreaMouseButtonPress)
            hide();
        return false;
    }
    void showEvent(QShowEvent* evenement) override
    {
        qApp->installEventFilter(this);
        QLabel::showEvent(evenement);
    }
    void hideEvent(QHideEvent* evenement) override
    {
        qApp->removeEventFilter(this);
        QLabel::hideEvent(evenement);
    }

private:
    QWidget* FChamp;
    QTimer FFin;
};

QPointer<TBulleSaisie>& Bulle()
{
    static QPointer<TBulleSaisie> bulle;
    return bulle;
}

/// Refuses, in front of the edit's own validator, a text holding a character that the file cannot keep:
/// the edit then undoes the change that brought it.
class TValidateurFichier : public QValidator
{
public:
    TValidateurFichier(QLineEdit* edition, const QValidator* suivant)
        : QValidator(edition), FEdition(edition), FSuivant(suivant)
    {
    }

    State validate(QString& texte, int& position) const override
    {
        // One space for another, one for one: the caret stays where it is.
        texte = BlancsFichier(texte);
        if (RefuserTexteHorsFichier(FEdition, texte))
            return Invalid;
        return FSuivant ? FSuivant->validate(texte, position) : Acceptable;
    }

    void fixup(QString& texte) const override
    {
        if (FSuivant)
            FSuivant->fixup(texte);
    }

private:
    QLineEdit* FEdition;
    QPointer<const QValidator> FSuivant;
};
} // namespace

QString MessageCaractereHorsFichier(const QString& caractere)
{
    QString nom = caractere;
    const QList<uint> code = caractere.toUcs4();
    if (code.size() == 1) {
        switch (QChar::category(code[0])) {
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
            // Written as it is, the message would show nothing between its quotes.
            nom = QStringLiteral("U+%1").arg(QString::number(code[0], 16).toUpper(), 4, QLatin1Char('0'));
            break;
        default:
            break;
        }
    }
    return QString::fromUtf16(u"Le caractère « %1 » ne peut pas être enregistré dans le fichier.").arg(nom);
}

QString BlancsFichier(QString texte)
{
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte.at(i).unicode();
        if (c == 0x202F)
            texte[i] = QChar(0x00A0);
        else if ((c >= 0x2000 && c <= 0x200A) || c == 0x205F)
            texte[i] = QLatin1Char(' ');
    }
    return texte;
}

bool RefuserTexteHorsFichier(QWidget* champ, QStringView texte, const QRect& zone)
{
    const QString caractere = CaractereHorsWindows1252(texte);
    if (caractere.isEmpty())
        return false;
    if (!champ)
        return true;
    QPointer<TBulleSaisie>& bulle = Bulle();
    if (bulle && bulle->Champ() != champ)
        delete bulle.data();
    if (!bulle)
        bulle = new TBulleSaisie(champ);
    const QRect place = zone.isValid() ? zone : champ->rect();
    bulle->Montrer(MessageCaractereHorsFichier(caractere), champ->mapToGlobal(place.bottomLeft() + QPoint(0, 2)));
    return true;
}

QWidget* BulleSaisieAffichee()
{
    TBulleSaisie* bulle = Bulle();
    return bulle && bulle->isVisible() ? bulle : nullptr;
}

void LimiterSaisieFichier(QLineEdit* edition)
{
    if (!edition || dynamic_cast<const TValidateurFichier*>(edition->validator()))
        return;
    edition->setValidator(new TValidateurFichier(edition, edition->validator()));
}

bool ColonneTexteFichier(const TColonneTableau& colonne)
{
    return colonne.Type == TTypeColonne::Texte;
}
