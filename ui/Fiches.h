#pragma once

#include "Messages.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QAction;
class QObject;
class QWidget;

/// Number of colours of the screen, taken once by InitialiserDialoguesFenetres (0 before).
extern qint64 NombreCouleursEcran;

/// The help context of a window or control (its dynamic property "HelpContext"; 0 when none).
int LireContexteAide(const QObject* objet);
void DefinirContexteAide(QObject* objet, int contexteAide);

/// Creates a window of class TFiche (built with `arguments`) with its help context: the pending edit
/// of the focused control is committed first when `valider` is set, and the hourglass and busy
/// counter are up while the window is built (down again when its construction throws).
template <class TFiche, class... TArguments>
std::unique_ptr<TFiche> CreerFiche(int contexteAide, bool valider, TArguments&&... arguments)
{
    if (valider)
        ValiderSaisieEnCours(true);
    TTraitementEnCours traitement(true);
    auto fiche = std::make_unique<TFiche>(std::forward<TArguments>(arguments)...);
    DefinirContexteAide(fiche.get(), contexteAide);
    fiche->ensurePolished();
    return fiche;
}

/// The same, into the window variable given.
template <class TFiche, class... TArguments>
void CreerFiche(std::unique_ptr<TFiche>& fiche, int contexteAide, bool valider, TArguments&&... arguments)
{
    fiche = CreerFiche<TFiche>(contexteAide, valider, std::forward<TArguments>(arguments)...);
}

/// Waits `millisecondes` without processing any event (the steps of the fades, the hold of the splash
/// window). Tests install their own wait with DefinirAttente, so that nothing sleeps.
void Attendre(int millisecondes);
/// Installs the wait (an empty function puts back the real one); returns the previous one.
std::function<void(int)> DefinirAttente(std::function<void(int)> attente);

/// Shows a hidden window, fading it in (opacity from 0 to 1 in 15 steps of 25 ms) with `fondu`.
/// Nothing for a visible window.
void AfficherFicheFondu(QWidget* fiche, bool fondu);
/// Hides a visible window, fading it out first with `fondu`. Nothing for a hidden window.
void MasquerFicheFondu(QWidget* fiche, bool fondu);

/// Enables or disables a control; its background becomes `couleur` when enabled, the button face
/// colour when disabled. (A disabled control is left out of the tab order by Qt itself.)
void ActiverControle(QWidget* controle, bool active, const QColor& couleur);
/// Moves the child to the centre of the container, offsets not below 0, size unchanged.
void CentrerControle(QWidget* conteneur, QWidget* enfant);
/// The object of the same window (or parent, for an object that is no widget) named like `composant`
/// with its last character replaced by `numero` ("DepartType0" and 12 give "DepartType12"); nullptr
/// for a null object or when there is none.
QObject* ChercherComposantNumero(QObject* composant, int numero);
/// The object's Tag (its dynamic property "Tag"; 0 when none).
int LireTag(const QObject* objet);
void EcrireTag(QObject* objet, int tag);
/// Shows and enables the menu item, or hides and disables it.
void ActiverMenu(QAction* menu, bool valeur);
/// True while the Ctrl key is held down.
bool ToucheControleEnfoncee();
/// 2 to the power of the bits per pixel (the exponent at most 65535; results beyond the 64-bit
/// range give the largest 64-bit value).
qint64 CalculerNombreCouleurs(int bitsParPixel);
/// The number of colours of the primary screen (CalculerNombreCouleurs of its depth).
qint64 LireNombreCouleurs();
/// True when NombreCouleursEcran is at most 256.
bool AffichageCouleursLimitees();

/// Warning box captioned with the application title, after giving the control the focus when it
/// can take it.
void AfficherAttentionControle(QWidget* controle, const QString& texte);
