#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class TFocusBtn;
class TFond;
class TPersoEdit;
class TPersoGroupBox;

/// Help context of the new expense type.
constexpr int ContexteAideAjoutDepense = 1203;

/// A new expense type, offered when a line names an expense that the list lacks: its label, the
/// category it goes under, and its account, VAT rate and VAT account (proposed from the category). On
/// "Valider" it is inserted into the open file's list as the last expense of that category.
class TFicheAjoutDepense : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheAjoutDepense(QWidget* parent = nullptr);

    QLabel* LabelLibelle = nullptr;
    TPersoEdit* Libelle = nullptr;
    QLabel* LabelListeCategorie = nullptr;
    /// The categories of the list, in list order; nothing chosen at first.
    QComboBox* ListeCategorie = nullptr;
    TPersoGroupBox* GroupeParametres = nullptr;
    TPersoEdit* Compte = nullptr;
    /// A rate shown "0.00".
    TPersoEdit* TxTVA = nullptr;
    TPersoEdit* CompteTVA = nullptr;
    TFond* FondBouton = nullptr;
    TFocusBtn* Valider = nullptr;
    TFocusBtn* Annuler = nullptr;

    /// The label, given and confirmed.
    QString NomDepense;

    /// Fills the categories from the open file's list.
    void FormCreate();
    /// Puts NomDepense in the label and the focus in the categories.
    void FormShow();
    void ListeCategorieClick();
    /// Checks the label (given, and no other entry's), then the category; inserts the new type and
    /// closes with the OK result.
    void ValiderClick();

    /// Index in Infos.Depenses.TabListe of the category chosen, -1 while none is.
    qsizetype IndiceCategorie() const { return FPtrDepense; }

public slots:
    /// Cancel result of the class library (2).
    void reject() override;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    /// Shows the account, rate and VAT account of the category at item `index` of the list.
    void AfficherCategorie(int index);

    QList<qsizetype> FCategories;
    qsizetype FPtrDepense = -1;
};

/// Shows the new expense type (help context 1203) with `Libelle` proposed, modally, then frees it.
/// True when the type was added to Infos.Depenses.TabListe; `Libelle` then holds the label confirmed.
bool AfficherAjoutDepense(QString& Libelle);
