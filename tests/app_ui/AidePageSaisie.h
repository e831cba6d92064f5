#pragma once

// Shared set-up of the entry page's tests: an expense file of realistic months written through the
// file layer and opened in the main window, the grid driven as the user drives it (typing in a cell
// editor, keys, header clicks), and the file read back as it was saved.

#include "AideFicheApp.h"

#include "CellulesModele.h"
#include "FocusBtn.h"
#include "ReglesLignes.h"
#include "ReglesListes.h"
#include "Support.h"
#include "TableauSaisie.h"
#include "ZoneTexte.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>

/// Texts written in the source's own encoding.
inline QStringList Textes(std::initializer_list<const char*> textes)
{
    QStringList liste;
    for (const char* texte : textes)
        liste << QString::fromUtf8(texte);
    return liste;
}

/// A line of a month, the hidden part filled as the rules fill it for the expense.
inline StructSaisieFrais LigneFrais(const QString& date, const QString& compte, const QString& depense, double ttc,
                                    Integer piece = 0, bool refacturation = false)
{
    StructSaisieFrais l;
    l.Date = date;
    l.Compte = compte;
    l.Libelle = QStringLiteral("Libellé ") + depense;
    l.Depense = depense;
    l.TTC = Currency::DepuisReel(ttc);
    l.Piece = piece;
    l.Refacturation = refacturation;
    for (const StructParamDepense& d : std::as_const(Infos.Depenses.TabListe))
        if (d.Libelle == depense) {
            l.NoCompte = d.NoCompte;
            l.TauxTVA = d.TauxTVA;
            l.NoCompteTVA = d.NoCompteTVA;
        }
    l.TVA = CalculerMontantTVA(l.TTC, l.TauxTVA);
    return l;
}

/// A mileage line of `km` at 0,405 per km.
inline StructSaisieFrais LigneIK(const QString& date, const QString& compte, Integer km)
{
    StructSaisieFrais l;
    l.Date = date;
    l.Compte = compte;
    l.Depense = QStringLiteral("IK");
    l.DepenseIK = true;
    l.NoCompte = Infos.Depenses.NoCompteIK;
    l.Vehicule.Modele = QStringLiteral("Clio");
    l.Vehicule.VehiculePersonnel = true;
    l.Vehicule.TauxKm = 0.405;
    l.NbKm = km;
    l.TTC = CalculerMontantKm(km, 0.405);
    l.DepartAdresse = QStringLiteral("1 rue du Port, 35000 Rennes");
    l.DestinationType = 1;
    l.DestinationAdresse = QStringLiteral("2 quai Duguay-Trouin, 35400 Saint-Malo");
    return l;
}

class PageSaisieTest : public FicheAppTest
{
protected:
    /// The file's data before it is written: company, employee, two clients, the default options and
    /// expenses, and no month.
    static void PreparerInfos()
    {
        RazInfos();
        Infos.Salarie.Nom = QStringLiteral("Martin");
        Infos.Salarie.Initiales = QStringLiteral("JM");
        Infos.Entreprise.RaisonSociale = QStringLiteral("Orvask SA");
        Infos.Entreprise.Adresse1 = QStringLiteral("1 rue du Port");
        Infos.Entreprise.CodePostal = QStringLiteral("35000");
        Infos.Entreprise.Ville = QStringLiteral("Rennes");
        Infos.Comptes.TabListe = {
            {QStringLiteral("ARM01"), QString::fromUtf8("Société Armor"), QStringLiteral("2 quai Duguay-Trouin"),
             QStringLiteral("35400"), QStringLiteral("Saint-Malo"), 71},
            {QString(), QStringLiteral("Fabre"), QStringLiteral("8 place du Marché"), QStringLiteral("56000"),
             QStringLiteral("Vannes"), 0},
        };
        Infos.Application.AffCBPro = true;
        Infos.Application.AjoutNouvelleDepense = false;
    }

    /// A month appended with its lines (its line counter past their numbers).
    static StructVornelle& Mois(SmallInt mois, const QString& annee, const ArrayStructSaisieFrais& lignes = {})
    {
        AjouterMois(mois, annee);
        StructVornelle& m = Infos.TabVornelle.last();
        m.TabFrais = lignes;
        for (qsizetype i = 0; i < m.TabFrais.size(); ++i)
            m.TabFrais[i].Index = SmallInt(i + 1);
        m.CompteurFrais = SmallInt(m.TabFrais.size() + 1);
        return m;
    }

    /// September 2010: a restaurant, a train ticket re-invoiced, a mileage line and a parking.
    static ArrayStructSaisieFrais LignesSeptembre()
    {
        return {
            LigneFrais(QStringLiteral("02/09/2010"), QString::fromUtf8("Société Armor (ARM01)"),
                       QStringLiteral("Restaurant"), 100.0, 1),
            LigneFrais(QStringLiteral("07/09/2010"), QStringLiteral("Fabre"), QStringLiteral("Train"), 42.5, 2, true),
            LigneIK(QStringLiteral("09/09/2010"), QString::fromUtf8("Société Armor (ARM01)"), 142),
            LigneFrais(QStringLiteral("15/09/2010"), QStringLiteral("Fabre"), QStringLiteral("Parking"), 7.8, 3)};
    }

    /// Writes Infos as the expense file `nom`, then opens it in the window on the entry page.
    void OuvrirInfos(const QString& nom = QStringLiteral("Martin.vrn"), int noteEnCours = 0)
    {
        Infos.NoteEnCours = SmallInt(noteEnCours);
        chemin = Chemin(nom);
        {
            TFichierSaisie fichier;
            ASSERT_TRUE(fichier.EnregistrerFichierComplet(chemin, 0, true));
        }
        RazInfos();
        DefinirModification(false);
        ASSERT_TRUE(fiche->OuvrirFichierInfos(chemin));
        fiche->show();
        QApplication::setActiveWindow(fiche.get());
        g = fiche->TableauFrais;
    }

    /// Back to the home page, the changes dropped.
    void Fermer()
    {
        ValiderSaisieEnCours(true);
        DefinirModification(false);
        fiche->mnuFermerFichierClick();
    }

    /// The expense file as it is on disk (Infos kept).
    StructInfos Relire() const { return LireFichier(chemin); }

    /// Opens the cell's editor as a double click does and types `texte` into it; the editor stays open.
    void Taper(int col, int row, const QString& texte)
    {
        const QModelIndex index = g->Modele()->IndexCellule(col, row);
        g->setFocus();
        g->setCurrentIndex(index);
        g->edit(index);
        QWidget* editeur = g->indexWidget(index);
        ASSERT_NE(editeur, nullptr) << "no editor on " << col << ", " << row;
        editeur->setFocus();
        if (auto* combo = qobject_cast<QComboBox*>(editeur)) {
            if (combo->isEditable())
                combo->setEditText(texte);
            else
                combo->setCurrentIndex(combo->findText(texte));
        } else if (auto* ligne = editeur->findChild<QLineEdit*>(); ligne && !qobject_cast<QLineEdit*>(editeur)) {
            ligne->setText(texte);
        } else if (auto* edition = qobject_cast<QLineEdit*>(editeur)) {
            edition->setText(texte);
        }
    }

    /// A key pressed in the grid.
    void Touche(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
    {
        QKeyEvent appui(QEvent::KeyPress, touche, modificateurs);
        QApplication::sendEvent(g, &appui);
    }

    /// A click on the title of the column.
    void ClicTitre(int col) { emit g->horizontalHeader()->sectionClicked(col - g->FixedCols()); }

    /// The texts of a column, data rows from the first.
    QStringList Colonne(int col) const
    {
        QStringList textes;
        for (int r = g->StartRow(); r <= g->EndRow(); ++r)
            textes << g->Cells(col, r);
        return textes;
    }

    /// The shown month of Infos.
    static StructVornelle& MoisAffiche() { return Infos.TabVornelle[Infos.NoteEnCours]; }

    /// A key pressed and released on `cible`, with the text it types; unlike ToucheClavier, no posted event
    /// runs after it, so that a window made inactive stays so.
    static void Frapper(QWidget* cible, int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier,
                        const QString& texte = QString())
    {
        QKeyEvent appui(QEvent::KeyPress, touche, modificateurs, texte);
        QApplication::sendEvent(cible, &appui);
        QKeyEvent relache(QEvent::KeyRelease, touche, modificateurs, texte);
        QApplication::sendEvent(cible, &relache);
    }

    /// Opens the cell's editor as a double click does and types `texte` into it key by key (Latin-1
    /// characters); the editor stays open. The editor's text field, where the keys went.
    QLineEdit* TaperTouches(int col, int row, const QString& texte)
    {
        const QModelIndex index = g->Modele()->IndexCellule(col, row);
        g->setFocus();
        g->setCurrentIndex(index);
        g->edit(index);
        QWidget* editeur = g->indexWidget(index);
        if (!editeur)
            return nullptr;
        auto* edition = qobject_cast<QLineEdit*>(editeur);
        if (!edition)
            edition = editeur->findChild<QLineEdit*>();
        if (!edition)
            return nullptr;
        edition->setFocus();
        edition->selectAll();
        for (const QChar c : texte)
            Frapper(edition, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        return edition;
    }

    QString chemin;
    TTableauSaisie* g = nullptr;
};
