#include "PersoEdit.h"

#include "CodePage1252.h"
#include "CouleursSysteme.h"
#include "DocumentIni.h"
#include "Erreurs.h"
#include "Formatage.h"
#include "Messages.h"
#include "Nombres.h"
#include "ParametresRegionaux.h"
#include "SaisieFichier.h"
#include "Textes.h"
#include "ValidationSaisie.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace
{
// Largest magnitude read by AsFloat: the whole units of the money range, so that the value scaled by
// 10 000 (the rate's comparison) stays inside 64 bits even after a round trip through a double.
constexpr long double LimiteReel = 922337203685477.0L;

bool EstChiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool EstLettreSimple(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// A character the user types, as opposed to a control key (Backspace, Ctrl+A...).
bool EstImprimable(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() != 0x7F;
}

// A key that types its text into a line edit: printable, and not with Ctrl alone or Ctrl+Shift (those are
// the edit's shortcuts; Ctrl+Alt is AltGr on some keyboards and types).
bool EstFrappe(const QKeyEvent* evenement)
{
    const Qt::KeyboardModifiers m = evenement->modifiers() & ~Qt::KeypadModifier;
    const QString texte = evenement->text();
    return !texte.isEmpty() && std::all_of(texte.begin(), texte.end(), EstImprimable) && m != Qt::ControlModifier &&
           m != (Qt::ControlModifier | Qt::ShiftModifier);
}

// The character that a key event stands for, as a typed character: Enter 13, Escape 27, Backspace 8,
// or its single text; null for anything else.
QChar CaractereTouche(const QKeyEvent* evenement)
{
    switch (evenement->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Backspace:
        return QChar(8);
    default:
        return evenement->text().size() == 1 ? evenement->text().at(0) : QChar();
    }
}

// The text of a value as the value properties read it: without the regional thousands separators.
std::optional<Currency> MontantTexte(const QString& texte)
{
    Currency montant;
    if (!AnalyserMontant(SupprimerSeparateurMilliers(texte), ParametresRegionaux().SeparateurDecimal, montant))
        return std::nullopt;
    return montant;
}

std::optional<long double> ReelTexte(const QString& texte)
{
    long double valeur = 0;
    if (!AnalyserReel(SupprimerSeparateurMilliers(texte), ParametresRegionaux().SeparateurDecimal, valeur))
        return std::nullopt;
    return valeur;
}

std::optional<qint32> EntierTexte(const QString& texte)
{
    bool ok = false;
    const qint32 valeur = SupprimerSeparateurMilliers(texte).toInt(&ok, 10);
    return ok ? std::optional<qint32>(valeur) : std::nullopt;
}

QString MessageValeurIllisible(TGenreValeur genre, const QString& texte)
{
    const char16_t* nom = genre == gvMontant ? u"un montant" : genre == gvEntier ? u"un nombre entier" : u"un nombre";
    return QString::fromUtf16(u"« %1 » n'est pas %2 valide.").arg(ValeurCitee(texte), QString::fromUtf16(nom));
}

// Throws when `texte`, not blank, is no value that the value property of `genre` can read, rather than let it
// be read as 0 (TPersoEdit::VerifierValeur).
void VerifierTexteValeur(TGenreValeur genre, const QString& brut)
{
    const QString texte = RognerTexte(brut).toString();
    if (texte.isEmpty())
        return;
    const std::optional<long double> nombre = ReelTexte(texte);
    switch (genre) {
    case gvMontant:
        if (MontantTexte(texte))
            return;
        if (nombre)
            Currency::SignalerDepassement();
        break;
    case gvEntier:
        if (EntierTexte(texte))
            return;
        if (nombre && *nombre == std::trunc(*nombre))
            throw EErreurIntervalle(QString::fromUtf16(
                u"Nombre hors limites : la valeur doit être comprise entre -2 147 483 648 et 2 147 483 647."));
        break;
    case gvNombre:
        if (nombre && std::fabs(*nombre) <= LimiteReel)
            return;
        if (nombre)
            throw EErreurIntervalle(QString::fromUtf16(
                u"Nombre hors limites : la valeur dépasserait 922 337 203 685 477 en valeur absolue."));
        break;
    }
    throw EErreurConversion(MessageValeurIllisible(genre, texte));
}
} // namespace

std::optional<QChar> FiltrerCaractere(const TReglesSaisie& regles, QChar c, bool toucheDecimale)
{
    const QChar decimal = ParametresRegionaux().SeparateurDecimal;
    if (toucheDecimale && regles.CharCase == ccValue)
        c = decimal;
    if (regles.AlphaOnly && c != QLatin1Char(' ') && !EstLettreSimple(c))
        return std::nullopt;
    if (regles.NoChar.contains(c))
        return std::nullopt;
    switch (regles.CharCase) {
    case ccNumeric:
        if (EstChiffre(c) || regles.CharAdd.isEmpty() || regles.CharAdd.contains(c))
            return c;
        return std::nullopt;
    case ccValue:
        if (EstChiffre(c) || c == decimal)
            return c;
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && regles.Signed)
            return c;
        return std::nullopt;
    default:
        return c;
    }
}

std::optional<QString> TexteValeur(const QString& texte, const QString& masque, bool signe, bool formate)
{
    const QChar decimal = ParametresRegionaux().SeparateurDecimal;
    long double valeur = 0;
    if (!AnalyserReel(SupprimerSeparateurMilliers(texte), decimal, valeur))
        return std::nullopt;
    if (formate)
        return FormaterNombreMasque(masque, signe, valeur);
    const bool plus = signe && valeur > 0;
    return (plus ? QStringLiteral("+") : QString()) + ConvertirReelEnTexteSeparateur(valeur, decimal);
}

QRect RectangleBoutonSaisie(const QRect& client, int largeur, bool aGauche)
{
    const int gauche = aGauche ? client.left() : client.left() + client.width() - largeur;
    return QRect(gauche, client.top(), largeur, client.height());
}

TDessinBoutonSaisie CalculerDessinBoutonSaisie(const QRect& bouton, bool enfonce, bool marque)
{
    // Right and bottom edges are taken past the last pixel, as the rectangle's own sides.
    const int p = enfonce ? 1 : 0;
    const int w = bouton.width();
    const int a = qMax(1, w / 8);
    const int x = bouton.left() + (w - a) / 2 + p;
    const int y = bouton.top() + bouton.height() / 2 + p + 1;
    TDessinBoutonSaisie dessin;
    dessin.Points = {QRect(x - 2 * a, y, a, a), QRect(x, y, a, a), QRect(x + 2 * a, y, a, a)};
    if (marque) {
        const int mx = bouton.left() + bouton.width() + p;
        const int my = bouton.top() + p;
        dessin.Marque << QPoint(mx - 8, my + 3) << QPoint(mx - 4, my + 3) << QPoint(mx - 4, my + 7);
    }
    return dessin;
}

TPersoEdit::TPersoEdit(QWidget* parent) : QLineEdit(parent)
{
    InstallerAccessibiliteControles();
    // The look does not follow the desktop theme: the fixed table of desktop colours.
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Base, clWindow);
    palette.setColor(QPalette::All, QPalette::Text, clWindowText);
    palette.setColor(QPalette::Disabled, QPalette::Text, clGrayText);
    palette.setColor(QPalette::All, QPalette::Highlight, clHighlight);
    palette.setColor(QPalette::All, QPalette::HighlightedText, clHighlightText);
    setPalette(palette);
    // A dropped text would escape the key filter; single-line edits of the class library take no drop.
    setAcceptDrops(false);
    // The upper- and lower-case styles turn a text set by the program as well.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& texte) {
        const QString casse = AppliquerCasse(texte);
        if (casse == texte)
            return;
        const bool modifie = isModified();
        const int position = cursorPosition();
        setText(casse);
        setModified(modifie);
        setCursorPosition(position);
    });
    SurEntreeSaisie(this, [this] { EntrerChamp(); });
    SurSortieSaisie(this, [this] { QuitterChamp(); });
}

TPersoEdit::~TPersoEdit()
{
    // Losing the focus while being destroyed is no leaving: the handlers must not run on a dying edit.
    FDetruit = true;
    if (hasFocus())
        clearFocus();
}

void TPersoEdit::setCharCase(TCharCase valeur)
{
    if (valeur == FRegles.CharCase)
        return;
    FRegles.CharCase = valeur;
    // As a window created again with the new style: the text is set once more, in the new case.
    DefinirTexteProgramme(AppliquerCasse(text()));
}

QString TPersoEdit::AppliquerCasse(QString texte) const
{
    // One character for one, as the edit styles do ("ß" stays). A letter whose other case the file
    // cannot hold ("µ", "ƒ") stays as it is.
    if (FRegles.CharCase != ccUpper && FRegles.CharCase != ccLower)
        return texte;
    for (QChar& c : texte) {
        const QChar casse = FRegles.CharCase == ccUpper ? c.toUpper() : c.toLower();
        if (!FTexteFichier || CaractereHorsWindows1252(QStringView(&casse, 1)).isEmpty())
            c = casse;
    }
    return texte;
}

void TPersoEdit::setFormatValue(const QString& valeur)
{
    FFormatValue = valeur;
    AppliquerTexteValeur(true);
}

void TPersoEdit::setShowSign(bool valeur)
{
    FShowSign = valeur;
    AppliquerTexteValeur(true);
}

void TPersoEdit::setShowButton(bool valeur)
{
    FShowButton = valeur;
    setMouseTracking(valeur);
    if (!valeur)
        unsetCursor();
    PlacerTexte();
}

void TPersoEdit::setButtonLeft(bool valeur)
{
    FButtonLeft = valeur;
    PlacerTexte();
}

void TPersoEdit::setButtonMark(bool valeur)
{
    FButtonMark = valeur;
    update();
}

void TPersoEdit::setButtonMarkColor(const QColor& valeur)
{
    FButtonMarkColor = valeur;
    update();
}

void TPersoEdit::setEditMask(const QString& masque)
{
    if (FActiveEditMask)
        setInputMask(masque);
    else
        FOldEditMask = masque;
}

void TPersoEdit::setActiveEditMask(bool valeur)
{
    if (valeur == FActiveEditMask)
        return;
    FActiveEditMask = valeur;
    if (!valeur) {
        FOldEditMask = inputMask();
        setInputMask(QString());
    } else {
        setInputMask(FOldEditMask);
    }
}

Currency TPersoEdit::AsCurrency() const
{
    return MontantTexte(text()).value_or(Currency());
}

void TPersoEdit::setAsCurrency(Currency valeur)
{
    DefinirTexteProgramme(FormaterMontantMasque(FFormatValue, FShowSign, valeur));
}

long double TPersoEdit::AsFloat() const
{
    const std::optional<long double> valeur = ReelTexte(text());
    return valeur && std::fabs(*valeur) <= LimiteReel ? *valeur : 0;
}

void TPersoEdit::setAsFloat(long double valeur)
{
    DefinirTexteProgramme(FormaterNombreMasque(FFormatValue, FShowSign, valeur));
}

qint32 TPersoEdit::AsInteger() const
{
    return EntierTexte(text()).value_or(0);
}

void TPersoEdit::VerifierValeur() const
{
    VerifierTexteValeur(FGenreValeur, text());
}

void TPersoEdit::setAsInteger(qint32 valeur)
{
    DefinirTexteProgramme((FShowSign && valeur > 0 ? QStringLiteral("+") : QString()) + QString::number(valeur));
}

void TPersoEdit::RAZText(const QString& texte)
{
    DefinirTexteProgramme(texte);
    FOldText = text();
}

void TPersoEdit::DoExitChange()
{
    if (OnExitChange)
        OnExitChange(this);
}

bool TPersoEdit::CheckInputObligatory(const QString& sousChaine) const
{
    const QString texte = RognerTexte(text()).toString();
    const qsizetype premier = texte.indexOf(sousChaine);
    return !texte.isEmpty() && premier >= 0 && texte.indexOf(sousChaine, premier + 1) < 0;
}

QRect TPersoEdit::RectangleClient() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

QRect TPersoEdit::RectangleBouton() const
{
    return RectangleBoutonSaisie(RectangleClient(), LargeurBoutonSaisie, FButtonLeft);
}

void TPersoEdit::PlacerTexte()
{
    // The text keeps clear of the button, 3 pixels beyond it.
    const int marge = FShowButton ? LargeurBoutonSaisie + 3 : 0;
    setTextMargins(FButtonLeft ? marge : 0, 0, FButtonLeft ? 0 : marge, 0);
    update();
}

void TPersoEdit::DefinirTexteProgramme(const QString& texte)
{
    setText(texte);
    setModified(false);
}

bool TPersoEdit::AppliquerTexteValeur(bool formate)
{
    if (FRegles.CharCase != ccValue)
        return false;
    const std::optional<QString> valeur = TexteValeur(text(), FFormatValue, FShowSign, formate);
    if (!valeur)
        return false;
    DefinirTexteProgramme(*valeur);
    return true;
}

// --- Entering and leaving -------------------------------------------------------------------------

void TPersoEdit::EntrerChamp()
{
    if (FDetruit)
        return;
    FEntree = true;
    QPointer<TPersoEdit> garde(this);
    if (OnEnter)
        OnEnter(this);
    if (!garde)
        return;
    // Back after a refused leaving (by the focus or by a commit's notifications), the visit goes on
    // with its text of reference and the user's text until the field is left again.
    if (!FReentree) {
        setModified(false);
        FOldText = text();
    }
    AppliquerTexteValeur(false);
    selectAll();
}

void TPersoEdit::QuitterChamp()
{
    // Once per visit: not again while its own message box is up, and not for a field that the focus
    // only passed through while another field took it back.
    if (FDetruit || !FEntree || FEnSortie)
        return;
    FEntree = false;
    FReentree = false;
    FEnSortie = true;
    QPointer<TPersoEdit> garde(this);
    SortirChamp();
    if (garde)
        FEnSortie = false;
}

void TPersoEdit::PrendreValeurSortie()
{
    const QString saisi = text();
    const bool formate = AppliquerTexteValeur(true);
    QString refus;
    try {
        VerifierValeur();
    } catch (const EErreur& e) {
        refus = e.Message();
    }
    if (formate && refus.isEmpty())
        return;
    // Never read as 0 nor dropped without a word: the value of entry stays, as the window holds it.
    DefinirTexteProgramme(FOldText);
    if (!refus.isEmpty() && saisi != FOldText)
        AfficherErreur(refus);
}

void TPersoEdit::SortirChamp()
{
    QPointer<TPersoEdit> garde(this);
    if (FRegles.CharCase == ccValue && !text().isEmpty()) {
        PrendreValeurSortie();
        if (!garde)
            return;
    }
    if (isModified() && !RognerTexte(text()).isEmpty()) {
        // Both messages may follow each other: a short text is also checked for its form.
        if (RognerTexte(text()).size() < FMinLength)
            ErreurSaisie(QStringLiteral("La saisie doit avoir au moins %1 caractères.").arg(FMinLength));
        if (!garde)
            return;
        if (FCheckInput == ciEmail && !CheckInputObligatory(QStringLiteral("@")))
            ErreurSaisie(QStringLiteral("Cet email est incorrect."));
        else if (FCheckInput == ciURL && !CheckInputObligatory(QStringLiteral("www")))
            ErreurSaisie(QStringLiteral("Cette adresse Web est incorrecte."));
        else if (FCheckInput == ciNone && OnCheckInput)
            OnCheckInput(this);
        if (!garde)
            return;
        // A text that does not fit its mask only beeps.
        if (!inputMask().isEmpty() && !hasAcceptableInput())
            QApplication::beep();
        if (OnExit)
            OnExit(this);
        if (!garde)
            return;
    }
    if (text() != FOldText)
        DoExitChange();
}

void TPersoEdit::ErreurSaisie(const QString& message)
{
    // The field stays the one being edited, with its text of reference, from now on: a focus that the
    // box's window gives back to it on closing is already its return.
    FReentree = true;
    FEntree = true;
    AfficherMessage(message + QStringLiteral(" Vérifiez !"), TitreBoitesMessages(), MB_OK);
    setFocus(Qt::OtherFocusReason);
}

void TPersoEdit::focusInEvent(QFocusEvent* evenement)
{
    // The first focus of a window comes with its activation: that is an entry for a field not entered
    // yet, and the return to a field after its refused leaving (the focus taken back while the window
    // was inactive). The activation alone does not enter again a field being edited.
    if (evenement->reason() == Qt::ActiveWindowFocusReason && (!FEntree || FReentree))
        EntrerChamp();
    QLineEdit::focusInEvent(evenement);
}

void TPersoEdit::focusOutEvent(QFocusEvent* evenement)
{
    QLineEdit::focusOutEvent(evenement);
    const Qt::FocusReason raison = evenement->reason();
    if (FReentree && hasFocus() && !FDetruit && raison != Qt::PopupFocusReason &&
        raison != Qt::ActiveWindowFocusReason) {
        // The leaving check took the focus back while the focus-out went on: caret and selection back.
        QFocusEvent retour(QEvent::FocusIn, Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&retour);
        selectAll();
    }
}

// --- Keys -----------------------------------------------------------------------------------------

bool TPersoEdit::RefuserHorsFichier(const QString& texte)
{
    return FTexteFichier && FRegles.CharCase != ccValue && RefuserTexteHorsFichier(this, texte);
}

bool TPersoEdit::Saisir(const QString& texte, bool toucheDecimale, QString& accepte)
{
    accepte.clear();
    for (QChar c : FTexteFichier ? BlancsFichier(texte) : texte) {
        const std::optional<QChar> filtre = FiltrerCaractere(FRegles, c, toucheDecimale);
        if (!filtre)
            return false;
        accepte += *filtre;
    }
    accepte = AppliquerCasse(accepte);
    if (FMaxLength > 0 && text().size() - selectedText().size() + accepte.size() > FMaxLength)
        return false;
    return !RefuserHorsFichier(accepte);
}

void TPersoEdit::InsererSaisie(QKeyEvent* evenement, const QString& texte)
{
    const int position = hasSelectedText() ? selectionStart() : cursorPosition();
    QKeyEvent saisie(QEvent::KeyPress, evenement->key(), evenement->modifiers(), texte, evenement->isAutoRepeat(),
                     ushort(evenement->count()));
    QLineEdit::keyPressEvent(&saisie);
    evenement->setAccepted(saisie.isAccepted());
    if (FRegles.CharCase == ccMixed && !isReadOnly()) {
        setText(CapitaliserMots(text()));
        setModified(true);
        setCursorPosition(position + 1);
    }
}

void TPersoEdit::keyPressEvent(QKeyEvent* evenement)
{
    const bool ctrl = evenement->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    if (evenement->key() == Qt::Key_F3 && !ctrl) {
        CliquerBouton();
        evenement->accept();
        return;
    }
    if (evenement->matches(QKeySequence::Paste)) {
        CollerPresse(QGuiApplication::clipboard()->text());
        evenement->accept();
        return;
    }
    bool annule = false;
    if (evenement->key() == Qt::Key_Escape) {
        annule = text() != FOldText;
        DefinirTexteProgramme(FOldText);
        selectAll();
    }
    const bool toucheDecimale = (evenement->modifiers() & Qt::KeypadModifier) &&
                                (evenement->key() == Qt::Key_Period || evenement->key() == Qt::Key_Comma);
    QChar c = CaractereTouche(evenement);
    if (!c.isNull() && OnKeyPress) {
        QPointer<TPersoEdit> garde(this);
        OnKeyPress(this, c);
        if (!garde)
            return;
        if (c.isNull()) {
            evenement->accept();
            return;
        }
    }
    if (c == QChar(13)) {
        // Nothing is typed; with ReturnTab the focus goes on as with Tab, once this key is over. Without
        // it the key goes on to the window (its default button).
        if (FReturnTab)
            QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        evenement->setAccepted(FReturnTab);
        return;
    }
    if (c == QChar(27)) {
        // An Escape that undid something stops here; otherwise the window takes it (its Cancel button).
        evenement->setAccepted(annule);
        return;
    }
    if (!EstFrappe(evenement) || isReadOnly() || (!c.isNull() && !EstImprimable(c))) {
        QLineEdit::keyPressEvent(evenement);
        return;
    }
    QString accepte;
    if (!Saisir(c.isNull() ? evenement->text() : QString(c), toucheDecimale, accepte)) {
        evenement->accept();
        return;
    }
    InsererSaisie(evenement, accepte);
}

void TPersoEdit::inputMethodEvent(QInputMethodEvent* evenement)
{
    const QString saisi = evenement->commitString();
    if (saisi.isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(evenement);
        return;
    }
    // A composed text is typed text: filtered as a whole; when refused, what is being composed stays.
    QString accepte;
    const bool admis = Saisir(saisi, false, accepte);
    QInputMethodEvent filtre(evenement->preeditString(), evenement->attributes());
    if (admis)
        filtre.setCommitString(accepte, evenement->replacementStart(), evenement->replacementLength());
    const int position = hasSelectedText() ? selectionStart() : cursorPosition();
    QLineEdit::inputMethodEvent(&filtre);
    if (admis && FRegles.CharCase == ccMixed) {
        setText(CapitaliserMots(text()));
        setModified(true);
        setCursorPosition(position + int(accepte.size()));
    }
}

// --- Paste ----------------------------------------------------------------------------------------

QString TPersoEdit::Coller(QString texte)
{
    if (isReadOnly())
        return {};
    // A single-line edit takes the first line.
    const qsizetype fin = texte.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (fin >= 0)
        texte.truncate(fin);
    if (FRegles.CharCase == ccValue) {
        // The pasted number replaces the whole text, provided that it could have been typed (thousands
        // separators aside): no sign in a field without Signed. Any other text is refused, saying why.
        if (RognerTexte(texte).isEmpty())
            return {};
        const bool tapable = std::all_of(texte.cbegin(), texte.cend(), [this](QChar c) {
            return EstBlancMilliers(c) || c == ParametresRegionaux().SeparateurMilliers || FiltrerCaractere(FRegles, c);
        });
        const std::optional<QString> valeur =
            tapable ? TexteValeur(texte, FFormatValue, FShowSign, true) : std::optional<QString>();
        if (!valeur) {
            try {
                VerifierTexteValeur(FGenreValeur, texte);
            } catch (const EErreur& e) {
                return e.Message();
            }
            return MessageValeurIllisible(FGenreValeur, texte);
        }
        setText(*valeur);
        setModified(true);
        return {};
    }
    if (FTexteFichier)
        texte = BlancsFichier(texte);
    QString accepte;
    for (QChar c : texte) {
        const std::optional<QChar> filtre = FiltrerCaractere(FRegles, c);
        if (!filtre)
            return {};
        accepte += *filtre;
    }
    accepte = AppliquerCasse(accepte);
    if (RefuserHorsFichier(accepte))
        return {};
    if (FMaxLength > 0)
        accepte.truncate(qMax<qsizetype>(0, FMaxLength - (text().size() - selectedText().size())));
    if (accepte.isEmpty())
        return {};
    insert(accepte);
    setModified(true);
    return {};
}

void TPersoEdit::CollerPresse(const QString& texte)
{
    if (const QString refus = Coller(texte); !refus.isEmpty())
        AfficherErreur(refus);
}

QMenu* TPersoEdit::CreerMenuContextuel()
{
    QMenu* menu = createStandardContextMenu();
    // The standard paste is the action tied to QLineEdit::paste: it is tied to the filtered one instead.
    for (QAction* action : menu->actions())
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
            disconnect(action, &QAction::triggered, this, &QLineEdit::paste)) {
            action->setObjectName(QStringLiteral("edit-paste"));
            connect(action, &QAction::triggered, this, [this] { CollerPresse(QGuiApplication::clipboard()->text()); });
        }
    return menu;
}

void TPersoEdit::contextMenuEvent(QContextMenuEvent* evenement)
{
    QMenu* menu = CreerMenuContextuel();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evenement->globalPos());
}

// --- Text set through the accessibility layer -----------------------------------------------------

bool TPersoEdit::RemplacerTexteAccessible(int debut, int fin, const QString& texte)
{
    if (isReadOnly())
        return false;
    const QString avant = text();
    debut = std::clamp(debut, 0, int(avant.size()));
    fin = std::clamp(fin, debut, int(avant.size()));
    const bool modifie = isModified();
    if (texte.isEmpty()) {
        // A deletion, as by the keys, which the filter lets through.
        if (fin == debut)
            return false;
        setSelection(debut, fin - debut);
        del();
    } else if (FRegles.CharCase == ccValue) {
        // A value is read whole, as a pasted one: the text the field would hold. A refusal is said once the
        // call has returned, which a message box would hold.
        selectAll();
        if (const QString refus = Coller(QString(avant).replace(debut, fin - debut, texte)); !refus.isEmpty())
            QMetaObject::invokeMethod(
                this, [refus] { AfficherErreur(refus); }, Qt::QueuedConnection);
    } else {
        setSelection(debut, fin - debut);
        Coller(texte);
        if (FRegles.CharCase == ccMixed && text() != avant)
            setText(CapitaliserMots(text()));
    }
    if (text() == avant) {
        setModified(modifie);
        return false;
    }
    setModified(true);
    // A field not being edited gets a visit of its own, which the leaving ends.
    if (!FEntree) {
        FEntree = true;
        FReentree = false;
        FOldText = avant;
    }
    return true;
}

// --- Embedded button ------------------------------------------------------------------------------

void TPersoEdit::CliquerBouton()
{
    if (!FShowButton || !OnButtonClick)
        return;
    QPointer<TPersoEdit> garde(this);
    OnButtonClick(this);
    // A text set by the handler is no change of the user's.
    if (garde)
        FOldText = text();
}

void TPersoEdit::mousePressEvent(QMouseEvent* evenement)
{
    if (FShowButton && evenement->button() == Qt::LeftButton &&
        RectangleBouton().contains(evenement->position().toPoint())) {
        FTracking = true;
        FPressed = true;
        update(RectangleBouton());
        evenement->accept();
        return;
    }
    QLineEdit::mousePressEvent(evenement);
}

void TPersoEdit::mouseDoubleClickEvent(QMouseEvent* evenement)
{
    // A second click on the button is one more press of it, not a word selection.
    if (FShowButton && evenement->button() == Qt::LeftButton &&
        RectangleBouton().contains(evenement->position().toPoint())) {
        mousePressEvent(evenement);
        return;
    }
    QLineEdit::mouseDoubleClickEvent(evenement);
}

void TPersoEdit::mouseMoveEvent(QMouseEvent* evenement)
{
    const bool dansBouton = FShowButton && RectangleBouton().contains(evenement->position().toPoint());
    if (FTracking) {
        if (dansBouton != FPressed) {
            FPressed = dansBouton;
            update(RectangleBouton());
        }
        evenement->accept();
        return;
    }
    if (FShowButton)
        setCursor(dansBouton ? Qt::ArrowCursor : Qt::IBeamCursor);
    QLineEdit::mouseMoveEvent(evenement);
}

void TPersoEdit::mouseReleaseEvent(QMouseEvent* evenement)
{
    if (FTracking) {
        const bool clic = FPressed && evenement->button() == Qt::LeftButton;
        FTracking = false;
        FPressed = false;
        update(RectangleBouton());
        evenement->accept();
        if (clic)
            CliquerBouton();
        return;
    }
    if (evenement->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // The selection's paste of X11 desktops obeys the key filter as well.
        if (rect().contains(evenement->position().toPoint()))
            CollerPresse(QGuiApplication::clipboard()->text(QClipboard::Selection));
        evenement->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(evenement);
}

void TPersoEdit::resizeEvent(QResizeEvent* evenement)
{
    QLineEdit::resizeEvent(evenement);
    PlacerTexte();
}

void TPersoEdit::paintEvent(QPaintEvent* evenement)
{
    QLineEdit::paintEvent(evenement);
    if (!FShowButton)
        return;
    QPainter peintre(this);
    PaintButton(peintre);
}

void TPersoEdit::PaintButton(QPainter& peintre)
{
    if (!FShowButton)
        return;
    const QRect b = RectangleBouton();
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing, false);
    peintre.fillRect(b, clBtnFace);
    if (FPressed || !hasFrame()) {
        // Flat: one line of shadow around the face.
        peintre.setPen(clBtnShadow);
        peintre.drawRect(b.adjusted(0, 0, -1, -1));
    } else {
        // Raised: light then highlight on the top and left sides, dark shadow then shadow on the others.
        const auto cote = [&](int retrait, const QColor& clair, const QColor& sombre) {
            const QRect r = b.adjusted(retrait, retrait, -retrait, -retrait);
            peintre.setPen(clair);
            peintre.drawLine(r.topLeft(), r.topRight());
            peintre.drawLine(r.topLeft(), r.bottomLeft());
            peintre.setPen(sombre);
            peintre.drawLine(r.bottomLeft(), r.bottomRight());
            peintre.drawLine(r.topRight(), r.bottomRight());
        };
        cote(0, clBtnFace, cl3DDkShadow);
        cote(1, clBtnHighlight, clBtnShadow);
    }
    const TDessinBoutonSaisie dessin = CalculerDessinBoutonSaisie(b, FPressed, FButtonMark);
    for (const QRect& point : dessin.Points)
        peintre.fillRect(point, isEnabled() ? clWindowText : clBtnShadow);
    if (!dessin.Marque.isEmpty()) {
        const QColor couleur = isEnabled() ? FButtonMarkColor : clBtnShadow;
        peintre.setPen(couleur);
        peintre.setBrush(couleur);
        peintre.drawPolygon(dessin.Marque);
    }
    peintre.restore();
}
