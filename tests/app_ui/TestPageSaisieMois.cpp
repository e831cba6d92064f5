// The months of the entry page: moving through them with the entry committed first, the month menu by
// year, adding, renaming and deleting a month, the lock, and the recurring lines.

#include "AidePageSaisie.h"

#include "AideFichesModales.h"
#include "AjoutMois.h"
#include "FlatBitBtn.h"
#include "Formatage.h"
#include "ParamApplication.h"
#include "ParamComptes.h"
#include "PersoEdit.h"
#include "SelectPopup.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Texts shown as text in the failures.
void PrintTo(const QString& texte, std::ostream* flux)
{
    *flux << '"' << texte.toStdString() << '"';
}

namespace
{
class PageSaisieMois : public PageSaisieTest
{
protected:
    /// September 2010, November 2010 and January 2011, each with one line (November with three when
    /// `novembreComplet`); the current month's index.
    void OuvrirTroisMois(int courant = 0, bool novembreComplet = false)
    {
        // Months are stored in the order they are given here, so index 0 is September 2010, 1 is
        // November 2010 and 2 is January 2011, and `courant` picks among those indexes. The month
        // number is zero-based: 8 gives "Septembre", 10 gives "Novembre" and 0 gives "Janvier".
        PreparerInfos();
        Mois(8, QStringLiteral("2010"),
             {LigneFrais(QStringLiteral("03/09/2010"), QString(), QStringLiteral("Taxi"), 20)});
        // Built as a list first so that the two extra November lines can be appended when
        // `novembreComplet` is set.
        ArrayStructSaisieFrais novembre = {
            LigneFrais(QStringLiteral("05/11/2010"), QString(), QStringLiteral("Train"), 30)};
        // With the full November, the month has three lines dated 05, 13 and 20 November. The
        // tables below type into the middle one (StartRow() + 1), so each neighbour can be moved,
        // filled or copied.
        if (novembreComplet)
            novembre << LigneFrais(QStringLiteral("13/11/2010"), QStringLiteral("Fabre"), QStringLiteral("Parking"),
                                   7.8, 1)
                     << LigneFrais(QStringLiteral("20/11/2010"), QString::fromUtf8("Société Armor (ARM01)"),
                                   QStringLiteral("Restaurant"), 42.5, 2, true);
        Mois(10, QStringLiteral("2010"), novembre);
        Mois(0, QStringLiteral("2011"),
             {LigneFrais(QStringLiteral("07/01/2011"), QString(), QStringLiteral("Bus"), 4)});
        // Opens the prepared data as "Martin.vrn" with month `courant` shown. Every other call in
        // the fixture expects this call to come last.
        OuvrirInfos(QStringLiteral("Martin.vrn"), courant);
    }

    /// A case of a table starts on November 2010 with its three lines, freshly opened, nothing said yet.
    void OuvrirNovembre()
    {
        // A file left open by the previous case is closed first. The home page shows only when no
        // file is open, so closing is skipped there.
        if (!fiche->PageAccueilAffichee())
            Fermer();
        reponses.Vider();
        // Index 1 is November; `true` gives it all three lines.
        OuvrirTroisMois(1, true);
    }

    /// A click of the mouse on the title of the column.
    void CliquerTitre(int col)
    {
        // The header counts sections without the fixed columns. With one fixed column, for
        // example, grid column 3 is header section 2.
        QHeaderView* titres = g->horizontalHeader();
        const int section = col - g->FixedCols();
        // The click lands in the middle of the section, in viewport coordinates, so a scrolled
        // header still gets the click on the right title.
        const int x = titres->sectionViewportPosition(section) + titres->sectionSize(section) / 2;
        QTest::mouseClick(titres->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, titres->height() / 2));
    }

    /// The current row dragged by its header `delta` rows down (up when negative): the header's move.
    void GlisserLigne(int delta)
    {
        // The grid's row index includes the fixed rows, but the vertical header's sections do not.
        // Moving the section by `delta` has the same effect as a drag, with no mouse events
        // needed: -1 moves the row one place up.
        const int section = g->GetRowEx() - g->FixedRows();
        g->verticalHeader()->moveSection(section, section + delta);
    }

    // Labels of every month in storage order, such as "Septembre 2010|Novembre 2010|Janvier 2011".
    // The tests use them to check where a month was inserted or renamed.
    static QStringList Libelles()
    {
        QStringList libelles;
        for (qsizetype i = 0; i < Infos.TabVornelle.size(); ++i)
            libelles << LireLibelleMois(i);
        return libelles;
    }

    /// The month dialog answered with `mois` and `annee` (confirmed), its caption and start recorded.
    void RepondreMois(SmallInt mois, const QString& annee, bool confirme = true)
    {
        // Replaces the form's month dialog. Each call records the caption with the month and year
        // it was opened on, before any change, for example "Renommer le mois en cours 1 2011".
        // When `confirme` is false, `m` and `a` stay untouched and false is returned, as for a
        // cancel.
        fiche->DialogueMois = [this, mois, annee, confirme](const QString& caption, SmallInt& m, QString& a) {
            dialogues << QStringLiteral("%1 %2 %3").arg(caption).arg(m).arg(a);
            if (confirme) {
                m = mois;
                a = annee;
            }
            return confirme;
        };
    }

    // Filled by every call of the hook that RepondreMois installs and never cleared by it, so a
    // test clears it itself before checking that no dialog opened.
    QStringList dialogues;
};

// The typed text must reach the month it was typed in before the shown month changes. The first
// and last months refuse to go further without touching the modified flag.
TEST_F(PageSaisieMois, PrecedentEtSuivantGardentLaSaisie)
{
    OuvrirTroisMois(1);
    ASSERT_EQ(fiche->MoisEnCours->text(), QStringLiteral("Novembre 2010"));
    EXPECT_EQ(fiche->MoisEnCours->accessibleName(), QStringLiteral("Novembre 2010"));
    // Typed and still in its editor: Alt+Left commits it into November first.
    Taper(ColCommentaire, g->StartRow(), QStringLiteral("Gare Montparnasse"));
    // Alt+Left arrives while the cell's editor is still open, so the commit and the move happen in
    // this one key press.
    Touche(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Infos.NoteEnCours, 0);
    // The text is in November (index 1), not in September, which is now shown.
    EXPECT_EQ(Infos.TabVornelle[1].TabFrais[0].Commentaire, QStringLiteral("Gare Montparnasse"));
    EXPECT_EQ(Colonne(ColDepense), Textes({"Taxi"}));
    EXPECT_EQ(fiche->MoisEnCours->text(), QStringLiteral("Septembre 2010"));
    EXPECT_EQ(fiche->MoisEnCours->accessibleName(), QStringLiteral("Septembre 2010"));
    EXPECT_EQ(fiche->PanneauMois->text(), QStringLiteral("Septembre 2010"));
    EXPECT_TRUE(Infos.Modifier) << "the month shown is stored in the file";

    // The first month: nothing before it.
    DefinirModification(false);
    // At index 0 the previous-month call returns false. It neither moves nor marks the file
    // modified.
    EXPECT_FALSE(fiche->AfficherSaisieMoisPrecedent());
    EXPECT_EQ(Infos.NoteEnCours, 0);
    EXPECT_FALSE(Infos.Modifier);

    Taper(ColCommentaire, g->StartRow(), QStringLiteral("Aéroport"));
    // Two moves from September (0) reach January (2). The text typed in September must stay at
    // index 0.
    Touche(Qt::Key_Right, Qt::AltModifier);
    Touche(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Infos.NoteEnCours, 2);
    EXPECT_EQ(Infos.TabVornelle[0].TabFrais[0].Commentaire, QString::fromUtf8("Aéroport"));
    EXPECT_EQ(Colonne(ColDepense), Textes({"Bus"}));
    // The total is that of January's single Bus line, whose amount is 4.
    EXPECT_EQ(fiche->TotalFraisTTC->Caption(), QStringLiteral("4,00"));
    EXPECT_FALSE(fiche->AfficherSaisieMoisSuivant());
    EXPECT_EQ(Infos.NoteEnCours, 2);

    // The status bar's arrows do the same.
    fiche->PanneauMoisPrecedent->click();
    EXPECT_EQ(Infos.NoteEnCours, 1);
    // The arrows move by one month in each direction, and none of the moves shows a message.
    fiche->PanneauMoisSuivant->click();
    EXPECT_EQ(Infos.NoteEnCours, 2);
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

/// "mois/année" of a month: its key whatever its place.
QString CleMois(const StructVornelle& mois)
{
    // Months are matched by this key instead of their index, because adding or deleting a month
    // shifts the indexes. The month part is zero-based, so September 2010 gives "8/2010".
    return QStringLiteral("%1/%2").arg(mois.MoisSaisie).arg(mois.AnneeSaisie);
}

/// The month's lines as text, one "date expense amount comment" a line, for the failure messages.
std::string Resume(const StructVornelle& mois)
{
    QStringList lignes;
    for (const StructSaisieFrais& l : mois.TabFrais)
        lignes << QStringLiteral("%1 %2 %3 %4").arg(l.Date, l.Depense, FormaterMontant(l.TTC), l.Commentaire);
    // Lines are joined with '|' so that a whole month fits in one gtest failure message.
    return lignes.join(QLatin1Char('|')).toStdString();
}

// A cell still being edited while the window is not the active one (a message box has just closed):
// every command that changes or reloads the month first puts the typed text into the month it was typed
// in, and never into the month shown next.
TEST_F(PageSaisieMois, LaSaisieEnCoursResteDansSonMoisFenetreInactive)
{
    // The text has a comma and a non-ASCII letter, and it must come back exactly equal after the
    // file is saved and read again.
    const QString tape = QString::fromUtf8("Gare Montparnasse, quai 3 é");
    // One case per command that changes, reloads or leaves the shown month. `Courant` is the month
    // shown when the text is typed.
    const struct
    {
        const char* Nom;
        int Courant;
        std::function<void(QLineEdit*)> Commande;
        const char* MoisSaisie; ///< key of the month that keeps the text afterwards; none: deleted with it
        const char* Montre;     ///< month shown afterwards; none: the home page
    } cas[] = {
        {"Alt+Droite", 0, [](QLineEdit* e) { Frapper(e, Qt::Key_Right, Qt::AltModifier); }, "8/2010", "Novembre 2010"},
        {"Alt+Gauche", 1, [](QLineEdit* e) { Frapper(e, Qt::Key_Left, Qt::AltModifier); }, "10/2010", "Septembre 2010"},
        {"mois suivant de la barre d'état", 0, [this](QLineEdit*) { fiche->PanneauMoisSuivant->click(); }, "8/2010",
         "Novembre 2010"},
        {"mois précédent de la barre d'état", 2, [this](QLineEdit*) { fiche->PanneauMoisPrecedent->click(); }, "0/2011",
         "Novembre 2010"},
        {"menu des mois", 0,
         [this](QLineEdit*) {
             // The menu is built first. Action 5 is the "Année 2011" submenu (three commands, a
             // separator, then 2010 and 2011), and its first action is January 2011.
             fiche->PopupMoisPeriodePopup();
             fiche->PopupMoisPeriode->actions().at(5)->menu()->actions().at(0)->trigger();
         },
         "8/2010", "Janvier 2011"},
        {"ajouter un mois", 0,
         [this](QLineEdit*) {
             // Adds October 2010 (month 9) while September is shown. The new month sits between
             // September and November and becomes the one shown.
             RepondreMois(9, QStringLiteral("2010"));
             fiche->mnuAjouterMois->trigger();
         },
         "8/2010", "Octobre 2010"},
        {"renommer le mois", 0,
         [this](QLineEdit*) {
             // Renames September to August 2010 (month 7). The typed text must follow the renamed
             // month, whose key becomes "7/2010".
             RepondreMois(7, QStringLiteral("2010"));
             fiche->mnuRenommerMois->trigger();
         },
         "7/2010", "Août 2010"},
        {"supprimer le mois", 0,
         [this](QLineEdit*) {
             // The deletion question is answered yes. The month typed in disappears with its text,
             // hence no key, and November is shown in its place.
             reponses.AjouterReponse(IDYES);
             fiche->mnuSupprimerMois->trigger();
         },
         nullptr, "Novembre 2010"},
        {"valider la Vornelle", 0, [this](QLineEdit*) { fiche->VerrouillerSaisie->click(); }, "8/2010",
         "Septembre 2010"},
        {"options", 0,
         [this](QLineEdit*) {
             // The options window is confirmed as soon as it opens modally.
             QuandModal<TFicheParamApplication>([](TFicheParamApplication& d) { d.Valider->click(); });
             fiche->mnuAfficherParamApp->trigger();
         },
         "8/2010", "Septembre 2010"},
        {"liste des comptes", 0,
         [this](QLineEdit*) {
             QuandModal<TFicheParamComptes>([](TFicheParamComptes& d) { d.Valider->click(); });
             fiche->mnuAfficherListeComptes->trigger();
         },
         "8/2010", "Septembre 2010"},
        {"importer un paramétrage", 0,
         [this](QLineEdit*) {
             // The import source is a copy of the open file, made under another name. Only the
             // company group is imported, so the months themselves are not replaced.
             const QString source = Chemin(QStringLiteral("Modele.vrn"));
             QFile::remove(source);
             ASSERT_TRUE(QFile::copy(chemin, source));
             fiche->ChoisirGroupesParametres = [](const QString&, const QString&, TFichierParam& param) {
                 param.SelectEntreprise = true;
                 param.SelectComptes = param.SelectDepenses = param.SelectAnalytique = param.SelectSaisie = false;
                 return true;
             };
             // The next file-name prompt is answered with the copy.
             reponses.AjouterNomFichier(source);
             fiche->mnuImporterFichierParametrage->trigger();
         },
         "8/2010", "Septembre 2010"},
        {"enregistrer", 0, [this](QLineEdit*) { fiche->EnregistrerFichierClick(); }, "8/2010", "Septembre 2010"},
        {"fermer", 0,
         [this](QLineEdit*) {
             // Closing asks a question, answered yes. The saved file must then hold the text.
             reponses.AjouterReponse(IDYES);
             fiche->mnuFermerFichierClick();
         },
         "8/2010", nullptr},
    };
    // Each case starts from a freshly opened file, with no answers queued.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (!fiche->PageAccueilAffichee())
            Fermer();
        reponses.Vider();
        OuvrirTroisMois(c.Courant);
        // The months as read back before the command, kept to compare every month afterwards by
        // its key.
        const StructInfos avant = Relire();
        const StructVornelle ancien = avant.TabVornelle[c.Courant];
        // The window lost its activation (a message box closed): the keys still reach the editor.
        QApplication::setActiveWindow(nullptr);
        // The keys go straight to the cell's editor, which is returned so that a command can send
        // it more keys.
        QLineEdit* edition = TaperTouches(ColCommentaire, g->StartRow(), tape);
        ASSERT_NE(edition, nullptr);
        ASSERT_EQ(edition->text(), tape);
        ASSERT_EQ(QApplication::focusWidget(), nullptr);
        ASSERT_TRUE(g->EditorMode());

        // The command runs with the editor still open and its text not yet in the month.
        c.Commande(edition);
        // `Montre` is null only for "fermer", where the home page must show instead.
        if (c.Montre) {
            ASSERT_FALSE(fiche->PageAccueilAffichee());
            EXPECT_EQ(LireLibelleMois(Infos.NoteEnCours), QString::fromUtf8(c.Montre));
            EXPECT_EQ(fiche->MoisEnCours->text(), QString::fromUtf8(c.Montre));
            QStringList depenses;
            // The grid's expense column must match the month now displayed, not the month that was
            // being edited.
            for (const StructSaisieFrais& l : std::as_const(MoisAffiche().TabFrais))
                depenses << l.Depense;
            EXPECT_EQ(Colonne(ColDepense), depenses) << "the grid shows the month shown";
            // Saved so that Relire below sees what the command left in memory.
            fiche->EnregistrerFichierClick();
        } else
            EXPECT_TRUE(fiche->PageAccueilAffichee());
        // The typed text is valid, so no refusal warning may appear.
        EXPECT_TRUE(reponses.TextesMessages().filter(QStringLiteral("valeur saisie")).isEmpty());

        const StructInfos apres = Relire();
        // Counts every line in any month carrying the typed text. It must be exactly 1, or 0 when
        // the month was deleted.
        int trouves = 0;
        for (const StructVornelle& mois : apres.TabVornelle) {
            SCOPED_TRACE(CleMois(mois).toStdString());
            for (const StructSaisieFrais& l : mois.TabFrais)
                trouves += l.Commentaire == tape;
            // The month that received the text keeps its old lines unchanged, except for the first
            // line's comment.
            if (c.MoisSaisie && CleMois(mois) == QLatin1String(c.MoisSaisie)) {
                StructVornelle attendu = ancien;
                attendu.TabFrais[0].Commentaire = tape;
                EXPECT_EQ(Resume(mois), Resume(attendu)) << "the typed text is in the month it was typed in";
                continue;
            }
            // Any other month that existed before, matched by key, keeps its lines unchanged.
            for (const StructVornelle& autre : avant.TabVornelle) {
                if (CleMois(autre) == CleMois(mois)) {
                    EXPECT_EQ(Resume(mois), Resume(autre)) << "another month keeps its own lines";
                    EXPECT_TRUE(mois.TabFrais == autre.TabFrais);
                }
            }
        }
        EXPECT_EQ(trouves, c.MoisSaisie ? 1 : 0);
        const QLatin1String nom(c.Nom);
        // The bools add as 0 or 1: one month more after "ajouter un mois" and one fewer after
        // "supprimer le mois".
        EXPECT_EQ(apres.TabVornelle.size(), avant.TabVornelle.size() + (nom == QLatin1String("ajouter un mois")) -
                                                (nom == QLatin1String("supprimer le mois")));
        // The form is made active again so the next case starts from an active window.
        QApplication::setActiveWindow(fiche.get());
    }
}

/// Records and closes every modal window that opens while it lives.
class TGardeModales
{
public:
    // A 0 ms timer fires on every pass of the event loop, including the nested loop of a modal
    // dialog. This lets it reject any QDialog that opens and record its class name. The timer is a
    // member, so the watch stops when the guard is destroyed.
    TGardeModales()
    {
        QObject::connect(&FMinuterie, &QTimer::timeout, [this] {
            if (auto* dialogue = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                Ouvertes << QString::fromLatin1(dialogue->metaObject()->className());
                dialogue->reject();
            }
        });
        FMinuterie.start(0);
    }
    // Class names of the dialogs rejected, in the order they opened. An empty list means no dialog
    // opened.
    QStringList Ouvertes;

private:
    QTimer FMinuterie;
};

/// Chooses `action` with Enter in the next pop-up menu that opens.
void ChoisirDansLeMenu(QAction* action)
{
    // Once more round the loop: what the opening of the menu posted has run.
    QTimer::singleShot(0, [action] {
        // The second post runs after whatever the first pass queued, by which time the menu is
        // expected to be the active popup.
        QTimer::singleShot(0, [action] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A fatal failure here only returns from the lambda, but it still fails the test.
            ASSERT_NE(menu, nullptr) << "no menu open";
            // Return on the active action triggers it as a keyboard choice would.
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    });
}

/// The currency switch toggled as a screen reader toggles it.
void BasculerParLecteurDEcran(QWidget* bascule)
{
    // The widget's accessibility interface is used the way an assistive tool would use it, without
    // mouse or key events reaching the widget.
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(bascule);
    ASSERT_TRUE(interface && interface->actionInterface());
    interface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

// A date that does not exist ("31/09") typed in a cell, then any command that commits what is typed before
// it acts: the grid's warning shows once, its editor stays open with the text for the user to correct it,
// and the command does not happen (the lines stay as they are, the currency switch shows the page's
// currency), whether the keys and clicks come to the active window or the window is not active (a screen
// reader's action, a message box just closed).
TEST_F(PageSaisieMois, UneValeurRefuseeArreteLaCommande)
{
    const QString refus = QString::fromUtf8("La valeur saisie n'est pas valide. Vérifiez !");
    const QString tape = QStringLiteral("31/09");
    // Counts how many of the form's own dialogs a command reached. Each hook returns true as if
    // accepted, and every case expects the count to stay 0.
    int dialoguesFiche = 0;
    const auto compter = [this, &dialoguesFiche] {
        fiche->DialogueMois = [&dialoguesFiche](const QString&, SmallInt&, QString&) { return ++dialoguesFiche, true; };
        fiche->DialogueFraisRecurents = [&dialoguesFiche](ArrayStructSaisieFrais&) { return ++dialoguesFiche, true; };
        fiche->DialogueCalculatrice = [&dialoguesFiche](Currency&, const auto&) { return ++dialoguesFiche, true; };
        fiche->DialogueRechercheCompte = [&dialoguesFiche](QString&) { return ++dialoguesFiche, true; };
        fiche->ChoisirGroupesParametres = [&dialoguesFiche](const QString&, const QString&, TFichierParam&) {
            return ++dialoguesFiche, true;
        };
    };
    // Three ways to give a command: `souris` sends a real mouse click, `clic` calls click()
    // directly, and `choix` triggers a menu action.
    const auto souris = [](QAbstractButton* b) { return [b](QLineEdit*) { QTest::mouseClick(b, Qt::LeftButton); }; };
    const auto clic = [](QAbstractButton* b) { return [b](QLineEdit*) { b->click(); }; };
    const auto choix = [](QAction* a) { return [a](QLineEdit*) { a->trigger(); }; };
    // Each command as the user gives it (keys and clicks on the active window) and as it comes while the
    // window is not active.
    const struct
    {
        const char* Nom;
        std::function<void(QLineEdit*)> Utilisateur;
        std::function<void(QLineEdit*)> Direct;
        int Reponse = 0; ///< queued for a question that must not come
    } cas[] = {
        {"Alt+Droite", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Right, Qt::AltModifier); },
         [](QLineEdit* e) { Frapper(e, Qt::Key_Right, Qt::AltModifier); }},
        {"Alt+Gauche", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Left, Qt::AltModifier); },
         [](QLineEdit* e) { Frapper(e, Qt::Key_Left, Qt::AltModifier); }},
        {"mois suivant de la barre d'état",
         [this](QLineEdit*) { QTest::mouseClick(fiche->PanneauMoisSuivant, Qt::LeftButton); },
         [this](QLineEdit*) { fiche->PanneauMoisSuivant->click(); }},
        {"mois précédent de la barre d'état",
         [this](QLineEdit*) { QTest::mouseClick(fiche->PanneauMoisPrecedent, Qt::LeftButton); },
         [this](QLineEdit*) { fiche->PanneauMoisPrecedent->click(); }},
        {"menu des mois", nullptr,
         [this](QLineEdit*) {
             // Same path as the earlier table: January 2011 through the "Année 2011" submenu.
             fiche->PopupMoisPeriodePopup();
             fiche->PopupMoisPeriode->actions().at(5)->menu()->actions().at(0)->trigger();
         }},
        {"ajouter un mois", nullptr, [this](QLineEdit*) { fiche->popAjouterMois->trigger(); }},
        {"renommer le mois", nullptr, [this](QLineEdit*) { fiche->mnuRenommerMois->trigger(); }},
        {"supprimer le mois", nullptr, [this](QLineEdit*) { fiche->mnuSupprimerMois->trigger(); }},
        {"valider la Vornelle", [this](QLineEdit*) { QTest::mouseClick(fiche->VerrouillerSaisie, Qt::LeftButton); },
         [this](QLineEdit*) { fiche->VerrouillerSaisie->click(); }},
        {"Ctrl+S", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier); },
         [this](QLineEdit*) { fiche->mnuEnregistrerFichier->trigger(); }},
        {"enregistrer sous", nullptr, [this](QLineEdit*) { fiche->mnuEnregistrerFichierSous->trigger(); }},
        {"Editer", [this](QLineEdit*) { QTest::mouseClick(fiche->EditerFraisPDF, Qt::LeftButton); },
         [this](QLineEdit*) { fiche->EditerFraisPDF->click(); }},
        {"Exporter", [this](QLineEdit*) { QTest::mouseClick(fiche->ExporterFrais, Qt::LeftButton); },
         [this](QLineEdit*) { fiche->ExporterFrais->click(); }},
        {"Envoyer", [this](QLineEdit*) { QTest::mouseClick(fiche->EnvoyerFraisParEmail, Qt::LeftButton); },
         [this](QLineEdit*) { fiche->EnvoyerFraisParEmail->click(); }},
        {"tous les cumuls", [this](QLineEdit*) { QTest::mouseClick(fiche->AfficherCumulsFrais, Qt::LeftButton); },
         [this](QLineEdit*) { fiche->AfficherCumulsFrais->click(); }},
        {"F7", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_F7); }, [](QLineEdit* e) { Frapper(e, Qt::Key_F7); }},
        {"F5", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_F5); },
         [this](QLineEdit*) { fiche->mnuRechercherCompte->trigger(); }},
        {"afficher la liste des récurrents", nullptr, [this](QLineEdit*) { fiche->popAfficherLaListe->trigger(); }},
        {"options", nullptr, [this](QLineEdit*) { fiche->mnuAfficherParamApp->trigger(); }},
        {"comptes", nullptr, [this](QLineEdit*) { fiche->mnuAfficherListeComptes->trigger(); }},
        {"dépenses", nullptr, [this](QLineEdit*) { fiche->mnuAfficherListeDepenses->trigger(); }},
        {"analytique", nullptr, [this](QLineEdit*) { fiche->mnuAfficherListeAnalytique->trigger(); }},
        {"entreprise", nullptr, [this](QLineEdit*) { fiche->mnuAfficherParamEntreprise->trigger(); }},
        {"salarié", nullptr, [this](QLineEdit*) { fiche->mnuAfficherParamSalarie->trigger(); }},
        {"barème", nullptr, [this](QLineEdit*) { fiche->mnuAfficherBaremeKilometrique->trigger(); }},
        {"importer un paramétrage", nullptr, [this](QLineEdit*) { fiche->mnuImporterFichierParametrage->trigger(); }},
        {"exporter un paramétrage", nullptr, [this](QLineEdit*) { fiche->mnuExporterFichierParametrage->trigger(); }},
        {"mot de passe", nullptr, [this](QLineEdit*) { fiche->mnuModifierMotDePasse->trigger(); }},
        {"a propos", nullptr, [this](QLineEdit*) { fiche->mnuAProposDe->trigger(); }},
        // The commands on the lines: the toolbar, the grid's menu, its keys and its headers.
        {"Frais", souris(fiche->AjouterLigneFrais), clic(fiche->AjouterLigneFrais)},
        {"insérer une ligne", souris(fiche->InsererLigne), choix(fiche->popInsererLigne)},
        {"supprimer la ligne, non", souris(fiche->SupprimerLigne), choix(fiche->popSupprimerLigne), IDNO},
        {"supprimer la ligne, oui", souris(fiche->SupprimerLigne), choix(fiche->popSupprimerLigne), IDYES},
        {"déplacer vers le haut", souris(fiche->DeplacerLigneHaut), clic(fiche->DeplacerLigneHaut)},
        {"déplacer vers le bas", souris(fiche->DeplacerLigneBas), clic(fiche->DeplacerLigneBas)},
        {"recopier vers le bas", souris(fiche->RecopierBas), clic(fiche->RecopierBas)},
        {"dupliquer toute la ligne", souris(fiche->DupliquerLigneTout), choix(fiche->popToutDupliquer)},
        {"dupliquer partiellement la ligne", souris(fiche->DupliquerLigne), choix(fiche->popDupliquer)},
        {"F9", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_F9); }, [](QLineEdit* e) { Frapper(e, Qt::Key_F9); }},
        {"récurrent, ajouter à la liste",
         [this](QLineEdit*) {
             // The choice is queued before the click, so it runs once the menu opened by the click
             // is up.
             ChoisirDansLeMenu(fiche->popAjouterALaListe);
             QTest::mouseClick(fiche->AfficherRecurent, Qt::LeftButton);
         },
         choix(fiche->popAjouterALaListe)},
        {"ajouter aux frais récurrents", nullptr, choix(fiche->popAjouterAuxFraisRecurents)},
        {"trier par un titre", [this](QLineEdit*) { CliquerTitre(ColDepense); },
         [this](QLineEdit*) { ClicTitre(ColDepense); }},
        {"glisser la ligne", nullptr, [this](QLineEdit*) { GlisserLigne(1); }},
        // The currency switch: what is typed is in the currency of the page.
        {"monnaie", souris(fiche->MonnaieEuro), clic(fiche->MonnaieEuro)},
        {"monnaie, Espace", [this](QLineEdit*) { QTest::keyClick(fiche->MonnaieEuro, Qt::Key_Space); },
         [this](QLineEdit*) { Frapper(fiche->MonnaieEuro, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")); }},
        {"monnaie, lecteur d'écran", nullptr, [this](QLineEdit*) { BasculerParLecteurDEcran(fiche->MonnaieEuro); }},
        {"fermer le fichier", nullptr, [this](QLineEdit*) { fiche->mnuFermerFichier->trigger(); }},
        {"fermer la fenêtre", nullptr, [this](QLineEdit*) { fiche->close(); }},
    };
    // A snapshot of every editable cell text, one string per row joined by '|'. It shows whether
    // any command changed the grid even when the month data did not change.
    const auto lignes = [this] {
        QStringList textes;
        for (int r = g->StartRow(); r <= g->EndRow(); ++r) {
            QStringList cellules;
            for (int c = g->FixedCols(); c < g->ColCount(); ++c)
                cellules << g->Cells(c, r);
            textes << cellules.join(QLatin1Char('|'));
        }
        return textes;
    };
    QStringList inattendus;
    // Any prompt that no queued answer covers is recorded here instead of failing, so that all
    // such prompts can be compared at once.
    reponses.SurInattendu = [&inattendus](const QString& quoi) { inattendus << quoi; };
    // Each command is tried twice: with the window active, using the user's path where one exists,
    // and with no active window, using the direct path.
    for (const bool actif : {true, false}) {
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.Nom) + (actif ? " (fenêtre active)" : " (fenêtre inactive)"));
            inattendus.clear();
            dialoguesFiche = 0;
            OuvrirNovembre();
            // The counting hooks are installed after opening, on the freshly opened form.
            compter();
            fiche->show();
            // In the active case the test waits for the activation to happen, since real mouse and
            // key events depend on it.
            if (actif) {
                fiche->activateWindow();
                QApplication::setActiveWindow(fiche.get());
                ASSERT_TRUE(QTest::qWaitForWindowActive(fiche.get()));
            } else
                QApplication::setActiveWindow(nullptr);
            // What is in memory and not on disk shows whether the file was saved.
            Infos.Salarie.Nom = QStringLiteral("Martin (non enregistré)");
            DefinirModification(false);
            const ArrayStructSaisieFrais avant = MoisAffiche().TabFrais;
            const QStringList lignesAvant = lignes();
            // The middle line: lines above and below it to move, fill and copy.
            const int ligne = g->StartRow() + 1;
            QLineEdit* edition = TaperTouches(ColDate, ligne, tape);
            ASSERT_NE(edition, nullptr);
            ASSERT_EQ(edition->text(), tape);
            // A queued answer for a question that must not be asked. It must still be there
            // afterwards (one answer remaining).
            if (c.Reponse)
                reponses.AjouterReponse(c.Reponse);

            // Lives until the end of the iteration, so any modal dialog opened by the command or
            // by the events processed after it is caught.
            TGardeModales modales;
            (actif && c.Utilisateur ? c.Utilisateur : c.Direct)(edition);
            // Runs what the command posted, so that late effects are checked too.
            QCoreApplication::processEvents();

            EXPECT_EQ(reponses.TextesMessages(), QStringList{refus}) << "the warning, once, and nothing else";
            EXPECT_EQ(reponses.ReponsesRestantes(), c.Reponse ? 1 : 0) << "no question";
            reponses.Vider();
            EXPECT_EQ(inattendus, QStringList());
            EXPECT_EQ(modales.Ouvertes, QStringList());
            EXPECT_EQ(dialoguesFiche, 0);
            EXPECT_FALSE(fiche->PageAccueilAffichee());
            EXPECT_TRUE(fiche->isVisible());
            // When the home page is shown there is no grid left to check, so the rest of the case
            // is skipped.
            if (fiche->PageAccueilAffichee())
                continue;
            EXPECT_TRUE(g->EditorMode()) << "the editor stays open";
            EXPECT_EQ(g->GetRowEx(), ligne);
            EXPECT_EQ(g->Col(), ColDate);
            // The cell editor may be a line edit or a composite widget holding one. Both are
            // searched for the text that was kept.
            const QWidget* editeur = g->indexWidget(g->currentIndex());
            const QLineEdit* texte = editeur ? qobject_cast<const QLineEdit*>(editeur) : nullptr;
            if (editeur && !texte)
                texte = editeur->findChild<const QLineEdit*>();
            EXPECT_EQ(texte ? texte->text() : QString(), tape);
            // November stays shown, the three months stay, and the lock, lines, recurring list and
            // currency stay unchanged.
            EXPECT_EQ(Infos.NoteEnCours, 1);
            EXPECT_EQ(Infos.TabVornelle.size(), 3);
            EXPECT_EQ(fiche->MoisEnCours->text(), QStringLiteral("Novembre 2010"));
            EXPECT_FALSE(MoisAffiche().VerrouSaisie);
            EXPECT_FALSE(fiche->VerrouillerSaisie->isChecked());
            EXPECT_EQ(lignes(), lignesAvant);
            StructVornelle attendu = MoisAffiche();
            attendu.TabFrais = avant;
            EXPECT_EQ(Resume(MoisAffiche()), Resume(attendu));
            EXPECT_TRUE(MoisAffiche().TabFrais == avant);
            EXPECT_TRUE(Infos.TabFraisRecurents.isEmpty());
            EXPECT_TRUE(Infos.MonnaieEuro);
            EXPECT_TRUE(fiche->MonnaieEuro->isChecked()) << "the switch shows the page's currency";
            EXPECT_FALSE(fiche->TauxConversionMonnaie->isVisible());
            EXPECT_FALSE(Infos.Modifier);
            EXPECT_EQ(LireSalarie(chemin), QStringLiteral("Martin")) << "not saved";

            // Corrected, the date goes in as typed.
            edition = texte ? const_cast<QLineEdit*>(texte) : nullptr;
            if (!edition)
                continue;
            edition->selectAll();
            // Each character is sent with its own key code and text, as typing does.
            for (const QChar ch : QStringLiteral("30/11"))
                Frapper(edition, ch.unicode(), Qt::NoModifier, QString(ch));
            Frapper(edition, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_FALSE(g->EditorMode());
            // "30/11" is stored completed with the shown month's year, 2010.
            EXPECT_EQ(g->Cells(ColDate, ligne), QStringLiteral("30/11/2010"));
        }
    }
    // Leaves the form active for the tests that follow.
    QApplication::setActiveWindow(fiche.get());
}

// The month of a file that has no other: "Supprimer le mois" with a refused value in the grid says the
// refusal alone, before the month's own answer (a box over it would post the editor and say it again).
TEST_F(PageSaisieMois, LeDernierMoisNeSeSupprimeQuApresLaSaisie)
{
    // A file with a single month, November 2010.
    PreparerInfos();
    Mois(10, QStringLiteral("2010"), LignesSeptembre());
    OuvrirInfos();
    const QString tape = QStringLiteral("31/09");
    QLineEdit* edition = TaperTouches(ColDate, g->StartRow(), tape);
    ASSERT_NE(edition, nullptr);
    // With an invalid date in the editor, only the refusal is shown, not the last-month message.
    fiche->mnuSupprimerMois->trigger();
    EXPECT_EQ(reponses.TextesMessages(),
              QStringList{QString::fromUtf8("La valeur saisie n'est pas valide. Vérifiez !")});
    EXPECT_TRUE(g->EditorMode());
    EXPECT_EQ(edition->text(), tape);

    reponses.Vider();
    // A valid date is set directly in the editor. The same command then commits it and reaches the
    // month's own refusal.
    edition->setText(QStringLiteral("30/11"));
    fiche->mnuSupprimerMois->trigger();
    EXPECT_EQ(reponses.TextesMessages(), QStringList{QStringLiteral("Impossible de supprimer le dernier mois !")});
    EXPECT_EQ(Infos.TabVornelle.size(), 1);
    // The commit happened even though the deletion was refused.
    EXPECT_EQ(g->Cells(ColDate, g->StartRow()), QStringLiteral("30/11/2010"));
}

// A value the grid accepts, typed and still in its editor when a command on the lines or the currency switch
// comes: it goes into its cell first, an amount in the currency it was typed in, then the command runs on
// the lines as they now are.
TEST_F(PageSaisieMois, UneValeurAccepteeEntreAvantLaCommande)
{
    // Texts of the only messages some cases expect: the line-deletion question and the
    // confirmation of adding to the list.
    const QString question = QString::fromUtf8("Etes-vous sûr de vouloir supprimer cette ligne ?");
    const QString ajoutee = QString::fromUtf8("La ligne a été ajoutée à la liste");
    // Each command here is a real mouse click on the active window.
    const auto clic = [](QWidget* w) { return [w] { QTest::mouseClick(w, Qt::LeftButton); }; };
    const struct
    {
        const char* Nom;
        int Col;
        const char* Tape;
        std::function<void()> Commande;
        const char* Attendu; ///< the column typed in afterwards, "|" between the lines
        QStringList Messages = {};
        int Reponse = 0;
        bool Euro = true; ///< the page's currency before the command
    } cas[] = {
        {"Frais", ColDate, "30/11", clic(fiche->AjouterLigneFrais), "05/11/2010|30/11/2010|20/11/2010|20/11/2010"},
        {"insérer une ligne", ColDate, "30/11", clic(fiche->InsererLigne),
         "05/11/2010|05/11/2010|30/11/2010|20/11/2010"},
        {"supprimer la ligne, non",
         ColDate,
         "30/11",
         clic(fiche->SupprimerLigne),
         "05/11/2010|30/11/2010|20/11/2010",
         {question},
         IDNO},
        {"supprimer la ligne, oui",
         ColDate,
         "30/11",
         clic(fiche->SupprimerLigne),
         "05/11/2010|20/11/2010",
         {question},
         IDYES},
        {"déplacer vers le haut", ColDate, "30/11", clic(fiche->DeplacerLigneHaut), "30/11/2010|05/11/2010|20/11/2010"},
        {"déplacer vers le bas", ColDate, "30/11", clic(fiche->DeplacerLigneBas), "05/11/2010|20/11/2010|30/11/2010"},
        {"recopier vers le bas", ColDate, "30/11", clic(fiche->RecopierBas), "05/11/2010|30/11/2010|30/11/2010"},
        {"dupliquer toute la ligne", ColDate, "30/11", clic(fiche->DupliquerLigneTout),
         "05/11/2010|30/11/2010|30/11/2010|20/11/2010"},
        {"F9", ColDate, "30/11", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9); },
         "05/11/2010|30/11/2010|30/11/2010|20/11/2010"},
        {"récurrent, ajouter à la liste",
         ColDate,
         "30/11",
         [this] {
             // Queued before the click, so the choice is made in the menu that the recurring
             // button opens.
             ChoisirDansLeMenu(fiche->popAjouterALaListe);
             QTest::mouseClick(fiche->AfficherRecurent, Qt::LeftButton);
         },
         "05/11/2010|30/11/2010|20/11/2010",
         {ajoutee}},
        {"trier par un titre", ColDate, "30/11", [this] { CliquerTitre(ColDate); }, "05/11/2010|20/11/2010|30/11/2010"},
        {"glisser la ligne", ColDate, "30/11", [this] { GlisserLigne(-1); }, "30/11/2010|05/11/2010|20/11/2010"},
        // 100 typed in euros stays 100; typed in the other currency at 1,5 for 1 euro, it is 66,67 euros.
        {"monnaie, des euros à une autre", ColTTC, "100", clic(fiche->MonnaieEuro), "30,00|100,00|42,50"},
        {"monnaie, d'une autre aux euros", ColTTC, "100", clic(fiche->MonnaieEuro), "30,00|66,67|42,50", {}, 0, false},
    };
    // Every case reopens November with its three lines and types into its middle line.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        OuvrirNovembre();
        // The currency and the rate of 1.5 are set before redisplaying, so the switch shows the
        // case's starting currency.
        Infos.MonnaieEuro = c.Euro;
        Infos.TauxConversionMonnaie = 1.5;
        fiche->AfficherSaisieMoisEncours();
        fiche->activateWindow();
        QApplication::setActiveWindow(fiche.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(fiche.get()));
        // The line as it was before typing. The recurring copy must carry its Index but the date
        // typed afterwards.
        const StructSaisieFrais tapee = MoisAffiche().TabFrais[1];
        QLineEdit* edition = TaperTouches(c.Col, g->StartRow() + 1, QString::fromUtf8(c.Tape));
        ASSERT_NE(edition, nullptr);
        ASSERT_TRUE(g->EditorMode());
        if (c.Reponse)
            reponses.AjouterReponse(c.Reponse);

        c.Commande();
        QCoreApplication::processEvents();

        // Only the expected messages appear, and no prompt goes unanswered.
        EXPECT_EQ(reponses.TextesMessages(), c.Messages);
        EXPECT_EQ(reponses.Inattendus(), QStringList());
        // Every command closes the editor after committing its text.
        EXPECT_FALSE(g->EditorMode());
        EXPECT_EQ(Colonne(c.Col).join(QLatin1Char('|')), QString::fromUtf8(c.Attendu));
        // The cases of the switch are those that type an amount.
        EXPECT_EQ(Infos.MonnaieEuro, c.Col == ColTTC ? !c.Euro : c.Euro);
        EXPECT_EQ(fiche->MonnaieEuro->isChecked(), Infos.MonnaieEuro);
        // A recurring line exists only in the case that confirms adding it to the list.
        ASSERT_EQ(Infos.TabFraisRecurents.size(), c.Messages.contains(ajoutee) ? 1 : 0);
        for (const StructSaisieFrais& recurente : std::as_const(Infos.TabFraisRecurents)) {
            EXPECT_EQ(recurente.Index, tapee.Index) << "the line typed in";
            EXPECT_EQ(recurente.Date, QStringLiteral("30/11/2010")) << "as it is now";
        }
        // What the grid shows is what the month keeps.
        ValiderSaisieEnCours(true);
        QStringList dates;
        for (const StructSaisieFrais& l : std::as_const(MoisAffiche().TabFrais))
            dates << l.Date;
        EXPECT_EQ(dates, Colonne(ColDate));
    }
}

// The month menu lists its three commands, a separator, then one submenu per year. A tick marks a
// locked month, not the shown one.
TEST_F(PageSaisieMois, LeMenuDesMoisParAnnee)
{
    OuvrirTroisMois();
    // November is locked while September is shown, so only November gets the tick.
    Infos.TabVornelle[1].VerrouSaisie = true;
    fiche->PopupMoisPeriodePopup();
    // Built again each time: the same menu twice.
    fiche->PopupMoisPeriodePopup();
    const QList<QAction*> actions = fiche->PopupMoisPeriode->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Ajouter un nouveau mois..."));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Renommer le mois..."));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Supprimer le mois"));
    EXPECT_TRUE(actions[3]->isSeparator());
    ASSERT_NE(actions[4]->menu(), nullptr);
    EXPECT_EQ(actions[4]->text(), QString::fromUtf8("Année 2010"));
    EXPECT_EQ(actions[5]->text(), QString::fromUtf8("Année 2011"));
    const QList<QAction*> mois2010 = actions[4]->menu()->actions();
    ASSERT_EQ(mois2010.size(), 2);
    EXPECT_EQ(mois2010[0]->text(), QStringLiteral("Septembre 2010"));
    EXPECT_FALSE(mois2010[0]->isChecked());
    EXPECT_EQ(mois2010[1]->text(), QStringLiteral("Novembre 2010"));
    EXPECT_TRUE(mois2010[1]->isChecked());

    // Choosing a month shows it.
    actions[5]->menu()->actions()[0]->trigger();
    EXPECT_EQ(Infos.NoteEnCours, 2);
    EXPECT_EQ(Colonne(ColDepense), Textes({"Bus"}));
    EXPECT_TRUE(Infos.Modifier);
    // The shown month again: nothing.
    DefinirModification(false);
    // Choosing the month already shown changes nothing, not even the modified flag.
    fiche->popMoisPeriodeClick(2);
    EXPECT_FALSE(Infos.Modifier);
}

// A new month goes where its year and month place it. It becomes the shown month and starts with
// one undated row.
TEST_F(PageSaisieMois, AjouterUnMoisALaPlaceDeSonAnneeEtDeSonMois)
{
    OuvrirTroisMois();
    const struct
    {
        SmallInt Mois;
        const char* Annee;
        const char* Attendus;
        int Courant;
    } cas[] = {
        {9, "2010", "Septembre 2010|Octobre 2010|Novembre 2010|Janvier 2011", 1},
        {11, "2009", "Décembre 2009|Septembre 2010|Octobre 2010|Novembre 2010|Janvier 2011", 0},
        {1, "2011", "Décembre 2009|Septembre 2010|Octobre 2010|Novembre 2010|Janvier 2011|Février 2011", 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Annee);
        DefinirModification(false);
        RepondreMois(c.Mois, QString::fromUtf8(c.Annee));
        fiche->mnuAjouterMois->trigger();
        EXPECT_EQ(Libelles().join(QLatin1Char('|')), QString::fromUtf8(c.Attendus));
        EXPECT_EQ(Infos.NoteEnCours, c.Courant);
        EXPECT_EQ(fiche->MoisEnCours->text(), LireLibelleMois(c.Courant));
        EXPECT_TRUE(Infos.Modifier);
        // A new month has its first line, without a date.
        EXPECT_EQ(g->EndRow(), g->StartRow());
        EXPECT_EQ(g->Cells(ColDate, g->StartRow()), QString());
    }
    // The first dialog was opened on MoisCourant - 1 and AnneeCourante.
    EXPECT_TRUE(dialogues.first().startsWith(
        QStringLiteral("Ajouter un nouveau mois %1 %2").arg(MoisCourant - 1).arg(AnneeCourante)));
    // Cancelled: nothing.
    RepondreMois(3, QStringLiteral("2012"), false);
    fiche->popAjouterMoisClick();
    EXPECT_EQ(Infos.TabVornelle.size(), 6);
}

// Drives the real add-month window instead of the hook, choosing the first month of the list and
// next year.
TEST_F(PageSaisieMois, AjouterUnMoisParSaFenetre)
{
    OuvrirTroisMois();
    const QString annee = QString::number(AnneeCourante + 1);
    bool vue = false;
    // Runs inside the modal loop of the window. If a different modal widget is active, it does
    // nothing and `vue` stays false.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFicheAjoutMois*>(QApplication::activeModalWidget());
        if (!f)
            return;
        vue = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Ajouter un nouveau mois"));
        f->MoisSaisie->setCurrentIndex(0);
        f->AnneeSaisie->setCurrentIndex(f->AnneeSaisie->findText(annee));
        f->ValiderClick();
        // Closed by hand if validation left it open, so the trigger below returns.
        if (f->isVisible())
            f->done(0);
    });
    fiche->popAjouterMois->trigger();
    EXPECT_TRUE(vue);
    // January of next year goes after January 2011, at index 3.
    EXPECT_EQ(Libelles().last(), QStringLiteral("Janvier ") + annee);
    EXPECT_EQ(Infos.NoteEnCours, 3);
    EXPECT_EQ(fiche->MoisEnCours->text(), QStringLiteral("Janvier ") + annee);
}

// A renamed month keeps its index, even when its new date sorts elsewhere.
TEST_F(PageSaisieMois, RenommerLaisseLeMoisASaPlace)
{
    PreparerInfos();
    Mois(0, QStringLiteral("2011"));
    Mois(1, QStringLiteral("2011"));
    Mois(2, QStringLiteral("2011"));
    OuvrirInfos(QStringLiteral("Martin.vrn"), 1);
    // February 2011 becomes February 2010 (month 1) and stays at index 1.
    RepondreMois(1, QStringLiteral("2010"));
    fiche->mnuRenommerMois->trigger();
    EXPECT_EQ(dialogues, QStringList{QStringLiteral("Renommer le mois en cours 1 2011")});
    EXPECT_EQ(Libelles(), Textes({"Janvier 2011", "Février 2010", "Mars 2011"}));
    EXPECT_EQ(fiche->MoisEnCours->text(), QString::fromUtf8("Février 2010"));
    EXPECT_EQ(fiche->PanneauMois->text(), QString::fromUtf8("Février 2010"));
    EXPECT_TRUE(Infos.Modifier);
    fiche->PopupMoisPeriodePopup();
    QStringList annees;
    for (QAction* action : fiche->PopupMoisPeriode->actions())
        if (action->menu())
            annees << action->text();
    // Year submenus follow the stored order, so a year interrupted by another one gets a second
    // submenu.
    EXPECT_EQ(annees, Textes({"Année 2011", "Année 2010", "Année 2011"}));

    // A locked month is not renamed.
    MoisAffiche().VerrouSaisie = true;
    dialogues.clear();
    fiche->popRenommerMoisClick();
    EXPECT_TRUE(dialogues.isEmpty());
    EXPECT_EQ(reponses.TextesMessages(), QStringList{QString::fromUtf8("Impossible la saisie est verrouillée !")});
}

// Deletion asks first. The month shown afterwards is November in every case, and the file is
// marked modified only when the answer is yes.
TEST_F(PageSaisieMois, SupprimerUnMois)
{
    const QString question = QString::fromUtf8("Etes-vous sûr de vouloir supprimer ce mois ?");
    const struct
    {
        const char* Nom;
        int Courant;
        int Reponse;
        const char* Restent;
        const char* Montre;
    } cas[] = {
        {"le dernier", 2, IDYES, "Septembre 2010|Novembre 2010", "Novembre 2010"},
        {"le premier", 0, IDYES, "Novembre 2010|Janvier 2011", "Novembre 2010"},
        {"non", 1, IDNO, "Septembre 2010|Novembre 2010|Janvier 2011", "Novembre 2010"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Each case starts from a newly opened file.
        Fermer();
        reponses.Vider();
        OuvrirTroisMois(c.Courant);
        reponses.AjouterReponse(c.Reponse);
        fiche->mnuSupprimerMois->trigger();
        EXPECT_EQ(reponses.TextesMessages(), QStringList{question});
        EXPECT_EQ(Libelles().join(QLatin1Char('|')), QString::fromUtf8(c.Restent));
        EXPECT_EQ(fiche->MoisEnCours->text(), QString::fromUtf8(c.Montre));
        EXPECT_EQ(LireLibelleMois(Infos.NoteEnCours), QString::fromUtf8(c.Montre));
        EXPECT_EQ(Infos.Modifier, c.Reponse == IDYES);
    }
    // The month shown is the one whose lines the grid shows, and they are its own.
    EXPECT_EQ(Colonne(ColDepense), Textes({"Train"}));

    // The only month of a file stays.
    Fermer();
    reponses.Vider();
    // A file whose only month is September 2010.
    PreparerInfos();
    Mois(8, QStringLiteral("2010"));
    OuvrirInfos(QStringLiteral("Seul.vrn"));
    // Refused with its message, and the month stays.
    fiche->popSupprimerMoisClick();
    EXPECT_EQ(reponses.TextesMessages(), QStringList{QStringLiteral("Impossible de supprimer le dernier mois !")});
    EXPECT_EQ(Infos.TabVornelle.size(), 1);
}

TEST_F(PageSaisieMois, ValiderLaVornelleVerrouilleEtDeverrouille)
{
    OuvrirTroisMois();
    // The first row holds September's Taxi line.
    const int taxi = g->StartRow();
    EXPECT_TRUE(g->IsEditable(ColTTC, taxi));
    // Left in the editor, the 25 is committed by the lock button before the lock takes effect.
    Taper(ColTTC, taxi, QStringLiteral("25"));
    fiche->VerrouillerSaisie->click();
    // The value being typed is the month's, then the month is locked.
    EXPECT_TRUE(MoisAffiche().VerrouSaisie);
    EXPECT_EQ(MoisAffiche().TabFrais[0].TTC, Currency::DepuisUnites(25));
    EXPECT_TRUE(Infos.Modifier);
    EXPECT_FALSE(fiche->AcompteRecu->isEnabled());
    EXPECT_FALSE(g->IsEditable(ColTTC, taxi));
    TAspectCellule aspect;
    g->OnGetCellColor(taxi, ColTTC, aspect);
    // A locked cell's text is drawn in grey (128, 128, 128).
    EXPECT_EQ(aspect.Texte, QColor(128, 128, 128));
    // The month menu ticks it.
    fiche->PopupMoisPeriodePopup();
    // September is the first entry of the 2010 submenu, and it is ticked as locked.
    EXPECT_TRUE(fiche->PopupMoisPeriode->actions()[4]->menu()->actions()[0]->isChecked());

    // Unlocking asks nothing.
    DefinirModification(false);
    // The lock toggles off with no question, and the file is marked modified again.
    fiche->VerrouillerSaisie->click();
    EXPECT_FALSE(MoisAffiche().VerrouSaisie);
    EXPECT_TRUE(Infos.Modifier);
    EXPECT_TRUE(fiche->AcompteRecu->isEnabled());
    EXPECT_TRUE(g->IsEditable(ColTTC, taxi));
    TAspectCellule normal;
    g->OnGetCellColor(taxi, ColTTC, normal);
    // An unlocked cell gets no text colour, which leaves the default one.
    EXPECT_FALSE(normal.Texte.isValid());
    // The lock follows the month shown.
    Infos.TabVornelle[1].VerrouSaisie = true;
    fiche->AfficherSaisieMoisSuivant();
    EXPECT_TRUE(fiche->VerrouillerSaisie->isChecked());
    fiche->AfficherSaisieMoisSuivant();
    EXPECT_FALSE(fiche->VerrouillerSaisie->isChecked());
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

TEST_F(PageSaisieMois, LesLignesRecurrentesEntrentDansUnNouveauMois)
{
    OuvrirTroisMois();
    // "Ajouter à la liste" copies the whole current line.
    g->SetRowEx(g->StartRow());
    fiche->popAjouterAuxFraisRecurents->trigger();
    EXPECT_EQ(reponses.TextesMessages(), QStringList{QString::fromUtf8("La ligne a été ajoutée à la liste")});
    ASSERT_EQ(Infos.TabFraisRecurents.size(), 1);
    EXPECT_EQ(Infos.TabFraisRecurents[0], Infos.TabVornelle[0].TabFrais[0]);
    EXPECT_EQ(Infos.TabFraisRecurents[0].Index, 1);
    EXPECT_TRUE(Infos.Modifier);
    // Two more lines for the list: a mileage line and a Parking line.
    Infos.TabFraisRecurents.append(LigneIK(QStringLiteral("12/01/2011"), QStringLiteral("Fabre"), 30));
    Infos.TabFraisRecurents.append(
        LigneFrais(QStringLiteral("13/01/2011"), QStringLiteral("Fabre"), QStringLiteral("Parking"), 6, 7));

    // Adding a month opens the list at once; the lines chosen fill the new month's empty row first.
    int appels = 0;
    // The hook returns the whole list every time and counts its calls.
    fiche->DialogueFraisRecurents = [&](ArrayStructSaisieFrais& lignes) {
        ++appels;
        lignes = Infos.TabFraisRecurents;
        return true;
    };
    // Adding October 2010 must open the list exactly once.
    RepondreMois(9, QStringLiteral("2010"));
    fiche->popAjouterMoisClick();
    EXPECT_EQ(appels, 1);
    ASSERT_EQ(LireLibelleMois(Infos.NoteEnCours), QStringLiteral("Octobre 2010"));
    EXPECT_EQ(Colonne(ColDepense), Textes({"Taxi", "IK (Clio)", "Parking"}));
    // Each line gets the first day of the new month, whatever date it had in the list.
    EXPECT_EQ(Colonne(ColDate), Textes({"01/10/2010", "01/10/2010", "01/10/2010"}));
    // Each non-mileage line gets a fresh voucher number; the mileage line none.
    EXPECT_EQ(Colonne(ColPiece), Textes({"1", "", "2"}));
    EXPECT_EQ(Colonne(ColTTC), Textes({"20,00", "12,15", "6,00"}));
    // The total adds up the three amounts: 20,00 + 12,15 + 6,00 = 38,15.
    EXPECT_EQ(fiche->TotalFraisTTC->Caption(), QStringLiteral("38,15"));
    ValiderSaisieEnCours(true);
    EXPECT_EQ(MoisAffiche().TabFrais.size(), 3);
    // The mileage line keeps its destination address from the list.
    EXPECT_EQ(MoisAffiche().TabFrais[1].DestinationAdresse, QStringLiteral("2 quai Duguay-Trouin, 35400 Saint-Malo"));

    // "Afficher la liste" again: a row filled without a date is never overwritten.
    g->Modele()->DefinirTexte(ColDate, g->EndRow(), QString());
    fiche->DialogueFraisRecurents = [&](ArrayStructSaisieFrais& lignes) {
        lignes = {Infos.TabFraisRecurents[2]};
        return true;
    };
    // The chosen Parking line goes into a new row instead of overwriting the row with no date, and
    // it gets voucher number 3.
    fiche->popAfficherLaListeClick();
    EXPECT_EQ(Colonne(ColDepense), Textes({"Taxi", "IK (Clio)", "Parking", "Parking"}));
    EXPECT_EQ(Colonne(ColPiece), Textes({"1", "", "2", "3"}));
    EXPECT_EQ(g->Cells(ColDate, g->EndRow()), QString()) << "the date of the row above";

    // Refused on a locked month, with the warning, from the button.
    MoisAffiche().VerrouSaisie = true;
    reponses.Vider();
    fiche->AfficherRecurent->click();
    EXPECT_EQ(reponses.TextesMessages(), QStringList{QString::fromUtf8("Impossible la saisie est verrouillée !")});
}
} // namespace
