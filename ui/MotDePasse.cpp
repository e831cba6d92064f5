/*
 * A password dialog with two modes chosen by TypeSaisie: 0 changes the password through a field
 * and a confirmation, both prefilled with the current password; 1 asks for the password in a
 * single field and checks it against the stored one. DemanderMotDePasse sets the mode and the
 * stored password, calls FormShow before exec(), and gives the typed password back only on OK.
 * Each field takes at most 10 characters, is turned into upper case as it is typed, and is masked.
 * InstallerDemandeMotDePasse registers DemanderMotDePasse through DefinirDemandeMotDePasse.
 */
#include "MotDePasse.h"

#include "CodePage1252.h"
#include "DessinControles.h"
#include "DocumentIni.h"
#include "Erreurs.h"
#include "Fiches.h"
#include "FichierInfos.h"

#include "Outils.h"
#include "Ressources.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace
{
constexpr int ResultatOK = 1;
constexpr int ResultatAnnuler = 2;
// The limit of each field, and the cut applied to the stored password when it is prefilled.
constexpr int LongueurMax = 10;

/// Every letter typed is turned into upper case.
class TValidateurMajuscules : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override
    {
        // Each edit is upper-cased and always accepted, so nothing typed is refused and the fields
        // only ever hold what toUpper gives.
        texte = texte.toUpper();
        return Acceptable;
    }
};

/// Equal without regard to the case of ASCII letters (same length required).
bool MemeTexteSansCasse(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

QLineEdit* CreerZone(QWidget* parent, const QString& nom, int haut)
{
    auto* zone = new QLineEdit(parent);
    zone->setObjectName(nom);
    zone->setGeometry(4, haut, 149, 23);
    zone->setFont(QFont(QStringLiteral("Arial"), 9));
    zone->setMaxLength(LongueurMax);
    zone->setValidator(new TValidateurMajuscules(zone));
    zone->setEchoMode(QLineEdit::Password);
    // The masked characters show as "#".
    zone->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 35; }"));
    return zone;
}

TFocusBtn* CreerBouton(QWidget* parent, const QString& nom, const QString& caption, int gauche, const QString& glyphe)
{
    auto* bouton = new TFocusBtn(caption, parent);
    bouton->setObjectName(nom);
    bouton->setGeometry(gauche, 0, 73, 29);
    bouton->setGlyph(ImageRessource(glyphe));
    return bouton;
}

QLabel* CreerLibelle(QWidget* parent, const QString& nom, const QString& texte, int haut)
{
    auto* libelle = new QLabel(texte, parent);
    libelle->setObjectName(nom);
    libelle->move(4, haut);
    libelle->adjustSize();
    return libelle;
}
} // namespace

TFicheMotDePasse::TFicheMotDePasse(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FicheMotDePasse"));
    setFont(PoliceControles());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xD7, 0xE6, 0xF2));
    setPalette(palette);

    Label1 = CreerLibelle(this, QStringLiteral("Label1"), QStringLiteral("Mot de passe"), 8);
    ZoneMotDePasse = CreerZone(this, QStringLiteral("ZoneMotDePasse"), 24);
    LabelConfirmation = CreerLibelle(this, QStringLiteral("LabelConfirmation"), QStringLiteral("Confirmation"), 56);
    ZoneConfirmation = CreerZone(this, QStringLiteral("ZoneConfirmation"), 72);
    // A screen reader names each field by the label above it.
    Label1->setBuddy(ZoneMotDePasse);
    LabelConfirmation->setBuddy(ZoneConfirmation);

    FondBouton = new TFond(this);
    FondBouton->setObjectName(QStringLiteral("FondBouton"));
    FondBouton->resize(158, 37);
    FondBouton->setAlignCenter(true);
    DefinirAlign(FondBouton, alBottom);
    Fond2 = new TFond(FondBouton);
    Fond2->setObjectName(QStringLiteral("Fond2"));
    Fond2->setGeometry(0, 0, 149, 29);
    BoutonValider =
        CreerBouton(Fond2, QStringLiteral("BoutonValider"), QStringLiteral("Valider"), 0, QStringLiteral("valider"));
    BoutonAnnuler =
        CreerBouton(Fond2, QStringLiteral("BoutonAnnuler"), QStringLiteral("Annuler"), 76, QStringLiteral("annuler"));
    // Only Annuler closes by itself; Valider has no modal result, so the dialog closes with OK
    // only when BoutonValiderClick accepts the input.
    BoutonAnnuler->setModalResult(ResultatAnnuler);
    Fond2->setAutoSize(true);
    connect(BoutonValider, &TFocusBtn::OnClick, this, &TFicheMotDePasse::BoutonValiderClick);
    // Enter in an edit clicks Valider.
    for (QLineEdit* zone : {ZoneMotDePasse, ZoneConfirmation})
        connect(zone, &QLineEdit::returnPressed, BoutonValider, &TFocusBtn::Click);
}

void TFicheMotDePasse::FormShow()
{
    // A mode other than 0 or 1 throws before anything is changed, so the exception leaves
    // DemanderMotDePasse.
    if (TypeSaisie != 0 && TypeSaisie != 1)
        throw EErreurIntervalle(QStringLiteral("Erreur d'intervalle : type de saisie %1 inconnu.").arg(TypeSaisie));
    const bool modification = TypeSaisie == 0;
    setWindowTitle(modification ? QStringLiteral("Modifier") : QStringLiteral("Saisir"));
    // Change mode: the current password is there to be edited, masked like the confirmation.
    ZoneMotDePasse->setText(modification ? MotDePasseDefaut.left(LongueurMax) : QString());
    // In change mode both fields start equal, so Valider without typing anything keeps the current
    // password.
    ZoneConfirmation->setText(ZoneMotDePasse->text());
    LabelConfirmation->setVisible(modification);
    ZoneConfirmation->setVisible(modification);
    const int hautBoutons = 37;
    // The height changes with the mode: 104 + 37 = 141 with the confirmation field, 51 + 37 = 88
    // without it; the width stays at 158.
    const int hautZones = modification ? 104 : 51;
    setFixedSize(158, hautZones + hautBoutons);
    ZoneMotDePasse->setFocus();
    ZoneMotDePasse->selectAll();
}

void TFicheMotDePasse::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The password field takes the focus again at every show.
    ZoneMotDePasse->setFocus();
}

void TFicheMotDePasse::BoutonValiderClick()
{
    // Every check below works on this text; in entry mode the confirmation field is hidden and is
    // not compared.
    const QString saisi = RognerTexte(ZoneMotDePasse->text()).toString();
    // The stored password is what the file kept of the one typed: a character that Windows-1252 lacks is
    // a "?" there, in files written before such passwords were refused too.
    if (TypeSaisie == 1 && !MemeTexteSansCasse(TexteWindows1252(saisi), MotDePasseDefaut)) {
        ZoneMotDePasse->selectAll();
        AfficherAttentionControle(ZoneMotDePasse, QString::fromUtf16(u"Le mot de passe est incorrect. Vérifiez !"));
        return;
    }
    // A masked character that the file would not keep would lock the owner out: refused before anything.
    if (TypeSaisie == 0 && !CaractereHorsWindows1252(saisi).isEmpty()) {
        ZoneMotDePasse->selectAll();
        AfficherAttentionControle(ZoneMotDePasse, QString::fromUtf16(u"Le mot de passe contient un caractère qui ne "
                                                                     u"peut pas être enregistré dans le fichier. "
                                                                     u"Vérifiez !"));
        return;
    }
    // Reached only once the characters were accepted, so the confirmation is checked last.
    if (TypeSaisie == 0 && saisi != RognerTexte(ZoneConfirmation->text()).toString()) {
        ZoneConfirmation->selectAll();
        AfficherAttentionControle(ZoneConfirmation,
                                  QString::fromUtf16(u"Les mots de passe ne correspondent pas. Vérifiez !"));
        return;
    }
    // What was typed is kept, not its Windows-1252 form.
    MotDePasseDefaut = saisi;
    done(ResultatOK);
}

void TFicheMotDePasse::reject()
{
    // The cancel result makes DemanderMotDePasse return false, leaving MotDePasse as it was.
    done(ResultatAnnuler);
}

bool DemanderMotDePasse(int TypeSaisie, QString& MotDePasse, int HelpContext)
{
    auto fiche = CreerFiche<TFicheMotDePasse>(HelpContext, true);
    fiche->TypeSaisie = TypeSaisie;
    fiche->MotDePasseDefaut = MotDePasse;
    // FormShow is called here, after the mode and the stored password are set, because the
    // constructor runs before these fields are known.
    fiche->FormShow();
    if (fiche->exec() != ResultatOK)
        return false;
    MotDePasse = fiche->MotDePasseDefaut;
    return true;
}

void InstallerDemandeMotDePasse()
{
    DefinirDemandeMotDePasse(&DemanderMotDePasse);
}
