#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class TFocusBtn;
class TFond;
class TPersoEdit;
class TTableauSaisie;

/// Help context of the account search.
constexpr int ContexteAideRechercheCompte = 1202;

/// The account search: the open file's accounts whose code, name or town holds the typed text
/// (accents and case ignored), listed in list order; the chosen one is handed back to the caller. The
/// window never changes the file.
class TFicheRechercheCompte : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheRechercheCompte(QWidget* parent = nullptr);

    TFond* PanneauRecherche = nullptr;
    QLabel* LabelLibelle = nullptr;
    TPersoEdit* Libelle = nullptr;
    QLabel* LabelListeChamp = nullptr;
    /// "Code", "Nom", "Ville".
    QComboBox* ListeChamp = nullptr;
    /// The accounts found: "Code", "Nom", "Ville"; read-only, whole rows selected.
    TTableauSaisie* Tableau = nullptr;
    TFond* FondBouton = nullptr;
    TFocusBtn* Selectionner = nullptr;
    TFocusBtn* Annuler = nullptr;

    /// Lists the accounts for the text and field shown, the focus in the search text.
    void FormShow();
    /// The text or the field changed: the list follows.
    void LibelleChange();
    /// A double click on an account chooses it.
    void TableauDblClickCell(int ARow, int ACol);
    /// Closes with the OK result.
    void SelectionnerClick();
    /// Lists the accounts found for `Texte` in the field of index `Champ`; "Sélectionner" is enabled
    /// exactly when some account is listed, and the first one is then the current row.
    void FiltrerComptes(const QString& Texte, int Champ);

    /// The chosen account's display text (its name, then its code in brackets when it has one); empty
    /// when no row is current.
    QString LibelleCompteChoisi() const;

public slots:
    /// Cancel result of the class library (2).
    void reject() override;

protected:
    void showEvent(QShowEvent* evenement) override;
};

/// Shows the account search (help context 1202) with `Texte` as the search text, modally, then frees
/// it. True when an account was chosen: `Texte` is then its display text and `Adresse` its address;
/// both are left unchanged otherwise.
bool AfficherRechercheCompte(QString& Texte, QString& Adresse);

/// The client search of the entry grid's rules (TReglesLignes::ChoisirCompte): the search opened with
/// an empty text; true when a client was chosen, `Libelle` then holding its display text.
bool ChoisirCompteRecherche(QString& Libelle);
