#pragma once

// Shared by the tests of the analysis reports: small expense settings, pictures of the pages to
// look at, and counts of the colours of a rendered page.

#include "Def.h"
#include "LecteurPdf.h"
#include "Support.h"

#include <gtest/gtest.h>

/// Texts printed readably by failed comparisons.
inline void PrintTo(const QString& texte, std::ostream* sortie)
{
    *sortie << '"' << texte.toStdString() << '"';
}

/// An amount given in cents.
inline Currency Centimes(qint64 centimes)
{
    return Currency::DepuisDixMilliemes(centimes * 100);
}

/// Expense settings: mileage label "IK", then the categories Transport (Taxi), Hébergement (Hôtel),
/// Restauration (Restaurant) and a category without any expense type.
inline StructParamDepenses DepensesEssai()
{
    StructParamDepenses d;
    d.LibelleIK = QStringLiteral("IK");
    d.NoCompteIK = QStringLiteral("625100");
    d.NoCompteTVADef = QStringLiteral("445660");
    const auto depense = [&](Integer niveau, const QString& libelle) {
        StructParamDepense p;
        p.Niveau = niveau;
        p.Libelle = libelle;
        p.NoCompte = QStringLiteral("625000");
        d.TabListe.append(p);
    };
    depense(0, QStringLiteral("Transport"));
    depense(1, QStringLiteral("Taxi"));
    depense(0, QString::fromUtf16(u"Hébergement"));
    depense(1, QString::fromUtf16(u"Hôtel"));
    depense(0, QStringLiteral("Restauration"));
    depense(1, QStringLiteral("Restaurant"));
    depense(0, QStringLiteral("Divers"));
    return d;
}

/// Writes every page of the document, as a reader shows it, to apercus/`nom`-N.png beside the test
/// program, to look at.
inline void EnregistrerPages(const QString& fichier, const QString& nom)
{
    const QString racine = CheminApercu(nom);
    ASSERT_FALSE(racine.isEmpty());
    const QList<TPagePdf> pages = LirePagesPdf(fichier);
    ASSERT_FALSE(pages.isEmpty());
    ExecuterPoppler(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"), fichier, racine});
}

/// Number of pictures that the document holds (pdfimages); -1 when it cannot be read.
inline int NombreImagesPdf(const QString& fichier)
{
    const QByteArray sortie = ExecuterPoppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fichier});
    if (sortie.isEmpty())
        return -1;
    // Two heading lines, then one line per picture.
    return int(sortie.count('\n')) - 2;
}
