/*
 * Runs the system's python3 on LecteurXls.py with the workbook path and turns the JSON it prints
 * into a TClasseurLu. That JSON carries an error text, a journal, a list of problems, a table of
 * styles keyed by index, and the sheets. Each cell refers to a style by its index, and
 * LireClasseurXls copies the matching TStyleLu into the cell. The sheets also carry outline levels
 * per row and widths per column, keyed by number.
 */
#pragma once

// Reading the .xls workbooks written by the program with a real reader, xlrd (python3-xlrd), and
// checking the structure that xlrd leaves unchecked (see LecteurXls.py).

#include "Support.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

/// What a cell looks like, as the reader computes it from the cell's format.
struct TStyleLu
{
    QString Police;
    double Taille = 0;
    bool Gras = false;
    bool Italique = false;
    QColor CouleurPolice; ///< invalid: automatic
    QColor Fond;          ///< invalid: no solid fill
    QString Format;
    int Alignement = 0; ///< 0 general, 1 left, 2 centred, 3 right
    bool RetourLigne = false;
};

// A cell as read: a string value goes to Texte and any other value to Nombre, so only one of the
// two is filled.
struct TCelluleLue
{
    QString Type; ///< "texte", "nombre" or "vide"
    QString Texte;
    double Nombre = 0;
    TStyleLu Style;
};

struct TFeuilleLue
{
    QString Nom;
    int NbLignes = 0;
    int NbColonnes = 0;
    // Keyed by (row, column) as the reader lists them; a cell the reader does not list is absent.
    QMap<std::pair<int, int>, TCelluleLue> Cellules;
    QMap<int, int> Niveaux;  ///< outline level of each row that has one
    QMap<int, int> Largeurs; ///< column widths, in 1/256 of a character
    bool SyntheseAuDessus = false;
    int NiveauxGuts = 0;

    // Points into Cellules, so the pointer holds only while the map is left unchanged; null when
    // the cell is absent.
    const TCelluleLue* Cellule(int ligne, int colonne) const
    {
        const auto it = Cellules.constFind({ligne, colonne});
        return it == Cellules.cend() ? nullptr : &*it;
    }
    // Empty both for an absent cell and for a number cell, whose Texte is never filled.
    QString Texte(int ligne, int colonne) const
    {
        const TCelluleLue* c = Cellule(ligne, colonne);
        return c ? c->Texte : QString();
    }
};

struct TClasseurLu
{
    QString Erreur; ///< the reader's refusal; empty when it read the file
    QStringList Problemes;
    QString Journal; ///< what the reader reported while reading (warnings)
    QList<TFeuilleLue> Feuilles;

    QStringList NomsFeuilles() const
    {
        QStringList noms;
        for (const TFeuilleLue& f : Feuilles)
            noms << f.Nom;
        return noms;
    }
};

namespace LecteurXlsDetail
{
// A three-element [r, g, b] array gives that colour, e.g. [255, 0, 0] is red. A null, missing or
// other-sized value gives an invalid QColor, which TStyleLu reads as automatic colour or no fill.
inline QColor Couleur(const QJsonValue& valeur)
{
    const QJsonArray rgb = valeur.toArray();
    return rgb.size() == 3 ? QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()) : QColor();
}

/// The interpreter of the system, which python3-xlrd is installed for.
inline QString Python()
{
    // Prefers the system interpreter at its fixed path and falls back to a PATH lookup.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}
} // namespace LecteurXlsDetail

/// The workbook as xlrd reads it.
inline TClasseurLu LireClasseurXls(const QString& fichier)
{
    using namespace LecteurXlsDetail;
    TClasseurLu lu;
    QProcess python;
    // The script path comes from CheminFixture for ../support/LecteurXls.py, with cleanPath
    // folding the "..".
    python.start(Python(), {QDir::cleanPath(CheminFixture(QStringLiteral("../support/LecteurXls.py"))), fichier});
    // Allows five minutes. On a timeout or a nonzero exit, the error output becomes Erreur and no
    // sheet is read.
    if (!python.waitForFinished(300000) || python.exitCode() != 0) {
        lu.Erreur = QStringLiteral("python : ") + QString::fromUtf8(python.readAllStandardError());
        return lu;
    }
    // Output that is not a JSON object yields an empty object, so every field keeps its default:
    // no Erreur and no sheets.
    const QJsonObject racine = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    // The reader's refusal arrives here with exit code 0, beside whatever else the JSON holds.
    lu.Erreur = racine.value(QStringLiteral("erreur")).toString();
    lu.Journal = racine.value(QStringLiteral("journal")).toString();
    for (const QJsonValue& p : racine.value(QStringLiteral("problemes")).toArray())
        lu.Problemes << p.toString();
    // JSON object keys are strings, so "15" becomes style 15.
    QMap<int, TStyleLu> styles;
    const QJsonObject jStyles = racine.value(QStringLiteral("styles")).toObject();
    for (auto it = jStyles.begin(); it != jStyles.end(); ++it) {
        const QJsonObject s = it.value().toObject();
        TStyleLu style;
        style.Police = s.value(QStringLiteral("police")).toString();
        style.Taille = s.value(QStringLiteral("taille")).toDouble();
        style.Gras = s.value(QStringLiteral("gras")).toBool();
        style.Italique = s.value(QStringLiteral("italique")).toBool();
        style.CouleurPolice = Couleur(s.value(QStringLiteral("couleur_police")));
        style.Fond = Couleur(s.value(QStringLiteral("fond")));
        style.Format = s.value(QStringLiteral("format")).toString();
        style.Alignement = s.value(QStringLiteral("alignement")).toInt();
        style.RetourLigne = s.value(QStringLiteral("retour")).toBool();
        styles.insert(it.key().toInt(), style);
    }
    for (const QJsonValue& v : racine.value(QStringLiteral("feuilles")).toArray()) {
        const QJsonObject f = v.toObject();
        TFeuilleLue feuille;
        feuille.Nom = f.value(QStringLiteral("nom")).toString();
        feuille.NbLignes = f.value(QStringLiteral("lignes")).toInt();
        feuille.NbColonnes = f.value(QStringLiteral("colonnes")).toInt();
        feuille.SyntheseAuDessus = f.value(QStringLiteral("synthese_dessus")).toBool();
        feuille.NiveauxGuts = f.value(QStringLiteral("niveaux_guts")).toInt();
        // Each cell is an array [row, column, type, value, style]. For example, [2, 0, "nombre",
        // 3.5, 17] gives cell (2, 0) with Nombre 3.5 and style 17.
        for (const QJsonValue& c : f.value(QStringLiteral("cellules")).toArray()) {
            const QJsonArray a = c.toArray();
            TCelluleLue cellule;
            cellule.Type = a[2].toString();
            if (a[3].isString())
                cellule.Texte = a[3].toString();
            else
                cellule.Nombre = a[3].toDouble();
            // An index missing from the table gives a default TStyleLu.
            cellule.Style = styles.value(a[4].toInt());
            // A repeated (row, column) keeps the later cell.
            feuille.Cellules.insert({a[0].toInt(), a[1].toInt()}, cellule);
        }
        // Outline levels and column widths are keyed by row or column number written as a string.
        const QJsonObject niveaux = f.value(QStringLiteral("niveaux")).toObject();
        for (auto it = niveaux.begin(); it != niveaux.end(); ++it)
            feuille.Niveaux.insert(it.key().toInt(), it.value().toInt());
        const QJsonObject largeurs = f.value(QStringLiteral("largeurs")).toObject();
        for (auto it = largeurs.begin(); it != largeurs.end(); ++it)
            feuille.Largeurs.insert(it.key().toInt(), it.value().toInt());
        lu.Feuilles.append(feuille);
    }
    return lu;
}
