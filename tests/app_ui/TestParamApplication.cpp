#include "ParamApplication.h"

#include "../ui/AideControles.h"
#include "CouleursSysteme.h"
#include "Def.h"
#include "DonneesDefaut.h"
#include "Fiches.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "Messages.h"
#include "PersoGroupes.h"
#include "ReglesOptions.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace
{
QString Q(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

/// Runs the window through its show routine; `action` drives it once it is shown. Returns the result
/// of the show routine and the help context of the window.
std::pair<bool, int> Afficher(const std::function<void(TFicheParamApplication&)>& action)
{
    int contexte = -1;
    QTimer::singleShot(0, [&] {
        auto* fiche = qobject_cast<TFicheParamApplication*>(QApplication::activeModalWidget());
        ASSERT_NE(fiche, nullptr);
        contexte = LireContexteAide(fiche);
        action(*fiche);
        if (fiche->isVisible())
            fiche->done(0); // never hang the run
    });
    const bool confirme = AfficherParamApplication();
    return {confirme, contexte};
}

/// The states shown by the 20 check boxes, and which of them are enabled.
struct TEtatCases
{
    QList<bool> Coches;
    QList<bool> Actives;
};
TEtatCases Etat(const TFicheParamApplication& fiche)
{
    TEtatCases etat;
    for (int i = 0; i < 20; ++i) {
        etat.Coches << fiche.CaseOption(i)->isChecked();
        etat.Actives << fiche.CaseOption(i)->isEnabled();
    }
    return etat;
}

class ParamApplication : public ::testing::Test
{
protected:
    TReponsesDialogues Reponses;

    void SetUp() override
    {
        Infos = StructInfos();
        ChargerOptionsParDefaut();
    }
    void TearDown() override { EXPECT_TRUE(Reponses.Inattendus().isEmpty()); }
};

TEST_F(ParamApplication, FenetreEtGroupes)
{
    TFicheParamApplication fiche;
    EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Options de l'application"));
    const struct
    {
        TPersoCheckGroup* Cadre;
        const char* Nom;
        const char16_t* Libelle;
        int Colonnes;
        QStringList Items;
    } cadres[] = {
        {fiche.CadreAffColonne,
         "CadreAffColonne",
         u"Affichage des colonnes",
         2,
         {Q(u"Libellé"), QStringLiteral("Nb Km"), QStringLiteral("TVA"), QStringLiteral("CB Pro"),
          QStringLiteral("Refacturation"), Q(u"Pièce"), QStringLiteral("Analytique"), QStringLiteral("Commentaire")}},
        {fiche.CadreSaisie,
         "CadreSaisie",
         u"Options de saisie",
         1,
         {QStringLiteral("Verrouiller la saisie du taux d'IK"), QStringLiteral("Afficher la liste des comptes"),
          Q(u"Ajout de nouvelles dépenses"), QStringLiteral("Afficher le nb de Km pour dépense IK"),
          Q(u"Paiement par CB Pro par défaut"), Q(u"Numérotation automatique des pièces")}},
        {fiche.CadreEdition,
         "CadreEdition",
         u"Edition en PDF",
         1,
         {Q(u"Ajout de l'écriture comptable à la suite de la Vornelle"), Q(u"Afficher les adresses complètes")}},
        {fiche.CadreMail,
         "CadreMail",
         u"Pièces jointes par email",
         1,
         {QStringLiteral("Edition en PDF"), QStringLiteral("Ecriture comptable en fichier CSV"),
          QStringLiteral("Export vers Excel"), QStringLiteral("Fichier Vornelle (.VRN)")}},
    };
    QRect occupe;
    for (const auto& c : cadres) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(c.Cadre->objectName(), QLatin1String(c.Nom));
        EXPECT_EQ(c.Cadre->Caption(), Q(c.Libelle));
        EXPECT_EQ(c.Cadre->Columns(), c.Colonnes);
        EXPECT_EQ(c.Cadre->TopZone(), 18);
        EXPECT_EQ(c.Cadre->StyleFrame(), sgRound);
        EXPECT_EQ(c.Cadre->ColorLineFrame(), clSilver);
        EXPECT_EQ(c.Cadre->Items().Textes(), c.Items);
        // The groups stand one under the other, none over another, all above the buttons' bar.
        EXPECT_FALSE(occupe.intersects(c.Cadre->geometry()));
        EXPECT_LE(c.Cadre->geometry().bottom(), fiche.FondBouton->geometry().top());
        occupe |= c.Cadre->geometry();
        // Every item is laid out wholly inside its group.
        for (int i = 0; i < c.Cadre->ButtonCount(); ++i) {
            QAbstractButton* bouton = c.Cadre->GetButton(i);
            EXPECT_TRUE(c.Cadre->rect().contains(bouton->geometry())) << i;
            EXPECT_GE(bouton->width(), bouton->fontMetrics().horizontalAdvance(bouton->text()) + 20) << i;
        }
    }
    EXPECT_EQ(fiche.Valider->text(), QStringLiteral("Valider"));
    EXPECT_EQ(fiche.Annuler->ModalResult(), 2);
}

// Each item shows its own option: the file's options with one of them flipped, for each of the 20.
TEST_F(ParamApplication, ChaqueCaseMontreSonOption)
{
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // Every column shown, so that no item is disabled by its column.
        StructParamApplication options;
        for (int c = 0; c < 8; ++c)
            EcrireOption(options, c, true);
        EcrireOption(options, i, !LireOption(options, i));
        Infos.Application = options;
        TFicheParamApplication fiche;
        for (int j = 0; j < 20; ++j)
            EXPECT_EQ(fiche.CaseOption(j)->isChecked(), LireOption(options, j)) << j;
    }
}

// Opened on a file: which items are ticked and which are enabled. A dependent item keeps its state
// while its column is hidden.
TEST_F(ParamApplication, EtatALOuverture)
{
    const struct
    {
        const char* Nom;
        std::function<void(StructParamApplication&)> Options;
        QList<int> Desactivees;
    } cas[] = {
        // New-file options: "CB Pro" hidden, so "Paiement par CB Pro par défaut" is disabled.
        {"défaut", [](StructParamApplication&) {}, {12}},
        {"TVA masquée, CSV coché",
         [](StructParamApplication& o) {
             o.AffTVA = false;
             o.MailAvecFichierEcritureComptable = true;
             o.AjoutEcritureComptableEnPDF = false;
         },
         {12, 14, 17}},
        {"tout masqué",
         [](StructParamApplication& o) { o.AffNbKm = o.AffTVA = o.AffCBPro = o.AffPiece = false; },
         {11, 12, 13, 14, 17}},
        {"tout affiché", [](StructParamApplication& o) { o.AffCBPro = true; }, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        ChargerOptionsParDefaut();
        c.Options(Infos.Application);
        const StructParamApplication options = Infos.Application;
        TFicheParamApplication fiche;
        const TEtatCases etat = Etat(fiche);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(etat.Coches[i], LireOption(options, i)) << i;
            EXPECT_EQ(etat.Actives[i], !c.Desactivees.contains(i)) << i;
        }
    }
}

// A click on a column item gives its new state to its dependents and enables or disables them; the
// other items do not move.
TEST_F(ParamApplication, ClicSurUneColonne)
{
    const struct
    {
        const char* Nom;
        int Colonne;
        QList<int> Dependantes;
    } colonnes[] = {
        {"Nb Km", 1, {11}}, {"TVA", 2, {14, 17}}, {"CB Pro", 3, {12}},
        {"Pièce", 5, {13}}, {"Libellé", 0, {}},   {"Commentaire", 7, {}},
    };
    for (const auto& c : colonnes) {
        SCOPED_TRACE(c.Nom);
        ChargerOptionsParDefaut();
        // Dependents set against their column, so that the click visibly brings them into line.
        for (int d : c.Dependantes)
            EcrireOption(Infos.Application, d, !LireOption(Infos.Application, c.Colonne));
        const StructParamApplication fichier = Infos.Application;
        TFicheParamApplication fiche;
        ActiverFenetre(&fiche);
        for (int clic = 0; clic < 2; ++clic) {
            SCOPED_TRACE(clic);
            const TEtatCases avant = Etat(fiche);
            Cliquer(fiche.CaseOption(c.Colonne));
            const bool etatColonne = !avant.Coches[c.Colonne];
            const TEtatCases apres = Etat(fiche);
            for (int i = 0; i < 20; ++i) {
                SCOPED_TRACE(i);
                if (i == c.Colonne || c.Dependantes.contains(i)) {
                    EXPECT_EQ(apres.Coches[i], etatColonne);
                } else {
                    EXPECT_EQ(apres.Coches[i], avant.Coches[i]);
                }
                if (c.Dependantes.contains(i)) {
                    EXPECT_EQ(apres.Actives[i], etatColonne);
                } else {
                    EXPECT_EQ(apres.Actives[i], avant.Actives[i]);
                }
            }
        }
        // Nothing reaches the file before "Valider".
        EXPECT_EQ(Infos.Application, fichier);
    }
}

// "Valider" stores all 20 items, a disabled one as it shows; the caller marks the file modified.
TEST_F(ParamApplication, ValiderStockeToutesLesCases)
{
    Infos.Application.AffTVA = false;
    Infos.Application.MailAvecFichierEcritureComptable = true;
    Infos.Application.AjoutEcritureComptableEnPDF = false;
    Infos.Modifier = false;
    StructParamApplication attendu = Infos.Application;
    const auto [confirme, contexte] = Afficher([&](TFicheParamApplication& fiche) {
        // Free items changed by the user, the disabled one left as it is.
        Cliquer(fiche.CaseOption(0));
        Cliquer(fiche.CaseOption(19));
        Cliquer(fiche.CaseOption(8));
        EXPECT_FALSE(fiche.CaseOption(17)->isEnabled());
        Cliquer(fiche.Valider);
    });
    attendu.AffLibelle = false;
    attendu.MailAvecFichierVRN = false;
    attendu.VerrouIK = true;
    EXPECT_TRUE(confirme);
    EXPECT_EQ(contexte, 1104);
    EXPECT_EQ(Infos.Application, attendu);
    EXPECT_TRUE(Infos.Application.MailAvecFichierEcritureComptable);
    EXPECT_FALSE(Infos.Modifier);
}

// Clearing "Nb Km" clears and disables its item; ticking it again ticks and enables it; "Valider"
// then stores the pair as they show.
TEST_F(ParamApplication, NbKmDecocheePuisRecochee)
{
    for (int clics : {1, 2}) {
        SCOPED_TRACE(clics);
        ChargerOptionsParDefaut();
        const auto [confirme, contexte] = Afficher([&](TFicheParamApplication& fiche) {
            for (int i = 0; i < clics; ++i)
                Cliquer(fiche.CaseOption(1));
            EXPECT_EQ(fiche.CaseOption(11)->isEnabled(), clics == 2);
            Cliquer(fiche.Valider);
        });
        EXPECT_TRUE(confirme);
        EXPECT_EQ(Infos.Application.AffNbKm, clics == 2);
        EXPECT_EQ(Infos.Application.AffNbKmPourDepenseIK, clics == 2);
    }
}

// "Annuler", the close box and Escape leave the options as they were, after any clicks.
TEST_F(ParamApplication, AnnulerNeChangeRien)
{
    const struct
    {
        const char* Nom;
        std::function<void(TFicheParamApplication&)> Fermer;
    } fermetures[] = {
        {"Annuler", [](TFicheParamApplication& f) { Cliquer(f.Annuler); }},
        {"case de fermeture", [](TFicheParamApplication& f) { f.close(); }},
        {"Echap", [](TFicheParamApplication& f) { Taper(f.CaseOption(3), Qt::Key_Escape); }},
    };
    for (const auto& fermeture : fermetures) {
        SCOPED_TRACE(fermeture.Nom);
        const StructParamApplication avant = Infos.Application;
        int resultat = -1;
        const auto [confirme, contexte] = Afficher([&](TFicheParamApplication& fiche) {
            Cliquer(fiche.CaseOption(2));
            Cliquer(fiche.CaseOption(3));
            Cliquer(fiche.CaseOption(9));
            fermeture.Fermer(fiche);
            resultat = fiche.result();
        });
        EXPECT_FALSE(confirme);
        EXPECT_EQ(resultat, 2);
        EXPECT_EQ(Infos.Application, avant);
    }
}

TEST_F(ParamApplication, Apercu)
{
    Infos.Application.AffTVA = false;
    Infos.Application.AjoutEcritureComptableEnPDF = false;
    TFicheParamApplication fiche;
    ActiverFenetre(&fiche);
    EnregistrerApercu(&fiche, QStringLiteral("ParamApplication"));
    const QImage image = Image(&fiche);
    // The window's colour between the groups, the groups' silver frames.
    EXPECT_TRUE(ContientCouleur(image, QRect(0, 0, fiche.width(), 6), QColor(215, 230, 242), 0));
    EXPECT_TRUE(ContientCouleur(image, fiche.CadreSaisie->geometry(), clSilver, 8));
}
} // namespace
