#pragma once

// Small edition data sets shared by the tests of the accounting export and of the PDF reports.

#include "Def.h"

#include <QString>

/// An amount given in cents.
inline Currency Centimes(qint64 centimes)
{
    return Currency::DepuisDixMilliemes(centimes * 100);
}

/// One edition row; the fields the accounting entry does not read keep their empty values.
inline StructEditionFrais LigneEdition(const QString& initiales, const QString& date, const QString& depense,
                                       const QString& noCompte, qint64 ttc, qint64 tva, const QString& noCompteTVA,
                                       bool cbPro, Integer piece, const QString& analytique, bool ik = false)
{
    StructEditionFrais l;
    l.Initiales = initiales;
    l.Date = date;
    l.Depense = depense;
    l.NoCompte = noCompte;
    l.TTC = Centimes(ttc);
    l.TVA = Centimes(tva);
    l.NoCompteTVA = noCompteTVA;
    l.CBPro = cbPro;
    l.Piece = piece;
    l.Analytique = analytique;
    l.DepenseIK = ik;
    return l;
}

/// Empties Infos and InfosTc and sets the expense settings of an edition of January 2011: mileage
/// label "IK" on 625100, default VAT account 445660, company card 467100, balance 425100.
inline void PreparerEditionVide(int mois = 0, const QString& annee = QStringLiteral("2011"))
{
    Infos = StructInfos();
    InfosTc = StructInfosTc();
    StructParamDepenses depenses;
    depenses.LibelleIK = QStringLiteral("IK");
    depenses.NoCompteIK = QStringLiteral("625100");
    depenses.NoCompteTVADef = QStringLiteral("445660");
    depenses.NoCompteReglementCBPro = QStringLiteral("467100");
    depenses.NoCompteSoldeARegler = QStringLiteral("425100");
    Infos.Depenses = depenses;
    InfosTc.Depenses = depenses;
    InfosTc.MoisEnCours = SmallInt(mois);
    InfosTc.AnneeEnCours = annee;
}

/// One employee's month: two analytic codes of one expense, two mileage rows with different texts,
/// a company-card row on a second VAT account, a refund, a label to quote, a zero row carrying VAT.
inline ArrayStructEditionFrais LignesMoisEssai()
{
    const QString ab = QStringLiteral("AB");
    return {
        LigneEdition(ab, QStringLiteral("05/01/2011"), QStringLiteral("Restaurant"), QStringLiteral("625700"), 4550,
                     746, QStringLiteral("445660"), false, 1, QStringLiteral("A1")),
        LigneEdition(ab, QStringLiteral("12/01/2011"), QStringLiteral("Restaurant"), QStringLiteral("625700"), 3000,
                     492, QString(), false, 2, QStringLiteral("B2")),
        LigneEdition(ab, QStringLiteral("07/01/2011"), QStringLiteral("IK"), QStringLiteral("625100"), 8420, 0,
                     QString(), false, 0, QString(), true),
        LigneEdition(ab, QStringLiteral("08/01/2011"), QStringLiteral("IK (Clio)"), QStringLiteral("625100"), 1206, 0,
                     QString(), false, 7, QString(), true),
        LigneEdition(ab, QStringLiteral("10/01/2011"), QString::fromUtf16(u"Hôtel"), QStringLiteral("625600"), 12000,
                     1967, QStringLiteral("445661"), true, 3, QStringLiteral("A1")),
        LigneEdition(ab, QStringLiteral("15/01/2011"), QStringLiteral("Carburant"), QStringLiteral("606140"), -2000,
                     -328, QStringLiteral("445660"), false, 4, QString()),
        LigneEdition(ab, QStringLiteral("20/01/2011"), QStringLiteral("Repas; \"affaires\""), QStringLiteral("625710"),
                     1840, 167, QStringLiteral("445660"), false, 5, QStringLiteral("A1")),
        LigneEdition(ab, QStringLiteral("21/01/2011"), QStringLiteral("Restaurant"), QStringLiteral("625700"), 0, 100,
                     QStringLiteral("445662"), true, 9, QStringLiteral("A1")),
    };
}

/// A consolidated month: three employees, one with empty initials, given out of order.
inline ArrayStructEditionFrais LignesConsolidationEssai()
{
    return {
        LigneEdition(QStringLiteral("CD"), QStringLiteral("03/01/2011"), QStringLiteral("Taxi"),
                     QStringLiteral("624100"), 2500, 410, QString(), false, 1, QString()),
        LigneEdition(QStringLiteral("AB"), QStringLiteral("04/01/2011"), QStringLiteral("Taxi"),
                     QStringLiteral("624100"), 1000, 164, QStringLiteral("445660"), true, 2, QString()),
        LigneEdition(QString(), QStringLiteral("05/01/2011"), QStringLiteral("Taxi"), QStringLiteral("624100"), 500, 82,
                     QString(), false, 0, QString()),
    };
}
