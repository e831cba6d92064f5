#pragma once

#include "AccessibiliteControles.h"
#include "Monnaie.h"

#include <QColor>
#include <QLineEdit>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QMenu;
class QPainter;

/// Input mode of TPersoEdit.
enum TCharCase
{
    ccNormal,  ///< no restriction of its own
    ccUpper,   ///< letters become capitals (typed, pasted or set by the program)
    ccLower,   ///< letters become small letters
    ccMixed,   ///< after each typed character the whole text goes through CapitaliserMots
    ccNumeric, ///< digits, and the characters of CharAdd (every character when CharAdd is empty)
    ccValue,   ///< a decimal value: plain number while edited, formatted with FormatValue once left
};

/// What the number of a ccValue field must be, once the field is left, for the value property that reads it.
enum TGenreValeur
{
    gvNombre,  ///< a number within the whole units of the money range (AsFloat)
    gvMontant, ///< an amount (AsCurrency)
    gvEntier,  ///< a 32-bit whole number (AsInteger)
};

/// Check made when a TPersoEdit is left.
enum TCheckInput
{
    ciNone,  ///< OnCheckInput, when assigned
    ciEmail, ///< exactly one "@"
    ciURL,   ///< exactly one "www"
};

/// The key filter's settings, as a TPersoEdit holds them.
struct TReglesSaisie
{
    TCharCase CharCase = ccNormal;
    bool AlphaOnly = false;
    QString NoChar;
    QString CharAdd;
    bool Signed = false;
};

/// The character that a typed `c` becomes under `regles`, or nothing when the filter refuses it.
/// `toucheDecimale`: typed with the numeric keypad's decimal key, which types the regional decimal
/// separator in ccValue. Upper and lower case are applied by the edit to every text it takes.
std::optional<QChar> FiltrerCaractere(const TReglesSaisie& regles, QChar c, bool toucheDecimale = false);

/// The value text of a ccValue field: `texte`, without the regional thousands separators, read as a
/// number with the regional conventions; then written with `masque` (`formate`) or in its plain
/// shortest form, "+" first when `signe` is set and the value is above 0. Nothing when it is no number.
std::optional<QString> TexteValeur(const QString& texte, const QString& masque, bool signe, bool formate);

/// Width of the embedded button: the classic desktop's vertical scroll bar.
constexpr int LargeurBoutonSaisie = 17;

/// The embedded button's place in the client rectangle `client` (the edit inside its frame).
QRect RectangleBoutonSaisie(const QRect& client, int largeur, bool aGauche);

/// What the embedded button draws, in widget coordinates.
struct TDessinBoutonSaisie
{
    std::array<QRect, 3> Points; ///< the three dots of the ellipsis
    QPolygon Marque;             ///< the triangle of ButtonMark (empty without the mark)
};
/// The drawing of the button at `bouton`, moved by one pixel down and right while it is pressed.
TDessinBoutonSaisie CalculerDessinBoutonSaisie(const QRect& bouton, bool enfonce, bool marque);

/// The single-line input control of the windows: a key filter by input mode, a plain number while a
/// value is edited and a formatted one once the field is left (a value its genre cannot read is refused
/// there, aloud, and the text of entry comes back), checks when it is left (their message given with the
/// focus kept), Escape back to the text of entry, Enter to the next control, typed value
/// properties and an embedded "..." button.
///
/// Entering and leaving go through SurEntreeSaisie / SurSortieSaisie, so that the commit of the
/// pending edit (ValiderSaisieEnCours) leaves and enters the field exactly as the user does. A field is
/// left once per visit: a focus-out that comes with no entry before it (the focus passing through a
/// field while another field takes it back after its message) checks nothing.
///
/// An Escape with nothing to undo, and Enter without ReturnTab, go on to the window (its Cancel and
/// default buttons). A paste, from the keyboard, the context menu or the X11 selection, obeys the key
/// filter; a drop is refused. Text set through the accessibility layer obeys it as a paste does, and is
/// taken at once, as when the field is left.
class TPersoEdit : public QLineEdit, public TSaisieAccessible
{
    Q_OBJECT

public:
    using TEvenement = std::function<void(TPersoEdit*)>;
    /// A typed character, before the key filter: the handler may change it, or set it to null to drop it.
    using TEvenementTouche = std::function<void(TPersoEdit*, QChar&)>;

    explicit TPersoEdit(QWidget* parent = nullptr);
    ~TPersoEdit() override;

    bool AlphaOnly() const { return FRegles.AlphaOnly; }
    void setAlphaOnly(bool valeur) { FRegles.AlphaOnly = valeur; }
    TCharCase CharCase() const { return FRegles.CharCase; }
    void setCharCase(TCharCase valeur);
    /// What a ccValue field's value is read as (gvNombre by default).
    TGenreValeur GenreValeur() const { return FGenreValeur; }
    void setGenreValeur(TGenreValeur valeur) { FGenreValeur = valeur; }
    TCheckInput CheckInput() const { return FCheckInput; }
    void setCheckInput(TCheckInput valeur) { FCheckInput = valeur; }
    /// Display mask of ccValue and of the value properties; a change reformats the text.
    QString FormatValue() const { return FFormatValue; }
    void setFormatValue(const QString& valeur);
    int MinLength() const { return FMinLength; }
    void setMinLength(int valeur) { FMinLength = valeur; }
    QString NoChar() const { return FRegles.NoChar; }
    void setNoChar(const QString& valeur) { FRegles.NoChar = valeur; }
    QString CharAdd() const { return FRegles.CharAdd; }
    void setCharAdd(const QString& valeur) { FRegles.CharAdd = valeur; }
    bool ReturnTab() const { return FReturnTab; }
    void setReturnTab(bool valeur) { FReturnTab = valeur; }
    bool Signed() const { return FRegles.Signed; }
    void setSigned(bool valeur) { FRegles.Signed = valeur; }
    bool ShowSign() const { return FShowSign; }
    void setShowSign(bool valeur);
    bool ShowButton() const { return FShowButton; }
    void setShowButton(bool valeur);
    bool ButtonLeft() const { return FButtonLeft; }
    void setButtonLeft(bool valeur);
    bool ButtonMark() const { return FButtonMark; }
    void setButtonMark(bool valeur);
    QColor ButtonMarkColor() const { return FButtonMarkColor; }
    void setButtonMarkColor(const QColor& valeur);
    /// Most characters the user can type or paste (0: no limit). Unlike QLineEdit's own limit, a text
    /// set by the program is never cut, so a formatted value keeps every digit.
    int MaxLength() const { return FMaxLength; }
    void setMaxLength(int valeur) { FMaxLength = qMax(0, valeur); }
    /// The text goes into the document file (the default): a character that the file cannot hold is
    /// refused, typed or pasted, with the balloon of SaisieFichier.h. Fields of the settings file, and
    /// fields never stored, switch it off.
    bool TexteFichier() const { return FTexteFichier; }
    void setTexteFichier(bool valeur) { FTexteFichier = valeur; }
    /// Input mask (Qt's mask syntax), in force while ActiveEditMask is set.
    QString EditMask() const { return FActiveEditMask ? inputMask() : FOldEditMask; }
    void setEditMask(const QString& masque);
    bool ActiveEditMask() const { return FActiveEditMask; }
    void setActiveEditMask(bool valeur);

    /// The text, without thousands separators, as an amount; 0 when it is no number or lies outside
    /// the money range.
    Currency AsCurrency() const;
    /// Writes the amount with FormatValue ("+" first with ShowSign above 0).
    void setAsCurrency(Currency valeur);
    /// The text as a number; 0 when it is none or lies outside the money range (so that a rate read
    /// from it can always be scaled by 10 000 in 64 bits).
    long double AsFloat() const;
    void setAsFloat(long double valeur);
    /// The text as a 32-bit whole number; 0 when it is none or lies outside that range.
    qint32 AsInteger() const;
    /// Writes the plain decimal number ("+" first with ShowSign above 0); FormatValue is not used.
    void setAsInteger(qint32 valeur);
    /// Throws when the text is not blank and its value property (GenreValeur) cannot read it, rather than
    /// let it be read as 0: EErreurConversion for a text that is no such number ("« --7- » n'est pas un
    /// montant valide."), EErreurIntervalle for a number beyond the range (an amount: the message of the
    /// amounts' limit).
    void VerifierValeur() const;

    /// Sets the text and the text of reference together, so that the new text never counts as a change.
    void RAZText(const QString& texte);
    /// Raises OnExitChange.
    void DoExitChange();
    /// True when the trimmed text is not empty and holds `sousChaine` exactly once (counting an
    /// occurrence that starts inside the first one: "wwww" holds "www" twice).
    bool CheckInputObligatory(const QString& sousChaine) const;
    /// The text of reference of this visit: the text when the field was entered.
    QString OldText() const { return FOldText; }
    /// The embedded button's place in the widget.
    QRect RectangleBouton() const;
    /// The context menu offered on a right click (its paste goes through the key filter).
    QMenu* CreerMenuContextuel();

    bool RemplacerTexteAccessible(int debut, int fin, const QString& texte) override;

    TEvenement OnButtonClick; ///< the embedded button was clicked, or F3 pressed
    TEvenement OnCheckInput;  ///< the caller's own check, when the field is left (ciNone)
    TEvenement OnExitChange;  ///< the field was left with a text other than the one it had when entered
    TEvenement OnEnter;       ///< the field is entered
    TEvenement OnExit;        ///< the field is left with a text typed by the user and not blank
    TEvenementTouche OnKeyPress;

protected:
    /// Draws the embedded button (only while ShowButton is set).
    virtual void PaintButton(QPainter& peintre);

    void keyPressEvent(QKeyEvent* evenement) override;
    void inputMethodEvent(QInputMethodEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;

private:
    void EntrerChamp();
    void QuitterChamp();
    void SortirChamp();
    QString AppliquerCasse(QString texte) const;
    void ErreurSaisie(const QString& message);
    bool AppliquerTexteValeur(bool formate);
    /// The value formatted as it is left; for one that VerifierValeur refuses, the text of entry back and
    /// the user told why.
    void PrendreValeurSortie();
    void DefinirTexteProgramme(const QString& texte);
    /// `texte` pasted at the caret (a value field: in place of the whole text) under the rules of typed text;
    /// for a value that the field cannot read, nothing pasted and why, to be said.
    QString Coller(QString texte);
    /// The paste of the keys, the menu or the mouse: a refusal said at once.
    void CollerPresse(const QString& texte);
    /// `texte` typed at the caret through the filter, the length limit and the file's characters; false
    /// when refused.
    bool Saisir(const QString& texte, bool toucheDecimale, QString& accepte);
    /// True (and the user told) when the text, taken by the key filter, holds a character that the file
    /// cannot keep. A value is kept as the number it is read as.
    bool RefuserHorsFichier(const QString& texte);
    void InsererSaisie(QKeyEvent* evenement, const QString& texte);
    void CliquerBouton();
    void PlacerTexte();
    QRect RectangleClient() const;

    TReglesSaisie FRegles;
    TCheckInput FCheckInput = ciNone;
    TGenreValeur FGenreValeur = gvNombre;
    QString FFormatValue;
    int FMinLength = 0;
    int FMaxLength = 0;
    bool FShowSign = false;
    bool FTexteFichier = true;
    bool FReturnTab = false;
    bool FShowButton = false;
    bool FButtonLeft = false;
    bool FButtonMark = false;
    QColor FButtonMarkColor{255, 0, 0};
    bool FPressed = false;  // the button is drawn pressed
    bool FTracking = false; // a press on the button is being followed
    bool FActiveEditMask = true;
    QString FOldEditMask;
    QString FOldText;
    bool FEntree = false;   // entered and not left yet
    bool FReentree = false; // entered again after a refused leaving: the text of reference stays
    bool FEnSortie = false; // the leaving is under way (its message box may be up)
    bool FDetruit = false;
};
