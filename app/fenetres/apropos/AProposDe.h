#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class TFond;
class TMemoRTF;
class TPersoUrlLabel;

/// The about box: the application's icon and title, a short description of the product, and links to
/// the maker's web site and to the support address. Escape closes it, from whichever control has the
/// focus.
class TFicheAProposDe : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheAProposDe(QWidget* parent = nullptr);

    TFond* FondTitre = nullptr;
    QLabel* Logo = nullptr;
    TFond* PanneauTitre = nullptr;
    QLabel* TitreLogiciel = nullptr;
    /// The product's description, read only.
    TMemoRTF* RTF = nullptr;
    TFond* BarreLiens = nullptr;
    TPersoUrlLabel* SiteWeb = nullptr;
    TPersoUrlLabel* Email = nullptr;

    /// The application's icon and title; the description in the memo.
    void FormCreate();
    /// The links of the bottom bar: "Site Web : " and the site, "Email : " and the support address.
    /// A link without an address is not shown.
    void DefinirLiens(const QString& siteWeb, const QString& email);
    /// Escape closes the window with the cancel result (2).
    void FormKeyDown(QKeyEvent* evenement);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* evenement) override;
};

/// The product's description shown by the about box (rich text of the resources).
QString DescriptionProduit();

/// Shows the about box (help context 1001) modally, then frees it.
void AfficherAProposDe();
