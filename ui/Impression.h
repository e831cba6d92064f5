#pragma once

class QPrinter;

/// The program's printer: the print dialog (AfficherDialogueImpression) sets it up and printing goes
/// to it, so that the choices made in the dialog hold for the printing that follows. Created on first
/// use, freed with the application.
QPrinter& ImprimanteProgramme();
