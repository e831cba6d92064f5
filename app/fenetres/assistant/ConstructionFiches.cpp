/*
 * Factory helpers for the controls of the settings dialogs. Each one allocates a widget with
 * `parent` as its Qt parent, so the parent deletes it, sets its object name from a Latin-1 C
 * string, places it and returns it for the caller to size further and connect. LigneSaisie
 * combines Libelle and Saisie into a captioned line whose caption is the edit's buddy; Panneau and
 * Page attach to a window or a page set instead of a position.
 */
#include "ConstructionFiches.h"

#include "Alignement.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "GSPages.h"
#include "PersoCases.h"
#include "PersoEdit.h"
#include "PersoGroupBox.h"
#include "Ressources.h"

#include <QComboBox>
#include <QLabel>

namespace ConstructionFiches
{
QLabel* Libelle(QWidget* parent, const char* nom, const QString& texte, QPoint position)
{
    auto* libelle = new QLabel(texte, parent);
    libelle->setObjectName(QLatin1String(nom));
    libelle->move(position);
    // Sized after the text is set, so the label is exactly as wide as its caption.
    libelle->adjustSize();
    return libelle;
}

QComboBox* Liste(QWidget* parent, const char* nom, const QRect& geometrie)
{
    auto* liste = new QComboBox(parent);
    liste->setObjectName(QLatin1String(nom));
    liste->setEditable(false);
    liste->setGeometry(geometrie);
    return liste;
}

TPersoRadioButton* Option(QWidget* parent, const char* nom, const QString& caption, QPoint position)
{
    auto* option = new TPersoRadioButton(caption, parent);
    option->setObjectName(QLatin1String(nom));
    option->SetAutoSize(true);
    option->move(position);
    // Auto-size is switched on before AdjustSize, so the button's width follows its caption.
    option->AdjustSize();
    return option;
}

TPersoCheckBox* Case(QWidget* parent, const char* nom, const QString& caption, QPoint position)
{
    auto* coche = new TPersoCheckBox(caption, parent);
    coche->setObjectName(QLatin1String(nom));
    coche->SetAutoSize(true);
    coche->move(position);
    coche->AdjustSize();
    return coche;
}

TPersoEdit* Saisie(QWidget* parent, const char* nom, const QRect& geometrie)
{
    auto* saisie = new TPersoEdit(parent);
    saisie->setObjectName(QLatin1String(nom));
    saisie->setGeometry(geometrie);
    return saisie;
}

TPersoEdit* LigneSaisie(QWidget* parent, const char* nom, const QString& libelle, int haut, int largeur)
{
    // The caption's name is the edit's name prefixed, e.g. "Ville" gives "LabelVille".
    const QString nomLibelle = QStringLiteral("Label") + QLatin1String(nom);
    // The caption sits 3 px lower than the 21-high edit so its text lines up with the edit's text.
    auto* etiquette = Libelle(parent, nomLibelle.toLatin1().constData(), libelle, {12, haut + 3});
    auto* saisie = Saisie(parent, nom, {110, haut, largeur, 21});
    etiquette->setBuddy(saisie);
    return saisie;
}

TPersoGroupBox* Groupe(QWidget* parent, const char* nom, const QString& caption, const QRect& geometrie)
{
    auto* groupe = new TPersoGroupBox(parent);
    groupe->setObjectName(QLatin1String(nom));
    groupe->SetCaption(caption);
    groupe->setGeometry(geometrie);
    return groupe;
}

TFocusBtn* Bouton(QWidget* parent, const char* nom, const QString& caption, const QRect& geometrie,
                  const QString& glyphe)
{
    auto* bouton = new TFocusBtn(caption, parent);
    bouton->setObjectName(QLatin1String(nom));
    bouton->setGeometry(geometrie);
    // An empty `glyphe` leaves the button with its caption only.
    if (!glyphe.isEmpty())
        bouton->setGlyph(ImageRessource(glyphe));
    return bouton;
}

TFond* Panneau(QWidget* parent, const char* nom, int hauteur)
{
    auto* panneau = new TFond(parent);
    panneau->setObjectName(QLatin1String(nom));
    // The width is the parent's at creation time; bottom alignment then keeps the bar along the
    // window's lower edge.
    panneau->resize(parent->width(), hauteur);
    DefinirAlign(panneau, alBottom);
    return panneau;
}

TGSPage* Page(TGSPages* pages, const char* nom, const QString& caption)
{
    auto* page = new TGSPage(pages);
    page->setObjectName(QLatin1String(nom));
    page->SetCaption(caption);
    return page;
}
} // namespace ConstructionFiches
