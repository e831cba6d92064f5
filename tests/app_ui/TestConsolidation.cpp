// The consolidation window: its list of files, the choice of month and year, the consolidation of the
// listed files and its four outputs and mail; Infos as it was once the window is gone.

#include "ConsoliderFichiers.h"

#include "../ui/AideControles.h"
#include "AideFichesModales.h"
#include "AideSorties.h"
#include "BureauFactice.h"
#include "DefGlobal.h"
#include "FicheApp.h"
#include "Fiches.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "LecteurPdf.h"
#include "LecteurXls.h"
#include "Parametres.h"
#include "SelectPopup.h"
#include "ValeursSaisie.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace
{
QString U(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

/// The year the tests consolidate: one the window offers.
QString AnneeTest()
{
    return QString::number(AnneeCourante - 1);
}

class ConsolidationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        reponses.SurInattendu = [](const QString& quoi) { ADD_FAILURE() << quoi.toStdString(); };
        InfosGen.RepertoireFichier = dossier.path();
        // The home page keeps the data of the last file closed: its company receives the mail.
        RemplirSalarieTest(QStringLiteral("Paul Leroy"), QStringLiteral("LER"), {{8, AnneeTest()}});
        DefinirModification(false);
    }
    void TearDown() override
    {
        fiche.reset();
        EXPECT_EQ(reponses.ReponsesRestantes(), 0);
        RazInfos();
    }

    /// Writes the expense file `nom` of an employee with the months given; Infos is left as it was.
    QString Fichier(const QString& nom, const QString& salarie, const QString& initiales, const QList<TMoisTest>& mois,
                    const QString& motDePasse = QString(), int graine = 0)
    {
        const StructInfos sauve = Infos;
        RemplirSalarieTest(salarie, initiales, mois, graine);
        EXPECT_TRUE(EcrireFichierTest(dossier.filePath(nom), motDePasse));
        Infos = sauve;
        return dossier.filePath(nom);
    }

    /// Three employees: Martin Dupuis and Anne Marchal with September locked, Louis Robin with
    /// September open and August locked; all with August locked.
    QStringList TroisFichiers()
    {
        const QString a = AnneeTest();
        return {Fichier(QStringLiteral("Dupuis.vrn"), QStringLiteral("Martin Dupuis"), QStringLiteral("DUP"),
                        {{7, a}, {8, a}}, QString(), 1),
                Fichier(QStringLiteral("Marchal.vrn"), QStringLiteral("Anne Marchal"), QStringLiteral("MAR"),
                        {{7, a}, {8, a}}, QString(), 2),
                Fichier(QStringLiteral("Robin.vrn"), QStringLiteral("Louis Robin"), QStringLiteral("ROB"),
                        {{7, a}, {8, a, false}}, QString(), 3)};
    }

    TFicheConsoliderFichiers& Creer()
    {
        fiche = CreerFiche<TFicheConsoliderFichiers>(ContexteAideConsolidation, true);
        return *fiche;
    }

    /// Adds the files through "Ajouter", the dialog answered with them; the count box is read.
    void Ajouter(const QStringList& fichiers)
    {
        reponses.AjouterNomsFichiers(fichiers);
        fiche->AjouterFichiersClick();
    }

    /// The window with September of the test year chosen and the files listed; the boxes cleared.
    TFicheConsoliderFichiers& Preparer(const QStringList& fichiers)
    {
        Creer();
        fiche->MoisConso->setCurrentIndex(8);
        EcrireSaisieChaine(fiche->AnneeConso, AnneeTest());
        Ajouter(fichiers);
        reponses.Vider();
        return *fiche;
    }

    /// One line of FichierCategorie: its expense, amount in euros, and whether it is a mileage line.
    struct TLigneRapport
    {
        QString Depense;
        int Euros;
        bool IK = false;
    };

    /// The expense file "initiales.vrn" of an employee with March of the test year (locked or not)
    /// holding `lignes`, and a list of one category with the expense of each line that is not a mileage
    /// line; the mileage label is `libelleIK`, else "Kilomètres " and the initials. Infos is kept.
    QString FichierCategorie(const QString& nom, const QString& initiales, bool verrou, const QString& categorie,
                             const QList<TLigneRapport>& lignes, const QString& libelleIK = QString())
    {
        const StructInfos sauve = Infos;
        RemplirSalarieTest(nom, initiales, {{2, AnneeTest(), verrou}});
        Infos.Depenses.LibelleIK = libelleIK.isEmpty() ? QString::fromUtf16(u"Kilomètres ") + initiales : libelleIK;
        Infos.Depenses.TabListe.clear();
        StructParamDepense d;
        d.Libelle = categorie;
        d.NoCompte = QStringLiteral("625100");
        Infos.Depenses.TabListe << d;
        QList<StructSaisieFrais>& frais = Infos.TabVornelle.last().TabFrais;
        const StructSaisieFrais modele = frais.first();
        frais.clear();
        for (const TLigneRapport& ligne : lignes) {
            if (!ligne.IK) {
                d.Niveau = 1;
                d.Libelle = ligne.Depense;
                Infos.Depenses.TabListe << d;
            }
            StructSaisieFrais f = modele;
            f.Depense = ligne.Depense;
            f.TTC = Currency::DepuisUnites(ligne.Euros);
            f.TVA = Currency();
            f.DepenseIK = ligne.IK;
            f.NbKm = ligne.IK ? 80 : 0;
            frais << f;
        }
        Infos.TabVornelle.last().CompteurFrais = SmallInt(frais.size());
        EXPECT_TRUE(EcrireFichierTest(dossier.filePath(initiales + QStringLiteral(".vrn"))));
        Infos = sauve;
        return dossier.filePath(initiales + QStringLiteral(".vrn"));
    }

    TReponsesDialogues reponses;
    QTemporaryDir dossier;
    std::unique_ptr<TFicheConsoliderFichiers> fiche;
};

/// One output of the window: its command and what its save dialog proposes.
struct TSortieConso
{
    const char* Nom;
    std::function<void(TFicheConsoliderFichiers&)> Commande;
    QString Suffixe;
    QString Extension;
    QString Filtre;
};

const QList<TSortieConso>& SortiesConso()
{
    static const QList<TSortieConso> sorties = {
        {"Editer", [](TFicheConsoliderFichiers& f) { f.EditerFraisPDFClick(); }, QString(), QStringLiteral("pdf"),
         QStringLiteral("Fichiers PDF|*.pdf")},
        {"classeur", [](TFicheConsoliderFichiers& f) { f.popExporterFraisExcel->trigger(); }, QString(),
         QStringLiteral("xls"), QStringLiteral("Fichiers Excel|*.xls")},
        {"CEGID", [](TFicheConsoliderFichiers& f) { f.popExporterEcritureComptableCegid->trigger(); }, QString(),
         QStringLiteral("csv"), QStringLiteral("Fichiers CSV|*.csv")},
        {"Générique", [](TFicheConsoliderFichiers& f) { f.popExporterEcritureComptableGenerique->trigger(); },
         QString(), QStringLiteral("csv"), QStringLiteral("Fichiers CSV|*.csv")},
        {"rapport", [](TFicheConsoliderFichiers& f) { f.popExporterRapportPDF->trigger(); }, QStringLiteral("-Rapport"),
         QStringLiteral("pdf"), QStringLiteral("Fichiers PDF|*.pdf")},
    };
    return sorties;
}
} // namespace

TEST_F(ConsolidationTest, FenetreEtSesCommandes)
{
    Creer();
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Consolider les fichiers"));
    EXPECT_EQ(fiche->size(), QSize(369, 232));
    EXPECT_EQ(LireContexteAide(fiche.get()), 1007);
    EXPECT_EQ(fiche->MoisConso->count(), 12);
    EXPECT_EQ(fiche->MoisConso->itemText(0), QStringLiteral("Janvier"));
    EXPECT_EQ(fiche->MoisConso->itemText(11), U(u"Décembre"));
    EXPECT_EQ(fiche->MoisConso->currentIndex(), -1);
    EXPECT_EQ(fiche->MoisConso->toolTip(), U(u"Sélectionner le mois à consolider"));
    EXPECT_EQ(fiche->AnneeConso->count(), 6);
    EXPECT_EQ(fiche->AnneeConso->itemText(0), QString::number(AnneeCourante - 2));
    EXPECT_EQ(fiche->AnneeConso->currentText(), QString::number(AnneeCourante));
    EXPECT_EQ(fiche->ListeFichier->selectionMode(), QAbstractItemView::ExtendedSelection);
    const struct
    {
        QAbstractButton* Bouton;
        QString Caption;
        QString Bulle;
    } boutons[] = {
        {fiche->ViderListe, QString(), QStringLiteral("Vider la liste")},
        {fiche->AjouterFichiers, QStringLiteral("Ajouter"), U(u"Ajouter les fichiers à consolider")},
        {fiche->SupprimerLigne, QString(), U(u"Supprimer le fichier sélectionné")},
        {fiche->EditerFraisPDF, QStringLiteral("Editer"), U(u"Editer l'écriture comptable au format PDF")},
        {fiche->ExporterFrais, QStringLiteral("Exporter"), QStringLiteral("Exporter les frais vers un fichier")},
        {fiche->EnvoyerFraisParEmail, QStringLiteral("Envoyer"), QStringLiteral("Envoyer les frais par email")},
    };
    for (const auto& b : boutons) {
        SCOPED_TRACE(b.Bulle.toStdString());
        EXPECT_EQ(b.Bouton->text(), b.Caption);
        EXPECT_EQ(b.Bouton->toolTip(), b.Bulle);
        EXPECT_FALSE(b.Bouton->accessibleName().isEmpty() && b.Bouton->text().isEmpty());
    }
    VerifierMenuExporter(fiche->PopupExporter, fiche->popExporterEcritureComptable,
                         {fiche->popExporterEcritureComptableCegid, fiche->popExporterEcritureComptableCoala,
                          fiche->popExporterEcritureComptableSage, fiche->popExporterEcritureComptableGenerique});

    // "Exporter" drops the menu down under the button. The window and the menu as pictures, to look at.
    fiche->MoisConso->setCurrentIndex(8);
    Ajouter(TroisFichiers());
    fiche->show();
    EnregistrerApercu(fiche.get(), QStringLiteral("consolidation"));
    int menus = 0;
    QObject::connect(fiche->PopupExporter, &QMenu::aboutToShow, [&] {
        ++menus;
        QTimer::singleShot(0, fiche->PopupExporter, [&] {
            EXPECT_GE(fiche->PopupExporter->geometry().top(), fiche->ExporterFrais->mapToGlobal(QPoint(0, 0)).y());
            EnregistrerApercu(fiche->PopupExporter, QStringLiteral("consolidation-exporter"));
            fiche->PopupExporter->close();
        });
    });
    fiche->ExporterFrais->click();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(fiche->PopupExporter->FocusBtn(), fiche->ExporterFrais);
    reponses.Vider();
}

// The month, the year and at least two files are needed: each output command refuses otherwise, with
// the focus on the control at fault, and asks for no file.
TEST_F(ConsolidationTest, ChoixVerifiesAvantChaqueSortie)
{
    const QStringList fichiers = TroisFichiers();
    TCourrierFactice courrier;
    const struct
    {
        const char* Cas;
        int Mois;
        bool Annee;
        int NbFichiers;
        QString Message;
        std::function<QWidget*(TFicheConsoliderFichiers&)> Controle;
    } cas[] = {
        {"sans mois", -1, true, 3, U(u"Vous devez indiquer le mois à consolider. Vérifiez !"),
         [](TFicheConsoliderFichiers& f) { return f.MoisConso; }},
        {"sans année", 8, false, 3, U(u"Vous devez indiquer l'année à consolider. Vérifiez !"),
         [](TFicheConsoliderFichiers& f) { return f.AnneeConso; }},
        {"un fichier", 8, true, 1, U(u"Vous devez avoir au moins 2 fichiers à consolider. Vérifiez !"),
         [](TFicheConsoliderFichiers& f) { return f.ListeFichier; }},
    };
    const std::function<void(TFicheConsoliderFichiers&)> commandes[] = {
        [](TFicheConsoliderFichiers& f) { f.EditerFraisPDFClick(); },
        [](TFicheConsoliderFichiers& f) { f.popExporterFraisExcelClick(); },
        [](TFicheConsoliderFichiers& f) { f.popExporterEcritureComptableClick(2); },
        [](TFicheConsoliderFichiers& f) { f.popExporterRapportPDFClick(); },
        [](TFicheConsoliderFichiers& f) { f.EnvoyerFraisParEmailClick(); },
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        Preparer(fichiers.mid(0, c.NbFichiers));
        fiche->MoisConso->setCurrentIndex(c.Mois);
        if (!c.Annee)
            EcrireSaisieIndex(fiche->AnneeConso, -1, -1);
        fiche->show();
        for (size_t n = 0; n < std::size(commandes); ++n) {
            SCOPED_TRACE(n);
            reponses.Vider();
            fiche->ViderListe->setFocus();
            commandes[n](*fiche);
            EXPECT_EQ(reponses.TextesMessages(), QStringList{c.Message});
            EXPECT_TRUE(reponses.DemandesFichiers().isEmpty());
            EXPECT_EQ(fiche->focusWidget(), c.Controle(*fiche));
        }
        fiche.reset();
    }
    EXPECT_FALSE(courrier.Appele());
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 3);
}

// A file joins the list at most once: the same file under another path (a "..", a link) is not added
// again, while names that differ only by case are other files; the box counts only the new ones.
TEST_F(ConsolidationTest, FichiersAjoutesUneSeuleFois)
{
    const QString a = Fichier(QStringLiteral("dupuis.vrn"), QStringLiteral("Martin Dupuis"), QStringLiteral("DUP"), {});
    const QString b = Fichier(QStringLiteral("Dupuis.vrn"), QStringLiteral("Marc Dupuis"), QStringLiteral("MDU"), {});
    const QString c = Fichier(QStringLiteral("Robin.vrn"), QStringLiteral("Louis Robin"), QStringLiteral("ROB"), {});
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("sous")));
    ASSERT_TRUE(QFile::link(a, dossier.filePath(QStringLiteral("lien.vrn"))));
    Creer();
    const struct
    {
        QStringList Choisis;
        QString Message;
        QStringList Liste;
    } etapes[] = {
        {{a, c, a}, U(u"2 fichier(s) ajouté(s)."), {a, c}},
        {{dossier.filePath(QStringLiteral("sous/../dupuis.vrn")), dossier.filePath(QStringLiteral("lien.vrn"))},
         U(u"Aucun fichier ajouté !"),
         {a, c}},
        {{b, c}, U(u"1 fichier(s) ajouté(s)."), {a, c, b}},
    };
    for (const auto& e : etapes) {
        SCOPED_TRACE(e.Message.toStdString());
        reponses.Vider();
        Ajouter(e.Choisis);
        EXPECT_EQ(reponses.TextesMessages(), QStringList{e.Message});
        EXPECT_EQ(reponses.Messages().first().Options & MB_MASQUE_ICONE, MB_ICONWARNING);
        EXPECT_EQ(fiche->Fichiers(), e.Liste);
    }
    const TDemandeFichier& d = reponses.DemandesFichiers().first();
    EXPECT_EQ(d.Type, TTypeDialogueFichier::OuvrirPlusieurs);
    EXPECT_EQ(d.Repertoire, dossier.path());
    EXPECT_EQ(d.ExtensionDefaut, QStringLiteral("vrn"));
    EXPECT_EQ(d.Filtre, QStringLiteral("Fichier Vornelle (*.vrn)|*.vrn"));

    // A cancelled dialog adds nothing and says nothing.
    reponses.Vider();
    reponses.AjouterAnnulationFichier();
    fiche->AjouterFichiersClick();
    EXPECT_TRUE(reponses.Messages().isEmpty());
    EXPECT_EQ(fiche->Fichiers().size(), 3);
}

TEST_F(ConsolidationTest, ViderEtSupprimerApresLaQuestion)
{
    const QStringList fichiers = TroisFichiers();
    Preparer(fichiers);
    fiche->ListeFichier->item(0)->setSelected(true);
    fiche->ListeFichier->item(2)->setSelected(true);
    reponses.AjouterReponse(IDNO);
    fiche->SupprimerLigneClick();
    EXPECT_EQ(fiche->Fichiers(), fichiers);
    reponses.AjouterReponse(IDYES);
    fiche->SupprimerLigneClick();
    EXPECT_EQ(fiche->Fichiers(), QStringList{fichiers[1]});
    EXPECT_EQ(reponses.TextesMessages(), QStringList(2, U(u"Etes-vous sûr de vouloir supprimer cette ligne ?")));

    reponses.Vider();
    reponses.AjouterReponse(IDCANCEL);
    fiche->ViderListeClick();
    EXPECT_EQ(fiche->ListeFichier->count(), 1);
    reponses.AjouterReponse(IDYES);
    fiche->ViderListeClick();
    EXPECT_EQ(fiche->ListeFichier->count(), 0);
    EXPECT_EQ(reponses.TextesMessages(), QStringList(2, U(u"Etes-vous sûr de vouloir vider la liste ?")));
}

// Every output proposes the consolidation's reference in the expense-file folder; a cancelled dialog
// consolidates nothing.
TEST_F(ConsolidationTest, NomsProposesEtDialogueAnnule)
{
    Preparer(TroisFichiers());
    for (const TSortieConso& s : SortiesConso()) {
        SCOPED_TRACE(s.Nom);
        VerifierDialogueSortieAnnule(
            reponses, [&] { s.Commande(*fiche); }, dossier.path(),
            QStringLiteral("VRN-Conso-%1-09%2.%3").arg(AnneeTest(), s.Suffixe, s.Extension), s.Extension, s.Filtre);
    }
}

// Two files whose month is locked and one whose month is not: the box says 2/3 and names the third,
// before the output is written; the third file's other locked months count in the year.
TEST_F(ConsolidationTest, DeuxFichiersSurTroisConsolides)
{
    const QStringList fichiers = TroisFichiers();
    Preparer(fichiers);
    TBureauFactice bureau;
    const QString cible = dossier.filePath(QStringLiteral("conso.pdf"));
    bool ecritAvantLaBoite = true;
    reponses.AuMessage = [&](const TMessageAffiche&) { ecritAvantLaBoite = QFileInfo::exists(cible); };
    reponses.AjouterNomFichier(cible);
    fiche->EditerFraisPDFClick();
    ASSERT_EQ(reponses.Messages().size(), 1);
    EXPECT_EQ(reponses.Messages().first().Texte,
              U(u"2/3 fichier(s) consolidé(s).\rLes fichiers suivants n'ont pas été consolidés :\r") + fichiers[2]);
    EXPECT_EQ(reponses.Messages().first().Options & MB_MASQUE_ICONE, MB_ICONINFORMATION);
    EXPECT_FALSE(ecritAvantLaBoite);
    EXPECT_EQ(bureau.Adresses, QList<QUrl>{QUrl::fromLocalFile(cible)});
    const QList<TPagePdf> pages = LirePagesPdf(cible);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_FALSE(pages.first().Paysage());
    const QString texte = LireTextePdf(cible);
    EXPECT_TRUE(texte.contains(QStringLiteral("DUP")) && texte.contains(QStringLiteral("MAR")));

    EXPECT_EQ(InfosTc.MoisEnCours, 8);
    EXPECT_EQ(InfosTc.AnneeEnCours, AnneeTest());
    const QList<StructEditionSalarie> salaries{{QStringLiteral("DUP"), QStringLiteral("Martin Dupuis")},
                                               {QStringLiteral("MAR"), QStringLiteral("Anne Marchal")},
                                               {QStringLiteral("ROB"), QStringLiteral("Louis Robin")}};
    EXPECT_EQ(InfosTc.TabSalarie, salaries);
    const auto initiales = [](const ArrayStructEditionFrais& lignes) {
        QStringList liste;
        for (const StructEditionFrais& l : lignes)
            if (!liste.contains(l.Initiales))
                liste << l.Initiales;
        return liste;
    };
    EXPECT_EQ(initiales(InfosTc.TabVornelle[8]), QStringList({QStringLiteral("DUP"), QStringLiteral("MAR")}));
    EXPECT_EQ(initiales(InfosTc.TabVornelle[7]),
              QStringList({QStringLiteral("DUP"), QStringLiteral("MAR"), QStringLiteral("ROB")}));
    EXPECT_EQ(InfosTc.TabVornelle[7].size(), 12);
}

// No file consolidated: the warning, and no output at all, neither written nor mailed.
TEST_F(ConsolidationTest, AucunFichierConsolide)
{
    const QString a = AnneeTest();
    Preparer(
        {Fichier(QStringLiteral("Dupuis.vrn"), QStringLiteral("Martin Dupuis"), QStringLiteral("DUP"), {{8, a, false}}),
         Fichier(QStringLiteral("Robin.vrn"), QStringLiteral("Louis Robin"), QStringLiteral("ROB"), {{7, a}}),
         dossier.filePath(QStringLiteral("disparu.vrn"))});
    TBureauFactice bureau;
    TCourrierFactice courrier;
    const QStringList avant = DossiersPiecesJointes();
    const QString cible = dossier.filePath(QStringLiteral("conso.csv"));
    reponses.AjouterNomFichier(cible);
    fiche->popExporterEcritureComptableClick(0);
    fiche->EnvoyerFraisParEmailClick();
    EXPECT_EQ(reponses.TextesMessages(), QStringList(2, U(u"Aucun fichier consolidé !")));
    EXPECT_FALSE(QFileInfo::exists(cible));
    EXPECT_TRUE(bureau.Adresses.isEmpty());
    EXPECT_FALSE(courrier.Appele());
    EXPECT_EQ(DossiersPiecesJointes(), avant);
}

namespace
{
/// The rows of section 1 of a consolidated report, as they read on its first page left of the pie:
/// from the heading to the "Total" row, each row's words joined by one blank.
QStringList RangeesAnalyseDepenses(const QString& fichier)
{
    QList<TMotPdf> mots;
    for (const TMotPdf& m : LireMotsPdf(fichier))
        if (m.Page == 1 && m.Droite <= 300)
            mots << m;
    QList<QList<TMotPdf>> rangees;
    for (const TMotPdf& m : std::as_const(mots)) {
        const double milieu = (m.Haut + m.Bas) / 2;
        auto rangee = std::find_if(rangees.begin(), rangees.end(), [&](const QList<TMotPdf>& r) {
            return std::abs((r.first().Haut + r.first().Bas) / 2 - milieu) < 4;
        });
        if (rangee == rangees.end())
            rangees.append({m});
        else
            rangee->append(m);
    }
    std::sort(rangees.begin(), rangees.end(),
              [](const QList<TMotPdf>& a, const QList<TMotPdf>& b) { return a.first().Haut < b.first().Haut; });
    QStringList textes;
    for (QList<TMotPdf>& rangee : rangees) {
        std::sort(rangee.begin(), rangee.end(), [](const TMotPdf& a, const TMotPdf& b) { return a.Gauche < b.Gauche; });
        QStringList t;
        for (const TMotPdf& m : std::as_const(rangee))
            t << m.Texte;
        textes << t.join(QLatin1Char(' '));
    }
    const qsizetype debut = textes.indexOf(QString::fromUtf16(u"1 - Analyse des dépenses"));
    const auto fin = std::find_if(textes.cbegin() + qMax(debut, qsizetype(0)), textes.cend(),
                                  [](const QString& t) { return t.startsWith(QLatin1String("Total")); });
    if (debut < 0 || fin == textes.cend())
        return textes;
    return textes.mid(debut + 1, fin - textes.cbegin() - debut);
}
} // namespace

// Each employee's own expense types: the report's first section ranks every consolidated line under
// the category of its own file, whichever file comes last, a file not consolidated included.
TEST_F(ConsolidationTest, RapportRangeLesDepensesDeChaqueFichier)
{
    const QString paul = FichierCategorie(QStringLiteral("Paul Girard"), QStringLiteral("PG"), true,
                                          QStringLiteral("Voyages"), {{QStringLiteral("Train"), 30}});
    const QString marie =
        FichierCategorie(QStringLiteral("Marie Blanc"), QStringLiteral("MB"), true, QStringLiteral("Transport"),
                         {{QStringLiteral("Restaurant"), 100}, {QStringLiteral("Taxi"), 50}});
    const QString jo = FichierCategorie(QStringLiteral("Jo Petit"), QStringLiteral("JP"), false,
                                        QStringLiteral("Divers"), {{QStringLiteral("Cadeaux"), 70}});
    Preparer({paul, marie, jo});
    fiche->MoisConso->setCurrentIndex(2);
    TBureauFactice bureau;
    const QString rapport = dossier.filePath(QStringLiteral("rapport.pdf"));
    reponses.AjouterNomFichier(rapport);
    fiche->popExporterRapportPDFClick();
    EXPECT_EQ(reponses.TextesMessages(),
              QStringList{U(u"2/3 fichier(s) consolidé(s).\rLes fichiers suivants n'ont pas été consolidés :\r") + jo});
    const QStringList attendues = {
        U(u"Dépenses Mars Cumul"),           U(u"Kilomètres JP"),
        QStringLiteral("Voyages 30 € 30 €"), QStringLiteral("Transport 150 € 150 €"),
        QStringLiteral("Total 180 € 180 €"),
    };
    EXPECT_EQ(EnTexte(RangeesAnalyseDepenses(rapport)), EnTexte(attendues));
}

// Marie's list has an ordinary expense type, a flat allowance, named as Paul's mileage allowance: Paul's
// mileage line counts in the mileage row only, so the rows of the report's first section add up to its
// total, in either order of the files.
TEST_F(ConsolidationTest, RapportCompteLaLigneKilometriqueUneFois)
{
    const QString km = QStringLiteral("Frais km");
    const QString marie = FichierCategorie(QStringLiteral("Marie Blanc"), QStringLiteral("MB"), true,
                                           QStringLiteral("Transport"), {{QStringLiteral("Restaurant"), 30}, {km, 18}});
    const QString paul = FichierCategorie(QStringLiteral("Paul Girard"), QStringLiteral("PG"), true,
                                          QStringLiteral("Voyages"), {{km, 33, true}}, km);
    const struct
    {
        const char* Cas;
        QStringList Fichiers;
        QStringList Rangees;
    } cas[] = {
        {"Marie puis Paul",
         {marie, paul},
         {U(u"Dépenses Mars Cumul"), QStringLiteral("Frais km 33 € 33 €"), QStringLiteral("Transport 48 € 48 €"),
          QStringLiteral("Voyages"), QStringLiteral("Total 81 € 81 €")}},
        {"Paul puis Marie",
         {paul, marie},
         {U(u"Dépenses Mars Cumul"), U(u"Kilomètres MB 33 € 33 €"), QStringLiteral("Voyages"),
          QStringLiteral("Transport 48 € 48 €"), QStringLiteral("Total 81 € 81 €")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        Preparer(c.Fichiers);
        fiche->MoisConso->setCurrentIndex(2);
        TBureauFactice bureau;
        const QString rapport = dossier.filePath(QStringLiteral("rapport.pdf"));
        reponses.AjouterNomFichier(rapport);
        fiche->popExporterRapportPDF->trigger();
        EXPECT_EQ(reponses.TextesMessages(), QStringList{U(u"2/2 fichier(s) consolidé(s).")});
        EXPECT_EQ(EnTexte(RangeesAnalyseDepenses(rapport)), EnTexte(c.Rangees));
        fiche.reset();
    }
}

namespace
{
/// "initials account" of each VAT line of an accounting text file, in order: the account is the third
/// field in every layout, the initials follow "VRN - " in the label.
QStringList ComptesTVAFichier(const QString& fichier)
{
    QFile f(fichier);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fichier.toStdString();
    QStringList comptes;
    for (const QString& ligne : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"))) {
        if (!ligne.contains(QLatin1String(" - TVA")))
            continue;
        const qsizetype debut = ligne.indexOf(QLatin1String("VRN - ")) + 6;
        comptes << ligne.mid(debut, ligne.indexOf(QLatin1String(" - "), debut) - debut) + QLatin1Char(' ') +
                       ligne.section(QLatin1Char(';'), 2, 2);
    }
    return comptes;
}

/// The same from the accounting pages: the account stands first on the line of the VAT.
QStringList ComptesTVAPdf(const QString& fichier)
{
    QStringList comptes;
    for (const QString& ligne : LireLignesPdf(fichier, 0)) {
        const qsizetype tva = ligne.indexOf(U(u" - TVA Déductible"));
        if (tva < 0)
            continue;
        const QStringList mots = ligne.left(tva).split(QLatin1Char(' '));
        comptes << mots.last() + QLatin1Char(' ') + (mots.size() > 1 ? mots.first() : QString());
    }
    return comptes;
}
} // namespace

// Expense types without a VAT account of their own: the VAT of each employee goes to the default VAT
// account of his own file, in the accounting pages, the four layouts and the mail's file, whether the
// window is opened at start or after another file was opened and closed on the home page (whose
// settings are not in the set).
TEST_F(ConsolidationTest, TVASurLeCompteParDefautDeChaqueFichier)
{
    const QString a = AnneeTest();
    const auto fichier = [&](const QString& nom, const QString& salarie, const QString& initiales,
                             const QString& compteTVA) {
        const StructInfos sauve = Infos;
        RemplirSalarieTest(salarie, initiales, {{8, a}});
        Infos.Depenses.NoCompteTVADef = compteTVA;
        for (StructParamDepense& d : Infos.Depenses.TabListe)
            d.NoCompteTVA.clear();
        for (StructSaisieFrais& f : Infos.TabVornelle.last().TabFrais)
            f.NoCompteTVA.clear();
        EXPECT_TRUE(EcrireFichierTest(dossier.filePath(nom)));
        Infos = sauve;
        return dossier.filePath(nom);
    };
    const QStringList fichiers = {
        fichier(QStringLiteral("Dupuis.vrn"), QStringLiteral("Martin Dupuis"), QStringLiteral("DUP"),
                QStringLiteral("445660")),
        fichier(QStringLiteral("Marchal.vrn"), QStringLiteral("Anne Marchal"), QStringLiteral("MAR"),
                QStringLiteral("445661")),
    };
    const QString autre = fichier(QStringLiteral("Leroy.vrn"), QStringLiteral("Paul Leroy"), QStringLiteral("LER"),
                                  QStringLiteral("445999"));
    const QStringList attendus = {QStringLiteral("DUP 445660"), QStringLiteral("MAR 445661")};
    QFile::remove(NomFichierParametres());
    for (const bool autreOuvert : {false, true}) {
        SCOPED_TRACE(autreOuvert ? "après un autre fichier" : "au démarrage");
        Infos = StructInfos();
        DefinirModification(false);
        auto principale = std::make_unique<TFicheApp>();
        principale->AfficherLogo = [] {};
        if (autreOuvert) {
            reponses.AjouterNomFichier(autre);
            principale->popOuvrirAutreFichierExistantClick();
            ASSERT_FALSE(principale->PageAccueilAffichee());
            principale->mnuFermerFichierClick();
            ASSERT_TRUE(principale->PageAccueilAffichee());
            ASSERT_EQ(Infos.Depenses.NoCompteTVADef, QStringLiteral("445999"));
        }
        TBureauFactice bureau;
        TCourrierFactice courrier;
        bool vue = false;
        QuandModal<TFicheConsoliderFichiers>([&](TFicheConsoliderFichiers& f) {
            vue = true;
            f.MoisConso->setCurrentIndex(8);
            EcrireSaisieChaine(f.AnneeConso, a);
            reponses.AjouterNomsFichiers(fichiers);
            f.AjouterFichiersClick();

            const QString pages = dossier.filePath(QStringLiteral("conso.pdf"));
            reponses.AjouterNomFichier(pages);
            QTest::mouseClick(f.EditerFraisPDF, Qt::LeftButton);
            EXPECT_EQ(EnTexte(ComptesTVAPdf(pages)), EnTexte(attendus));

            const QList<std::pair<QAction*, const char*>> dispositions = {
                {f.popExporterEcritureComptableCegid, "CEGID"},
                {f.popExporterEcritureComptableCoala, "COALA"},
                {f.popExporterEcritureComptableSage, "SAGE"},
                {f.popExporterEcritureComptableGenerique, "Générique"},
            };
            for (const auto& [action, nom] : dispositions) {
                SCOPED_TRACE(nom);
                const QString csv = dossier.filePath(QString::fromUtf8(nom) + QStringLiteral(".csv"));
                reponses.AjouterNomFichier(csv);
                action->trigger();
                EXPECT_EQ(EnTexte(ComptesTVAFichier(csv)), EnTexte(attendus));
            }

            QTest::mouseClick(f.EnvoyerFraisParEmail, Qt::LeftButton);
            const QStringList pieces = courrier.PiecesJointes();
            EXPECT_EQ(pieces.size(), 4);
            if (pieces.size() == 4) {
                EXPECT_EQ(EnTexte(ComptesTVAPdf(pieces[0])), EnTexte(attendus));
                EXPECT_EQ(EnTexte(ComptesTVAFichier(pieces[2])), EnTexte(attendus));
            }
            f.reject();
        });
        QTest::mouseClick(principale->ConsoliderFichiers, Qt::LeftButton);
        EXPECT_TRUE(vue);
        EXPECT_EQ(reponses.TextesMessages().count(U(u"2/2 fichier(s) consolidé(s).")), 6);
        reponses.Vider();
    }
}

// A file protected by a password is consolidated without its password being asked.
TEST_F(ConsolidationTest, FichierProtegeConsolideSansMotDePasse)
{
    const QString a = AnneeTest();
    Preparer({Fichier(QStringLiteral("Dupuis.vrn"), QStringLiteral("Martin Dupuis"), QStringLiteral("DUP"), {{8, a}},
                      QStringLiteral("s3cret")),
              Fichier(QStringLiteral("Marchal.vrn"), QStringLiteral("Anne Marchal"), QStringLiteral("MAR"), {{8, a}})});
    ASSERT_TRUE(fiche->VerifierChoixConsolidation());
    EXPECT_EQ(fiche->ConsoliderListeFichiers(), 2);
    EXPECT_EQ(reponses.TextesMessages(), QStringList{U(u"2/2 fichier(s) consolidé(s).")});
    EXPECT_EQ(InfosTc.TabVornelle[8].size(), 8);
}

// The mail carries the four outputs in its own order, the workbook with the options' columns only (the
// export has them all), for the manager of the data the home page held.
TEST_F(ConsolidationTest, CourrierDesQuatreSorties)
{
    Infos.Application.AffAnalytique = false;
    const QStringList fichiers = TroisFichiers();
    Preparer(fichiers);
    TCourrierFactice courrier;
    const QStringList avant = DossiersPiecesJointes();
    fiche->EnvoyerFraisParEmailClick();
    EXPECT_EQ(reponses.Messages().size(), 1); // the count box
    ASSERT_TRUE(courrier.Appele());
    const QString ref = QStringLiteral("VRN-Conso-") + AnneeTest() + QStringLiteral("-09");
    QStringList noms;
    const QStringList pieces = courrier.PiecesJointes();
    for (const QString& piece : pieces) {
        noms << QFileInfo(piece).fileName();
        EXPECT_TRUE(QFileInfo(piece).isFile()) << "kept for the mail client";
    }
    EXPECT_EQ(noms, QStringList({ref + QStringLiteral(".pdf"), ref + QStringLiteral(".xls"),
                                 ref + QStringLiteral(".csv"), ref + QStringLiteral("-Rapport.pdf")}));
    EXPECT_EQ(courrier.Option(QStringLiteral("--subject")),
              QStringLiteral("Vornelle : Consolidation (Septembre ") + AnneeTest() + QLatin1Char(')'));
    EXPECT_EQ(courrier.Arguments().last(), QStringLiteral("claire.vasseur@orvask.example"));
    EXPECT_EQ(DossiersPiecesJointes().size(), avant.size() + 1);
    EXPECT_TRUE(LireTextePdf(pieces[3]).contains(QStringLiteral("Analyse par salari")));
    // Kept beside the test program, to look at as the manager gets them.
    for (const QString& piece : pieces) {
        const QString apercu = CheminApercu(QFileInfo(piece).fileName());
        ASSERT_FALSE(apercu.isEmpty());
        QFile::remove(apercu);
        EXPECT_TRUE(QFile::copy(piece, apercu));
    }
    EXPECT_FALSE(LireClasseurXls(pieces[1]).NomsFeuilles().contains(QStringLiteral("Par Analytique")));

    reponses.Vider();
    const QString export_ = dossier.filePath(QStringLiteral("conso.xls"));
    reponses.AjouterNomFichier(export_);
    TBureauFactice bureau;
    fiche->popExporterFraisExcelClick();
    EXPECT_TRUE(LireClasseurXls(export_).NomsFeuilles().contains(QStringLiteral("Par Analytique")));
}

// An output that cannot be written stops the mail: nothing is handed over and no attachment stays.
TEST_F(ConsolidationTest, CourrierAbandonneSiUneSortieEchoue)
{
    const QString a = AnneeTest();
    Preparer({Fichier(QStringLiteral("Dupuis.vrn"), QStringLiteral("Martin Dupuis"), QStringLiteral("DUP"),
                      {{8, a, true, true}}),
              Fichier(QStringLiteral("Marchal.vrn"), QStringLiteral("Anne Marchal"), QStringLiteral("MAR"), {{8, a}})});
    TCourrierFactice courrier;
    const QStringList avant = DossiersPiecesJointes();
    fiche->EnvoyerFraisParEmailClick();
    ASSERT_EQ(reponses.Messages().size(), 2);
    EXPECT_TRUE(reponses.Messages()[1].Texte.contains(QStringLiteral("31/02/")))
        << reponses.Messages()[1].Texte.toStdString();
    EXPECT_FALSE(courrier.Appele());
    EXPECT_EQ(DossiersPiecesJointes(), avant);
}

// Whatever the consolidations did to Infos while the window was open, Infos is exactly as before once it
// is gone; the window is opened from the home page's button and reports no confirmation.
TEST_F(ConsolidationTest, InfosIdentiqueApresLaFenetre)
{
    const QStringList fichiers = TroisFichiers();
    QFile::remove(NomFichierParametres());
    auto principale = std::make_unique<TFicheApp>();
    principale->AfficherLogo = [] {};
    Infos.MotDePasse = QStringLiteral("maison");
    Infos.Application.AffCBPro = true;
    DefinirModification(true);
    const StructInfos avant = Infos;
    const auto octets = [&](const QString& nom) {
        const StructInfos courant = Infos;
        EXPECT_TRUE(EcrireFichierTest(dossier.filePath(nom), Infos.MotDePasse));
        Infos = courant;
        QFile f(dossier.filePath(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray fichierAvant = octets(QStringLiteral("avant.vrn"));

    TBureauFactice bureau;
    bool vue = false;
    QuandModal<TFicheConsoliderFichiers>([&](TFicheConsoliderFichiers& f) {
        vue = true;
        EXPECT_EQ(LireContexteAide(&f), 1007);
        f.MoisConso->setCurrentIndex(8);
        EcrireSaisieChaine(f.AnneeConso, AnneeTest());
        reponses.AjouterNomsFichiers(fichiers);
        f.AjouterFichiersClick();
        reponses.AjouterNomFichier(dossier.filePath(QStringLiteral("conso.pdf")));
        f.popExporterRapportPDFClick();
        // As any reading of another file may do.
        Infos.VersionFichier = 2;
        Infos.Salarie.Nom = QStringLiteral("Louis Robin");
        Infos.TabVornelle.clear();
        f.reject();
    });
    principale->ConsoliderFichiers->click();
    EXPECT_TRUE(vue);
    EXPECT_TRUE(QFileInfo::exists(dossier.filePath(QStringLiteral("conso.pdf"))));
    EXPECT_TRUE(Infos == avant);
    EXPECT_EQ(octets(QStringLiteral("apres.vrn")), fichierAvant);

    // The menu item opens it too; closed, it reports no confirmation.
    vue = false;
    QuandModal<TFicheConsoliderFichiers>([&](TFicheConsoliderFichiers& f) {
        vue = true;
        f.reject();
    });
    principale->mnuConsoliderFichiers->trigger();
    EXPECT_TRUE(vue);
    QuandModal<TFicheConsoliderFichiers>([](TFicheConsoliderFichiers& f) { f.reject(); });
    EXPECT_FALSE(AfficherConsolidation());
    reponses.Vider();
}
