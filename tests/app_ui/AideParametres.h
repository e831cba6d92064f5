#pragma once

// Driving the settings dialogs in tests: typing into a grid cell as the user does, running a dialog's
// show routine with a scripted user, and reading a grid's rows.

#include "../app/FabriqueParametres.h"
#include "../ui/AideControles.h"
#include "../ui/AideFrappeTableau.h"
#include "../ui/AideSourisTableau.h"
#include "BureauFactice.h"
#include "DelegueTableau.h"
#include "ElementsFenetres.h"
#include "Messages.h"
#include "OutilsTableau.h"
#include "TableauSaisie.h"
#include "ValidationSaisie.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>

/// Opens the cell's editor, types `texte` into it and leaves it as the focus leaving would; true when
/// the grid took the text (its editor closed).
inline bool SaisirCellule(TTableauSaisie& tableau, int col, int row, const QString& texte)
{
    const QModelIndex index = tableau.Modele()->IndexCellule(col, row);
    tableau.setCurrentIndex(index);
    tableau.edit(index);
    auto* editeur = qobject_cast<QLineEdit*>(tableau.indexWidget(index));
    if (!editeur)
        return false;
    editeur->setText(texte);
    ValiderSaisieControle(editeur, true);
    return !tableau.EditorMode();
}

/// Opens the cell's editor with `texte` typed in it, and leaves it open.
inline void OuvrirEditeur(TTableauSaisie& tableau, int col, int row, const QString& texte)
{
    const QModelIndex index = tableau.Modele()->IndexCellule(col, row);
    tableau.setCurrentIndex(index);
    tableau.edit(index);
    if (auto* editeur = qobject_cast<QLineEdit*>(tableau.indexWidget(index)))
        editeur->setText(texte);
}

/// Runs `afficher` (a show routine) while `utilisateur` acts on the modal window of class TFiche once
/// it is up; the window is closed with 0 if the user left it open, so that a run never hangs.
template <class TFiche>
bool ExecuterFiche(const std::function<bool()>& afficher, const std::function<void(TFiche&)>& utilisateur)
{
    bool vue = false;
    QTimer::singleShot(0, [&] {
        auto* fiche = qobject_cast<TFiche*>(QApplication::activeModalWidget());
        if (!fiche)
            return;
        vue = true;
        utilisateur(*fiche);
        if (fiche->isVisible())
            fiche->done(0);
    });
    const bool resultat = afficher();
    EXPECT_TRUE(vue) << "the window did not open";
    return resultat;
}

/// The texts of one column down the data rows.
inline QStringList TextesColonne(TTableauSaisie& tableau, int col)
{
    QStringList textes;
    for (int r = tableau.StartRow(); r <= tableau.EndRow(); ++r)
        textes << tableau.Cells(col, r);
    return textes;
}

/// A tool bar's speed button as a window must have it.
struct TBoutonAttendu
{
    QToolButton* Bouton;
    const char* Nom;
    const char16_t* Bulle;
};

/// Each button has its name, hint and glyph, and they stand left to right without overlapping.
inline void VerifierBoutonsRapides(const std::vector<TBoutonAttendu>& boutons)
{
    int droite = -1;
    for (const TBoutonAttendu& b : boutons) {
        SCOPED_TRACE(b.Nom);
        EXPECT_EQ(b.Bouton->objectName(), QLatin1String(b.Nom));
        EXPECT_EQ(b.Bouton->toolTip(), Q(b.Bulle));
        EXPECT_FALSE(b.Bouton->icon().isNull());
        EXPECT_GT(b.Bouton->x(), droite);
        droite = b.Bouton->geometry().right();
    }
}

/// The window of class TFiche opened by `afficher`, a text that its grid refuses typed by `taper`, then a
/// click on "Annuler": the window closes at once with the Cancel result, nothing said.
template <class TFiche>
void AnnulerAvecTexteRefuse(const TReponsesDialogues& reponses, const std::function<bool()>& afficher,
                            const std::function<void(TFiche&)>& taper)
{
    EXPECT_FALSE(ExecuterFiche<TFiche>(afficher, [&](TFiche& f) {
        ActiverFenetre(&f);
        taper(f);
        ASSERT_TRUE(f.Tableau->EditorMode());
        CliquerDans(f.Annuler, f.Annuler->rect().center());
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), ResultatAnnuler);
    }));
    EXPECT_TRUE(reponses.Messages().isEmpty());
}

/// A click on a window's export while its grid's editor holds a refused text: the refusal said once, no
/// workbook asked for, written or opened, the editor still open with its text. The answers queued are
/// dropped.
inline void ExporterAvecTexteRefuse(TReponsesDialogues& reponses, QToolButton* exporter, TTableauSaisie& tableau,
                                    const QString& refus)
{
    ASSERT_TRUE(tableau.EditorMode());
    const QString texte = TDelegueTableau::TexteEditeur(tableau.indexWidget(tableau.currentIndex()));
    QTemporaryDir dossier;
    TBureauFactice bureau;
    const QString chemin = dossier.filePath(QStringLiteral("export.xls"));
    reponses.Vider();
    reponses.AjouterNomFichier(chemin);
    CliquerDans(exporter, exporter->rect().center());
    EXPECT_EQ(reponses.TextesMessages(), QStringList{refus});
    EXPECT_TRUE(reponses.DemandesFichiers().isEmpty());
    EXPECT_FALSE(QFile::exists(chemin));
    EXPECT_TRUE(bureau.Adresses.isEmpty());
    ASSERT_TRUE(tableau.EditorMode());
    EXPECT_EQ(TDelegueTableau::TexteEditeur(tableau.indexWidget(tableau.currentIndex())), texte);
    reponses.Vider();
}
