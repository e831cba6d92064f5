#pragma once

#include "Def.h"

#include <QDialog>

class QKeyEvent;
class QLabel;
class TGSPage;
class TGSPages;
class TTableauSaisie;

/// The three mileage scales, read only: the car scale on the page "Voiture", the moped and motorcycle
/// scales on the page "Deux roues". Escape closes the window, from whichever control has the focus.
class TFicheBaremeKm : public QDialog
{
    Q_OBJECT

public:
    explicit TFicheBaremeKm(QWidget* parent = nullptr);

    TGSPages* Classeur = nullptr;
    TGSPage* PageVoiture = nullptr;
    TGSPage* PageDeuxRoues = nullptr;
    TTableauSaisie* TableauVoiture = nullptr;
    TTableauSaisie* Tableau50cc = nullptr;
    TTableauSaisie* TableauMoto = nullptr;
    QLabel* Note = nullptr;

    /// Each grid gets one row per row of its scale, under its title row.
    void FormCreate();
    /// Escape closes the window with the cancel result (2).
    void FormKeyDown(QKeyEvent* evenement);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* evenement) override;
};

/// The page that shows the scale of a vehicle type: 1 (two-wheeler) the page "Deux roues", any other
/// type (-1 none, 0 car) the page "Voiture".
int PageBaremeKm(SmallInt typeVehicule);

/// Shows the mileage scale window (help context 1106) modally on the page of the vehicle type, then
/// frees it. The window has no confirm command: the result is always false.
bool AfficherBaremeKm(SmallInt typeVehicule);
