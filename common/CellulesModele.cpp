/*
 * Typed access to a TModeleTableau's cells: every value is stored as text, written through the
 * regional formatting helpers and read back through their parsers, while side objects, including
 * the line number kept in column 0, live as std::any in the model. Row-count changes add or remove
 * rows only at the end of the data rows, between the header rows and the footer rows. The date
 * functions convert between QDate and the stored "dd/mm/yyyy" text, and parse what a user types
 * using the regional short date order.
 */
#include "CellulesModele.h"

#include "Erreurs.h"
#include "Formatage.h"
#include "Nombres.h"
#include "ParametresRegionaux.h"

#include <QRegularExpression>

#include <algorithm>

void ViderCellule(TModeleTableau* modele, int col, int row)
{
    modele->DefinirTexte(col, row, QString());
}

bool VerifierCelluleVide(TModeleTableau* modele, int col, int row)
{
    return modele->Texte(col, row).isEmpty();
}

void EcrireCellule(TModeleTableau* modele, int col, int row, const QString& texte)
{
    modele->DefinirTexte(col, row, texte);
}

QString LireCellule(TModeleTableau* modele, int col, int row)
{
    // Only a negative index is answered here; any other index outside the grid goes to the model.
    if (col < 0 || row < 0)
        return QString();
    return modele->Texte(col, row);
}

void EcrireCelluleMontant(TModeleTableau* modele, int col, int row, bool signe, Currency montant)
{
    modele->DefinirTexte(col, row, FormaterMontant(montant, signe));
}

Currency LireCelluleMontant(TModeleTableau* modele, int col, int row)
{
    return ValeurMontantCellule(LireCellule(modele, col, row));
}

void EcrireCelluleReel(TModeleTableau* modele, int col, int row, bool signe, double valeur)
{
    modele->DefinirTexte(col, row, FormaterTauxSuffixe(QString(), signe, valeur));
}

double LireCelluleReel(TModeleTableau* modele, int col, int row)
{
    return double(ValeurReelCellule(LireCellule(modele, col, row)));
}

void EcrireCelluleEntier(TModeleTableau* modele, int col, int row, bool signe, qint32 valeur)
{
    modele->DefinirTexte(col, row, FormaterEntier(signe, valeur));
}

qint32 LireCelluleEntier(TModeleTableau* modele, int col, int row)
{
    return ValeurEntierCellule(LireCellule(modele, col, row));
}

void EcrireCelluleCoche(TModeleTableau* modele, int col, int row, bool coche, const QString& vraie,
                        const QString& fausse)
{
    modele->DefinirTexte(col, row, coche ? vraie : fausse);
}

bool LireCelluleCoche(TModeleTableau* modele, int col, int row, const QString& vraie)
{
    // Any other text, the false text and an empty cell included, reads as unticked.
    return LireCellule(modele, col, row) == vraie;
}

bool ExisteLigneCochee(TModeleTableau* modele, int col, const QString& vraie)
{
    for (int l = modele->PremiereLigne(); l <= modele->DerniereLigne(); ++l)
        if (LireCelluleCoche(modele, col, l, vraie))
            return true;
    return false;
}

void EcrireCelluleObjet(TModeleTableau* modele, int col, int row, std::any objet)
{
    modele->DefinirObjet(col, row, std::move(objet));
}

std::any* LireCelluleObjet(TModeleTableau* modele, int col, int row)
{
    return modele->Objet(col, row);
}

bool LibererObjetCellule(TModeleTableau* modele, int col, int row)
{
    return modele->LibererObjet(col, row);
}

bool LibererObjetsLigne(TModeleTableau* modele, int row)
{
    return modele->LibererObjetsLigne(row);
}

bool LibererObjetsTableau(TModeleTableau* modele)
{
    bool libere = false;
    // |= keeps the loop going over every row, fixed and footer ones included, instead of stopping
    // at the first release.
    for (int l = 0; l < modele->NbLignes(); ++l)
        libere |= modele->LibererObjetsLigne(l);
    return libere;
}

void EcrireIndexLigne(TModeleTableau* modele, int row, int valeur)
{
    // Stored as a qint32, the one type that LireIndexLigne's cast finds; an object of another type
    // in column 0 reads back as no number.
    modele->DefinirObjet(0, row, std::any(qint32(valeur)));
}

qint16 LireIndexLigne(TModeleTableau* modele, int row)
{
    const qint32* valeur = LireCelluleObjet<qint32>(modele, 0, row);
    if (!valeur)
        return 0;
    // The range is checked before narrowing: 40 000 raises instead of wrapping to -25 536.
    if (*valeur < -32768 || *valeur > 32767)
        throw EErreurIntervalle(
            QStringLiteral("Le numéro de ligne %1 dépasse les limites permises (-32768 à 32767).").arg(*valeur));
    return qint16(*valeur);
}

int LireNbLignes(TModeleTableau* modele)
{
    // All rows minus the header and footer rows: 25 rows with 1 header and 1 footer row give 23.
    return modele->NbLignes() - modele->LignesFixes() - modele->LignesPied();
}

void DefinirNbLignes(TModeleTableau* modele, int nombre, bool vider)
{
    const int actuel = LireNbLignes(modele);
    // A negative count is taken as 0. With 5 data rows, asking for 8 inserts 3 after the last data
    // row; asking for 2 removes the 3 rows from the third data row on.
    nombre = std::max(0, nombre);
    // Rows come and go at the end of the data rows: never between them, above the header or among the
    // footer rows.
    if (nombre > actuel)
        modele->InsererLignes(modele->DerniereLigne() + 1, nombre - actuel);
    else if (nombre < actuel)
        modele->SupprimerLignes(modele->PremiereLigne() + nombre, actuel - nombre);
    // Only the kept data rows are cleared, from the first data row for nombre rows.
    if (vider)
        modele->ViderTextes(modele->PremiereLigne(), nombre);
}

bool ReformaterEntierCellule(QString& texte)
{
    // The separators and surrounding blanks go before the check, and texte changes only when
    // ReformaterEntier accepts the result.
    QString nombre = SupprimerSeparateurMilliers(texte).trimmed();
    if (!ReformaterEntier(nombre))
        return false;
    texte = nombre;
    return true;
}

void NumeroterColonne(TModeleTableau* modele, int col)
{
    for (int l = modele->PremiereLigne(); l <= modele->DerniereLigne(); ++l)
        modele->DefinirTexte(col, l, QString::number(l - modele->PremiereLigne() + 1));
}

QString FormaterDateCellule(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

bool AnalyserDateCellule(const QString& texte, QDate& date)
{
    static const QRegularExpression forme(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch())
        return false;
    // The pattern alone accepts "31/02/2011"; QDate then rejects a day that does not exist.
    const QDate lue(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!lue.isValid())
        return false;
    date = lue;
    return true;
}

namespace
{
// The order of day, month and year in the regional short date form ("dd/mm/yyyy" gives d, m, y).
QString OrdreDate()
{
    // Each of d, m and y counts at its first appearance: "yyyy-MM-dd" gives "ymd"; any form
    // lacking one of them falls back to "dmy".
    const QString forme = ParametresRegionaux().FormatDateCourte.toLower();
    QString ordre;
    for (const QChar c : forme)
        if ((c == u'd' || c == u'm' || c == u'y') && !ordre.contains(c))
            ordre.append(c);
    return ordre.size() == 3 ? ordre : QStringLiteral("dmy");
}
} // namespace

bool AnalyserDateSaisie(const QString& texte, const QDate& reference, QDate& date)
{
    const QString saisie = texte.trimmed();
    if (saisie.isEmpty() || !reference.isValid())
        return false;
    const QString ordre = OrdreDate();
    // The parts typed, keyed by their letter; the year keeps its width (2 or 4 digits).
    QString jour, mois, annee;
    const auto ranger = [&](QChar lettre, const QString& valeur) {
        (lettre == u'd' ? jour : lettre == u'm' ? mois : annee) = valeur;
    };
    const QChar separateur = ParametresRegionaux().SeparateurDate;
    static const QRegularExpression chiffres(QStringLiteral("^[0-9]+$"));
    // The separated form applies when "/" or a non-digit regional separator appears; the regional
    // separator is then turned into "/" so one split serves both.
    if (saisie.contains(u'/') || (!separateur.isDigit() && saisie.contains(separateur))) {
        QString normalisee = saisie;
        normalisee.replace(separateur, u'/');
        const QStringList parties = normalisee.split(u'/');
        if (parties.size() < 2 || parties.size() > 3)
            return false;
        // Two parts are the day and the month, in the regional order.
        QString lettres = ordre;
        if (parties.size() == 2)
            lettres.remove(u'y');
        for (qsizetype i = 0; i < parties.size(); ++i) {
            const QString partie = parties[i].trimmed();
            // Every part must be digits only, so an empty part, as in "5//3", is refused.
            if (!chiffres.match(partie).hasMatch())
                return false;
            ranger(lettres[i], partie);
        }
    } else {
        if (!chiffres.match(saisie).hasMatch())
            return false;
        // Digits only: two per day and month, the year last of two or four (in the regional order).
        const qsizetype n = saisie.size();
        if (n <= 2) {
            jour = saisie;
        } else if (n == 4 || n == 6 || n == 8) {
            QString lettres = ordre;
            if (n == 4)
                lettres.remove(u'y');
            qsizetype pos = 0;
            for (const QChar lettre : lettres) {
                // The year takes what is left after day and month: 6 digits give a 2-digit year, 8
                // a 4-digit one; "150226" in "dmy" order gives day 15, month 02, year 26.
                const qsizetype largeur = lettre == u'y' ? n - 4 : 2;
                ranger(lettre, saisie.mid(pos, largeur));
                pos += largeur;
            }
        } else {
            return false;
        }
    }
    // The separated form can still bring a day or month of three digits or a 3-digit year, refused
    // here; a day is always required.
    if (jour.isEmpty() || jour.size() > 2 || mois.size() > 2 ||
        (!annee.isEmpty() && annee.size() != 2 && annee.size() != 4))
        return false;
    const int a = annee.isEmpty() ? reference.year() : annee.size() == 2 ? 2000 + annee.toInt() : annee.toInt();
    const int m = mois.isEmpty() ? reference.month() : mois.toInt();
    const QDate lue(a, m, jour.toInt());
    if (!lue.isValid() || a < 1)
        return false;
    date = lue;
    return true;
}
