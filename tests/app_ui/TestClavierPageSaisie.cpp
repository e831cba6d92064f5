// The entry page driven from the keyboard alone: the order of the tab stops, the buttons pressed by
// Space and Enter, the drop-down menus opened and run from their buttons, the advance reformatted by
// Enter; and the page's layout at its opening size and at its least width.

#include "AidePageSaisie.h"

#include "BureauFactice.h"
#include "ClavierTest.h"
#include "CouleursSysteme.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "PersoEdit.h"
#include "PersoUrlLabel.h"
#include "SelectPopup.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace
{
/// Characters typed one key at a time.
void Ecrire(QWidget* w, const QString& texte)
{
    for (const QChar c : texte)
        ToucheRelacheeAuFocus(
            w, c.isDigit() ? Qt::Key_0 + c.digitValue() : (c == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_unknown),
            Qt::NoModifier, QString(c));
}

/// A left click in the middle of the control.
void ClicSouris(QWidget* w)
{
    const QPointF centre = QRectF(w->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent clic(type, centre, w->mapToGlobal(centre), Qt::LeftButton,
                         type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &clic);
    }
}

class ClavierPageSaisie : public PageSaisieTest
{
protected:
    void OuvrirSeptembre()
    {
        PreparerInfos();
        Mois(8, QStringLiteral("2010"), LignesSeptembre());
        Mois(9, QStringLiteral("2010"));
        OuvrirInfos();
        fiche->activateWindow();
        QApplication::setActiveWindow(fiche.get());
        QCoreApplication::processEvents();
        ASSERT_TRUE(fiche->isActiveWindow());
    }

    /// A key typed where the focus is, as the keyboard sends it.
    static void Taper(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ToucheRelacheeAuFocus(focus, touche, modificateurs);
    }

    static QString NomFocus()
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(aucun)");
    }

    /// The controls that `touche` visits from the focused one, until `fin` (included), at most 40.
    static QStringList Parcours(int touche, Qt::KeyboardModifiers modificateurs, const QString& fin)
    {
        QStringList noms;
        for (int i = 0; i < 40 && (noms.isEmpty() || noms.last() != fin); ++i) {
            Taper(touche, modificateurs);
            noms << NomFocus();
        }
        return noms;
    }

    /// Runs `action` inside the loop of the next popup menu that opens, then closes what is still open.
    static void DansLeMenu(const std::function<void(QMenu*)>& action)
    {
        // Once more round the loop: what the opening of the menu posted has run.
        QTimer::singleShot(0, [action] {
            QTimer::singleShot(0, [action] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr) << "no menu open";
                QPointer<QMenu> garde(menu);
                action(menu);
                if (garde && garde->isVisible())
                    garde->close();
            });
        });
    }

    /// The tab stops of the toolbar, from the left, the save button when it is enabled.
    QStringList BarreOutil(bool enregistrer, bool taux) const
    {
        QStringList noms;
        if (enregistrer)
            noms << QStringLiteral("EnregistrerFichier");
        noms << Textes({"AjouterLigneFrais", "DeplacerLigneHaut", "DeplacerLigneBas", "RecopierBas", "InsererLigne",
                        "SupprimerLigne", "RechercherCompte", "DupliquerLigneTout", "DupliquerLigne",
                        "AfficherCalculatrice", "AfficherRecurent", "MoisEnCours", "MonnaieEuro"});
        if (taux)
            noms << QStringLiteral("TauxConversionMonnaie") << QStringLiteral("LienDevise");
        noms << QStringLiteral("AideContextuel2");
        return noms;
    }

    /// The window as painted, written to apercus/`nom`.png to look at.
    void ApercuFenetre(const QString& nom) const
    {
        QApplication::processEvents();
        EXPECT_TRUE(fiche->grab().toImage().save(CheminApercu(nom + QStringLiteral(".png"))));
    }

    static QStringList BarreTotal()
    {
        return Textes({"AcompteRecu", "AfficherCumulsFrais", "VerrouillerSaisie", "EditerFraisPDF", "ExporterFrais",
                       "EnvoyerFraisParEmail", "PanneauMoisPrecedent", "PanneauMoisSuivant"});
    }
};

// Tab runs through the page as it reads, from the totals panel round to the toolbar and on to the grid;
// Shift+Tab goes back the same way. The rate and the save button join in when they show.
TEST_F(ClavierPageSaisie, OrdreDeTabulationDeLaPage)
{
    OuvrirSeptembre();
    struct Cas
    {
        const char* Nom;
        bool Modifie;
        bool Euro;
    } cas[] = {{"euro, non modifié", false, true}, {"autre monnaie, modifié", true, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (Infos.MonnaieEuro != c.Euro)
            fiche->MonnaieEuro->click();
        DefinirModification(c.Modifie);
        fiche->AcompteRecu->setFocus(Qt::TabFocusReason);
        const QStringList attendu =
            BarreTotal().mid(1) + BarreOutil(c.Modifie, !c.Euro) + QStringList{QStringLiteral("TableauFrais")};
        EXPECT_EQ(Parcours(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("TableauFrais")), attendu);

        fiche->AideContextuel2->setFocus(Qt::TabFocusReason);
        QStringList retour = BarreTotal() + BarreOutil(c.Modifie, !c.Euro);
        std::reverse(retour.begin(), retour.end());
        EXPECT_EQ(Parcours(Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("AcompteRecu")), retour.mid(1));
    }
    ValiderSaisieEnCours(true);
    DefinirModification(false);
}

// From the totals panel, the keyboard alone locks the month with Space and runs "Editer" with Enter: the
// report's save dialog opens (it would warn on a month not locked).
TEST_F(ClavierPageSaisie, VerrouillerEtEditerAuClavier)
{
    OuvrirSeptembre();
    TBureauFactice bureau;
    fiche->AcompteRecu->setFocus(Qt::TabFocusReason);
    Taper(Qt::Key_Tab);
    Taper(Qt::Key_Tab);
    ASSERT_EQ(NomFocus(), QStringLiteral("VerrouillerSaisie"));
    Taper(Qt::Key_Space);
    EXPECT_TRUE(fiche->VerrouillerSaisie->isChecked());
    EXPECT_TRUE(MoisAffiche().VerrouSaisie);
    EXPECT_FALSE(fiche->AcompteRecu->isEnabled());

    Taper(Qt::Key_Tab);
    ASSERT_EQ(NomFocus(), QStringLiteral("EditerFraisPDF"));
    reponses.AjouterAnnulationFichier();
    Taper(Qt::Key_Return);
    ASSERT_EQ(reponses.DemandesFichiers().size(), 1);
    EXPECT_EQ(reponses.DemandesFichiers().first().NomFichier, QStringLiteral("JM-2010-09.pdf"));
    EXPECT_TRUE(reponses.Messages().isEmpty());

    // Space again unlocks the month.
    fiche->VerrouillerSaisie->setFocus(Qt::TabFocusReason);
    Taper(Qt::Key_Space);
    EXPECT_FALSE(MoisAffiche().VerrouSaisie);
    EXPECT_TRUE(fiche->AcompteRecu->isEnabled());
    DefinirModification(false);
}

// The way out of the grid: Ctrl+Tab forward to the totals panel, Ctrl+Shift+Tab back to the toolbar, and
// from there Tab reaches the lock, which Space presses.
TEST_F(ClavierPageSaisie, DepuisLaGrille)
{
    OuvrirSeptembre();
    g->setFocus();
    Taper(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(NomFocus(), QStringLiteral("AcompteRecu"));
    g->setFocus();
    Taper(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(NomFocus(), QStringLiteral("AideContextuel2"));
    g->setFocus();
    Taper(Qt::Key_Tab, Qt::ControlModifier);
    Taper(Qt::Key_Tab);
    Taper(Qt::Key_Tab);
    EXPECT_EQ(NomFocus(), QStringLiteral("VerrouillerSaisie"));
    Taper(Qt::Key_Space);
    EXPECT_TRUE(MoisAffiche().VerrouSaisie);
    DefinirModification(false);
}

// The toolbar's commands that only the mouse reached: each is a tab stop pressed by Space or Enter, and a
// click does not take the focus from the grid.
TEST_F(ClavierPageSaisie, CommandesDeLaBarreAuClavier)
{
    OuvrirSeptembre();
    const int dernier = g->EndRow();
    g->setFocus();
    ClicSouris(fiche->DeplacerLigneHaut);
    EXPECT_EQ(QApplication::focusWidget(), g);
    g->SetRowEx(dernier);
    ClicSouris(fiche->DeplacerLigneBas);

    struct Cas
    {
        const char* Nom;
        QWidget* Bouton;
        int Touche;
        std::function<void()> Avant;
        std::function<void()> Verifier;
    } cas[] = {
        {"monter", fiche->DeplacerLigneHaut, Qt::Key_Space, [&] { g->SetRowEx(dernier); },
         [&] { EXPECT_EQ(g->Cells(ColDepense, dernier - 1), QStringLiteral("Parking")); }},
        {"descendre", fiche->DeplacerLigneBas, Qt::Key_Return, [&] { g->SetRowEx(dernier - 1); },
         [&] { EXPECT_EQ(g->Cells(ColDepense, dernier), QStringLiteral("Parking")); }},
        {"recopier vers le bas", fiche->RecopierBas, Qt::Key_Space,
         [&] {
             EcrireCellule(g->Modele(), ColCommentaire, g->StartRow(), QStringLiteral("Client Armor"));
             g->SelectionnerCellules(ColCommentaire, g->StartRow(), ColCommentaire, g->StartRow() + 1);
         },
         [&] { EXPECT_EQ(g->Cells(ColCommentaire, g->StartRow() + 1), QStringLiteral("Client Armor")); }},
        {"monnaie", fiche->MonnaieEuro, Qt::Key_Space, [] {},
         [&] {
             EXPECT_FALSE(Infos.MonnaieEuro);
             EXPECT_FALSE(fiche->TauxConversionMonnaie->isHidden());
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        c.Avant();
        EXPECT_EQ(c.Bouton->focusPolicy(), Qt::TabFocus);
        c.Bouton->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), c.Bouton);
        Taper(c.Touche);
        c.Verifier();
    }
    ValiderSaisieEnCours(true);
    DefinirModification(false);
}

// The month button, "Récurrent" and "Exporter" open their menus from the keyboard (Space, Enter, Down,
// the Menu key); the menu has the keyboard, starts on its first item, runs the item chosen with Enter
// and closes with Escape, the focus back on its button.
TEST_F(ClavierPageSaisie, MenusDesBoutonsAuClavier)
{
    OuvrirSeptembre();
    int mois = 0;
    fiche->DialogueMois = [&](const QString&, SmallInt&, QString&) {
        ++mois;
        return false;
    };
    struct Cas
    {
        const char* Nom;
        QWidget* Bouton;
        TSelectPopup* Menu;
        QAction* Premier;
    } cas[] = {
        {"mois", fiche->MoisEnCours, fiche->PopupMoisPeriode, fiche->popAjouterMois},
        {"récurrent", fiche->AfficherRecurent, fiche->PopupRecurent, fiche->popAjouterALaListe},
    };
    const int touches[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Down, Qt::Key_Menu};
    for (const Cas& c : cas)
        for (const int touche : touches) {
            SCOPED_TRACE(std::string(c.Nom) + " " + QKeySequence(touche).toString().toStdString());
            c.Bouton->setFocus(Qt::TabFocusReason);
            QAction* courant = nullptr;
            bool ouvert = false;
            DansLeMenu([&](QMenu* menu) {
                ouvert = menu == c.Menu;
                courant = menu->activeAction();
                ToucheRelacheeAuFocus(menu, Qt::Key_Escape);
            });
            Taper(touche);
            EXPECT_TRUE(ouvert);
            EXPECT_EQ(courant, c.Premier);
            EXPECT_FALSE(c.Menu->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), c.Bouton);
        }

    // The item chosen with the arrows and Enter runs: "Renommer le mois...".
    fiche->MoisEnCours->setFocus(Qt::TabFocusReason);
    DansLeMenu([](QMenu* menu) {
        ToucheRelacheeAuFocus(menu, Qt::Key_Down);
        ToucheRelacheeAuFocus(menu, Qt::Key_Return);
    });
    Taper(Qt::Key_Down);
    EXPECT_EQ(mois, 1);

    // "Exporter" on a locked month.
    fiche->VerrouillerSaisie->setFocus(Qt::TabFocusReason);
    Taper(Qt::Key_Space);
    ASSERT_TRUE(MoisAffiche().VerrouSaisie);
    for (const int touche : touches) {
        SCOPED_TRACE(QKeySequence(touche).toString().toStdString());
        fiche->ExporterFrais->setFocus(Qt::TabFocusReason);
        QAction* courant = nullptr;
        DansLeMenu([&](QMenu* menu) {
            courant = menu->activeAction();
            ToucheRelacheeAuFocus(menu, Qt::Key_Escape);
        });
        Taper(touche);
        EXPECT_EQ(courant, fiche->popExporterFraisExcel);
        EXPECT_EQ(QApplication::focusWidget(), fiche->ExporterFrais);
    }
    DefinirModification(false);
}

// At its opening size on a 1280 × 1024 screen the window shows every column of the grid, "Commentaire"
// included; at its least width, in another currency, the month button stays clear of the currency panel.
TEST_F(ClavierPageSaisie, MiseEnPageALOuvertureEtALaPlusPetiteLargeur)
{
    OuvrirSeptembre();
    const QSize ouverture = fiche->TailleOuverture(QSize(1280, 1024 - 30));
    EXPECT_LE(ouverture.width(), 1280);
    fiche->setMinimumSize(0, 0);
    fiche->resize(ouverture);
    QApplication::processEvents();
    const int derniere = g->ColCount() - 1;
    EXPECT_LE(g->columnViewportPosition(derniere - g->FixedCols()) + g->columnWidth(derniere - g->FixedCols()),
              g->viewport()->width());
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    ApercuFenetre(QStringLiteral("page-saisie-ouverture"));

    // A new window's least width, in another currency.
    fiche.reset();
    fiche = std::make_unique<TFicheApp>();
    fiche->AfficherLogo = [] {};
    OuvrirInfos();
    fiche->MonnaieEuro->click();
    fiche->resize(1, 640);
    QApplication::processEvents();
    EXPECT_EQ(fiche->width(), fiche->minimumWidth());
    EXPECT_LT(fiche->MoisEnCours->geometry().right(), fiche->FondMonnaie->x());
    EXPECT_LE(fiche->FondMonnaie->geometry().right(), fiche->BarreOutilAide2->x());
    EXPECT_FALSE(fiche->LienDevise->isHidden());
    ApercuFenetre(QStringLiteral("page-saisie-autre-monnaie"));
    DefinirModification(false);
}

// The lock button shows its state at a glance: sunken and tinted while the month is locked, raised while
// it is not.
TEST_F(ClavierPageSaisie, BoutonDeVerrouDessineEnfonce)
{
    OuvrirSeptembre();
    QToolButton* verrou = fiche->VerrouillerSaisie;
    const auto image = [&] { return verrou->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage leve = image();
    ApercuFenetre(QStringLiteral("page-saisie-non-verrouillee"));
    verrou->click();
    ASSERT_TRUE(MoisAffiche().VerrouSaisie);
    const QImage enfonce = image();
    ApercuFenetre(QStringLiteral("page-saisie-verrouillee"));
    // The bevel: light above and left while up, dark while down.
    EXPECT_EQ(QColor(leve.pixel(0, 0)), clBtnHighlight);
    EXPECT_EQ(QColor(leve.pixel(leve.width() - 1, leve.height() - 1)), cl3DDkShadow);
    EXPECT_EQ(QColor(enfonce.pixel(0, 0)), clBtnShadow);
    EXPECT_EQ(QColor(enfonce.pixel(1, 1)), cl3DDkShadow);
    EXPECT_EQ(QColor(enfonce.pixel(enfonce.width() - 1, enfonce.height() - 1)), clBtnHighlight);
    // The face: a tint far from the button face colour, on most of the button.
    const QColor faceLevee(leve.pixel(4, 4));
    const QColor faceEnfoncee(enfonce.pixel(4, 4));
    EXPECT_EQ(faceLevee, clBtnFace);
    EXPECT_GT(std::abs(faceEnfoncee.blue() - faceEnfoncee.red()), 40);
    int teintes = 0;
    for (int y = 0; y < enfonce.height(); ++y)
        for (int x = 0; x < enfonce.width(); ++x)
            teintes += QColor(enfonce.pixel(x, y)) == faceEnfoncee;
    EXPECT_GT(teintes, enfonce.width() * enfonce.height() / 2);
    DefinirModification(false);
}

// The home page opens with "Nouveau fichier" focused; Tab goes through the page as it reads, its toolbar
// first, and back.
TEST_F(ClavierPageSaisie, TabulationDeLaPageDAccueil)
{
    fiche->show();
    fiche->activateWindow();
    QApplication::setActiveWindow(fiche.get());
    QCoreApplication::processEvents();
    ASSERT_EQ(NomFocus(), QStringLiteral("CreerNouveauFichier"));
    QStringList page;
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             fiche->MiseJourAutomatique, fiche->AideContextuel1, fiche->EnvoyerContactEmail, fiche->SiteWebSAV,
             fiche->CreerNouveauFichier, fiche->OuvrirFichierExistant, fiche->DefinirFichierParametrage,
             fiche->ConsoliderFichiers})
        if (w->isVisible() && w->isEnabled())
            page << w->objectName();
    EXPECT_GE(page.size(), 6);
    const qsizetype nouveau = page.indexOf(QStringLiteral("CreerNouveauFichier"));
    const QStringList attendu = page.mid(nouveau + 1) + page.mid(0, nouveau + 1);
    // From the window itself, where the first Tab of a window without focus starts, the toolbar comes first.
    QStringList chaine;
    for (QWidget* w = fiche->nextInFocusChain(); w != fiche.get(); w = w->nextInFocusChain())
        if (page.contains(w->objectName()))
            chaine << w->objectName();
    EXPECT_EQ(chaine.join(QLatin1Char(' ')).toStdString(), page.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(Parcours(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("CreerNouveauFichier")), attendu);
}

// Enter in the advance stores it and shows it as leaving the field does; the field keeps the focus.
TEST_F(ClavierPageSaisie, EntreeReformateLAcompte)
{
    OuvrirSeptembre();
    fiche->AcompteRecu->setFocus(Qt::TabFocusReason);
    const struct
    {
        const char* Tape;
        const char* Affiche;
        qint64 DixMilliemes;
    } cas[] = {{"100", "100,00", 1000000}, {"12,5", "12,50", 125000}, {"0", "0,00", 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Tape);
        fiche->AcompteRecu->selectAll();
        Ecrire(fiche->AcompteRecu, QString::fromUtf8(c.Tape));
        Taper(Qt::Key_Return);
        EXPECT_EQ(fiche->AcompteRecu->text(), QString::fromUtf8(c.Affiche));
        EXPECT_EQ(MoisAffiche().AcompteRecu, Currency::DepuisDixMilliemes(c.DixMilliemes));
        EXPECT_EQ(QApplication::focusWidget(), fiche->AcompteRecu);
    }
    // Leaving the field afterwards changes nothing more.
    const QString solde = fiche->TotalAPayer->Caption();
    Taper(Qt::Key_Tab);
    EXPECT_EQ(fiche->AcompteRecu->text(), QStringLiteral("0,00"));
    EXPECT_EQ(fiche->TotalAPayer->Caption(), solde);
    DefinirModification(false);
}

// In another currency the "devise" link is a tab stop between the rate and the help, in both directions;
// Enter and Space open its address as a click does, and it shows the focus.
TEST_F(ClavierPageSaisie, LienDeviseAuClavier)
{
    OuvrirSeptembre();
    TBureauFactice navigateur(QStringLiteral("https"));
    fiche->MonnaieEuro->click();
    ASSERT_FALSE(Infos.MonnaieEuro);
    fiche->TauxConversionMonnaie->setFocus(Qt::TabFocusReason);
    Taper(Qt::Key_Tab);
    EXPECT_EQ(NomFocus(), QStringLiteral("LienDevise"));
    Taper(Qt::Key_Tab);
    EXPECT_EQ(NomFocus(), QStringLiteral("AideContextuel2"));
    Taper(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(NomFocus(), QStringLiteral("LienDevise"));
    const QImage sansFocus = [&] {
        fiche->LienDevise->clearFocus();
        return fiche->LienDevise->grab().toImage();
    }();
    fiche->LienDevise->setFocus(Qt::TabFocusReason);
    EXPECT_NE(fiche->LienDevise->grab().toImage(), sansFocus);
    ApercuFenetre(QStringLiteral("page-saisie-lien-devise"));

    ClicSouris(fiche->LienDevise);
    ASSERT_EQ(navigateur.Adresses.size(), 1);
    const QUrl adresse = navigateur.Adresses.first();
    EXPECT_EQ(adresse.host(), QStringLiteral("www.ecb.europa.eu"));
    for (const int touche : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(touche).toString().toStdString());
        navigateur.Adresses.clear();
        fiche->LienDevise->setFocus(Qt::TabFocusReason);
        Taper(touche);
        EXPECT_EQ(navigateur.Adresses, QList<QUrl>{adresse});
        EXPECT_EQ(NomFocus(), QStringLiteral("LienDevise"));
    }
    // In euros the link is hidden and Tab passes from "€" to the help.
    fiche->MonnaieEuro->click();
    ASSERT_TRUE(Infos.MonnaieEuro);
    fiche->MonnaieEuro->setFocus(Qt::TabFocusReason);
    Taper(Qt::Key_Tab);
    EXPECT_EQ(NomFocus(), QStringLiteral("AideContextuel2"));
    ValiderSaisieEnCours(true);
    DefinirModification(false);
}

// Enter presses "Valider la Vornelle" as Space does and as it presses the panel's other buttons: it locks
// the month, then unlocks it; the keypad's Enter as well; a held key toggles it once.
TEST_F(ClavierPageSaisie, EntreeBasculeLeVerrou)
{
    OuvrirSeptembre();
    fiche->VerrouillerSaisie->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(NomFocus(), QStringLiteral("VerrouillerSaisie"));
    ASSERT_FALSE(MoisAffiche().VerrouSaisie);
    Taper(Qt::Key_Return);
    EXPECT_TRUE(fiche->VerrouillerSaisie->isChecked());
    EXPECT_TRUE(MoisAffiche().VerrouSaisie);
    EXPECT_FALSE(fiche->AcompteRecu->isEnabled());
    EXPECT_FALSE(fiche->VerrouillerSaisie->isDown());
    Taper(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(MoisAffiche().VerrouSaisie);
    EXPECT_TRUE(fiche->AcompteRecu->isEnabled());

    // Held down: the repeated presses, then one release.
    QWidget* verrou = fiche->VerrouillerSaisie;
    for (int i = 0; i < 3; ++i) {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), i > 0);
        QApplication::sendEvent(verrou, &appui);
    }
    EXPECT_FALSE(MoisAffiche().VerrouSaisie);
    QKeyEvent relachement(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(verrou, &relachement);
    EXPECT_TRUE(MoisAffiche().VerrouSaisie);
    EXPECT_EQ(QApplication::focusWidget(), verrou);
    DefinirModification(false);
}
} // namespace
