#pragma once

#include <QString>
#include <QStringList>

/// What the program's command line asks for, once Qt has taken its own options out of it.
struct TLigneCommande
{
    /// The expense file to open when the main window first shows, made absolute; empty: none.
    QString Fichier;
    /// Administrator mode: the caption ends with " - ModeAdmin".
    bool Admin = false;

    friend bool operator==(const TLigneCommande&, const TLigneCommande&) = default;
};

/// True for the administrator switch: "-admin", "/admin" or "--admin", in any case, as a whole argument.
bool EstOptionAdmin(const QString& argument);

/// Reads the arguments that follow the program's name. The administrator switch may stand anywhere;
/// every other argument names a file, and the first of them, when it is not empty, is the file to open
/// (a relative name is taken from `repertoireCourant`). After "--" every argument names a file, so that
/// a file called "-admin" can be opened too. An absolute path other than "/admin" is a file, never a
/// switch.
TLigneCommande AnalyserLigneCommande(const QStringList& arguments, const QString& repertoireCourant);
